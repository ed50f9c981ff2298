// tests/description/EddFileFullReadTest.cpp
// A whole description read as its callers read it: parse, BeginRead, the four part reads,
// EndRead; then the loaded objects are asked what a host would ask of them.
#include "DescriptionFixtures.h"
#include "description/ApplicationProcess.h"
#include "description/DeviceErrors.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EsiDevice.h"
#include "description/InputsOutputs.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterGroup.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/UserLevels.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

const char kFixture[] = "FullDescription.xdd";

struct FullRead {
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;
    CRecordingProgressWindow window;
    bool begun = false;
    bool identityRead = false;
    bool managerRead = false;
    bool hardwareRead = false;
    bool processRead = false;
    bool ended = false;
    // Progress steps each part read posted.
    std::size_t managerSteps = 0;
    std::size_t hardwareSteps = 0;
    std::size_t processSteps = 0;

    // With resolveOnly, the read ends with the cross-reference resolution alone, whose result
    // "ended" then holds, and the dictionary stays unlinked.
    explicit FullRead(const std::string& text = ReadFixture(kFixture), bool resolveOnly = false)
    {
        CEddFile reader;
        begun = reader.Parse(text) && reader.BeginRead("en", &window, &identity, &manager, &hardware, &process);
        identityRead = reader.ReadDeviceIdentity(&identity);
        managerSteps = StepsOf([&] { managerRead = reader.ReadDeviceManager(&manager); });
        hardwareSteps = StepsOf([&] { hardwareRead = reader.ReadDeviceHardware(&hardware); });
        processSteps = StepsOf([&] { processRead = reader.ReadApplicationProcess(&process); });
        ended = resolveOnly ? reader.ResolveReferences(&identity, &manager, &hardware, &process)
                            : reader.EndRead(&identity, &manager, &hardware, &process);
    }

    template <typename Read>
    std::size_t StepsOf(Read read)
    {
        window.Forget();
        read();
        return window.Of(EddProgressMessage::Step).size();
    }

    CParameterEntry& Entry(const std::string& uniqueID)
    {
        return dynamic_cast<CParameterEntry&>(*process.m_parameterDictionary->FindEntryByUniqueID(uniqueID));
    }

    const CInputsOutputs& Group() const { return *manager.m_inputsOutputsList->m_inputsOutputs.front(); }
};

std::size_t XPathCount(const std::string& expression)
{
    return std::stoul(XPathOf(kFixture, "count(" + expression + ")"));
}

TEST(EddFileFullRead, EveryPartReadsAndResolves)
{
    FullRead read;
    EXPECT_TRUE(read.begun);
    EXPECT_TRUE(read.identityRead);
    EXPECT_TRUE(read.managerRead);
    EXPECT_TRUE(read.hardwareRead);
    EXPECT_TRUE(read.processRead);
    EXPECT_TRUE(read.ended);
    EXPECT_EQ(read.identity.m_productName, "ARVO4 70/10");
    EXPECT_EQ(read.manager.m_userLevels->m_levels.size(), 2u);
    EXPECT_EQ(read.manager.m_commErrors.size(), 1u);
    EXPECT_EQ(read.hardware.m_potentiometers.size(), 2u);
    EXPECT_EQ(read.process.m_parameterGroups->m_groups.front()->m_members.size(), 2u);  // mode and speed
}

TEST(EddFileFullRead, ProgressStepsAreOnePerElementXmllintCounts)
{
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    FullRead read;
    const std::string manager = "//DeviceManager/";
    const std::string io = manager + "inputsOutputsList/inputsOutputs/";
    EXPECT_EQ(read.managerSteps,
              XPathCount(manager + "deviceErrors/deviceErrorBitfield/deviceError") +
                  XPathCount(manager + "communicationErrors/communicationError") +
                  XPathCount(manager + "userLevelList/userLevel") +
                  XPathCount(io + "*[self::digitalInputOutput or self::digitalInput or self::digitalOutput or "
                                  "self::analogInput or self::analogOutput]"));
    EXPECT_EQ(read.hardwareSteps, XPathCount("//DeviceHardware/potentiometers/potentiometer") +
                                      XPathCount("//DeviceHardware/connectorsList/connectors"));
    EXPECT_EQ(read.processSteps,
              XPathCount("//dataTypeList/*[self::array or self::enum or self::struct]") +
                  XPathCount("//unitsList/units") +
                  XPathCount("//templateList/*[self::allowedValues or self::valueConfigurationSet or "
                             "self::conditionalSupport or self::flags]") +
                  XPathCount("//parameterList/*[self::parameter or self::structuredParameter]") +
                  XPathCount("//parameterGroupList/parameterGroup"));
}

TEST(EddFileFullRead, ObjectCountsAgreeWithXmllint)
{
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    FullRead read;
    const CParameterTemplates& templates = *read.process.m_templates;
    EXPECT_EQ(read.process.m_parameterDictionary->GetEntries().size(), XPathCount("//parameterList/parameter"));
    EXPECT_EQ(templates.m_allowedValues.size(), XPathCount("//templateList/allowedValues"));
    EXPECT_EQ(templates.m_conditionalSupports.size(), XPathCount("//templateList/conditionalSupport"));
    EXPECT_EQ(templates.m_configurationSets.size(), XPathCount("//templateList/valueConfigurationSet"));
    EXPECT_EQ(read.Entry("PARAM_Speed").m_units.size(),
              XPathCount("//unitPhysicalQuantity[@uniqueID=\"Q_Velocity\"]/unit"));
    EXPECT_EQ(read.manager.m_userLevels->m_levels.size(), XPathCount("//userLevelList/userLevel"));
    EXPECT_EQ(read.manager.m_deviceErrors->m_bitfields.front()->m_errors.size(), XPathCount("//deviceError"));
    EXPECT_EQ(read.hardware.m_potentiometers.size(), XPathCount("//potentiometers/potentiometer"));
    EXPECT_EQ(read.Group().m_digitalInputs.size(), XPathCount("//inputsOutputs/digitalInput"));
}

TEST(EddFileFullRead, InputsAndOutputsKeepTheirOrderAndTheirResolvedReferences)
{
    FullRead read;
    ASSERT_EQ(read.manager.m_inputsOutputsList->m_inputsOutputs.size(), 1u);
    const CInputsOutputs& group = read.Group();
    ASSERT_EQ(group.m_digitalInputOutputs.size(), 1u);
    ASSERT_EQ(group.m_digitalInputs.size(), 2u);
    ASSERT_EQ(group.m_digitalOutputs.size(), 1u);
    ASSERT_EQ(group.m_analogInputs.size(), 1u);
    ASSERT_EQ(group.m_analogOutputs.size(), 1u);

    const auto& io = dynamic_cast<const CDigitalInputOutput&>(*group.m_digitalInputOutputs.front());
    ASSERT_NE(io.m_inputDirection.m_enumEntry, nullptr);
    EXPECT_EQ(io.m_inputDirection.m_enumEntry->m_uniqueID, "e_in");
    EXPECT_EQ(io.m_outputDirection.m_enumEntry, nullptr);
    EXPECT_EQ(io.m_outputDirection.m_value, "1");
    ASSERT_NE(io.m_direction.m_memberDeclaration, nullptr);
    EXPECT_EQ(io.m_direction.m_memberDeclaration->m_uniqueID, "m_state");

    // Each reference with a member text carries its own copy of that member, for every kind.
    auto member = [](const CParameterReference& reference) {
        return reference.m_memberDeclaration != nullptr ? reference.m_memberDeclaration->m_uniqueID : "(none)";
    };
    const auto& input = dynamic_cast<const CDigitalInput&>(*group.m_digitalInputs.front());
    EXPECT_EQ(member(input.m_mask), "m_mask");
    EXPECT_EQ(member(input.m_functionalityState), "m_state");
    EXPECT_EQ(member(input.m_polarity), "m_polarity");
    EXPECT_EQ(member(input.m_state), "m_state");
    EXPECT_EQ(member(input.m_functionalitySelection), "(none)");
    const auto& output = dynamic_cast<const CDigitalOutput&>(*group.m_digitalOutputs.front());
    EXPECT_EQ(member(output.m_state), "m_state");

    const auto& analogInput = dynamic_cast<const CAnalogInput&>(*group.m_analogInputs.front());
    std::string potentiometers;
    for (const auto& reference : analogInput.m_potentiometers) {
        ASSERT_NE(reference->m_potentiometer, nullptr);
        potentiometers += reference->m_potentiometer->m_uniqueID + "=" + reference->m_potentiometer->m_id + ";";
        // A copy of its own: the hardware keeps its objects.
        for (const auto& owned : read.hardware.m_potentiometers) {
            EXPECT_NE(reference->m_potentiometer.get(), owned.get());
        }
    }
    EXPECT_EQ(potentiometers, "POT2=2;POT1=1;");
    ASSERT_EQ(analogInput.m_functionalityStates.size(), 2u);
    EXPECT_EQ(member(*analogInput.m_functionalityStates.front()->m_reference), "m_state");
    EXPECT_EQ(analogInput.m_functionalityStates.back()->m_selectionValue, 2);
    const auto& analogOutput = dynamic_cast<const CAnalogOutput&>(*group.m_analogOutputs.front());
    ASSERT_EQ(analogOutput.m_functionalityStates.size(), 1u);
    EXPECT_EQ(analogOutput.m_functionalityStates.front()->m_selectionValue, -1);
    EXPECT_EQ(member(*analogOutput.m_functionalityStates.front()->m_reference), "m_mask");
}

struct ModeCase {
    uint16_t mode;
    double min;
    double max;
    double defaultValue;
    const char* unit;
    double multiplier;
};

// The speed's limits come from two ranges, each supported in one mode; its default from a value
// configuration that holds in mode 2 only; its unit from two configured units of its quantity.
TEST(EddFileFullRead, TheSpeedFollowsTheOperatingMode)
{
    FullRead read;
    ASSERT_TRUE(read.ended);
    CParameterEntry& mode = read.Entry("PARAM_Mode");
    CParameterEntry& speed = read.Entry("PARAM_Speed");
    ASSERT_EQ(speed.m_units.size(), 2u);
    const ModeCase cases[] = {
        {1, 0, 100, 20, "mrpm", 0.001},
        {2, 10, 5000, 2500, "rpm", 1},
        {1, 0, 100, 20, "mrpm", 0.001},
    };
    for (const ModeCase& row : cases) {
        SCOPED_TRACE(row.mode);
        ASSERT_TRUE(mode.SetValue(reinterpret_cast<const uint8_t*>(&row.mode), sizeof(row.mode)));
        double min = -1;
        double max = -1;
        EXPECT_TRUE(speed.GetValueRange(min, max));
        double multiplier = 0;
        double offset = 0;
        std::string unit;
        speed.GetUnitScaling(multiplier, offset, unit);
        EXPECT_EQ(unit, row.unit);
        EXPECT_DOUBLE_EQ(multiplier, row.multiplier);
        // Limits and defaults are given in the unit in effect.
        EXPECT_DOUBLE_EQ(min, row.min * row.multiplier);
        EXPECT_DOUBLE_EQ(max, row.max * row.multiplier);
        double defaultValue = -1;
        std::string defaultUnit;
        EXPECT_TRUE(speed.GetDefaultScaledValue(defaultValue, defaultUnit));
        EXPECT_DOUBLE_EQ(defaultValue, row.defaultValue * row.multiplier);
    }
}

struct EddFileFullReadResolutionCase {
    const char* name;
    std::string from;  // replaced once in the fixture's text
    std::string to;
    bool resolved;
};

// Each reference kind of configurations and inputs/outputs, named right or naming nothing.
TEST(EddFileFullRead, AReferenceNamingNothingFailsTheResolutionOnlyWhereItCounts)
{
    const std::string modeSetting =
        R"(<paramIDRef uniqueIDRef="PARAM_Mode"/><valueEntry><value>1</value></valueEntry>)";
    const EddFileFullReadResolutionCase cases[] = {
        {"as written", "", "", true},
        {"unit setting of an unknown parameter stays untyped", modeSetting,
         R"(<paramIDRef uniqueIDRef="PARAM_None"/><valueEntry><value>1</value></valueEntry>)", true},
        {"unit setting of an unknown enumeration entry", modeSetting,
         R"(<paramIDRef uniqueIDRef="PARAM_Mode"/><enumEntryIDRef uniqueIDRef="e_none"/>)", false},
        {"unit setting of a known enumeration entry", modeSetting,
         R"(<paramIDRef uniqueIDRef="PARAM_Mode"/><enumEntryIDRef uniqueIDRef="e_out"/>)", true},
        {"unit setting of an unknown member", modeSetting,
         R"(<paramIDRef uniqueIDRef="PARAM_Mode"/><varDeclarationIDRef uniqueIDRef="m_none"/>)"
         "<valueEntry><value>1</value></valueEntry>",
         false},
        {"default condition of an unknown enumeration entry", "<valueEntry><value>2500</value></valueEntry>",
         R"(<enumEntryIDRef uniqueIDRef="e_none"/>)", false},
        {"default condition of an unknown member", R"(<defaultCondition><paramIDRef uniqueIDRef="PARAM_Speed"/>)",
         R"(<defaultCondition><paramIDRef uniqueIDRef="PARAM_Speed"/><varDeclarationIDRef uniqueIDRef="m_none"/>)",
         false},
        {"nested configuration condition of an unknown member", R"(<condition><paramIDRef uniqueIDRef="PARAM_Speed"/>)",
         R"(<condition><paramIDRef uniqueIDRef="PARAM_Speed"/><varDeclarationIDRef uniqueIDRef="m_none"/>)", false},
        {"unknown configuration set", R"(<valueConfigurationSetIDRef uniqueIDRef="VCS_Speed"/>)",
         R"(<valueConfigurationSetIDRef uniqueIDRef="VCS_None"/>)", false},
        // Inputs and outputs never fail the resolution; what names nothing is simply left unset.
        {"digital input of an unknown member", R"(<varDeclarationIDRef uniqueIDRef="m_polarity"/></polarity>)",
         R"(<varDeclarationIDRef uniqueIDRef="m_none"/></polarity>)", true},
        {"unknown potentiometer", R"(<potentiometerIDRef uniqueIDRef="POT2"/>)",
         R"(<potentiometerIDRef uniqueIDRef="POT_None"/>)", true},
        {"unknown direction entry", R"(<enumEntryIDRef uniqueIDRef="e_in"/>)",
         R"(<enumEntryIDRef uniqueIDRef="e_none"/>)", true},
    };
    const std::string fixture = ReadFixture(kFixture);
    for (const EddFileFullReadResolutionCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::string text = fixture;
        if (!row.from.empty()) {
            const std::size_t at = text.find(row.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, row.from.size(), row.to);
        }
        FullRead read(text, true);
        ASSERT_TRUE(read.processRead && read.managerRead);
        EXPECT_EQ(read.ended, row.resolved);
    }
}

TEST(EddFileFullRead, TheSlaveInformationReadsAloneFromTheSameDescription)
{
    CEddFile reader;
    CDeviceManager manager;
    ASSERT_TRUE(reader.Parse(ReadFixture(kFixture)));
    ASSERT_TRUE(reader.BeginRead("en", nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(reader.ReadDeviceManagerEsi(&manager));
    EXPECT_EQ(manager.m_esiDevice->GetProductCode(), 0x61500000u);
    EXPECT_EQ(manager.m_esiDevice->GetRevisionNumber(), 0x01500000u);
    EXPECT_EQ(manager.m_esiDevice->GetBootStrap(), 0x0010800080108000u);
    EXPECT_EQ(manager.m_esiDevice->GetSyncManager(CEsiDevice::kMBoxIn), 0x0001'0022'0400'1400u);
    // Only the slave information: the rest of the manager stays empty.
    EXPECT_TRUE(manager.m_inputsOutputsList->m_inputsOutputs.empty());
    EXPECT_TRUE(manager.m_userLevels->m_levels.empty());
}

}  // namespace
}  // namespace arvo::test
