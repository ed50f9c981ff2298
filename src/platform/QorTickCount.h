// src/platform/QorTickCount.h
#pragma once

#include <cstdint>
#include <ctime>

namespace arvo {

// The monotonic clock now (not affected by setting the wall clock). Inline, as the readings
// below: the stacks read the tick a few times per exchange, and a call of ours around the
// clock's own cost almost as much again.
inline timespec QorMonotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

// Nanoseconds of the monotonic clock.
inline int64_t QorMonotonicNanoseconds()
{
    const timespec now = QorMonotonicNow();
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The same milliseconds without the wrap: the whole milliseconds of the nanoseconds above,
// taken from the two fields (both never negative).
inline uint64_t QorGetTickCount64()
{
    const timespec now = QorMonotonicNow();
    return static_cast<uint64_t>(now.tv_sec) * 1000U + static_cast<uint64_t>(now.tv_nsec) / 1000000U;
}

// Milliseconds of the monotonic clock in 32 bits: wraps after about 49.7 days, so intervals
// are taken as the unsigned difference of two readings.
inline uint32_t QorGetTickCount()
{
    return static_cast<uint32_t>(QorGetTickCount64());
}

}  // namespace arvo
