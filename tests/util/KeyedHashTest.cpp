// tests/util/KeyedHashTest.cpp
#include "util/KeyedHash.h"

#include "fuzz/ReaderInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {
namespace {

// The largest number of the table's elements that share one bucket.
template <typename Table>
size_t FullestBucket(const Table& table)
{
    size_t fullest = 0;
    for (size_t bucket = 0; bucket < table.bucket_count(); ++bucket)
        fullest = std::max(fullest, table.bucket_size(bucket));
    return fullest;
}

// Names that an unkeyed hash sends to one bucket of a table of their number, and numbers that all
// are multiples of its bucket count (which the standard hash of a number, the number itself,
// sends to one bucket), spread over the buckets as any others would.
TEST(KeyedHash, KeysChosenForOneBucketSpreadOverTheTable)
{
    constexpr size_t k_Count = 2000;
    const size_t buckets = fuzz::detail::BucketCountAfter(k_Count);
    const std::vector<std::string> names = fuzz::detail::NamesSharingABucket("n", k_Count, buckets);
    ASSERT_EQ(names.size(), k_Count);
    for (const std::string& name : names)
        ASSERT_EQ(fuzz::detail::UnkeyedNameHash(name) % buckets, 0u) << name;

    NoCaseKeyedHashMap<int> noCase;
    KeyedHashMap<std::string, int> exact;
    KeyedHashMap<uint32_t, int> numbers;
    for (size_t i = 0; i < k_Count; ++i) {
        noCase[names[i]] = 0;
        exact[names[i]] = 0;
        numbers[static_cast<uint32_t>(i * buckets)] = 0;
    }
    ASSERT_EQ(noCase.bucket_count(), buckets);
    ASSERT_EQ(numbers.bucket_count(), buckets);
    // Two thousand keys in about as many buckets: a random spread puts a dozen at most in one.
    EXPECT_LE(FullestBucket(noCase), 12u);
    EXPECT_LE(FullestBucket(exact), 12u);
    EXPECT_LE(FullestBucket(numbers), 12u);
}

TEST(KeyedHash, NoCaseNamesDifferOnlyInTheirAsciiLetterCase)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"ParameterName", "parametername", true}, {"1A00sub1", "1a00SUB1", true}, {"", "", true},
        {"a", "b", false},                         {"ab", "abc", false},          {"a\xC4", "a\xE4", false},
        {"[", "{", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SNoCaseEqual()(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(KeyedNoCaseHashOf(c.a) == KeyedNoCaseHashOf(c.b), c.same) << c.a << " " << c.b;
    }
    EXPECT_NE(KeyedHashOf("ParameterName"), KeyedHashOf("parametername"));
    NoCaseKeyedHashMap<int> table;
    table["DeviceInfo"] = 1;
    EXPECT_EQ(table.count("DEVICEINFO"), 1u);
}

}  // namespace
}  // namespace arvo
