// src/util/LogFormat.cpp
#include "util/LogFormat.h"

#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "util/LogMessage.h"

#include <charconv>
#include <chrono>
#include <cmath>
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

// The number in decimal after a two-character label ("P:"), appended in one piece.
void AppendLabelledDecimal(std::string& line, const char (&label)[3], uint32_t value)
{
    char text[16];
    text[0] = label[0];
    text[1] = label[1];
    const auto end = std::to_chars(text + 2, text + sizeof text, value).ptr;
    line.append(text, static_cast<size_t>(end - text));  // by length: the iterator form replaces
}

// Writes a value below 100 as two digits ("%02i") at `out`.
char* WriteTwoDigits(char* out, uint32_t value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

// The thousandths in a span of milliseconds, rounded half to even from the double's exact value
// as "%.3f" rounds; false for the values that take the general path (negative, huge, not finite).
bool RoundToThousandths(double milliseconds, uint64_t& thousandths)
{
    constexpr int kMantissaBits = 53;
    constexpr int kLargestExponent = 40;  // 2^40 ms: any real span is far below
    if (!std::isfinite(milliseconds) || std::signbit(milliseconds))
        return false;
    int exponent = 0;
    const double fraction = std::frexp(milliseconds, &exponent);  // in [0.5, 1), or 0
    if (exponent > kLargestExponent)
        return false;
    // milliseconds = mantissa / 2^shift exactly; mantissa * 1000 stays below 2^63.
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, kMantissaBits));
    const int shift = kMantissaBits - exponent;
    const uint64_t scaled = mantissa * 1000;
    if (shift >= 64) {
        thousandths = 0;  // below half a thousandth
        return true;
    }
    thousandths = scaled >> shift;
    const uint64_t rest = scaled & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (thousandths & 1) != 0))
        ++thousandths;
    return true;
}

}  // namespace

void AppendSpanText(std::string& line, double milliseconds)
{
    constexpr size_t kSpanWidth = 10;
    char text[64];
    size_t length = 0;
    uint64_t thousandths = 0;
    if (RoundToThousandths(milliseconds, thousandths)) {
        char* out = std::to_chars(text, text + 24, thousandths / 1000).ptr;
        const auto decimals = static_cast<uint32_t>(thousandths % 1000);
        *out++ = '.';
        *out++ = static_cast<char>('0' + decimals / 100);
        out = WriteTwoDigits(out, decimals % 100);
        length = static_cast<size_t>(out - text);
    } else {
        const auto [end, error] = std::to_chars(text, text + sizeof text, milliseconds, std::chars_format::fixed, 3);
        length = error == std::errc() ? static_cast<size_t>(end - text) : 0;
    }
    if (length > 0 && length < kSpanWidth)
        line.append(kSpanWidth - length, '0');
    line.append(text, length);
}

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
    // The time of day in UTC straight from the clock: no broken-down date (whose conversion
    // takes the time-zone lock) and no printf, as "hh:mm:ss,m" with unpadded milliseconds.
    constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    int64_t secondOfDay = (milliseconds / 1000) % kSecondsPerDay;
    if (secondOfDay < 0)
        secondOfDay += kSecondsPerDay;
    const auto second = static_cast<uint32_t>(secondOfDay);
    int64_t millisecond = milliseconds % 1000;
    if (millisecond < 0)
        millisecond += 1000;
    char text[16];
    char* out = WriteTwoDigits(text, second / 3600);
    *out++ = ':';
    out = WriteTwoDigits(out, second / 60 % 60);
    *out++ = ':';
    out = WriteTwoDigits(out, second % 60);
    *out++ = ',';
    out = std::to_chars(out, text + sizeof text, static_cast<uint32_t>(millisecond)).ptr;
    line.append(text, static_cast<size_t>(out - text));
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
    // Lines of one thread follow each other: the entry of the previous line is usually the
    // caller's, found without the lock. Entries live as long as the field, their thread ids
    // never change, and only their own thread touches their times.
    CTimespanEntry* last = m_lastEntry.load(std::memory_order_acquire);
    if (last != nullptr && last->threadId == threadId)
        return *last;
    CQorSingleLock lock(&m_timespanLock, true);
    CTimespanEntry& entry = FindOrCreateEntryLocked(threadId);
    m_lastEntry.store(&entry, std::memory_order_release);
    return entry;
}

CTimespanLogFormatMaskType::CTimespanEntry& CTimespanLogFormatMaskType::FindOrCreateEntryLocked(uint32_t threadId)
{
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
    AppendSpanText(line, entry.timer->GetElapsedMilliseconds() - entry.previousMs);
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
    AppendLabelledDecimal(line, "P:", GetCurrentProcessId());
}

CThreadIdLogFormatMaskType::CThreadIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Tid)
{}

std::string CThreadIdLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CThreadIdLogFormatMaskType::AppendText(std::string& line)
{
    AppendLabelledDecimal(line, "T:", GetCurrentThreadId());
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
    const bool oneCharacter = m_separator.size() == 1;  // the usual "|": no copy of a string
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const size_t before = line.size();
        m_fields[i]->AppendText(line);
        if (line.size() == before)
            continue;  // an empty text adds no separator either
        if (i + 1 == m_fields.size())
            break;
        if (oneCharacter)
            line += m_separator.front();
        else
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
