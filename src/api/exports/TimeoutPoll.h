// src/api/exports/TimeoutPoll.h
#pragma once

// The waiting exports ask the node back to back until it answers, but never past the caller's
// timeout: the 32-bit millisecond tick is read after every answer and the processor is given up
// between answers, so a waiting host does not starve the threads that serve the device.

#include <cstdint>
#include <functional>

namespace arvo {

/// What one query answered.
enum class EPollAnswer {
    Failed,   // the query itself failed
    Done,     // what the caller waits for has happened
    Pending,  // not yet: ask again while there is time
    GiveUp,   // the node reports that it never will (a homing error, say)
};

/// How the wait ended; TimedOut when the time ran out while the answer was still Pending.
enum class EPollOutcome { Failed, Done, GaveUp, TimedOut };

/// Runs `query` at least once and again while it answers Pending and no more than `timeoutMs`
/// milliseconds have passed since the start (unsigned difference, so the tick may wrap).
EPollOutcome PollWithTimeout(uint32_t timeoutMs, const std::function<EPollAnswer()>& query);

}  // namespace arvo
