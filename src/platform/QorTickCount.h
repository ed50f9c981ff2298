// src/platform/QorTickCount.h
#pragma once

#include <cstdint>

namespace arvo {

// Nanoseconds of the monotonic clock (not affected by setting the wall clock).
int64_t QorMonotonicNanoseconds();

// Milliseconds of the monotonic clock in 32 bits: wraps after about 49.7 days, so intervals
// are taken as the unsigned difference of two readings.
uint32_t QorGetTickCount();

// The same milliseconds without the wrap.
uint64_t QorGetTickCount64();

}  // namespace arvo
