// src/util/ThreadState.h
#pragma once

#include <cstdint>

namespace arvo {

// The life of a CQorThread worker, told to its events sinks on every change.
enum class ThreadState : int32_t {
    Starting = 0,       // Start has been called; the body has not yet said that it runs
    StartFailed = 1,    // the thread could not be created
    Running = 2,        // the body runs
    StopRequested = 3,  // Stop has asked the body to end
    Stopped = 4,        // before the first Start, and after the body has ended
};

// The priority the threads raise themselves to, as told to the sinks.
inline constexpr int32_t ThreadPriorityHighest = 2;

}  // namespace arvo
