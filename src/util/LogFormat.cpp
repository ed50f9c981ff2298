// src/util/LogFormat.cpp
#include "util/LogFormat.h"

#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "platform/QorTickCount.h"
#include "util/LogMessage.h"
#include "util/LogTextSpace.h"
#include "util/ShortBytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>
#include <strings.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arvo {

namespace {

constexpr LogFormatField kAllFields[] = {
    LogFormatField::All,       LogFormatField::LogIdentification,
    LogFormatField::Type,      LogFormatField::Level,
    LogFormatField::Message,   LogFormatField::Tid,
    LogFormatField::Pid,       LogFormatField::Time,
    LogFormatField::Timestamp, LogFormatField::Timespan,
};

// The most a field of bounded text writes (the span's text is the longest).
constexpr size_t kMaxBoundedFieldText = kMaxSpanTextLength;

// A field's text on its own, from the text it appends to a line.
std::string TextOf(CLogFormatMaskType& field)
{
    std::string text;
    field.AppendText(text);
    return text;
}

// AppendText of a field that writes its text: written on the stack, appended in one piece.
void AppendWrittenText(CLogFormatMaskType& field, std::string& line)
{
    char text[kMaxBoundedFieldText];
    const char* const end = field.WriteText(text, text + sizeof text);
    if (end != nullptr)
        line.append(text, static_cast<size_t>(end - text));  // by length: the iterator form replaces
}

// True when `length` characters fit between `out` and `end`.
bool Fits(const char* out, const char* end, size_t length)
{
    return static_cast<size_t>(end - out) >= length;
}

// Copies a text of known length to `out`; returns its end.
char* WriteChars(char* out, const char* text, size_t length)
{
    return CopyShortText(out, text, length);
}

// The two digits of every value below 100, so that a pair costs one copy.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes a value below 100 as two digits ("%02i") at `out`.
char* WriteTwoDigits(char* out, uint32_t value)
{
    std::memcpy(out, &kDigitPairs[2 * size_t{value}], 2);
    return out + 2;
}

// The three digits of every value below 1000 ("%03u"), each in four bytes, so that a group of
// three costs one copy of constant size (the fourth byte is no part of the text).
constexpr std::array<char, 4000> kDigitTriples = [] {
    std::array<char, 4000> triples{};
    for (size_t i = 0; i < 1000; ++i) {
        triples[4 * i] = static_cast<char>('0' + i / 100);
        triples[4 * i + 1] = static_cast<char>('0' + i / 10 % 10);
        triples[4 * i + 2] = static_cast<char>('0' + i % 10);
    }
    return triples;
}();

// Writes a value below 1000 as three digits ("%03u") at `out`, which has room for one more
// byte: the copy writes four.
char* WriteThreeDigits(char* out, uint32_t value)
{
    std::memcpy(out, &kDigitTriples[4 * size_t{value}], 4);
    return out + 3;
}

// The digits of every value below 1000 without leading zeros ("%u"), each in four bytes from
// the first, and their count in the fourth: a value costs one copy and one read.
constexpr std::array<char, 4000> kUnpaddedDigits = [] {
    std::array<char, 4000> digits{};
    for (size_t i = 0; i < 1000; ++i) {
        const size_t zeros = (i < 10 ? 1 : 0) + (i < 100 ? 1 : 0);
        for (size_t at = zeros; at < 3; ++at)
            digits[4 * i + at - zeros] = kDigitTriples[4 * i + at];
        digits[4 * i + 3] = static_cast<char>(3 - zeros);
    }
    return digits;
}();

// Writes a value below 1000 without leading zeros ("%u") at `out`, which has room for four
// characters (the copy writes four).
char* WriteUpToThreeDigits(char* out, uint32_t value)
{
    std::memcpy(out, &kUnpaddedDigits[4 * size_t{value}], 4);
    return out + kUnpaddedDigits[4 * size_t{value} + 3];
}

// The thousandths in a span of milliseconds, rounded half to even from the double's exact value
// as "%.3f" rounds; false for the values that take the general path (negative, huge, not finite).
// Out of the way of the usual span, which the short path below rounds.
[[gnu::noinline]] bool RoundToThousandths(double milliseconds, uint64_t& thousandths)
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

// RoundToThousandths, mostly without taking the double apart: below 2^20 ms the product with
// 1000 is off by far less than the margin, so a fraction not within the margin of one half
// rounds the same as the exact value; the rest takes the exact path.
bool RoundSpanToThousandths(double milliseconds, uint64_t& thousandths)
{
    constexpr double kFastLimit = 1048576.0;      // 2^20 ms
    constexpr double kTieMargin = 1.0 / 65536.0;  // far above the product's error
    if (!std::signbit(milliseconds) && milliseconds < kFastLimit) {  // -0.0 prints its sign
        const double scaled = milliseconds * 1000.0;
        const auto whole = static_cast<uint64_t>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) > kTieMargin) {
            thousandths = whole + (fraction > 0.5 ? 1 : 0);
            return true;
        }
    }
    return RoundToThousandths(milliseconds, thousandths);
}

}  // namespace

void RemoveLineBreaks(std::string& line, size_t start)
{
    if (start >= line.size())
        return;
    line.resize(static_cast<size_t>(RemoveLineBreaks(line.data() + start, line.data() + line.size()) - line.data()));
}

namespace {

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// The first line break from `begin` on, or `end`: a text of sixteen characters or more sixteen
// a step (the last step overlapping the one before, whose characters hold no break), a shorter
// one after one quick look for any character below 14.
char* FindLineBreak(char* begin, char* end)
{
    const auto length = static_cast<size_t>(end - begin);
#if defined(__SSE2__)
    constexpr size_t kStep = 16;
    if (length >= kStep) {
        const __m128i lineFeed = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const auto firstIn = [&](char* at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed), _mm_cmpeq_epi8(chunk, carriageReturn));
            const auto marks = static_cast<uint32_t>(_mm_movemask_epi8(breaks));
            return marks != 0 ? at + __builtin_ctz(marks) : nullptr;
        };
        for (char* at = begin; static_cast<size_t>(end - at) > kStep; at += kStep) {
            if (char* found = firstIn(at))
                return found;
        }
        char* const found = firstIn(end - kStep);
        return found != nullptr ? found : end;
    }
#endif
    if (length == 0 || LowCharacterMarks(begin, length) == 0)
        return end;
    return std::find_if(begin, end, IsLineBreak);
}

}  // namespace

char* RemoveLineBreaks(char* begin, char* end)
{
    // A text without line breaks (the usual one) stays as it is, known after the look for the
    // first; from there on the characters that are no break close up.
    char* out = FindLineBreak(begin, end);
    if (out == end)
        return end;
    for (const char* at = out + 1; at != end; ++at) {
        if (!IsLineBreak(*at))
            *out++ = *at;
    }
    return out;
}

void AppendSpanText(std::string& line, double milliseconds)
{
    char text[kMaxSpanTextLength];
    line.append(text, static_cast<size_t>(WriteSpanText(text, milliseconds) - text));
}

namespace {

constexpr size_t kSpanWidth = 10;

// The span's text by the library's formatting, for the values RoundSpanToThousandths leaves to
// it: out of the way of the usual span (its buffer on the stack costs every call).
[[gnu::noinline]] char* WriteSpanTextByFormatting(char* out, double milliseconds)
{
    char text[kMaxSpanTextLength];
    const auto [written, error] = std::to_chars(text, text + sizeof text, milliseconds, std::chars_format::fixed, 3);
    const size_t length = error == std::errc() ? static_cast<size_t>(written - text) : 0;
    if (length == 0 || length > kMaxSpanTextLength)
        return out;
    if (length < kSpanWidth) {
        std::memset(out, '0', kSpanWidth - length);
        out += kSpanWidth - length;
    }
    return WriteChars(out, text, length);
}

// `thousandths` of a millisecond as the span field prints them, at `out`. Inline in the head of
// every debug-output line.
[[gnu::always_inline]] inline char* WriteSpanThousandths(char* out, uint64_t thousandths)
{
    // Below a million milliseconds (every span a trace sees) the text fills the width: six
    // digits padded with '0', the point and three decimals, in groups of three, each written
    // before the one behind it overwrites its fourth byte (the last one's lies in the room).
    constexpr uint64_t kFullWidthLimit = 1000000000;
    if (thousandths < kFullWidthLimit) {
        // Two divisions by 1000 (each a multiplication), every group taken from them.
        const auto value = static_cast<uint32_t>(thousandths);
        const uint32_t whole = value / 1000;
        const uint32_t low = value - whole * 1000;
        const uint32_t high = whole / 1000;  // below 1000
        const uint32_t middle = whole - high * 1000;
        WriteThreeDigits(out, high);
        WriteThreeDigits(out + 3, middle);
        out[6] = '.';
        WriteThreeDigits(out + 7, low);
        return out + kSpanWidth;
    }
    // The whole milliseconds, padded in front to the width, then the point and three decimals.
    const uint64_t whole = thousandths / 1000;
    const auto decimals = static_cast<uint32_t>(thousandths % 1000);
    size_t wholeDigits = 1;
    for (uint64_t rest = whole / 10; rest != 0; rest /= 10)
        ++wholeDigits;
    constexpr size_t kPointAndDecimals = 4;
    if (wholeDigits + kPointAndDecimals < kSpanWidth) {
        // The longest padding in one store of constant size (there is room for it); only
        // `padding` of it stays.
        constexpr size_t kLongestPadding = kSpanWidth - kPointAndDecimals - 1;
        const size_t padding = kSpanWidth - kPointAndDecimals - wholeDigits;
        std::memset(out, '0', kLongestPadding);
        out += padding;
    }
    out = std::to_chars(out, out + wholeDigits, whole).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + decimals / 100);
    return WriteTwoDigits(out, decimals % 100);
}

}  // namespace

char* WriteSpanText(char* out, double milliseconds)
{
    uint64_t thousandths = 0;
    if (!RoundSpanToThousandths(milliseconds, thousandths))
        return WriteSpanTextByFormatting(out, milliseconds);
    return WriteSpanThousandths(out, thousandths);
}

namespace {

// WriteSpanTextOfNanoseconds, inline in the head of every debug-output line.
[[gnu::always_inline]] inline char* WriteSpanOfNanoseconds(char* out, int64_t nanoseconds)
{
    // The exact count rounded to thousandths of a millisecond, half to even as "%.3f" rounds an
    // exact value: integer steps, no double to take apart.
    if (nanoseconds < 0)
        return WriteSpanText(out, static_cast<double>(nanoseconds) / 1e6);  // two readings of one clock never give one
    constexpr uint64_t kPerThousandth = 1000;
    const auto count = static_cast<uint64_t>(nanoseconds);
    uint64_t thousandths = count / kPerThousandth;
    const uint64_t rest = count % kPerThousandth;
    if (rest > kPerThousandth / 2 || (rest == kPerThousandth / 2 && (thousandths & 1) != 0))
        ++thousandths;
    return WriteSpanThousandths(out, thousandths);
}

}  // namespace

char* WriteSpanTextOfNanoseconds(char* out, int64_t nanoseconds)
{
    return WriteSpanOfNanoseconds(out, nanoseconds);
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

char* CLogFormatMaskType::WriteText(char*, char*)
{
    return nullptr;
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
    AppendWrittenText(*this, line);
}

namespace {

// The mark every line of this library begins with.
constexpr char kIdentText[] = "Qor";
constexpr size_t kIdentLength = sizeof kIdentText - 1;

}  // namespace

char* CIdentLogFormatMaskType::WriteText(char* out, char* end)
{
    return Fits(out, end, kIdentLength) ? WriteChars(out, kIdentText, kIdentLength) : nullptr;
}

CTimeLogFormatMaskType::CTimeLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Time)
{}

std::string CTimeLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CTimeLogFormatMaskType::AppendText(std::string& line)
{
    AppendWrittenText(*this, line);
}

namespace {

// The second since the epoch and the millisecond in it of the system clock, read straight from
// the clock: a reading at or after the epoch gives both by itself; one before it is taken as a
// count of the system clock's milliseconds, truncated toward zero, as that clock's would be.
void ReadSystemClock(int64_t& secondSinceEpoch, uint32_t& millisecond)
{
    constexpr int64_t kNanosecondsPerMillisecond = 1000000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec >= 0) {
        secondSinceEpoch = now.tv_sec;
        // tv_nsec lies in [0, 10^9): divided unsigned, without the steps for a sign.
        millisecond = static_cast<uint32_t>(static_cast<uint64_t>(now.tv_nsec) / uint64_t{kNanosecondsPerMillisecond});
        return;
    }
    const int64_t milliseconds = (int64_t{now.tv_sec} * 1000000000 + now.tv_nsec) / kNanosecondsPerMillisecond;
    int64_t rest = milliseconds % 1000;
    if (rest < 0)
        rest += 1000;
    millisecond = static_cast<uint32_t>(rest);
    secondSinceEpoch = (milliseconds - rest) / 1000;
}

}  // namespace

char* CTimeLogFormatMaskType::WriteText(char* out, char* end)
{
    return Fits(out, end, kTextRoom) ? WriteTextInRoom(out) : nullptr;
}

[[gnu::always_inline]] inline char* CTimeLogFormatMaskType::WriteTextInRoom(char* out)
{
    // The time of day in UTC straight from the clock: no broken-down date (whose conversion
    // takes the time-zone lock) and no printf, as "hh:mm:ss,m" with unpadded milliseconds.
    constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
    int64_t secondSinceEpoch = 0;
    uint32_t millisecond = 0;
    ReadSystemClock(secondSinceEpoch, millisecond);
    if (secondSinceEpoch != m_prefixSecond) {
        int64_t secondOfDay = secondSinceEpoch % kSecondsPerDay;
        if (secondOfDay < 0)
            secondOfDay += kSecondsPerDay;
        const auto second = static_cast<uint32_t>(secondOfDay);
        char* prefix = WriteTwoDigits(m_prefix, second / 3600);
        *prefix++ = ':';
        prefix = WriteTwoDigits(prefix, second / 60 % 60);
        *prefix++ = ':';
        prefix = WriteTwoDigits(prefix, second % 60);
        *prefix = ',';
        m_prefixSecond = secondSinceEpoch;
    }
    out = WriteChars(out, m_prefix, kPrefixLength);
    return WriteUpToThreeDigits(out, millisecond);
}

CTimespanLogFormatMaskType::CTimespanLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Timespan)
{}

CTimespanLogFormatMaskType::~CTimespanLogFormatMaskType()
{
    CQorSingleLock lock(&m_timespanLock, true);
    m_timespanEntries.clear();
}

// Inline in the head of every line.
[[gnu::always_inline]] inline CTimespanLogFormatMaskType::CTimespanEntry&
CTimespanLogFormatMaskType::FindOrCreateEntry(uint32_t threadId, int64_t monotonicNs)
{
    // Lines of one thread follow each other: the entry of the previous line is usually the
    // caller's, found without the lock. Entries live as long as the field, their thread ids
    // never change, and only their own thread touches their times.
    CTimespanEntry* last = m_lastEntry.load(std::memory_order_acquire);
    if (last != nullptr && last->threadId == threadId)
        return *last;
    return FindOrCreateEntryOfOtherThread(threadId, monotonicNs);
}

CTimespanLogFormatMaskType::CTimespanEntry&
CTimespanLogFormatMaskType::FindOrCreateEntryOfOtherThread(uint32_t threadId, int64_t monotonicNs)
{
    CQorSingleLock lock(&m_timespanLock, true);
    CTimespanEntry& entry = FindOrCreateEntryLocked(threadId, monotonicNs);
    m_lastEntry.store(&entry, std::memory_order_release);
    return entry;
}

CTimespanLogFormatMaskType::CTimespanEntry& CTimespanLogFormatMaskType::FindOrCreateEntryLocked(uint32_t threadId,
                                                                                                int64_t monotonicNs)
{
    for (const auto& entry : m_timespanEntries) {
        if (entry->threadId == threadId)
            return *entry;
    }
    auto entry = std::make_unique<CTimespanEntry>();
    entry->previousNs = monotonicNs;  // the thread's first span starts at its first line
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
    AppendWrittenText(*this, line);
}

char* CTimespanLogFormatMaskType::WriteText(char* out, char* end)
{
    return WriteTextOfThread(out, end, GetCurrentThreadId());
}

char* CTimespanLogFormatMaskType::WriteTextOfThread(char* out, char* end, uint32_t threadId)
{
    return Fits(out, end, kMaxSpanTextLength) ? WriteTextOfThreadInRoom(out, threadId, QorMonotonicNanoseconds())
                                              : nullptr;
}

[[gnu::always_inline]] inline char* CTimespanLogFormatMaskType::WriteTextOfThreadInRoom(char* out, uint32_t threadId,
                                                                                       int64_t monotonicNs)
{
    // One reading of the clock ends this span and starts the next, both in whole nanoseconds.
    CTimespanEntry& entry = FindOrCreateEntry(threadId, monotonicNs);
    out = WriteSpanOfNanoseconds(out, monotonicNs - entry.previousNs);
    entry.previousNs = monotonicNs;
    return out;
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
    AppendWrittenText(*this, line);
}

char* CTypeLogFormatMaskType::WriteText(char* out, char* end)
{
    const std::string_view text = GetLogMessageTypeText(static_cast<LogMessageType>(m_message.GetType()));
    return Fits(out, end, text.size()) ? WriteChars(out, text.data(), text.size()) : nullptr;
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

namespace {

// The level field's text at `out`: nothing outside an entry, null for a name that might not fit
// before `end` (a level's name may be of any length: a long one is appended). Inline in the
// head of every debug-output line.
[[gnu::always_inline]] inline char* WriteLevelName(char* out, char* end, const CLogMessageLevel* level)
{
    if (level == nullptr)
        return out;
    const std::string& name = level->GetName();
    return Fits(out, end, name.size()) ? WriteChars(out, name.data(), name.size()) : nullptr;
}

}  // namespace

char* CLevelLogFormatMaskType::WriteText(char* out, char* end)
{
    return WriteLevelName(out, end, m_message.GetLevel());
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
    const size_t start = line.size();
    line += m_message.GetText();
    RemoveLineBreaks(line, start);
}

CLabelledIdText::CLabelledIdText(const char (&label)[3])
{
    m_text[0] = label[0];
    m_text[1] = label[1];
}

char* CLabelledIdText::Write(char* out, char* end, uint32_t id)
{
    if (!Fits(out, end, kLongest))
        return nullptr;
    if (m_length == 0 || id != m_id) {
        m_length = static_cast<size_t>(std::to_chars(m_text + 2, m_text + kLongest, id).ptr - m_text);
        m_id = id;
    }
    std::memcpy(out, m_text, kLongest);  // the whole buffer, a fixed copy; only the text counts
    return out + m_length;
}

CProcessIdLogFormatMaskType::CProcessIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Pid)
{}

std::string CProcessIdLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CProcessIdLogFormatMaskType::AppendText(std::string& line)
{
    AppendWrittenText(*this, line);
}

char* CProcessIdLogFormatMaskType::WriteText(char* out, char* end)
{
    return m_text.Write(out, end, GetCurrentProcessId());
}

CThreadIdLogFormatMaskType::CThreadIdLogFormatMaskType() : CLogFormatMaskType(LogFormatField::Tid)
{}

std::string CThreadIdLogFormatMaskType::GetText()
{
    return TextOf(*this);
}

void CThreadIdLogFormatMaskType::AppendText(std::string& line)
{
    AppendWrittenText(*this, line);
}

char* CThreadIdLogFormatMaskType::WriteText(char* out, char* end)
{
    return m_text.Write(out, end, GetCurrentThreadId());
}

CLogFormatMask::CLogFormatMask(std::string separator) : m_separator(std::move(separator))
{}

CLogFormatMask::~CLogFormatMask() = default;

void CLogFormatMask::AddField(std::unique_ptr<CLogFormatMaskType> field)
{
    m_fields.push_back(std::move(field));
}

bool CLogFormatMask::JoinAppendedInto(LogTextAppender, const void*, std::string&)
{
    return false;  // a field anywhere may read the text: it must stand on its own
}

std::string CLogFormatMask::Join()
{
    std::string line;
    JoinInto(line);
    return line;
}

namespace {

// Joins the texts of a mask's fields into a line: the fields that can write theirs into the
// buffer on the stack and the separators go to the line together. Called with a field of its
// final class, Add calls the field's functions directly.
class CLogFormatJoiner {
public:
    CLogFormatJoiner(std::string& line, const std::string& separator)
        : m_line(line), m_separator(separator), m_oneCharacter(separator.size() == 1)
    {}
    CLogFormatJoiner(const CLogFormatJoiner&) = delete;
    CLogFormatJoiner& operator=(const CLogFormatJoiner&) = delete;

    // An empty text adds nothing; every other one but the last field's is followed by the
    // separator.
    template <class TField>
    void Add(TField& field, bool last)
    {
        char* const written = field.WriteText(m_out, m_end);
        if (written != nullptr) {
            if (written == m_out)
                return;  // an empty text adds no separator either
            m_out = written;
        } else {
            Flush();
            const size_t before = m_line.size();
            field.AppendText(m_line);
            if (m_line.size() == before)
                return;
        }
        if (last)
            return;
        if (m_oneCharacter) {
            *m_out++ = m_separator.front();  // the usual "|": no copy of a string
        } else {
            Flush();
            m_line += m_separator;
        }
    }

    // Hands the rest of the buffer to the line; the last call.
    void Finish() { Flush(); }

private:
    void Flush()
    {
        m_line.append(m_buffer, static_cast<size_t>(m_out - m_buffer));
        m_out = m_buffer;
    }

    std::string& m_line;
    const std::string& m_separator;
    const bool m_oneCharacter;
    // The buffer keeps room for a one-character separator behind any field written into it.
    char m_buffer[4 * kMaxBoundedFieldText];
    char* const m_end = m_buffer + sizeof m_buffer - 1;
    char* m_out = m_buffer;
};

}  // namespace

void CLogFormatMask::JoinInto(std::string& line)
{
    CLogFormatJoiner joiner(line, m_separator);
    for (size_t i = 0; i < m_fields.size(); ++i)
        joiner.Add(*m_fields[i], i + 1 == m_fields.size());
    joiner.Finish();
}

template <class TField, class... TArguments>
TField& CDebugViewLogFormatMask::AddOwnField(TArguments&... arguments)
{
    auto field = std::make_unique<TField>(arguments...);
    TField& added = *field;
    AddField(std::move(field));
    return added;
}

CDebugViewLogFormatMask::CDebugViewLogFormatMask(const CLogMessage& message)
    : CLogFormatMask("|"),
      m_message(message),
      m_ident(AddOwnField<CIdentLogFormatMaskType>()),
      m_time(AddOwnField<CTimeLogFormatMaskType>()),
      m_timespan(AddOwnField<CTimespanLogFormatMaskType>()),
      m_type(AddOwnField<CTypeLogFormatMaskType>(m_message)),
      m_processId(AddOwnField<CProcessIdLogFormatMaskType>()),
      m_threadId(AddOwnField<CThreadIdLogFormatMaskType>()),
      m_level(AddOwnField<CLevelLogFormatMaskType>(m_message)),
      m_text(AddOwnField<CMessageLogFormatMaskType>(m_message))
{}

void CDebugViewLogFormatMask::JoinInto(std::string& line)
{
    if (GetFieldCount() != kOwnFieldCount) {
        CLogFormatMask::JoinInto(line);
        return;
    }
    JoinOwnFields(line, nullptr, nullptr);
}

bool CDebugViewLogFormatMask::JoinAppendedInto(LogTextAppender append, const void* context, std::string& line)
{
    if (GetFieldCount() != kOwnFieldCount)
        return false;
    JoinOwnFields(line, append, context);
    return true;
}

void CDebugViewLogFormatMask::JoinOwnFields(std::string& line, LogTextAppender append, const void* context)
{
    const std::string& separator = GetSeparator();
    if (separator.size() == 1) {
        JoinOwnHead(line, separator.front());
    } else {
        JoinOwnHeadByJoiner(line);
    }
    if (append == nullptr) {
        m_text.AppendText(line);
        return;
    }
    // The text written in place, the message field's way: an empty one adds nothing.
    const size_t start = line.size();
    if (append(context, line))
        RemoveLineBreaks(line, start);
}

namespace {

// Adds what a field wrote at `out` (its end `written`) to a head: an empty text adds nothing,
// every other one is followed by the separator.
[[gnu::always_inline]] inline char* AddHeadField(char* out, char* written, char separator)
{
    if (written == out)
        return out;
    *written++ = separator;
    return written;
}

}  // namespace

// Inline in the joiner of the whole line: every line of the trace comes here.
[[gnu::always_inline]] inline void CDebugViewLogFormatMask::JoinOwnHead(std::string& line, char separator)
{
    // The usual one-character separator: the six fields of bounded text go to a buffer on the
    // stack that holds them all. Only the level, of any length, may have to go to the line on
    // its own.
    char buffer[kBoundedHeadRoom];
    char* const end = buffer + sizeof buffer;
    char* out = WriteOwnBoundedHead(buffer, separator);
    char* const level = WriteLevelName(out, end - 1, m_message.GetLevel());  // m_level's text
    if (level != nullptr) {
        out = AddHeadField(out, level, separator);
        line.append(buffer, static_cast<size_t>(out - buffer));
        return;
    }
    line.append(buffer, static_cast<size_t>(out - buffer));
    const size_t before = line.size();
    m_level.AppendText(line);
    if (line.size() != before)
        line += separator;
}

namespace {

// The room a name takes at most when it is copied whole by WriteNameInRoom.
constexpr size_t kShortNameRoom = k_StringRoomBytes;

// A name at `out`, which has room for kShortNameRoom characters or the name and one more: a
// name shorter than kShortNameRoom (a layer's tag, any short name) in one copy of that constant
// size from its string's room; a longer one by its length.
[[gnu::always_inline]] inline char* WriteNameInRoom(char* out, const std::string& name)
{
    if (name.size() < kShortNameRoom) {
        std::memcpy(out, name.data(), kShortNameRoom);
        return out + name.size();
    }
    return WriteChars(out, name.data(), name.size());
}

}  // namespace

// Inline in the writer of the whole line.
[[gnu::always_inline]] inline char* CDebugViewLogFormatMask::WriteOwnHeadInPlace(CLogTextSpace& space)
{
    // Room for the bounded fields and the level, whatever its length, made once: every field is
    // then written in place without a test of its room.
    const char separator = GetSeparator().front();
    const CLogMessageLevel* const level = m_message.GetLevel();
    // The name and its separator, or the name's copy of kShortNameRoom characters: the sum
    // holds either, without taking the larger.
    const size_t levelRoom = level != nullptr ? level->GetName().size() + kShortNameRoom : 0;
    char* out = WriteOwnBoundedHead(space.MakeRoom(space.At(0), kBoundedHeadRoom + levelRoom), separator);
    if (level != nullptr)
        out = AddHeadField(out, WriteNameInRoom(out, level->GetName()), separator);
    return out;
}

char* CDebugViewLogFormatMask::WriteOwnLineInPlace(CLogTextSpace& space, LogTextWriter write, const void* context)
{
    // Head, text and line feed in one frame: the line's one call is the text's writer.
    return FinishOwnLineInPlace(space, WriteOwnHeadInPlace(space), [write, context](CLogTextSpace& room, char*& out) {
        return write(context, room, out);
    });
}

char* CDebugViewLogFormatMask::WriteOwnHead(CLogTextSpace& space)
{
    return WriteOwnHeadInPlace(space);
}

// Inline in both heads.
[[gnu::always_inline]] inline char* CDebugViewLogFormatMask::WriteOwnBoundedHead(char* out, char separator)
{
    // Each but an empty field followed by the separator, with the position kept in a register
    // rather than in a joiner. The time and the span are written with the room the head always
    // has, from one reading of the monotonic clock, the thread's id read once for the span and
    // the ids.
    static_assert(CTimeLogFormatMaskType::kTextRoom <= kMaxBoundedFieldText);
    static_assert(kBoundedHeadRoom >= 6 * (kMaxBoundedFieldText + 1));
    const uint32_t threadId = GetCurrentThreadId();
    const int64_t now = QorMonotonicNanoseconds();
    // m_ident's text in one move of four bytes, its zero too (the separator takes its place).
    std::memcpy(out, kIdentText, sizeof kIdentText);
    out = AddHeadField(out, out + kIdentLength, separator);
    out = AddHeadField(out, m_time.WriteTextInRoom(out), separator);
    out = AddHeadField(out, m_timespan.WriteTextOfThreadInRoom(out, threadId, now), separator);
    return WriteOwnMiddle(out, separator, threadId);
}

namespace {

// The type and both ids, each but an empty one followed by the separator, at `text`, which
// holds them all; returns the length. Out of the way of the line that finds them kept.
[[gnu::noinline]] size_t WriteMiddleText(char* text, char* end, char separator, CTypeLogFormatMaskType& type,
                                         CProcessIdLogFormatMaskType& processId, CThreadIdLogFormatMaskType& threadId)
{
    char* out = text;
    const auto add = [&out, separator](char* written) {
        if (written != out) {
            out = written;
            *out++ = separator;
        }
    };
    add(type.WriteText(out, end));
    add(processId.WriteText(out, end));
    add(threadId.WriteText(out, end));
    return static_cast<size_t>(out - text);
}

}  // namespace

[[gnu::always_inline]] inline char* CDebugViewLogFormatMask::WriteOwnMiddle(char* out, char separator,
                                                                            uint32_t threadId)
{
    SMiddle& middle = m_middle;
    const int32_t type = m_message.GetType();
    const uint32_t processId = GetCurrentProcessId();
    if (middle.length == 0 || middle.type != type || middle.processId != processId ||
        middle.threadId != threadId || middle.separator != separator) {
        middle.length = WriteMiddleText(middle.text, middle.text + sizeof middle.text - 1, separator, m_type,
                                        m_processId, m_threadId);
        middle.type = type;
        middle.processId = processId;
        middle.threadId = threadId;
        middle.separator = separator;
    }
    std::memcpy(out, middle.text, SMiddle::kLongest);  // a fixed copy; only the text counts
    return out + middle.length;
}

void CDebugViewLogFormatMask::JoinOwnHeadByJoiner(std::string& line)
{
    CLogFormatJoiner joiner(line, GetSeparator());
    joiner.Add(m_ident, false);
    joiner.Add(m_time, false);
    joiner.Add(m_timespan, false);
    joiner.Add(m_type, false);
    joiner.Add(m_processId, false);
    joiner.Add(m_threadId, false);
    joiner.Add(m_level, false);
    joiner.Finish();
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

bool CLogFormat::FormatAppendedInto(LogTextAppender append, const void* context, std::string& line)
{
    if (m_mask)
        return m_mask->JoinAppendedInto(append, context, line);
    append(context, line);
    return true;
}

CTimingLogFormat::~CTimingLogFormat() = default;

CDebugViewLogFormat::CDebugViewLogFormat(const CLogMessage& message)
    : CLogFormat(std::make_unique<CDebugViewLogFormatMask>(message)), m_message(message)
{}

}  // namespace arvo
