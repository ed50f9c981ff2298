// src/util/StdStr.h
#pragma once

// The library's 8-bit text type: a standard string with the few CString-like operations that the
// older parts of the library are written against, plus the free text helpers that go with it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace arvo {

// A std::string with CString-style search and substring operations (indices are int, -1 = absent).
class CStdStr : public std::string {
public:
    CStdStr() = default;
    CStdStr(const std::string& text) : std::string(text) {}  // NOLINT: implicit like the class library's string
    CStdStr(const char* text) : std::string(text != nullptr ? text : "") {}  // NOLINT

    // Index of the last occurrence of the character, -1 when absent.
    int ReverseFind(char character) const;
    // Up to count characters from start; negative start or count count as 0.
    CStdStr Mid(int start, int count) const;
    // The first count characters, count clipped to 0 and the length.
    CStdStr Left(int count) const;
    // Compares with the C string ignoring letter case (classic locale); 0 means equal.
    int CompareNoCase(const char* other) const;
    // Removes every occurrence of the character; returns how many were removed.
    int Remove(char character);
};

// Compares two C strings ignoring letter case (classic locale); a null text counts as empty.
int StringCompareNoCase(const char* first, const char* second);

// Replaces every occurrence of oldText in text by newText and returns the number of replacements;
// a null or empty oldText changes nothing, a null newText counts as empty.
std::size_t StringReplaceAll(std::string& text, const char* oldText, const char* newText);

// The number C atof reads from the text, with the classic locale's decimal point whatever locale
// the host program set (0 when the text does not begin with a number).
double ClassicAtof(const std::string& text);

// UTF-8 form of a zero-terminated UTF-16 text; a lone surrogate becomes U+FFFD. Empty for null.
std::string Utf16ToUtf8(const char16_t* text);

// The Latin-1 form of a UTF-8 text for files whose readers take one byte per character (the
// INI-form parameter files); the text unchanged when it is not valid UTF-8 or holds a character
// beyond U+00FF.
std::string Utf8ToLatin1WhereItFits(const std::string& text);

// Removes the leading run of the character from the text and answers the text.
std::string& StringTrimLeft(std::string& text, char character);

// out := the last min(count, length) characters of the source; empty for a count of 0 or less.
std::string& StringRight(const std::string& source, std::string& out, int32_t count);

// out := the leading run of decimal digits of the source (the whole source when it is all digits).
std::string& StringLeadingDigits(const std::string& source, std::string& out);

// The file name of a path: the text after its last '/' or '\'. False, name untouched, when the
// path holds neither.
bool StringFileNameOfPath(const std::string& path, std::string& name);

}  // namespace arvo
