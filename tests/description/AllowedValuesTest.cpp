// tests/description/AllowedValuesTest.cpp
#include "EntryTestSupport.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConfiguration.h"
#include "dictionary/ParameterDictionary.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Numbers = std::list<double>;

CParameterValue Text(const std::string& text)
{
    CParameterValue value;
    value.SetValueText(text, "");
    return value;
}

// A condition "<parameter> <operator> <number>" (one pair).
std::unique_ptr<CParameterCondition> When(const std::string& parameter, const char* op, const std::string& number)
{
    auto condition = std::make_unique<CParameterCondition>();
    condition->m_reference.SetReference(parameter, "");
    EXPECT_TRUE(condition->AddValue(op, Text(number)));
    return condition;
}

struct Conditions {
    std::vector<std::tuple<std::string, const char*, std::string>> items;
};

std::unique_ptr<CParameterConfiguration> Configuration(const Conditions& conditions,
                                                       std::vector<std::unique_ptr<CParameterConfiguration>> nested = {})
{
    auto configuration = std::make_unique<CParameterConfiguration>();
    for (const auto& [parameter, op, number] : conditions.items) {
        configuration->m_conditions.push_back(When(parameter, op, number));
    }
    for (auto& child : nested) {
        configuration->m_configurations.push_back(std::move(child));
    }
    return configuration;
}

std::vector<std::unique_ptr<CParameterConfiguration>> Nested(std::unique_ptr<CParameterConfiguration> a,
                                                             std::unique_ptr<CParameterConfiguration> b = nullptr)
{
    std::vector<std::unique_ptr<CParameterConfiguration>> list;
    list.push_back(std::move(a));
    if (b) {
        list.push_back(std::move(b));
    }
    return list;
}

// "E" is an enumeration of 1 to 5 whose allowed values hold one configuration set; "X" is a UINT.
// The dictionary resolves the references of the conditions and registers the record on X.
class Configurations : public ::testing::Test {
protected:
    void Build(std::unique_ptr<CParameterConfiguration> configuration,
               std::unique_ptr<CParameterConfiguration> second = nullptr)
    {
        CParameterConfigurationSet set;
        set.m_configurations.push_back(std::move(configuration));
        if (second) {
            set.m_configurations.push_back(std::move(second));
        }
        CParameterAllowedValues record;
        record.AddConfigurationSet(set);
        const CParameterEnumDataType type = EnumOf({1, 2, 3, 4, 5});
        auto e = MakeEntry("E", type, 0, 0x2000);
        e->SetValue(std::vector<uint8_t>{1, 0}.data(), 2);
        e->AddAllowedValues(record);
        ASSERT_TRUE(dictionary.AddEntry(e.get()));
        ASSERT_TRUE(dictionary.AddEntry(MakeEntry("X", SimpleType("UINT"), 0, 0x2001).get()));
        ASSERT_TRUE(dictionary.ResolveReferences());
    }

    CParameterEntry& Entry(const std::string& id)
    {
        return static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID(id));
    }
    const CParameterConfiguration& First() { return *Entry("E").FindAllowedValues()->m_configurationSets.front()->m_configurations.front(); }
    void SetX(uint16_t x) { ASSERT_TRUE(Entry("X").SetValue(reinterpret_cast<const uint8_t*>(&x), 2)); }
    Numbers List(bool* result = nullptr)
    {
        Numbers values;
        const bool ok = Entry("E").FindAllowedValues()->GetValueList(Entry("E"), 1.0, 0.0, values);
        if (result != nullptr) {
            *result = ok;
        }
        return values;
    }

    CParameterDictionary dictionary;
};

TEST_F(Configurations, ConditionsOnOthersGateAndSelfConditionsNarrow)
{
    Build(Configuration({{{"X", "equal", "1"}, {"E", "less", "3"}}}));
    EXPECT_EQ(Entry("X").GetDependents().size(), 1u) << "the record listens to X";
    SetX(1);
    EXPECT_EQ(List(), (Numbers{1, 2}));
    SetX(0);
    bool result = false;
    EXPECT_EQ(List(&result), Numbers{});
    EXPECT_TRUE(result) << "a closed gate is no failure";
}

TEST_F(Configurations, AConditionOnOthersAfterASelfConditionEndsTheWalkUntested)
{
    Build(Configuration({{{"E", "less", "3"}, {"X", "equal", "1"}}}));
    for (const uint16_t x : {0, 1}) {
        SetX(x);
        EXPECT_EQ(List(), (Numbers{1, 2})) << x;
    }
}

TEST_F(Configurations, SelfConditionsIntersectAndNestedOnesUnite)
{
    struct Case {
        const char* what;
        std::unique_ptr<CParameterConfiguration> (*make)();
        Numbers expected;
    } const cases[] = {
        {"two self conditions", [] { return Configuration({{{"E", "greater", "1"}, {"E", "less", "4"}}}); },
         {2, 3}},
        {"nested only",
         [] {
             return Configuration({}, Nested(Configuration({{{"E", "less", "3"}}}),
                                             Configuration({{{"E", "greater", "1"}, {"E", "less", "4"}}})));
         },
         {1, 2, 3}},
        {"self and nested",
         [] {
             return Configuration({{{"E", "greater", "1"}, {"E", "less", "5"}}},
                                  Nested(Configuration({{{"E", "less", "3"}}}),
                                         Configuration({{{"E", "greater", "1"}, {"E", "less", "4"}}})));
         },
         {2, 3}},
    };
    for (const Case& c : cases) {
        dictionary.DeleteAllEntries();
        Build(c.make());
        EXPECT_EQ(List(), c.expected) << c.what;
    }
}

TEST_F(Configurations, DefaultsAreFoundWhereANestedConfigurationTestsTheEntry)
{
    auto withDefault = Configuration({{{"X", "equal", "1"}}}, Nested(Configuration({{{"E", "less", "3"}}})));
    withDefault->m_defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
    auto condition = std::make_unique<CParameterDefaultCondition>();
    condition->m_reference.SetReference("E", "");
    condition->m_value = std::make_unique<CParameterValue>(Text("4"));
    withDefault->m_defaultConfiguration->m_defaultConditions.push_back(std::move(condition));
    Build(std::move(withDefault));

    CParameterEntry& e = Entry("E");
    SetX(0);
    EXPECT_EQ(e.FindAllowedValues()->FindActiveConfiguration(e), nullptr);
    SetX(1);
    const CParameterDefaultCondition* found = e.FindAllowedValues()->FindConfigurationValue(e);
    ASSERT_NE(found, nullptr);
    double value = 0;
    ASSERT_TRUE(found->GetDefaultValue(value));
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(e.RestoreDefaultValue());
    ASSERT_TRUE(e.Value().GetScaledValue(value));
    EXPECT_EQ(value, 4);
}

TEST_F(Configurations, ArchiveKeepsAThreeLevelTreeAndRefusesEndlessNesting)
{
    auto leaf = Configuration({{{"E", "less", "3"}}});
    leaf->m_defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
    leaf->m_defaultConfiguration->m_uniqueID = "D2";
    auto tree = Configuration({{{"X", "equal", "1"}}}, Nested(Configuration({}, Nested(std::move(leaf)))));
    tree->m_uniqueID = "C";
    tree->m_defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
    tree->m_defaultConfiguration->m_uniqueID = "D0";
    auto condition = std::make_unique<CParameterDefaultCondition>();
    condition->m_reference.SetReference("E", "");
    condition->m_value = std::make_unique<CParameterValue>(Text("2"));
    condition->m_enumEntryRef = "e2";
    tree->m_defaultConfiguration->m_defaultConditions.push_back(std::move(condition));
    CArchive store;
    tree->Serialize(store);
    CArchive load(store.GetBytes());
    CParameterConfiguration loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBytes(), store.GetBytes());
    ASSERT_EQ(loaded.m_configurations.size(), 1u);
    EXPECT_EQ(loaded.m_configurations.front()->m_configurations.front()->m_defaultConfiguration->m_uniqueID, "D2");
    EXPECT_EQ(loaded.m_defaultConfiguration->m_defaultConditions.front()->m_enumEntryRef, "e2");

    // 66 levels, each an empty uniqueID, no conditions, one nested configuration.
    CArchive deep;
    for (int level = 0; level < 66; ++level) {
        deep.WriteString("");
        deep.WriteValue<int32_t>(0);
        deep.WriteValue<int32_t>(level < 65 ? 1 : 0);
    }
    deep.WriteValue<int32_t>(0);
    CArchive deepLoad(deep.GetBytes());
    EXPECT_THROW(loaded.Serialize(deepLoad), CArchiveException);
}

TEST(AllowedValues, ListsEnumEntriesValuesAndSetsOnceInFirstOrder)
{
    const CParameterEnumDataType type = EnumOf({1, 2, 3});
    CParameterDictionary dictionary;
    CParameterAllowedValues record;
    for (const auto& source : type.m_entries) {
        if (source->m_uniqueID != "e3") {
            record.m_enumEntries.push_back(source->Clone());
        }
    }
    record.m_values.push_back(std::make_unique<CParameterValue>(Text("2")));
    CParameterConfigurationSet set;
    auto selecting = std::make_unique<CParameterConfiguration>();
    auto pairs = When("E", "equal", "3");
    pairs->AddValue("equal", Text("1"));
    selecting->m_conditions.push_back(std::move(pairs));
    set.m_configurations.push_back(std::move(selecting));
    record.AddConfigurationSet(set);
    auto e = MakeEntry("E", type);
    e->AddAllowedValues(record);
    ASSERT_TRUE(dictionary.AddEntry(e.get()));
    ASSERT_TRUE(dictionary.ResolveReferences());
    auto& stored = static_cast<CParameterEntry&>(*dictionary.FindEntryByUniqueID("E"));
    const CParameterAllowedValues& bound = *stored.FindAllowedValues();

    Numbers values;
    ASSERT_TRUE(bound.GetValueList(stored, 1.0, 0.0, values));
    EXPECT_EQ(values, (Numbers{1, 2, 3}));
    std::list<std::string> texts;
    ASSERT_TRUE(bound.GetValueTexts(stored, 1.0, 0.0, 0, texts, kTextFormatOwn));
    // The value 2 is of the enumeration type, so its own text form is its label too.
    EXPECT_EQ(texts, (std::list<std::string>{"L1", "L2", "L3"})) << "labels of enumeration entries";
    ASSERT_TRUE(bound.GetValueTexts(stored, 1.0, 0.0, 0, texts, kTextFormatDecimal));
    EXPECT_EQ(texts, (std::list<std::string>{"1", "2", "3"}));

    CParameterAllowedValues loose;
    loose.Copy(bound);
    EXPECT_EQ(loose.m_owner, nullptr);
    EXPECT_TRUE(loose.Evaluate()) << "an unbound record evaluates nothing";
    CParameterConditionalSupport unnamed;
    EXPECT_FALSE(loose.SetConditionalSupport(&unnamed));
    EXPECT_EQ(loose.m_conditionalSupport, nullptr);
}

TEST(AllowedValues, ActiveRangeAndArchive)
{
    CParameterAllowedValues record;
    EXPECT_EQ(record.GetActiveRange(), nullptr);
    for (int i = 0; i < 2; ++i) {
        record.m_ranges.push_back(std::make_unique<CParameterRange>());
    }
    auto& first = *record.m_ranges.front();
    first.m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
    first.m_conditionalSupport->m_active = 1;
    EXPECT_EQ(record.GetActiveRange(), &first);
    first.m_conditionalSupport->m_active = 0;
    EXPECT_EQ(record.GetActiveRange(), record.m_ranges.back().get());

    CParameterConditionalSupport support;
    support.m_uniqueID = "CS";
    record.SetDefinition("AV", "m0", &support, "CS");
    record.m_values.push_back(std::make_unique<CParameterValue>(Text("7")));
    record.m_enumEntryRefs = {"e1", "e2"};
    record.m_configurationSetRefs = {"VCS"};
    record.m_userLevelRefs = {"Expert"};
    record.AddConfigurationSet(CParameterConfigurationSet());
    CArchive store;
    record.Serialize(store);
    CArchive load(store.GetBytes());
    CParameterAllowedValues loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBytes(), store.GetBytes());
    EXPECT_EQ(loaded.m_uniqueID, "AV");
    EXPECT_EQ(loaded.m_varDeclarationIDRef, "m0");
    EXPECT_EQ(loaded.m_ranges.size(), 2u);
    EXPECT_EQ(loaded.m_enumEntryRefs, (std::vector<std::string>{"e1", "e2"}));
    ASSERT_NE(loaded.m_conditionalSupport, nullptr);
    EXPECT_EQ(loaded.m_conditionalSupport->m_uniqueID, "CS");
    CArchive cut(std::vector<uint8_t>(store.GetBytes().begin(), store.GetBytes().end() - 1));
    EXPECT_THROW(loaded.Serialize(cut), CArchiveException);
}

}  // namespace
}  // namespace arvo::test
