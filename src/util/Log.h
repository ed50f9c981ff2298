// src/util/Log.h
#pragma once

// The library's one process-wide tracer. A caller names a message type, a level and a text;
// a line reaches the debug output only when the current user's registry filter lets both
// the type and the level through. Build costly texts only after IsLogEnabled answers true.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace arvo {

class CLogFilter;
class CLogMessage;
class CLogOutput;
class CLogTextSpace;

// Appends the text of one entry to the text the log is building (the context is the caller's);
// the string may already hold the head of the line, so the appender only appends. It answers
// whether the text may hold a line break: false spares the log the search for one, for a text
// that its writer knows to hold none.
using LogTextAppender = bool (*)(const void* context, std::string& text);
// Writes the text of one entry in place at `out`, making its room in `space` as it goes, and
// leaves `out` at the text's end; answers as an appender does. The log's line holds the head
// already, and no character of the room is filled before it is written.
using LogTextWriter = bool (*)(const void* context, CLogTextSpace& space, char*& out);

// Kind of a log entry; other numeric values print as "Unknown". Debug entries are never written.
enum class LogMessageType : int32_t {
    Info = 0,
    Error = 1,
    Warning = 2,
    Debug = 3,
    Exception = 4,
};

// Text of a message type as it appears on a line and in the filter ("Unknown" for other values).
const char* GetLogMessageTypeText(LogMessageType type);

// Base of every level: only its name counts once it has been handed to the logger.
class CLogMessageLevel {
public:
    explicit CLogMessageLevel(std::string name = {});
    CLogMessageLevel(const CLogMessageLevel& other);
    CLogMessageLevel& operator=(const CLogMessageLevel& other);
    // Constant: the levels of the layers are built before any code runs (see ForLayer).
    constexpr virtual ~CLogMessageLevel() = default;

    const std::string& GetName() const { return m_name; }
    // True only for the level that stands for every level in a filter.
    virtual bool MatchesEveryLevel() const { return false; }

protected:
    // A name of a few characters fits the string itself: no allocation, no length count.
    constexpr CLogMessageLevel(const char* name, size_t length) : m_name(name, length) {}

    std::string m_name;
};

// Level of one communication layer, named by the layer's three-character tag.
class CCommunicationMessageLevel : public CLogMessageLevel {
public:
    // 0 application, 1 device, 2 protocol, 3 interface (the logger's own numbering).
    constexpr explicit CCommunicationMessageLevel(int32_t layer)
        : CLogMessageLevel(ShownLayerTag(layer), kShownLayerTagLength), m_layer(layer)
    {}

    // The one level of each layer, a constant: a trace site that the closed log skips builds
    // and looks up nothing. A layer out of the numbering gets the " ? " level (only the name
    // counts in a filter).
    static const CCommunicationMessageLevel& ForLayer(int32_t layer)
    {
        return s_layerLevels[layer >= 0 && layer < kLayerCount ? layer : kLayerCount];
    }

    int32_t GetLayer() const { return m_layer; }

    // "VCS", "DCS", "PS ", " I " or " ? ": always three characters.
    static std::string GetLayerTag(int32_t layer);
    // Accepts the tags without their blanks, exactly and with case: "VCS", "DCS", "PS", "I".
    static bool ParseLayerTag(const std::string& text, int32_t& layer);

private:
    static constexpr int32_t kLayerCount = 4;
    static constexpr size_t kShownLayerTagLength = 3;
    // The tags with their blanks, as lines show them.
    static constexpr const char* ShownLayerTag(int32_t layer)
    {
        constexpr const char* kShownTags[] = {"VCS", "DCS", "PS ", " I "};
        return layer >= 0 && layer < kLayerCount ? kShownTags[layer] : " ? ";
    }
    // The levels of the four layers and the one of every other number, constant-initialised.
    static const CCommunicationMessageLevel s_layerLevels[kLayerCount + 1];

    int32_t m_layer = 0;
};

// Level named by free text ("UsbEnum", "HotPlugIn", ...).
class CUserDefinedMessageLevel : public CLogMessageLevel {
public:
    explicit CUserDefinedMessageLevel(const std::string& text);

    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

// The "*" level; exists only inside a filter and matches every level.
class CAllMessageLevel : public CLogMessageLevel {
public:
    CAllMessageLevel();
    bool MatchesEveryLevel() const override { return true; }
};

// A communication level for a name that is a layer tag, a user-defined level otherwise.
std::unique_ptr<CLogMessageLevel> CreateMessageLevel(const std::string& name);

// The logger: filter, line formatter and output, each of which may be absent.
class CLog {
public:
    CLog();
    CLog(const CLog&) = delete;
    CLog& operator=(const CLog&) = delete;
    virtual ~CLog();

    // Formats and outputs one entry; the output's result, false without an output. Callers
    // serialise their writes (the global log's lock): the line is built in the log's buffer.
    bool Write(LogMessageType type, const CLogMessageLevel& level, const std::string& text);
    // The same with a text that the appender writes into the log's own reused buffer: the
    // debug output's line is then written in place as WriteInPlace writes it, the text copied
    // behind its head; another format takes the text straight behind the head where it allows.
    // Callers serialise their writes (the global log's lock), as the formatter is shared anyway.
    bool WriteAppended(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                       const void* context);
    // The same with a text that the writer writes in place, straight behind the head the
    // debug output's format writes in place too; a log of another format appends it.
    bool WriteInPlace(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write, const void* context);
    // The same with the writer known where it is called, which the line then calls inline, in
    // the caller's frame (defined in util/LogInPlace.h, for the callers that include it).
    template <LogTextWriter kWrite>
    bool WriteInPlaceOf(LogMessageType type, const CLogMessageLevel& level, const void* context);

    CLogFilter* GetFilter() const { return m_filter.get(); }
    // True while the filter lets nothing through; read without the log's lock.
    bool PassesNothing() const { return m_passesNothing.load(std::memory_order_acquire); }
    void SetFilter(std::unique_ptr<CLogFilter> filter);
    void SetMessage(std::unique_ptr<CLogMessage> message);
    void SetOutput(std::unique_ptr<CLogOutput> output);
    // Drops all three parts.
    void Clear();

private:
    // The global log's writer of a text written in place calls WriteInPlace inline.
    friend bool WriteInPlaceOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                                          const void* context);
    // WriteInPlace, inline in its callers.
    bool WriteInPlaceInline(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                            const void* context);
    // The steps both in-place writers share: the debug output's line written by
    // `writeLine(mask, space)`, which returns its end, and handed to the output; a line of
    // another format by WriteInPlaceByAppending (util/LogInPlace.h defines it).
    template <class WriteLine>
    bool WriteLineInPlace(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write, const void* context,
                          const WriteLine& writeLine);
    // WriteInPlace of a format that does not write its head in place: the text appended.
    bool WriteInPlaceByAppending(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                                 const void* context);
    // Hands the formatted line, given its line feed, to the output.
    bool Output(std::string& line);

    std::unique_ptr<CLogFilter> m_filter;
    std::atomic<bool> m_passesNothing{false};  // kept with the filter: a closed one costs no lock
    std::unique_ptr<CLogMessage> m_message;
    std::unique_ptr<CLogOutput> m_output;
    // True while m_output is the process's debug output, which a line written in place is
    // then handed to without the output's virtual call.
    bool m_outputIsDebugString = false;
    std::string m_text;  // the text of an entry WriteAppended does not build in the line, kept for the next one
    std::string m_line;  // the line Write builds, kept for the next one
    // The room WriteInPlace builds a line in, kept at its largest size so that it is never
    // filled before it is written; the output reads the line there.
    std::string m_room;
};

// True only while the global logger is set up and its filter lets nothing through: the one
// load a closed trace costs (no lock, no guard of a function-local static), made inline at
// every trace site.
namespace log_detail {
extern std::atomic<bool> g_globalLogClosed;
// Bit n set while every entry of type n passes the global logger's filter, whatever its level,
// process and thread (g_globalLogShutTypes: while none does); 0 before the set-up.
extern std::atomic<uint32_t> g_globalLogOpenTypes;
extern std::atomic<uint32_t> g_globalLogShutTypes;
constexpr uint32_t kTypeBits = 32;
inline bool HasTypeBit(const std::atomic<uint32_t>& types, LogMessageType type)
{
    const auto bit = static_cast<uint32_t>(type);
    return bit < kTypeBits && (types.load(std::memory_order_acquire) >> bit & 1U) != 0;
}
}  // namespace log_detail
inline bool IsGlobalLogClosed()
{
    return log_detail::g_globalLogClosed.load(std::memory_order_acquire);
}

// WriteLog, WriteLogAppended and IsLogEnabled past the closed test: out of line, so that a
// closed trace is tested without the stack frame that the set-up, the lock and the filter need.
bool WriteOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, const std::string& text);
bool WriteAppendedOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                                const void* context);
bool WriteInPlaceOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                               const void* context);
bool IsOpenGlobalLogEnabled(LogMessageType type, const CLogMessageLevel& level);

// Writes the entry when the filter passes it; true when it passed, whatever the output did.
inline bool WriteLog(LogMessageType type, const CLogMessageLevel& level, const std::string& text)
{
    return !IsGlobalLogClosed() && WriteOpenGlobalLog(type, level, text);
}
// WriteLog for a text that is built only once the filter has passed the entry: one filter test
// and one lock hold, and the text goes straight into the log's reused buffer.
inline bool WriteLogAppended(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                             const void* context)
{
    return !IsGlobalLogClosed() && WriteAppendedOpenGlobalLog(type, level, append, context);
}
// Appends to `text` what `write` writes in place; its answer.
bool AppendTextWrittenInPlace(std::string& text, LogTextWriter write, const void* context);
// The same with any callable taking the std::string& to append to; one that answers a bool
// answers as an appender does, the text of any other may hold line breaks.
template <class AppendText>
bool WriteLogWith(LogMessageType type, const CLogMessageLevel& level, const AppendText& appendText)
{
    return WriteLogAppended(
        type, level,
        [](const void* context, std::string& text) {
            const AppendText& append = *static_cast<const AppendText*>(context);
            if constexpr (std::is_same_v<decltype(append(text)), bool>) {
                return append(text);
            } else {
                append(text);
                return true;
            }
        },
        &appendText);
}
// The same test as WriteLog, without writing; a type whose every entry passes (a "*" filter)
// or none does (Debug, mostly) is answered inline. Always inline: a closed log costs the one
// load there, without a call.
[[gnu::always_inline]] inline bool IsLogEnabled(LogMessageType type, const CLogMessageLevel& level)
{
    using log_detail::HasTypeBit;
    return !IsGlobalLogClosed() && !HasTypeBit(log_detail::g_globalLogShutTypes, type) &&
           (HasTypeBit(log_detail::g_globalLogOpenTypes, type) || IsOpenGlobalLogEnabled(type, level));
}

// File name (without folder) of the host executable; empty when it cannot be read.
std::string GetHostExeFileName();
// File name (without folder) of the module that holds this library.
std::string GetLibraryFileName();
// Product version text of the host executable.
std::string GetHostProductVersion();
// Registry paths below the current user's hive of this host program's filter and template.
std::string GetLogFilterKeyPath();
std::string GetLogFilterTemplateKeyPath();

// Test hook: forgets the parts created on first use so the next call reads the registry again.
void ResetGlobalLogForTesting();

}  // namespace arvo
