// tests/description/EddFileConditionsTest.cpp
#include "DescriptionFixtures.h"
#include "EntryTestSupport.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterTemplates.h"
#include "dictionary/ParameterDictionary.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Checks how conditional supports, conditions, default conditions and value configurations are
// read from XML, and how they act once resolved against a dictionary. The string helpers build the
// elements; this function puts them into the profile frame and moves the cursor to the named
// child, and it is false if parsing, beginning or moving fails. The tables then compare the result
// of a read method with what it left in the model object, mostly for input where one part fails.
// The fixture at the end attaches what it read to dictionary entries and changes one parameter to
// see the other follow.
bool OnFirstElement(CEddFile& reader, const std::string& element, const std::string& name)
{
    return BeginOn(reader, InProfileBody(element)) && reader.GotoChild(name);
}

// With empty operators this gives a condition that refers to a parameter but tests nothing. Such a
// condition does not read, and the configuration table below uses it as its failing part.
std::string Condition(const std::string& parameter, const std::string& operators)
{
    return R"(<condition><paramIDRef uniqueIDRef=")" + parameter + R"("/>)" + operators + "</condition>";
}

// The type goes into the attribute as given, so a test can also produce one in the wrong case,
// such as "Equal".
std::string ValueOperator(const std::string& type, const std::string& value)
{
    return R"(<operator type=")" + type + R"("><valueEntry><value>)" + value + "</value></valueEntry></operator>";
}

// conditionsPerCase has one number for each support case that was kept, in order: {2, 0} means two
// cases, the second without conditions, and {} means that no case was kept.
struct SupportCase {
    const char* name;
    std::string element;
    bool result;
    const char* uniqueID;
    const char* communicationErrorRef;
    std::vector<size_t> conditionsPerCase;
};

TEST(EddFileConditionalSupport, KeepsWhatReadButItsIdentityOnlyOnSuccess)
{
    const std::string good = Condition("P", ValueOperator("equal", "1"));
    // In the last row the first condition has no operator, so its whole case is dropped together
    // with the good condition behind it. The second case is still read, which leaves {1}, but the
    // result is false. The uniqueID and the error reference are then left empty, although the
    // attribute was there.
    const SupportCase cases[] = {
        {"identity and cases",
         R"(<conditionalSupport uniqueID="CS" communicationErrorIDRef="CE"><supportCase>)" + good + good +
             "</supportCase><supportCase/></conditionalSupport>",
         true, "CS", "CE", {2, 0}},
        {"no uniqueID keeps the cases", "<conditionalSupport><supportCase>" + good + "</supportCase></conditionalSupport>",
         false, "", "", {1}},
        {"error reference alone is not read", R"(<conditionalSupport communicationErrorIDRef="CE"/>)", false, "", "",
         {}},
        {"no cases", R"(<conditionalSupport uniqueID="CS"/>)", true, "CS", "", {}},
        {"a failing condition fails its case",
         R"(<conditionalSupport uniqueID="CS"><supportCase><condition><paramIDRef uniqueIDRef="P"/></condition>)" +
             good + "</supportCase><supportCase>" + good + "</supportCase></conditionalSupport>",
         false, "", "", {1}},
    };
    for (const SupportCase& c : cases) {
        CEddFile reader;
        // The element is placed in a holder because the flag passed as true below makes the reader
        // look for "conditionalSupport" as a child of the current element.
        ASSERT_TRUE(OnFirstElement(reader, "<holder>" + c.element + "</holder>", "holder")) << c.name;
        CParameterConditionalSupport support;
        EXPECT_EQ(reader.ReadConditionalSupport(support, true), c.result) << c.name;
        EXPECT_EQ(support.m_uniqueID, c.uniqueID) << c.name;
        EXPECT_EQ(support.m_communicationErrorRef, c.communicationErrorRef) << c.name;
        std::vector<size_t> conditions;
        for (const auto& supportCase : support.m_cases) {
            conditions.push_back(supportCase->m_conditions.size());
        }
        EXPECT_EQ(conditions, c.conditionsPerCase) << c.name;
        // The child can be found only from the holder, so this holds the reader to restoring the
        // cursor after a failure as well as after a success.
        EXPECT_TRUE(reader.GotoChild("conditionalSupport")) << c.name << ": cursor back on the holder";
    }
    CEddFile reader;
    ASSERT_TRUE(OnFirstElement(reader, "<holder/>", "holder"));
    CParameterConditionalSupport support;
    // An ID left from earlier use must go even if the element is absent, so that a failed read
    // cannot be taken for the old support.
    support.m_uniqueID = "old";
    EXPECT_FALSE(reader.ReadConditionalSupport(support, true));
    EXPECT_EQ(support.m_uniqueID, "");
}

// values is a count, while enumEntryRefs lists the references themselves in reading order. Both
// may be filled although the result is false, since what was read before a failure stays.
struct ConditionCase {
    const char* name;
    std::string operators;
    bool result;
    size_t values;
    std::vector<std::string> enumEntryRefs;
};

TEST(EddFileCondition, OperatorsReadUntilOneFails)
{
    // The type is judged only when a child of the operator is read, so "Equal" fails with a child
    // and passes without one. In the row with three entries the second lacks its reference: "e1"
    // and "e3" are kept, but the value of that operator and the whole next operator are skipped,
    // which leaves 0 values.
    const ConditionCase cases[] = {
        {"values and entries",
         ValueOperator("greater", "1") + R"(<operator type="unequal"><enumEntryIDRef uniqueIDRef="e1"/>)"
                                         R"(<enumEntryIDRef uniqueIDRef="e2"/></operator>)",
         true, 1, {"e1", "e2"}},
        {"no operator", "", false, 0, {}},
        {"an operator without children adds nothing", R"(<operator type="less"/>)", true, 0, {}},
        {"wrong case fails at its first child", ValueOperator("Equal", "1"), false, 0, {}},
        {"wrong case without children", R"(<operator type="Equal"/>)", true, 0, {}},
        {"no type", R"(<operator><valueEntry><value>1</value></valueEntry></operator>)", false, 0, {}},
        {"an entry without uniqueIDRef skips the values and later operators",
         R"(<operator type="equal"><enumEntryIDRef uniqueIDRef="e1"/><enumEntryIDRef/>)"
         R"(<enumEntryIDRef uniqueIDRef="e3"/><valueEntry><value>1</value></valueEntry></operator>)" +
             ValueOperator("equal", "2"),
         false, 0, {"e1", "e3"}},
        {"a value that does not read", R"(<operator type="equal"><valueEntry/></operator>)", false, 0, {}},
    };
    for (const ConditionCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(OnFirstElement(reader, Condition("P", c.operators), "condition")) << c.name;
        CParameterCondition condition;
        EXPECT_EQ(reader.ReadCondition(condition), c.result) << c.name;
        EXPECT_EQ(condition.m_values.size(), c.values) << c.name;
        EXPECT_EQ(std::vector<std::string>(condition.m_enumEntryRefs.begin(), condition.m_enumEntryRefs.end()),
                  c.enumEntryRefs)
            << c.name;
        // Unlike the entry references, the parameter reference is filled only when the whole
        // condition reads.
        EXPECT_EQ(condition.m_reference.m_paramIDRef, c.result ? "P" : "") << c.name;
    }
}

// An empty enumEntryRef means that no entry was taken, either because a value came first or
// because reading failed.
struct DefaultConditionCase {
    const char* name;
    const char* children;
    bool result;
    bool hasValue;
    const char* enumEntryRef;
};

TEST(EddFileDefaultCondition, AValueDecidesBeforeAnEnumerationEntry)
{
    // The presence of a "valueEntry" settles the matter. If it reads, the entry beside it is
    // ignored; if it fails, the condition fails and does not fall back on the entry.
    const DefaultConditionCase cases[] = {
        {"both children", R"(<valueEntry><value>3</value></valueEntry><enumEntryIDRef uniqueIDRef="e1"/>)", true,
         true, ""},
        {"a failing value", R"(<valueEntry/><enumEntryIDRef uniqueIDRef="e1"/>)", false, false, ""},
        {"entry", R"(<enumEntryIDRef uniqueIDRef="e1"/>)", true, false, "e1"},
        {"entry without uniqueIDRef", "<enumEntryIDRef/>", false, false, ""},
        {"neither", "", false, false, ""},
    };
    for (const DefaultConditionCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(OnFirstElement(
            reader, std::string(R"(<defaultCondition><paramIDRef uniqueIDRef="P"/>)") + c.children + "</defaultCondition>",
            "defaultCondition"));
        CParameterDefaultCondition condition;
        EXPECT_EQ(reader.ReadDefaultCondition(condition), c.result) << c.name;
        EXPECT_EQ(condition.m_value != nullptr, c.hasValue) << c.name;
        EXPECT_EQ(condition.m_enumEntryRef, c.enumEntryRef) << c.name;
        // Here the parameter reference stays "P" in the failing rows too, in contrast to
        // ReadCondition, which leaves it empty.
        EXPECT_EQ(condition.m_reference.m_paramIDRef, "P") << c.name;
    }
}

// Writes the uniqueID attribute in any case, so rows that need a configuration without one spell
// out the element themselves.
std::string EddFileConditionsConfiguration(const std::string& uniqueID, const std::string& children)
{
    return R"(<valueConfiguration uniqueID=")" + uniqueID + R"(">)" + children + "</valueConfiguration>";
}

TEST(EddFileValueConfiguration, DefaultsAreReadOnlyWhenNothingBeforeFailed)
{
    // Two defaults in a row. The first has a condition and the second has none, and only "D1" may
    // end up in the configuration.
    const std::string defaults =
        R"(<defaultValueConfiguration uniqueID="D1"><defaultCondition><paramIDRef uniqueIDRef="P"/>)"
        R"(<enumEntryIDRef uniqueIDRef="e1"/></defaultCondition></defaultValueConfiguration>)"
        R"(<defaultValueConfiguration uniqueID="D2"/>)";
    struct Case {
        const char* name;
        std::string element;
        bool result;
        const char* defaultID;  // null: none
    };
    // The failing parts are a condition without an operator, a nested configuration without
    // uniqueID, and a default without uniqueID. When one of the first two precedes the defaults,
    // these are not read at all, so the pointer stays null.
    const Case cases[] = {
        {"first default only", EddFileConditionsConfiguration("C", defaults), true, "D1"},
        {"not after a failing condition", EddFileConditionsConfiguration("C", Condition("P", "") + defaults), false, nullptr},
        {"not after a failing nested configuration", EddFileConditionsConfiguration("C", "<valueConfiguration/>" + defaults), false,
         nullptr},
        {"a failing default", EddFileConditionsConfiguration("C", "<defaultValueConfiguration/>"), false, nullptr},
        {"not without uniqueID", "<valueConfiguration>" + defaults + "</valueConfiguration>", false, nullptr},
    };
    for (const Case& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(OnFirstElement(reader, c.element, "valueConfiguration")) << c.name;
        CParameterConfiguration configuration;
        EXPECT_EQ(reader.ReadValueConfiguration(configuration), c.result) << c.name;
        // The configuration takes its own ID only when everything in it was read.
        EXPECT_EQ(configuration.m_uniqueID, c.result ? "C" : "") << c.name;
        const CParameterDefaultConfiguration* found = configuration.m_defaultConfiguration.get();
        // A missing default is compared as the text "(none)", which lets one check cover both the
        // ID and the null pointer.
        EXPECT_EQ(found != nullptr ? found->m_uniqueID : "(none)", c.defaultID != nullptr ? c.defaultID : "(none)")
            << c.name;
    }
}

// The model keeps trees as deep as kMaxConfigurationDepth; a deeper one is refused whole
// instead of reading as a shortened tree, and neither exhausts the stack.
TEST(EddFileValueConfiguration, NestsToTheModelsDepthAndRefusesDeeper)
{
    // Builds the tree from the inside out: the loop starts at the deepest level and wraps the text
    // so far, so "C0" ends up outermost. A depth of 2 gives C0 around C1 around C2, which is one
    // configuration more than the depth.
    const auto nested = [](int depth) {
        std::string text;
        for (int level = depth; level >= 0; --level) {
            text = EddFileConditionsConfiguration(std::string("C").append(std::to_string(level)), text);
        }
        return R"(<valueConfigurationSet uniqueID="S">)" + text + "</valueConfigurationSet>";
    };
    // The deepest tree that is kept, the first that is refused, and the deepest that the XML limit
    // admits. In the last one, three frame elements, the set and depth + 1 configurations add up
    // to depth + 5 levels, hence the 5 taken off.
    for (const int depth : {kMaxConfigurationDepth, kMaxConfigurationDepth + 1, kXmlMaxNestingDepth - 5}) {
        CEddFile reader;
        ASSERT_TRUE(OnFirstElement(reader, nested(depth), "valueConfigurationSet")) << depth;
        CParameterConfigurationSet set;
        const bool kept = depth <= kMaxConfigurationDepth;
        EXPECT_EQ(reader.ReadValueConfigurationSet(set), kept) << depth;
        if (kept) {
            int levels = 0;
            // A level holds at most one nested configuration here, so following the first child
            // visits the whole tree. The IDs must count up from "C0" without a gap.
            for (const CParameterConfiguration* level = set.m_configurations.front().get(); level != nullptr;
                 level = level->m_configurations.empty() ? nullptr : level->m_configurations.front().get()) {
                EXPECT_EQ(level->m_uniqueID, std::string("C").append(std::to_string(levels)));
                ++levels;
            }
            EXPECT_EQ(levels, depth + 1);
            // Copying has to cope with the greatest depth that reading lets through.
            CParameterConfigurationSet copy;
            copy.Copy(set);
            EXPECT_EQ(copy.m_configurations.size(), 1u);
        }
    }
}

TEST(EddFileValueConfiguration, SetListKeepsTheSetsThatReadAndStepsOncePerSet)
{
    CEddFile reader;
    CRecordingProgressWindow window;
    // Three sets, the middle one without uniqueID. It is dropped and makes the result false, but
    // the set after it is still read, so "A" without configurations and "C" with one remain.
    const std::string body = R"(<templateList><valueConfigurationSet uniqueID="A"/><valueConfigurationSet/>)"
                             R"(<valueConfigurationSet uniqueID="C">)" +
                             EddFileConditionsConfiguration("C1", "") + "</valueConfigurationSet></templateList>";
    ASSERT_TRUE(reader.Parse(InProfileBody(body)));
    ASSERT_TRUE(reader.BeginRead("en", &window, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(reader.GotoChild("templateList"));
    // BeginRead has already posted steps of its own. Their number and the last position are noted,
    // so that only the steps of the list are compared below.
    const size_t stepsBefore = window.Of(EddProgressMessage::Step).size();
    const uint64_t first = window.Of(EddProgressMessage::Step).back().wParam + 1;
    CParameterTemplates templates;
    EXPECT_FALSE(reader.ReadValueConfigurationSetList(templates));
    std::vector<std::string> ids;
    for (const auto& set : templates.m_configurationSets) {
        ids.push_back(set->m_uniqueID + ":" + std::to_string(set->m_configurations.size()));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"A:0", "C:1"}));
    const auto steps = window.Of(EddProgressMessage::Step);
    // Three steps for two kept sets: the set that failed moves the progress on as well.
    ASSERT_EQ(steps.size(), stepsBefore + 3);
    for (size_t index = 0; index < 3; ++index) {
        // The positions continue from the last one without a gap or a repeat.
        EXPECT_EQ(steps[stepsBefore + index].wParam, first + index);
        EXPECT_EQ(steps[stepsBefore + index].lParam, 0);
    }
    EXPECT_TRUE(reader.GotoChild("valueConfigurationSet")) << "cursor back on the template list";
}

// A description fragment read and resolved against a dictionary built from model objects: "mode"
// (1 or 2) switches a support on "speed" and selects which of speed's entries a nested value
// configuration tree allows.
class ReadConditionsOnADictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tree in short: "slow" needs mode 1 and contains "low", which allows speeds up to 2;
        // "fast" needs mode 2 and contains "high", which allows speeds above 2. The support
        // "whenFast" needs mode 2.
        const std::string body =
            R"(<conditionalSupport uniqueID="whenFast">)"
            "<supportCase>" +
            Condition("mode", ValueOperator("equal", "2")) + "</supportCase></conditionalSupport>" +
            R"(<valueConfigurationSet uniqueID="speeds">)" +
            EddFileConditionsConfiguration("byMode",
                          EddFileConditionsConfiguration("slow", Condition("mode", ValueOperator("equal", "1")) +
                                                    EddFileConditionsConfiguration("low", Condition("speed", ValueOperator("lessEqual", "2")))) +
                              EddFileConditionsConfiguration("fast", Condition("mode", ValueOperator("equal", "2")) +
                                                        EddFileConditionsConfiguration("high", Condition("speed", ValueOperator("greater", "2"))))) +
            "</valueConfigurationSet>";
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody(body)));
        CParameterConditionalSupport support;
        ASSERT_TRUE(reader.GotoChild("conditionalSupport"));
        // The cursor is already on the element, so the flag is false here, while the table test
        // above stands on the parent and passes true.
        ASSERT_TRUE(reader.ReadConditionalSupport(support, false));
        // Back to "ProfileBody"; the set is a sibling of the support and would not be found from
        // inside it.
        reader.GotoParent();
        CParameterConfigurationSet set;
        ASSERT_TRUE(reader.GotoChild("valueConfigurationSet"));
        ASSERT_TRUE(reader.ReadValueConfigurationSet(set));

        const CParameterEnumDataType modes = EnumOf({1, 2});
        const CParameterEnumDataType speeds = EnumOf({1, 2, 3, 4});
        auto mode = MakeEntry("mode", modes, 1, 0x2000);
        auto speed = std::make_unique<CParameterEntry>();
        CParameterAccess access;
        access.m_code = 4;
        speed->Initialize("speed", "", "", 0x2001, 0, CLabels(), &speeds, "", access, "", &support, "", "");
        CParameterAllowedValues allowed;
        allowed.AddConfigurationSet(set);
        speed->AddAllowedValues(allowed);
        ASSERT_TRUE(dictionary.AddEntry(mode.get()));
        ASSERT_TRUE(dictionary.AddEntry(speed.get()));
        // Comes after both entries were added, because the conditions name "mode" and "speed" by
        // ID and the IDs are looked up in the dictionary.
        ASSERT_TRUE(dictionary.ResolveReferences());
    }

    // Looks the entry up again by ID, since the objects built in SetUp end with that method. The
    // result is dereferenced without a check, so the ID has to be one of the two that were added.
    CParameterEntry& Entry(const char* uniqueID)
    {
        return static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID(uniqueID));
    }
    // Hands over the two bytes of the number as they lie in memory. A failed assertion in here
    // leaves only this helper; the calling test goes on.
    void SetMode(uint16_t mode) { ASSERT_TRUE(Entry("mode").SetValue(reinterpret_cast<const uint8_t*>(&mode), 2)); }
    // An entry without a conditional support counts as not supported here. The support is
    // evaluated anew on each call, so the answer follows the current mode.
    bool SpeedSupported()
    {
        CParameterConditionalSupport* support = Entry("speed").m_conditionalSupport.get();
        return support != nullptr && support->Evaluate();
    }
    // Uses a check that does not stop the test, because a function that returns a value cannot use
    // the ASSERT macros.
    std::list<double> SpeedValues()
    {
        std::list<double> values;
        EXPECT_TRUE(Entry("speed").GetValueList(values));
        return values;
    }

    CParameterDictionary dictionary;
};

TEST_F(ReadConditionsOnADictionary, TheTestedParametersValueSwitchesSupportAndValueList)
{
    // With mode 1 the "slow" branch applies and lessEqual 2 leaves 1 and 2 of the four speeds.
    SetMode(1);
    EXPECT_FALSE(SpeedSupported());
    EXPECT_EQ(SpeedValues(), (std::list<double>{1, 2}));
    // With mode 2 the "fast" branch takes over and greater 2 leaves 3 and 4.
    SetMode(2);
    EXPECT_TRUE(SpeedSupported());
    EXPECT_EQ(SpeedValues(), (std::list<double>{3, 4}));
    // Going back shows that the support can be switched off again and does not stay on once it was
    // met.
    SetMode(1);
    EXPECT_FALSE(SpeedSupported());
}

}  // namespace
}  // namespace arvo::test
