// src/platform/QorTickCount.cpp
#include "platform/QorTickCount.h"

#include <ctime>

namespace arvo {

namespace {

timespec MonotonicNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now;
}

}  // namespace

int64_t QorMonotonicNanoseconds()
{
    const timespec now = MonotonicNow();
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

uint64_t QorGetTickCount64()
{
    // The whole milliseconds of the nanoseconds above, taken from the two fields (both never
    // negative): the serial stacks read the tick twice per exchange.
    const timespec now = MonotonicNow();
    return static_cast<uint64_t>(now.tv_sec) * 1000U + static_cast<uint64_t>(now.tv_nsec) / 1000000U;
}

uint32_t QorGetTickCount()
{
    return static_cast<uint32_t>(QorGetTickCount64());
}

}  // namespace arvo
