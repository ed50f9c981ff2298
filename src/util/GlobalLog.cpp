// src/util/GlobalLog.cpp
#include "util/GlobalLog.h"

namespace arvo {

namespace {

// Lock, flag and logger live and die together: the lock is built first and destroyed last.
struct CGlobalLogState {
    CQorCriticalSection lock;
    std::atomic<bool> initialized{false};
    CLog log;
};

CGlobalLogState& GetGlobalLogState()
{
    static CGlobalLogState state;
    return state;
}

// Builds the state while the library loads, before any thread can log.
[[maybe_unused]] const bool g_globalLogBuiltAtLoad = (GetGlobalLogState(), true);

}  // namespace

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
