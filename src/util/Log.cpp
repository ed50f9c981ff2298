// src/util/Log.cpp
#include "util/Log.h"

#include "platform/DebugOutput.h"
#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "util/FileNames.h"
#include "util/GlobalLog.h"
#include "util/LogFilter.h"
#include "util/LogInPlace.h"
#include "util/LogMessage.h"
#include "util/LogOutput.h"
#include "util/LogTextSpace.h"
#include "util/VersionInfo.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace arvo {

namespace {

// The layer tags as a filter names them; '-' stands for a blank of the tag a line shows.
constexpr const char* kLayerTags[] = {"VCS", "DCS", "PS-", "-I-"};

using log_detail::g_globalLogClosed;
using log_detail::g_globalLogOpenTypes;
using log_detail::g_globalLogShutTypes;
using log_detail::HasTypeBit;

// The flags of the global logger, from its state; the caller holds the log lock.
void UpdateGlobalLogFlags()
{
    const bool initialized = GlobalLogInitialized().load(std::memory_order_acquire);
    const CLog& log = GlobalLog();
    const CLogFilter* filter = log.GetFilter();
    uint32_t openTypes = 0;
    uint32_t shutTypes = 0;
    if (initialized && filter != nullptr) {
        openTypes = filter->GetTypesPassingEverything();
        shutTypes = filter->GetTypesPassingNothing();
    } else if (initialized) {
        openTypes = ~uint32_t{0};  // a log without a filter writes every entry
    }
    g_globalLogOpenTypes.store(openTypes, std::memory_order_release);
    g_globalLogShutTypes.store(shutTypes, std::memory_order_release);
    g_globalLogClosed.store(initialized && log.PassesNothing(), std::memory_order_release);
}

void ClearGlobalLogFlags()
{
    g_globalLogOpenTypes.store(0, std::memory_order_release);
    g_globalLogShutTypes.store(0, std::memory_order_release);
    g_globalLogClosed.store(false, std::memory_order_release);
}

// Program name and version of the host: each host program and version has filter keys of its own.
// The name comes from the file system, so a "\" in it must not open further keys.
std::string GetHostText()
{
    std::string text = TrimWhiteSpace(StripFileExtension(GetHostExeFileName()) + " " + GetHostProductVersion());
    std::replace(text.begin(), text.end(), '\\', '_');
    return text;
}

std::string BuildLogKeyPath(const char* leaf)
{
    return std::string("Software\\Dravo\\") + GetHostText() + "\\" + leaf;
}

// The writer of a text written in place and its context, as the context of an appender.
struct SInPlaceText {
    LogTextWriter write;
    const void* context;
};

bool AppendInPlaceText(const void* context, std::string& text)
{
    const auto& inPlace = *static_cast<const SInPlaceText*>(context);
    return AppendTextWrittenInPlace(text, inPlace.write, inPlace.context);
}

}  // namespace

namespace log_detail {

void InitializeGlobalLog()
{
    CQorSingleLock lock(&GlobalLogLock(), true);
    if (GlobalLogInitialized().load(std::memory_order_acquire))
        return;
    CLog& log = GlobalLog();
    log.SetFilter(std::make_unique<CRegistryLogFilter>());
    log.SetMessage(CQorLogFactory::CreateDebugViewLogMessage());
    log.SetOutput(std::make_unique<CLogOutputDebugStringOutput>());
    GlobalLogInitialized().store(true, std::memory_order_release);
    UpdateGlobalLogFlags();
}

bool PassesGlobalFilter(const CLog& log, LogMessageType type, const CLogMessageLevel& level)
{
    const CLogFilter* filter = log.GetFilter();
    if (!filter)
        return true;
    return filter->Passes(type, level);
}

}  // namespace log_detail

using log_detail::WriteToOpenGlobalLog;

bool AppendTextWrittenInPlace(std::string& text, LogTextWriter write, const void* context)
{
    CLogTextSpace space(text);
    char* out = space.At(text.size());
    const bool mayHoldBreak = write(context, space, out);
    text.resize(space.OffsetOf(out));
    return mayHoldBreak;
}

[[gnu::always_inline]] inline bool CLog::WriteInPlaceInline(LogMessageType type, const CLogMessageLevel& level,
                                                            LogTextWriter write, const void* context)
{
    return WriteLineInPlace(type, level, write, context,
                            [write, context](CDebugViewLogFormatMask& mask, CLogTextSpace& space) {
                                return mask.WriteOwnLineInPlace(space, write, context);
                            });
}

bool CLog::WriteInPlaceByAppending(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                                   const void* context)
{
    const SInPlaceText text{write, context};
    return WriteAppended(type, level, &AppendInPlaceText, &text);
}

namespace log_detail {
constinit std::atomic<bool> g_globalLogClosed{false};
// The answers for whole types of the global logger while it is set up: an entry of such a type
// is tested without the lock.
constinit std::atomic<uint32_t> g_globalLogOpenTypes{0};
constinit std::atomic<uint32_t> g_globalLogShutTypes{0};
}  // namespace log_detail

bool WriteOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, const std::string& text)
{
    return WriteToOpenGlobalLog(type, level, [&](CLog& log) { log.Write(type, level, text); });
}

bool WriteAppendedOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                                const void* context)
{
    return WriteToOpenGlobalLog(type, level,
                                [&](CLog& log) { log.WriteAppended(type, level, append, context); });
}

bool WriteInPlaceOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write,
                               const void* context)
{
    return WriteToOpenGlobalLog(type, level, [&](CLog& log) { log.WriteInPlaceInline(type, level, write, context); });
}

bool IsOpenGlobalLogEnabled(LogMessageType type, const CLogMessageLevel& level)
{
    if (HasTypeBit(g_globalLogOpenTypes, type))
        return true;  // known without the lock: every entry of the type passes (a "*" filter)
    return WriteToOpenGlobalLog(type, level, [](CLog&) {});
}

const char* GetLogMessageTypeText(LogMessageType type)
{
    switch (type) {
    case LogMessageType::Info:
        return "Info";
    case LogMessageType::Error:
        return "Error";
    case LogMessageType::Warning:
        return "Warning";
    case LogMessageType::Debug:
        return "Debug";
    case LogMessageType::Exception:
        return "Exception";
    }
    return "Unknown";
}

CLogMessageLevel::CLogMessageLevel(std::string name) : m_name(std::move(name))
{}

CLogMessageLevel::CLogMessageLevel(const CLogMessageLevel& other) = default;

CLogMessageLevel& CLogMessageLevel::operator=(const CLogMessageLevel& other) = default;

// Built at compile time: a trace from any static initialiser finds them.
constinit const CCommunicationMessageLevel CCommunicationMessageLevel::s_layerLevels[kLayerCount + 1] = {
    CCommunicationMessageLevel(0), CCommunicationMessageLevel(1), CCommunicationMessageLevel(2),
    CCommunicationMessageLevel(3), CCommunicationMessageLevel(-1)};

std::string CCommunicationMessageLevel::GetLayerTag(int32_t layer)
{
    return std::string(ShownLayerTag(layer), kShownLayerTagLength);
}

bool CCommunicationMessageLevel::ParseLayerTag(const std::string& text, int32_t& layer)
{
    for (int32_t candidate = 0; candidate < 4; ++candidate) {
        std::string tag = kLayerTags[candidate];
        std::erase(tag, '-');
        if (text == tag) {
            layer = candidate;
            return true;
        }
    }
    return false;
}

CUserDefinedMessageLevel::CUserDefinedMessageLevel(const std::string& text) : CLogMessageLevel(text), m_text(text)
{}

CAllMessageLevel::CAllMessageLevel() : CLogMessageLevel("*")
{}

std::unique_ptr<CLogMessageLevel> CreateMessageLevel(const std::string& name)
{
    int32_t layer = 0;
    if (CCommunicationMessageLevel::ParseLayerTag(name, layer))
        return std::make_unique<CCommunicationMessageLevel>(layer);
    return std::make_unique<CUserDefinedMessageLevel>(name);
}

CLog::CLog() = default;

CLog::~CLog() = default;

bool CLog::Write(LogMessageType type, const CLogMessageLevel& level, const std::string& text)
{
    // One buffer holds every line the log writes (its callers serialise their writes, as the
    // formatter is shared anyway): after the first few lines a line costs no allocation, and the
    // output gets it whole, line feed included. A member, not a per-thread buffer, so that
    // nothing of the log outlives the library.
    std::string& line = m_line;
    line.clear();
    if (m_message) {
        m_message->SetEntry(type, level);
        m_message->FormatInto(text, line);
    }
    return Output(line);
}

namespace {

// A text of known length and whether it may hold a line break, as the context of a writer.
struct SAppendedText {
    std::string_view text;
    bool mayHoldBreak;
};

bool WriteAppendedText(const void* context, CLogTextSpace& space, char*& out)
{
    const auto& appended = *static_cast<const SAppendedText*>(context);
    out = space.MakeRoom(out, appended.text.size());
    std::memcpy(out, appended.text.data(), appended.text.size());
    out += appended.text.size();
    return appended.mayHoldBreak;
}

}  // namespace

bool CLog::WriteAppended(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                         const void* context)
{
    // The debug output's own line is written in place, its text appended to the kept buffer
    // first; another format takes the text straight into the line when it puts it last, else
    // into that buffer, which the line is then formatted from.
    const CDebugViewLogFormatMask* const mask = m_message ? m_message->GetInPlaceMask() : nullptr;
    if (mask != nullptr && mask->WritesHeadInPlace()) {
        m_text.clear();
        const bool mayHoldBreak = append(context, m_text);
        const SAppendedText text{m_text, mayHoldBreak};
        return WriteInPlaceInline(type, level, &WriteAppendedText, &text);
    }
    std::string& line = m_line;
    line.clear();
    if (m_message) {
        m_message->SetEntry(type, level);
        if (!m_message->FormatAppendedInto(append, context, line)) {
            m_text.clear();
            append(context, m_text);  // the message field takes out any line break
            m_message->FormatInto(m_text, line);
        }
    }
    return Output(line);
}

bool CLog::WriteInPlace(LogMessageType type, const CLogMessageLevel& level, LogTextWriter write, const void* context)
{
    return WriteInPlaceInline(type, level, write, context);
}

bool CLog::Output(std::string& line)
{
    if (!m_output)
        return false;
    line += '\n';
    return m_output->WriteTerminated(line);
}

void CLog::SetFilter(std::unique_ptr<CLogFilter> filter)
{
    m_filter = std::move(filter);
    m_passesNothing.store(m_filter && m_filter->PassesNothing(), std::memory_order_release);
    if (this == &GlobalLog())
        UpdateGlobalLogFlags();
}

void CLog::SetMessage(std::unique_ptr<CLogMessage> message)
{
    m_message = std::move(message);
}

void CLog::SetOutput(std::unique_ptr<CLogOutput> output)
{
    // Only the debug output's own kind, exactly: a class derived from it might write otherwise.
    m_outputIsDebugString = output != nullptr && typeid(*output) == typeid(CLogOutputDebugStringOutput);
    m_output = std::move(output);
}

void CLog::Clear()
{
    m_filter.reset();
    m_passesNothing.store(false, std::memory_order_release);
    m_message.reset();
    m_output.reset();
    m_outputIsDebugString = false;
    if (this == &GlobalLog())
        ClearGlobalLogFlags();
}

std::string GetHostExeFileName()
{
    return GetFileNameOfPath(GetHostExecutablePath());
}

std::string GetLibraryFileName()
{
    return GetFileNameOfPath(GetLibraryModulePath());
}

std::string GetHostProductVersion()
{
    return GetProductVersionText(GetHostExecutablePath());
}

std::string GetLogFilterKeyPath()
{
    return BuildLogKeyPath("Log\\Filter");
}

std::string GetLogFilterTemplateKeyPath()
{
    return BuildLogKeyPath("Log\\FilterTemplate");
}

void ResetGlobalLogForTesting()
{
    CQorSingleLock lock(&GlobalLogLock(), true);
    GlobalLog().Clear();
    GlobalLogInitialized().store(false, std::memory_order_release);
    ClearGlobalLogFlags();
}

}  // namespace arvo
