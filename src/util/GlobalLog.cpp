// src/util/GlobalLog.cpp
#include "util/GlobalLog.h"

#include "platform/PlatformNotes.h"
#include "util/Log.h"

#include <string>

namespace arvo {

namespace {

// The platform layer's notes (a dialog answered without a user interface) go to this log.
void WritePlatformNoteToLog(PlatformNoteKind kind, const std::string& source, const std::string& text)
{
    const LogMessageType type = kind == PlatformNoteKind::Warning ? LogMessageType::Warning : LogMessageType::Info;
    WriteLog(type, CUserDefinedMessageLevel(source), text);
}

// Lock, flag and logger live and die together: the lock is built first and destroyed last. The
// log takes the platform's notes for as long as it lives.
struct CGlobalLogState {
    CGlobalLogState() { SetPlatformNoteWriter(&WritePlatformNoteToLog); }
    ~CGlobalLogState() { SetPlatformNoteWriter(nullptr); }
    CGlobalLogState(const CGlobalLogState&) = delete;
    CGlobalLogState& operator=(const CGlobalLogState&) = delete;

    CQorCriticalSection lock;
    std::atomic<bool> initialized{false};
    CLog log;
};

CGlobalLogState& GetGlobalLogState()
{
    static CGlobalLogState state;
    return state;
}

// Builds the state and notes its parts while the library loads, before any thread can log.
[[maybe_unused]] const bool g_globalLogBuiltAtLoad = (global_log_detail::BuildGlobalLogParts(), true);

}  // namespace

constinit std::atomic<const SGlobalLogParts*> global_log_detail::g_parts{nullptr};

const SGlobalLogParts& global_log_detail::BuildGlobalLogParts()
{
    static const SGlobalLogParts parts{GetGlobalLogState().lock, GetGlobalLogState().initialized,
                                       GetGlobalLogState().log};
    g_parts.store(&parts, std::memory_order_release);
    return parts;
}

CLog& GlobalLog()
{
    return GetGlobalLogState().log;
}

CQorCriticalSection& GlobalLogLock()
{
    return GetGlobalLogState().lock;
}

std::atomic<bool>& GlobalLogInitialized()
{
    return GetGlobalLogState().initialized;
}

}  // namespace arvo
