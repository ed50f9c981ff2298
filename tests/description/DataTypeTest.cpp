#include "description/ParameterArrayDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "platform/Archive.h"
#include "description/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace arvo {
namespace {

using test::Hex;
using test::SimpleType;
using test::StructOf;

struct NameCase {
    const char* name;
    int32_t code;
    uint32_t sizeBits;
    uint32_t typeSizeBits;
    double min;
    double max;
};

TEST(SimpleDataType, NamesGiveCodeSizesAndRange)
{
    const NameCase cases[] = {
        {"SINT", 1, 8, 8, -128, 127},
        {"CHAR", 1, 8, 8, -128, 127},
        {"INT", 2, 16, 16, -32768, 32767},
        {"DINT", 3, 32, 32, -2147483648.0, 2147483647.0},
        {"LINT", 4, 64, 64, -9223372036854775808.0, 9223372036854775807.0},
        {"BYTE", 5, 8, 8, 0, 255},
        {"WORD", 6, 16, 16, 0, 65535},
        {"DWORD", 7, 32, 32, 0, 4294967295.0},
        {"LWORD", 8, 64, 64, 0, 18446744073709551615.0},
        {"FLOAT", 9, 32, 32, -3.4028234663852886e38, 3.4028234663852886e38},
        {"BOOLEAN", 15, 1, 8, 0, 1},
        {"IDENTITY", 5, 8, 8, 0, 255},
        {"BIT3", 5, 3, 8, 0, 7},
        {"BITARR16", 6, 16, 16, 0, 65535},
        {"INTEGER24", 3, 24, 32, -8388608, 8388607},
        {"INTEGER40", 4, 40, 64, -549755813888.0, 549755813887.0},
        {"UNSIGNED24", 7, 24, 32, 0, 16777215},
        {"UNSIGNED56", 8, 56, 64, 0, 72057594037927935.0},
        {"REAL64", 9, 64, 32, -3.4028234663852886e38, 3.4028234663852886e38},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CParameterSimpleDataType type = SimpleType(c.name);
        EXPECT_EQ(type.GetTypeCode(), c.code);
        EXPECT_EQ(type.GetSize(kSizeUnitBit), c.sizeBits);
        EXPECT_EQ(type.GetTypeSize(kSizeUnitBit), c.typeSizeBits);
        EXPECT_EQ(type.GetTypeSize(kSizeUnitByte), c.typeSizeBits / 8);
        double min = 0;
        double max = 0;
        ASSERT_TRUE(type.GetScaledLimits(1.0, 0.0, min, max));
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST(SimpleDataType, StringNamesKeepTheSizeAndUnknownNamesChangeNothing)
{
    CParameterSimpleDataType type;
    EXPECT_TRUE(type.SetTypeName("VISIBLE_STRING"));
    EXPECT_EQ(type.GetTypeCode(), kTypeString);
    EXPECT_EQ(type.GetSize(kSizeUnitBit), 0u);
    EXPECT_FALSE(type.SetTypeName("string"));
    EXPECT_EQ(type.GetTypeCode(), kTypeString);
    EXPECT_TRUE(type.SetSize("byte", 8));
    EXPECT_EQ(type.GetSize(kSizeUnitBit), 64u);
    EXPECT_TRUE(type.SetSize("bit", 0));
    EXPECT_EQ(type.GetSize(kSizeUnitByte), 0u);
    EXPECT_FALSE(type.SetSize("Byte", 4));
    EXPECT_EQ(type.GetSize(kSizeUnitBit), 0u);
}

// A description may not make one parameter take gigabytes: a size beyond the bound is no size.
TEST(SimpleDataType, SizesBeyondTheBoundAreRefused)
{
    struct SCase {
        const char* unit;
        uint32_t count;
        bool taken;
    };
    const SCase k_Cases[] = {
        {"byte", k_MaxDataTypeBytes, true},    {"byte", k_MaxDataTypeBytes + 1, false},    {"byte", 0xFFFFFFFF, false},
        {"bit", k_MaxDataTypeBytes * 8, true}, {"bit", k_MaxDataTypeBytes * 8 + 1, false}, {"bit", 0xFFFFFFFF, false},
    };
    for (const SCase& row : k_Cases) {
        CParameterSimpleDataType type;
        ASSERT_TRUE(type.SetTypeName("STRING"));
        EXPECT_EQ(type.SetSize(row.unit, row.count), row.taken) << row.unit << " " << row.count;
        EXPECT_EQ(type.GetTypeSize(kSizeUnitByte), row.taken ? type.GetSize(kSizeUnitByte) : 0u);
        EXPECT_LE(type.GetTypeSize(kSizeUnitByte), k_MaxDataTypeBytes);
    }
}

TEST(SimpleDataType, SixtyFourBitRangesSaturateAndFloatCoversNegativeNumbers)
{
    int64_t min = 0;
    int64_t max = 0;
    ASSERT_TRUE(SimpleType("ULINT").GetScaledLimitsInt64(1.0, 0.0, min, max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, std::numeric_limits<int64_t>::max());
    ASSERT_TRUE(SimpleType("FLOAT").GetScaledLimitsInt64(1.0, 0.0, min, max));
    EXPECT_EQ(min, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(max, std::numeric_limits<int64_t>::max());
    uint64_t umin = 1;
    uint64_t umax = 0;
    ASSERT_TRUE(SimpleType("UINT").GetScaledLimitsUInt64(2.0, 10.0, umin, umax));
    EXPECT_EQ(umin, 10u);
    EXPECT_EQ(umax, 131080u);
    EXPECT_FALSE(SimpleType("VISIBLE_STRING").GetScaledLimitsUInt64(1.0, 0.0, umin, umax));
}

TEST(SimpleDataType, BooleanListsItsTwoValues)
{
    std::list<std::string> texts{"old"};
    EXPECT_FALSE(SimpleType("INT").GetValueTexts(1.0, 0.0, texts));
    EXPECT_EQ(texts, std::list<std::string>{"old"});
    ASSERT_TRUE(SimpleType("BOOLEAN").GetValueTexts(1.0, 0.0, texts));
    EXPECT_EQ(texts, (std::list<std::string>{"False", "True"}));
    std::list<double> values;
    ASSERT_TRUE(SimpleType("BOOLEAN").GetValueList(1.0, 0.0, values));
    EXPECT_EQ(values, (std::list<double>{0.0, 1.0}));
}

TEST(DataTypeArchive, SimpleTypeIsCodeUnitAndCount)
{
    CArchive store;
    StoreParameterDataType(store, SimpleType("UNSIGNED8"));
    // The kind code, then the type's own form: code, unit, count.
    EXPECT_EQ(Hex(store.GetBytes()),
              "05000000"
              "050000000200000001000000");
    CArchive load(store.GetBytes());
    const auto loaded = LoadParameterDataType(load);
    EXPECT_EQ(loaded->GetTypeCode(), kTypeUsint);
    EXPECT_EQ(loaded->GetSize(kSizeUnitBit), 8u);
}

TEST(DataTypeArchive, ArraysStructuresAndDepthLimit)
{
    const CParameterSimpleDataType element = SimpleType("UNSIGNED16");
    CParameterArrayDataType array;
    array.SetDefinition("arr", 0, 3, &element, "");
    CParameterStructDataType record = StructOf({"BIT1", "UNSIGNED8"});
    record.AddVariable("list", &array, "", CLabels(), "");
    CArchive store;
    StoreParameterDataType(store, record);
    CArchive load(store.GetBytes());
    const auto loaded = LoadParameterDataType(load);
    EXPECT_EQ(loaded->GetSize(kSizeUnitBit), record.GetSize(kSizeUnitBit));
    EXPECT_TRUE(load.IsBufferEmpty());

    // Arrays of arrays nested past the limit are refused instead of recursing without end.
    std::unique_ptr<CParameterDataType> nested = element.Clone();
    for (int depth = 0; depth < 40; ++depth) {
        CParameterArrayDataType outer;
        outer.SetDefinition("a", 0, 0, nested.get(), "");
        nested = outer.Clone();
    }
    CArchive deep;
    StoreParameterDataType(deep, *nested);
    CArchive deepLoad(deep.GetBytes());
    EXPECT_THROW(LoadParameterDataType(deepLoad), CArchiveException);
}

TEST(DataTypeArchive, TruncatedOrLyingArchivesRaise)
{
    CArchive store;
    StoreParameterDataType(store, StructOf({"UNSIGNED8", "UNSIGNED8"}));
    std::vector<uint8_t> bytes = store.GetBytes();
    bytes.resize(bytes.size() - 3);
    CArchive truncated(bytes);
    EXPECT_THROW(LoadParameterDataType(truncated), CArchiveException);

    // A structure claiming two billion members with no bytes behind the count.
    CArchive lying;
    lying.WriteValue<int32_t>(kTypeStruct);
    lying.WriteValue<int32_t>(kTypeStruct);
    lying.WriteString("s");
    lying.WriteValue<int32_t>(0x7FFFFFFF);
    CArchive lyingLoad(lying.GetBytes());
    EXPECT_THROW(LoadParameterDataType(lyingLoad), CArchiveException);

    // A simple type whose archived code claims a structure.
    CArchive mismatch;
    mismatch.WriteValue<int32_t>(kTypeUsint);
    mismatch.WriteValue<int32_t>(kTypeStruct);
    mismatch.WriteValue<int32_t>(2);
    mismatch.WriteValue<int32_t>(1);
    CArchive mismatchLoad(mismatch.GetBytes());
    EXPECT_THROW(LoadParameterDataType(mismatchLoad), CArchiveException);
}

TEST(ArrayDataType, SizeIsElementsTimesCountAndZeroWhenLimitsAreReversed)
{
    const CParameterSimpleDataType element = SimpleType("UNSIGNED16");
    CParameterArrayDataType array;
    array.SetDefinition("arr", 0, 3, &element, "");
    EXPECT_EQ(array.GetSize(kSizeUnitBit), 64u);
    array.SetDefinition("arr", 5, 2, &element, "");
    EXPECT_EQ(array.GetSize(kSizeUnitBit), 0u);
    EXPECT_EQ(array.GetTypeSize(kSizeUnitByte), 0u);
    EXPECT_FALSE(array.SetElementType(nullptr));
    EXPECT_EQ(array.GetSize(kSizeUnitBit), 0u);
}

struct PackCase {
    std::initializer_list<const char*> members;
    uint32_t sizeBits;
    uint32_t typeSizeBits;
};

TEST(StructDataType, MembersPackIntoStorageUnits)
{
    const PackCase cases[] = {
        {{"BIT1", "BIT3", "UNSIGNED8", "BIT2"}, 18, 24},
        {{"UNSIGNED16", "BIT1"}, 17, 24},
        {{"UNSIGNED24", "UNSIGNED8"}, 40, 40},
        {{"BIT4", "BOOLEAN", "BIT3"}, 8, 8},
        {{}, 0, 0},
    };
    for (const PackCase& c : cases) {
        const CParameterStructDataType type = StructOf(c.members);
        EXPECT_EQ(type.GetSize(kSizeUnitBit), c.sizeBits);
        EXPECT_EQ(type.GetTypeSize(kSizeUnitBit), c.typeSizeBits);
    }
}

TEST(StructDataType, MemberPositionsFollowTheStorageUnits)
{
    const CParameterStructDataType type = StructOf({"BIT1", "BIT3", "UNSIGNED8", "BIT2"});
    const struct {
        const char* name;
        uint32_t byte;
        uint32_t bit;
        uint32_t length;
    } cases[] = {{"m0", 0, 0, 1}, {"m1", 0, 1, 3}, {"m2", 1, 0, 8}, {"m3", 2, 0, 2}};
    for (const auto& c : cases) {
        MemberPosition position;
        ASSERT_TRUE(type.GetMemberPosition(c.name, position)) << c.name;
        EXPECT_EQ(position.byteOffset, c.byte) << c.name;
        EXPECT_EQ(position.bitOffset, c.bit) << c.name;
        EXPECT_EQ(position.bitLength, c.length) << c.name;
    }
    MemberPosition position;
    EXPECT_FALSE(type.GetMemberPosition("absent", position));

    // A nested structure's member counts from where the nested structure lies.
    CParameterStructDataType outer = StructOf({"UNSIGNED16"});
    outer.AddVariable("inner", &type, "", CLabels(), "");
    ASSERT_TRUE(outer.GetMemberPosition("m2", position));
    EXPECT_EQ(position.byteOffset, 3u);
    EXPECT_EQ(position.bitOffset, 0u);
}

TEST(StructDataType, MemberFormatComesFromDisplayTextOrType)
{
    const CParameterSimpleDataType integer = SimpleType("UINT");
    const CParameterSimpleDataType boolean = SimpleType("BOOLEAN");
    CParameterStructDataType type;
    type.AddVariable("hex", &integer, "", CLabels(), "hex");
    type.AddVariable("HEX", &integer, "", CLabels(), "HEX");
    type.AddVariable("flag", &boolean, "", CLabels(), "");
    EXPECT_EQ(type.FindVariable("hex")->m_textFormat, 3);
    EXPECT_EQ(type.FindVariable("HEX")->m_textFormat, 4);
    EXPECT_EQ(type.FindVariable("flag")->m_textFormat, 6);
    EXPECT_EQ(type.FindVariable(""), nullptr);
}

TEST(DataTypeKinds, ClassNamesCompareWithoutAsciiCase)
{
    EXPECT_TRUE(SimpleType("INT").IsClass("cparametersimpledatatype"));
    EXPECT_FALSE(SimpleType("INT").IsClass("CParameterSimpleDataTyp"));
    EXPECT_TRUE(StructOf({}).IsClass("CPARAMETERSTRUCTDATATYPE"));
    EXPECT_EQ(CreateParameterDataType(7)->GetTypeCode(), kTypeNone);
    EXPECT_TRUE(CreateParameterDataType(13)->IsClass(kEnumDataTypeClass));
}

}  // namespace
}  // namespace arvo
