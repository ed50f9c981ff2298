// tests/fuzz/ScalingCost.h
#pragma once

// What a harness's read of an input costs, counted in allocations, in bytes held at once and in
// processor time, at a count of the input's repeated structure and at four times it: the scaling
// checks compare the two, judging growth by what is counted and holding time to a generous bound.

#include "fuzz/FuzzAllocationLimit.h"
#include "fuzz/FuzzHarness.h"

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <string>
#include <utility>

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

// The shape's cost at its count and at four times it, the two sizes taking turns, so that a spell
// of a busy machine falls on both alike. Where time is checked, the least of a few runs counts: a
// busy machine only ever adds to it; what is counted is the most any run asked for.
inline SGrowth GrowthOf(const SGrowingShape& shape, int runs = 1)
{
    SCOPED_TRACE(shape.name);
    const Bytes smallInput = shape.input(shape.count);
    const Bytes largeInput = shape.input(4 * shape.count);
    SGrowth growth;
    for (int run = 0; run < runs; ++run) {
        for (auto [input, cost] : {std::pair{&smallInput, &growth.small}, std::pair{&largeInput, &growth.large}}) {
            const SCost one = CostOf(shape.harness, *input, 1);
            cost->inputBytes = one.inputBytes;
            cost->time = std::min(cost->time, one.time);
            cost->allocation.allocations = std::max(cost->allocation.allocations, one.allocation.allocations);
            cost->allocation.peakHeld = std::max(cost->allocation.peakHeld, one.allocation.peakHeld);
            cost->allocation.largestRequest = std::max(cost->allocation.largestRequest, one.allocation.largestRequest);
        }
    }
    return growth;
}

/// The work of the larger read, counted where a busy machine cannot move it, grows about as its
/// input does: its allocations at most 5x (plus a constant) and what it holds at most heldGrowth
/// times (plus a constant). Buffers that grow geometrically hold a little more than their bytes at
/// one count and up to twice as much at another: a heldGrowth above 4 allows for them.
inline void ExpectWorkGrowsAsItsInput(const SGrowingShape& shape, const SGrowth& growth, size_t heldGrowth = 4)
{
    constexpr size_t k_AllocationGrowth = 5;
    constexpr size_t k_AllocationsOnce = 1000;
    const auto& [small, large] = growth;
    EXPECT_LE(large.allocation.allocations, k_AllocationGrowth * small.allocation.allocations + k_AllocationsOnce)
        << shape.name << ": " << small.allocation.allocations << " allocations at N, " << large.allocation.allocations
        << " at 4N";
    EXPECT_LE(large.allocation.peakHeld, heldGrowth * small.allocation.peakHeld + 64 * 1024)
        << shape.name << ": " << small.allocation.peakHeld << " bytes held at N, " << large.allocation.peakHeld
        << " at 4N";
}

/// Processor time, a generous bound only: a walk that allocates nothing shows in no count, but a
/// busy machine moves the time of one run by several times. The larger read may take at most 10x
/// the smaller one's (plus a constant) in the rounds measured (`measured`, the least of three
/// interleaved runs each) or in one of up to two more; an input that cost four times the work per
/// byte at four times the size (16x in all) fails every round.
inline void ExpectTimeWithinBound(const SGrowingShape& shape, const SGrowth& measured)
{
    constexpr double k_TimeGrowth = 10.0;
    constexpr auto k_TimeOnce = std::chrono::milliseconds(20);
    constexpr int k_MoreRounds = 2;
    std::string rounds;
    SGrowth growth = measured;
    for (int round = 0;; ++round) {
        const auto& [small, large] = growth;
        if (static_cast<double>(large.time.count()) <=
            k_TimeGrowth * static_cast<double>(small.time.count()) +
                static_cast<double>(std::chrono::nanoseconds(k_TimeOnce).count()))
            return;
        rounds += " " + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(small.time).count()) +
                  " us at N, " +
                  std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(large.time).count()) +
                  " us at 4N;";
        if (round == k_MoreRounds)
            break;
        growth = GrowthOf(shape, 3);
    }
    ADD_FAILURE() << shape.name << ": every round took over " << k_TimeGrowth << "x as long at 4N:" << rounds;
}

/// The work counted and the time bound, from the least of three interleaved runs, and what the
/// larger read holds within a multiple of its input, whatever it declares.
inline void ExpectGrowsAsItsInput(const SGrowingShape& shape, size_t heldGrowth = 4)
{
    constexpr size_t k_HeldPerInputByte = 256;
    constexpr size_t k_HeldOnce = 1024 * 1024;
    const SGrowth growth = GrowthOf(shape, 3);
    ExpectWorkGrowsAsItsInput(shape, growth, heldGrowth);
    EXPECT_LE(growth.large.allocation.peakHeld, k_HeldPerInputByte * growth.large.inputBytes + k_HeldOnce)
        << shape.name << ": " << growth.large.allocation.peakHeld << " bytes held for an input of "
        << growth.large.inputBytes;
    ExpectTimeWithinBound(shape, growth);
}

}  // namespace arvo::fuzz
