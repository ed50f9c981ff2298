// bench/AllocationCount.h
// The heap allocations bench_Suite has made so far, as its replaced operator new counts them
// (CountingNew.h, which CommandBench.cpp includes for the whole program).
#pragma once

#include <cstdint>

uint64_t AllocationCount() noexcept;
