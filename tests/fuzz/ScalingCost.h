// tests/fuzz/ScalingCost.h
#pragma once

// What a reader's run costs through its harness, in allocations, in bytes held at once and in
// processor time, and how that grows from a count of a shape's repeated structure to four times
// it: the scaling checks of every reader measure their shapes with these.

#include "fuzz/FuzzAllocationLimit.h"
#include "fuzz/FuzzHarness.h"

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <string>

namespace arvo::fuzz {

struct SCost {
    size_t inputBytes = 0;
    SAllocationReport allocation;                                     // the most any run asked for
    std::chrono::nanoseconds time = std::chrono::nanoseconds::max();  // the least processor time of the runs
};

inline std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

inline SCost CostOf(FuzzHarnessFunction harness, const Bytes& input, int runs)
{
    SCost cost;
    cost.inputBytes = input.size();
    for (int run = 0; run < runs; ++run) {
        const auto started = ThreadTime();
        SAllocationReport report;
        {
            const CScopedAllocationLimit limit;
            try {
                static_cast<void>(harness(input.data(), input.size()));
            } catch (const std::bad_alloc&) {
                ADD_FAILURE() << "an allocation over the limit was asked for";
            }
            report = limit.Report();
        }
        cost.time = std::min(cost.time, ThreadTime() - started);
        EXPECT_FALSE(report.refused);
        cost.allocation.allocations = std::max(cost.allocation.allocations, report.allocations);
        cost.allocation.peakHeld = std::max(cost.allocation.peakHeld, report.peakHeld);
        cost.allocation.largestRequest = std::max(cost.allocation.largestRequest, report.largestRequest);
    }
    return cost;
}

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

struct SGrowingShape {
    const char* name;
    FuzzHarnessFunction harness;
    std::function<Bytes(int)> input;  // the input at a count of its repeated structure
    int count;
};

struct SGrowth {
    SCost small;  // at the shape's count
    SCost large;  // at four times it
};

// The shape's cost at its count and at four times it. Where time is checked, the least of a few
// runs counts: a busy machine only ever adds to it.
inline SGrowth GrowthOf(const SGrowingShape& shape, int runs = 1)
{
    SCOPED_TRACE(shape.name);
    return {CostOf(shape.harness, shape.input(shape.count), runs),
            CostOf(shape.harness, shape.input(4 * shape.count), runs)};
}

}  // namespace arvo::fuzz
