// src/util/LogInPlace.h
#pragma once

// A line of the global log whose text is written in place by a writer known where the line is
// written: the filter test, the lock, the line and its output in the caller's one frame, the
// head's and the text's writers called directly from it (a trace line is written by every
// layer, twice per command). Also the steps the log's own writers share with it.

#include "platform/DebugOutput.h"
#include "platform/QorCriticalSection.h"
#include "util/GlobalLog.h"
#include "util/Log.h"
#include "util/LogFormat.h"
#include "util/LogMessage.h"
#include "util/LogOutput.h"
#include "util/LogTextSpace.h"

#include <string_view>

namespace arvo {

namespace log_detail {

// Sets the global logger up (filter, format and output from the registry) unless it is already.
void InitializeGlobalLog();
// The filter test of one entry of the global log; the caller holds the log lock.
bool PassesGlobalFilter(const CLog& log, LogMessageType type, const CLogMessageLevel& level);

// Holds the log lock for a scope, entered and left directly (its object's type is known) and
// inline: the hold of every line.
class CGlobalLogHold {
public:
    [[gnu::always_inline]] explicit CGlobalLogHold(CQorCriticalSection& lock) : m_lock(lock)
    {
        m_lock.CQorCriticalSection::Lock();
    }
    [[gnu::always_inline]] ~CGlobalLogHold() { m_lock.CQorCriticalSection::Unlock(); }
    CGlobalLogHold(const CGlobalLogHold&) = delete;
    CGlobalLogHold& operator=(const CGlobalLogHold&) = delete;

private:
    CQorCriticalSection& m_lock;
};

// The filter test of an open global log under its lock; a passing line is written by `write`.
// The parts are looked up once for the set-up test, the lock and the log.
template <class WriteLine>
[[gnu::always_inline]] inline bool WriteToOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level,
                                                        const WriteLine& write)
{
    if (HasTypeBit(g_globalLogShutTypes, type))
        return false;  // known without the lock: no entry of the type passes
    const SGlobalLogParts& parts = GlobalLogParts();
    if (!parts.initialized.load(std::memory_order_acquire))
        InitializeGlobalLog();
    CLog& log = parts.log;
    if (log.PassesNothing())
        return false;
    CGlobalLogHold hold(parts.lock);
    const bool passed = HasTypeBit(g_globalLogOpenTypes, type) || PassesGlobalFilter(log, type, level);
    if (passed)
        write(log);
    return passed;
}

}  // namespace log_detail

template <class WriteLine>
[[gnu::always_inline]] inline bool CLog::WriteLineInPlace(LogMessageType type, const CLogMessageLevel& level,
                                                          LogTextWriter write, const void* context,
                                                          const WriteLine& writeLine)
{
    CDebugViewLogFormatMask* const mask = m_message ? m_message->GetInPlaceMask() : nullptr;
    if (mask == nullptr || !mask->WritesHeadInPlace())
        return WriteInPlaceByAppending(type, level, write, context);
    // The debug output's line: head, text and line feed written in place in the kept room, which
    // the output reads in place.
    m_message->SetEntry(type, level);
    CLogTextSpace space(m_room);
    char* const out = writeLine(*mask, space);
    const std::string_view line(space.At(0), space.OffsetOf(out));
    if (m_outputIsDebugString) {
        OutputDebugString(line);  // CLogOutputDebugStringOutput::WriteTerminated, inline
        return true;
    }
    return m_output && m_output->WriteTerminated(line);
}

template <LogTextWriter kWrite>
[[gnu::always_inline]] inline bool CLog::WriteInPlaceOf(LogMessageType type, const CLogMessageLevel& level,
                                                        const void* context)
{
    // The head out of line (one frame for all its fields), the text's writer called directly
    // behind it: no call through a pointer, no frame between the line and the writer.
    const auto writeText = [context](CLogTextSpace& room, char*& out) { return kWrite(context, room, out); };
    return WriteLineInPlace(
        type, level, kWrite, context, [&writeText](CDebugViewLogFormatMask& mask, CLogTextSpace& space) {
            return CDebugViewLogFormatMask::FinishOwnLineInPlace(space, mask.WriteOwnHead(space), writeText);
        });
}

/// WriteInPlaceOpenGlobalLog with the writer known here: the filter test, the lock, the line and
/// its output in the caller's one frame, the writer called directly. Only past the closed test
/// (IsGlobalLogClosed).
template <LogTextWriter kWrite>
[[gnu::always_inline]] inline bool WriteInPlaceOfToOpenGlobalLog(LogMessageType type, const CLogMessageLevel& level,
                                                                 const void* context)
{
    return log_detail::WriteToOpenGlobalLog(type, level,
                                            [&](CLog& log) { log.WriteInPlaceOf<kWrite>(type, level, context); });
}

}  // namespace arvo
