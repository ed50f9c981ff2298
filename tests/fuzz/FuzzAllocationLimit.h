// tests/fuzz/FuzzAllocationLimit.h
#pragma once

// The fuzz binary's own operator new counts what a reader allocates while a limit is armed: a
// single request over the limit is refused (std::bad_alloc) and remembered, and the peak of the
// bytes held at once is kept, so that a reader that would take gigabytes fails fast instead.

#include <cstddef>

namespace arvo::fuzz {

inline constexpr size_t k_MaxFuzzAllocationBytes = 64u * 1024 * 1024;

struct SAllocationReport {
    size_t largestRequest = 0;  // bytes of the largest single request
    size_t peakHeld = 0;        // most bytes held at once beyond what was held when armed
    size_t allocations = 0;     // requests made while armed
    bool refused = false;       // a request over the limit came
};

// Arms the limit for its scope (one input); the report holds what the scope allocated.
class CScopedAllocationLimit {
public:
    explicit CScopedAllocationLimit(size_t limit = k_MaxFuzzAllocationBytes);
    ~CScopedAllocationLimit();
    CScopedAllocationLimit(const CScopedAllocationLimit&) = delete;
    CScopedAllocationLimit& operator=(const CScopedAllocationLimit&) = delete;

    SAllocationReport Report() const;
};

}  // namespace arvo::fuzz
