/*
 * Exercises a parameter set as an ordered list of named byte values. Entries are added with an
 * initial and a current value, or defined with the initial one only, then found, read, replaced,
 * removed, compared and copied. Tests change a set through one method and look at the outcome
 * through another, so a fault in adding or finding shows in many of them. Lookups ignore the case
 * of ASCII letters, while removal and equality respect it. The last tests turn to layer sets and
 * to a single entry without a set around it.
 */
#include "core/ParameterSet.h"

#include "core/Layer.h"
#include "core/LayerParameterSet.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Not zero, so a read that succeeded cannot be confused with the zero that the test variables
// start from.
const uint8_t k_nodeId = 5;

// Gives a set with one entry whose initial and current value are both the byte 5. A failed add is
// reported, but the caller still runs on.
CParameterSet SetWithNodeId()
{
    CParameterSet set;
    EXPECT_TRUE(set.AddParameter("NodeId", &k_nodeId, 1, 0));
    return set;
}

TEST(ParameterSet, FindsNamesWithoutRegardToCase)
{
    CParameterSet set = SetWithNodeId();
    for (const char* name : {"NodeId", "NODEID", "nodeid", "nOdEiD"}) {
        uint8_t value = 0;
        EXPECT_TRUE(set.GetParameterData(name, &value, 1)) << name;
        EXPECT_EQ(value, k_nodeId);
    }
    // A front part of the stored name and a longer name that begins with it both miss.
    EXPECT_EQ(set.FindEntry("NodeI"), nullptr);
    EXPECT_EQ(set.FindEntry("NodeIdX"), nullptr);
}

TEST(ParameterSet, NameEndsAtItsFirstNul)
{
    CParameterSet set = SetWithNodeId();
    // The length 11 has to be given: built from the bare literal, the view would end at the NUL by
    // itself and the test would show nothing.
    EXPECT_NE(set.FindEntry(std::string_view("nodeid\0junk", 11)), nullptr);
}

// A name asked for matches an entry only as a whole, up to its first NUL, whatever case either
// is in; a NUL inside the entry's length, or a longer name, finds nothing.
TEST(ParameterSet, MatchesTheWholeNameUpToItsFirstNulOnly)
{
    CParameterSet set;
    // The two entries hold different values, so the value read tells which of them matched and not
    // just that one did.
    const uint8_t one = 1;
    const uint8_t two = 2;
    ASSERT_TRUE(set.AddParameter("NodeIx", &one, 1, 0));  // same length as "NodeId"
    ASSERT_TRUE(set.AddParameter("NodeId", &two, 1, 0));
    struct NameCase {
        std::string_view name;
        uint8_t expected;  // 0: not found
    };
    // The explicit lengths decide what is asked for. ("NODEID\0", 7) has its NUL after the whole
    // name and matches, ("Node\0Id", 7) ends at "Node", and ("NodeId", 5) is only "NodeI", so the
    // last two miss.
    const NameCase cases[] = {
        {"NodeId", 2},
        {"nodeID", 2},
        {std::string_view("NODEID\0", 7), 2},
        {std::string_view("nodeid\0\0x", 9), 2},
        {std::string_view("Node\0Id", 7), 0},
        {std::string_view("NodeI\0", 6), 0},
        {std::string_view("NodeIdd", 7), 0},
        {std::string_view("NodeId", 5), 0},
        {std::string_view("nodeix\0", 7), 1},
        {"", 0},
    };
    for (const NameCase& c : cases) {
        uint8_t value = 0;
        EXPECT_EQ(set.GetParameterData(c.name, &value, 1), c.expected != 0) << c.name.size();
        // For a miss the expected 0 is also what the variable started with: a failed read must not
        // write.
        EXPECT_EQ(value, c.expected) << c.name.size();
    }
}

// Names of every length are told apart by any one character, wherever it stands.
TEST(ParameterSet, TellsNamesOfEveryLengthApartByAnyOneCharacter)
{
    for (size_t length = 1; length <= 20; ++length) {
        std::string name;
        for (size_t i = 0; i < length; ++i)
            name.push_back(static_cast<char>('a' + i));
        CParameterSet set;
        const uint8_t one = 1;
        ASSERT_TRUE(set.AddParameter(name, &one, 1, 0));
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(c - 'a' + 'A');
        EXPECT_NE(set.FindEntry(name), nullptr) << name;
        EXPECT_NE(set.FindEntry(upper), nullptr) << upper;
        // An underscore equals none of the letters used, in either case, so one changed position
        // must be enough to miss. For length 3 the names tried are "_bc", "a_c" and "ab_".
        for (size_t changed = 0; changed < length; ++changed) {
            std::string other = name;
            other[changed] = '_';
            EXPECT_EQ(set.FindEntry(other), nullptr) << other;
        }
    }
}

TEST(ParameterSet, FindsAnEntryOfTheEmptyNameByTheEmptyNameOnly)
{
    CParameterSet set;
    const uint8_t one = 1;
    ASSERT_TRUE(set.AddParameter("", &one, 1, 0));
    EXPECT_NE(set.FindEntry(std::string_view()), nullptr);
    // The NUL in front cuts this name to nothing, so it matches the empty entry although its
    // length is 2.
    EXPECT_NE(set.FindEntry(std::string_view("\0x", 2)), nullptr);
    EXPECT_EQ(set.FindEntry("x"), nullptr);
    // Adding cuts the name in the same way: a lone NUL counts as the empty name and is refused as
    // a duplicate.
    EXPECT_FALSE(set.AddParameter(std::string_view("\0", 1), &one, 1, 0));
}

// Values of every short size and a long one come back whole through both reads.
TEST(ParameterSet, ReadsValuesOfEverySizeWhole)
{
    CParameterSet set;
    const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (uint32_t size : {1U, 2U, 3U, 4U, 8U, 12U}) {
        const std::string name = std::string("v").append(std::to_string(size));
        ASSERT_TRUE(set.AddParameter(name, bytes, size, 0));
        // Size 4 gives the entries "v4" with a current value and "dv4" with an initial value only,
        // so the second read below has to fall back to the initial one.
        ASSERT_TRUE(set.DefineParameter(std::string("d").append(name), bytes, size, 0));
        uint8_t read[12] = {};
        ASSERT_TRUE(set.GetParameterData(name, read, size)) << size;
        EXPECT_EQ(std::memcmp(read, bytes, size), 0) << size;
        // At size 12 the value fills the whole array and read[12] would lie outside it.
        if (size < 12) {
            EXPECT_EQ(read[size], 0) << size;  // nothing beyond the value
        }
        uint8_t initial[12] = {};
        ASSERT_TRUE(set.GetParameterDataOrInitial(std::string("d").append(name), initial, size)) << size;
        EXPECT_EQ(std::memcmp(initial, bytes, size), 0) << size;
    }
}

TEST(ParameterSet, ComparesLettersOutsideAsciiUnchangedWhateverTheLocale)
{
    // A Latin-1 locale would lower A-umlaut (0xC4) to a-umlaut (0xE4); the classic locale does not.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // The first of these locales that the system knows is taken. Where it has none of them, the
    // checks run in the locale that was set before.
    for (const char* name : {"de_DE.ISO-8859-1", "de_DE.iso88591", "en_US.ISO-8859-1"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr)
            break;
    }
    CParameterSet set;
    const uint8_t one = 1;
    ASSERT_TRUE(set.AddParameter("\xC4nderung", &one, 1, 0));
    EXPECT_EQ(set.FindEntry("\xE4nderung"), nullptr);
    // The ASCII letters behind the byte 0xC4 still match in either case; the byte itself has to
    // match exactly.
    EXPECT_NE(set.FindEntry("\xC4NDERUNG"), nullptr);
    // The locale belongs to the whole process, so it is put back for the tests that follow. Its
    // name was copied into a string because a later setlocale call may overwrite the text that an
    // earlier one returned.
    std::setlocale(LC_CTYPE, previous.c_str());
}

// One read from the set that the test builds: `name` is asked for with `size`, into a real buffer
// or, without `withBuffer`, into a null one. `what` labels a failure.
struct SizeCase {
    const char* what;
    const char* name;
    bool withBuffer;
    uint32_t size;
    bool expected;
};

class ParameterSetSizeRule : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ParameterSetSizeRule, ReadsOnlyIntoABufferOfExactlyTheStoredLength)
{
    const SizeCase& c = GetParam();
    CParameterSet set = SetWithNodeId();
    const uint8_t threeBytes[] = {1, 2, 3};
    ASSERT_TRUE(set.AddParameter("Triple", threeBytes, 3, 0));
    // This entry has an initial value but no current one, so GetParameterData must refuse it even
    // at the right size of 3.
    ASSERT_TRUE(set.DefineParameter("Defined", threeBytes, 3, 0));

    uint8_t buffer[8];
    // The fill byte 0xAA differs from the stored bytes 1, 2, 3 and 5 and from zero, so copied or
    // padded bytes would show after a refused read.
    std::memset(buffer, 0xAA, sizeof(buffer));
    EXPECT_EQ(set.GetParameterData(c.name, c.withBuffer ? buffer : nullptr, c.size), c.expected) << c.what;
    if (!c.expected) {
        for (uint8_t b : buffer)
            EXPECT_EQ(b, 0xAA) << c.what << ": written although the read failed";
    }
}

// A mismatch is refused in both directions, without cutting or padding: the three bytes of Triple
// are read neither with a size of 1 nor with one of 4. The size of the buffer itself is 8
// throughout; only the size passed counts.
INSTANTIATE_TEST_SUITE_P(Cases, ParameterSetSizeRule,
                         ::testing::Values(SizeCase{"exact one byte", "NodeId", true, 1, true},
                                         SizeCase{"one byte into two", "NodeId", true, 2, false},
                                         SizeCase{"size zero", "NodeId", true, 0, false},
                                         SizeCase{"no buffer", "NodeId", false, 1, false},
                                         SizeCase{"exact three bytes", "triple", true, 3, true},
                                         SizeCase{"three bytes into one", "Triple", true, 1, false},
                                         SizeCase{"three bytes into four", "Triple", true, 4, false},
                                         SizeCase{"defined without current value", "Defined", true, 3, false},
                                         SizeCase{"missing name", "Missing", true, 1, false}));

TEST(ParameterSet, AddOfAnExistingNameInAnotherCaseFailsAndKeepsTheValue)
{
    CParameterSet set = SetWithNodeId();
    const uint8_t other = 9;
    // Duplicates are judged without regard to case, just as lookups are. Two entries whose names
    // differ only in case could not be told apart by FindEntry.
    EXPECT_FALSE(set.AddParameter("NODEID", &other, 1, 0));
    EXPECT_EQ(set.GetEntryCount(), 1u);
    uint8_t value = 0;
    EXPECT_TRUE(set.GetParameterData("NodeId", &value, 1));
    EXPECT_EQ(value, k_nodeId);
}

TEST(ParameterSet, AddGivesInitialAndCurrentValueDefineOnlyTheInitial)
{
    CParameterSet set = SetWithNodeId();
    const CParameterSetEntry* added = set.FindEntry("NodeId");
    EXPECT_EQ(added->GetDefaultValue(), std::vector<uint8_t>{k_nodeId});
    EXPECT_EQ(added->GetValue(), std::vector<uint8_t>{k_nodeId});

    const uint8_t initial = 7;
    // The last argument is the attribute, which GetAttribute gives back below.
    EXPECT_TRUE(set.DefineParameter("Baudrate", &initial, 1, 3));
    const CParameterSetEntry* defined = set.FindEntry("baudrate");
    EXPECT_EQ(defined->GetDefaultValue(), std::vector<uint8_t>{initial});
    EXPECT_FALSE(defined->HasValue());
    EXPECT_EQ(defined->GetAttribute(), 3);
    EXPECT_FALSE(set.DefineParameter("BAUDRATE", &initial, 1, 0));

    const uint8_t current = 8;
    // This is what gives a defined entry its current value; only from here on can GetParameterData
    // read it.
    EXPECT_TRUE(set.SetParameterData("BaudRate", &current, 1));
    uint8_t value = 0;
    EXPECT_TRUE(set.GetParameterData("Baudrate", &value, 1));
    EXPECT_EQ(value, current);
}

TEST(ParameterSet, RemoveComparesNamesWithCase)
{
    CParameterSet set = SetWithNodeId();
    // FindEntry would accept this spelling, but removal takes the exact one only and leaves the
    // entry in place.
    EXPECT_FALSE(set.RemoveParameter("nodeid"));
    EXPECT_NE(set.FindEntry("NodeId"), nullptr);
    EXPECT_TRUE(set.RemoveParameter("NodeId"));
    EXPECT_EQ(set.FindEntry("NodeId"), nullptr);
    EXPECT_FALSE(set.RemoveParameter("NodeId"));
}

TEST(ParameterSet, EmptyTextRemovesTheCurrentValue)
{
    CParameterSet set;
    EXPECT_TRUE(set.DefineTextParameter("PortName", "USB0"));
    // The text is stored without a closing NUL, so "USB0" takes four bytes.
    EXPECT_EQ(set.FindEntry("portname")->GetDefaultValue().size(), 4u);
    EXPECT_TRUE(set.SetParameterText("PortName", "USB1"));
    std::string text;
    EXPECT_TRUE(set.GetParameterText("PortName", text));
    EXPECT_EQ(text, "USB1");

    // The call answers false and yet has an effect: "USB1" is gone afterwards. False here does not
    // mean that nothing changed.
    EXPECT_FALSE(set.SetParameterText("PortName", ""));
    text = "stale";
    // An entry without a current value reads as an empty text with true, and not as its initial
    // "USB0". Only a missing name gives false and leaves the caller's string alone.
    EXPECT_TRUE(set.GetParameterText("PortName", text));
    EXPECT_EQ(text, "");

    text = "untouched";
    EXPECT_FALSE(set.GetParameterText("Missing", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_FALSE(set.SetParameterText("Missing", "x"));
}

TEST(ParameterSet, TextTakesEveryByteOfTheValueNulIncluded)
{
    CParameterSet set;
    const uint8_t bytes[] = {65, 0, 66};
    ASSERT_TRUE(set.AddParameter("Raw", bytes, 3, 0));
    std::string text;
    EXPECT_TRUE(set.GetParameterText("Raw", text));
    // The length 3 keeps the NUL in the expected string; from the bare literal it would be just
    // "A".
    EXPECT_EQ(text, std::string("A\0B", 3));
}

TEST(ParameterSet, SetTextStopsAtTheFirstNul)
{
    CParameterSet set;
    ASSERT_TRUE(set.DefineTextParameter("Name", "x"));
    EXPECT_TRUE(set.SetParameterText("Name", std::string_view("ab\0cd", 5)));
    // Text is cut when it is set, so of the five bytes only 'a' and 'b' are stored. Reading, as
    // the test before shows, does not cut at a NUL.
    EXPECT_EQ(set.FindEntry("Name")->GetValue().size(), 2u);
}

TEST(ParameterSet, EqualityComparesNamesWithCaseValuesAndCount)
{
    const uint8_t one = 1;
    const uint8_t two = 2;
    CParameterSet a1;
    a1.AddParameter("A", &one, 1, 0);
    // The copy is taken before B is added, so both sets share the entry A and differ only in what
    // follows it.
    CParameterSet a1b2 = a1;
    a1b2.AddParameter("B", &two, 1, 0);
    CParameterSet a2;
    a2.AddParameter("A", &two, 1, 0);
    CParameterSet lowerA1;
    lowerA1.AddParameter("a", &one, 1, 0);
    CParameterSet a1OtherAttribute;
    a1OtherAttribute.AddParameter("A", &one, 1, 42);

    EXPECT_TRUE(a1.IsEqual(a1));
    // The attribute, 42 against 0, takes no part in the comparison.
    EXPECT_TRUE(a1.IsEqual(a1OtherAttribute));
    EXPECT_FALSE(a1.IsEqual(a2));
    EXPECT_FALSE(a1.IsEqual(lowerA1));
    // A set that only starts like another is a different set, in both directions.
    EXPECT_FALSE(a1.IsEqual(a1b2));
    EXPECT_FALSE(a1b2.IsEqual(a1));
}

TEST(ParameterSet, CopiesAreDeepAndKeepOrder)
{
    const uint8_t one = 1;
    const uint8_t two = 2;
    CParameterSet set;
    set.AddParameter("First", &one, 1, 0);
    set.AddParameter("Second", &two, 1, 0);
    const std::unique_ptr<CParameterSet> clone = set.Clone();
    // Both changes come after the clone was made. Shared storage would show as the value 2 or as
    // an emptied clone.
    set.SetParameterData("First", &two, 1);
    set.Clear();

    ASSERT_EQ(clone->GetEntryCount(), 2u);
    EXPECT_EQ(clone->GetEntry(0)->GetName(), "First");
    EXPECT_EQ(clone->GetEntry(1)->GetName(), "Second");
    EXPECT_EQ(clone->GetEntry(0)->GetValue(), std::vector<uint8_t>{one});
    EXPECT_EQ(set.GetEntryCount(), 0u);
}

TEST(ParameterSet, ValuesOfEveryLengthReadBackExactlyAndCopyDeeply)
{
    // Short values live inside the entry, longer ones on the heap: both sides of the limit.
    for (uint32_t length : {1u, 15u, 16u, 17u, 300u}) {
        std::vector<uint8_t> bytes(length);
        // The bytes run 1, 8, 15 and so on, wrapping past 255 in the longest value, so neighbours
        // differ and a shifted copy would be noticed.
        for (uint32_t i = 0; i < length; ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 1);
        CParameterSet set;
        ASSERT_TRUE(set.AddParameter("Value", bytes.data(), length, 0));
        const std::unique_ptr<CParameterSet> clone = set.Clone();
        const uint8_t other = 0xEE;
        // The original shrinks to one byte after the clone was made, which must leave both the
        // current and the initial value of the clone alone.
        set.SetParameterData("Value", &other, 1);

        std::vector<uint8_t> read(length);
        EXPECT_TRUE(clone->GetParameterData("value", read.data(), length)) << length;
        EXPECT_EQ(read, bytes) << length;
        EXPECT_EQ(clone->FindEntry("Value")->GetDefaultValue(), bytes) << length;
        EXPECT_FALSE(clone->GetParameterData("Value", read.data(), length + 1)) << length;
    }
}

TEST(ParameterSet, ValueSetFromItsOwnBytesKeepsThem)
{
    const uint8_t bytes[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (uint32_t length : {4u, 20u}) {
        CParameterSet set;
        ASSERT_TRUE(set.AddParameter("Value", bytes, length, 0));
        const CParameterSetEntry* entry = set.FindEntry("Value");
        // The source lies inside the value that is being replaced: with length 4, the bytes 2, 3,
        // 4 take the place of 1, 2, 3, 4. Freeing or overwriting the old value before the copy is
        // done would spoil them. Length 20 asks the same of a longer value.
        EXPECT_TRUE(set.SetParameterData("Value", entry->GetValue().data() + 1, length - 1));
        // The entry pointer was taken before the change, so setting a value must not move the
        // entry.
        EXPECT_EQ(entry->GetValue(), std::vector<uint8_t>(bytes + 1, bytes + length)) << length;
    }
}

TEST(ParameterSet, ManyEntriesKeepOrderThroughFindRemoveAndCopy)
{
    CParameterSet set;
    for (uint8_t i = 0; i < 40; ++i)
        ASSERT_TRUE(set.AddParameter("Setting" + std::to_string(i), &i, 1, 0));
    EXPECT_TRUE(set.RemoveParameter("Setting10"));
    // The copy needs entries and lookups of its own, since the source is emptied before the copy
    // is first asked.
    const CParameterSet copy = set;
    set.Clear();

    ASSERT_EQ(copy.GetEntryCount(), 39u);
    for (uint8_t i = 0; i < 40; ++i) {
        uint8_t value = 0xFF;
        const bool found = copy.GetParameterData("SETTING" + std::to_string(i), &value, 1);
        EXPECT_EQ(found, i != 10) << int{i};
        if (found) {
            EXPECT_EQ(value, i);
        }
    }
    // Removing Setting10 moves the later entries up by one: Setting11 lands at position 10 and
    // Setting39 at 38. Position 39 is past the end and gives null.
    EXPECT_EQ(copy.GetEntry(10)->GetName(), "Setting11");
    EXPECT_EQ(copy.GetEntry(38)->GetName(), "Setting39");
    EXPECT_EQ(copy.GetEntry(39), nullptr);
}

TEST(ParameterSet, APlainSetIsNoLayerSet)
{
    EXPECT_EQ(CParameterSet().AsLayerSet(), nullptr);
}

TEST(ParameterSet, ALayerSetAnswersItselfHoweverMadeAndAPlainCopyOfItDoesNot)
{
    const CLayerParameterSet original(k_Layer_Device);
    CLayerParameterSet assigned;
    assigned = original;
    const CLayerParameterSet copied(original);
    const std::unique_ptr<CParameterSet> cloned = original.Clone();
    // Each set is asked through its base class and must answer its own address. A pointer that was
    // stored in the original and copied along would name the wrong set and fail here.
    const CParameterSet* sets[] = {&original, &assigned, &copied, cloned.get()};
    for (const CParameterSet* set : sets) {
        EXPECT_EQ(set->AsLayerSet(), set);
    }
    // Building a plain set from a layer set copies only the base part, so the result must not pass
    // for a layer set. The assignment below does the same to an existing plain set.
    const CParameterSet plainCopy(original);
    CParameterSet plainAssigned;
    plainAssigned = original;
    EXPECT_EQ(plainCopy.AsLayerSet(), nullptr);
    EXPECT_EQ(plainAssigned.AsLayerSet(), nullptr);
}

TEST(ParameterSetEntry, NoBytesLeaveNoValue)
{
    CParameterSetEntry entry;
    const uint8_t byte = 3;
    EXPECT_TRUE(entry.SetValue(&byte, 1));
    // A size of 0 removes the value although the pointer is valid, and the call answers false. A
    // null pointer with size 1 does the same to the initial value below.
    EXPECT_FALSE(entry.SetValue(&byte, 0));
    EXPECT_FALSE(entry.HasValue());
    EXPECT_TRUE(entry.SetDefaultValue(&byte, 1));
    EXPECT_FALSE(entry.SetDefaultValue(nullptr, 1));
    EXPECT_FALSE(entry.HasDefaultValue());
}

}  // namespace
}  // namespace arvo
