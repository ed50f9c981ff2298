// src/firmware/coff/CoffFile.cpp
#include "firmware/coff/CoffFile.h"

#include "firmware/coff/LittleEndianReader.h"
#include "firmware/flash/SectionNames.h"
#include "platform/File.h"

#include <algorithm>
#include <cstdint>

namespace arvo {

namespace {

constexpr uint32_t k_DummySection = 0x01;
constexpr uint32_t k_NoLoadSection = 0x02;
constexpr uint32_t k_CodeSection = 0x20;
constexpr uint32_t k_DataSection = 0x40;
constexpr uint64_t k_SymbolRecordSize = 18;
constexpr uint32_t k_StringTableLengthSize = 4;
constexpr size_t k_ShortNameLength = 8;

bool IsLoadable(uint32_t flags)
{
    return (flags & (k_DummySection | k_NoLoadSection)) == 0 && (flags & (k_CodeSection | k_DataSection)) != 0;
}

bool NameFieldHoldsText(const uint8_t* nameField)
{
    return nameField[0] != 0 || nameField[1] != 0 || nameField[2] != 0 || nameField[3] != 0;
}

uint32_t StringOffsetOf(const uint8_t* nameField)
{
    return static_cast<uint32_t>(nameField[4]) | static_cast<uint32_t>(nameField[5]) << 8 |
           static_cast<uint32_t>(nameField[6]) << 16 | static_cast<uint32_t>(nameField[7]) << 24;
}

bool SeekTo(CFile& file, uint64_t position)
{
    return file.Seek(static_cast<int64_t>(position), SeekOrigin::Begin);
}

// True when count bytes from the offset lie inside the file.
bool FitsInFile(uint64_t offset, uint64_t count, uint64_t fileLength)
{
    return offset <= fileLength && count <= fileLength - offset;
}

}  // namespace

CCoffFile::CFileHeader::~CFileHeader() = default;
CCoffFile::COptionalFileHeader::~COptionalFileHeader() = default;
CCoffFile::CSymbolTableEntry::~CSymbolTableEntry() = default;
CCoffFile::CStdStringTable::~CStdStringTable() = default;

void CCoffFile::CSymbolTableEntry::SetName(const std::string& text)
{
    if (!text.empty()) {
        name = text;
        return;
    }
    const auto end = std::find(nameField.begin(), nameField.begin() + k_ShortNameLength, uint8_t{0});
    name.assign(nameField.begin(), end);
}

std::string CCoffFile::CStdStringTable::GetString(uint32_t offset) const
{
    const size_t end = std::min<size_t>(length, bytes.size());
    if (offset >= end)
        return {};
    const auto first = bytes.begin() + offset;
    return std::string(first, std::find(first, bytes.begin() + static_cast<std::ptrdiff_t>(end), uint8_t{0}));
}

CCoffFile::CCoffFile() = default;
CCoffFile::~CCoffFile() = default;

bool CCoffFile::Load(CFile* file)
{
    if (file == nullptr)
        return false;
    const uint64_t fileLength = file->GetLength();
    if (!SeekTo(*file, 0) || !ReadFileHeaders(*file) || !ReadSections(*file, fileLength))
        return false;
    std::stable_sort(m_sections.begin(), m_sections.end(),
                     [](const auto& a, const auto& b) { return a->GetVirtualAddress() < b->GetVirtualAddress(); });
    if (!ReadSymbolTable(*file, fileLength) || !ReadStringTable(*file, fileLength))
        return false;
    ResolveSectionNames();
    ResolveSymbolNames();
    return true;
}

bool CCoffFile::ReadFileHeaders(CFile& file)
{
    CFileHeader& h = m_fileHeader;
    if (!(ReadU16(file, h.versionId) && ReadU16(file, h.sectionCount) && ReadU32(file, h.timeStamp) &&
          ReadU32(file, h.symbolTableOffset) && ReadU32(file, h.symbolCount) && ReadU16(file, h.optionalHeaderSize) &&
          ReadU16(file, h.flags) && ReadU16(file, h.targetId))) {
        return false;
    }
    if (h.optionalHeaderSize == 0)
        return true;
    // The optional header has one layout whatever size the file header claims for it.
    COptionalFileHeader& o = m_optionalHeader;
    return ReadU16(file, o.magic) && ReadU16(file, o.versionStamp) && ReadU32(file, o.codeSize) &&
           ReadU32(file, o.initializedDataSize) && ReadU32(file, o.uninitializedDataSize) &&
           ReadU32(file, o.entryPoint) && ReadU32(file, o.codeStart) && ReadU32(file, o.initializedDataStart);
}

bool CCoffFile::ReadSections(CFile& file, uint64_t fileLength)
{
    DeleteSections();
    for (uint32_t index = 0; index < m_fileHeader.sectionCount; ++index) {
        auto section = std::make_unique<CCoffFileFlashSection>();
        if (!section->ReadHeader(file))
            return false;
        const CCoffFileFlashSection::CSectionHeader& header = section->GetHeader();
        if (!IsLoadable(header.flags))
            continue;
        // The size counts 16-bit words; taken in 64 bits it cannot wrap, and the data must lie
        // inside the file before anything is allocated for it.
        const uint64_t dataLength = uint64_t{header.size} * 2;
        if (dataLength == 0)
            continue;
        if (!FitsInFile(header.rawDataPointer, dataLength, fileLength))
            return false;
        const uint64_t headerEnd = file.GetPosition();
        std::vector<uint8_t> data(static_cast<size_t>(dataLength));
        if (!SeekTo(file, header.rawDataPointer) || !ReadExactly(file, data.data(), data.size()) ||
            !SeekTo(file, headerEnd)) {
            return false;
        }
        section->SetRawData(std::move(data));
        m_sections.push_back(std::move(section));
    }
    return true;
}

bool CCoffFile::ReadSymbolTable(CFile& file, uint64_t fileLength)
{
    DeleteSymbols();
    const uint64_t offset = m_fileHeader.symbolTableOffset;
    // The offset is a signed 32-bit number: one with the top bit set lies before the start.
    if (offset > INT32_MAX || !FitsInFile(offset, m_fileHeader.symbolCount * k_SymbolRecordSize, fileLength) ||
        !SeekTo(file, offset)) {
        return false;
    }
    m_symbols.reserve(m_fileHeader.symbolCount);
    for (uint32_t index = 0; index < m_fileHeader.symbolCount; ++index) {
        auto symbol = std::make_unique<CSymbolTableEntry>();
        if (!(ReadExactly(file, symbol->nameField.data(), k_ShortNameLength) && ReadU32(file, symbol->value) &&
              ReadU16(file, symbol->sectionNumber) && ReadU16(file, symbol->type) &&
              ReadU8(file, symbol->storageClass) && ReadU8(file, symbol->auxiliaryCount))) {
            return false;
        }
        m_symbols.push_back(std::move(symbol));
    }
    return true;
}

bool CCoffFile::ReadStringTable(CFile& file, uint64_t fileLength)
{
    const uint64_t offset = m_fileHeader.symbolTableOffset + m_fileHeader.symbolCount * k_SymbolRecordSize;
    uint32_t length = 0;
    if (!SeekTo(file, offset) || !ReadU32(file, length))
        return false;
    m_stringTable = CStdStringTable();
    if (length < k_StringTableLengthSize)
        return true;  // no texts
    if (!FitsInFile(offset, length, fileLength))
        return false;
    m_stringTable.length = length;
    m_stringTable.bytes.assign(length, 0);
    for (uint32_t index = 0; index < k_StringTableLengthSize; ++index) {
        m_stringTable.bytes[index] = static_cast<uint8_t>(length >> (8 * index));
    }
    return ReadExactly(file, m_stringTable.bytes.data() + k_StringTableLengthSize, length - k_StringTableLengthSize);
}

std::string CCoffFile::ResolveName(const uint8_t* nameField) const
{
    if (!NameFieldHoldsText(nameField))
        return m_stringTable.GetString(StringOffsetOf(nameField));
    const uint8_t* end = std::find(nameField, nameField + k_ShortNameLength, uint8_t{0});
    return std::string(nameField, end);
}

void CCoffFile::ResolveSectionNames()
{
    // A long name that the table lacks stays empty: its name field holds no text either.
    for (const auto& section : m_sections)
        section->SetName(ResolveName(section->GetHeader().nameField.data()));
}

void CCoffFile::ResolveSymbolNames()
{
    for (const auto& symbol : m_symbols)
        symbol->SetName(ResolveName(symbol->nameField.data()));
}

void CCoffFile::DeleteSections()
{
    m_sections.clear();
}

void CCoffFile::DeleteSymbols()
{
    m_symbols.clear();
}

bool CCoffFile::FindSection(const std::string& name, CCoffFileFlashSection*& section) const
{
    for (const auto& candidate : m_sections) {
        if (candidate->GetName() == name) {
            section = candidate.get();
            return true;
        }
    }
    return false;
}

bool CCoffFile::GetSymbolValue(const std::string& name, uint32_t& value) const
{
    for (const auto& symbol : m_symbols) {
        if (symbol->name == name) {
            value = symbol->value;
            return true;
        }
    }
    return false;
}

void CCoffFile::GetSectionsOfGroup(const std::string& group, bool includeUngrouped, CoffSectionRefs& found) const
{
    found.clear();
    for (const auto& section : m_sections) {
        const std::string sectionGroup = section->GetGroup();
        if (SectionNamesEqual(sectionGroup, group) || (includeUngrouped && sectionGroup.empty())) {
            found.push_back(section.get());
        }
    }
}

bool CCoffFile::WriteSectionData(const std::string& name, const uint8_t* bytes, uint32_t count)
{
    CCoffFileFlashSection* section = nullptr;
    return FindSection(name, section) && section->OverwriteData(bytes, count);
}

}  // namespace arvo
