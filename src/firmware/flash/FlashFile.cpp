// src/firmware/flash/FlashFile.cpp
// The flash file itself and its section streams; image packages are in FlashFilePackage.cpp.
#include "firmware/flash/FlashFile.h"

#include "firmware/coff/LittleEndianReader.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "platform/File.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

// Offsets of the stream header fields held by the file.
constexpr uint32_t k_FormatField = 0;
constexpr uint32_t k_Format6WordField = 2;
constexpr uint32_t k_ApplicationValue1Field = 4;
constexpr uint32_t k_ApplicationValue2Field = 8;
constexpr uint32_t k_StartAddressField = 12;
constexpr uint32_t k_HeaderValueField = 16;
constexpr uint32_t k_RecordCountField = 18;
constexpr uint32_t k_CrcKindField = 20;
constexpr uint32_t k_CipherKindField = 22;
constexpr uint32_t k_ReservedField = 24;

// Section record header.
constexpr uint32_t k_NameField = 0;
constexpr uint32_t k_TextField = 64;
constexpr uint32_t k_TextFieldWidth = 64;
constexpr uint32_t k_MaxTextLength = k_TextFieldWidth - 1;
constexpr uint32_t k_NumberField = 128;
constexpr uint32_t k_StoredLengthField = 132;
constexpr uint32_t k_AddressField = 136;
constexpr uint32_t k_SizeField = 140;

constexpr uint32_t k_MaxRecordCount = 0xFFFF;

struct HeaderField {
    uint32_t offset;
    uint32_t width;
};

struct StreamLayout {
    uint32_t format;
    std::vector<HeaderField> fields;  // in stream order
};

const std::vector<StreamLayout>& StreamLayouts()
{
    static const std::vector<StreamLayout> layouts = {
        {1, {{k_FormatField, 2}, {k_StartAddressField, 4}}},
        {2, {{k_FormatField, 2}, {k_StartAddressField, 4}, {k_HeaderValueField, 2}}},
        {3, {{k_FormatField, 2}, {k_StartAddressField, 4}, {k_HeaderValueField, 2}, {k_RecordCountField, 2}}},
        {5,
         {{k_FormatField, 2},
          {k_ApplicationValue1Field, 4},
          {k_ApplicationValue2Field, 4},
          {k_StartAddressField, 4},
          {k_HeaderValueField, 2},
          {k_RecordCountField, 2}}},
        {6,
         {{k_FormatField, 2},
          {k_Format6WordField, 2},
          {k_ApplicationValue1Field, 4},
          {k_ApplicationValue2Field, 4},
          {k_StartAddressField, 4},
          {k_RecordCountField, 2},
          {k_CrcKindField, 2},
          {k_CipherKindField, 2},
          {k_ReservedField, 16}}},
    };
    return layouts;
}

const StreamLayout* FindStreamLayout(uint32_t format)
{
    for (const StreamLayout& layout : StreamLayouts()) {
        if (layout.format == format)
            return &layout;
    }
    return nullptr;
}

uint64_t BytesLeft(const CFile& stream)
{
    const uint64_t length = stream.GetLength();
    return length - std::min(length, stream.GetPosition());
}

// The NUL-terminated text of a fixed-width field (no terminator: the whole field).
std::string TextOfField(const uint8_t* field, uint32_t width)
{
    const void* end = std::memchr(field, 0, width);
    const size_t length = end == nullptr ? width : static_cast<size_t>(static_cast<const uint8_t*>(end) - field);
    return {reinterpret_cast<const char*>(field), length};
}

uint32_t CountRecords(uint32_t dataLength, uint32_t limit)
{
    return static_cast<uint32_t>((uint64_t{dataLength} + limit - 1) / limit);
}

}  // namespace

CFlashFile::CFlashFile() : m_sections(std::make_unique<CFlashSectionList>())
{
    PutU32(m_streamHeader.data() + k_StartAddressField, 0xFFFFFFFF);
    SelectCipher();
}

CFlashFile::~CFlashFile() = default;

void CFlashFile::SetKey(const uint8_t* key)
{
    m_key = key;
    SelectCipher();
}

void CFlashFile::SelectCipher()
{
    m_encryption = CreateEncryptionFormat(m_cipherKind, m_key);
}

void CFlashFile::SetCipherKind(uint32_t kind)
{
    m_cipherKind = kind;
    SelectCipher();
}

uint32_t CFlashFile::GetApplicationValue1() const
{
    return GetU32(m_streamHeader.data() + k_ApplicationValue1Field);
}

uint32_t CFlashFile::GetApplicationValue2() const
{
    return GetU32(m_streamHeader.data() + k_ApplicationValue2Field);
}

bool CFlashFile::Load(CFile* stream, bool decipher)
{
    if (stream == nullptr || !ReadStream(*stream, decipher))
        return false;
    m_storedOrder = DetectOrder();
    m_sections->SortByAddress(k_AscendingOrder);
    return true;
}

bool CFlashFile::ReadStream(CFile& stream, bool decipher)
{
    uint16_t format = 0;
    if (!stream.SeekToBegin() || !ReadU16(stream, format))
        return false;
    if (format == k_PackageFormat)
        return ReadPackage(stream, decipher);
    if (FindStreamLayout(format) == nullptr)
        return false;
    return ReadSectionStream(stream, format, decipher);
}

bool CFlashFile::ReadSectionStream(CFile& stream, uint32_t format, bool decipher)
{
    m_sections->Clear();
    m_streamFormat = format;
    std::array<uint8_t, k_StreamHeaderSize> header{};
    if (!stream.SeekToBegin())
        return false;
    for (const HeaderField& field : FindStreamLayout(format)->fields) {
        if (!ReadExactly(stream, header.data() + field.offset, field.width))
            return false;
    }
    m_streamHeader = header;
    m_sections->SetStartAddress(GetU32(header.data() + k_StartAddressField));
    m_sections->SetCrcKind(GetU16(header.data() + k_CrcKindField));
    m_sections->SelectCrc();
    SetCipherKind(GetU16(header.data() + k_CipherKindField));
    return ReadSectionRecords(stream, decipher);
}

// Only the clean end of the stream or a stored length of 0 ends the list: a record cut short
// fails the load, so that partial firmware is never taken for the whole. The records read are
// appended at once, the address unit detected once for them all.
bool CFlashFile::ReadSectionRecords(CFile& stream, bool decipher)
{
    std::vector<std::unique_ptr<CFlashSection>> sections;
    const bool read = ReadSectionRecords(stream, decipher, sections);
    m_sections->AddAll(std::move(sections));
    return read;
}

bool CFlashFile::ReadSectionRecords(CFile& stream, bool decipher, std::vector<std::unique_ptr<CFlashSection>>& sections)
{
    for (;;) {
        uint8_t head[k_RecordHeaderSize];
        const size_t got = stream.Read(head, sizeof head);
        if (got == 0)
            return true;
        if (got < sizeof head)
            return false;
        const uint32_t storedLength = GetU32(head + k_StoredLengthField);
        if (storedLength == 0)
            return true;
        if (storedLength > BytesLeft(stream))
            return false;
        std::vector<uint8_t> data(storedLength);
        if (!ReadExactly(stream, data.data(), storedLength))
            return false;
        const uint32_t size = GetU32(head + k_SizeField);
        if (decipher) {
            std::vector<uint8_t> plain;
            // A record that does not decipher (no key, wrong kind) ends the list as read so far.
            if (!m_encryption || !m_encryption->Decrypt(data.data(), data.size(), plain))
                return true;
            plain.resize(std::min<size_t>(plain.size(), size));
            data = std::move(plain);
        }
        auto section = std::make_unique<CFlashSection>();
        section->Set(TextOfField(head + k_NameField, k_TextFieldWidth),
                     TextOfField(head + k_TextField, k_TextFieldWidth), GetU32(head + k_NumberField),
                     GetU32(head + k_AddressField), size, data.data(), static_cast<uint32_t>(data.size()));
        sections.push_back(std::move(section));
    }
}

uint32_t CFlashFile::DetectOrder() const
{
    uint32_t previous = 0;
    for (const auto& section : m_sections->GetSections()) {
        const uint32_t address = section->GetAddress();
        if (previous != 0 && address > previous)
            return k_AscendingOrder;
        if (previous != 0 && address < previous)
            return k_DescendingOrder;
        previous = address;
    }
    return k_AscendingOrder;
}

bool CFlashFile::Store(CFile* stream, bool includeGaps, bool startFromList, bool encrypt)
{
    if (stream == nullptr)
        return false;
    m_sections->SortByAddress(m_storedOrder);
    bool stored = false;
    if (m_streamFormat == k_PackageFormat) {
        stored = WritePackage(*stream, encrypt);
    } else if (FindStreamLayout(m_streamFormat) != nullptr) {
        stored = WriteSectionStream(*stream, includeGaps, startFromList, encrypt);
    }
    m_sections->SortByAddress(k_AscendingOrder);
    return stored;
}

bool CFlashFile::WriteSectionStream(CFile& stream, bool includeGaps, bool startFromList, bool encrypt)
{
    if (!stream.SetLength(0))
        return false;
    BuildStreamHeader(startFromList);
    for (const HeaderField& field : FindStreamLayout(m_streamFormat)->fields) {
        if (!stream.Write(m_streamHeader.data() + field.offset, field.width))
            return false;
    }
    for (const auto& section : m_sections->GetSections()) {
        if (section->GetGapFlag() != 0 && !includeGaps)
            continue;
        if (!WriteSection(stream, *section, encrypt))
            return false;
    }
    return true;
}

void CFlashFile::BuildStreamHeader(bool startFromList)
{
    uint8_t* header = m_streamHeader.data();
    PutU16(header + k_FormatField, static_cast<uint16_t>(m_streamFormat));
    PutU16(header + k_Format6WordField, static_cast<uint16_t>(m_headerWord2Default));
    if (startFromList)
        PutU32(header + k_StartAddressField, m_sections->GetStartAddress());

    uint8_t value[2];
    if (!m_valueSectionName.empty()) {
        if (m_sections->ReadNamedBytes(m_valueSectionName, value))
            PutU16(header + k_HeaderValueField, GetU16(value));
    } else if (m_valueOverride != 0) {
        PutU16(header + k_HeaderValueField, static_cast<uint16_t>(m_valueOverride));
    }

    const uint32_t limit = GetRecordLimit();
    uint32_t records = 0;
    for (const auto& section : m_sections->GetSections()) {
        const uint32_t count = CountRecords(section->GetDataLength(), limit);
        if (uint64_t{records} + count >= k_MaxRecordCount)
            break;
        records += count;
    }
    PutU16(header + k_RecordCountField, static_cast<uint16_t>(records));
    PutU16(header + k_CrcKindField, static_cast<uint16_t>(m_sections->GetCrcKind()));
    PutU16(header + k_CipherKindField, static_cast<uint16_t>(m_cipherKind));
    std::memset(header + k_ReservedField, 0, k_StreamHeaderSize - k_ReservedField);
}

uint32_t CFlashFile::GetRecordLimit() const
{
    const uint32_t overhead = m_encryption ? m_encryption->GetOverhead() : 0;
    const uint32_t limit = m_maximumRecordSize > overhead ? m_maximumRecordSize - overhead : m_maximumRecordSize;
    return std::max<uint32_t>(limit, 1);  // a maximum of 0 would make no progress
}

bool CFlashFile::WriteSection(CFile& stream, const CFlashSection& section, bool encrypt) const
{
    if (!m_encryption || !section.HasData())
        return false;
    if (m_storedOrder != k_AscendingOrder && m_storedOrder != k_DescendingOrder)
        return false;
    if (section.GetName().size() > k_MaxTextLength || section.GetText().size() > k_MaxTextLength)
        return false;
    const uint32_t limit = GetRecordLimit();
    const uint32_t dataLength = section.GetDataLength();
    const uint32_t count = CountRecords(dataLength, limit);
    const uint32_t unit = std::max<uint32_t>(m_sections->GetAddressUnit(), 1);
    for (uint32_t step = 0; step < count; ++step) {
        const uint32_t index = m_storedOrder == k_AscendingOrder ? step : count - 1 - step;
        const uint32_t offset = static_cast<uint32_t>(uint64_t{index} * limit);
        const uint32_t length = std::min(dataLength - offset, limit);
        const uint32_t size =
            section.GetSize() > offset ? std::min(section.GetSize() - offset, limit) : section.GetSize();
        const uint8_t* data = section.GetData() + offset;

        uint8_t head[k_RecordHeaderSize] = {};
        std::memcpy(head + k_NameField, section.GetName().data(), section.GetName().size());
        std::memcpy(head + k_TextField, section.GetText().data(), section.GetText().size());
        PutU32(head + k_NumberField, section.GetNumber() != 0 ? section.GetNumber() : index);
        PutU32(head + k_AddressField, section.GetAddress() + offset / unit);
        PutU32(head + k_SizeField, size);

        std::vector<uint8_t> enciphered;
        if (encrypt) {
            if (!m_encryption->Encrypt(data, length, enciphered))
                return false;
            data = enciphered.data();
        }
        const uint32_t stored = encrypt ? static_cast<uint32_t>(enciphered.size()) : length;
        PutU32(head + k_StoredLengthField, stored);
        if (!stream.Write(head, sizeof head) || !stream.Write(data, stored))
            return false;
    }
    return true;
}

bool CFlashFile::FindQsdImage(uint32_t number, CFlashFile*& file) const
{
    // Only the first image of the number counts, whatever its kind.
    const auto first = m_firstImageOfNumber.find(number);
    if (first == m_firstImageOfNumber.end())
        return false;
    const auto* qsd = dynamic_cast<const CFlashQsdImage*>(m_images[first->second].get());
    if (qsd == nullptr || qsd->GetFile() == nullptr)
        return false;
    file = qsd->GetFile();
    return true;
}

bool CFlashFile::MergeFrom(const CFlashFile* other, uint32_t mode, bool& changed)
{
    changed = false;
    if (other == this)
        return true;
    if (other == nullptr)
        return false;
    const bool merged = m_sections->AddAllWithMode(*other->m_sections, mode, changed);
    m_sections->SortByAddress(k_AscendingOrder);
    return merged;
}

bool CFlashFile::WriteSectionBytes(const std::string& name, const uint8_t* bytes, uint32_t count)
{
    return m_sections->WriteNamedBytes(name, bytes, count);
}

void CFlashFile::ListSectionsByGroup(const std::string& letter, bool includeUngrouped, FlashSectionRefs& found) const
{
    m_sections->CollectByGroup(letter, includeUngrouped, found);
}

}  // namespace arvo
