// tests/util/DataConversionHelperTest.cpp
#include "util/DataConversionHelper.h"

#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace arvo {
namespace {

TEST(DataConversionHelper, HexUInt16SkipsLeadingZeros)
{
    const struct {
        const char* text;
        bool ok;
        uint16_t value;
    } cases[] = {{"0x00FFFF", true, 0xFFFF}, {"0x10000", false, 0}, {"0x", true, 0},    {"", true, 0},
                 {"1a", true, 0x1A},         {"0X1", false, 0},     {"0x1g", false, 0}, {"-1", false, 0}};
    for (const auto& c : cases) {
        uint16_t value = 77;
        EXPECT_EQ(CDataConversionHelper::HexStringToUInt16(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
    }
}

TEST(DataConversionHelper, DecInt32KeepsTheAsymmetricRange)
{
    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"-2147483648", true, std::numeric_limits<int32_t>::min()},
                 {"2147483648", false, 0},
                 {"00000000001", true, 1},
                 {"2147483647", true, 2147483647},
                 {"-", true, 0},
                 {"+1", false, 0},
                 {"99999999999", false, 0}};
    for (const auto& c : cases) {
        int32_t value = 77;
        EXPECT_EQ(CDataConversionHelper::DecStringToInt32(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
    }
}

// Expected values from python3 time.mktime under the same TZ.
TEST(DataConversionHelper, DateTimeRejectsFieldsOutOfRange)
{
    test::TimeZoneScope zone(test::kCentralEuropeanTz);
    const struct {
        const char* text;
        bool ok;
        int64_t value;
    } cases[] = {{"31.12.2019 23.59", true, 1577833140}, {"01.01.1900 00.00", true, -2208992400},
                 {"31.12.2019 23.5", false, 0},          {"31.13.2019 10.00", false, 0},
                 {"32.12.2019 10.00", false, 0},         {"00.12.2019 10.00", false, 0},
                 {"31.12.1899 10.00", false, 0},         {"31.12.2019 24.00", false, 0},
                 {"31.12.2019 23.60", false, 0},         {"3a.12.2019 10.00", false, 0}};
    for (const auto& c : cases) {
        int64_t value = 77;
        EXPECT_EQ(CDataConversionHelper::DateTimeStringToTime(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
    }
    EXPECT_FALSE(CDataConversionHelper::DateTimeStringToTime("31.12.2019 23.59", nullptr));
}

}  // namespace
}  // namespace arvo
