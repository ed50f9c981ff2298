// src/firmware/flash/FlashSection.cpp
#include "firmware/flash/FlashSection.h"

#include "firmware/flash/SectionNames.h"

#include <algorithm>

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
    m_runs.clear();
    m_sparseLength = 0;
    static_cast<void>(SetData(data, length));
}

bool CFlashSection::SetData(const uint8_t* data, uint32_t length)
{
    if (data == nullptr || length == 0)
        return false;
    m_data.assign(data, data + length);
    m_runs.clear();
    m_sparseLength = 0;
    return true;
}

void CFlashSection::SetSparseData(uint32_t length, std::vector<SFlashDataRun> runs)
{
    m_data.clear();
    m_runs = std::move(runs);
    m_sparseLength = length;
}

std::vector<uint8_t>& CFlashSection::Filled() const
{
    if (IsSparse()) {
        m_data.assign(m_sparseLength, 0xFF);
        for (const SFlashDataRun& run : m_runs) {
            const size_t count =
                std::min<size_t>(run.bytes.size(), m_sparseLength - std::min(run.offset, m_sparseLength));
            std::copy_n(run.bytes.begin(), count, m_data.begin() + run.offset);
        }
        m_runs.clear();
        m_sparseLength = 0;
    }
    return m_data;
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
