#include "core/CommandRoot.h"
#include "core/Command_VCS_Motion.h"
#include "core/ErrorHandling.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "support/XmlLint.h"
#include "util/XXMLFile.h"
#include "vcs/CommandGroupStandard_VCS.h"
#include "support/JournalStub.h"
#include "vcs/VcsTestSupport.h"
#include "vcs/VirtualDevice.h"
#include "vcs/VirtualDeviceFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace arvo {
namespace {

using testing::CIdSetGateway;
using testing::CJournalStub;
using testing::ScopedGatewayBuilders;
using testing::SupportsAll;
using testing::SupportsIds;

std::unique_ptr<CVirtualDevice> MakeKind(std::string_view name)
{
    std::unique_ptr<CVirtualDeviceBase> created = CVirtualDeviceFactory::CreateVirtualDevice(name);
    auto* kind = dynamic_cast<CVirtualDevice*>(created.get());
    if (kind == nullptr) {
        return nullptr;
    }
    static_cast<void>(created.release());
    return std::unique_ptr<CVirtualDevice>(kind);
}

std::vector<CCommandRoot*> GroupCommands(const CVirtualDevice& device)
{
    std::vector<CCommandRoot*> commands;
    for (const auto& set : device.GetCommandGroup()->GetCommandSets()) {
        for (const auto& command : set->GetCommands()) {
            commands.push_back(command.get());
        }
    }
    return commands;
}

// The class name of the gateway a virtual device holds; empty for none.
std::string GatewayClass(const CVirtualDeviceBase& device)
{
    const auto* gateway = dynamic_cast<const CIdSetGateway*>(device.GetGateway());
    return gateway != nullptr ? gateway->GetClassName() : std::string();
}

const char* const kDeviceNames[] = {"ARVO",    "ARVO2", "ARVO3",  "ARVO4", "ORBIK", "ARVO P",
                                    "ARVO2 P", "ZELTA", "PELIRA", "VOSK",  "YELVO"};

struct GatewayChoiceCase {
    const char* kind;
    const char* classes[std::size(kDeviceNames)];  // per device name above; "" for none
};

const GatewayChoiceCase kGatewayChoices[] = {
    {"DRIVE", {"CGatewayDriveToArvo", "", "", "", "", "CGatewayDriveToBrel", "", "", "", "", ""}},
    {"VAVAD 2",
     {"CGatewayDrive2ToArvo", "CGatewayDrive2ToArvo2", "", "CGatewayDrive2ToArvo4", "CGatewayDrive2ToOrbik", "", "", "",
      "", "CGatewayDrive2ToVosk", "CGatewayDrive2ToYelvo"}},
    {"DRIVE 3",
     {"", "", "CGatewayDrive3ToArvo3", "CGatewayDrive3ToArvo4", "CGatewayDrive3ToOrbik", "", "", "",
      "CGatewayDrive3ToPelira", "CGatewayDrive3ToVosk", "CGatewayDrive3ToYelvo"}},
    {"CONTROLLER",
     {"", "", "CGatewayControllerToArvo3", "CGatewayControllerToArvo4", "", "", "", "", "CGatewayControllerToPelira",
      "CGatewayControllerToVosk", "CGatewayControllerToYelvo"}},
    {"AXIS",
     {"", "", "CGatewayAxisToArvo3", "CGatewayAxisToArvo4", "", "", "", "", "CGatewayAxisToPelira",
      "CGatewayAxisToVosk", "CGatewayAxisToVosk"}},
    {"PLC", {"", "", "", "", "", "CGatewayPlcToBrel", "", "", "", "", ""}},
    {"PLC 2", {"", "", "", "", "", "", "CGatewayPlc2ToBrel2", "", "", "", ""}},
    {"SERVO", {"", "", "", "", "", "", "", "CGatewayServoToZelta", "", "", ""}},
};

TEST(VirtualDeviceFactory, SelectsTheKindByNameWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const std::type_info& type;
        const char* canonical;
    };
    const Case cases[] = {
        {"DRIVE", typeid(CVirtualDevice_Drive), "DRIVE"},
        {"vavad 2", typeid(CVirtualDevice_Drive2), "VAVAD 2"},
        {"Drive 3", typeid(CVirtualDevice_Drive3), "DRIVE 3"},
        {"controller", typeid(CVirtualDevice_Controller), "CONTROLLER"},
        {"AXIS", typeid(CVirtualDevice_Axis), "AXIS"},
        {"plc", typeid(CVirtualDevice_Plc), "PLC"},
        {"PLC 2", typeid(CVirtualDevice_Plc2), "PLC 2"},
        {"Servo", typeid(CVirtualDevice_Servo), "SERVO"},
    };
    for (const Case& c : cases) {
        auto device = CVirtualDeviceFactory::CreateVirtualDevice(c.name);
        ASSERT_NE(device, nullptr) << c.name;
        EXPECT_EQ(typeid(*device), c.type) << c.name;
        std::string name;
        EXPECT_TRUE(device->GetVirtualDeviceName(&name));
        EXPECT_EQ(name, c.canonical);
        const CErrorProducer* producer = device->GetErrorHandling()->GetErrorProducer();
        ASSERT_NE(producer, nullptr);
        EXPECT_EQ(producer->GetProducerName(), c.canonical);
        EXPECT_EQ(producer->GetLayer(), k_Layer_Application);
        EXPECT_EQ(device->GetGateway(), nullptr);
        EXPECT_EQ(device->GetManagerId(), 0);
    }
    EXPECT_EQ(CVirtualDeviceFactory::CreateVirtualDevice("VAVAD"), nullptr);
    EXPECT_EQ(CVirtualDeviceFactory::CreateVirtualDevice("VAVAD 22"), nullptr);
    EXPECT_EQ(CVirtualDeviceFactory::CreateVirtualDevice(""), nullptr);
}

TEST(VirtualDeviceGatewayChoice, EachKindBuildsItsGatewayClassPerDeviceNameOrNone)
{
    ScopedGatewayBuilders builders;
    for (const GatewayChoiceCase& choice : kGatewayChoices) {
        auto device = MakeKind(choice.kind);
        ASSERT_NE(device, nullptr);
        for (size_t i = 0; i < std::size(kDeviceNames); ++i) {
            const std::string expected = choice.classes[i];
            EXPECT_EQ(device->InitGateway(kDeviceNames[i]), !expected.empty()) << choice.kind << " " << kDeviceNames[i];
            EXPECT_EQ(GatewayClass(*device), expected) << choice.kind << " " << kDeviceNames[i];
            EXPECT_EQ(device->IsDeviceNameSupported(kDeviceNames[i]), !expected.empty());
        }
    }
}

TEST(VirtualDeviceGatewayChoice, ComparesDeviceNamesWithoutCaseAndWhole)
{
    ScopedGatewayBuilders builders;
    auto device = MakeKind("VAVAD 2");
    EXPECT_TRUE(device->InitGateway("arvo4"));
    EXPECT_EQ(GatewayClass(*device), "CGatewayDrive2ToArvo4");
    EXPECT_FALSE(device->InitGateway("ARVO4 "));
    EXPECT_FALSE(device->InitGateway("ARV"));
    EXPECT_FALSE(device->InitGateway(""));
    EXPECT_EQ(device->GetGateway(), nullptr);
}

TEST(VirtualDeviceGatewayChoice, FailsCleanlyWhileTheGatewayClassIsNotBuilt)
{
    // No family gateway is part of the library yet: every choice fails and leaves nothing planted.
    for (const GatewayChoiceCase& choice : kGatewayChoices) {
        auto device = MakeKind(choice.kind);
        for (const char* deviceName : kDeviceNames) {
            EXPECT_FALSE(device->InitGateway(deviceName)) << choice.kind << " " << deviceName;
            EXPECT_EQ(device->GetGateway(), nullptr);
        }
        for (CCommandRoot* command : GroupCommands(*device)) {
            EXPECT_EQ(command->GetGateway(), nullptr);
        }
    }
}

TEST(VirtualDeviceGatewayChoice, AxisIdIsDefinedAsOneOnlyByDrive3AndAxis)
{
    ScopedGatewayBuilders builders;
    struct Case {
        const char* kind;
        const char* device;
        bool axisId;
    };
    const Case cases[] = {{"DRIVE", "ARVO", false},   {"VAVAD 2", "ARVO4", false},     {"DRIVE 3", "PELIRA", true},
                          {"DRIVE 3", "ARVO3", true}, {"CONTROLLER", "PELIRA", false}, {"AXIS", "PELIRA", true},
                          {"AXIS", "YELVO", true},    {"PLC", "ARVO P", false},        {"PLC 2", "ARVO2 P", false},
                          {"SERVO", "ZELTA", false}};
    for (const Case& c : cases) {
        auto device = MakeKind(c.kind);
        ASSERT_TRUE(device->InitGateway(c.device)) << c.kind;
        const CParameterSet* settings = device->GetGateway()->GetSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->FindEntry("LeftOver"), nullptr) << c.kind << ": settings start empty";
        if (!c.axisId) {
            EXPECT_EQ(settings->GetEntryCount(), 0u) << c.kind;
            continue;
        }
        ASSERT_EQ(settings->GetEntryCount(), 1u) << c.kind;
        const CParameterSetEntry* axisId = settings->FindEntry("AxisId");
        ASSERT_NE(axisId, nullptr);
        EXPECT_EQ(axisId->GetName(), "AxisId");
        EXPECT_EQ(axisId->GetDefaultValue(), (std::vector<uint8_t>{1, 0}));
        EXPECT_FALSE(axisId->HasValue());
        EXPECT_EQ(axisId->GetAttribute(), 0);
    }
}

TEST(VirtualDeviceGatewayChoice, TheNewGatewayReachesEveryCommandOfTheGroup)
{
    ScopedGatewayBuilders builders;
    auto device = MakeKind("DRIVE 3");
    ASSERT_TRUE(device->InitGateway("ARVO4"));
    const std::vector<CCommandRoot*> commands = GroupCommands(*device);
    EXPECT_EQ(device->GetCommandGroup()->GetCommandSets().size(), 44u);
    EXPECT_EQ(commands.size(), 202u);
    for (CCommandRoot* command : commands) {
        EXPECT_EQ(command->GetGateway(), device->GetGateway()) << command->GetName();
    }
}

TEST(VirtualDeviceGatewayChoice, AnUnsupportedNameLeavesNoGatewayBehind)
{
    ScopedGatewayBuilders builders;
    auto device = MakeKind("VAVAD 2");
    ASSERT_TRUE(device->InitGateway("ARVO4"));
    EXPECT_FALSE(device->InitGateway("ARVO3"));
    EXPECT_EQ(device->GetGateway(), nullptr);
    for (CCommandRoot* command : GroupCommands(*device)) {
        EXPECT_EQ(command->GetGateway(), nullptr) << command->GetName();
    }
    // The support test of the command info must not reach the deleted gateway (AddressSanitizer watches).
    std::string text;
    EXPECT_TRUE(device->GetCommandInfo(&text));
    EXPECT_EQ(text.find("SendCANFrame"), std::string::npos);
    EXPECT_NE(text.find("\"Store\""), std::string::npos);
}

TEST(VirtualDeviceGatewayChoice, ASecondChoiceReplacesTheFirstButNotTheCloneOfIt)
{
    ScopedGatewayBuilders builders;
    auto prototype = MakeKind("VAVAD 2");
    ASSERT_TRUE(prototype->InitGateway("ARVO4"));
    std::unique_ptr<CVirtualDeviceBase> clone = prototype->Clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_TRUE(prototype->InitGateway("VOSK"));
    EXPECT_EQ(GatewayClass(*prototype), "CGatewayDrive2ToVosk");
    EXPECT_EQ(GatewayClass(*clone), "CGatewayDrive2ToArvo4");
    EXPECT_FALSE(prototype->InitGateway("ZELTA"));
    EXPECT_EQ(GatewayClass(*clone), "CGatewayDrive2ToArvo4");
}

TEST(VirtualDeviceClone, IsIndependentOfItsOriginal)
{
    ScopedGatewayBuilders builders;
    CJournalStub journal;
    auto prototype = MakeKind("DRIVE 3");
    prototype->SetManagerId(7);
    prototype->InitJournal(&journal);
    ASSERT_TRUE(prototype->InitGateway("PELIRA"));
    ASSERT_TRUE(prototype->SetGatewayParameterText("AxisId", "2"));

    std::unique_ptr<CVirtualDeviceBase> cloneBase = prototype->Clone();
    auto* clone = dynamic_cast<CVirtualDevice_Drive3*>(cloneBase.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsEqual(prototype.get()));
    EXPECT_EQ(clone->GetManagerId(), 7);
    EXPECT_EQ(clone->GetJournal(), &journal);
    EXPECT_EQ(clone->GetDeviceCommandSetManagerCount(), 0u);
    ASSERT_NE(clone->GetGateway(), nullptr);
    EXPECT_NE(clone->GetGateway(), prototype->GetGateway());
    EXPECT_NE(clone->GetCommandGroup(), prototype->GetCommandGroup());
    EXPECT_EQ(clone->GetErrorHandling()->GetErrorProducer()->GetProducerName(), "DRIVE 3");
    std::string axisId;
    EXPECT_TRUE(clone->GetGateway()->GetParameterText("AxisId", axisId));
    EXPECT_EQ(axisId, "2");
    for (CCommandRoot* command : GroupCommands(*clone)) {
        EXPECT_EQ(command->GetGateway(), clone->GetGateway());
        EXPECT_EQ(command->GetJournal(), &journal);
    }

    prototype.reset();
    std::string text;
    EXPECT_TRUE(clone->GetCommandInfo(&text));
    EXPECT_NE(text.find("GetPositionIs"), std::string::npos);
}

TEST(VirtualDeviceClone, OfADeviceWithoutGatewayHasNone)
{
    for (std::string_view name : CVirtualDeviceFactory::GetVirtualDeviceNames()) {
        auto prototype = CVirtualDeviceFactory::CreateVirtualDevice(name);
        auto clone = prototype->Clone();
        ASSERT_NE(clone, nullptr) << name;
        EXPECT_EQ(typeid(*clone), typeid(*prototype));
        EXPECT_EQ(clone->GetGateway(), nullptr);
    }
}

TEST(VirtualDevice, IsEqualComparesNameWithCaseAndManagerId)
{
    auto first = CVirtualDeviceFactory::CreateVirtualDevice("PLC");
    auto second = CVirtualDeviceFactory::CreateVirtualDevice("plc");
    auto other = CVirtualDeviceFactory::CreateVirtualDevice("PLC 2");
    EXPECT_TRUE(first->IsEqual(second.get()));
    EXPECT_FALSE(first->IsEqual(other.get()));
    EXPECT_FALSE(first->IsEqual(nullptr));
    second->SetManagerId(1);
    EXPECT_FALSE(first->IsEqual(second.get()));
}

TEST(VirtualDevice, ExecuteCommandPlantsGatewayAndJournalOnlyForTheCall)
{
    ScopedGatewayBuilders builders(SupportsIds({0x90004}));
    CJournalStub journal;
    auto device = MakeKind("VAVAD 2");
    device->InitJournal(&journal);

    CCommand_VCS_Motion withoutGateway(0x90004);
    EXPECT_FALSE(device->ExecuteCommand(&withoutGateway, nullptr, 0, 0));
    EXPECT_EQ(withoutGateway.GetGateway(), nullptr);
    EXPECT_EQ(withoutGateway.GetJournal(), nullptr);

    ASSERT_TRUE(device->InitGateway("ARVO4"));
    CCommand_VCS_Motion served(0x90004);
    EXPECT_TRUE(device->ExecuteCommand(&served, nullptr, 0, 0));
    EXPECT_EQ(served.GetStatus(), k_CommandStatus_Successful);
    EXPECT_EQ(served.GetGateway(), nullptr);
    EXPECT_EQ(served.GetJournal(), nullptr);

    CCommand_VCS_Motion notServed(0x90005);
    EXPECT_FALSE(device->ExecuteCommand(&notServed, nullptr, 0, 0));
    EXPECT_EQ(notServed.GetStatus(), k_CommandStatus_Failed);
    EXPECT_EQ(notServed.GetGateway(), nullptr);

    EXPECT_FALSE(device->ExecuteCommand(nullptr, nullptr, 0, 0));
}

TEST(VirtualDevice, LockingModeAndGatewaySettingsWithAndWithoutGateway)
{
    ScopedGatewayBuilders builders;
    auto device = MakeKind("AXIS");
    EXPECT_TRUE(device->SetLockingMode(1));
    EXPECT_FALSE(device->SetGatewayParameterText("AxisId", "3"));
    ASSERT_TRUE(device->InitGateway("ARVO4"));
    EXPECT_TRUE(device->SetLockingMode(1));
    EXPECT_EQ(device->GetGateway()->GetLockingMode(), 1);
    EXPECT_TRUE(device->SetGatewayParameterText("axisid", "3"));
    EXPECT_FALSE(device->SetGatewayParameterText("NodeId", "3"));
}

TEST(VirtualDevice, JournalReachesEveryCommandOfTheGroupAndIsTakenBack)
{
    CJournalStub journal;
    for (std::string_view name : CVirtualDeviceFactory::GetVirtualDeviceNames()) {
        auto device = MakeKind(name);
        device->InitJournal(&journal);
        EXPECT_EQ(device->GetJournal(), &journal);
        for (CCommandRoot* command : GroupCommands(*device)) {
            EXPECT_EQ(command->GetJournal(), &journal) << name;
        }
        device->ResetJournal();
        EXPECT_EQ(device->GetJournal(), nullptr);
        for (CCommandRoot* command : GroupCommands(*device)) {
            EXPECT_EQ(command->GetJournal(), nullptr) << name;
        }
    }
}

TEST(VirtualDeviceCommandInfo, IsAWellFormedDocumentUnderCommandInfoForEveryKind)
{
    struct Served {
        const char* label;
        CIdSetGateway::Supports supports;
    };
    const Served gateways[] = {{"all", SupportsAll()},
                               {"none", testing::SupportsNone()},
                               {"some", SupportsIds({0x10012, 0x20081, 0x50011, 0xA0051, 0xE0011, 0x90004})}};
    const char* const devices[] = {"ARVO", "ARVO4", "PELIRA", "PELIRA", "PELIRA", "ARVO P", "ARVO2 P", "ZELTA"};
    const bool lint = testing::IsXmllintAvailable();
    for (const Served& served : gateways) {
        ScopedGatewayBuilders builders(served.supports);
        size_t index = 0;
        for (std::string_view name : CVirtualDeviceFactory::GetVirtualDeviceNames()) {
            auto device = MakeKind(name);
            ASSERT_TRUE(device->InitGateway(devices[index++])) << name;
            std::string text;
            ASSERT_TRUE(device->GetCommandInfo(&text)) << name;
            EXPECT_EQ(text.find("<CommandInfo"), text.find('<')) << name << ": top element";
            EXPECT_NE(text.find("<CommandGroup Name=\"Standard\""), std::string::npos) << name;
            EXPECT_EQ(text.find("LayerSettingServices"), std::string::npos) << name;
            EXPECT_EQ(text.find("ReadCANFrame"), std::string::npos) << name;
            if (lint) {
                EXPECT_TRUE(testing::IsWellFormedXml(text)) << name << " " << served.label << "\n" << text;
            }
        }
    }
    if (!lint) {
        GTEST_SKIP() << "xmllint is not installed; well-formedness not checked";
    }
}

TEST(VirtualDeviceCommandInfo, NeedsAnOutText)
{
    auto device = MakeKind("SERVO");
    EXPECT_FALSE(device->GetCommandInfo(nullptr));
}

}  // namespace
}  // namespace arvo
