// src/firmware/flash/AutoLinkerMemoryParser.cpp
#include "firmware/flash/AutoLinkerMemoryParser.h"

#include <algorithm>

namespace arvo {

void CAutoLinkerMemoryParser::SetImage(const uint8_t* data, uint32_t baseAddress, uint32_t length)
{
    m_data = data;
    m_baseAddress = baseAddress;
    m_length = length;
}

void CAutoLinkerMemoryParser::AddSection(const std::string& name, uint32_t address, uint32_t length,
                                         const std::string& text)
{
    m_sections.push_back(std::make_unique<CSectionElement>(name, address, length, text));
}

uint16_t CAutoLinkerMemoryParser::WordAt(uint32_t offset) const
{
    const uint8_t high = offset + 1 < m_length ? m_data[offset + 1] : 0xFF;
    return static_cast<uint16_t>(m_data[offset] | high << 8);
}

bool CAutoLinkerMemoryParser::Parse()
{
    Clear();
    uint32_t position = 0;
    uint32_t remaining = m_length;
    // Addresses are figured in 64 bits and cut to 32 when stored, so an image near the top of
    // the address space cannot wrap inside the comparisons.
    const uint64_t imageEnd = uint64_t{m_baseAddress} + m_length;
    while (m_data != nullptr && remaining > 0) {
        bool inRun = false;
        uint64_t start = 0;
        uint64_t end = 0;
        uint32_t erasedWords = 0;
        uint64_t offset = 0;
        for (; offset < remaining; offset += 2) {
            const uint32_t at = position + static_cast<uint32_t>(offset);
            const bool erased = WordAt(at) == k_ErasedWord;
            const uint64_t wordAddress = uint64_t{m_baseAddress} + at;
            if (!inRun) {
                if (erased)
                    continue;
                inRun = true;
                start = wordAddress;
                end = std::min(wordAddress + 2, imageEnd);
            } else if (!erased) {
                end = std::min(wordAddress + 2, imageEnd);
                erasedWords = 0;
            } else if (++erasedWords > k_GapLimitWords) {
                offset += 2;
                break;
            }
        }
        const uint32_t scanned = static_cast<uint32_t>(std::min<uint64_t>(offset, remaining));
        position += scanned;
        remaining -= scanned;
        if (!inRun)
            break;
        AddSection("F_Data" + std::to_string(m_sections.size()), static_cast<uint32_t>(start),
                   static_cast<uint32_t>(end - start), "");
    }
    return remaining == 0;
}

}  // namespace arvo
