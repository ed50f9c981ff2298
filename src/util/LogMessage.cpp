// src/util/LogMessage.cpp
#include "util/LogMessage.h"

#include <typeinfo>

namespace arvo {

CLogMessage::CLogMessage() = default;

CLogMessage::~CLogMessage() = default;

std::string CLogMessage::Format(const std::string& text)
{
    std::string line;
    FormatInto(text, line);
    return line;
}

const std::string& CLogMessage::GetText() const
{
    static const std::string kNoText;
    return m_text != nullptr ? *m_text : kNoText;
}

void CLogMessage::FormatInto(const std::string& text, std::string& line)
{
    // The fields read the caller's text in place: a long line is copied once, into the line.
    m_text = &text;
    line.clear();
    if (m_lineFormat != nullptr)
        m_lineFormat->FormatInto(text, line);
    m_text = nullptr;
}

bool CLogMessage::FormatAppendedInto(LogTextAppender append, const void* context, std::string& line)
{
    line.clear();
    return m_lineFormat == nullptr || m_lineFormat->FormatAppendedInto(append, context, line);
}

void CLogMessage::AddFormat(std::unique_ptr<CLogFormat> format)
{
    // Decided once here rather than by a cast per line. Only the debug output's own format and
    // mask, exactly, build a line as the in-place head does: a class derived from either might
    // build it otherwise.
    if (dynamic_cast<const CTimingLogFormat*>(format.get()) == nullptr) {
        const CLogFormat& lineFormat = *format;
        CLogFormatMask* const mask = lineFormat.GetMask();
        m_lineFormat = format.get();
        m_inPlaceMask = typeid(lineFormat) == typeid(CDebugViewLogFormat) && mask != nullptr &&
                                typeid(*mask) == typeid(CDebugViewLogFormatMask)
                            ? static_cast<CDebugViewLogFormatMask*>(mask)
                            : nullptr;
    }
    m_formats.push_back(std::move(format));
}

void CDebugViewLogMessage::CreateFormats()
{
    AddFormat(std::make_unique<CDebugViewLogFormat>(*this));
    AddFormat(std::make_unique<CDebugViewTimingLogFormat>());
}

CQorLogFactory::~CQorLogFactory() = default;

std::unique_ptr<CLogMessage> CQorLogFactory::CreateDebugViewLogMessage()
{
    auto message = std::make_unique<CDebugViewLogMessage>();
    message->CreateFormats();
    return message;
}

}  // namespace arvo
