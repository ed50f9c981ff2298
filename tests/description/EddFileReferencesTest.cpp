// tests/description/EddFileReferencesTest.cpp
#include "EntryTestSupport.h"
#include "description/ApplicationProcess.h"
#include "description/DeviceErrors.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterCommError.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterFlags.h"
#include "description/ParameterGroup.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnit.h"
#include "description/ParameterUnits.h"
#include "dictionary/ParameterDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace arvo::test {
namespace {

// A read description built by hand: a structure "S" (member "m0"), an enumeration (e1, e2),
// templates "AV", "CS", "CS_BAD", "F", a quantity "Q" of three units and a communication error "CE".
struct Description {
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;

    Description()
    {
        CParameterStructDataType structType = StructOf({"UINT"});
        structType.m_uniqueID = "S";
        process.m_dataTypes->m_structTypes.push_back(std::make_unique<CParameterStructDataType>());
        process.m_dataTypes->m_structTypes.back()->Copy(structType);
        CParameterEnumDataType enumType = EnumOf({1, 2});
        enumType.m_uniqueID = "E";
        process.m_dataTypes->m_enumTypes.push_back(std::make_unique<CParameterEnumDataType>());
        process.m_dataTypes->m_enumTypes.back()->Copy(enumType);

        auto& templates = *process.m_templates;
        templates.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
        templates.m_allowedValues.back()->m_uniqueID = "AV";
        templates.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());  // a later "AV": never found
        templates.m_allowedValues.back()->m_uniqueID = "AV";
        templates.m_allowedValues.back()->m_enumEntryRefs = {"e1"};
        for (const char* id : {"CS", "CS_BAD"}) {
            templates.m_conditionalSupports.push_back(std::make_unique<CParameterConditionalSupport>());
            templates.m_conditionalSupports.back()->m_uniqueID = id;
            templates.m_conditionalSupports.back()->m_communicationErrorRef = id == std::string("CS") ? "CE" : "nope";
        }
        // A condition testing e1, nothing, e2: the walk stops at the text that names nothing.
        templates.m_conditionalSupports.push_back(std::make_unique<CParameterConditionalSupport>());
        templates.m_conditionalSupports.back()->m_uniqueID = "CS_ENUM";
        auto supportCase = std::make_unique<CParameterConditionalSupportCase>();
        supportCase->m_conditions.push_back(std::make_unique<CParameterCondition>());
        for (const char* ref : {"e1", "nope", "e2"}) {
            supportCase->m_conditions.back()->AddEnumEntryRef("equal", ref);
        }
        templates.m_conditionalSupports.back()->m_cases.push_back(std::move(supportCase));
        templates.m_flags.push_back(std::make_unique<CParameterFlags>());
        templates.m_flags.back()->m_uniqueID = "F";

        auto quantity = std::make_unique<CParameterPhysicalQuantity>();
        quantity->m_uniqueID = "Q";
        for (const char* id : {"u1", "u2", "u3"}) {
            quantity->m_units.push_back(std::make_unique<CParameterUnit>());
            quantity->m_units.back()->m_uniqueID = id;
        }
        process.m_unitsList.push_back(std::make_unique<CParameterUnits>());
        process.m_unitsList.back()->m_quantities.push_back(std::move(quantity));

        manager.m_commErrors.push_back(std::make_unique<CParameterCommError>());
        manager.m_commErrors.back()->m_uniqueID = "CE";
        manager.m_commErrors.back()->m_errorCode = 7;
    }

    // Adds the entry (typed UINT unless told otherwise) after the setup, resolves, and gives it back.
    CParameterEntry& Resolve(const std::function<void(CParameterEntry&)>& setup, bool& result, bool typed = true)
    {
        const CParameterSimpleDataType uint = SimpleType("UINT");
        std::unique_ptr<CParameterEntry> entry = MakeEntry("P", uint);
        if (!typed) {
            entry = std::make_unique<CParameterEntry>();
            entry->m_uniqueID = "P";
        }
        setup(*entry);
        process.m_parameterDictionary->AddEntry(entry.get());
        CEddFile reader;
        result = reader.ResolveReferences(&identity, &manager, &hardware, &process);
        return static_cast<CParameterEntry&>(*process.m_parameterDictionary->GetEntries().back());
    }
};

struct KindCase {
    const char* name;
    std::function<void(CParameterEntry&)> setup;
    bool result;
    std::function<bool(const CParameterEntry&)> installed;
};

TEST(EddFileReferences, EachReferenceKindInstallsWhatItNamesOrFailsAsItsRowSays)
{
    const KindCase cases[] = {
        {"data type names S", [](CParameterEntry& e) { e.m_dataTypeIDRef = std::string("S"); }, true,
         [](const CParameterEntry& e) {
             return e.GetDataType() != nullptr && e.GetDataType()->IsClass("CParameterStructDataType");
         }},
        {"data type names nothing", [](CParameterEntry& e) { e.m_dataTypeIDRef = std::string("nope"); }, false,
         nullptr},
        {"flags name F", [](CParameterEntry& e) { e.m_flagsIDRef = std::string("F"); }, true, nullptr},
        {"flags name nothing", [](CParameterEntry& e) { e.m_flagsIDRef = std::string("nope"); }, false, nullptr},
        {"the same allowed values twice",
         [](CParameterEntry& e) {
             e.m_allowedValuesIDRefs = {"AV", "AV"};
         },
         true,
         [](const CParameterEntry& e) {
             return e.m_allowedValues.size() == 2 && e.m_allowedValues.front()->m_enumEntryRefs.empty();
         }},
        {"allowed values name nothing", [](CParameterEntry& e) { e.m_allowedValuesIDRefs = {"nope"}; }, false,
         [](const CParameterEntry& e) { return e.m_allowedValues.empty(); }},
        {"a unit", [](CParameterEntry& e) { e.m_unitIDRefs = {"u2"}; }, true,
         [](const CParameterEntry& e) { return e.m_units.size() == 1 && e.m_units.front()->m_uniqueID == "u2"; }},
        {"a unit of nothing", [](CParameterEntry& e) { e.m_unitIDRefs = {"nope"}; }, false, nullptr},
        {"a quantity of three units", [](CParameterEntry& e) { e.m_unitPhysicalQuantityIDRefs = {"Q"}; }, true,
         [](const CParameterEntry& e) {
             return e.m_units.size() == 3 && e.m_units.back()->m_uniqueID == "u3" && e.m_units.back()->m_owner == &e;
         }},
        {"a quantity of nothing", [](CParameterEntry& e) { e.m_unitPhysicalQuantityIDRefs = {"nope"}; }, false,
         nullptr},
        {"conditional support with its error", [](CParameterEntry& e) { e.m_conditionalSupportIDRef = "CS"; }, true,
         [](const CParameterEntry& e) {
             return e.m_conditionalSupport != nullptr && e.m_conditionalSupport->m_communicationError != nullptr &&
                    e.m_conditionalSupport->m_communicationError->m_errorCode == 7;
         }},
        {"conditional support of nothing is no failure",
         [](CParameterEntry& e) { e.m_conditionalSupportIDRef = "nope"; }, true,
         [](const CParameterEntry& e) { return e.m_conditionalSupport == nullptr; }},
        {"condition entries up to the first that names nothing",
         [](CParameterEntry& e) { e.m_conditionalSupportIDRef = "CS_ENUM"; }, false,
         [](const CParameterEntry& e) {
             const auto& condition = *e.m_conditionalSupport->m_cases.front()->m_conditions.front();
             return condition.m_enumEntries.size() == 1 && condition.m_enumEntryOperators.size() == 1;
         }},
        {"its error names nothing", [](CParameterEntry& e) { e.m_conditionalSupportIDRef = "CS_BAD"; }, false, nullptr},
        {"a failure before the conditional support is kept",
         [](CParameterEntry& e) {
             e.m_unitIDRefs = {"nope"};
             e.m_conditionalSupportIDRef = "CS";
         },
         false, nullptr},
        {"allowed values member",
         [](CParameterEntry& e) {
             e.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
             e.m_allowedValues.back()->m_varDeclarationIDRef = "m0";
         },
         true, [](const CParameterEntry& e) { return e.m_allowedValues.front()->m_memberDeclaration != nullptr; }},
        {"allowed values member of nothing is no failure",
         [](CParameterEntry& e) {
             e.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
             e.m_allowedValues.back()->m_varDeclarationIDRef = "nope";
         },
         true, [](const CParameterEntry& e) { return e.m_allowedValues.front()->m_memberDeclaration == nullptr; }},
        {"allowed values enumeration entries",
         [](CParameterEntry& e) {
             e.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
             e.m_allowedValues.back()->m_enumEntryRefs = {"e2", "nope", "e1"};
         },
         false, [](const CParameterEntry& e) { return e.m_allowedValues.front()->m_enumEntries.size() == 2; }},
        {"allowed values configuration set of nothing",
         [](CParameterEntry& e) {
             e.m_allowedValues.push_back(std::make_unique<CParameterAllowedValues>());
             e.m_allowedValues.back()->m_configurationSetRefs = {"nope"};
         },
         false, nullptr},
    };
    for (const KindCase& row : cases) {
        SCOPED_TRACE(row.name);
        Description description;
        bool result = false;
        const CParameterEntry& entry = description.Resolve(row.setup, result);
        EXPECT_EQ(result, row.result);
        if (row.installed) {
            EXPECT_TRUE(row.installed(entry));
        }
    }
}

TEST(EddFileReferences, ADefaultIsTypedByItsEntryAndUntypedWithoutOne)
{
    const auto withDefault = [](CParameterEntry& e) { e.m_defaultValues.push_back(std::make_unique<CParameterValue>()); };
    Description typed;
    bool result = false;
    const CParameterEntry& entry = typed.Resolve(withDefault, result);
    EXPECT_TRUE(result);
    ASSERT_NE(entry.m_defaultValues.front()->GetDataType(), nullptr);

    Description untyped;
    untyped.Resolve(withDefault, result, false);
    EXPECT_FALSE(result);
}

TEST(EddFileReferences, AMathArgumentIsTypedFloatAndAMemberOfNoStructureFails)
{
    CParameterDataTypes dataTypes;
    CEddFile reader;
    CParameterValue argument;
    ASSERT_TRUE(reader.ResolveValue(argument, nullptr, std::string(), dataTypes));
    ASSERT_NE(argument.GetDataType(), nullptr);
    EXPECT_EQ(argument.GetDataType()->GetTypeCode(), kTypeFloat);

    Description description;
    description.manager.m_deviceErrors->m_bitfields.push_back(std::make_unique<CEddDeviceErrorBitfield>());
    CParameterReference& reference = description.manager.m_deviceErrors->m_bitfields.back()->m_errorRegister;
    reference.SetReference("P", "nope");
    reference.m_memberDeclaration = std::make_unique<CParameterStructVariable>();
    EXPECT_FALSE(reader.ResolveReferences(&description.identity, &description.manager, &description.hardware,
                                          &description.process));
    EXPECT_EQ(reference.m_memberDeclaration, nullptr);
    reference.SetReference("P", "m0");
    EXPECT_TRUE(reader.ResolveStructMember(reference, *description.process.m_dataTypes));
    EXPECT_NE(reference.m_memberDeclaration, nullptr);
}

TEST(EddFileReferences, AMissingTargetResolvesNothingAndSucceeds)
{
    CEddFile reader;
    EXPECT_TRUE(reader.ResolveReferences(nullptr, nullptr, nullptr, nullptr));
}

TEST(ParameterGroup, ARangeHoldsIndexAndSubIndexBetweenItsEnds)
{
    struct Case {
        const char* name;
        uint8_t firstSubIndex;
        uint8_t lastSubIndex;
        uint8_t entrySubIndex;
        bool contained;
    };
    const Case cases[] = {
        {"below the first sub-index", 1, 5, 0, false},
        {"the first sub-index", 1, 5, 1, true},
        {"the last sub-index", 1, 5, 5, true},
        {"past the last sub-index", 1, 5, 6, false},
        {"from sub-index 0", 0, 5, 0, true},
    };
    const CParameterSimpleDataType uint = SimpleType("UINT");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CParameterGroup group;
        CParameterGroupRange range;
        range.Set("r", 0x2000, row.firstSubIndex, 0x2000, row.lastSubIndex);
        group.AddRange(range, 0);
        const auto entry = MakeEntry("x", uint, 0.0, 0x2000, row.entrySubIndex);
        EXPECT_EQ(group.ContainsEntry(entry.get()), row.contained);
    }
}

TEST(ParameterGroup, BuildsItsMembersFromReferencesAndRangesInDictionaryOrder)
{
    const CParameterSimpleDataType uint = SimpleType("UINT");
    CParameterDictionary dictionary;
    for (const auto& entry : {MakeEntry("a", uint, 0, 0x3000), MakeEntry("b", uint, 0, 0x2000, 2),
                              MakeEntry("c", uint, 0, 0x4000)}) {
        dictionary.AddEntry(entry.get());
    }
    CParameterGroup group;
    group.AddParameterReference("c", 0);
    CParameterGroupRange range;
    range.Set("r", 0x2000, 0, 0x2000, 9);
    group.AddRange(range, 1);
    group.m_members.push_back(nullptr);  // from an earlier build
    ASSERT_TRUE(group.BuildMemberList(dictionary));
    ASSERT_EQ(group.m_members.size(), 2u);
    EXPECT_EQ(group.m_members[0]->m_uniqueID, "b");
    EXPECT_EQ(group.m_members[1]->m_uniqueID, "c");
    EXPECT_FALSE(group.ContainsEntry(nullptr));
}

}  // namespace
}  // namespace arvo::test
