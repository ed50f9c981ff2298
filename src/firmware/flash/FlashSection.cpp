// src/firmware/flash/FlashSection.cpp
#include "firmware/flash/FlashSection.h"

#include "firmware/flash/SectionNames.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace arvo {

void CFlashSection::Set(const std::string& name, const std::string& text, uint32_t number, uint32_t address,
                        uint32_t size, const uint8_t* data, uint32_t length)
{
    m_name = name;
    m_text = text;
    m_number = number;
    m_address = address;
    m_size = size;
    m_data.clear();
    m_runs = {};
    m_sparseLength = 0;
    static_cast<void>(SetData(data, length));
}

bool CFlashSection::SetData(const uint8_t* data, uint32_t length)
{
    if (data == nullptr || length == 0)
        return false;
    m_data.assign(data, data + length);
    m_runs = {};
    m_sparseLength = 0;
    return true;
}

void CFlashSection::SetSparseData(uint32_t length, CSparseBytes runs)
{
    m_data.clear();
    m_runs = std::move(runs);
    m_sparseLength = length;
}

std::vector<uint8_t>& CFlashSection::Filled() const
{
    if (IsSparse()) {
        m_data.assign(m_sparseLength, CSparseBytes::k_ErasedByte);
        m_runs.Read(0, m_data.data(), m_data.size());
        m_runs = {};
        m_sparseLength = 0;
    }
    return m_data;
}

void CFlashSection::ReadData(uint64_t offset, uint8_t* bytes, size_t count) const
{
    if (IsSparse())
        m_runs.Read(offset, bytes, count);
    else
        std::memcpy(bytes, m_data.data() + offset, count);
}

void CFlashSection::WriteData(uint64_t offset, const uint8_t* bytes, size_t count)
{
    const uint64_t length = GetDataLength();
    if (offset >= length)
        return;
    count = static_cast<size_t>(std::min<uint64_t>(count, length - offset));
    if (IsSparse())
        m_runs.Write(offset, bytes, count);
    else
        std::memmove(m_data.data() + offset, bytes, count);
}

void CFlashSection::EraseData(uint64_t offset, uint64_t count)
{
    const uint64_t length = GetDataLength();
    if (offset >= length)
        return;
    count = std::min(count, length - offset);
    if (IsSparse())
        m_runs.Erase(offset, count);
    else
        std::memset(m_data.data() + offset, CSparseBytes::k_ErasedByte, static_cast<size_t>(count));
}

void CFlashSection::VisitData(uint64_t offset, uint64_t count, const FlashDataPieceVisitor& visit) const
{
    const uint64_t length = GetDataLength();
    if (offset >= length)
        return;
    const uint64_t end = offset + std::min(count, length - offset);
    if (!IsSparse()) {
        visit(offset, m_data.data() + offset, end - offset);
        return;
    }
    uint64_t position = offset;
    const CSparseBytes::Runs& runs = m_runs.GetRuns();
    auto it = runs.upper_bound(position);
    if (it != runs.begin() && std::prev(it)->first + std::prev(it)->second.size() > position)
        --it;
    for (; it != runs.end() && position < end; ++it) {
        const uint64_t runStart = it->first;
        if (runStart >= end)
            break;
        if (runStart > position) {
            visit(position, nullptr, runStart - position);
            position = runStart;
        }
        const uint64_t runEnd = std::min<uint64_t>(end, runStart + it->second.size());
        visit(position, it->second.data() + (position - runStart), runEnd - position);
        position = runEnd;
    }
    if (position < end)
        visit(position, nullptr, end - position);
}

void CFlashSection::CopyFrom(const CFlashSection& other)
{
    if (&other != this)
        *this = other;
}

std::string CFlashSection::GetNameSuffix() const
{
    return GetSectionNameSuffix(m_name);
}

std::string CFlashSection::GetGroup() const
{
    return GetSectionNameGroup(m_name);
}

}  // namespace arvo
