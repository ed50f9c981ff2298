// tests/description/ObjectEntryTest.cpp
#include "dictionary/ObjectEntry.h"
#include "dictionary/ObjectFilter.h"
#include "dictionary/StructuredObjectEntry.h"
#include "platform/Archive.h"
#include "util/XmlParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

namespace arvo {
namespace {

TEST(ObjectEntryTexts, DataTypeFromShortText)
{
    // Matching depends on the spelling: "INT" is 3, but "Int" and "iNT" are unknown and give 0.
    // Array names are matched by their beginning, ignoring case, so "aRRAYofInt" gives 100 while
    // "Arr" is too short.
    const struct {
        const char* text;
        uint32_t code;
    } cases[] = {
        {"BOOL", 1},    {"Boolean", 1},        {"INT", 3},     {"Int", 0},          {"iNT", 0}, {"domain", 15},
        {"STRUCT", 10}, {"VISIBLE_STRING", 9}, {"Array", 100}, {"aRRAYofInt", 100}, {"Arr", 0}, {"", 0},
        {"UDINT", 7},   {"BYTE", 5},           {"UInt64", 27}, {"float", 0},
        // The CiA 301 and IEC names of the types beyond the families' own; a Unicode string stays one.
        {"UNICODE_STRING", 11}, {"TIME_OF_DAY", 12}, {"UNSIGNED24", 22}, {"INTEGER56", 20}, {"REAL64", 17},
        {"UINT48", 25},         {"LREAL", 17},       {"Int40", 18},      {"UnicodeString", 11},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        // Starts from a known type, so that a 0 afterwards proves the unknown text has overwritten
        // it and not merely been ignored.
        entry.SetDataType(kObjUInt32);
        // The answer is true for unknown texts as well. Callers have to look at m_dataType for 0
        // to notice one.
        EXPECT_TRUE(entry.SetDataTypeText(c.text));
        EXPECT_EQ(entry.m_dataType, c.code) << c.text;
    }
}

TEST(ObjectEntryTexts, DataTypeCodesAndTheirTexts)
{
    // The integer types are read from a long text ending in "Integer" but written without that
    // word, hence the two columns. A size of 0 stands for types without a fixed length and for the
    // unknown type.
    const struct {
        uint32_t code;
        const char* shortText;
        const char* longRead;
        const char* longWritten;
        uint32_t size;
    } cases[] = {
        {0, "Unknown", "Unknown", "Unknown", 0},
        {1, "Boolean", "Boolean", "Boolean", 1},
        {2, "Int8", "Signed 8-Bit Integer", "Signed 8-Bit", 1},
        {3, "Int16", "Signed 16-Bit Integer", "Signed 16-Bit", 2},
        {4, "Int32", "Signed 32-Bit Integer", "Signed 32-Bit", 4},
        {5, "UInt8", "Unsigned 8-Bit Integer", "Unsigned 8-Bit", 1},
        {6, "UInt16", "Unsigned 16-Bit Integer", "Unsigned 16-Bit", 2},
        {7, "UInt32", "Unsigned 32-Bit Integer", "Unsigned 32-Bit", 4},
        {8, "Float", "32-Bit Floating Point", "32-Bit Floating Point", 4},
        {9, "String", "String", "String", 0},
        {10, "Struct", "Struct", "Struct", 0},
        {15, "Domain", "Domain", "Domain", 0},
        {21, "Int64", "Signed 64-Bit Integer", "Signed 64-Bit", 8},
        {27, "UInt64", "Unsigned 64-Bit Integer", "Unsigned 64-Bit", 8},
        // The other CiA 301 types, with the sizes CiA 301 gives them.
        {11, "UnicodeString", "Unicode String", "Unicode String", 0},
        {12, "TimeOfDay", "Time of Day", "Time of Day", 6},
        {13, "TimeDifference", "Time Difference", "Time Difference", 6},
        {16, "Int24", "Signed 24-Bit Integer", "Signed 24-Bit", 3},
        {17, "Real64", "64-Bit Floating Point", "64-Bit Floating Point", 8},
        {18, "Int40", "Signed 40-Bit Integer", "Signed 40-Bit", 5},
        {19, "Int48", "Signed 48-Bit Integer", "Signed 48-Bit", 6},
        {20, "Int56", "Signed 56-Bit Integer", "Signed 56-Bit", 7},
        {22, "UInt24", "Unsigned 24-Bit Integer", "Unsigned 24-Bit", 3},
        {24, "UInt40", "Unsigned 40-Bit Integer", "Unsigned 40-Bit", 5},
        {25, "UInt48", "Unsigned 48-Bit Integer", "Unsigned 48-Bit", 6},
        {26, "UInt56", "Unsigned 56-Bit Integer", "Unsigned 56-Bit", 7},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        entry.SetDataType(c.code);
        EXPECT_EQ(entry.GetDataTypeText(), c.shortText);
        EXPECT_EQ(entry.GetDataTypeLongText(), c.longWritten);
        EXPECT_EQ(entry.GetDataTypeSize(), c.size);
        // A second entry is used so that the code can only come from the long text, not from the
        // SetDataType call above.
        CObjectEntry fromLong;
        fromLong.SetDataTypeLongText(c.longRead);
        EXPECT_EQ(fromLong.m_dataType, c.code) << c.longRead;
    }
    CObjectEntry odd;
    // Codes without a type are not stored but turned into 0. The object is used again for all
    // four, so the check also holds from one call to the next.
    for (const uint32_t reserved : {14u, 23u, 28u, 99u}) {
        odd.SetDataType(reserved);
        EXPECT_EQ(odd.m_dataType, 0u) << reserved;
    }
    // 100 is the code that array names give. It has no short text, not even the "Unknown" that
    // code 0 has.
    odd.SetDataType(100);
    EXPECT_EQ(odd.GetDataTypeText(), "");
}

TEST(ObjectEntryTexts, AccessAndPdoMapping)
{
    // The three RW variants keep separate codes, 0, 1 and 2, but are all shown as "RW", so the
    // variant is lost in the text. An unknown word such as "read" answers false and still sets a
    // code, 4, which is read-only.
    const struct {
        const char* text;
        bool known;
        uint32_t code;
        const char* shown;
    } access[] = {
        {"rw", true, 0, "RW"}, {"RWR", true, 1, "RW"},      {"rww", true, 2, "RW"},   {"WO", true, 3, "WO"},
        {"ro", true, 4, "RO"}, {"CONST", true, 5, "Const"}, {"read", false, 4, "RO"},
    };
    for (const auto& c : access) {
        CObjectEntry entry;
        EXPECT_EQ(entry.SetAccessTypeText(c.text), c.known) << c.text;
        EXPECT_EQ(entry.m_accessType, c.code);
        std::string text;
        EXPECT_TRUE(entry.GetAccessTypeText(text, false));
        EXPECT_EQ(text, c.shown);
    }
    CObjectEntry entry;
    std::string text;
    // The second argument selects the lower-case form, so "Const" becomes "const".
    entry.m_accessType = 5;
    EXPECT_TRUE(entry.GetAccessTypeText(text, true));
    EXPECT_EQ(text, "const");
    // 6 lies just past the last access code. The call fails and also empties the text, which still
    // held "const" from the call before.
    entry.m_accessType = 6;
    EXPECT_FALSE(entry.GetAccessTypeText(text, false));
    EXPECT_EQ(text, "");

    // The direction is not kept: "optional", "TR", "t", "RPDO" and "default" all become 1. An
    // unknown or empty text answers false but writes 0 all the same, so a failed call does not
    // leave the old mapping in place.
    const struct {
        const char* text;
        bool answer;
        uint32_t mapping;
    } pdo[] = {
        {"optional", true, 1}, {"TR", true, 1}, {"t", true, 1}, {"RPDO", true, 1},
        {"default", true, 1},  {"no", true, 0}, {"", false, 0}, {"yes", false, 0},
    };
    for (const auto& c : pdo) {
        CObjectEntry mapped;
        // 3 is not among the expected results, so it shows whether the call has written the field.
        mapped.m_pdoMapping = 3;
        EXPECT_EQ(mapped.SetPdoMappingText(c.text), c.answer) << c.text;
        EXPECT_EQ(mapped.m_pdoMapping, c.mapping) << c.text;
    }
}

TEST(ObjectEntryTexts, ValueFormatFromDefaultValue)
{
    // The format follows the number and not the node part in front: 0x180 and 384 are the same
    // offset, yet one gives hexadecimal and the other decimal. "1A" has no prefix, but its letter
    // digit is enough. A text without a number answers false and falls back to decimal.
    const struct {
        const char* text;
        bool answer;
        int32_t format;
    } cases[] = {
        {"$NODEID+0x180", true, kObjValueHexadecimal},
        {"$NODEID+384", true, kObjValueDecimal},
        {"Unknown", false, kObjValueDecimal},
        {"1A", true, kObjValueHexadecimal},
        {"100", true, kObjValueDecimal},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        EXPECT_EQ(entry.DetectValueFormat(c.text), c.answer) << c.text;
        EXPECT_EQ(entry.m_valueFormat, c.format) << c.text;
        CObjectEntry byDefault;
        // Setting a default value runs the same detection, so it changes the display format as a
        // side effect. It answers true even for "Unknown", where the detection itself answers
        // false.
        EXPECT_TRUE(byDefault.SetDefaultValue(c.text));
        EXPECT_EQ(byDefault.m_valueFormat, c.format);
    }
}

TEST(ObjectEntryValues, TextToBytesAndBack)
{
    // The prefix of the input decides how it is read, the format decides how it is written: "0x10"
    // in decimal format comes back as "16". Bytes are stored low byte first, so 4000000000, which
    // is 0xEE6B2800, becomes 00 28 6B EE. A Boolean takes two bytes here.
    const struct {
        uint32_t type;
        int32_t format;
        const char* in;
        bool parsed;
        // Expected for refused texts as well: "abc" for a UInt16 leaves two zero bytes, not an
        // empty value, and so reads back as "0".
        std::vector<uint8_t> bytes;
        const char* out;
    } cases[] = {
        {kObjBoolean, kObjValueHexadecimal, "true", true, {0x01, 0x00}, "TRUE"},
        // A text that is no Boolean is refused (it read as FALSE, without a word); 1 and 0 are.
        {kObjBoolean, kObjValueDecimal, "yes", false, {0x00, 0x00}, "FALSE"},
        {kObjBoolean, kObjValueDecimal, "1", true, {0x01, 0x00}, "TRUE"},
        {kObjBoolean, kObjValueDecimal, "False", true, {0x00, 0x00}, "FALSE"},
        {kObjUInt8, kObjValueHexadecimal, "0x10", true, {0x10}, "0x10"},
        {kObjUInt8, kObjValueDecimal, "0x10", true, {0x10}, "16"},
        {kObjInt16, kObjValueHexadecimal, "-2", true, {0xFE, 0xFF}, "0xFFFE"},
        {kObjInt16, kObjValueDecimal, "-2", true, {0xFE, 0xFF}, "-2"},
        {kObjInt8, kObjValueDecimal, "-128", true, {0x80}, "-128"},
        {kObjInt32, kObjValueHexadecimal, "-1", true, {0xFF, 0xFF, 0xFF, 0xFF}, "0xFFFFFFFF"},
        {kObjUInt32, kObjValueDecimal, "4000000000", true, {0x00, 0x28, 0x6B, 0xEE}, "4000000000"},
        {kObjUInt16, kObjValueDecimal, "abc", false, {0x00, 0x00}, "0"},
        // A real is written as the shortest text that reads back to its bits (it was "%.3f").
        {kObjFloat, kObjValueHexadecimal, "1.5", true, {0x00, 0x00, 0xC0, 0x3F}, "1.5"},
        {kObjFloat, kObjValueDecimal, "0x3FC00000", true, {0x00, 0x00, 0xC0, 0x3F}, "1.5"},
        {kObjFloat, kObjValueDecimal, "0.0001", true, {0x17, 0xB7, 0xD1, 0x38}, "1e-04"},
        {kObjFloat, kObjValueDecimal, "0x7F800000", true, {0x00, 0x00, 0x80, 0x7F}, "0x7F800000"},
        {kObjUInt8, kObjValueDecimal, "0x", false, {0x00}, "0"},
        // Code 10, OCTET_STRING: hexadecimal digit pairs.
        {kObjStruct, kObjValueDecimal, "0123456789abcdef", true, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
         "0123456789ABCDEF"},
        {kObjInt64,
         kObjValueHexadecimal,
         "-2",
         true,
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "0xFFFFFFFFFFFFFFFE"},
        {kObjUInt64, kObjValueDecimal, "18446744073709551615", true, std::vector<uint8_t>(8, 0xFF),
         "18446744073709551615"},
        {kObjString, kObjValueDecimal, "Int8", true, {'I', 'n', 't', '8', 0}, "Int8"},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        // The type has to be set before the text, since it decides how the text is read and how
        // many bytes are stored.
        entry.SetDataType(c.type);
        // Set directly, without a default value, so that the same number can be tried in both
        // formats.
        entry.m_valueFormat = c.format;
        EXPECT_EQ(entry.SetValueText(c.in), c.parsed) << c.in;
        EXPECT_EQ(entry.GetValueBytes(), c.bytes) << c.in;
        std::string text;
        // The text is read after refused inputs too, since those leave a valid zero of the right
        // size.
        EXPECT_TRUE(entry.GetValueText(text)) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(ObjectEntryValues, RefusedReadsAndSizes)
{
    CObjectEntry entry;
    entry.SetDataType(kObjUInt32);
    std::string text;
    EXPECT_FALSE(entry.GetValueText(text));  // no value
    const uint8_t two[] = {1, 2};
    // SetValue accepts a length that does not fit the type. The mismatch comes to light when the
    // value is turned into text, since a UInt32 needs four bytes and has two.
    EXPECT_TRUE(entry.SetValue(two, 2));
    EXPECT_FALSE(entry.GetValueText(text));  // not the type size
    // Length 0 is refused and clears the value at the same time, so the two bytes stored before
    // are gone.
    EXPECT_FALSE(entry.SetValue(two, 0));
    EXPECT_TRUE(entry.GetValueBytes().empty());

    const uint8_t four[] = {1, 2, 3, 4};
    EXPECT_TRUE(entry.SetValue(four, 4));
    uint8_t buffer[4] = {};
    // The caller's buffer must hold the whole value. Three bytes for a four-byte value fail
    // outright instead of giving a shortened copy.
    EXPECT_FALSE(entry.GetValue(buffer, 3));
    EXPECT_FALSE(entry.GetValue(nullptr, 4));
    EXPECT_TRUE(entry.GetValue(buffer, 4));
    EXPECT_EQ(buffer[3], 4);

    // The stored bytes are still there, but access now forbids reading. GetValueText answers true
    // with a message in place of the value, while GetValue answers false, so success of the text
    // call does not mean that a value was read.
    entry.m_accessType = kObjAccessWO;
    EXPECT_TRUE(entry.GetValueText(text));
    EXPECT_EQ(text, "Can't be read!");
    EXPECT_FALSE(entry.GetValue(buffer, 4));

    CObjectEntry domain;
    domain.SetDataType(kObjDomain);
    // A domain takes no value from text, and unlike a refused number it is left with no bytes at
    // all.
    EXPECT_FALSE(domain.SetValueText("1"));
    EXPECT_TRUE(domain.GetValueBytes().empty());

    // A string value stops at its first zero, in the text as in the stored bytes.
    CObjectEntry string;
    string.SetDataType(kObjString);
    // The length is given because a string built from the literal alone would already end at the
    // zero, and the entry would not see the "cd" behind it.
    EXPECT_TRUE(string.SetValueText(std::string("ab\0cd", 5)));
    // Three bytes are stored: the two letters and the closing zero, which belongs to the value but
    // not to the text.
    EXPECT_EQ(string.GetValueBytes(), (std::vector<uint8_t>{'a', 'b', 0}));
    EXPECT_TRUE(string.GetValueText(text));
    EXPECT_EQ(text, "ab");
}

TEST(ObjectEntryFlags, WritableAndReadableByAccessAndObjFlags)
{
    // On an RW entry the flags take rights away: 1 forbids writing, 2 forbids reading and 3
    // forbids both. An empty text takes nothing away, and neither does "0x1", so the flags are not
    // understood as hexadecimal.
    const struct {
        uint32_t access;
        const char* flags;
        bool writable;
        bool readable;
    } cases[] = {
        {kObjAccessRW, "0", true, true},     {kObjAccessRW, "1", false, true},  {kObjAccessRW, "2", true, false},
        {kObjAccessRW, "3", false, false},   {kObjAccessRW, "0x1", true, true}, {kObjAccessRWR, "", true, true},
        {kObjAccessRWW, "0", true, true},    {kObjAccessWO, "0", false, false}, {kObjAccessRO, "0", false, true},
        {kObjAccessConst, "0", false, true},
    };
    for (const auto& c : cases) {
        CObjectEntry entry;
        entry.m_accessType = c.access;
        // The flags are given as text, as they are kept in m_objFlags; the answers below combine
        // them with the access type.
        entry.SetObjFlags(c.flags);
        EXPECT_EQ(entry.IsWritable(), c.writable) << c.access << " " << c.flags;
        EXPECT_EQ(entry.IsReadable(), c.readable) << c.access << " " << c.flags;
    }
}

TEST(ObjectEntry, IdentityLookupsAndReset)
{
    CObjectEntry entry;
    EXPECT_TRUE(entry.SetIndexText("0x6040"));
    EXPECT_TRUE(entry.SetSubIndexText("2"));
    EXPECT_EQ(entry.FindEntry(0x6040, 2), &entry);
    // 0x102 has 2 as its low byte. Cutting the argument down to eight bits would wrongly find this
    // entry.
    EXPECT_EQ(entry.FindEntry(0x6040, 0x102), nullptr);
    // An index is read as hexadecimal with or without the prefix, so "6041" is 0x6041 and not the
    // decimal number.
    EXPECT_TRUE(entry.SetIndexText("6041"));
    EXPECT_EQ(entry.m_index, 0x6041);
    // One bad digit refuses the whole text and resets the index to 0; neither the leading 1 nor
    // the old 0x6041 remains.
    EXPECT_FALSE(entry.SetIndexText("0x1G"));
    EXPECT_EQ(entry.m_index, 0);
    // The object type does not take the hexadecimal prefix that the index allows, and a refused
    // text sets it to 0.
    EXPECT_FALSE(entry.SetObjectTypeText("0x7"));
    EXPECT_EQ(entry.m_objectType, 0);
    // Levels are separated by semicolons and compared with regard to case. Asking for the empty
    // level succeeds, so a caller without a level is not shut out.
    entry.m_userLevels = "Expert;Service";
    EXPECT_TRUE(entry.HasUserLevel("Service"));
    EXPECT_TRUE(entry.HasUserLevel(""));
    EXPECT_FALSE(entry.HasUserLevel("service"));
    // Class names, unlike user levels, are compared without regard to case.
    EXPECT_TRUE(entry.IsClass("cobjectentry"));
    EXPECT_FALSE(entry.IsVisible());  // no filter yet

    entry.SetDataType(kObjUInt8);
    entry.SetValueText("1");
    // Declared after the entry and so destroyed before it. Nothing may use the entry's filter once
    // the test body has ended.
    CObjectFilter filter;
    entry.SetObjectFilter(&filter);
    entry.Reset();
    EXPECT_EQ(entry.m_objFlags, "0");
    EXPECT_EQ(entry.m_accessType, kObjAccessRO);
    EXPECT_TRUE(entry.GetValueBytes().empty());
    // Reset puts the entry's own data back to its defaults but keeps the filter, which belongs to
    // the surroundings. Losing it would make the entry invisible, as it was above before a filter
    // was set.
    EXPECT_EQ(entry.m_filter, &filter);
}

// Fills the fields with values that differ from the defaults, so that a field forgotten by the
// archive or the XML shows up in the comparison. The caller owns the entry.
std::unique_ptr<CObjectEntry> MakeMember(uint16_t index, uint8_t subIndex, const std::string& name)
{
    auto owned = std::make_unique<CObjectEntry>();
    CObjectEntry& entry = *owned;
    entry.m_index = index;
    entry.m_subIndex = subIndex;
    entry.m_parameterName = name;
    entry.SetDataType(kObjUInt16);
    entry.m_accessType = kObjAccessRW;
    entry.SetLowLimit("0");
    entry.SetHighLimit("0xFFFF");
    // Also switches the value format to hexadecimal, because the text has a prefix. The archive
    // test below relies on this.
    entry.SetDefaultValue("0x10");
    entry.SetObjFlags("2");
    entry.SetMultiplierAndUnit(0.5f, "mA");
    entry.m_pdoMapping = 3;
    entry.m_userLevels = "Expert";
    entry.m_objectType = 7;
    return owned;
}

// Compares the describing fields. The value bytes, the value format and the PDO mapping are left
// out, so tests that care about them check them on their own.
void ExpectSameFields(const CObjectEntry& a, const CObjectEntry& b)
{
    EXPECT_EQ(a.m_index, b.m_index);
    EXPECT_EQ(a.m_subIndex, b.m_subIndex);
    EXPECT_EQ(a.m_parameterName, b.m_parameterName);
    EXPECT_EQ(a.m_objectType, b.m_objectType);
    EXPECT_EQ(a.m_userLevels, b.m_userLevels);
    EXPECT_EQ(a.m_dataType, b.m_dataType);
    EXPECT_EQ(a.m_accessType, b.m_accessType);
    EXPECT_EQ(a.m_lowLimit, b.m_lowLimit);
    EXPECT_EQ(a.m_highLimit, b.m_highLimit);
    EXPECT_EQ(a.m_defaultValue, b.m_defaultValue);
    EXPECT_EQ(a.m_objFlags, b.m_objFlags);
    EXPECT_EQ(a.m_unit, b.m_unit);
    EXPECT_EQ(a.m_multiplier, b.m_multiplier);
}

TEST(ObjectEntryArchive, StructuredEntryLoadsBackWithItsMembersInOrder)
{
    CStructuredObjectEntry structured;
    structured.m_index = 0x1018;
    structured.m_parameterName = "Identity";
    structured.m_objectType = 9;
    auto first = MakeMember(0x1018, 1, "Vendor");
    // Gives the first member a current value, so that its absence after loading means something.
    first->SetValueText("0x22");
    ASSERT_TRUE(structured.AddEntry(first.get()));
    // The product member is a temporary and is gone after this line; the structured entry has its
    // own copy.
    ASSERT_TRUE(structured.AddEntry(MakeMember(0x1018, 2, "Product").get()));

    CArchive store;
    structured.Serialize(store);
    CArchive load(store.GetBytes());
    CStructuredObjectEntry loaded;
    loaded.Serialize(load);
    EXPECT_EQ(loaded.m_index, 0x1018);
    EXPECT_EQ(loaded.m_parameterName, "Identity");
    // This has to stop the test on a mismatch, because the loop below moves through the loaded
    // members without testing for their end.
    ASSERT_EQ(loaded.m_members.size(), 2u);
    auto member = loaded.m_members.begin();
    for (const auto& original : structured.m_members) {
        // Steps through the loaded members alongside the original ones, so a changed order would
        // show as differing fields.
        const auto& copy = static_cast<const CObjectEntry&>(**member++);
        ExpectSameFields(copy, static_cast<const CObjectEntry&>(*original));
        // The archive carries the description of an object and not its current value, so the 0x22
        // set above is not restored.
        EXPECT_TRUE(copy.GetValueBytes().empty());
        // The format is hexadecimal again after loading, in line with the default value "0x10".
        EXPECT_EQ(copy.m_valueFormat, kObjValueHexadecimal);
    }
}

// Loads the bytes into a fresh entry and answers the exception's cause and text.
template <typename Entry>
std::pair<CArchiveException::Cause, std::string> LoadFailure(std::vector<uint8_t> bytes)
{
    // Takes over the bytes, so callers can pass a changed copy and keep their own for the next
    // case.
    CArchive archive(std::move(bytes));
    Entry entry;
    try {
        entry.Serialize(archive);
    } catch (const CArchiveException& failure) {
        return {failure.GetCause(), failure.what()};
    }
    // Reached when nothing was thrown. The cause alone could be mistaken for a real generic
    // failure, so the text "loaded" is what tells the two apart.
    return {CArchiveException::Cause::Generic, "loaded"};
}

TEST(ObjectEntryArchive, BadRecordsRaiseNamingTheObject)
{
    auto entry = MakeMember(0x2000, 3, "Gain");
    CArchive store;
    entry->Serialize(store);
    std::vector<uint8_t> bytes = store.GetBytes();

    std::vector<uint8_t> badBase = bytes;
    // Changes the low byte of the leading schema number. It is read before the index and the name,
    // so the message can name neither: it shows an empty name and index 0.
    badBase[0] = 3;
    auto [cause, text] = LoadFailure<CObjectEntry>(badBase);
    EXPECT_EQ(cause, CArchiveException::Cause::BadSchema);
    EXPECT_EQ(text, "Object '' (Index 0)");

    // The second schema follows index (2), the name (1 + 4) and the object type and user levels.
    std::vector<uint8_t> badEntry = bytes;
    // The parts are the first schema (4), index (2), name length and "Gain" (1 + 4), object type
    // (1), and length and "Expert" (1 + 6), which makes 19. Changing the name or the user levels
    // in MakeMember moves this position.
    const size_t second = 4 + 2 + 1 + 4 + 1 + 1 + 6;
    // Stops the test if the layout has moved, since the next line would otherwise damage some
    // other field and the failure would be misleading.
    ASSERT_EQ(badEntry[second], 2);
    badEntry[second] = 1;
    std::tie(cause, text) = LoadFailure<CObjectEntry>(badEntry);
    EXPECT_EQ(cause, CArchiveException::Cause::BadSchema);
    // Index and name have been read by now, so they appear, with 0x2000 printed as decimal 8192.
    // The sub-index comes after the second schema and still shows 0 instead of 3.
    EXPECT_EQ(text, "Object 'Gain' (Index 8192, SubIndex 0)");

    // Works on the unchanged bytes, since both earlier cases altered copies. Cutting two bytes
    // makes the last read run past the end.
    bytes.resize(bytes.size() - 2);
    std::tie(cause, text) = LoadFailure<CObjectEntry>(bytes);
    EXPECT_EQ(cause, CArchiveException::Cause::EndOfFile);

    // A member of another class cannot be skipped.
    CStructuredObjectEntry structured;
    structured.m_parameterName = "Record";
    ASSERT_TRUE(structured.AddEntry(entry.get()));
    // The name is changed on the stored copy, after adding, so that the archive names a class
    // which the loader does not accept as a member.
    structured.m_members.front()->m_className = "CNestedEntry";
    CArchive nested;
    structured.Serialize(nested);
    std::tie(cause, text) = LoadFailure<CStructuredObjectEntry>(nested.GetBytes());
    EXPECT_EQ(cause, CArchiveException::Cause::BadClass);
    EXPECT_NE(text.find("CNestedEntry"), std::string::npos);

    // A member count the data cannot hold is refused before anything is allocated.
    CArchive huge;
    // Written by hand in the order the loader reads: schema 2, index 1, name "R", object type 9,
    // empty user levels, second schema 2 and then the member count. No member data follows the
    // count of 2147483647.
    huge << int32_t{2} << uint16_t{1} << std::string("R") << uint8_t{9} << std::string() << int32_t{2}
         << int32_t{0x7FFFFFFF};
    std::tie(cause, text) = LoadFailure<CStructuredObjectEntry>(huge.GetBytes());
    // Any archive exception will do here; what matters is that loading did not succeed.
    EXPECT_NE(text, "loaded");
}

TEST(ObjectEntryXml, ElementReadsBackEqual)
{
    // The name holds an ampersand and quotation marks, which must be escaped in an attribute.
    // Without that the text would not parse or the name would come back changed.
    auto entry = MakeMember(0x2001, 0x0A, "Current & \"limit\"");
    // The mapping is set to 0, replacing the 3 from MakeMember, and is checked separately below
    // because ExpectSameFields does not compare it.
    entry->m_pdoMapping = 0;
    XML_PARSER document;
    ASSERT_TRUE(entry->WriteXml(&document));
    std::string text;
    // Goes through text and a second parser rather than reading the first document again, so that
    // escaping and number formats are really put to the test.
    ASSERT_TRUE(document.SaveToString(&text));

    XML_PARSER parsed;
    ASSERT_TRUE(parsed.Parse(text));
    CObjectEntry loaded;
    loaded.ReadXml(&parsed);
    ExpectSameFields(loaded, *entry);
    EXPECT_EQ(loaded.m_pdoMapping, 0u);
    // Without a document to write into, the call answers false instead of using the null pointer.
    EXPECT_FALSE(entry->WriteXml(nullptr));
}

TEST(ObjectEntryXml, AbsentAndOddAttributes)
{
    XML_PARSER document;
    ASSERT_TRUE(
        document.Parse("<ObjectEntry Index=\"0x1000\" Multiplier=\"2.5\" PDOMapping=\"true\" DataType=\"\" "
                       "SubIndex=\"zz\"/>"));
    CObjectEntry entry;
    // Preset so that the test can tell a field left alone from one that was overwritten. The
    // multiplier 2.5 in the document must not replace 1.0, because multiplier and unit are taken
    // together or not at all.
    entry.SetMultiplierAndUnit(1.0f, "V");
    entry.m_pdoMapping = 1;
    entry.ReadXml(&document);
    EXPECT_EQ(entry.m_index, 0x1000);
    EXPECT_EQ(entry.m_multiplier, 1.0f);  // no "Unit": both stay
    EXPECT_EQ(entry.m_unit, "V");
    // "true" is not a known mapping text. Unlike the multiplier, the mapping does not keep its
    // earlier 1 but falls to 0.
    EXPECT_EQ(entry.m_pdoMapping, 0u);
    // "zz" is no number and leaves sub-index 0, and the empty data type gives code 0. Odd
    // attributes do not stop the others from being read, as the index shows.
    EXPECT_EQ(entry.m_subIndex, 0);
    EXPECT_EQ(entry.m_dataType, 0u);
}

}  // namespace
}  // namespace arvo
