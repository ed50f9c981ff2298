// src/platform/QorTickCount.cpp
#include "platform/QorTickCount.h"

#include <ctime>

namespace arvo {

int64_t QorMonotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

uint64_t QorGetTickCount64()
{
    return static_cast<uint64_t>(QorMonotonicNanoseconds() / 1000000LL);
}

uint32_t QorGetTickCount()
{
    return static_cast<uint32_t>(QorGetTickCount64());
}

}  // namespace arvo
