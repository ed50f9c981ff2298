// src/util/GlobalLog.h
#pragma once

// The process's one logger and the lock that guards it. Both are built before any code can log
// (on first use at the latest, which every logging path goes through) and destroyed at unload.

#include "platform/QorCriticalSection.h"
#include "util/Log.h"

#include <atomic>

namespace arvo {

// The process-wide logger; empty (no filter, formatter or output) until the first log call.
CLog& GlobalLog();
// Serialises the set-up, every filter test, the formatting and the output of the process.
CQorCriticalSection& GlobalLogLock();
// Set once the logger's three parts exist; read without the lock, so atomic.
std::atomic<bool>& GlobalLogInitialized();

// The same three in one place, for the path of every line: one look-up instead of three.
struct SGlobalLogParts {
    CQorCriticalSection& lock;
    std::atomic<bool>& initialized;
    CLog& log;
};
const SGlobalLogParts& GlobalLogParts();

}  // namespace arvo
