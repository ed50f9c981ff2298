// src/util/LogFormat.cpp
#include "util/LogFormat.h"

#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "platform/QorTime.h"
#include "util/StdStr.h"
#include "util/LogMessage.h"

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
    return "Qor";
}

CTimeLogFormatMaskType::CTimeLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Time)
{}

std::string CTimeLogFormatMaskType::GetText()
{
    CQorTime now;
    now.ReadSystemTime();
    return now.FormatTime();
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
    CTimespanEntry& entry = FindOrCreateEntry(GetCurrentThreadId());
    const double spanMs = entry.timer->GetElapsedMilliseconds() - entry.previousMs;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", spanMs);
    std::string padded = text;
    if (padded.size() < 10)
        padded.insert(0, 10 - padded.size(), '0');
    entry.previousMs = entry.timer->GetElapsedMilliseconds();
    return padded;
}

CMessageFieldLogFormatMaskType::CMessageFieldLogFormatMaskType(LogFormatField field, const CLogMessage& message)
    : CLogFormatMaskType(field), m_message(message)
{}

CTypeLogFormatMaskType::CTypeLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Type, message)
{}

std::string CTypeLogFormatMaskType::GetText()
{
    return GetLogMessageTypeText(static_cast<LogMessageType>(m_message.GetType()));
}

CLevelLogFormatMaskType::CLevelLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Level, message)
{}

std::string CLevelLogFormatMaskType::GetText()
{
    return m_message.GetLevel() ? m_message.GetLevel()->GetName() : std::string();
}

CMessageLogFormatMaskType::CMessageLogFormatMaskType(const CLogMessage& message)
    : CMessageFieldLogFormatMaskType(LogFormatField::Message, message)
{}

std::string CMessageLogFormatMaskType::GetText()
{
    CStdStr text = m_message.GetText();
    text.Remove('\n');
    text.Remove('\r');
    return text;
}

CProcessIdLogFormatMaskType::CProcessIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Pid)
{}

std::string CProcessIdLogFormatMaskType::GetText()
{
    return "P:" + std::to_string(GetCurrentProcessId());
}

CThreadIdLogFormatMaskType::CThreadIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Tid)
{}

std::string CThreadIdLogFormatMaskType::GetText()
{
    return "T:" + std::to_string(GetCurrentThreadId());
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
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const std::string text = m_fields[i]->GetText();
        if (text.empty())
            continue;
        line += text;
        if (i + 1 < m_fields.size())
            line += m_separator;
    }
    return line;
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

CTimingLogFormat::~CTimingLogFormat() = default;

CDebugViewLogFormat::CDebugViewLogFormat(const CLogMessage& message)
    : CLogFormat(std::make_unique<CDebugViewLogFormatMask>(message)), m_message(message)
{}

}  // namespace arvo
