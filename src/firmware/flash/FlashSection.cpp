// src/firmware/flash/FlashSection.cpp
#include "firmware/flash/FlashSection.h"

#include "firmware/flash/SectionNames.h"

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
    static_cast<void>(SetData(data, length));
}

bool CFlashSection::SetData(const uint8_t* data, uint32_t length)
{
    if (data == nullptr || length == 0)
        return false;
    m_data.assign(data, data + length);
    return true;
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
