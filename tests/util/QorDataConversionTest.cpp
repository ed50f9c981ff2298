// tests/util/QorDataConversionTest.cpp
#include "util/QorDataConversion.h"

#include "platform/UiHook.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace arvo {
namespace {

// One text and what a conversion of one width makes of it (nullopt: failure).
template <typename T>
struct SConversionCase {
    const char* text;
    std::optional<T> expected;
};

// Runs a whole table through one conversion and checks the return value and the output together,
// so a failure that still wrote something is caught too. The text is in each message because many
// cases share one test.
template <typename T, typename Convert>
void ExpectConversionCases(const std::vector<SConversionCase<T>>& cases, Convert convert)
{
    for (const SConversionCase<T>& c : cases) {
        // 0x5A is 90, which fits even int8_t and is no expected result in the tables, so finding
        // it afterwards proves that a failed conversion left the output alone.
        constexpr T kUntouched = static_cast<T>(0x5A);
        T value = kUntouched;
        const bool ok = convert(c.text, &value);
        EXPECT_EQ(ok, c.expected.has_value()) << "text \"" << c.text << "\"";
        EXPECT_EQ(value, c.expected.value_or(kUntouched)) << "text \"" << c.text << "\"";
    }
}

// std::nullopt converts to an optional of any type, so this one name marks failures in the tables
// of every width.
constexpr std::nullopt_t kFails = std::nullopt;

// Leading zeros do not count towards the width: 0x00FF keeps two significant digits and fits,
// while 0x100 keeps three and fails. The prefix is optional and must have a small x, so in 0X12
// the X is read as a bad digit. No digits at all give 0, not a failure.
TEST(QorDataConversion, HexUInt8ReadsTwoSignificantDigits)
{
    ExpectConversionCases<uint8_t>({{"0xFF", 255},
                          {"0xff", 255},
                          {"FF", 255},
                          {"0x00FF", 255},
                          {"0x", 0},
                          {"", 0},
                          {"0x0", 0},
                          {"0x100", kFails},
                          {"0X12", kFails},
                          {"0x1G", kFails},
                          {" 0x1", kFails},
                          {"-1", kFails}},
                         [](const std::string& t, uint8_t* v) { return CQorDataConversion().HexStringToUInt8(t, v); });
}

// The range check is that of the unsigned byte; the sign comes from the bits afterwards. 0x80 is
// 128, which becomes 128 - 256 = -128.
TEST(QorDataConversion, HexInt8TakesTheByteAsTwosComplement)
{
    ExpectConversionCases<int8_t>({{"0xFF", -1}, {"0x80", -128}, {"0x7F", 127}, {"0x100", kFails}},
                        [](const std::string& t, int8_t* v) { return CQorDataConversion().HexStringToInt8(t, v); });
}

TEST(QorDataConversion, HexUInt16AndInt16)
{
    // The length of the text is no limit: fourteen digits with ten leading zeros still give 65535,
    // but 0x0001FFFF leaves the five digits 1FFFF and fails.
    ExpectConversionCases<uint16_t>(
        {{"0x00FF", 255},
         {"0xFFFF", 65535},
         {"0x0001FFFF", kFails},
         {"0x10000", kFails},
         {"0X12", kFails},
         {"0x", 0},
         {"0x0000000000FFFF", 65535}},
        [](const std::string& t, uint16_t* v) { return CQorDataConversion().HexStringToUInt16(t, v); });
    ExpectConversionCases<int16_t>({{"0xFFFF", -1}, {"0x8000", -32768}, {"0x7FFF", 32767}, {"0x10000", kFails}},
                         [](const std::string& t, int16_t* v) { return CQorDataConversion().HexStringToInt16(t, v); });
}

TEST(QorDataConversion, HexUInt32AndInt32)
{
    // Both 0x000000001 and 0xFFFFFFFFF have nine digits; just the second has nine significant
    // ones, so a check on the plain digit count would get the first wrong.
    ExpectConversionCases<uint32_t>(
        {{"0xFFFFFFFF", 0xFFFFFFFF},
         {"0xdeadBEEF", 0xDEADBEEF},
         {"0x100000000", kFails},
         {"0x000000001", 1},
         {"0xFFFFFFFFF", kFails}},
        [](const std::string& t, uint32_t* v) { return CQorDataConversion().HexStringToUInt32(t, v); });
    ExpectConversionCases<int32_t>(
        {{"0xFFFFFFFF", -1}, {"0x80000000", std::numeric_limits<int32_t>::min()}, {"0x7FFFFFFF", 0x7FFFFFFF}},
        [](const std::string& t, int32_t* v) { return CQorDataConversion().HexStringToInt32(t, v); });
}

// The accepted text with twenty digits is longer than the refused one with seventeen, because its
// five leading zeros are dropped before counting.
TEST(QorDataConversion, HexUInt64ReadsSixteenDigits)
{
    ExpectConversionCases<uint64_t>(
        {{"0xFFFFFFFFFFFFFFFF", std::numeric_limits<uint64_t>::max()},
         {"0x00000123456789ABCDEF", 0x123456789ABCDEFull},
         {"0x10000000000000000", kFails}},
        [](const std::string& t, uint64_t* v) { return CQorDataConversion().HexStringToUInt64(t, v); });
}

// A leading zero does not mean octal, so 0255 is 255. 256 has as many digits as the largest value
// and has to be refused by its value, 1000 is already one digit too long. Signs, plus included,
// and spaces are refused.
TEST(QorDataConversion, DecUInt8)
{
    ExpectConversionCases<uint8_t>({{"0255", 255},
                          {"255", 255},
                          {"256", kFails},
                          {"", 0},
                          {"000", 0},
                          {"1000", kFails},
                          {"-1", kFails},
                          {"+1", kFails},
                          {" 1", kFails},
                          {"12a", kFails}},
                         [](const std::string& t, uint8_t* v) { return CQorDataConversion().DecStringToUInt8(t, v); });
}

// The limit depends on the sign: 128 is refused, yet -128 is accepted. A minus with nothing behind
// it counts as 0, like the empty text, and a second minus is a bad digit.
TEST(QorDataConversion, DecInt8)
{
    ExpectConversionCases<int8_t>({{"-128", -128},
                         {"127", 127},
                         {"128", kFails},
                         {"-129", kFails},
                         {"-", 0},
                         {"-0", 0},
                         {"--1", kFails},
                         {"-0127", -127}},
                        [](const std::string& t, int8_t* v) { return CQorDataConversion().DecStringToInt8(t, v); });
}

TEST(QorDataConversion, DecUInt16AndInt16)
{
    ExpectConversionCases<uint16_t>(
        {{"65535", 65535}, {"65536", kFails}, {"0000065535", 65535}, {"99999", kFails}, {"100000", kFails}},
        [](const std::string& t, uint16_t* v) { return CQorDataConversion().DecStringToUInt16(t, v); });
    ExpectConversionCases<int16_t>({{"-32768", -32768}, {"32767", 32767}, {"32768", kFails}, {"-32769", kFails}, {"-", 0}},
                         [](const std::string& t, int16_t* v) { return CQorDataConversion().DecStringToInt16(t, v); });
}

TEST(QorDataConversion, DecUInt32AndInt32)
{
    // 9999999999 has the same ten digits as the largest value. Computed in 32 bits it would wrap
    // round to 1410065407 and look valid, so the check has to come before or be wider than the
    // result.
    ExpectConversionCases<uint32_t>(
        {{"4294967295", 4294967295u}, {"4294967296", kFails}, {"9999999999", kFails}, {"12a", kFails}, {"010", 10}},
        [](const std::string& t, uint32_t* v) { return CQorDataConversion().DecStringToUInt32(t, v); });
    ExpectConversionCases<int32_t>({{"-2147483648", std::numeric_limits<int32_t>::min()},
                          {"2147483647", 2147483647},
                          {"2147483648", kFails},
                          {"-2147483649", kFails}},
                         [](const std::string& t, int32_t* v) { return CQorDataConversion().DecStringToInt32(t, v); });
}

TEST(QorDataConversion, DecUInt64AndInt64NeverOverflowSilently)
{
    // No wider standard type can catch the overflow here. 18446744073709551616 is 2 to the power
    // 64 and would wrap to 0, and twenty nines would wrap to 7766279631452241919, which looks like
    // a normal result.
    ExpectConversionCases<uint64_t>(
        {{"18446744073709551615", std::numeric_limits<uint64_t>::max()},
         {"18446744073709551616", kFails},
         {"99999999999999999999", kFails},
         {"000018446744073709551615", std::numeric_limits<uint64_t>::max()},
         {"100000000000000000000", kFails}},
        [](const std::string& t, uint64_t* v) { return CQorDataConversion().DecStringToUInt64(t, v); });
    // The negative limit is one larger in size than the positive one, so the smallest value cannot
    // be reached by negating a positive int64_t.
    ExpectConversionCases<int64_t>({{"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                          {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                          {"9223372036854775808", kFails},
                          {"-9223372036854775809", kFails}},
                         [](const std::string& t, int64_t* v) { return CQorDataConversion().DecStringToInt64(t, v); });
}

TEST(QorDataConversion, DispatchesOnTheHexPrefix)
{
    CQorDataConversion conversion;
    uint32_t u32 = 0;
    EXPECT_TRUE(conversion.StringToUInt32("0x10", &u32));
    EXPECT_EQ(u32, 16u);
    EXPECT_TRUE(conversion.StringToUInt32("010", &u32));
    EXPECT_EQ(u32, 10u);
    float f = 0;
    // Hex text for a float gives its bits, not its numeric value: 0x3F800000 is the IEEE 754
    // pattern of 1.0, whereas read as a number it would be 1065353216.
    EXPECT_TRUE(conversion.StringToFloat("0x3F800000", &f));
    EXPECT_EQ(f, 1.0f);
    int64_t i64 = 0;
    EXPECT_TRUE(conversion.StringToInt64("0xFFFFFFFFFFFFFFFF", &i64));
    EXPECT_EQ(i64, -1);
    EXPECT_EQ(conversion.GetNumberFormat("0"), kQorNumberDecimal);
    // The prefix test is case sensitive, so 0X1 goes to the decimal conversion. A bare 0x is
    // already enough for hexadecimal.
    EXPECT_EQ(conversion.GetNumberFormat("0X1"), kQorNumberDecimal);
    EXPECT_EQ(conversion.GetNumberFormat("0x"), kQorNumberHexadecimal);
}

// The inputs are all valid, so the null output is the one reason for each failure, and it is
// reported by the return value.
TEST(QorDataConversion, NullOutputFails)
{
    CQorDataConversion conversion;
    EXPECT_FALSE(conversion.HexStringToUInt8("1", nullptr));
    EXPECT_FALSE(conversion.DecStringToInt64("1", nullptr));
    EXPECT_FALSE(conversion.DecStringToFloat("1", nullptr));
    EXPECT_FALSE(conversion.UInt16ToHexString(1, nullptr));
    EXPECT_FALSE(conversion.DateTimeStringToTime("31.12.2019 23.59", nullptr));
}

TEST(QorDataConversion, DecStringToFloatAcceptsOnlyDigitsAndPoints)
{
    // Exponents are refused, and a second point ends the number without failing it: 1.2.3 gives
    // 1.2. The comparison is exact, so results must be the float nearest to the text.
    ExpectConversionCases<float>({{"-1.5", -1.5f}, {"1e3", kFails}, {"1.2.3", 1.2f}, {"", 0.0f}, {"+1", kFails}, {" 1", kFails}},
                       [](const std::string& t, float* v) { return CQorDataConversion().DecStringToFloat(t, v); });
}

// In rows with ok false the two numbers are placeholders; the loop then expects the outputs
// unchanged.
struct FractionCase {
    const char* text;
    bool ok;
    uint16_t numerator;
    uint16_t denominator;
};

TEST(QorDataConversion, DecimalStringToFractionReducesPowersOfTen)
{
    // Only powers of ten are taken out: 12.50 drops its last zero and gives 125/10, but 0.125
    // stays 125/1000 and does not become 1/8. Zeros before the point stay, as in 100/1. 6553.6
    // needs the numerator 65536, one too many for 16 bits. Later points are skipped while the
    // digits behind them still count as decimals, so 1.2.5 gives 125/100. Empty text gives 1/1.
    const FractionCase cases[] = {
        {"", true, 1, 1},          {"0.125", true, 125, 1000},
        {"12.50", true, 125, 10},  {"0.0", true, 0, 1},
        {"6553.6", false, 0, 0},   {"-1", false, 0, 0},
        {"1.2.5", true, 125, 100}, {"65535", true, 65535, 1},
        {"1a", false, 0, 0},       {"99999999999999999999", false, 0, 0},
        {"100", true, 100, 1},
    };
    for (const FractionCase& c : cases) {
        // No successful row yields 7, so a 7 left in both outputs shows that a failure wrote
        // neither of them.
        uint16_t numerator = 7;
        uint16_t denominator = 7;
        EXPECT_EQ(CQorDataConversion().DecimalStringToFraction(c.text, &numerator, &denominator), c.ok) << c.text;
        EXPECT_EQ(numerator, c.ok ? c.numerator : 7) << c.text;
        EXPECT_EQ(denominator, c.ok ? c.denominator : 7) << c.text;
    }
    uint16_t denominator = 0;
    // The numerator may be null here, and the denominator is still delivered.
    EXPECT_TRUE(CQorDataConversion().DecimalStringToFraction("0.5", nullptr, &denominator));
    EXPECT_EQ(denominator, 10);
}

TEST(QorDataConversion, SignedFractionHasItsOwnLimits)
{
    CQorDataConversion conversion;
    int16_t numerator = 0;
    uint16_t denominator = 0;
    EXPECT_TRUE(conversion.DecimalStringToSignedFraction("-1.25", &numerator, &denominator));
    EXPECT_EQ(numerator, -125);
    EXPECT_EQ(denominator, 100);
    // Unlike the unsigned version, which turns empty text into 1/1, this one refuses it.
    EXPECT_FALSE(conversion.DecimalStringToSignedFraction("", &numerator, &denominator));
    EXPECT_FALSE(conversion.DecimalStringToSignedFraction("32768", &numerator, &denominator));
    EXPECT_TRUE(conversion.DecimalStringToSignedFraction("32767", &numerator, nullptr));
    EXPECT_EQ(numerator, 32767);
    // Here the numerator is required and just the denominator may be null, as the call with 32767
    // shows.
    EXPECT_FALSE(conversion.DecimalStringToSignedFraction("1", nullptr, &denominator));
}

TEST(QorDataConversion, FormatsNumbers)
{
    CQorDataConversion conversion;
    std::string text;
    EXPECT_TRUE(conversion.UInt16ToHexString(10, &text));
    EXPECT_EQ(text, "0x000A");
    EXPECT_TRUE(conversion.FloatToDecString(1.25f, 3, &text));
    EXPECT_EQ(text, "1.250");
    EXPECT_TRUE(conversion.DoubleToDecString(-2.5, 0, &text));
    // -2.5 is exactly representable and lies halfway, so the result shows rounding to the even
    // neighbour, not away from zero, which would give -3.
    EXPECT_EQ(text, "-2");
    uint16_t numerator = 0;
    EXPECT_TRUE(conversion.FloatToFractionNumerator(1.5f, &numerator));
    // The numerator is the value in tenths, 1.5 giving 15; it is unsigned, so a negative value
    // fails.
    EXPECT_EQ(numerator, 15);
    EXPECT_FALSE(conversion.FloatToFractionNumerator(-1.5f, &numerator));
}

TEST(QorDataConversion, HexDigitValue)
{
    CQorDataConversion conversion;
    uint8_t value = 0;
    EXPECT_TRUE(conversion.HexDigitValue('f', &value));
    EXPECT_EQ(value, 15);
    EXPECT_FALSE(conversion.HexDigitValue('g', &value));
    EXPECT_FALSE(conversion.HexDigitValue('x', &value));
    EXPECT_FALSE(conversion.HexDigitValue('1', nullptr));
}

// Expected values from python3: time.mktime((y, mo, d, h, mi, 0, 0, 0, -1)) under the same TZ.
TEST(QorDataConversion, DateTimeTextIsLocalTime)
{
    // Has to come before the first conversion, as the expected values hold in this zone alone:
    // 23.59 local time in winter is 22:59 UTC.
    test::TimeZoneScope zone(test::kCentralEuropeanTz);
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {
        {"31.12.2019 23.59", 1577833140},
        {"28.03.2021 02.30", 1616895000},  // inside the hour skipped by daylight saving
        {"01.01.1900 00.00", -2208992400},
        {"32.12.2019 23.59xyz", 1577833140 + 86400},  // out-of-range fields are normalised
    };
    for (const auto& c : cases) {
        int64_t time = 0;
        EXPECT_TRUE(CQorDataConversion().DateTimeStringToTime(c.text, &time)) << c.text;
        EXPECT_EQ(time, c.expected) << c.text;
    }
    int64_t time = 5;
    // The minutes need two digits, so text that is one character short fails, though extra text at
    // the end was accepted above. Neither failure may touch the 5.
    EXPECT_FALSE(CQorDataConversion().DateTimeStringToTime("31.12.2019 23.5", &time));
    EXPECT_FALSE(CQorDataConversion().DateTimeStringToTime("3a.12.2019 23.59", &time));
    EXPECT_EQ(time, 5);
}

// mktime returns -1 for an error as well as for the second before the epoch, so a conversion that
// took each -1 for a failure would refuse this valid time.
TEST(QorDataConversion, TheTimeValueMinusOneIsNotMistakenForAFailure)
{
    // One second ahead of UTC: local midnight of 1970-01-01 is one second before the epoch.
    test::TimeZoneScope zone("XXX-0:00:01");
    int64_t time = 0;
    EXPECT_TRUE(CQorDataConversion().DateTimeStringToTime("01.01.1970 00.00", &time));
    EXPECT_EQ(time, -1);
}

// Records what the message dialog was asked to show.
class MessageDialogRecorder {
public:
    // Takes over the dialog handler for the object's lifetime and answers OK at once, so no test
    // waits for a user. The handler captures this, so the object must stay where it is; that is
    // why copying is deleted.
    MessageDialogRecorder()
    {
        m_previous = SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
            m_kinds.push_back(kind);
            m_texts.push_back(text.main);
            return kButtonOk;
        });
    }
    // Puts the former handler back, so that no later dialog calls into a destroyed recorder.
    // Nested recorders must end in reverse order.
    ~MessageDialogRecorder() { SetMessageDialogHandler(m_previous); }
    MessageDialogRecorder(const MessageDialogRecorder&) = delete;
    MessageDialogRecorder& operator=(const MessageDialogRecorder&) = delete;

    // Both vectors grow by one entry per dialog, so the same index in each describes the same
    // dialog.
    std::vector<int> m_kinds;
    std::vector<std::string> m_texts;

private:
    MessageDialogHandler m_previous;
};

TEST(QorDataConversion, ShowsOneInformationMessagePerFailureWhenAsked)
{
    MessageDialogRecorder dialogs;
    CQorDataConversion conversion;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    EXPECT_FALSE(conversion.HexStringToUInt16("0x0001FFFF", &u16, true));
    EXPECT_FALSE(conversion.HexStringToUInt16("0X12", &u16, true));
    EXPECT_FALSE(conversion.DecStringToUInt32("4294967296", &u32, true));
    EXPECT_FALSE(conversion.DecStringToUInt32("12a", &u32, true));
    EXPECT_FALSE(conversion.DecimalStringToFraction("-1", &u16, nullptr, true));
    EXPECT_FALSE(conversion.DecimalStringToFraction("6553.6", &u16, nullptr, true));
    EXPECT_FALSE(conversion.HexStringToUInt16("0x0001FFFF", &u16, false));
    // Seven failures but six dialogs: the last call passes false and must stay silent. This is an
    // ASSERT because the lines below index up to 5 and would read past the end if a dialog were
    // absent.
    ASSERT_EQ(dialogs.m_kinds, (std::vector<int>{3, 3, 3, 3, 3, 3}));
    // Too large, not a hex digit, too large, not a decimal digit, negative, fraction too large.
    EXPECT_EQ(dialogs.m_texts[0], dialogs.m_texts[2]);
    // The wording depends on the cause and not on the width: hex 16 bit and decimal 32 bit
    // overflow share one text, while a bad digit reads differently for hex and decimal.
    EXPECT_NE(dialogs.m_texts[0], dialogs.m_texts[1]);
    EXPECT_NE(dialogs.m_texts[1], dialogs.m_texts[3]);
    EXPECT_NE(dialogs.m_texts[4], dialogs.m_texts[5]);
}

}  // namespace
}  // namespace arvo
