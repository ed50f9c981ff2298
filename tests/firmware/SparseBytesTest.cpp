// tests/firmware/SparseBytesTest.cpp
#include "firmware/flash/SparseBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Runs never overlap and never touch, and none is empty.
void ExpectRunsApartAndNotEmpty(const CSparseBytes& bytes)
{
    uint64_t previousEnd = 0;
    bool first = true;
    for (const auto& [offset, run] : bytes.GetRuns()) {
        EXPECT_GT(run.size(), 0u) << "run at " << offset;
        if (!first) {
            EXPECT_GT(offset, previousEnd) << "run at " << offset << " touches or overlaps the one before";
        }
        previousEnd = offset + run.size();
        first = false;
    }
}

// Blocks written and ranges erased at random, in front of, behind, between and over the runs
// there: the bytes read back are those of the same operations on a flat copy, and the runs stay
// apart.
TEST(SparseBytes, WritesAndErasesAnywhereReadBackAsOnAFlatCopy)
{
    constexpr uint64_t k_Span = 600;
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        CSparseBytes sparse;
        Bytes flat(k_Span, CSparseBytes::k_ErasedByte);
        for (int step = 0; step < 120; ++step) {
            const uint64_t offset = random() % (k_Span - 40);
            const size_t count = 1 + random() % (random() % 4 == 0 ? 39 : 6);
            if (random() % 5 == 0) {
                sparse.Erase(offset, count);
                std::fill_n(flat.begin() + static_cast<std::ptrdiff_t>(offset), count, CSparseBytes::k_ErasedByte);
            } else {
                Bytes block(count);
                for (uint8_t& byte : block)
                    byte = static_cast<uint8_t>(random() % 0xFF);  // never the erased byte
                sparse.Write(offset, block.data(), block.size());
                std::copy(block.begin(), block.end(), flat.begin() + static_cast<std::ptrdiff_t>(offset));
            }
            Bytes read(k_Span);
            sparse.Read(0, read.data(), read.size());
            ASSERT_EQ(read, flat) << "round " << round << ", step " << step;
            ExpectRunsApartAndNotEmpty(sparse);
        }
    }
}

// Blocks each written just in front of the last, or alternately in front of and behind one run:
// one run holds them all.
TEST(SparseBytes, BlocksWrittenAgainstTheGrainMakeOneRun)
{
    const Bytes block = {1, 2, 3, 4, 5, 6, 7};
    for (const bool alternate : {false, true}) {
        CSparseBytes sparse;
        Bytes flat;
        uint64_t front = 1000 * block.size();
        uint64_t back = front;
        for (int i = 0; i < 300; ++i) {
            if (alternate && i % 2 == 1) {
                sparse.Write(back, block.data(), block.size());
                flat.insert(flat.end(), block.begin(), block.end());
                back += block.size();
            } else {
                front -= block.size();
                sparse.Write(front, block.data(), block.size());
                flat.insert(flat.begin(), block.begin(), block.end());
            }
        }
        ASSERT_EQ(sparse.GetRuns().size(), 1u);
        const auto& [offset, run] = *sparse.GetRuns().begin();
        EXPECT_EQ(offset, front);
        EXPECT_EQ(Bytes(run.begin(), run.end()), flat);
    }
}

}  // namespace
}  // namespace arvo
