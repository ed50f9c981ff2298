#include "EntryTestSupport.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterCommError.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterFlags.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnit.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>

namespace arvo::test {
namespace {

const double kNaN = std::nan("");

TEST(Condition, OperatorsCompareAsTheirTableSaysNaNIncluded)
{
    struct Case {
        const char* op;
        double current;
        double comparison;
        bool holds;
    } const cases[] = {
        {"equal", 3, 3, true},    {"equal", kNaN, kNaN, false}, {"equal", 3, kNaN, false}, {"unequal", 3, kNaN, true},
        {"unequal", 3, 3, false}, {"greater", 4, 3, true},      {"greater", 3, 3, false},  {"greaterEqual", 3, 3, true},
        {"less", 2, 3, true},     {"less", kNaN, 3, false},     {"lessEqual", 3, 3, true}, {"Equal", 3, 3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CParameterCondition::Compare(c.current, CParameterCondition::ParseOperator(c.op), c.comparison),
                  c.holds)
            << c.op << " " << c.current << " " << c.comparison;
    }
    CParameterCondition condition;
    EXPECT_FALSE(condition.AddValue("Equal", Number(1)));
    EXPECT_TRUE(condition.m_values.empty() && condition.m_valueOperators.empty());
}

class ConditionOnEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        tested = MakeEntry("P", SimpleType("UINT"), 7);
        condition.m_reference.SetReference("P", "");
        condition.m_reference.m_target = tested.get();
    }

    std::unique_ptr<CParameterEntry> tested;
    CParameterCondition condition;
};

TEST_F(ConditionOnEntry, HoldsWhenAnyPairHoldsAndNeverOnAnUnsetNumber)
{
    ASSERT_TRUE(condition.AddValue("less", Number(5)));
    EXPECT_FALSE(condition.IsTrue());
    ASSERT_TRUE(condition.AddValue("less", Number(10)));
    EXPECT_TRUE(condition.IsTrue());

    CParameterCondition unresolvedComparison;
    unresolvedComparison.m_reference.Copy(condition.m_reference);
    unresolvedComparison.m_reference.m_target = tested.get();
    CParameterValue noNumber;
    ReferTo(noNumber, nullptr);
    ASSERT_TRUE(unresolvedComparison.AddValue("unequal", noNumber));
    EXPECT_FALSE(unresolvedComparison.IsTrue());

    condition.m_reference.m_target = nullptr;
    EXPECT_FALSE(condition.IsTrue());
    CParameterCondition onlyTexts;
    onlyTexts.m_reference.m_target = tested.get();
    ASSERT_TRUE(onlyTexts.AddEnumEntryRef("equal", "e7"));
    EXPECT_FALSE(onlyTexts.IsTrue());
}

TEST_F(ConditionOnEntry, WholeValuesCompareScaledAndMembersUnscaled)
{
    auto unit = std::make_unique<CParameterUnit>();
    unit->m_multiplier = 10;
    tested->AddUnit(std::move(unit));
    ASSERT_TRUE(condition.AddValue("equal", Number(70)));
    EXPECT_TRUE(condition.IsTrue());

    auto structured = MakeEntry("S", StructOf({"USINT", "USINT"}));
    const uint8_t bytes[] = {1, 7};
    ASSERT_TRUE(structured->SetValue(bytes, 2));
    auto memberUnit = std::make_unique<CParameterUnit>();
    memberUnit->m_multiplier = 10;
    structured->AddUnit(std::move(memberUnit));
    CParameterCondition onMember;
    onMember.m_reference.SetReference("S", "m1");
    onMember.m_reference.m_target = structured.get();
    ASSERT_TRUE(onMember.AddValue("equal", Number(7)));
    EXPECT_TRUE(onMember.IsTrue());
}

TEST_F(ConditionOnEntry, ASelfConditionSelectsOwnEnumerationEntriesInPairOrder)
{
    std::list<double> values{99};
    ASSERT_TRUE(condition.AddValue("greater", Number(2)));
    ASSERT_TRUE(condition.AddValue("equal", Number(1)));
    EXPECT_TRUE(condition.GetValueList(1, 0, values));
    EXPECT_TRUE(values.empty());  // not an enumeration: nothing selected, no failure

    const CParameterEnumDataType enumeration = EnumOf({1, 2, 3, 4});
    ASSERT_TRUE(tested->SetDataType(&enumeration));
    ASSERT_TRUE(condition.GetValueList(1, 0, values));
    EXPECT_EQ(values, (std::list<double>{3, 4, 1}));
    std::list<int64_t> scaled;
    ASSERT_TRUE(condition.GetValueListInt64(2, 1, scaled));
    EXPECT_EQ(scaled, (std::list<int64_t>{7, 9, 3}));
    std::list<std::string> texts;
    ASSERT_TRUE(condition.GetValueTexts(1, 0, 0, texts, kTextFormatSymbolic));
    EXPECT_EQ(texts, (std::list<std::string>{"L3", "L4", "L1"}));

    CParameterValue noNumber;
    ReferTo(noNumber, nullptr);
    CParameterCondition unset;
    unset.m_reference.m_target = tested.get();
    ASSERT_TRUE(unset.AddValue("unequal", noNumber));
    ASSERT_TRUE(unset.GetValueList(1, 0, values));
    EXPECT_TRUE(values.empty());
}

TEST_F(ConditionOnEntry, SupportsAreActiveByTheirFirstHoldingCase)
{
    CParameterConditionalSupport support;
    EXPECT_FALSE(support.Evaluate());
    EXPECT_FALSE(support.GetActive());
    EXPECT_TRUE(support.IsActive());

    support.AddCase(CParameterConditionalSupportCase());
    EXPECT_TRUE(support.Evaluate());
    EXPECT_TRUE(support.GetActive());

    const auto conditionOf = [&](const char* op, double number) {
        auto made = std::make_unique<CParameterCondition>();
        made->m_reference.SetReference("P", "");
        made->m_reference.m_target = tested.get();
        made->AddValue(op, Number(number));
        return made;
    };
    CParameterConditionalSupportCase failing;
    failing.m_conditions.push_back(conditionOf("equal", 7));
    failing.m_conditions.push_back(conditionOf("equal", 8));
    CParameterConditionalSupportCase holding;
    holding.m_conditions.push_back(conditionOf("greater", 6));
    CParameterConditionalSupport twoCases;
    twoCases.AddCase(failing);
    ASSERT_FALSE(twoCases.Evaluate());
    twoCases.AddCase(holding);
    // The copies keep the texts but not the targets; the dictionary resolves them again.
    for (const auto& supportCase : twoCases.m_cases) {
        for (const auto& condition : supportCase->m_conditions) {
            condition->m_reference.m_target = tested.get();
        }
    }
    EXPECT_TRUE(twoCases.Evaluate());
    EXPECT_EQ(twoCases.m_active, 1);
}

TEST(ConditionalSupport, ArchivesCasesConditionsAndItsCommunicationError)
{
    CParameterConditionalSupport support;
    support.m_uniqueID = "Supported";
    support.m_active = 1;
    CParameterConditionalSupportCase supportCase;
    auto condition = std::make_unique<CParameterCondition>();
    condition->m_reference.SetReference("P", "m");
    condition->AddValue("lessEqual", Number(4));
    condition->AddEnumEntryRef("unequal", "e2");
    supportCase.m_conditions.push_back(std::move(condition));
    support.AddCase(supportCase);
    support.m_communicationError = std::make_unique<CParameterCommError>();
    support.m_communicationError->m_uniqueID = "Err";
    support.m_communicationError->m_errorCode = 0x12345678;
    support.m_communicationError->m_labels.AddLabel("en", "Lost", false);
    support.m_communicationErrorRef = "ErrRef";

    CArchive store;
    support.Serialize(store);
    CArchive load(store.GetBytes());
    CParameterConditionalSupport loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    EXPECT_EQ(loaded.m_uniqueID, "Supported");
    EXPECT_EQ(loaded.m_active, 1);
    ASSERT_EQ(loaded.m_cases.size(), 1u);
    const CParameterCondition& read = *loaded.m_cases.front()->m_conditions.front();
    EXPECT_EQ(read.m_reference.m_varDeclarationIDRef, "m");
    EXPECT_EQ(read.m_valueOperators, (std::list<int32_t>{kOperatorLessEqual}));
    EXPECT_EQ(read.m_enumEntryRefs, (std::list<std::string>{"e2"}));
    EXPECT_EQ(read.m_textOperators, (std::list<int32_t>{kOperatorUnequal}));
    ASSERT_NE(loaded.m_communicationError, nullptr);
    EXPECT_EQ(loaded.m_communicationError->m_errorCode, 0x12345678u);
    EXPECT_EQ(loaded.m_communicationError->m_labels.GetLabel(), "Lost");
    EXPECT_EQ(loaded.m_communicationErrorRef, "ErrRef");

    // The error's code follows its uniqueID text as four little-endian bytes.
    CArchive error;
    support.m_communicationError->Serialize(error);
    const std::vector<uint8_t> head(error.GetBytes().begin(), error.GetBytes().begin() + 8);
    EXPECT_EQ(head, (std::vector<uint8_t>{3, 'E', 'r', 'r', 0x78, 0x56, 0x34, 0x12}));

    std::vector<uint8_t> cut = store.GetBytes();
    cut.resize(cut.size() - 3);
    CArchive truncated(cut);
    CParameterConditionalSupport partial;
    EXPECT_THROW(partial.Serialize(truncated), CArchiveException);
}

TEST(Flags, AccessRestrictionsAndPdoMappingTexts)
{
    CParameterFlags flags;
    flags.SetAccess("RW", "", "");
    EXPECT_EQ(flags.m_access, kFlagsReadOnly);
    EXPECT_EQ(flags.m_readRestriction, kStateNone);
    flags.SetAccess("rw", "SafeOP_OP", "PreOp");
    EXPECT_EQ(flags.m_access, kFlagsReadWrite);
    EXPECT_EQ(flags.m_readRestriction, kStateSafeOpOp);
    EXPECT_EQ(flags.m_writeRestriction, kStatePreOp);

    for (const auto& [text, mapping] :
         {std::pair{"RT", kPdoRxTx}, {"tR", kPdoTxRx}, {"r", kPdoRx}, {"x", kPdoNone}, {"", kPdoNone}}) {
        CParameterFlags mapped;
        mapped.SetPdoMapping(text);
        EXPECT_EQ(mapped.m_pdoMapping, mapping) << text;
        EXPECT_EQ(mapped.m_pdoMappingGiven, 1) << text;
    }
}

TEST(Flags, DerivesThePdoMappingFromTheUniqueID)
{
    struct Case {
        const char* uniqueID;
        int32_t mapping;
        int32_t given;
    } const cases[] = {
        {"Obj_TxPdo", kPdoNone, 1},  {"Obj_TXPDO", kPdoTx, 1},   {"Obj_RXPDO", kPdoRx, 1},
        {"A_b_RTXPDO", kPdoRxTx, 1}, {"A_TRXPDO", kPdoTxRx, 1},  {"Obj_PDO", kPdoNone, 1},
        {"RXPDO", kPdoNone, 0},      {"A_RXPDO_x", kPdoNone, 1}, {"A_rxpdo_PDOx", kPdoNone, 1},
    };
    for (const Case& c : cases) {
        CParameterFlags flags;
        flags.SetUniqueID(c.uniqueID);
        flags.DerivePdoMapping();
        EXPECT_EQ(flags.m_pdoMapping, c.mapping) << c.uniqueID;
        EXPECT_EQ(flags.m_pdoMappingGiven, c.given) << c.uniqueID;
    }
}

TEST(Restriction, OnlyNotAvailableInAnyCaseHides)
{
    for (const auto& [text, flag] : {std::pair{"NotAvailable", 1},
                                     {"notavailable", 1},
                                     {"NOTAVAILABLE", 1},
                                     {"", 0},
                                     {"Available", 0},
                                     {"NotAvailable1", 0},
                                     {"NotAvailable ", 0},
                                     {"Not Available", 0}}) {
        CParameterFieldbus restriction;
        restriction.SetType("EtherCAT", text);
        EXPECT_EQ(restriction.m_notAvailable, flag) << '"' << text << '"';
    }
    CParameterControllerType controller;
    controller.SetType("Small", "NotAvailable");
    const auto clone = controller.Clone();
    EXPECT_EQ(clone->m_type, "Small");
    EXPECT_EQ(clone->m_notAvailable, 1);
}

TEST(Templates, LookupsByExactUniqueIDWithTheirListOrder)
{
    CParameterTemplates templates;
    CParameterFlags unnamed;
    templates.AddFlags(unnamed);
    EXPECT_EQ(templates.FindFlags(""), nullptr);
    CParameterFlags named;
    named.SetUniqueID("F");
    named.m_backup = 1;
    templates.AddFlags(named);
    ASSERT_NE(templates.FindFlags("F"), nullptr);
    EXPECT_EQ(templates.FindFlags("F")->m_backup, 1);
    EXPECT_EQ(templates.FindFlags("f"), nullptr);

    CParameterDataTypes types;
    const CParameterSimpleDataType element = SimpleType("USINT");
    CParameterArrayDataType array;
    array.SetDefinition("Same", 1, 2, &element, "");
    types.AddArrayDataType(array);
    auto structure = std::make_unique<CParameterStructDataType>(StructOf({"USINT"}));
    structure->m_uniqueID = "Same";
    types.m_structTypes.push_back(std::move(structure));
    ASSERT_NE(types.FindDataType("Same"), nullptr);
    EXPECT_EQ(types.FindDataType("Same")->GetTypeCode(), kTypeArray);
    EXPECT_NE(types.FindStructVariable("m0"), nullptr);
    EXPECT_EQ(types.FindDataType(""), nullptr);
}

}  // namespace
}  // namespace arvo::test
