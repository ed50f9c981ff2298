// src/firmware/flash/LinkerFileHandler.cpp
#include "firmware/flash/LinkerFileHandler.h"

#include <algorithm>

namespace arvo {

void CLinkerFileHandler::SetImage(const uint8_t* image, uint32_t start, uint32_t length)
{
    m_image = image;
    m_start = start;
    m_length = length;
}

CAutoLinkerFileHandler::CAutoLinkerFileHandler() : m_parser(std::make_unique<CAutoLinkerMemoryParser>())
{}

CAutoLinkerFileHandler::~CAutoLinkerFileHandler() = default;

bool CAutoLinkerFileHandler::Parse()
{
    static_cast<void>(m_parserWord);  // the memory parser takes no such word
    m_parser->SetImage(m_image, m_start, m_length);
    return m_parser->Parse();
}

bool CAutoLinkerFileHandler::ParseText(const std::string& /*text*/)
{
    return Parse();
}

uint32_t CAutoLinkerFileHandler::GetSectionCount() const
{
    return m_parser ? static_cast<uint32_t>(m_parser->GetSections().size()) : 0;
}

bool CAutoLinkerFileHandler::GetGap(int64_t index, uint32_t from, LinkedBlock& gap) const
{
    uint64_t end = uint64_t{m_start} + m_length;
    LinkedBlock next;
    if (index + 1 >= 0 && index + 1 <= UINT32_MAX && GetSection(static_cast<uint32_t>(index + 1), next, false)) {
        end = std::min<uint64_t>(end, next.address);
    }
    // A gap outside the image has no bytes to point at.
    if (from >= end || from < m_start || m_image == nullptr)
        return false;
    gap.name = k_GapSectionName;
    gap.text.clear();
    gap.address = from;
    gap.data = m_image + (from - m_start);
    gap.size = static_cast<uint32_t>(end - from);
    return true;
}

}  // namespace arvo
