// src/util/Log.cpp
#include "util/Log.h"

#include "platform/ProcessInfo.h"
#include "platform/QorSingleLock.h"
#include "util/FileNames.h"
#include "util/GlobalLog.h"
#include "util/LogFilter.h"
#include "util/LogMessage.h"
#include "util/LogOutput.h"
#include "util/VersionInfo.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr const char* kLayerTags[] = {"VCS", "DCS", "PS-", "-I-"};

// The tags with their blanks, as lines show them ('-' stands for a blank in kLayerTags).
constexpr size_t kShownLayerTagLength = 3;

const char* ShownLayerTag(int32_t layer)
{
    static constexpr const char* kShownTags[] = {"VCS", "DCS", "PS ", " I "};
    static constexpr const char* kUnknownShownTag = " ? ";
    return layer >= 0 && layer < 4 ? kShownTags[layer] : kUnknownShownTag;
}

// True only while the global logger is set up and its filter lets nothing through: the one
// load a closed trace costs (no lock, no guard of a function-local static).
constinit std::atomic<bool> g_globalLogClosed{false};

void UpdateGlobalLogClosed()
{
    g_globalLogClosed.store(GlobalLogInitialized().load(std::memory_order_acquire) && GlobalLog().PassesNothing(),
                            std::memory_order_release);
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
    UpdateGlobalLogClosed();
}

// The filter test of one entry; the caller holds the log lock.
bool PassesGlobalFilter(const CLog& log, LogMessageType type, const CLogMessageLevel& level)
{
    const CLogFilter* filter = log.GetFilter();
    if (!filter)
        return true;
    return filter->Passes(type, level);
}

// The global logger, set up on first use; null while its filter lets nothing through (a check
// made on every command, without the lock).
CLog* OpenGlobalLog()
{
    if (!GlobalLogInitialized().load(std::memory_order_acquire))
        InitializeGlobalLog();
    CLog& log = GlobalLog();
    return log.PassesNothing() ? nullptr : &log;
}

// The filter test of an open global log under its lock; a passing line is written by `write`.
template <class WriteLine>
bool WriteToOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, WriteLine write)
{
    CLog* log = OpenGlobalLog();
    if (log == nullptr)
        return false;
    CQorSingleLock lock(&GlobalLogLock(), true);
    const bool passed = PassesGlobalFilter(*log, type, level);
    if (passed)
        write(*log);
    return passed;
}

// WriteLog and IsLogEnabled past the closed flag. Out of line, so that a closed trace is tested
// without the stack frame that the set-up, the lock and the filter need.
[[gnu::noinline]] bool WriteOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level, const std::string& text)
{
    return WriteToOpenGlobalLog(type, level, [&](CLog& log) { log.Write(type, level, text); });
}

[[gnu::noinline]] bool WriteAppendedOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level,
                                                  LogTextAppender append, const void* context)
{
    return WriteToOpenGlobalLog(type, level,
                                [&](CLog& log) { log.WriteAppended(type, level, append, context); });
}

[[gnu::noinline]] bool IsOpenGlobalLogEnabled(LogMessageType type, const CLogMessageLevel& level)
{
    return WriteToOpenGlobalLog(type, level, [](CLog&) {});
}

}  // namespace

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

CLogMessageLevel::~CLogMessageLevel() = default;

CCommunicationMessageLevel::CCommunicationMessageLevel(int32_t layer)
    : CLogMessageLevel(ShownLayerTag(layer), kShownLayerTagLength), m_layer(layer)
{}

const CCommunicationMessageLevel& CCommunicationMessageLevel::ForLayer(int32_t layer)
{
    // A layer out of the numbering gets the " ? " level (only the name counts in a filter).
    static const CCommunicationMessageLevel kLevels[] = {CCommunicationMessageLevel(0), CCommunicationMessageLevel(1),
                                                         CCommunicationMessageLevel(2), CCommunicationMessageLevel(3),
                                                         CCommunicationMessageLevel(-1)};
    return kLevels[layer >= 0 && layer < 4 ? layer : 4];
}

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
    if (!m_output)
        return false;
    line += '\n';
    return m_output->WriteTerminated(line);
}

bool CLog::WriteAppended(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                         const void* context)
{
    m_text.clear();
    append(context, m_text);
    return Write(type, level, m_text);
}

void CLog::SetFilter(std::unique_ptr<CLogFilter> filter)
{
    m_filter = std::move(filter);
    m_passesNothing.store(m_filter && m_filter->PassesNothing(), std::memory_order_release);
    if (this == &GlobalLog())
        UpdateGlobalLogClosed();
}

void CLog::SetMessage(std::unique_ptr<CLogMessage> message)
{
    m_message = std::move(message);
}

void CLog::SetOutput(std::unique_ptr<CLogOutput> output)
{
    m_output = std::move(output);
}

void CLog::Clear()
{
    m_filter.reset();
    m_passesNothing.store(false, std::memory_order_release);
    m_message.reset();
    m_output.reset();
    if (this == &GlobalLog())
        g_globalLogClosed.store(false, std::memory_order_release);
}

bool WriteLog(LogMessageType type, const CLogMessageLevel& level, const std::string& text)
{
    if (g_globalLogClosed.load(std::memory_order_acquire))
        return false;  // the one load a closed trace costs
    return WriteOpenGlobalLog(type, level, text);
}

bool WriteLogAppended(LogMessageType type, const CLogMessageLevel& level, LogTextAppender append,
                      const void* context)
{
    if (g_globalLogClosed.load(std::memory_order_acquire))
        return false;  // the one load a closed trace costs
    return WriteAppendedOpenGlobalLog(type, level, append, context);
}

bool IsLogEnabled(LogMessageType type, const CLogMessageLevel& level)
{
    if (g_globalLogClosed.load(std::memory_order_acquire))
        return false;  // the one load a closed trace costs
    return IsOpenGlobalLogEnabled(type, level);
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
    g_globalLogClosed.store(false, std::memory_order_release);
}

}  // namespace arvo
