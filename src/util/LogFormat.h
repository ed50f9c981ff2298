// src/util/LogFormat.h
#pragma once

// The parts a log line is built from: formats, each with an optional mask of fields joined by a
// separator, and the fields that print one piece of the current entry.

#include "platform/QorCriticalSection.h"
#include "util/Log.h"
#include "util/LogTextSpace.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CLogMessage;

// Field ids of a log line.
enum class LogFormatField : int32_t {
    All = -1,
    LogIdentification = 0,
    Type = 1,
    Level = 2,
    Message = 3,
    Tid = 4,
    Pid = 5,
    Time = 6,
    Timestamp = 7,
    Timespan = 8,
};

// Takes the line feeds and carriage returns out of the line from `start` on, so that an entry's
// text keeps to one line.
void RemoveLineBreaks(std::string& line, size_t start);
// The same for the characters from `begin` to `end`, closed up in place; returns their new end.
char* RemoveLineBreaks(char* begin, char* end);

// A span of milliseconds as the Timespan field prints it: "%.3f", padded with '0' to ten places.
void AppendSpanText(std::string& line, double milliseconds);
// The same text written at `out`, which has room for kMaxSpanTextLength characters (bytes of
// that room behind the text may be overwritten); returns its end (nothing written for a span
// whose text would not fit).
constexpr size_t kMaxSpanTextLength = 64;
char* WriteSpanText(char* out, double milliseconds);
// The same for a span of whole nanoseconds, rounded from the exact count (half to even, as
// "%.3f" rounds an exact value).
char* WriteSpanTextOfNanoseconds(char* out, int64_t nanoseconds);

// Name of a field id ("*", "LogIdentification", ...); empty for unknown ids.
const char* GetLogFormatFieldName(LogFormatField field);

// One field of a line; the base prints the field's placeholder "$(name)".
class CLogFormatMaskType {
public:
    explicit CLogFormatMaskType(LogFormatField field = LogFormatField::All);
    virtual ~CLogFormatMaskType();
    // The field's text for the current entry.
    virtual std::string GetText();
    // Appends the same text to the line; the fields of the debug output write theirs in place.
    virtual void AppendText(std::string& line);
    // Writes the same text at `out` when it surely fits before `end` and returns its end; null
    // when it might not (the line then takes it by AppendText). The base writes nothing here.
    virtual char* WriteText(char* out, char* end);
    // Takes the field id from the name between the first "$(" and the last ")", compared without
    // regard to case; false when there is no placeholder or no such field.
    virtual bool ParsePlaceholder(const std::string& text);

    LogFormatField GetField() const { return m_field; }

private:
    LogFormatField m_field;
};

// "Qor": the mark every line of this library begins with.
class CIdentLogFormatMaskType final : public CLogFormatMaskType {
public:
    CIdentLogFormatMaskType();
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;
};

// The current UTC time as "hh:mm:ss,milliseconds" (milliseconds not padded).
class CTimeLogFormatMaskType final : public CLogFormatMaskType {
public:
    CTimeLogFormatMaskType();
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;

private:
    // The head of a debug-output line writes the time in its own frame.
    friend class CDebugViewLogFormatMask;

    // The room the text takes at most: "hh:mm:ss," and the copy of four bytes that writes the
    // milliseconds.
    static constexpr size_t kPrefixLength = 9;
    static constexpr size_t kTextRoom = kPrefixLength + 4;
    // WriteText at `out`, which has kTextRoom characters of room (the head of a debug-output
    // line always has): no test of the room, inline where it is called.
    char* WriteTextInRoom(char* out);

    // "hh:mm:ss," of the second of the previous line: the lines of one second share it. Lines
    // are formatted one at a time (the log's callers serialise them).
    int64_t m_prefixSecond = -1;  // seconds since the epoch; -1 before the first line
    char m_prefix[kPrefixLength] = {};
};

// "<label><id>" of the previous line's id, kept for the lines of the same id (formatted one at
// a time, as the log's callers serialise them).
class CLabelledIdText {
public:
    explicit CLabelledIdText(const char (&label)[3]);
    // The text of `id` at `out`, or null when it might not fit before `end`.
    char* Write(char* out, char* end, uint32_t id);

private:
    static constexpr size_t kLongest = 2 + 10;  // the label and every digit of a 32-bit number
    char m_text[kLongest] = {};
    size_t m_length = 0;  // 0 before the first id
    uint32_t m_id = 0;
};

// Milliseconds since the previous entry of the calling thread, "%.3f" padded with "0" to ten places.
class CTimespanLogFormatMaskType final : public CLogFormatMaskType {
public:
    CTimespanLogFormatMaskType();
    ~CTimespanLogFormatMaskType() override;
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;
    // The same for the given calling thread's id (a line that has read it once already).
    char* WriteTextOfThread(char* out, char* end, uint32_t threadId);

private:
    // The head of a debug-output line writes the span in its own frame.
    friend class CDebugViewLogFormatMask;

    // WriteTextOfThread at `out`, which has kMaxSpanTextLength characters of room (the head of
    // a debug-output line always has), for the line's monotonic reading `monotonicNs`: no test
    // of the room, inline where it is called.
    char* WriteTextOfThreadInRoom(char* out, uint32_t threadId, int64_t monotonicNs);

    // The monotonic clock's reading at one thread's previous entry (at its first, the reading
    // of that entry), in nanoseconds.
    struct CTimespanEntry {
        int64_t previousNs = 0;
        uint32_t threadId = 0;
    };
    // The thread's entry; one made now starts at `monotonicNs`.
    CTimespanEntry& FindOrCreateEntry(uint32_t threadId, int64_t monotonicNs);
    // FindOrCreateEntry for a thread other than the latest line's: under the lock.
    CTimespanEntry& FindOrCreateEntryOfOtherThread(uint32_t threadId, int64_t monotonicNs);
    CTimespanEntry& FindOrCreateEntryLocked(uint32_t threadId, int64_t monotonicNs);

    CQorCriticalSection m_timespanLock;  // guards the list of entries
    std::vector<std::unique_ptr<CTimespanEntry>> m_timespanEntries;
    std::atomic<CTimespanEntry*> m_lastEntry{nullptr};  // the entry of the latest line, in the list
};

// Fields that print a part of the message's current entry.
class CMessageFieldLogFormatMaskType : public CLogFormatMaskType {
public:
    CMessageFieldLogFormatMaskType(LogFormatField field, const CLogMessage& message);

protected:
    const CLogMessage& m_message;  // not owned
};

// The entry's type text.
class CTypeLogFormatMaskType final : public CMessageFieldLogFormatMaskType {
public:
    explicit CTypeLogFormatMaskType(const CLogMessage& message);
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;
};

// The entry's level name, blanks kept.
class CLevelLogFormatMaskType final : public CMessageFieldLogFormatMaskType {
public:
    explicit CLevelLogFormatMaskType(const CLogMessage& message);
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;
};

// The entry's text without line feeds and carriage returns, so an entry is always one line.
class CMessageLogFormatMaskType final : public CMessageFieldLogFormatMaskType {
public:
    explicit CMessageLogFormatMaskType(const CLogMessage& message);
    std::string GetText() override;
    void AppendText(std::string& line) override;
};

// "P:<process id>".
class CProcessIdLogFormatMaskType final : public CLogFormatMaskType {
public:
    CProcessIdLogFormatMaskType();
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;

private:
    CLabelledIdText m_text{"P:"};
};

// "T:<thread id>".
class CThreadIdLogFormatMaskType final : public CLogFormatMaskType {
public:
    CThreadIdLogFormatMaskType();
    std::string GetText() override;
    void AppendText(std::string& line) override;
    char* WriteText(char* out, char* end) override;

private:
    CLabelledIdText m_text{"T:"};
};

// An ordered list of fields and the separator between them.
class CLogFormatMask {
public:
    explicit CLogFormatMask(std::string separator);
    virtual ~CLogFormatMask();

    void AddField(std::unique_ptr<CLogFormatMaskType> field);
    // Joins the fields' texts: an empty text adds nothing, every other one but the last field's is
    // followed by the separator. The fields that can write theirs into a buffer on the stack
    // and the separators go to the line together, in a few appends rather than two per field.
    std::string Join();
    // The same, appended to the line.
    virtual void JoinInto(std::string& line);
    // The same with the message's text written by `append` straight into the line; false,
    // nothing appended, for a mask that cannot take it that way (the general one cannot).
    virtual bool JoinAppendedInto(LogTextAppender append, const void* context, std::string& line);

protected:
    size_t GetFieldCount() const { return m_fields.size(); }
    const std::string& GetSeparator() const { return m_separator; }

private:
    std::vector<std::unique_ptr<CLogFormatMaskType>> m_fields;
    std::string m_separator;
};

// The fields of a debug-output line, separated by "|".
class CDebugViewLogFormatMask : public CLogFormatMask {
public:
    explicit CDebugViewLogFormatMask(const CLogMessage& message);
    // Joins its own fields as the general mask does, each called directly rather than through
    // the field's virtual functions (every line of the trace comes here); a mask given further
    // fields joins them all the general way.
    void JoinInto(std::string& line) override;
    // Its own fields take the text that way: the message is their last.
    bool JoinAppendedInto(LogTextAppender append, const void* context, std::string& line) override;
    // True while the mask holds only its own fields, joined by a one-character separator: it
    // then writes the head of a line in place.
    bool WritesHeadInPlace() const { return GetFieldCount() == kOwnFieldCount && GetSeparator().size() == 1; }
    // The whole line in place at the start of `space`: the head (every own field but the text,
    // each but an empty one followed by the separator, as JoinOwnHead appends it), the text
    // `write` writes there, without its line breaks as the message field takes them out, and
    // the line feed; returns the line's end. Only while WritesHeadInPlace.
    char* WriteOwnLineInPlace(CLogTextSpace& space, LogTextWriter write, const void* context);
    /// The head of that line alone at the start of `space`; returns its end, where the text goes.
    char* WriteOwnHead(CLogTextSpace& space);
    /// The rest of that line behind a head that ends at `out`: the text `write(space, out)`
    /// writes (answering as a LogTextWriter), without its line breaks, and the line feed;
    /// returns the line's end. Inline, so that a writer known where the line is written is
    /// called without a frame of its own.
    template <class WriteText>
    [[gnu::always_inline]] static char* FinishOwnLineInPlace(CLogTextSpace& space, char* out, const WriteText& write)
    {
        const size_t textStart = space.OffsetOf(out);
        if (write(space, out))
            out = RemoveLineBreaks(space.At(textStart), out);
        out = space.MakeRoom(out, 1);
        *out++ = '\n';
        return out;
    }

private:
    // The head of WriteOwnLineInPlace; returns its end.
    char* WriteOwnHeadInPlace(CLogTextSpace& space);
    // Joins its own fields; the message's text is the message field's, or written by `append`
    // when one is given.
    void JoinOwnFields(std::string& line, LogTextAppender append, const void* context);
    // The head of the line, every own field but the text, each but an empty one followed by the
    // separator: by a one-character one, or through the general joiner.
    void JoinOwnHead(std::string& line, char separator);
    // The head's fields of bounded text (all but the level) at `out`, which has
    // kBoundedHeadRoom characters of room.
    char* WriteOwnBoundedHead(char* out, char separator);
    void JoinOwnHeadByJoiner(std::string& line);
    // "<type><separator>P:<pid><separator>T:<tid><separator>" at `out`, kept from the previous
    // line while type, process and thread stay the same (lines are formatted one at a time).
    char* WriteOwnMiddle(char* out, char separator, uint32_t threadId);
    // Adds a field of the mask's own and returns it.
    template <class TField, class... TArguments>
    TField& AddOwnField(TArguments&... arguments);

    const CLogMessage& m_message;  // not owned
    // The mask's own fields, in their order (owned by the mask's list).
    CIdentLogFormatMaskType& m_ident;
    CTimeLogFormatMaskType& m_time;
    CTimespanLogFormatMaskType& m_timespan;
    CTypeLogFormatMaskType& m_type;
    CProcessIdLogFormatMaskType& m_processId;
    CThreadIdLogFormatMaskType& m_threadId;
    CLevelLogFormatMaskType& m_level;
    CMessageLogFormatMaskType& m_text;
    static constexpr size_t kOwnFieldCount = 8;
    // The room of the six fields of bounded text, each with its separator (the span's text is
    // the longest).
    static constexpr size_t kBoundedHeadRoom = 6 * (kMaxSpanTextLength + 1);
    struct SMiddle {
        static constexpr size_t kLongest = 64;  // the longest type text and both labelled ids
        char text[kLongest] = {};
        size_t length = 0;  // 0 before the first line
        int32_t type = 0;
        uint32_t processId = 0;
        uint32_t threadId = 0;
        char separator = 0;
    };
    SMiddle m_middle;
};

// One way of turning an entry into a line.
class CLogFormat {
public:
    explicit CLogFormat(std::unique_ptr<CLogFormatMask> mask = nullptr);
    virtual ~CLogFormat();
    // The mask the format joins, null for none; it is the format's for as long as it lives.
    CLogFormatMask* GetMask() const { return m_mask.get(); }
    // The text unchanged without a mask, else the mask's joined fields.
    virtual std::string Format(const std::string& text);
    // The same line, appended to `line` (a buffer the caller reuses).
    virtual void FormatInto(const std::string& text, std::string& line);
    // The same with the text written by `append` straight into the line; false, nothing
    // appended, when the mask cannot take it that way.
    virtual bool FormatAppendedInto(LogTextAppender append, const void* context, std::string& line);

private:
    std::unique_ptr<CLogFormatMask> m_mask;
};

// Marks formats that take no part in building a line.
class CTimingLogFormat {
public:
    virtual ~CTimingLogFormat();
};

// The timing format of the debug output; has no mask.
class CDebugViewTimingLogFormat : public CTimingLogFormat, public CLogFormat {};

// The line format of the debug output.
class CDebugViewLogFormat : public CLogFormat {
public:
    explicit CDebugViewLogFormat(const CLogMessage& message);

private:
    const CLogMessage& m_message;  // not owned
};

}  // namespace arvo
