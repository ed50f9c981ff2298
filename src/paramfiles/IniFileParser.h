// src/paramfiles/IniFileParser.h
#pragma once

// The INI file parser of the CANopen parameter files: reads a byte file in INI syntax into an
// ordered tree of sections, key lines, comments and empty lines, finds and changes sections and
// keys, converts values to and from numbers, dates and times, and writes the tree back with CR LF
// line ends. Every byte (NUL too) is a plain character; lines may have any length.

#include "paramfiles/IniNameSearch.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CFile;

class CIniFileParser {
public:
    // A top-level element: a section, a comment or an empty line before the first section.
    class CElement {
    public:
        explicit CElement(std::string text) : m_text(std::move(text)) {}
        virtual ~CElement() = default;
        virtual bool IsSection() const { return false; }
        virtual bool IsComment() const { return false; }
        virtual bool IsEmptyLine() const { return false; }
        virtual bool WriteText(CIniFileParser& parser, CFile& file) const = 0;

        const std::string& GetText() const { return m_text; }

        uint64_t m_order = 0;  // its place in the file, rising from the start: kept by the section search

    protected:
        std::string m_text;  // section name, comment without its ";", empty for an empty line
    };

    // An element inside a section: a key line, a comment or an empty line.
    class CSectionElement {
    public:
        explicit CSectionElement(std::string text) : m_text(std::move(text)) {}
        virtual ~CSectionElement() = default;
        virtual bool IsLine() const { return false; }
        virtual bool IsEmptyLine() const { return false; }
        virtual bool IsComment() const { return false; }
        virtual bool WriteText(CIniFileParser& parser, CFile& file) const = 0;

        const std::string& GetText() const { return m_text; }

        uint64_t m_order = 0;  // its place in the section, rising from its start: kept by the line search

    protected:
        std::string m_text;  // key, comment without its ";", empty for an empty line
    };

    // A "key=value" line.
    class CSectionLine : public CSectionElement {
    public:
        CSectionLine(std::string key, std::string value)
            : CSectionElement(std::move(key)), m_value(std::move(value)) {}
        bool IsLine() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;

        const std::string& GetKey() const { return m_text; }
        const std::string& GetValue() const { return m_value; }
        void SetValue(const std::string& value) { m_value = value; }

    private:
        std::string m_value;
    };

    class CSectionComment : public CSectionElement {
    public:
        using CSectionElement::CSectionElement;
        bool IsComment() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;
    };

    class CSectionEmptyLine : public CSectionElement {
    public:
        CSectionEmptyLine() : CSectionElement(std::string()) {}
        bool IsEmptyLine() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;
    };

    using SectionElementList = std::list<std::unique_ptr<CSectionElement>>;

    // A "[name]" header with the elements below it up to the next section.
    class CSection : public CElement {
    public:
        explicit CSection(std::string name) : CElement(std::move(name)) {}
        bool IsSection() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;

        const std::string& GetName() const { return m_text; }
        /// The first key line of that key (letter case ignored); nullptr when there is none.
        /// A key the section holds twice reads as its first line, whatever was read before.
        CSectionLine* FindLine(const std::string& key);
        /// A new key line: with afterLastLine right behind the last key line (comments and empty
        /// lines below it stay below), else, or without key lines, at the end of the section.
        CSectionLine* AddLine(const std::string& key, const std::string& value, bool afterLastLine);
        void AddComment(const std::string& text);
        void AddEmptyLine();
        /// Removes every key line, comment and empty line: the section keeps its name and place.
        void RemoveElements();
        const SectionElementList& GetElements() const { return m_elements; }

    private:
        SectionElementList m_elements;
        CIniNameSearch<CSectionElement, &CSectionElement::IsLine> m_lineSearch{m_elements};
    };

    class CComment : public CElement {
    public:
        using CElement::CElement;
        bool IsComment() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;
    };

    class CEmptyLine : public CElement {
    public:
        CEmptyLine() : CElement(std::string()) {}
        bool IsEmptyLine() const override { return true; }
        bool WriteText(CIniFileParser& parser, CFile& file) const override;
    };

    using ElementList = std::list<std::unique_ptr<CElement>>;

    static constexpr size_t k_ReadBufferSize = 10000;

    CIniFileParser();
    virtual ~CIniFileParser();
    CIniFileParser(const CIniFileParser&) = delete;
    CIniFileParser& operator=(const CIniFileParser&) = delete;

    /// Attaches the file and replaces the tree by its parsed content; false on a syntax error or
    /// a section whose name (letter case ignored) stands in the file before, which would give
    /// readers two answers to one name (GetLastErrorText tells which, or is empty for text
    /// outside any section).
    bool ParseFile(CFile& file);
    /// The bytes the last ParseFile read (0 for a tree built without a file).
    uint64_t GetParsedBytes() const { return m_parsedBytes; }
    /// Attaches the file, empties it and writes the whole tree.
    bool WriteFile(CFile& file);
    void DeleteAllElements();
    void AllocateReadBuffer();
    const std::string& GetLastErrorText() const { return m_lastErrorText; }
    /// Kept for callers that ask for message boxes on syntax errors; nothing is ever shown.
    void SetShowMessages(bool show) { m_showMessages = show; }
    bool GetShowMessages() const { return m_showMessages; }

    // The tree holds each section name once (letter case ignored): every way of adding a section
    // refuses, with nullptr and nothing added, a name the tree already holds.

    CSection* AddSection(const std::string& name);
    /// A new section right after the section named anchorName, or first in the file when no
    /// section has that name.
    CSection* AddSectionAfter(const std::string& name, const std::string& anchorName);
    /// A new section right after the section named as the anchor (nullptr, nothing added, when
    /// there is none), or first in the file without an anchor.
    CSection* InsertSection(const std::string& name, const CSection* anchor);
    /// A new section right after that section (found by identity); nullptr, nothing added, when
    /// the section is not in the tree.
    CSection* InsertSectionAfter(const std::string& name, const CSection* after);
    /// A new section right before that section (found by identity); nullptr, nothing added,
    /// when the section is not in the tree.
    CSection* InsertSectionBefore(const std::string& name, const CSection* before);
    /// A section of that name (letter case ignored) is in the tree.
    bool HasSection(const std::string& name) { return FindSection(name) != nullptr; }
    bool DeleteSection(const std::string& name);
    /// Deletes that very section (found by identity); false when it is not in the tree.
    bool DeleteSection(const CSection* section);
    CComment* AddComment(const std::string& text);
    CEmptyLine* AddEmptyLine();
    /// The section of that name (letter case ignored), whatever was looked up before; nullptr
    /// when there is none.
    CSection* FindSection(const std::string& name);
    /// Every section name in file order, only those matching a non-empty pattern; false for no list.
    bool GetSectionNames(const std::string& pattern, std::vector<std::string>* names) const;
    const ElementList& GetElements() const { return m_elements; }

    /// The name match of the firmware summaries: '*' any run of characters, '?' one character,
    /// with backtracking; an empty pattern matches nothing.
    static bool MatchName(const std::string& name, const std::string& pattern);
    /// The section-name wildcard: like MatchName, but a "*" tries only the first occurrence of the
    /// segment behind it, and "?" stands for one character only as the whole pattern.
    static bool MatchWildcard(const std::string& text, const std::string& pattern);

    // Getters: false for a missing section or key or a value that does not convert.
    bool GetValue(const std::string& section, const std::string& key, std::string* value = nullptr);
    bool GetValue(CSection* section, const std::string& key, std::string* value = nullptr);
    bool GetUInt8(const std::string& section, const std::string& key, uint8_t* value);
    bool GetUInt8(CSection* section, const std::string& key, uint8_t* value);
    bool GetUInt16(const std::string& section, const std::string& key, uint16_t* value);
    bool GetUInt16(CSection* section, const std::string& key, uint16_t* value);
    bool GetUInt32(const std::string& section, const std::string& key, uint32_t* value);
    bool GetUInt32(CSection* section, const std::string& key, uint32_t* value);
    /// "%m-%d-%Y": that date at 01:00:00 local time.
    bool GetDate(const std::string& section, const std::string& key, int64_t* time);
    /// "%I:%M%p": that time on 1971-01-01, local time.
    bool GetTime(const std::string& section, const std::string& key, int64_t* time);

    // Setters: replace the value of an existing key in place, else add a key line; false only
    // without a section.
    bool SetValue(CSection* section, const std::string& key, const std::string& value, bool afterLastLine);
    bool SetUInt8(CSection* section, const std::string& key, uint8_t value, bool afterLastLine);
    bool SetUInt16(CSection* section, const std::string& key, uint16_t value);
    bool SetUInt32(CSection* section, const std::string& key, uint32_t value, bool hexadecimal, bool afterLastLine);
    bool SetDate(CSection* section, const std::string& key, int64_t time);
    bool SetTime(CSection* section, const std::string& key, int64_t time);

    /// Writes the text and CR LF in one write; CR and LF inside the text become blanks, so that
    /// no text can start a line of its own.
    bool WriteLine(CFile& file, const std::string& text);

    /// ASCII letter case ignored, whole length.
    static bool EqualNoCase(const std::string& a, const std::string& b);

private:
    enum class Token {
        CommentMark,
        SectionOpen,
        SectionClose,
        Equals,
        LineEnd,
        LoneCr,
        EndOfFile,
        Text,
    };

    bool NextChar(char* c);
    void UngetChars(size_t count);
    Token NextToken(bool skipBlanks, bool valueMode, std::string* text);
    static bool IsDelimiter(char c, bool valueMode);
    bool ReportSyntaxError(Token token, const std::string& text);
    bool ReportError(uint32_t textId, const std::string& text);
    CSection* InsertSectionAt(const std::string& name, ElementList::iterator place);
    bool EraseSection(ElementList::iterator found);
    bool ParseElements();
    bool ParseSectionHeader();
    bool ParseSectionBody(CSection* section);
    bool ParseSectionLine(CSection* section, const std::string& key);
    bool ReadCommentText(std::string* comment);
    bool SkipToLineEnd(bool endOfFileIsError);

    ElementList m_elements;
    CIniNameSearch<CElement, &CElement::IsSection> m_sectionSearch{m_elements};
    CFile* m_file = nullptr;  // attached, not owned
    bool m_showMessages = true;

    std::vector<char> m_readBuffer;
    size_t m_fill = 0;
    size_t m_readPosition = 0;
    uint64_t m_consumed = 0;
    uint64_t m_parsedBytes = 0;
    int m_line = 1;
    int m_column = 1;
    int m_tokenLine = 1;
    int m_tokenColumn = 1;
    std::string m_lastErrorText;
};

}  // namespace arvo
