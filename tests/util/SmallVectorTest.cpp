/*
 * Exercises a vector that keeps a few elements inside itself and moves to the heap when they no
 * longer fit. Sizes are chosen on both sides of the inline limit, because copy, move, erase and
 * assign take different paths there. Long strings reveal shallow copies, number sequences reveal
 * misplaced bytes, and a counting element type reveals leaks, double destruction and poor recovery
 * from a copy that throws. That type keeps its counters in static members, so its tests share a
 * fixture that resets them before each test and checks the balance afterwards.
 */
#include "util/SmallVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = CSmallVector<uint8_t, 16>;
using Texts = CSmallVector<std::string, 2>;

// Long enough never to fit the string's own small buffer, so a shallow copy would show.
std::string LongText(int i)
{
    return "a text too long for any small buffer, number " + std::to_string(i);
}

Texts TextsOf(int count)
{
    Texts texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(LongText(i));
    return texts;
}

std::vector<uint8_t> Sequence(size_t count, uint8_t first = 1)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

Bytes BytesOf(const std::vector<uint8_t>& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

// Counts the living objects and throws from the copy that the budget does not allow.
struct Tracked {
    static inline int alive = 0;
    // The starting value is large enough to mean no limit; a test lowers it just before the copy
    // that is to fail.
    static inline int copiesLeft = 1 << 30;

    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked& other) : value(other.value)
    {
        // With a budget of 3, three copies succeed and the fourth throws. The throw comes before
        // alive is raised, since no destructor runs for an object whose constructor failed.
        if (copiesLeft-- <= 0)
            throw std::runtime_error("copy refused");
        ++alive;
    }
    // A move adds a living object but does not use the budget, so growth that moves its elements
    // cannot fail here.
    Tracked(Tracked&& other) noexcept : value(other.value) { ++alive; }
    // Assignment replaces a value in an existing object, so it changes neither counter.
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --alive; }

    int value;
};

class SmallVectorTracked : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tracked::alive = 0;
        Tracked::copiesLeft = 1 << 30;
    }
    // Runs after the test's local vectors are gone. A count above zero means a leak, one below
    // zero a second destruction.
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "objects leaked or destroyed twice"; }
};

TEST(SmallVector, KeepsItsFirstElementsInsideAndTheRestOnTheHeapInOrder)
{
    Texts texts;
    texts.push_back(LongText(0));
    texts.push_back(LongText(1));
    EXPECT_TRUE(texts.IsInline());
    EXPECT_EQ(texts.capacity(), 2u);
    for (int i = 2; i < 40; ++i)
        texts.push_back(LongText(i));
    EXPECT_FALSE(texts.IsInline());
    ASSERT_EQ(texts.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(texts[static_cast<size_t>(i)], LongText(i));
}

TEST(SmallVector, CopiesAreDeepInsideAndOnTheHeap)
{
    // With an inline limit of 2, the counts cover empty, partly filled, exactly full, just over
    // and well over.
    for (int count : {0, 1, 2, 3, 17}) {
        Texts original = TextsOf(count);
        const Texts copy = original;
        // Five elements are already on the heap, so the assignment has to shrink for some counts
        // and grow for 17.
        Texts assigned = TextsOf(5);
        assigned = original;
        // The original is changed and emptied after copying, so storage shared with a copy would
        // show in the comparisons.
        for (std::string& text : original)
            text.assign("changed");
        original.clear();
        EXPECT_EQ(copy, TextsOf(count)) << count;
        EXPECT_EQ(assigned, TextsOf(count)) << count;
    }
}

TEST(SmallVector, MoveTakesTheHeapStorageAndLeavesTheSourceEmpty)
{
    Texts onHeap = TextsOf(5);
    const std::string* storage = onHeap.data();
    Texts moved = std::move(onHeap);
    // The same address proves that the heap block was handed over, not copied.
    EXPECT_EQ(moved.data(), storage);
    EXPECT_EQ(moved, TextsOf(5));
    EXPECT_TRUE(onHeap.empty());
    EXPECT_TRUE(onHeap.IsInline());
    onHeap.push_back("usable again");
    EXPECT_EQ(onHeap.size(), 1u);

    Texts inside = TextsOf(2);
    Texts target = TextsOf(7);
    // Inline elements have no block to hand over and are moved one by one. The target must also
    // give up its heap storage and return to the inline state.
    target = std::move(inside);
    EXPECT_TRUE(target.IsInline());
    EXPECT_EQ(target, TextsOf(2));
    EXPECT_TRUE(inside.empty());
}

TEST(SmallVector, EraseKeepsTheOrderOfTheRest)
{
    for (int count : {2, 9}) {
        Texts texts = TextsOf(count);
        const auto next = texts.erase(texts.begin() + 1);
        ASSERT_EQ(texts.size(), static_cast<size_t>(count - 1));
        EXPECT_EQ(*texts.begin(), LongText(0));
        // With two elements the erased one was the last, so next is the end and must not be
        // dereferenced.
        if (count > 2) {
            EXPECT_EQ(*next, LongText(2));
        }
        for (int i = 2; i < count; ++i)
            EXPECT_EQ(texts[static_cast<size_t>(i - 1)], LongText(i));
        texts.erase(texts.end() - 1);
        EXPECT_EQ(texts.size(), static_cast<size_t>(count - 2));
    }
}

TEST(SmallVector, AppendingACopyOfItsOwnElementWhileGrowingKeepsIt)
{
    Texts texts = TextsOf(2);
    // Both inline places are taken, so this append grows while its argument still refers to the
    // old storage. The new element has to be built before that storage is given up.
    texts.push_back(texts[0]);
    texts.emplace_back(texts[1]);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], LongText(0));
    EXPECT_EQ(texts[3], LongText(1));
}

TEST(SmallVector, AssignFromItsOwnBytesKeepsThem)
{
    for (size_t count : {4u, 16u, 40u}) {
        Bytes bytes = BytesOf(Sequence(count));
        // Source and target overlap, shifted by one: 1 2 3 4 must become 2 3 4. The counts cover a
        // part-filled inline buffer, a full one and the heap.
        bytes.assign(bytes.data() + 1, bytes.data() + count);
        EXPECT_EQ(bytes, Sequence(count - 1, 2)) << count;
    }
}

TEST(SmallVector, ByteCopiesAreExactAcrossTheInlineLimit)
{
    // Every pair of sizes around the inline limit, since plain bytes held inside are copied as a
    // whole block while longer ones go element by element.
    const size_t sizes[] = {0, 1, 15, 16, 17, 40};
    for (size_t from : sizes) {
        for (size_t to : sizes) {
            const std::vector<uint8_t> expected = Sequence(from, 7);
            const Bytes source = BytesOf(expected);
            // The old content starts at 100 and the new at 7. Even at 40 bytes the ranges 7 to 46
            // and 100 to 139 do not meet, so a stale byte cannot pass for a right one.
            Bytes target = BytesOf(Sequence(to, 100));
            target = source;
            EXPECT_EQ(target, expected) << from << " onto " << to;
            Bytes moved = BytesOf(Sequence(to, 100));
            Bytes temporary = source;
            moved = std::move(temporary);
            EXPECT_EQ(moved, expected) << from << " moved onto " << to;
            EXPECT_TRUE(temporary.empty());
            const Bytes constructed(source);
            EXPECT_EQ(constructed, expected) << from;
        }
    }
}

TEST(SmallVector, ComparesWithItsOwnKindAndWithStdVector)
{
    const Bytes a = BytesOf({1, 2, 3});
    EXPECT_EQ(a, BytesOf({1, 2, 3}));
    EXPECT_NE(a, BytesOf({1, 2}));
    EXPECT_NE(a, BytesOf({1, 2, 4}));
    EXPECT_EQ(a, (std::vector<uint8_t>{1, 2, 3}));
    // The std::vector stands on the left here, so the comparison must work in both operand orders.
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), a);
    EXPECT_NE(a, std::vector<uint8_t>{});
    EXPECT_EQ(Bytes(), std::vector<uint8_t>{});
}

TEST(SmallVector, HoldsMoveOnlyElements)
{
    CSmallVector<std::unique_ptr<int>, 2> pointers;
    for (int i = 0; i < 5; ++i)
        pointers.push_back(std::make_unique<int>(i));
    // unique_ptr cannot be copied, so growing, moving and erasing have to compile and work with
    // moves alone.
    CSmallVector<std::unique_ptr<int>, 2> moved = std::move(pointers);
    ASSERT_EQ(moved.size(), 5u);
    EXPECT_EQ(*moved.back(), 4);
    moved.erase(moved.begin());
    EXPECT_EQ(*moved.front(), 1);
}

TEST_F(SmallVectorTracked, DestroysEveryElementOnceWhateverItWentThrough)
{
    {
        CSmallVector<Tracked, 2> vector;
        for (int i = 0; i < 9; ++i)
            vector.emplace_back(i);
        CSmallVector<Tracked, 2> copy = vector;
        vector.erase(vector.begin() + 3);
        vector.pop_back();
        copy = vector;
        CSmallVector<Tracked, 2> moved = std::move(copy);
        moved.clear();
        moved.emplace_back(1);
        // Nine elements less one erased and one popped leave 7 in vector. copy was emptied by the
        // move, and moved was cleared and holds 1.
        EXPECT_EQ(Tracked::alive, 7 + 1);
    }
}

TEST_F(SmallVectorTracked, AFailedCopyLeavesNothingBehind)
{
    CSmallVector<Tracked, 2> vector;
    for (int i = 0; i < 6; ++i)
        vector.emplace_back(i);
    // The fourth of six copies throws, and the three finished ones must be destroyed, leaving the
    // 6 of the source.
    Tracked::copiesLeft = 3;
    using Vector = CSmallVector<Tracked, 2>;
    // The alias keeps the comma between the template arguments out of the macro call, which would
    // read it as a separator.
    EXPECT_THROW(Vector{vector}, std::runtime_error);
    EXPECT_EQ(Tracked::alive, 6);

    CSmallVector<Tracked, 2> target;
    target.emplace_back(42);
    Tracked::copiesLeft = 2;
    EXPECT_THROW(target = vector, std::runtime_error);
    // How many elements the target holds after a failed assignment is left open; its size just has
    // to match the objects really alive besides the 6 in vector.
    EXPECT_EQ(static_cast<int>(target.size()), Tracked::alive - 6);
}

TEST_F(SmallVectorTracked, AFailedAppendWhileGrowingKeepsTheElements)
{
    CSmallVector<Tracked, 2> vector;
    vector.emplace_back(1);
    vector.emplace_back(2);
    const Tracked extra(3);
    // The first copy already throws. As the inline storage is full, the failure falls into the
    // growth, and the two old elements must still be in place with their values.
    Tracked::copiesLeft = 0;
    EXPECT_THROW(vector.push_back(extra), std::runtime_error);
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_TRUE(vector.IsInline());
    EXPECT_EQ(vector[0].value, 1);
    EXPECT_EQ(vector[1].value, 2);
    // Two elements in the vector and extra itself.
    EXPECT_EQ(Tracked::alive, 3);
}

}  // namespace
}  // namespace arvo
