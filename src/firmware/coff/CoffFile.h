// src/firmware/coff/CoffFile.h
#pragma once

#include "firmware/coff/CoffFileFlashSection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CFile;

// A code file of the controllers with the 16-bit signal processor (common object file format,
// version 2, little-endian): its headers, the sections that are loaded into the controller with
// their raw data, the symbols and the string table, read whole from a byte file. Every count,
// size and offset of the file is checked against the file's length before it is used, so a
// damaged or hostile file fails the load instead of reading past a buffer.
class CCoffFile {
public:
    // The 22-byte file header.
    class CFileHeader {
    public:
        virtual ~CFileHeader();
        uint16_t versionId = 0;  // not checked
        uint16_t sectionCount = 0;
        uint32_t timeStamp = 0;
        uint32_t symbolTableOffset = 0;
        uint32_t symbolCount = 0;         // auxiliary entries included
        uint16_t optionalHeaderSize = 0;  // 0: no optional header
        uint16_t flags = 0;
        uint16_t targetId = 0;  // not checked
    };

    // The 28-byte optional header.
    class COptionalFileHeader {
    public:
        virtual ~COptionalFileHeader();
        uint16_t magic = 0;
        uint16_t versionStamp = 0;
        uint32_t codeSize = 0;
        uint32_t initializedDataSize = 0;
        uint32_t uninitializedDataSize = 0;
        uint32_t entryPoint = 0;
        uint32_t codeStart = 0;
        uint32_t initializedDataStart = 0;
    };

    // One 18-byte symbol record (auxiliary records are read as symbols too).
    class CSymbolTableEntry {
    public:
        virtual ~CSymbolTableEntry();
        /// A non-empty text becomes the name, else the name field's text does.
        void SetName(const std::string& name);

        std::string name;
        std::array<uint8_t, 12> nameField{};  // 8 bytes of the file, then zeros
        uint32_t value = 0;
        uint16_t sectionNumber = 0;
        uint16_t type = 0;
        uint8_t storageClass = 0;
        uint8_t auxiliaryCount = 0;
    };

    // The string table: a length that counts itself, then NUL-terminated texts.
    class CStdStringTable {
    public:
        virtual ~CStdStringTable();
        /// The text at the offset (from the start of the length field), ending at a NUL or the
        /// table's end; empty for an offset outside the table.
        std::string GetString(uint32_t offset) const;

        uint32_t length = 0;
        std::vector<uint8_t> bytes;  // the whole table, length field included
    };

    CCoffFile();
    virtual ~CCoffFile();
    CCoffFile(const CCoffFile&) = delete;
    CCoffFile& operator=(const CCoffFile&) = delete;

    /// Reads the whole file; false for no file, a short read or a count, size or offset that
    /// reaches past the file's end. Replaces what an earlier load read.
    bool Load(CFile* file);

    /// The first loaded section whose name equals exactly.
    bool FindSection(const std::string& name, CCoffFileFlashSection*& section) const;
    /// The value of the first symbol whose name equals exactly.
    bool GetSymbolValue(const std::string& name, uint32_t& value) const;
    /// The loaded sections of the group (ASCII case ignored) and, when asked, those without one.
    void GetSectionsOfGroup(const std::string& group, bool includeUngrouped, CoffSectionRefs& found) const;
    /// Copies the bytes over the start of the named section's raw data; false, data unchanged,
    /// for no such section, no bytes, count 0 or data shorter than count.
    bool WriteSectionData(const std::string& name, const uint8_t* bytes, uint32_t count);

    const CFileHeader& GetFileHeader() const { return m_fileHeader; }
    const COptionalFileHeader& GetOptionalHeader() const { return m_optionalHeader; }
    /// Loaded sections in ascending virtual address (file order among equal addresses).
    const std::vector<std::unique_ptr<CCoffFileFlashSection>>& GetSections() const { return m_sections; }
    const std::vector<std::unique_ptr<CSymbolTableEntry>>& GetSymbols() const { return m_symbols; }
    const CStdStringTable& GetStringTable() const { return m_stringTable; }

private:
    bool ReadFileHeaders(CFile& file);
    bool ReadSections(CFile& file, uint64_t fileLength);
    bool ReadSymbolTable(CFile& file, uint64_t fileLength);
    bool ReadStringTable(CFile& file, uint64_t fileLength);
    void ResolveSectionNames();
    void ResolveSymbolNames();
    void DeleteSections();
    void DeleteSymbols();
    std::string ResolveName(const uint8_t* nameField) const;

    CFileHeader m_fileHeader;
    COptionalFileHeader m_optionalHeader;
    std::vector<std::unique_ptr<CCoffFileFlashSection>> m_sections;
    std::vector<std::unique_ptr<CSymbolTableEntry>> m_symbols;
    CStdStringTable m_stringTable;
};

}  // namespace arvo
