// tests/fuzz/ScalingCost.h
#pragma once

// What a harness's read of an input costs, counted in allocations, in bytes held at once and in
// processor time, at a count of the input's repeated structure and at four times it: the scaling
// checks compare the two.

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

/// What is held at 4N is at most heldGrowth times what is held at N (plus a constant) and within a
/// multiple of the input, whatever it declares; processor time grows by at most 8x (plus a
/// constant). Buffers that grow geometrically hold a little more than their bytes at one count
/// and up to twice as much at another: a heldGrowth above 4 allows for them.
inline void ExpectGrowsAsItsInput(const SGrowingShape& shape, const SGrowth& growth, size_t heldGrowth = 4)
{
    constexpr size_t k_HeldPerInputByte = 256;
    constexpr size_t k_HeldOnce = 1024 * 1024;
    constexpr double k_TimeGrowth = 8.0;
    constexpr auto k_TimeOnce = std::chrono::milliseconds(5);
    const auto& [small, large] = growth;
    EXPECT_LE(large.allocation.peakHeld, heldGrowth * small.allocation.peakHeld + 64 * 1024)
        << shape.name << ": " << small.allocation.peakHeld << " bytes held at N, " << large.allocation.peakHeld
        << " at 4N";
    EXPECT_LE(large.allocation.peakHeld, k_HeldPerInputByte * large.inputBytes + k_HeldOnce)
        << shape.name << ": " << large.allocation.peakHeld << " bytes held for an input of " << large.inputBytes;
    EXPECT_LE(large.time.count(), k_TimeGrowth * static_cast<double>(small.time.count()) +
                                      static_cast<double>(std::chrono::nanoseconds(k_TimeOnce).count()))
        << shape.name << ": " << std::chrono::duration_cast<std::chrono::microseconds>(small.time).count()
        << " us at N, " << std::chrono::duration_cast<std::chrono::microseconds>(large.time).count() << " us at 4N";
}

}  // namespace arvo::fuzz
