// src/util/LogMessage.cpp
#include "util/LogMessage.h"

namespace arvo {

CLogMessage::CLogMessage() = default;

CLogMessage::~CLogMessage() = default;

void CLogMessage::SetEntry(LogMessageType type, const CLogMessageLevel& level)
{
    m_type = static_cast<int32_t>(type);
    m_level = &level;
}

std::string CLogMessage::Format(const std::string& text)
{
    std::string line;
    FormatInto(text, line);
    return line;
}

void CLogMessage::FormatInto(const std::string& text, std::string& line)
{
    m_text = text;  // the text's storage is kept from entry to entry too
    line.clear();
    for (const auto& format : m_formats) {
        if (dynamic_cast<const CTimingLogFormat*>(format.get()))
            continue;
        line.clear();
        format->FormatInto(text, line);
    }
}

void CDebugViewLogMessage::CreateFormats()
{
    m_formats.push_back(std::make_unique<CDebugViewLogFormat>(*this));
    m_formats.push_back(std::make_unique<CDebugViewTimingLogFormat>());
}

CQorLogFactory::~CQorLogFactory() = default;

std::unique_ptr<CLogMessage> CQorLogFactory::CreateDebugViewLogMessage()
{
    auto message = std::make_unique<CDebugViewLogMessage>();
    message->CreateFormats();
    return message;
}

}  // namespace arvo
