// src/util/LogFormat.cpp
#include "util/LogFormat.h"

#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "platform/QorTime.h"
#include "util/LogMessage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <strings.h>

namespace arvo {

namespace {

constexpr LogFormatField kAllFields[] = {
    LogFormatField::All,       LogFormatField::LogIdentification,
    LogFormatField::Type,      LogFormatField::Level,
    LogFormatField::Message,   LogFormatField::Tid,
    LogFormatField::Pid,       LogFormatField::Time,
    LogFormatField::Timestamp, LogFormatField::Timespan,
};

// A field's text on its own, from the text it appends to a line.
std::string TextOf(CLogFormatMaskType& field)
{
    std::string text;
    field.AppendText(text);
    return text;
}

// The number in decimal, without a text of its own.
void AppendDecimal(std::string& line, uint32_t value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

}  // namespace

const char* GetLogFormatFieldName(LogFormatField field)
{
    switch (field) {
    case LogFormatField::All:
        return "*";
    case LogFormatField::LogIdentification:
        return "LogIdentification";
    case LogFormatField::Type:
        return "Type";
    case LogFormatField::Level:
        return "Level";
    case LogFormatField::Message:
        return "Message";
    case LogFormatField::Tid:
        return "Tid";
    case LogFormatField::Pid:
        return "Pid";
    case LogFormatField::Time:
        return "Time";
    case LogFormatField::Timestamp:
        return "Timestamp";
    case LogFormatField::Timespan:
        return "Timespan";
    }
    return "";
}

CLogFormatMaskType::CLogFormatMaskType(LogFormatField field) : m_field(field)
{}

CLogFormatMaskType::~CLogFormatMaskType() = default;

std::string CLogFormatMaskType::GetText()
{
    return std::string("$(") + GetLogFormatFieldName(m_field) + ")";
}

void CLogFormatMaskType::AppendText(std::string& line)
{
    line += GetText();
}

bool CLogFormatMaskType::ParsePlaceholder(const std::string& text)
{
    const size_t open = text.find("$(");
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open + 2)
        return false;
    const std::string name = text.substr(open + 2, close - open - 2);
    for (LogFormatField field : kAllFields) {
        if (strcasecmp(name.c_str(), GetLogFormatFieldName(field)) == 0) {
            m_field = field;
            return true;
        }
    }
    return false;
}

CIdentLogFormatMaskType::CIdentLogFormatMaskType() : CLogFormatMaskType(LogFormatField::LogIdentification)
{}

std::string CIdentLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CIdentLogFormatMaskType::AppendText(std::string& line)
{
    line += "Qor";
}

CTimeLogFormatMaskType::CTimeLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Time)
{}

std::string CTimeLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CTimeLogFormatMaskType::AppendText(std::string& line)
{
    CQorTime now;
    now.ReadSystemTime();
    line += now.FormatTime();  // short enough to need no allocation
}

CTimespanLogFormatMaskType::CTimespanLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Timespan)
{}

CTimespanLogFormatMaskType::~CTimespanLogFormatMaskType()
{
    CQorSingleLock lock(&m_timespanLock, true);
    m_timespanEntries.clear();
}

CTimespanLogFormatMaskType::CTimespanEntry& CTimespanLogFormatMaskType::FindOrCreateEntry(uint32_t threadId)
{
    CQorSingleLock lock(&m_timespanLock, true);
    for (const auto& entry : m_timespanEntries) {
        if (entry->threadId == threadId)
            return *entry;
    }
    auto entry = std::make_unique<CTimespanEntry>();
    entry->timer = std::make_unique<CQorHiResTimer>();
    entry->timer->Start();
    entry->threadId = threadId;
    m_timespanEntries.push_back(std::move(entry));
    return *m_timespanEntries.back();
}

std::string CTimespanLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CTimespanLogFormatMaskType::AppendText(std::string& line)
{
    CTimespanEntry& entry = FindOrCreateEntry(GetCurrentThreadId());
    const double spanMs = entry.timer->GetElapsedMilliseconds() - entry.previousMs;
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.3f", spanMs);
    if (length > 0 && length < 10)
        line.append(static_cast<size_t>(10 - length), '0');
    line.append(text, length > 0 ? std::min(static_cast<size_t>(length), sizeof text - 1) : 0);
    entry.previousMs = entry.timer->GetElapsedMilliseconds();
}

CMessageFieldLogFormatMaskType::CMessageFieldLogFormatMaskType(LogFormatField field, const CLogMessage& message)
    : CLogFormatMaskType(field), m_message(message)
{}

CTypeLogFormatMaskType::CTypeLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Type, message)
{}

std::string CTypeLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CTypeLogFormatMaskType::AppendText(std::string& line)
{
    line += GetLogMessageTypeText(static_cast<LogMessageType>(m_message.GetType()));
}

CLevelLogFormatMaskType::CLevelLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Level, message)
{}

std::string CLevelLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CLevelLogFormatMaskType::AppendText(std::string& line)
{
    if (m_message.GetLevel())
        line += m_message.GetLevel()->GetName();
}

CMessageLogFormatMaskType::CMessageLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Message, message)
{}

std::string CMessageLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CMessageLogFormatMaskType::AppendText(std::string& line)
{
    // A text without line breaks (the usual one) goes in whole; otherwise the runs between them.
    const std::string& text = m_message.GetText();
    if (text.find('\n') == std::string::npos && text.find('\r') == std::string::npos) {
        line += text;
        return;
    }
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            line.append(text, start, i - start);
            start = i + 1;
        }
    }
    line.append(text, start, text.size() - start);
}

CProcessIdLogFormatMaskType::CProcessIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Pid)
{}

std::string CProcessIdLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CProcessIdLogFormatMaskType::AppendText(std::string& line)
{
    line += "P:";
    AppendDecimal(line, GetCurrentProcessId());
}

CThreadIdLogFormatMaskType::CThreadIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Tid)
{}

std::string CThreadIdLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CThreadIdLogFormatMaskType::AppendText(std::string& line)
{
    line += "T:";
    AppendDecimal(line, GetCurrentThreadId());
}

CLogFormatMask::CLogFormatMask(std::string separator) : m_separator(std::move(separator))
{}

CLogFormatMask::~CLogFormatMask() = default;

void CLogFormatMask::AddField(std::unique_ptr<CLogFormatMaskType> field)
{
    m_fields.push_back(std::move(field));
}

std::string CLogFormatMask::Join()
{
    std::string line;
    JoinInto(line);
    return line;
}

void CLogFormatMask::JoinInto(std::string& line)
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const size_t before = line.size();
        m_fields[i]->AppendText(line);
        if (line.size() == before)
            continue;  // an empty text adds no separator either
        if (i + 1 < m_fields.size())
            line += m_separator;
    }
}

CDebugViewLogFormatMask::CDebugViewLogFormatMask(const CLogMessage& message) : CLogFormatMask("|"), m_message(message)
{
    AddField(std::make_unique<CIdentLogFormatMaskType>());
    AddField(std::make_unique<CTimeLogFormatMaskType>());
    AddField(std::make_unique<CTimespanLogFormatMaskType>());
    AddField(std::make_unique<CTypeLogFormatMaskType>(m_message));
    AddField(std::make_unique<CProcessIdLogFormatMaskType>());
    AddField(std::make_unique<CThreadIdLogFormatMaskType>());
    AddField(std::make_unique<CLevelLogFormatMaskType>(m_message));
    AddField(std::make_unique<CMessageLogFormatMaskType>(m_message));
}

CLogFormat::CLogFormat(std::unique_ptr<CLogFormatMask> mask) : m_mask(std::move(mask))
{}

CLogFormat::~CLogFormat() = default;

std::string CLogFormat::Format(const std::string& text)
{
    return m_mask ? m_mask->Join() : text;
}

void CLogFormat::FormatInto(const std::string& text, std::string& line)
{
    if (m_mask)
        m_mask->JoinInto(line);
    else
        line += text;
}

CTimingLogFormat::~CTimingLogFormat() = default;

CDebugViewLogFormat::CDebugViewLogFormat(const CLogMessage& message)
    : CLogFormat(std::make_unique<CDebugViewLogFormatMask>(message)), m_message(message)
{}

}  // namespace arvo
