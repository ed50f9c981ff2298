// tests/description/EddFileUnitsTest.cpp
#include "DescriptionFixtures.h"
#include "EntryTestSupport.h"
#include "description/Configuration.h"
#include "description/DataRecorder.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterUnit.h"
#include "description/RecorderConfiguration.h"
#include "dictionary/ParameterDictionary.h"
#include "util/StdStr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Feeds small XML fragments to CEddFile and checks the configuration values, configurations,
// recorder configurations and units it reads from them. The readers work from the reader's cursor,
// so a test first parses a fragment and moves to the element under test, then calls the reader and
// compares the filled object. Objects are often preloaded with stale data, which shows what a read
// clears, including a read that fails. The last test carries two units further, into a dictionary,
// and switches between them by changing the parameter their configurations name.
bool EddFileUnitsOnFirstElement(CEddFile& reader, const std::string& element, const std::string& name)
{
    // The short circuit moves the cursor only once the document was accepted. On false the cursor
    // position means nothing, so callers stop with ASSERT_TRUE.
    return BeginOn(reader, InProfileBody(element)) && reader.GotoChild(name);
}

// Binds one parameter to one literal value in the form the configuration reader expects. Both
// arguments are pasted in unescaped, so they must already be valid XML text.
std::string EddFileUnitsSetting(const std::string& parameter, const std::string& value)
{
    return R"(<configurationValue><paramIDRef uniqueIDRef=")" + parameter + R"("/><valueEntry><value>)" + value +
           "</value></valueEntry></configurationValue>";
}

// One row: the children are placed after a reference to parameter P, and the other fields are what
// the read must return and leave behind.
struct ConfigurationValueCase {
    const char* name;
    const char* children;
    bool result;
    // Kept apart from result because an enumeration entry alone reads successfully while m_value
    // stays null.
    bool hasValue;
    // Compared on failing rows too, so a failed read must also have cleared the old reference.
    const char* enumEntryRef;
};

TEST(EddFileConfigurationValue, AValueEntryDecidesBeforeAnEnumerationEntry)
{
    // The presence of a value entry settles the matter: an empty one fails the whole read even
    // though a usable enumeration entry follows. The last row shows that a broken member reference
    // fails before the good value 3 is taken, leaving m_value null.
    const ConfigurationValueCase cases[] = {
        {"value", "<valueEntry><value>3</value></valueEntry>", true, true, ""},
        {"both", R"(<valueEntry><value>3</value></valueEntry><enumEntryIDRef uniqueIDRef="e1"/>)", true, true, ""},
        {"a failing value with an entry", R"(<valueEntry/><enumEntryIDRef uniqueIDRef="e1"/>)", false, false, ""},
        {"entry", R"(<enumEntryIDRef uniqueIDRef="e1"/>)", true, false, "e1"},
        {"entry without uniqueIDRef", "<enumEntryIDRef/>", false, false, ""},
        {"neither", "", false, false, ""},
        {"a reference without uniqueIDRef", "<varDeclarationIDRef/><valueEntry><value>3</value></valueEntry>", false,
         false, ""},
    };
    for (const ConfigurationValueCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(EddFileUnitsOnFirstElement(reader,
                                   std::string(R"(<configurationValue><paramIDRef uniqueIDRef="P"/>)") + c.children +
                                       "</configurationValue>",
                                   "configurationValue"));
        CConfigurationValue value;
        // Stale text, so an empty expected reference proves that the reader cleared it rather than
        // left it alone.
        value.m_enumEntryRef = "old";
        EXPECT_EQ(reader.ReadConfigurationValue(value), c.result) << c.name;
        EXPECT_EQ(value.m_value != nullptr, c.hasValue) << c.name;
        EXPECT_EQ(value.m_enumEntryRef, c.enumEntryRef) << c.name;
    }
}

// One object is read three times, twice from K and once from a configuration without uniqueID, so
// anything carried over between reads would show.
TEST(EddFileConfiguration, StartsFreshAndNeedsItsIdentity)
{
    CEddFile reader;
    // The two siblings hold different numbers of settings, two and one, which lets the size alone
    // tell whose values the object holds.
    ASSERT_TRUE(EddFileUnitsOnFirstElement(reader,
                               R"(<configuration uniqueID="K"><label lang="en">Fast</label>)" + EddFileUnitsSetting("P", "1") +
                                   EddFileUnitsSetting("Q", "2") + "</configuration>" + "<configuration>" + EddFileUnitsSetting("P", "1") +
                                   "</configuration>",
                               "configuration"));
    CConfiguration configuration;
    // A nonzero start makes the reset to 0 visible, as the XML says nothing about it.
    configuration.m_active = 1;
    ASSERT_TRUE(reader.ReadConfiguration(configuration));
    // No repositioning is needed between the reads, so the first one must leave the cursor on the
    // configuration. Values that added up would give 4 instead of 2.
    ASSERT_TRUE(reader.ReadConfiguration(configuration)) << "read again: the values do not add up";
    EXPECT_EQ(configuration.m_uniqueID, "K");
    EXPECT_EQ(configuration.m_active, 0);
    EXPECT_EQ(configuration.m_labels.GetLabel(), "Fast");
    EXPECT_EQ(configuration.m_values.size(), 2u);
    ASSERT_TRUE(reader.GotoNextSibling("configuration"));
    // The missing uniqueID fails the read, yet the object is not left as it was: K is gone and the
    // single value of the second sibling has replaced the two old ones. Callers must go by the
    // result, not by whether values are present.
    EXPECT_FALSE(reader.ReadConfiguration(configuration));
    EXPECT_EQ(configuration.m_uniqueID, "");
    EXPECT_EQ(configuration.m_values.size(), 1u) << "the values read are kept";
}

// One row: the XML inside a dataRecorder element, the expected result, and the recorder
// configurations that must have been appended, in order.
struct RecorderCase {
    const char* name;
    std::string configurations;
    bool result;
    std::vector<std::string> read;  // uniqueID:mode:values
};

TEST(EddFileRecorderConfigurations, AcquisitionModeAndWhatIsAppended)
{
    // A null mode leaves the acquisitionMode element out, while an empty string writes an empty
    // element. The difference matters: the empty one reads as mode 1, the absent one fails.
    const auto recorderConfiguration = [](const char* uniqueID, const char* mode, const std::string& values = "") {
        std::string text = std::string(R"(<recorderConfiguration uniqueID=")") + uniqueID + R"(">)" + values;
        if (mode != nullptr) {
            text += std::string("<acquisitionMode>") + mode + "</acquisitionMode>";
        }
        return text + "</recorderConfiguration>";
    };
    // Only the exact spelling singleTrigger gives mode 0 here; other text, even with a different
    // capital, gives 1. A failing configuration is left out and makes the result false, but
    // reading goes on, so B is still appended after A fails. In the last row A fails on its second
    // value and the next one lacks a uniqueID, so nothing is appended.
    const RecorderCase cases[] = {
        {"no list", "", true, {}},
        {"empty list", "<recorderConfigurationList/>", true, {}},
        {"modes",
         "<recorderConfigurationList>" + recorderConfiguration("A", "singleTrigger", EddFileUnitsSetting("P", "1")) +
             recorderConfiguration("B", "continuous") + recorderConfiguration("C", "SingleTrigger") +
             recorderConfiguration("D", "") + "</recorderConfigurationList>",
         true,
         {"A:0:1", "B:1:0", "C:1:0", "D:1:0"}},
        {"no acquisition mode",
         "<recorderConfigurationList>" + recorderConfiguration("A", nullptr) + recorderConfiguration("B", "continuous") +
             "</recorderConfigurationList>",
         false,
         {"B:1:0"}},
        {"a failing value",
         "<recorderConfigurationList>" +
             recorderConfiguration("A", "continuous", EddFileUnitsSetting("P", "1") + "<configurationValue/>") +
             "<recorderConfiguration><acquisitionMode>continuous</acquisitionMode></recorderConfiguration>"
             "</recorderConfigurationList>",
         false,
         {}},
    };
    for (const RecorderCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(EddFileUnitsOnFirstElement(reader, "<dataRecorder>" + c.configurations + "</dataRecorder>", "dataRecorder"));
        CDataRecorder recorder;
        EXPECT_EQ(reader.ReadRecorderConfigurations(recorder), c.result) << c.name;
        std::vector<std::string> read;
        // Flattening to text lets one comparison cover count, order and content. A with mode 0 and
        // one setting becomes "A:0:1".
        for (const auto& configuration : recorder.m_recorderConfigurations) {
            read.push_back(configuration->m_configuration->m_uniqueID + ":" +
                           std::to_string(configuration->m_acquisitionMode) + ":" +
                           std::to_string(configuration->m_configuration->m_values.size()));
        }
        EXPECT_EQ(read, c.read) << c.name;
        // Going up and down again works only if the cursor was left at the level of dataRecorder.
        // Left on the list inside it, the parent would be dataRecorder itself, which has no child
        // of that name.
        EXPECT_TRUE(reader.GotoParent() && reader.GotoChild("dataRecorder")) << c.name << ": cursor on dataRecorder";
    }
}

// One row of element texts. The expected numbers are not stored here but computed from the same
// texts.
struct UnitCase {
    const char* name;
    const char* multiplier;  // null: no element
    const char* decimalPlaces;
    const char* offset;
};

TEST(EddFileUnit, ScalingTextsAndDecimalPlaces)
{
    // Without decimalPlaces the longer fraction counts: 0.1 and 273.15 give 2. A given number wins
    // in both directions: 1 instead of 3 for 0.001, and " +4x" reads as 4 where 2.5 and 0.125
    // would give 3.
    const UnitCase cases[] = {
        {"labels only", nullptr, nullptr, nullptr},
        {"0.001", "0.001", nullptr, nullptr},
        {"0.001 with one place", "0.001", "1", nullptr},
        {"offset 273.15 with 0.1", "0.1", nullptr, "273.15"},
        {"given places win", "2.5", " +4x", "0.125"},
    };
    // Expected numbers from /usr/bin/python3: float() of the text, and its digits after the point.
    std::string program = "from decimal import Decimal as D\n"
                          "def places(t):\n    t = t.strip()\n    return len(t) - t.index('.') - 1 if '.' in t else 0\n";
    for (const UnitCase& c : cases) {
        // An absent element stands for multiplier 1 and offset 0, which leave a value unchanged.
        // Neither text has a point, so they add no decimal places.
        const std::string m = c.multiplier != nullptr ? c.multiplier : "1";
        const std::string o = c.offset != nullptr ? c.offset : "0";
        // Prints one line of three fields per row. For given places the text is peeled to its
        // digits, " +4x" to "+4x" to "4x" to "4", because int() would reject the trailing letter.
        program += "print(repr(float(D('" + m + "'))), repr(float(D('" + o + "'))), " +
                   (c.decimalPlaces != nullptr ? std::string("int('") + c.decimalPlaces + "'.strip().lstrip('+').rstrip('x'))"
                                               : "max(places('" + m + "'), places('" + o + "'))") +
                   ")\n";
    }
    // One run of the program serves all rows, so the loop below must visit the cases in the same
    // order as the loop that built it.
    std::istringstream expected(PythonOutput(program));
    for (const UnitCase& c : cases) {
        std::string element = R"(<unit uniqueID="U" varDeclarationIDRef="m1"><label lang="en">mm</label>)";
        // Appends to element by reference and adds nothing for null, so the unit's own defaults
        // are exercised.
        const auto child = [&](const char* name, const char* text) {
            if (text != nullptr) {
                element += std::string("<") + name + ">" + text + "</" + name + ">";
            }
        };
        child("multiplier", c.multiplier);
        child("decimalPlaces", c.decimalPlaces);
        child("offset", c.offset);
        element += "<roundingIncrement>0.5</roundingIncrement></unit>";
        std::string multiplier;
        std::string offset;
        uint32_t places = 0;
        // Takes the next row before the unit is read; a missing or short output stops the test
        // instead of comparing against empty strings.
        ASSERT_TRUE(expected >> multiplier >> offset >> places) << c.name << ": python3 gave no row";
        CEddFile reader;
        ASSERT_TRUE(EddFileUnitsOnFirstElement(reader, element, "unit"));
        CParameterUnit unit;
        ASSERT_TRUE(reader.ReadUnit(unit)) << c.name;
        // Compares within a few units in the last place, as both sides are converted from decimal
        // text.
        EXPECT_DOUBLE_EQ(unit.m_multiplier, ClassicAtof(multiplier)) << c.name;
        EXPECT_DOUBLE_EQ(unit.m_offset, ClassicAtof(offset)) << c.name;
        EXPECT_EQ(unit.m_decimalPlaces, places) << c.name;
        EXPECT_EQ(unit.m_roundingIncrement, 0.5) << c.name;
        // Joins U, m1 and mm so that one check covers both identifiers and the label.
        EXPECT_EQ(unit.m_uniqueID + unit.m_varDeclarationIDRef + unit.GetLabel(), "Um1mm") << c.name;
    }
}

// Shows which children are able to fail a whole unit, and that a readable support takes precedence
// over a support reference.
TEST(EddFileUnit, ConfigurationSupportAndLabelsMustRead)
{
    struct Case {
        const char* name;
        const char* children;
        bool result;
        const char* supportID;
        const char* supportRef;
    };
    // A reference beside a readable support is not stored, so at most one of the two expected
    // fields is filled.
    const Case cases[] = {
        {"label without lang", R"(<label>mm</label><multiplier>2</multiplier>)", false, "", ""},
        {"configuration without uniqueID", "<configuration/>", false, "", ""},
        {"configuration", R"(<configuration uniqueID="K"/>)", true, "", ""},
        {"support wins over its reference",
         R"(<conditionalSupport uniqueID="CS"/><conditionalSupportIDRef uniqueIDRef="R"/>)", true, "CS", ""},
        {"reference", R"(<conditionalSupportIDRef uniqueIDRef="R"/>)", true, "", "R"},
        {"reference without uniqueIDRef", "<conditionalSupportIDRef/>", false, "", ""},
    };
    for (const Case& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(EddFileUnitsOnFirstElement(reader, std::string("<unit>") + c.children + "</unit>", "unit"));
        CParameterUnit unit;
        // 7 is neither the default 1 nor the 2 in the first row, so finding 1 after a failure
        // shows that the old value went and no new one stayed.
        unit.m_multiplier = 7;
        EXPECT_EQ(reader.ReadUnit(unit), c.result) << c.name;
        const CParameterConditionalSupport* support = unit.m_conditionalSupport.get();
        EXPECT_EQ(support != nullptr ? support->m_uniqueID : "", c.supportID) << c.name;
        EXPECT_EQ(unit.m_conditionalSupportRef, c.supportRef) << c.name;
        if (!c.result) {
            EXPECT_EQ(unit.m_multiplier, 1.0) << c.name << ": the unit stays reset";
        }
        EXPECT_TRUE(reader.GotoParent() && reader.GotoChild("unit")) << c.name;
    }
}

// Two units read from a description on "velocity", each with a configuration on "mode": the one
// whose setting matches the mode is in effect, and a new mode re-selects.
TEST(EddFileUnit, AConfiguredUnitReselectsWithTheTestedParameter)
{
    // For "milli", "0.001" and "1" this gives a unit labelled milli with configuration K1, whose
    // one setting requires mode to be 1.
    const auto unit = [](const char* uniqueID, const char* multiplier, const char* mode) {
        return std::string(R"(<unit uniqueID=")") + uniqueID + R"("><label lang="en">)" + uniqueID +
               "</label><multiplier>" + multiplier + R"(</multiplier><configuration uniqueID="K)" + mode + R"(">)" +
               EddFileUnitsSetting("mode", mode) + "</configuration></unit>";
    };
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, InProfileBody(unit("milli", "0.001", "1") + unit("whole", "1", "2"))));
    const CParameterEnumDataType modes = EnumOf({1, 2});
    auto mode = MakeEntry("mode", modes, 1, 0x2000);
    auto velocity = MakeEntry("velocity", SimpleType("DINT"), 0, 0x2001);
    ASSERT_TRUE(reader.GotoChild("unit"));
    // The cursor already stands on the first unit, so the body must run before the first step to a
    // sibling.
    do {
        auto read = std::make_unique<CParameterUnit>();
        ASSERT_TRUE(reader.ReadUnit(*read));
        ASSERT_NE(read->m_configuration, nullptr);
        // Reading leaves the settings as texts; they take the tested parameter's type once it is known.
        for (const auto& setting : read->m_configuration->m_values) {
            ASSERT_TRUE(setting->m_value->SetDataType(&modes));
        }
        // Ownership passes to the entry here, so the settings have to be typed before this line;
        // read is empty afterwards.
        velocity->AddUnit(std::move(read));
    } while (reader.GotoNextSibling("unit"));
    CParameterDictionary dictionary;
    ASSERT_TRUE(dictionary.AddEntry(mode.get()));
    ASSERT_TRUE(dictionary.AddEntry(velocity.get()));
    // Runs after both entries are in, because the units of velocity name mode by its uniqueID.
    ASSERT_TRUE(dictionary.ResolveReferences());
    // Work continues on the entries as the dictionary returns them. The result is dereferenced at
    // once, so the names must match entries added above.
    auto& modeEntry = static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("mode"));
    auto& velocityEntry = static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("velocity"));
    // Writes a mode as two raw bytes in the machine's byte order, then reports the scaling now in
    // force as text and multiplier. The check inside is an EXPECT because a gtest ASSERT cannot
    // return from a lambda that yields a string.
    const auto unitInEffect = [&](uint16_t newMode) {
        EXPECT_TRUE(modeEntry.SetValue(reinterpret_cast<const uint8_t*>(&newMode), 2));
        double multiplier = 0;
        double offset = 0;
        std::string text;
        velocityEntry.GetUnitScaling(multiplier, offset, text);
        return text + ":" + std::to_string(multiplier);
    };
    // Both sides go through std::to_string, which prints six decimals, so 0.001 is compared as
    // 0.001000. Returning to mode 1 at the end shows that selection also works backwards, not just
    // on the first change.
    EXPECT_EQ(unitInEffect(1), "milli:" + std::to_string(0.001));
    EXPECT_EQ(unitInEffect(2), "whole:" + std::to_string(1.0));
    EXPECT_EQ(unitInEffect(1), "milli:" + std::to_string(0.001));
}

}  // namespace
}  // namespace arvo::test
