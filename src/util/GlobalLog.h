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
namespace global_log_detail {
// The parts once they are built (at load, before any code can log); null before.
extern std::atomic<const SGlobalLogParts*> g_parts;
// Builds them on first use and notes them in g_parts.
const SGlobalLogParts& BuildGlobalLogParts();
}  // namespace global_log_detail

// Inline: a line reads one pointer instead of calling for a guarded static.
inline const SGlobalLogParts& GlobalLogParts()
{
    const SGlobalLogParts* const parts = global_log_detail::g_parts.load(std::memory_order_acquire);
    return parts != nullptr ? *parts : global_log_detail::BuildGlobalLogParts();
}

}  // namespace arvo
