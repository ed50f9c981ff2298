// src/firmware/coff/CoffFileFlashSection.cpp
#include "firmware/coff/CoffFileFlashSection.h"

#include "firmware/coff/LittleEndianReader.h"
#include "firmware/flash/SectionNames.h"

#include <algorithm>
#include <cstring>

namespace arvo {

CCoffFileFlashSection::CSectionHeader::~CSectionHeader() = default;

bool CCoffFileFlashSection::ReadHeader(CFile& stream)
{
    CSectionHeader& h = m_header;
    return ReadExactly(stream, h.nameField.data(), h.nameField.size()) && ReadU32(stream, h.physicalAddress) &&
           ReadU32(stream, h.virtualAddress) && ReadU32(stream, h.size) && ReadU32(stream, h.rawDataPointer) &&
           ReadU32(stream, h.relocationPointer) && ReadU32(stream, h.lineNumberPointer) &&
           ReadU32(stream, h.relocationCount) && ReadU32(stream, h.lineNumberCount) && ReadU32(stream, h.flags) &&
           ReadU16(stream, h.reserved) && ReadU16(stream, h.memoryPage);
}

void CCoffFileFlashSection::SetName(const std::string& name)
{
    m_header.sectionName = name.empty() ? GetNameFieldText() : name;
}

std::string CCoffFileFlashSection::GetNameFieldText() const
{
    const auto& field = m_header.nameField;
    return std::string(field.begin(), std::find(field.begin(), field.end(), uint8_t{0}));
}

std::string CCoffFileFlashSection::GetGroup() const
{
    return GetSectionNameGroup(GetName());
}

std::string CCoffFileFlashSection::GetSuffix() const
{
    return GetSectionNameSuffix(GetName());
}

std::string CCoffFileFlashSection::GetBaseName() const
{
    std::string base = GetName().substr(0, GetName().size() - GetSuffix().size());
    while (!base.empty() && base.back() == '_')
        base.pop_back();
    return base;
}

bool CCoffFileFlashSection::GetData(const uint8_t*& data, uint32_t& length) const
{
    if (m_rawData.empty())
        return false;
    data = m_rawData.data();
    length = GetDataLength();
    return true;
}

bool CCoffFileFlashSection::OverwriteData(const uint8_t* bytes, uint32_t count)
{
    if (bytes == nullptr || count == 0 || m_rawData.empty() || count > m_rawData.size())
        return false;
    std::memcpy(m_rawData.data(), bytes, count);
    return true;
}

bool CCoffFileFlashSection::GetBlockCount(uint32_t blockSize, uint32_t& count) const
{
    if (blockSize == 0)
        return false;
    count = static_cast<uint32_t>((uint64_t{GetDataLength()} + blockSize - 1) / blockSize);
    return true;
}

uint64_t CCoffFileFlashSection::SumDataLengths(const CoffSectionRefs& sections)
{
    uint64_t total = 0;
    for (const CCoffFileFlashSection* section : sections)
        total += section->GetDataLength();
    return total;
}

uint64_t CCoffFileFlashSection::SumBlockCounts(const CoffSectionRefs& sections, uint32_t blockSize)
{
    uint64_t total = 0;
    for (const CCoffFileFlashSection* section : sections) {
        uint32_t count = 0;
        if (section->GetBlockCount(blockSize, count))
            total += count;
    }
    return total;
}

}  // namespace arvo
