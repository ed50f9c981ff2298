// src/util/StdStr.cpp
#include "util/StdStr.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace arvo {

namespace {

// Lower case of the classic locale, independent of whatever locale the host program set.
char ClassicLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr uint32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

int CStdStr::ReverseFind(char character) const
{
    const size_type index = rfind(character);
    return index == npos ? -1 : static_cast<int>(index);
}

CStdStr CStdStr::Mid(int start, int count) const
{
    const size_type first = static_cast<size_type>(std::max(start, 0));
    if (first >= size()) {
        return CStdStr();
    }
    return CStdStr(substr(first, static_cast<size_type>(std::max(count, 0))));
}

CStdStr CStdStr::Left(int count) const
{
    return CStdStr(substr(0, static_cast<size_type>(std::max(count, 0))));
}

int CStdStr::CompareNoCase(const char* other) const
{
    return StringCompareNoCase(c_str(), other);
}

int CStdStr::Remove(char character)
{
    const size_type before = size();
    erase(std::remove(begin(), end(), character), end());
    return static_cast<int>(before - size());
}

int StringCompareNoCase(const char* first, const char* second)
{
    const char* a = first != nullptr ? first : "";
    const char* b = second != nullptr ? second : "";
    signed char left = 0;
    signed char right = 0;
    do {
        left = static_cast<signed char>(ClassicLower(*a++));
        right = static_cast<signed char>(ClassicLower(*b++));
    } while (left != 0 && left == right);
    return left - right;
}

std::size_t StringReplaceAll(std::string& text, const char* oldText, const char* newText)
{
    if (oldText == nullptr || *oldText == '\0') {
        return 0;
    }
    const std::string from(oldText);
    const std::string to(newText != nullptr ? newText : "");
    std::size_t count = 0;
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
        ++count;
    }
    return count;
}

double ClassicAtof(const std::string& text)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic == static_cast<locale_t>(nullptr)) {
        return std::strtod(text.c_str(), nullptr);
    }
    return strtod_l(text.c_str(), nullptr, classic);
}

std::string Utf16ToUtf8(const char16_t* text)
{
    std::string out;
    if (text == nullptr) {
        return out;
    }
    for (const char16_t* p = text; *p != 0; ++p) {
        const uint32_t unit = *p;
        if (IsHighSurrogate(unit) && IsLowSurrogate(p[1])) {
            const uint32_t low = *++p;
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf8ToLatin1WhereItFits(const std::string& text)
{
    std::string latin1;
    latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            latin1 += text[i];
            continue;
        }
        // Only the two-byte sequences C2 80..C3 BF map onto Latin-1.
        const bool twoByteLatin1 = (byte == 0xC2 || byte == 0xC3) && i + 1 < text.size() &&
                                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoByteLatin1) {
            return text;
        }
        latin1 += static_cast<char>(((byte & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
    }
    return latin1;
}

std::string& StringTrimLeft(std::string& text, char character)
{
    const size_t first = text.find_first_not_of(character);
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

std::string& StringRight(const std::string& source, std::string& out, int32_t count)
{
    const int64_t length = static_cast<int64_t>(source.size());
    const int64_t taken = std::max<int64_t>(0, std::min<int64_t>(length, count));
    out = source.substr(static_cast<size_t>(length - taken));
    return out;
}

std::string& StringLeadingDigits(const std::string& source, std::string& out)
{
    const size_t end = source.find_first_not_of("0123456789");
    out = source.substr(0, end == std::string::npos ? source.size() : end);
    return out;
}

bool StringFileNameOfPath(const std::string& path, std::string& name)
{
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        return false;
    std::string right;
    StringRight(path, right, static_cast<int32_t>(path.size() - separator));
    name = StringTrimLeft(right, path[separator]);
    return true;
}

}  // namespace arvo
