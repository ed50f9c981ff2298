// tests/core/ParameterTest.cpp
#include "core/Parameter.h"
#include "core/ParameterInfo.h"
#include "core/ParameterTypes.h"
#include "core/ReturnParameter.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives a visible, editable parameter with index 0 and the name "p", so the tests vary only type
// and count. A fixed-size type starts with zeros, four of them for one UInt32, while a Void starts
// without a value.
CParameter Defined(uint32_t type, uint32_t count = 1)
{
    CParameter parameter;
    parameter.Define(0, "p", type, count, true, true);
    return parameter;
}

// Copies the bytes out, so the result can still be compared after the parameter has changed. A
// null data pointer, which means no value, becomes an empty vector.
Bytes ParameterValueOf(const CParameterBase& parameter)
{
    const uint8_t* data = parameter.GetValueData();
    return data ? Bytes(data, data + parameter.GetValueLength()) : Bytes();
}

// The in-place accesses of a value: which type and length give room in place.
struct SInPlaceCase {
    uint32_t type;
    // Counted in bytes. A fixed-size type is refused even when this equals its size, as with
    // kTypeUInt32 and 4.
    uint32_t length;
    bool inPlace;
};

// The room that `access` gives on `parameter` (of the case's type) after it held bytes of its
// own; null for a case without room, whose outcome is checked here: a fixed-size value stays as
// it was, a variable one of length 0 holds none.
template <class Access>
uint8_t* RoomIfInPlace(CParameter& parameter, const SInPlaceCase& c, Access access)
{
    // A parameter without bytes gets six of 0x77, a fixed-size one exactly as many as it has.
    // Either way there is something that the access must clear, replace or keep.
    const Bytes before(parameter.GetValueLength() == 0 ? 6 : parameter.GetValueLength(), 0x77);
    parameter.SetValue(before.data(), static_cast<uint32_t>(before.size()));
    const Bytes held = ParameterValueOf(parameter);
    uint8_t* room = access();
    if (c.inPlace) {
        // ASSERT_NE cannot stand here, since it returns without a value from a function that has
        // to give one. The callers skip a null room themselves.
        EXPECT_NE(room, nullptr) << c.type << " " << c.length;
        return room;
    }
    EXPECT_EQ(room, nullptr) << c.type << " " << c.length;
    EXPECT_EQ(ParameterValueOf(parameter), IsVariableLengthType(c.type) ? Bytes() : held) << c.type;
    return nullptr;
}

TEST(ParameterSetValue, FollowsTheSizeRules)
{
    struct Case {
        const char* what;
        uint32_t type;
        Bytes before;  // stored first (empty: none)
        Bytes given;
        bool result;
        Bytes after;
    };
    // False does not mean that nothing was stored: 1 2 3 4 given 9 8 becomes 9 8 3 4, and the call
    // still answers false. In these cases true goes with a stored length equal to the given one,
    // which is why an empty value succeeds for a Void and fails for a UInt32.
    const Case cases[] = {
        {"fixed, shorter: front replaced, rest kept", kTypeUInt32, {1, 2, 3, 4}, {9, 8}, false, {9, 8, 3, 4}},
        {"fixed, equal", kTypeUInt32, {1, 2, 3, 4}, {5, 6, 7, 8}, true, {5, 6, 7, 8}},
        {"fixed, longer: cut to the size", kTypeUInt16, {1, 2}, {5, 6, 7}, false, {5, 6}},
        {"fixed, empty: refused, kept", kTypeUInt32, {1, 2, 3, 4}, {}, false, {1, 2, 3, 4}},
        {"Bool is four bytes", kTypeBool, {}, {1, 0, 0, 0}, true, {1, 0, 0, 0}},
        {"Void takes any length", kTypeVoid, {1}, {5, 6, 7}, true, {5, 6, 7}},
        {"Void, empty: no value, true", kTypeVoid, {1, 2}, {}, true, {}},
        {"text takes any length", kTypeText, {}, {'a', 'b'}, true, {'a', 'b'}},
        {"Void beyond the inline size", kTypeVoid, {}, Bytes(40, 0xAB), true, Bytes(40, 0xAB)},
    };
    for (const Case& c : cases) {
        CParameter parameter = Defined(c.type);
        if (!c.before.empty()) {
            parameter.SetValue(c.before.data(), static_cast<uint32_t>(c.before.size()));
        }
        // An empty vector may give a null or a non-null data pointer, so null is passed outright
        // to make the empty cases the same everywhere.
        EXPECT_EQ(parameter.SetValue(c.given.empty() ? nullptr : c.given.data(), static_cast<uint32_t>(c.given.size())),
                  c.result)
            << c.what;
        EXPECT_EQ(ParameterValueOf(parameter), c.after) << c.what;
    }
}

TEST(ParameterTakeValue, TakesATwinsValueAsSetValueOfItsBytesWould)
{
    struct Case {
        const char* what;
        uint32_t type;
        uint32_t count;       // of this parameter
        uint32_t otherCount;  // of the one whose value is taken
        Bytes before;         // stored first (empty: none)
        Bytes taken;          // the other one's value (empty: none)
    };
    // For a fixed type the counts set the sizes: UInt8 with counts 4 and 2 makes values of four
    // and two bytes, and 1 2 3 4 taking 9 8 ends as 9 8 3 4. A count of 0 gives a fixed type
    // without any bytes.
    const Case cases[] = {
        {"fixed, equal", kTypeUInt32, 1, 1, {1, 2, 3, 4}, {5, 6, 7, 8}},
        {"fixed, no value either", kTypeUInt8, 0, 0, {}, {}},
        {"fixed, other shorter: front replaced", kTypeUInt8, 4, 2, {1, 2, 3, 4}, {9, 8}},
        {"fixed, other longer: cut", kTypeUInt8, 2, 4, {1, 2}, {5, 6, 7, 8}},
        {"fixed beyond the inline size", kTypeUInt8, 40, 40, Bytes(40, 0x11), Bytes(40, 0x22)},
        {"Void, shorter", kTypeVoid, 1, 1, {1, 2, 3, 4, 5}, {7, 8}},
        {"Void, longer", kTypeVoid, 1, 1, {1}, {7, 8, 9}},
        {"Void, other empty", kTypeVoid, 1, 1, {1, 2}, {}},
        {"Void, from beyond the inline size", kTypeVoid, 1, 1, Bytes(40, 0x33), {4, 5}},
        {"Void, to beyond the inline size", kTypeVoid, 1, 1, {4, 5}, Bytes(40, 0x44)},
        {"text, longer", kTypeText, 1, 1, {'a'}, {'b', 'c'}},
    };
    const auto bytesOf = [](const Bytes& bytes) { return bytes.empty() ? nullptr : bytes.data(); };
    for (const Case& c : cases) {
        CParameter other = Defined(c.type, c.otherCount);
        other.SetValue(bytesOf(c.taken), static_cast<uint32_t>(c.taken.size()));
        CParameter parameter = Defined(c.type, c.count);
        // This twin starts with the same type, count and bytes but goes through SetValue. Its
        // result is the reference, so the table needs no column for the outcome.
        CParameter expected = Defined(c.type, c.count);
        for (CParameter* p : {&parameter, &expected}) {
            if (!c.before.empty()) {
                p->SetValue(c.before.data(), static_cast<uint32_t>(c.before.size()));
            }
        }
        expected.SetValue(other.GetValueData(), other.GetValueLength());
        // True is expected only where the length after the call equals that of the other value.
        // With counts 2 and 4 the bytes 5 6 are taken and the answer is false, because 7 8 were
        // cut off.
        EXPECT_EQ(parameter.TakeValueOf(other), expected.GetValueLength() == other.GetValueLength()) << c.what;
        EXPECT_EQ(ParameterValueOf(parameter), ParameterValueOf(expected)) << c.what;
    }
}

TEST(ParameterGetValue, PadsShortValuesAndCutsLongOnes)
{
    struct Case {
        const char* what;
        uint32_t type;
        Bytes value;
        uint32_t size;
        bool result;
        Bytes buffer;  // the whole buffer afterwards, which starts as 0xEE bytes
    };
    // The answer tells whether the value could fill the buffer, not whether all of it was read.
    // Eight bytes asked of four give the four, then zeros, and false; two asked of four give the
    // front and true. A caller that must not lose bytes has to compare lengths itself.
    const Case cases[] = {
        {"equal", kTypeUInt32, {1, 2, 3, 4}, 4, true, {1, 2, 3, 4}},
        {"buffer longer: zero-padded, false", kTypeUInt32, {1, 2, 3, 4}, 8, false, {1, 2, 3, 4, 0, 0, 0, 0}},
        {"buffer shorter: cut, true", kTypeUInt32, {1, 2, 3, 4}, 2, true, {1, 2}},
        {"new Void has no value", kTypeVoid, {}, 4, false, {0, 0, 0, 0}},
        {"Void read exactly", kTypeVoid, {7, 8, 9}, 3, true, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        CParameter parameter = Defined(c.type);
        if (!c.value.empty()) {
            parameter.SetValue(c.value.data(), static_cast<uint32_t>(c.value.size()));
        }
        // The 0xEE bytes prove that the padding zeros are written by GetValue and were not there
        // before.
        Bytes buffer(c.size, 0xEE);
        EXPECT_EQ(parameter.GetValue(buffer.data(), c.size), c.result) << c.what;
        EXPECT_EQ(buffer, c.buffer) << c.what;
    }
}

TEST(ParameterGetValue, WithoutBufferOrSizeWritesNothing)
{
    CParameter parameter = Defined(kTypeUInt8);
    uint8_t byte = 0xEE;
    // The parameter does hold one byte, so false comes from the missing buffer here and from the
    // zero size in the next call.
    EXPECT_FALSE(parameter.GetValue(nullptr, 1));
    EXPECT_FALSE(parameter.GetValue(&byte, 0));
    EXPECT_EQ(byte, 0xEE);
}

TEST(ParameterTypeText, NamesTheTypeWithItsCount)
{
    struct Case {
        uint32_t type;
        uint32_t count;
        const char* text;
    };
    // A count shows in brackets only for a fixed type with more than one element: UInt8 with 8
    // gives "UInt8[8]", Int32 with 1 plain "Int32". Void and Unknown leave their count out, while
    // kTypeText and the number 11 give no text at all.
    const Case cases[] = {
        {kTypeUInt8, 8, "UInt8[8]"},
        {kTypeVoid, 16, "Void"},
        {kTypeText, 1, ""},
        {11, 1, ""},
        {kTypeUnknown, 3, "Unknown"},
        {kTypeInt32, 1, "Int32"},
        {kTypeUInt64, 2, "UInt64[2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Defined(c.type, c.count).GetTypeText(), c.text) << c.type;
    }
}

TEST(ParameterValueText, PrintsEachElementInHexadecimal)
{
    struct Case {
        uint32_t type;
        uint32_t count;
        Bytes value;
        const char* text;
    };
    // The values are bytes with the lowest first, so {0x34, 0x12} prints as 0x1234. Signed and
    // floating types print their bit pattern: -2 as Int16 is 0xFFFE and 1.0 as Float32 is
    // 0x3F800000. A Bool element is True if any of its four bytes is set, even only the last one.
    const Case cases[] = {
        {kTypeUInt16, 3, {1, 0, 2, 0, 3, 0}, "0x0001 0x0002 0x0003"},
        {kTypeInt16, 1, {0xFE, 0xFF}, "0xFFFE"},
        {kTypeInt8, 1, {0xFF}, "0xFF"},
        {kTypeInt32, 1, {0xFF, 0xFF, 0xFF, 0xFF}, "0xFFFFFFFF"},
        {kTypeBool, 1, {2, 0, 0, 0}, "True"},
        {kTypeBool, 1, {0, 0, 0, 0}, "False"},
        {kTypeFloat32, 1, {0x00, 0x00, 0x80, 0x3F}, "0x3F800000"},
        {kTypeUInt64, 1, {1, 0, 0, 0, 0, 0, 0, 0x80}, "0x8000000000000001"},
        {kTypeVoid, 1, {1, 171}, "0x01 0xAB"},
        {kTypeVoid, 1, {}, ""},
        {kTypeText, 1, {'a'}, ""},
        // every size of scalar and of array, the digits most significant first
        {kTypeUInt8, 1, {0x5A}, "0x5A"},
        {kTypeUInt16, 1, {0x34, 0x12}, "0x1234"},
        {kTypeUInt32, 1, {0x78, 0x56, 0x34, 0x12}, "0x12345678"},
        {kTypeInt64, 1, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, "0x0123456789ABCDEF"},
        {kTypeInt8, 3, {0x80, 0x7F, 0x00}, "0x80 0x7F 0x00"},
        {kTypeUInt32, 2, {4, 3, 2, 1, 0xD, 0xC, 0xB, 0xA}, "0x01020304 0x0A0B0C0D"},
        {kTypeUInt64, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0}, "0x0000000000000001 0xF000000000000000"},
        {kTypeBool, 3, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "True False True"},
        // a fixed type keeps its size: a short value fills its front, a long one is cut
        {kTypeUInt16, 2, {1, 0, 2}, "0x0001 0x0002"},
        {kTypeUInt16, 1, {1, 0, 2, 0}, "0x0001"},
        {kTypeUInt32, 1, {1, 2, 3}, "0x00030201"},
        {kTypeVoid, 1, {0, 0xFF, 0x10}, "0x00 0xFF 0x10"},
    };
    for (const Case& c : cases) {
        CParameter parameter = Defined(c.type, c.count);
        // The answer of SetValue is not checked, as it is false for the short and long values;
        // what it leaves behind counts. For UInt16 with count 2, the bytes 1 0 2 fill the front
        // and the fourth byte keeps its zero, which prints 0x0002.
        if (!c.value.empty()) {
            parameter.SetValue(c.value.data(), static_cast<uint32_t>(c.value.size()));
        }
        EXPECT_EQ(parameter.GetValueText(), c.text) << c.type;
    }
}

TEST(ParameterValueText, ByteBuffersOfEveryLengthFillExactlyTheirRoom)
{
    // Written into a buffer of exactly the text's length (the sanitizer sees any byte past it).
    for (uint32_t count = 1; count <= 19; ++count) {
        Bytes bytes(count);
        std::string expected;
        for (uint32_t i = 0; i < count; ++i) {
            // The bytes start at 0xA0 and grow by 15. At i = 7 the sum 265 wraps to 0x09, so bytes
            // with a leading zero digit occur as well.
            bytes[i] = static_cast<uint8_t>(0x0F * i + 0xA0);
            char text[8];
            // The first byte takes four characters and each later one five with its blank, so n
            // bytes give 5n - 1: 4 for one byte and 94 for nineteen.
            std::snprintf(text, sizeof text, i == 0 ? "0x%.2X" : " 0x%.2X", bytes[i]);
            expected += text;
        }
        const size_t length = GetElementTextsLength(kTypeUInt8, bytes.data(), count);
        // The test must stop on a wrong length, because the write below relies on it for its room.
        ASSERT_EQ(length, expected.size()) << count;
        const auto room = std::make_unique<char[]>(length);
        // There is no place for a closing NUL. The returned pointer marks the end of the text, and
        // the string is built from the range up to it.
        const char* end = WriteElementTexts(room.get(), kTypeUInt8, bytes.data(), count);
        EXPECT_EQ(std::string(static_cast<const char*>(room.get()), end), expected) << count;
    }
}

TEST(ParameterValueText, AppendsTheSameTextAndLeavesTheLineBeforeIt)
{
    struct Case {
        uint32_t type;
        uint32_t count;
        Bytes value;
        bool sensitive;
        // The whole line afterwards, including the "data; " it started with.
        const char* line;
    };
    // A line that ends in a blank keeps it: only the value's own trailing blank goes.
    const Case cases[] = {
        {kTypeUInt16, 2, {1, 0, 2, 0}, false, "data; 0x0001 0x0002"},
        {kTypeVoid, 1, {0x90, 0x02, 0x0F}, false, "data; 0x90 0x02 0x0F"},
        {kTypeVoid, 1, {}, false, "data; "},
        {kTypeBool, 1, {0, 0, 0, 0}, false, "data; False"},
        {kTypeVoid, 1, {'s'}, true, "data; ***"},
        {kTypeText, 1, {'a'}, false, "data; "},
    };
    for (const Case& c : cases) {
        CParameter parameter = Defined(c.type, c.count);
        parameter.SetSensitive(c.sensitive);
        if (!c.value.empty()) {
            parameter.SetValue(c.value.data(), static_cast<uint32_t>(c.value.size()));
        }
        std::string line = "data; ";
        parameter.AppendValueText(line);
        EXPECT_EQ(line, c.line) << c.type;
        // Both ways to the text have to agree, the mask of a sensitive value included.
        EXPECT_EQ(line, "data; " + parameter.GetValueText()) << c.type;
    }
}

TEST(ParameterSensitive, MasksEveryTextButKeepsTheValue)
{
    CParameter password = Defined(kTypeVoid);
    password.SetSensitive(true);
    const Bytes secret{'s', 'e', 'c'};
    password.SetValue(secret.data(), 3);
    // The mask is the same three characters for one byte, as in the test before, so it does not
    // follow the length of the value.
    EXPECT_EQ(password.GetValueText(), "***");
    Bytes read(3);
    EXPECT_TRUE(password.GetValue(read.data(), 3));
    EXPECT_EQ(read, secret);

    // The XML counts as a text too: the mask is written in place of the value, so the bytes are
    // not in the file.
    CXXMLFile file;
    ASSERT_TRUE(password.WriteXml(&file, file.GetRootElement()));
    std::string text;
    ASSERT_TRUE(file.WriteToString(&text));
    EXPECT_EQ(text, R"(<Parameter Id="0" Name="p" Type="Void" Value="***"/>)");

    CParameter copy;
    // The flag has to travel with the value, since a copy without it would print the bytes that
    // the original hides.
    copy.Assign(password);
    EXPECT_TRUE(copy.IsSensitive());
}

TEST(ParameterInfo, RedefiningAnIndexKeepsItsPlaceAndResetsTheValue)
{
    CParameterInfo info;
    info.AddParameter(0, "a", kTypeUInt32, 1, true, true);
    info.AddParameter(1, "b", kTypeUInt8, 1, true, true);
    const uint32_t value = 0x11223344;
    info.FindParameter(0)->SetValue(&value, 4);
    info.FindParameter(1)->SetValue(&value, 1);

    // Index 0 exists already, so its entry is redefined where it stands and none is appended.
    // Name, type, size and flags are replaced, and the new UInt16 starts with two zero bytes
    // instead of a rest of 0x11223344.
    info.AddParameter(0, "c", kTypeUInt16, 1, false, false);
    info.AddParameter(1, "d", kTypeVoid, 1, true, true);
    ASSERT_EQ(info.GetNumberOfParameters(), 2u);
    EXPECT_EQ(info.GetParameters()[0].GetName(), "c");
    EXPECT_EQ(ParameterValueOf(info.GetParameters()[0]), (Bytes{0, 0}));
    EXPECT_EQ(info.GetParameters()[1].GetName(), "d");
    // A Void has no value until one is set, so the reset leaves a null pointer here and not zeros.
    EXPECT_EQ(info.GetParameters()[1].GetValueData(), nullptr);
}

TEST(ParameterInfo, LookupsTakeTheFirstEntryOfAnIndex)
{
    CParameterInfo info;
    // Return parameters form a list of their own: index 3 is unknown to GetParameterName below.
    info.AddReturnParameter(3, "first", kTypeUInt8, 1, true);
    // Neither a count nor a flag is passed: the entry has one element, printed as 0x00 below, and
    // is not visible.
    info.AddHiddenReturnParameter(4, "other", kTypeUInt8);
    // This replaces the definition of index 3 made above, so two entries remain and not three.
    info.AddReturnParameter(3, "redefined", kTypeUInt8, 1, true);
    EXPECT_EQ(info.GetNumberOfReturnParameters(), 2u);
    EXPECT_EQ(info.GetReturnParameterName(3), "redefined");
    EXPECT_EQ(info.GetReturnParameterName(9), "");
    EXPECT_EQ(info.GetParameterName(3), "");
    EXPECT_EQ(info.GetReturnParameterValueText(4), "0x00");
    EXPECT_FALSE(info.FindReturnParameter(4)->IsVisible());
    // The one flag of AddReturnParameter is the visibility; the entry comes out as not editable.
    EXPECT_FALSE(info.FindReturnParameter(3)->IsEditable());
}

TEST(ParameterInfo, CopyIsDeep)
{
    CParameterInfo info;
    info.AddParameter(0, "a", kTypeUInt8, 1, true, true);
    const uint8_t five = 5;
    info.FindParameter(0)->SetValue(&five, 1);
    CParameterInfo copy;
    copy.Copy(info);
    const uint8_t six = 6;
    // The source changes after the copy was made, so a shared value would print 0x06 below.
    info.FindParameter(0)->SetValue(&six, 1);
    EXPECT_EQ(copy.GetParameterValueText(0), "0x05");
    // Copying onto itself must keep the entry. Clearing the target before reading the source would
    // lose it.
    copy.Copy(copy);
    EXPECT_EQ(copy.GetNumberOfParameters(), 1u);
}

TEST(ParameterInfo, LookupsFindEveryIndexWhereverItLies)
{
    // Small indexes, negative ones, large ones and a list longer than the direct table covers.
    CParameterInfo info;
    std::vector<int32_t> indexes{-7, 0, 31, 32, 1000, 5};
    for (int32_t i = 100; i < 400; ++i) {
        indexes.push_back(i);
    }
    indexes.push_back(7);  // a small index placed after hundreds of entries
    for (int32_t i = 2000; i < 2700; ++i) {
        indexes.push_back(i);
    }
    indexes.push_back(8);  // and one placed after more entries than the direct table has slots for
    // The position in `indexes` is also the position in both lists. Index -7 is entry 0, index 7
    // follows the first six and 300 more at position 306, and index 8 comes last at 1007.
    for (size_t position = 0; position < indexes.size(); ++position) {
        info.AddParameter(indexes[position], std::string("p").append(std::to_string(position)), kTypeUInt8, 1, true, true);
        info.AddReturnParameter(indexes[position], std::string("r").append(std::to_string(position)), kTypeUInt8, 1, true);
    }
    for (size_t position = 0; position < indexes.size(); ++position) {
        const std::string at = std::to_string(position);
        ASSERT_NE(info.FindParameter(indexes[position]), nullptr) << indexes[position];
        // Comparing addresses shows that the lookup gives the list's own entry at the right place,
        // not just one with a matching name.
        EXPECT_EQ(info.FindParameter(indexes[position]), &info.GetParameters()[position]);
        EXPECT_EQ(info.GetParameterName(indexes[position]), std::string("p").append(at));
        EXPECT_EQ(info.GetReturnParameterName(indexes[position]), std::string("r").append(at));
    }
    // Several of these lie right beside an index that exists: 30 and 33 around 31 and 32, 99 and
    // 400 around the run from 100 to 399, and 999 before 1000. A lookup that is off by one would
    // find something.
    for (const int32_t absent : {-1, 1, 6, 30, 33, 99, 400, 999}) {
        EXPECT_EQ(info.FindParameter(absent), nullptr) << absent;
        // std::as_const asks for the lookup on a const object, which must work as well.
        EXPECT_EQ(std::as_const(info).FindReturnParameter(absent), nullptr) << absent;
    }
    // Redefining has to find the old entry first, here the last one and then one in the middle. If
    // that lookup missed, the count would grow past 1008.
    info.AddParameter(8, "redefined", kTypeUInt8, 1, true, true);
    info.AddParameter(7, "seven", kTypeUInt8, 1, true, true);
    EXPECT_EQ(info.GetNumberOfParameters(), indexes.size());
    EXPECT_EQ(info.GetParameters().back().GetName(), "redefined");
    const auto seven = static_cast<size_t>(std::find(indexes.begin(), indexes.end(), 7) - indexes.begin());
    EXPECT_EQ(info.GetParameters()[seven].GetName(), "seven");
}

TEST(ParameterInfo, ClearAndCopyKeepTheLookupsTrue)
{
    CParameterInfo info;
    info.AddParameter(2, "two", kTypeUInt8, 1, true, true);
    info.AddReturnParameter(0, "zero", kTypeUInt8, 1, true);
    CParameterInfo copy;
    // The target already knows index 0. Copying has to drop both the entry and whatever the lookup
    // remembers of it, or index 0 would still be found.
    copy.AddParameter(0, "stale", kTypeUInt8, 1, true, true);
    copy.Copy(info);
    EXPECT_EQ(copy.FindParameter(0), nullptr);
    ASSERT_NE(copy.FindParameter(2), nullptr);
    EXPECT_EQ(copy.FindParameter(2), &copy.GetParameters()[0]);  // the copy's own entry
    EXPECT_EQ(copy.GetReturnParameterName(0), "zero");

    info.ClearParameters();
    info.ClearReturnParameters();
    EXPECT_EQ(info.FindParameter(2), nullptr);
    EXPECT_EQ(info.FindReturnParameter(0), nullptr);
    // The first entry after clearing takes position 0, where index 2 used to be. A lookup that
    // still led index 2 to that position would give this entry, which the last check rules out.
    info.AddParameter(5, "five", kTypeUInt8, 1, true, true);
    EXPECT_EQ(info.FindParameter(5), &info.GetParameters()[0]);
    EXPECT_EQ(info.FindParameter(2), nullptr);
}

TEST(ParameterStorage, ValuesOfEverySizeSurviveEachOther)
{
    // One buffer parameter takes values across the inline/heap boundary in turn; each read
    // gives exactly the last value, whatever storage the one before it used.
    CParameter parameter = Defined(kTypeVoid);
    // The lengths jump up and down, for instance from 40 to 4, from 16 to 17, from 30 to none and
    // from 64 to 1, so short and long values follow each other in both directions.
    for (const uint32_t length : {40U, 4U, 16U, 17U, 30U, 0U, 64U, 1U, 40U, 16U}) {
        Bytes value(length);
        for (uint32_t i = 0; i < length; ++i) {
            // The first byte equals the length, 0x28 for 40 and 0x04 for 4, so bytes left over
            // from the round before would not pass for the new value.
            value[i] = static_cast<uint8_t>(length + i);
        }
        EXPECT_TRUE(parameter.SetValue(value.empty() ? nullptr : value.data(), length)) << length;
        EXPECT_EQ(ParameterValueOf(parameter), value) << length;
        EXPECT_EQ(Bytes(parameter.GetValueBytes().begin(), parameter.GetValueBytes().end()), value) << length;
        // The copy starts as a UInt64 with eight bytes. Assignment has to take over the type along
        // with the value; under the size rule of a UInt64, it would be cut or filled to eight
        // bytes.
        CParameter copy = Defined(kTypeUInt64);
        copy = parameter;
        EXPECT_EQ(ParameterValueOf(copy), value) << length;
        CParameter moved(std::move(copy));
        EXPECT_EQ(ParameterValueOf(moved), value) << length;
        EXPECT_EQ(copy.GetValueData(), nullptr);  // NOLINT(bugprone-use-after-move): moved-from is empty
    }
}

TEST(ParameterStorage, AValueNoLongerThanTheLastReusesItsBuffer)
{
    CParameter parameter = Defined(kTypeVoid);
    const Bytes large(48, 0x5A);
    parameter.SetValue(large.data(), 48);
    // Only the address is kept, to compare it later: an equal address shows that no new buffer was
    // taken.
    const uint8_t* buffer = parameter.GetValueData();
    const Bytes smaller(20, 0xA5);
    // The shorter value leaves the room for 48 bytes in place, so going back to 48 below needs no
    // new buffer either.
    parameter.SetValue(smaller.data(), 20);
    EXPECT_EQ(parameter.GetValueData(), buffer);
    parameter.SetValue(large.data(), 48);
    EXPECT_EQ(parameter.GetValueData(), buffer);

    // Its own bytes set again read the same.
    parameter.SetValue(parameter.GetValueData(), 48);
    EXPECT_EQ(ParameterValueOf(parameter), large);
    // Also a short value from its own inline bytes, shifted over them.
    const Bytes shortValue = {1, 2, 3, 4, 5};
    parameter.SetValue(shortValue.data(), 5);
    // Source and target may overlap here, as the bytes 2 to 5 move one place to the front. A plain
    // memcpy is not allowed for that.
    parameter.SetValue(parameter.GetValueData() + 1, 4);
    EXPECT_EQ(ParameterValueOf(parameter), Bytes({2, 3, 4, 5}));

    // A redefinition zeroes what it keeps.
    parameter.Define(0, "p", kTypeUInt32, 8, true, true);
    // Eight UInt32 elements make 32 bytes, and none of them may show what the parameter held
    // before.
    EXPECT_EQ(ParameterValueOf(parameter), Bytes(32, 0));
    // After Reset the parameter has no value at all, not a zeroed one, although its type was of
    // fixed size.
    parameter.Reset();
    EXPECT_EQ(parameter.GetValueData(), nullptr);
    EXPECT_TRUE(parameter.GetValueBytes().empty());
}

TEST(ParameterStorage, AZeroedValueIsFilledInPlaceOnlyForTheVariableLengthTypes)
{
    const SInPlaceCase cases[] = {
        {kTypeVoid, 4, true}, {kTypeVoid, 40, true}, {kTypeText, 3, true},
        {kTypeVoid, 0, false}, {kTypeUInt32, 4, false}, {kTypeInt16, 8, false},
    };
    for (const SInPlaceCase& c : cases) {
        CParameter parameter = Defined(c.type);
        // The helper fills the parameter with 0x77 before it runs the lambda, so the zeros checked
        // below must come from MakeZeroedValue.
        uint8_t* value = RoomIfInPlace(parameter, c, [&] { return parameter.MakeZeroedValue(c.length); });
        if (value == nullptr) {
            continue;
        }
        EXPECT_EQ(ParameterValueOf(parameter), Bytes(c.length, 0)) << c.type << " " << c.length;
        // Writing through the returned pointer changes the value itself, with no SetValue
        // afterwards.
        std::memset(value, 0x3C, c.length);
        EXPECT_EQ(ParameterValueOf(parameter), Bytes(c.length, 0x3C)) << c.type << " " << c.length;
    }
}

// The frame a gateway writes straight into a value: every length of a variable-length type gives
// room of exactly that length, which holds what was written; a heap buffer grown once is reused.
TEST(ParameterStorage, AValueForOverwriteHoldsWhatIsWrittenInPlaceOnlyForTheVariableLengthTypes)
{
    const SInPlaceCase cases[] = {
        {kTypeVoid, 4, true},   {kTypeVoid, 16, true},   {kTypeVoid, 17, true}, {kTypeVoid, 40, true},
        {kTypeText, 3, true},   {kTypeVoid, 0, false},   {kTypeUInt32, 4, false}, {kTypeInt16, 8, false},
    };
    for (const SInPlaceCase& c : cases) {
        CParameter parameter = Defined(c.type);
        uint8_t* value = RoomIfInPlace(parameter, c, [&] { return parameter.MakeValueForOverwrite(c.length); });
        if (value == nullptr) {
            continue;
        }
        // The length is set before anything is written. The bytes are not looked at yet, since
        // they mean nothing until the caller has filled them.
        EXPECT_EQ(parameter.GetValueLength(), c.length);
        Bytes written(c.length);
        for (uint32_t i = 0; i < c.length; ++i) {
            written[i] = static_cast<uint8_t>(0xA0 + i);
        }
        std::memcpy(value, written.data(), c.length);
        EXPECT_EQ(ParameterValueOf(parameter), written) << c.type << " " << c.length;
    }

    CParameter frame = Defined(kTypeVoid);
    uint8_t* grown = frame.MakeValueForOverwrite(40);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(frame.MakeValueForOverwrite(30), grown);  // the room of the longer frame, kept
    // The value is now 30 bytes long, so only those are filled; the rest of the room no longer
    // belongs to it.
    std::memset(grown, 0x5A, 30);
    EXPECT_EQ(ParameterValueOf(frame), Bytes(30, 0x5A));
    // The address is not compared with `grown` this time: where a short value is kept stays open,
    // and only its room has to be usable.
    uint8_t* shortFrame = frame.MakeValueForOverwrite(8);
    ASSERT_NE(shortFrame, nullptr);
    std::memset(shortFrame, 0x11, 8);
    EXPECT_EQ(ParameterValueOf(frame), Bytes(8, 0x11));
}

TEST(ParameterXml, WritesOnlyTheFlagsThatAreFalse)
{
    CXXMLFile file;
    CParameter hidden;
    hidden.Define(2, "nodeID", kTypeUInt8, 1, false, false);
    CReturnParameter result;
    // Visible but not editable, and still the expected XML has no Editable for it: the return
    // parameter does not write that flag.
    result.Define(0, "positionIs", kTypeInt32, 1, true, false);
    ASSERT_TRUE(hidden.WriteXml(&file, file.GetRootElement()));
    ASSERT_TRUE(result.WriteXml(&file, file.GetRootElement()));
    // Without a file or a parent element the call answers false. The text below, with just two
    // elements, shows that nothing was added.
    EXPECT_FALSE(result.WriteXml(nullptr, file.GetRootElement()));
    EXPECT_FALSE(result.WriteXml(&file, nullptr));
    std::string text;
    ASSERT_TRUE(file.WriteToString(&text));
    // The attributes stand in alphabetical order and the elements in the order they were written,
    // with a line break between them and none after the last.
    EXPECT_EQ(
        text,
        "<Parameter Editable=\"False\" Id=\"2\" Name=\"nodeID\" Type=\"UInt8\" Value=\"0x00\" Visible=\"False\"/>\n"
        "<ReturnParameter Id=\"0\" Name=\"positionIs\" Type=\"Int32\" Value=\"0x00000000\"/>");
}

TEST(ParameterArchive, StoresAndLoadsEveryField)
{
    CParameter original;
    // These fields differ from what `loaded` starts with, -3 against 0 or "data" against "p", so a
    // field that was not loaded would be noticed. Only the editable flag is true in both.
    original.Define(-3, "data", kTypeVoid, 8, false, true);
    const Bytes value{1, 2, 3};
    original.SetValue(value.data(), 3);
    CArchive store;
    // One method does both directions and the archive decides: a new empty one stores, one built
    // from bytes loads. Fields therefore have to be handled in the same order both ways.
    original.Serialize(store);

    CArchive load(store.GetBytes());
    CParameter loaded = Defined(kTypeUInt32);
    loaded.Serialize(load);
    EXPECT_EQ(loaded.GetIndex(), -3);
    EXPECT_EQ(loaded.GetName(), "data");
    EXPECT_EQ(loaded.GetType(), kTypeVoid);
    // The count of 8 is kept apart from the length of the value, which is three bytes here.
    EXPECT_EQ(loaded.GetElementCount(), 8u);
    EXPECT_FALSE(loaded.IsVisible());
    EXPECT_TRUE(loaded.IsEditable());
    EXPECT_EQ(ParameterValueOf(loaded), value);
    // A byte left over would mean that storing and loading disagree about the fields.
    EXPECT_TRUE(load.IsBufferEmpty());
}

TEST(ParameterArchive, ALengthBeyondTheDataRaisesTheArchiveError)
{
    CParameter original = Defined(kTypeUInt32);
    CArchive store;
    original.Serialize(store);
    Bytes bytes = store.GetBytes();
    bytes.resize(bytes.size() - 2);  // the value is cut short
    CArchive load(bytes);
    CParameter loaded;
    // The stored length still announces four bytes while only two are left, so loading has to end
    // in the exception instead of a partial value. What `loaded` holds afterwards is not checked
    // and should not be relied on.
    EXPECT_THROW(loaded.Serialize(load), CArchiveException);
}

}  // namespace
}  // namespace arvo
