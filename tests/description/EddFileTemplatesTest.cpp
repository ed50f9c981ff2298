// tests/description/EddFileTemplatesTest.cpp
// Templates, the units list and the parameter groups of an application process.
#include "DescriptionFixtures.h"
#include "description/ApplicationProcess.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterFlags.h"
#include "description/ParameterGroup.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterUnits.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

// The application process read from a body of "ApplicationProcess".
bool ReadProcess(const std::string& body, CApplicationProcess& process)
{
    CEddFile reader;
    return BeginOn(reader, InProfileBody("<ApplicationProcess>" + body + "</ApplicationProcess>")) &&
           reader.ReadApplicationProcess(&process);
}

// The templates read straight from a "templateList", and the list's result.
bool ReadTemplates(const std::string& list, CParameterTemplates& templates)
{
    CEddFile reader;
    if (!BeginOn(reader, InProfileBody("<ApplicationProcess><templateList>" + list +
                                       "</templateList></ApplicationProcess>")) ||
        !reader.GotoChild("ApplicationProcess")) {
        return false;
    }
    return reader.ReadTemplateList(templates);
}

TEST(EddFileTemplates, AllowedValuesKeepTheirInlineConditionalSupportFirst)
{
    const struct {
        const char* name;
        const char* children;
        bool result;
        const char* support;
        const char* supportRef;
    } cases[] = {
        {"inline before a reference",
         R"(<conditionalSupportIDRef uniqueIDRef="C2"/><conditionalSupport uniqueID="C1"/>)", true, "C1", ""},
        {"inline with an empty uniqueID", R"(<conditionalSupport uniqueID=""/><conditionalSupportIDRef uniqueIDRef="C2"/>)",
         true, "", ""},
        {"inline without uniqueID falls back", R"(<conditionalSupport/><conditionalSupportIDRef uniqueIDRef="C2"/>)",
         true, "", "C2"},
        {"an enumeration entry without uniqueIDRef", R"(<enumEntryIDRef uniqueIDRef="e1"/><enumEntryIDRef/>)", false,
         "", ""},
        {"nothing", "", true, "", ""},
    };
    for (const auto& c : cases) {
        CParameterTemplates templates;
        const std::string list = std::string(R"(<allowedValues uniqueID="AV">)") + c.children +
                                 R"(</allowedValues><allowedValues uniqueID="Next"/>)";
        EXPECT_EQ(ReadTemplates(list, templates), c.result) << c.name;
        ASSERT_EQ(templates.m_allowedValues.size(), c.result ? 2u : 1u) << c.name;
        if (!c.result) {
            EXPECT_EQ(templates.m_allowedValues.front()->m_uniqueID, "Next") << c.name;
            continue;
        }
        const CParameterAllowedValues& allowed = *templates.m_allowedValues.front();
        EXPECT_EQ(allowed.m_uniqueID, "AV") << c.name;
        EXPECT_EQ(allowed.m_conditionalSupport ? allowed.m_conditionalSupport->m_uniqueID : "", c.support) << c.name;
        EXPECT_EQ(allowed.m_conditionalSupportRef, c.supportRef) << c.name;
    }
}

TEST(EddFileTemplates, RangesValuesAndConfigurationsOfAllowedValues)
{
    CParameterTemplates templates;
    EXPECT_TRUE(ReadTemplates(
        R"(<allowedValues uniqueID="AV" varDeclarationIDRef="m"><range><minValue><value>1</value></minValue>)"
        R"(<maxValue><value>9</value></maxValue><conditionalSupportIDRef uniqueIDRef="C"/></range><range/>)"
        R"(<valueEntry><value>4</value></valueEntry><valueConfigurationSetIDRef uniqueIDRef="VS"/>)"
        R"(<userLevels><userLevelIDRef uniqueIDRef="L"/></userLevels></allowedValues>)",
        templates));
    ASSERT_EQ(templates.m_allowedValues.size(), 1u);
    const CParameterAllowedValues& allowed = *templates.m_allowedValues.front();
    EXPECT_EQ(allowed.m_varDeclarationIDRef, "m");
    ASSERT_EQ(allowed.m_ranges.size(), 2u);
    EXPECT_EQ(allowed.m_ranges.front()->m_minValues.size(), 1u);
    EXPECT_EQ(allowed.m_ranges.front()->m_maxValues.size(), 1u);
    EXPECT_EQ(allowed.m_ranges.front()->m_conditionalSupportRef, "C");
    EXPECT_TRUE(allowed.m_ranges.back()->m_minValues.empty());
    EXPECT_EQ(allowed.m_values.size(), 1u);
    EXPECT_EQ(allowed.m_configurationSetRefs, std::vector<std::string>{"VS"});
    EXPECT_EQ(allowed.m_userLevelRefs, std::vector<std::string>{"L"});

    CParameterTemplates none;
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, InProfileBody("<ApplicationProcess/>")) && reader.GotoChild("ApplicationProcess"));
    EXPECT_FALSE(reader.ReadTemplateList(none));
    EXPECT_TRUE(none.m_allowedValues.empty());
}

TEST(EddFileTemplates, FlagsTextsAndRestrictions)
{
    const struct {
        const char* name;
        const char* children;
        bool result;
        int32_t set;
        int32_t cto;
        const char* fieldbusTypes;
        const char* controllerTypes;
    } cases[] = {
        {"Set 1", "<Set>1</Set>", true, 1, 0, "", ""},
        {"Set 01", "<Set>01</Set>", true, 0, 0, "", ""},
        {"Set blank 1", "<Set> 1</Set>", true, 0, 0, "", ""},
        {"Setting is not Set", "<Setting>1</Setting>", true, 0, 0, "", ""},
        {"Cto -12", "<CtoParameter>-12</CtoParameter>", true, 0, -12, "", ""},
        {"Cto empty", "<CtoParameter></CtoParameter>", true, 0, 0, "", ""},
        {"Cto letter", "<CtoParameter>12a</CtoParameter>", false, 0, 0, "", ""},
        {"Cto eleven digits", "<CtoParameter>0012345678901</CtoParameter>", false, 0, 0, "", ""},
        {"Cto above 32 bits", "<CtoParameter>2147483648</CtoParameter>", false, 0, 0, "", ""},
        {"numbered fieldbus children",
         R"(<Fieldbus1 type="A" restrictions="x"/><MyFieldbus type="Z" restrictions="x"/>)"
         R"(<Fieldbus2 type="B" restrictions="y"/><Fieldbus type="C" restrictions="y"/>)",
         true, 0, 0, "A,B,C,", ""},
        {"two controller children", R"(<Controller1 type="C1" restrictions="x"/><Controller2 type="C2"/>)", true, 0,
         0, "", "C1,"},
        {"a fieldbus child without restrictions",
         R"(<Fieldbus type="A"/><Controller type="C1" restrictions="x"/><CtoParameter>3</CtoParameter>)", false, 0,
         0, "", ""},
    };
    for (const auto& c : cases) {
        CParameterTemplates templates;
        EXPECT_EQ(ReadTemplates(std::string(R"(<flags uniqueID="F">)") + c.children + "</flags><flags/>", templates),
                  false)
            << c.name;  // the second has no uniqueID
        ASSERT_EQ(templates.m_flags.size(), c.result ? 1u : 0u) << c.name;
        if (!c.result) {
            continue;
        }
        const CParameterFlags& flags = *templates.m_flags.front();
        EXPECT_EQ(flags.m_uniqueID, "F") << c.name;
        EXPECT_EQ(flags.m_set, c.set) << c.name;
        EXPECT_EQ(flags.m_ctoParameter, c.cto) << c.name;
        std::string fieldbus;
        for (const auto& restriction : flags.m_fieldbusRestrictions) {
            fieldbus += restriction.m_type + ",";
        }
        std::string controllers;
        for (const auto& restriction : flags.m_controllerTypeRestrictions) {
            controllers += restriction.m_type + ",";
        }
        EXPECT_EQ(fieldbus, c.fieldbusTypes) << c.name;
        EXPECT_EQ(controllers, c.controllerTypes) << c.name;
    }
}

TEST(EddFileUnitsList, AnUnreadablePartDropsOnlyItsOwnSet)
{
    const auto set = [](const char* uniqueID, const char* kind, const char* unitLabel) {
        return std::string(R"(<units uniqueID=")") + uniqueID + R"(" kindOfAccess=")" + kind +
               R"("><unitPhysicalQuantity uniqueID="q" type="Velocity"><label lang="en">Speed</label>)"
               R"(<unit uniqueID="u">)" + unitLabel + "</unit></unitPhysicalQuantity></units>";
    };
    const std::string good = R"(<label lang="en">rpm</label>)";
    CApplicationProcess process;
    ASSERT_TRUE(ReadProcess("<unitsList>" + set("U1", "Controller", good.c_str()) +
                                set("U2", "Axis", "<label>rpm</label>") + set("U3", "axis", good.c_str()) +
                                R"(<units uniqueID="U4" kindOfAccess="Axis"><unitPhysicalQuantity uniqueID="q" )"
                                R"(type="Speed"/></units>)" + set("U5", "Axis", good.c_str()) +
                                R"(<units uniqueID="U6" kindOfAccess="Axis"/></unitsList>)",
                            process));
    std::string sets;
    for (const auto& units : process.m_unitsList) {
        sets += units->m_uniqueID + ":" + std::to_string(units->m_kindOfAccess) + ":" +
                std::to_string(units->m_quantities.size()) + ";";
    }
    EXPECT_EQ(sets, "U1:1:1;U5:2:1;U6:2:0;");
    const CParameterPhysicalQuantity& quantity = *process.m_unitsList.front()->m_quantities.front();
    EXPECT_EQ(quantity.m_kind, kQuantityVelocity);
    EXPECT_EQ(quantity.m_units.size(), 1u);
}

TEST(EddFileParameterGroups, MembersArePositionedAndRangesDefaulted)
{
    CApplicationProcess process;
    ASSERT_TRUE(ReadProcess(
        R"(<parameterGroupList><parameterGroup uniqueID="G" kindOfAccess="Axis" order="Fixed">)"
        R"(<label lang="en">Group</label><paramIDRef uniqueIDRef="A"/>)"
        R"(<parameterRange uniqueID="R1" startIndex="0x2000" lastIndex="8207"/><description lang="en">d</description>)"
        R"(<paramIDRef uniqueIDRef="B"/><paramIDRef uniqueIDRef="A"/>)"
        R"(<parameterRange uniqueID="R2" startIndex="#X10" startSubIndex="0x1FF" lastIndex="17" lastSubIndex="3"/>)"
        R"(</parameterGroup><parameterGroup uniqueID="Bad" kindOfAccess="Axis">)"
        R"(<parameterRange uniqueID="R" startIndex="1"/></parameterGroup>)"
        R"(<parameterGroup uniqueID="Low" kindOfAccess="filter"/><parameterGroup uniqueID="H" kindOfAccess="Filter" )"
        R"(order="fixed"/></parameterGroupList>)",
        process));
    ASSERT_EQ(process.m_parameterGroups->m_groups.size(), 2u);
    const CParameterGroup& group = *process.m_parameterGroups->m_groups.front();
    EXPECT_EQ(group.m_uniqueID, "G");
    EXPECT_EQ(group.m_kind, CParameterGroup::kKindAxis);
    EXPECT_EQ(group.m_fixedOrder, 1u);
    EXPECT_EQ(group.m_parameterReferences, (std::map<std::string, int32_t>{{"A", 3}, {"B", 2}}));
    ASSERT_EQ(group.m_ranges.size(), 2u);
    const CParameterGroup::PositionedRange& first = group.m_ranges.front();
    EXPECT_EQ(first.position, 1);
    EXPECT_EQ(first.range->m_firstIndex, 0x2000);
    EXPECT_EQ(first.range->m_lastIndex, 8207);
    EXPECT_EQ(first.range->m_firstSubIndex, 0);
    EXPECT_EQ(first.range->m_lastSubIndex, 255);
    const CParameterGroup::PositionedRange& second = group.m_ranges.back();
    EXPECT_EQ(second.position, 4);
    EXPECT_EQ(second.range->m_firstIndex, 16);
    EXPECT_EQ(second.range->m_firstSubIndex, 255);
    EXPECT_EQ(second.range->m_lastSubIndex, 3);
    const CParameterGroup& last = *process.m_parameterGroups->m_groups.back();
    EXPECT_EQ(last.m_uniqueID, "H");
    EXPECT_EQ(last.m_fixedOrder, 0u);
}

}  // namespace
}  // namespace arvo::test
