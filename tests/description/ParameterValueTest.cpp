/*
 * Pins down how a typed value prints, parses, scales, compares and archives, largely through
 * tables whose expected results are exact texts or bytes. The usual path makes a value from a type
 * and raw bytes, runs one read or write, and compares the text or the hex of Data(). Two scalings
 * can meet in a call: the value's own multiplier and offset, and an outer pair given by the
 * caller; a number is raw * multiplier + offset. Refused writes matter as much as accepted ones,
 * since they must leave the bytes as they were. Round-trip tests then join printing and parsing,
 * and the archive tests do the same for storing and loading.
 */
#include "description/ParameterAccess.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterReference.h"
#include "description/ParameterSpinnerMode.h"
#include "platform/Archive.h"
#include "description/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace arvo {
namespace {

using test::Hex;
using test::MakeValue;
using test::SimpleType;
using test::StructOf;

// Expected texts and bytes below come from expected_values.py beside this file.

struct PrintCase {
    const char* type;
    // In storage order, lowest byte first: {0x58, 0x1B} is 0x1B58, or 7000.
    std::vector<uint8_t> bytes;
    // The outer pair passed to the call; the value's own scaling stays at 1 and 0 in this table.
    double multiplier;
    double offset;
    uint32_t places;
    // As used in these tests, 2 prints decimal, 3 hex, 4 a decimal number with the given places, 5
    // a string, 6 a label or True/False, and 7 base64 of the stored bytes. 0 stands for the
    // value's own format when parsing.
    int32_t format;
    bool ok;
    const char* text;
};

TEST(ValuePrinting, PrintsEveryNumericFormatWithScaling)
{
    // Formats 2 and 3 bring the scaled number back into the type: SINT -1 * 200 is -200 and
    // saturates to -128 or 0x80, and UINT 7000 * 10 ends at 65535. Format 4 prints the -200.0
    // unlimited. Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1. A negative result
    // for an unsigned type or a BOOLEAN is refused instead of saturated: 5 - 10 on a USINT yields
    // no text.
    const PrintCase cases[] = {
        {"SINT", {0xFF}, 200, 0, 0, 2, true, "-128"},
        {"SINT", {0xFF}, 200, 0, 1, 4, true, "-200.0"},
        {"SINT", {0xFF}, 200, 0, 0, 3, true, "0x80"},
        {"INT", {0xFE, 0xFF}, 1, 0, 0, 3, true, "0xFFFE"},
        {"DINT", {0xFE, 0xFF, 0xFF, 0xFF}, 1, 0, 0, 3, true, "0xFFFFFFFE"},
        {"DINT", {1, 0, 0, 0}, 0.5, 0, 0, 2, true, "1"},
        {"DINT", {0xFF, 0xFF, 0xFF, 0xFF}, 0.5, 0, 0, 2, true, "-1"},
        {"USINT", {5}, 1, -10, 0, 2, false, ""},
        {"UINT", {0x58, 0x1B}, 10, 0, 0, 2, true, "65535"},
        {"LINT", {10, 0, 0, 0, 0, 0, 0, 0}, 0.5, 0, 0, 2, true, "5"},
        {"LINT", {10, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 2, 4, true, "30.00"},
        {"LINT", {0, 0, 0, 0, 0, 0, 0, 0x80}, 1, 0, 0, 2, true, "-9223372036854775808"},
        {"ULINT", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 0, 0, 2, true, "18446744073709551615"},
        {"UDINT", {0x78, 0x56, 0x34, 0x12}, 1, 0, 0, 7, true, "eFY0Eg=="},
        {"FLOAT", {0, 0, 0xC0, 0x3F}, 1, 0, 3, 2, true, "1.500"},
        {"DOMAIN", {0x01, 0xFF}, 1, 0, 0, 2, true, "1 255"},
        {"DOMAIN", {0x01, 0xFF}, 1, 0, 0, 3, true, "0x01 0xFF"},
        {"BOOLEAN", {1}, 1, 0, 0, 6, true, "True"},
        {"BOOLEAN", {0}, 1, 0, 0, 6, true, "False"},
        {"BOOLEAN", {1}, 1, 0, 0, 7, true, "True"},
        {"BOOLEAN", {1}, 1, -2, 0, 2, false, ""},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " format " + std::to_string(c.format));
        CParameterSimpleDataType type = SimpleType(c.type);
        // A type with less room than the bytes of the case is widened first. This has to happen
        // before MakeValue, which takes the type as it is at that moment.
        if (c.bytes.size() * 8 > type.GetSize(kSizeUnitBit)) {
            type.SetSize("byte", static_cast<uint32_t>(c.bytes.size()));
        }
        const CParameterValue value = MakeValue(type, c.bytes, 1.0, 0.0, 0);
        std::string text;
        // The ULINT case 18446744073709551615 needs 64 bits, but a double holds 53, so unscaled
        // 64-bit numbers must not pass through a double on their way to text.
        EXPECT_EQ(value.GetScaledValueText(c.multiplier, c.offset, c.places, text, c.format), c.ok);
        if (c.ok) {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(ValuePrinting, UnsupportedFormatsFallBackToTheOwnFormat)
{
    const CParameterSimpleDataType sint = SimpleType("SINT");
    std::string text;
    // A SINT has no labels for format 6, so the value's own format 2 takes over and 0xFF prints as
    // -1.
    ASSERT_TRUE(MakeValue(sint, {0xFF}, 1, 0, 2).GetValueText(text, 6));
    EXPECT_EQ(text, "-1");
    // A 4-bit member holding 1111 is not sign-extended.
    CParameterStructDataType record;
    const CParameterSimpleDataType bit4 = [] {
        CParameterSimpleDataType t;
        t.SetTypeName("SINT");
        t.SetSize("bit", 4);
        return t;
    }();
    // Members fill a byte from its lowest bit: in 0x0F "low" holds 1111 and "high" holds 0000.
    // Read as a signed four-bit number, "low" would be -1 instead of the expected 15.
    record.AddVariable("low", &bit4, "", CLabels(), "dec");
    record.AddVariable("high", &bit4, "", CLabels(), "dec");
    const CParameterValue value = MakeValue(record, {0x0F});
    ASSERT_TRUE(value.GetMemberValueText("low", text, 1));
    EXPECT_EQ(text, "15");
}

TEST(ValuePrinting, ScaledValueEncodingPrintsTheRawNumberWithOuterScaling)
{
    const CParameterSimpleDataType uint = SimpleType("UINT");
    CParameterValue value;
    // Raw 7 with an own multiplier of 10. With this encoding the outer multiplier 2 does not turn
    // the text into 140: GetScaledValueText gives the bare 7, while GetValueText applies the own
    // multiplier and gives 70.
    value.SetValueEntry("7", "scaledValue", nullptr, nullptr, "10", "0");
    ASSERT_TRUE(value.SetDataType(&uint));
    std::string text;
    ASSERT_TRUE(value.GetScaledValueText(2.0, 0.0, 0, text, 2));
    EXPECT_EQ(text, "7");
    ASSERT_TRUE(value.GetValueText(text, 2));
    EXPECT_EQ(text, "70");
}

TEST(ValuePrinting, ArrayElementsStartAtTheFieldsBitOffset)
{
    const CParameterSimpleDataType element = SimpleType("UINT");
    CParameterArrayDataType array;
    // Both bounds count, so 0 to 2 makes three elements of 16 bits, the 48 bits asked for below.
    array.SetDefinition("a", 0, 2, &element, "");
    const CParameterValue holder = MakeValue(SimpleType("USINT"));
    // Elements 1, 2, 3 shifted left by four bits.
    const std::vector<uint8_t> bytes{0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x00};
    std::string text;
    // Type, bytes and bit position come from the arguments, so the holder's own USINT plays no
    // part. The field covers bits 4 to 51, which is why a seventh byte is needed for the top four
    // bits of the last element.
    ASSERT_TRUE(holder.ValueToText(&array, bytes.data(), 4, 48, 1, 0, 0, text, 2));
    EXPECT_EQ(text, "1 2 3");
}

struct ParseCase {
    const char* type;
    // The value's own multiplier here; the outer pair in the call is fixed at 1 and 0.
    double multiplier;
    const char* text;
    int32_t format;
    bool ok;
    const char* bytes;  // hex, little-endian; empty when the write must fail
};

TEST(ValueParsing, ParsesNumbersWithRoundingSaturationAndFitTests)
{
    // Decimal texts round half away from zero and then saturate: "12.5" gives 13, "-2.5" gives -3,
    // "255.5" rounds to 256 and ends at 255. "12.34" with multiplier 0.1 is 123.4, stored as 123.
    // Hex and base64 texts supply the bits themselves, so "0x3F800000" makes a FLOAT 1.0. A
    // negative number for an unsigned type and a number beyond the FLOAT range are refused.
    // BOOLEAN takes "True" in exactly this spelling, and "2" is out of its range.
    const ParseCase cases[] = {
        {"SINT", 1, "200", 0, true, "7f"},
        {"SINT", 1, "12.5", 0, true, "0d"},
        {"SINT", 1, "-2.5", 0, true, "fd"},
        {"USINT", 1, "-1", 0, false, ""},
        {"USINT", 1, "255.5", 0, true, "ff"},
        {"UINT", 0.1, "12.34", 0, true, "7b00"},
        {"DINT", 1, "0x80000000", 0, true, "00000080"},
        {"FLOAT", 1, "0x3F800000", 0, true, "0000803f"},
        {"FLOAT", 1, "AACAPw==", 7, true, "0000803f"},
        {"FLOAT", 1, "1e39", 0, false, ""},
        {"LINT", 1, "9223372036854775807", 0, true, "ffffffffffffff7f"},
        {"ULINT", 1, "0xFFFFFFFFFFFFFFFF", 0, true, "ffffffffffffffff"},
        {"BOOLEAN", 1, "True", 0, true, "01"},
        {"BOOLEAN", 1, "true", 0, false, ""},
        {"BOOLEAN", 1, "2", 0, false, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        CParameterValue value = MakeValue(SimpleType(c.type), {}, c.multiplier);
        // Copied before the write, so a refused text can be shown to have changed nothing.
        const std::vector<uint8_t> before = value.Data();
        EXPECT_EQ(value.SetScaledValueText(1.0, 0.0, c.text, c.format), c.ok);
        EXPECT_EQ(Hex(value.Data()), c.ok ? std::string(c.bytes) : Hex(before));
    }
}

TEST(ValueParsing, NarrowSignedFieldsTakeTwosComplementAndRejectWhatDoesNotFit)
{
    CParameterSimpleDataType bit4;
    bit4.SetTypeName("SINT");
    bit4.SetSize("bit", 4);
    CParameterStructDataType record;
    record.AddVariable("low", &bit4, "", CLabels(), "");
    record.AddVariable("high", &bit4, "", CLabels(), "");
    CParameterValue value = MakeValue(record);
    // -3 in four bits is 1101, or 0xd, and "high" is the upper half of the byte.
    ASSERT_TRUE(value.SetMemberValueText("high", "-3", 0));
    EXPECT_EQ(Hex(value.Data()), "d0");
    // 9 is above the signed four-bit maximum of 7 but its pattern 1001 fits the field, so it is
    // accepted as bits. 17 needs five bits and is refused; the neighbouring member stays untouched
    // in both cases.
    ASSERT_TRUE(value.SetMemberValueText("low", "9", 0));
    EXPECT_EQ(Hex(value.Data()), "d9");
    EXPECT_FALSE(value.SetMemberValueText("low", "17", 0));
    EXPECT_EQ(Hex(value.Data()), "d9");
}

TEST(ValueParsing, StringsReplaceTheWholeFieldAndBytesComeOnlyFromBase64)
{
    CParameterSimpleDataType string = SimpleType("VISIBLE_STRING");
    string.SetSize("byte", 8);
    CParameterValue value = MakeValue(string);
    ASSERT_EQ(value.GetTextFormat(), kTextFormatString);
    ASSERT_TRUE(value.SetScaledValueText(1, 0, "abcdef", 5));
    // The shorter text must also clear what the longer one left, or the field would read back as
    // "xycdef".
    ASSERT_TRUE(value.SetScaledValueText(1, 0, "xy", 5));
    std::string text;
    ASSERT_TRUE(value.GetValueText(text, 5));
    EXPECT_EQ(text, "xy");
    CParameterValue base64Value = MakeValue(string, {}, 1, 0, 7);
    // Format 0 uses the value's own format, here base64, and "plain" is not valid base64: its five
    // characters do not make whole groups of four.
    EXPECT_FALSE(base64Value.SetScaledValueText(1, 0, "plain", 0));

    CParameterSimpleDataType domain = SimpleType("OCTET_STRING");
    domain.SetSize("byte", 4);
    CParameterValue bytes = MakeValue(domain);
    EXPECT_FALSE(bytes.SetScaledValueText(1, 0, "AQI=", 7));  // two bytes for a four-byte field
    EXPECT_EQ(Hex(bytes.Data()), "00000000");
    EXPECT_TRUE(bytes.SetScaledValueText(1, 0, "AQIDBA==", 7));
    EXPECT_EQ(Hex(bytes.Data()), "01020304");
}

struct ScaleCase {
    const char* type;
    double ownMultiplier;
    double value;
    bool ok;
    const char* bytes;
};

TEST(ValueScaling, WritesRoundSaturateTruncateAndTestRanges)
{
    // The number is divided by the own multiplier first, so 12.34 / 0.1 is 123.4 and becomes 123.
    // Types up to 32 bits round half away from zero and saturate, while LINT and ULINT cut the
    // fraction off: 2.7 becomes 2. The sign is tested before rounding, so -0.3 is refused for a
    // USINT although it would round to 0. A FLOAT takes its largest finite number but refuses
    // 1e39, which would become infinity.
    const ScaleCase cases[] = {
        {"USINT", 0.1, 12.34, true, "7b"},
        {"USINT", 1, 300, true, "ff"},
        {"USINT", 1, -1, false, ""},
        {"USINT", 1, -0.3, false, ""},
        {"INT", 1, 2.5, true, "0300"},
        {"INT", 1, -2.5, true, "fdff"},
        {"INT", 1, 1e6, true, "ff7f"},
        {"LINT", 1, 2.7, true, "0200000000000000"},
        {"ULINT", 1, 2.7, true, "0200000000000000"},
        {"FLOAT", 1, 1e39, false, ""},
        {"FLOAT", 1, 3.4028234663852886e38, true, "ffff7f7f"},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.value));
        CParameterValue value = MakeValue(SimpleType(c.type), {}, c.ownMultiplier);
        const std::vector<uint8_t> before = value.Data();
        EXPECT_EQ(value.SetScaledValueWith(1.0, 0.0, c.value), c.ok);
        EXPECT_EQ(Hex(value.Data()), c.ok ? std::string(c.bytes) : Hex(before));
    }
    CParameterValue tenth = MakeValue(SimpleType("USINT"), {123}, 0.1);
    double number = 0;
    ASSERT_TRUE(tenth.GetScaledValue(number));
    EXPECT_DOUBLE_EQ(number, 12.3);
}

TEST(ValueScaling, SixtyFourBitWritesWithAFractionalMultiplierNeitherDivideByZeroNorLoseBits)
{
    CParameterValue value = MakeValue(SimpleType("LINT"), {}, 0.5);
    // 5 / 0.5 is 10, or 0x0a. Turning the multiplier into an integer first would make it 0 and
    // divide by zero.
    ASSERT_TRUE(value.SetScaledValueWithInt64(1.0, 0.0, 5));
    EXPECT_EQ(Hex(value.Data()), "0a00000000000000");
    CParameterValue exact = MakeValue(SimpleType("ULINT"));
    // As a double this number would round up to 2 to the power of 64, which no longer fits, so the
    // write has to stay in integers.
    ASSERT_TRUE(exact.SetScaledValueWithUInt64(1.0, 0.0, 0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(Hex(exact.Data()), "ffffffffffffffff");
    CParameterValue negative = MakeValue(SimpleType("LINT"), {}, 2.0);
    // -4 / 2 is stored as -2 and read back as -2 * 2; the signed path must keep the sign both in
    // the division and in the product.
    ASSERT_TRUE(negative.SetScaledValueWithInt64(1.0, 0.0, -4));
    int64_t read = 0;
    ASSERT_TRUE(negative.GetScaledValueInt64(read));
    EXPECT_EQ(read, -4);
}

TEST(ValueScaling, ReadsKindsAndMembers)
{
    CParameterValue value = MakeValue(SimpleType("INT"), {0xFF, 0xFF});
    uint64_t unsignedNumber = 0;
    int64_t signedNumber = 0;
    EXPECT_FALSE(value.GetScaledValueUInt64(unsignedNumber));
    ASSERT_TRUE(value.GetScaledValueInt64(signedNumber));
    EXPECT_EQ(signedNumber, -1);
    CParameterValue half = MakeValue(SimpleType("INT"), {5, 0}, 0.5);
    // 5 * 0.5 is 2.5 and reads as 3: integer reads round, although 64-bit writes from a double cut
    // the fraction off.
    ASSERT_TRUE(half.GetScaledValueInt64(signedNumber));
    EXPECT_EQ(signedNumber, 3);

    // A 3-bit member at bit 5 keeps the bits below it.
    CParameterSimpleDataType bit3;
    bit3.SetTypeName("UINT");
    bit3.SetSize("bit", 3);
    std::vector<uint8_t> bytes{0x1F};
    // 5 is 101; moved up five bits it is 0xA0, and with the kept 0x1F below it the byte becomes
    // 0xBF. 8 needs four bits, so the second call is refused before it touches the byte.
    ASSERT_TRUE(CParameterValue::EncodeRawValue(&bit3, bytes.data(), 5, 3, 1, 0, 5));
    EXPECT_EQ(bytes[0], 0xBF);
    EXPECT_FALSE(CParameterValue::EncodeRawValue(&bit3, bytes.data(), 5, 3, 1, 0, 8));
    EXPECT_EQ(bytes[0], 0xBF);
    double member = 0;
    // An INT has no members, so asking for one by name fails instead of returning the whole
    // number.
    EXPECT_FALSE(value.GetMemberValue("any", member));

    std::list<double> list;
    ASSERT_TRUE(value.AddScaledValueToList(1, 0, list));
    // Adding the same number twice leaves one element: the list collects distinct numbers.
    ASSERT_TRUE(value.AddScaledValueToList(1, 0, list));
    EXPECT_EQ(list.size(), 1u);
}

TEST(ValueScaling, UnresolvedReferenceFailsEveryReadAndWrite)
{
    CParameterReference reference;
    reference.SetReference("Other", "");
    CParameterValue value;
    value.SetValueEntry("1", "", &reference, nullptr, "1", "0");
    ASSERT_TRUE(value.SetDataType(nullptr) == false);
    const CParameterSimpleDataType uint = SimpleType("UINT");
    value.SetDataType(&uint);
    double number = 0;
    std::string text;
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    EXPECT_FALSE(value.GetScaledValue(number));
    EXPECT_FALSE(value.SetScaledValueWith(1, 0, 1));
    EXPECT_FALSE(value.GetValueText(text, 2));
    EXPECT_FALSE(value.GetData(bytes, length));
    // Not even equal to itself: without a resolved target there are no bytes to compare, so
    // equality is not reflexive here.
    EXPECT_FALSE(value.Equals(value));
}

// Every text form a printer writes must parse back into the same bits.
TEST(ValueRoundTrip, PrintThenParseRestoresTheBitsForEveryTypeFormatAndPair)
{
    struct Pair {
        double multiplier;
        double offset;
    };
    const Pair pairs[] = {{1, 0}, {2, 4}, {0.5, 0}};
    const char* numeric[] = {"SINT", "INT", "DINT", "LINT", "USINT", "UINT", "UDINT", "ULINT", "FLOAT"};
    for (const char* name : numeric) {
        const CParameterSimpleDataType type = SimpleType(name);
        const uint32_t bytes = type.GetTypeSize(kSizeUnitByte);
        for (const Pair& pair : pairs) {
            // The fills avoid saturation and rounding, which would lose bits. A SINT of 0x3C is
            // 60, and 60 * 2 + 4 is 124, just below 127; even bytes also halve to whole numbers
            // for the pair 0.5 and 0. A larger or odd fill can break the round trip without any
            // mistake in the printer.
            for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0x02}, uint8_t{0x3C}}) {
                std::vector<uint8_t> raw(bytes, fill);
                if (bytes == 8 && pair.multiplier != 1 && pair.multiplier != 2) {
                    // Shrinking and growing again sets the two top bytes to zero and leaves 48
                    // significant bits.
                    raw.resize(6);  // a fractional pair scales in double: 53 bits
                    raw.resize(8, 0);
                }
                if (std::string(name) == "FLOAT") {
                    raw = {0x00, 0x00, static_cast<uint8_t>(0x80 + fill), 0x3F};  // 1.0, 1.03125, 1.46875
                }
                for (int32_t format = 0; format <= 7; ++format) {
                    SCOPED_TRACE(std::string(name) + " fill " + std::to_string(fill) + " pair " +
                                 std::to_string(pair.multiplier) + " format " + std::to_string(format));
                    CParameterValue source = MakeValue(type, raw, pair.multiplier, pair.offset, 4);
                    // FLOAT needs the 8 places: 1.46875 * 0.5 is 0.734375, six decimals that must
                    // all appear in the text. The integer types need none because their scaled
                    // numbers are whole.
                    source.SetScaling(pair.multiplier, pair.offset, std::string(name) == "FLOAT" ? 8 : 0);
                    std::string text;
                    // Records the failure and goes on, so that one format without a text does not
                    // hide the results of the others.
                    if (!source.GetValueText(text, format)) {
                        ADD_FAILURE() << "no text";
                        continue;
                    }
                    CParameterValue target = MakeValue(type, {}, pair.multiplier, pair.offset, 4);
                    // Base64 has to be named when parsing; the texts of the other formats are read
                    // with 0.
                    const int32_t parseFormat = format == 7 ? 7 : 0;
                    ASSERT_TRUE(target.SetScaledValueText(1, 0, text, parseFormat)) << text;
                    EXPECT_EQ(Hex(target.Data()), Hex(source.Data())) << text;
                }
            }
        }
    }
}

TEST(ValueRoundTrip, CompositeTypesRoundTripInTheirFormats)
{
    CParameterSimpleDataType string = SimpleType("VISIBLE_STRING");
    string.SetSize("byte", 6);
    CParameterSimpleDataType domain = SimpleType("OCTET_STRING");
    domain.SetSize("byte", 5);
    const CParameterSimpleDataType element = SimpleType("UINT");
    CParameterArrayDataType array;
    array.SetDefinition("a", 1, 3, &element, "");
    CParameterEnumDataType enumeration;
    enumeration.m_baseType.SetTypeName("BIT3");
    // The numbers are 0, 2 and 4, different from the positions 0, 1 and 2, so a mix-up of position
    // and number would show. The raw 4 below is the entry labelled "E2".
    for (int i = 0; i < 3; ++i) {
        CParameterValue entry;
        entry.SetValueText(std::to_string(i * 2), "");
        CLabels labels;
        labels.AddLabel("en", "E" + std::to_string(i), false);
        enumeration.AddEnumEntry("e" + std::to_string(i), entry, labels);
    }
    const CParameterStructDataType record = StructOf({"BIT1", "BIT3", "UNSIGNED8", "BIT2", "UNSIGNED16"});
    const CParameterSimpleDataType boolean = SimpleType("BOOLEAN");
    const struct {
        const CParameterDataType* type;
        std::vector<uint8_t> raw;
        // Formats whose text can be parsed back for this type; for the array and the OCTET_STRING
        // that is base64 alone.
        std::vector<int32_t> formats;
    } cases[] = {
        {&string, {'a', 'b', 'c', 0, 0, 0}, {5, 7, 0, 2}},
        {&domain, {1, 2, 3, 0xFE, 0xFF}, {7}},
        {&array, {1, 0, 2, 0, 0xFF, 0xFF}, {7}},
        {&enumeration, {4}, {2, 3, 6, 7, 0}},
        {&record, {0x0B, 0x7E, 0x02, 0x34, 0x12}, {2, 3, 7, 0}},
        {&boolean, {1}, {2, 3, 6, 0, 7}},
    };
    for (const auto& c : cases) {
        for (const int32_t format : c.formats) {
            SCOPED_TRACE(c.type->GetClassName() + " format " + std::to_string(format));
            const CParameterValue source = MakeValue(*c.type, c.raw);
            std::string text;
            ASSERT_TRUE(source.ValueToText(c.type, source.Data().data(), 0, c.type->GetSize(kSizeUnitBit), 1, 0, 0,
                                           text, format));
            CParameterValue target = MakeValue(*c.type);
            // Parsed with the very format it was printed in, unlike the numeric round trip above,
            // which leaves recognition to format 0.
            ASSERT_TRUE(target.SetScaledValueText(1, 0, text, format == 7 ? 7 : format)) << text;
            EXPECT_EQ(Hex(target.Data()), Hex(source.Data())) << text;
        }
    }
}

TEST(StructValue, MemberWritesAndStructureTextsAgree)
{
    const CParameterStructDataType record = StructOf({"BIT1", "BIT3", "UNSIGNED8", "BIT2"});
    CParameterValue value = MakeValue(record);
    ASSERT_EQ(value.Data().size(), 3u);
    ASSERT_TRUE(value.SetMemberValue("m0", 1));
    ASSERT_TRUE(value.SetMemberValue("m1", 5));
    ASSERT_TRUE(value.SetMemberValue("m2", 0xA7));
    ASSERT_TRUE(value.SetMemberValue("m3", 2));
    // m0 takes bit 0 and m1 bits 1 to 3, so 1 + (5 << 1) is 0x0b. m2 does not continue in the four
    // free bits but starts the next byte, and m3 begins a third one, which explains the size of 3.
    EXPECT_EQ(Hex(value.Data()), "0ba702");
    std::string text;
    ASSERT_TRUE(value.GetScaledValueText(1, 0, 0, text, 2));
    // The text lists the bytes from last to first, the reverse of Data(). Parsing has to turn them
    // round again, as the members read back below confirm.
    EXPECT_EQ(text, "0x02 0xA7 0x0B");

    CParameterValue parsed = MakeValue(record);
    ASSERT_TRUE(parsed.SetScaledValueText(1, 0, "0x02 0xA7 0x0B", 0));
    double member = 0;
    ASSERT_TRUE(parsed.GetMemberValue("m1", member));
    EXPECT_EQ(member, 5);
    ASSERT_TRUE(parsed.GetMemberValue("m2", member));
    EXPECT_EQ(member, 0xA7);
    ASSERT_TRUE(parsed.GetMemberValueText("m3", text, 2));
    EXPECT_EQ(text, "2");

    // One hex number gives each unit its bits; one decimal number only the first unit.
    const CParameterStructDataType pair = StructOf({"USINT", "USINT"});
    CParameterValue single = MakeValue(pair);
    ASSERT_TRUE(single.SetScaledValueText(1, 0, "0x1234", 0));
    EXPECT_EQ(Hex(single.Data()), "3412");
    // The 0x12 from the previous write is gone: a structure text replaces the whole structure, and
    // units without a number become zero. An empty text therefore clears everything.
    ASSERT_TRUE(single.SetScaledValueText(1, 0, "7", 0));
    EXPECT_EQ(Hex(single.Data()), "0700");
    ASSERT_TRUE(single.SetScaledValueText(1, 0, "", 0));
    EXPECT_EQ(Hex(single.Data()), "0000");
    // One unreadable part makes the whole text fail, even though the part before it is a good
    // number.
    EXPECT_FALSE(single.SetScaledValueText(1, 0, "0x34 zz", 0));
}

TEST(EnumValue, LabelsNumbersAndBase64OfAShiftedField)
{
    CParameterEnumDataType enumeration;
    enumeration.m_baseType.SetTypeName("BIT3");
    for (const auto& [id, number, label] : {std::tuple{"off", "0", "Off"}, std::tuple{"on", "1", "On"}}) {
        CParameterValue entry;
        entry.SetValueText(number, "");
        CLabels labels;
        labels.AddLabel("en", label, false);
        enumeration.AddEnumEntry(id, entry, labels);
    }
    // The multiplier 10 is there to be ignored: the number reads as 1, not 10.
    CParameterValue value = MakeValue(enumeration, {}, 10.0);
    ASSERT_EQ(value.GetTextFormat(), kTextFormatSymbolic);
    // Format 0 means the own format, symbolic here, so the text is matched against labels.
    // SetEnumEntry below takes the entry's id instead, "off" and not "Off".
    ASSERT_TRUE(value.SetScaledValueText(1, 0, "On", 0));
    double number = 0;
    ASSERT_TRUE(value.GetScaledValue(number));
    EXPECT_EQ(number, 1);  // enumerations are never scaled
    std::string text;
    ASSERT_TRUE(value.GetValueText(text, 6));
    EXPECT_EQ(text, "On");
    ASSERT_TRUE(value.SetEnumEntry("off"));
    EXPECT_EQ(Hex(value.Data()), "00");
    EXPECT_FALSE(value.SetEnumEntry("absent"));

    // The field 010 at bit 3 encodes as its own byte 0x02 ("Ag=="), not the byte it sits in.
    const std::vector<uint8_t> bytes{0x17};
    // 0x17 is 00010111, and bits 3 to 5 hold 010.
    ASSERT_TRUE(value.ValueToText(&enumeration, bytes.data(), 3, 3, 1, 0, 0, text, 7));
    EXPECT_EQ(text, "Ag==");
    const std::vector<uint8_t> two{0x02};
    // No entry has the number 2, so there is no label to print and the symbolic form fails.
    EXPECT_FALSE(value.ValueToText(&enumeration, two.data(), 0, 3, 1, 0, 0, text, 6));
}

TEST(ValueSetUp, FormatsFromEntryTextsAndTypes)
{
    CParameterValue value;
    // Without an encoding the text decides the format: the prefix 0x gives hex, plain digits give
    // decimal. The 3 places come from the multiplier text "0.001".
    value.SetValueEntry("0x1A", "", nullptr, nullptr, "0.001", "0.5");
    EXPECT_EQ(value.GetTextFormat(), kTextFormatHex);
    EXPECT_EQ(value.GetDecimalPlaces(), 3u);
    // A format settled by the entry's text is kept, and a later format text is turned down.
    EXPECT_FALSE(value.SetFormatText("dec"));
    value.SetValueEntry("12", "base64", nullptr, nullptr, "1", "0");
    // The encoding outranks the look of the text; "12" alone would have been decimal.
    EXPECT_EQ(value.GetTextFormat(), kTextFormatBase64);
    value.SetValueEntry("12", "", nullptr, nullptr, "1", "0");
    EXPECT_EQ(value.GetTextFormat(), kTextFormatDecimal);
    EXPECT_FALSE(value.SetFormatText("hex"));

    const struct {
        const char* type;
        int32_t format;
    } cases[] = {{"VISIBLE_STRING", 5}, {"UDINT", 4}, {"OCTET_STRING", 3}, {"BOOLEAN", 6}};
    for (const auto& c : cases) {
        CParameterSimpleDataType type = SimpleType(c.type);
        // A type that reports no size of its own gets two bytes, and one that has a size is given
        // the same size again in bits.
        type.SetSize(type.GetSize(kSizeUnitBit) == 0 ? "byte" : "bit",
                     type.GetSize(kSizeUnitBit) == 0 ? 2 : type.GetSize(kSizeUnitBit));
        CParameterValue fresh;
        // An empty text gives no hint, so the format checked below has to come from the type.
        fresh.SetValueText("", "");
        fresh.SetDataType(&type);
        EXPECT_EQ(fresh.GetTextFormat(), c.format) << c.type;
    }
    CParameterValue empty;
    EXPECT_FALSE(empty.AllocateData(0));
    EXPECT_TRUE(empty.Data().empty());
}

TEST(ValueSetUp, DataCopiesAndComparisons)
{
    const CParameterSimpleDataType udint = SimpleType("UDINT");
    CParameterValue value = MakeValue(udint, {1, 2, 3, 4});
    const uint8_t two[] = {9, 9};
    // The length must match the data exactly; two bytes for a UDINT are refused instead of filling
    // the first half.
    EXPECT_FALSE(value.SetData(two, 2));
    EXPECT_EQ(Hex(value.Data()), "01020304");
    CParameterValue other = MakeValue(udint, {1, 2, 3, 4}, 100.0);
    // Equality compares the stored bytes and not the scaled numbers: the multipliers are 1 and
    // 100, yet the values are equal.
    EXPECT_TRUE(value.Equals(other));
    CParameterValue shorter = MakeValue(SimpleType("UINT"), {1, 2});
    EXPECT_FALSE(value.Equals(shorter));
    CParameterValue copy(value);
    EXPECT_TRUE(copy.Equals(value));
    ASSERT_TRUE(copy.SetDataFromValue(other));
}

TEST(ValueArchive, EveryFieldSurvivesStoreAndLoad)
{
    const CParameterSimpleDataType uint = SimpleType("UINT");
    CParameterValue value;
    value.SetValueEntry("0x0102", "enc", nullptr, nullptr, "0.25", "1.5");
    ASSERT_TRUE(value.SetDataType(&uint));
    // 256.5 / 0.25 is 1026, or 0x0402, stored lowest byte first. The hex text is thus a scaled
    // number here, not a bit pattern.
    EXPECT_EQ(Hex(value.Data()), "0204");  // (258 - 1.5) / 0.25
    CArchive store;
    value.Serialize(store);
    CArchive load(store.GetBytes());
    CParameterValue loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    EXPECT_EQ(loaded.GetDataType()->GetTypeCode(), kTypeUint);
    EXPECT_EQ(Hex(loaded.Data()), Hex(value.Data()));
    EXPECT_EQ(loaded.GetMultiplier(), 0.25);
    EXPECT_EQ(loaded.GetOffset(), 1.5);
    EXPECT_EQ(loaded.GetDecimalPlaces(), 2u);
    EXPECT_EQ(loaded.GetValueTextField(), "0x0102");
    EXPECT_EQ(loaded.GetEncodingText(), "enc");
    EXPECT_EQ(loaded.GetTextFormat(), kTextFormatHex);

    // A reference keeps its texts but no target: the loaded value cannot compare until resolved.
    CParameterReference reference;
    reference.SetReference("Target", "member");
    CParameterValue referring;
    referring.SetValueEntry("1", "", &reference, nullptr, "1", "0");
    // The type cannot be applied while the reference has no target. Storing must work all the
    // same, since an archive carries the ids and the target is found again later.
    EXPECT_FALSE(referring.SetDataType(&uint));
    CArchive referringStore;
    referring.Serialize(referringStore);
    CArchive referringLoad(referringStore.GetBytes());
    CParameterValue referringLoaded;
    referringLoaded.Serialize(referringLoad);
    ASSERT_NE(referringLoaded.GetReference(), nullptr);
    EXPECT_EQ(referringLoaded.GetReference()->m_paramIDRef, "Target");
    EXPECT_EQ(referringLoaded.GetReference()->m_varDeclarationIDRef, "member");
    EXPECT_EQ(referringLoaded.GetReference()->m_target, nullptr);
    EXPECT_FALSE(referringLoaded.Equals(value));

    // A data length beyond the bytes left is refused before anything is allocated.
    std::vector<uint8_t> bytes = store.GetBytes();
    CArchive lying;
    // The 0 says that no type follows, so the next number is read as the data length.
    lying.WriteValue<int32_t>(0);
    lying.WriteValue<int32_t>(0x7FFFFFF0);
    CParameterValue refused;
    CArchive lyingLoad(lying.GetBytes());
    EXPECT_THROW(refused.Serialize(lyingLoad), CArchiveException);
    // Half an archive must end in an exception as well, not in a value with silently missing
    // fields.
    bytes.resize(bytes.size() / 2);
    CArchive truncated(bytes);
    EXPECT_THROW(refused.Serialize(truncated), CArchiveException);
}

TEST(ValueArchive, DataShorterThanTheirTypeAreNeitherReadNorWritten)
{
    // A UDINT value whose archive carries only two data bytes.
    CArchive store;
    // The 1 announces a type. From here on the writes must follow Serialize field by field, so a
    // change to the stored layout has to be repeated here.
    store.WriteValue<int32_t>(1);
    StoreParameterDataType(store, SimpleType("UDINT"));
    store.WriteValue<int32_t>(2);
    store.WriteValue<uint8_t>(0x11);
    store.WriteValue<uint8_t>(0x22);
    for (int i = 0; i < 2; ++i) {
        store.WriteValue<int32_t>(0);  // no reference, no math function
    }
    store.WriteValue<double>(1.0);
    store.WriteValue<double>(0.0);
    store.WriteValue<int32_t>(0);
    store.WriteValue<int32_t>(0);
    for (int i = 0; i < 3; ++i) {
        store.WriteString("");
    }
    store.WriteValue<int32_t>(2);
    store.WriteValue<int32_t>(0);
    store.WriteString("");
    CArchive load(store.GetBytes());
    CParameterValue value;
    value.Serialize(load);
    double number = 0;
    std::string text;
    // A UDINT needs four bytes and the value has two, so reads and writes must test the length
    // really held and not trust the type; otherwise they would run past the buffer.
    EXPECT_FALSE(value.GetScaledValue(number));
    EXPECT_FALSE(value.SetScaledValueWith(1, 0, 7));
    EXPECT_FALSE(value.GetValueText(text, 2));
    EXPECT_FALSE(value.SetScaledValueText(1, 0, "7", 0));
    EXPECT_EQ(Hex(value.Data()), "1122");
}

TEST(ParameterAccess, AccessTexts)
{
    const struct {
        const char* text;
        int32_t code;
        bool ok;
    } cases[] = {{"const", 1, true},      {"read", 2, true}, {"write", 3, true}, {"readWrite", 4, true},
                 {"noAccess", 5, true},   {"ro", 2, true},   {"wo", 3, true},    {"rw", 4, true},
                 {"ReadWrite", 0, false}, {"RW", 0, false},  {"", 0, false}};
    for (const auto& c : cases) {
        CParameterAccess access;
        // Starts from a code that no text yields, which shows that an unknown text resets the code
        // to 0 instead of leaving the old one. The comparison respects case, so "rw" is known and
        // "RW" is not.
        access.m_code = 9;
        EXPECT_EQ(access.SetAccessText(c.text), c.ok) << c.text;
        EXPECT_EQ(access.m_code, c.code) << c.text;
    }
}

TEST(SpinnerMode, SetsKnownKindsAndArchivesTwentyBytes)
{
    CParameterSpinnerMode mode;
    // The kind is matched by exact case. A refused kind also drops the other arguments: the bytes
    // stored below hold none of 2.0, 3 and 4.
    EXPECT_FALSE(mode.Set("Factor", 2.0, 3, 4));
    EXPECT_EQ(mode.m_kind, 0);
    CArchive store;
    mode.Serialize(store);
    // Twenty bytes: 4 for the kind, 8 for the factor as a double, and 4 for each of two integers.
    EXPECT_EQ(Hex(store.GetBytes()), "0000000000000040e17a843f0100000001000000");
    EXPECT_TRUE(mode.Set("factorWhenPressed", 2.0, 3, 4));
    EXPECT_EQ(mode.m_kind, 3);
    auto clone = mode.Clone();
    clone->m_delta = 9;
    EXPECT_EQ(mode.m_delta, 3u);
    CArchive load(store.GetBytes());
    // Loads the state stored before the successful Set, so the defaults must overwrite what that
    // call put in; the delta goes from 3 back to 1.
    mode.Serialize(load);
    // This is 0.01 rounded to a float and widened to double, so a comparison with the double 0.01
    // would fail.
    EXPECT_EQ(mode.m_factor, 0.009999999776482582);
    EXPECT_EQ(mode.m_delta, 1u);
}

}  // namespace
}  // namespace arvo
