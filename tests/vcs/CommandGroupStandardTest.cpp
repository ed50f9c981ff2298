#include "core/CommandRoot.h"
#include "util/XXMLFile.h"
#include "vcs/CommandGroupStandard_VCS.h"
#include "support/JournalStub.h"
#include "vcs/VcsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace arvo {
namespace {

using testing::CIdSetGateway;
using testing::CJournalStub;
using testing::CollectCommandNames;
using testing::RenderCommandInfo;
using testing::SupportsAll;
using testing::SupportsIds;
using testing::SupportsNone;

using GroupMaker = std::function<std::unique_ptr<CCommandGroupStandard_VCS>()>;

template <class Group>
GroupMaker Make()
{
    return [] { return std::make_unique<Group>(); };
}

struct GroupCase {
    const char* label;
    GroupMaker make;
    size_t sets;
    size_t commands;
    const char* layoutAllServed;
    const char* layoutNoneServed;
};

const GroupCase kGroupCases[] = {
    {"DRIVE", Make<CCommandGroupStandard_VCS_Drive>(), 27, 132,
     "§Configuration{Limits:6,Motor:8,Sensor:12,Regulation:10},Profile Position Mode:7,Homing Mode:6,#2,"
     "Profile Velocity Mode:7,#4,Motion Info:6,§Inputs and Outputs{#12,Position Marker:7},"
     "§State Machine{State Machine:8,Operation Mode:2},CAN Commands:3,Object Dictionary:4,§Error Handling{#4},"
     "Version:2",
     "§Configuration{Limits:0,Motor:0,Sensor:0,Regulation:0},Profile Position Mode:0,Homing Mode:0,"
     "Profile Velocity Mode:0,Motion Info:0,§Inputs and Outputs{Position Marker:0},"
     "§State Machine{State Machine:0,Operation Mode:0},CAN Commands:0,Object Dictionary:2,§Error Handling{},"
     "Version:0"},
    {"VAVAD 2", Make<CCommandGroupStandard_VCS_Drive2>(), 37, 183,
     "§Configuration{Units:2,Limits:6,Motor:8,Sensor:12,Regulation:10},Operation Mode:2,Profile Position Mode:7,"
     "Homing Mode:6,Interpolated Position Mode:8,§Position Mode{#6},Master Encoder Mode:2,Step Direction Mode:2,"
     "Profile Velocity Mode:7,§Velocity Mode{#6},§Current Mode{#6},Motion Info:6,"
     "§Inputs and Outputs{#12,Position Compare:7,Position Marker:7},State Machine:8,CAN Commands:3,"
     "Object Dictionary:4,§Error Handling{#4},Version:2,Data Recording:13",
     "§Configuration{Units:0,Limits:0,Motor:0,Sensor:0,Regulation:0},Operation Mode:0,Profile Position Mode:0,"
     "Homing Mode:0,Interpolated Position Mode:0,§Position Mode{},Master Encoder Mode:0,Step Direction Mode:0,"
     "Profile Velocity Mode:0,§Velocity Mode{},§Current Mode{},Motion Info:0,"
     "§Inputs and Outputs{Position Compare:0,Position Marker:0},State Machine:0,CAN Commands:0,"
     "Object Dictionary:2,§Error Handling{},Version:0,Data Recording:0"},
    {"DRIVE 3", Make<CCommandGroupStandard_VCS_Drive3>(), 44, 202,
     "§Configuration{Motor:8,Sensor:12,Limits:6,Units:2,Regulation:2},Operation Mode:2,Profile Position Mode:7,"
     "Homing Mode:6,Profile Velocity Mode:7,Motion Info:6,§Inputs and Outputs{#12},State Machine:8,"
     "CAN Commands:3,Object Dictionary:4,§Error Handling{#4},Version:2,Data Recording:13",
     "§Configuration{Motor:0,Sensor:0,Limits:0,Units:0,Regulation:0},Operation Mode:0,Profile Position Mode:0,"
     "Homing Mode:0,Profile Velocity Mode:0,Motion Info:0,§Inputs and Outputs{},State Machine:0,"
     "CAN Commands:0,Object Dictionary:2,§Error Handling{},Version:0,Data Recording:0"},
    {"CONTROLLER", Make<CCommandGroupStandard_VCS_Controller>(), 8, 35,
     "Object Dictionary:4,#4,Error Safety:1,Firmware:3,Parameter:5,Scanning:8,Scanning:9",
     "Object Dictionary:2,Error Safety:0,Firmware:0,Parameter:0,Scanning:0,Scanning:0"},
    {"AXIS", Make<CCommandGroupStandard_VCS_Axis>(), 13, 55,
     "Object Dictionary:4,Version:2,#3,Error Safety:1,Parameter:5,#6,Motion Info:6,Homing Mode:6,"
     "Profile Position Mode:7,Profile Velocity Mode:7,State Machine:8",
     "Object Dictionary:2,Version:0,Error Safety:0,Parameter:0,Motion Info:0,Homing Mode:0,"
     "Profile Position Mode:0,Profile Velocity Mode:0,State Machine:0"},
    {"PLC", Make<CCommandGroupStandard_VCS_Plc>(), 9, 35,
     "CAN Commands:3,Object Dictionary:4,#4,Error Safety:1,Version:2",
     "CAN Commands:0,Object Dictionary:2,Error Safety:0,Version:0"},
    {"PLC 2", Make<CCommandGroupStandard_VCS_Plc2>(), 20, 71,
     "CAN Commands:3,Object Dictionary:4,§Error Handling{#4},Version:2",
     "CAN Commands:0,Object Dictionary:2,§Error Handling{},Version:0"},
    {"SERVO", Make<CCommandGroupStandard_VCS_Servo>(), 9, 41,
     "Version:2,#4,Error Safety:1,Firmware:3,Parameter:5,Scanning:8,Scanning:9,State Machine dravo:8",
     "Version:0,Error Safety:0,Firmware:0,Parameter:0,Scanning:0,Scanning:0,State Machine dravo:0"},
};

std::vector<CCommandRoot*> AllCommands(const CCommandGroupStandard_VCS& group)
{
    std::vector<CCommandRoot*> commands;
    for (const auto& set : group.GetCommandSets()) {
        for (const auto& command : set->GetCommands()) {
            commands.push_back(command.get());
        }
    }
    return commands;
}

// The group's "CommandGroup" element rendered compactly, with the gateway planted.
std::string RenderGroup(const CCommandGroupStandard_VCS& group, CXXMLFile& document)
{
    CXXMLFile::CElement* written = group.WriteCommandInfo(&document, document.GetRootElement());
    return written != nullptr ? RenderCommandInfo(*written) : "<null>";
}

TEST(CommandGroupStandard, WalksReachEveryCommandOfEverySetOnce)
{
    CJournalStub journal;
    CIdSetGateway gateway("CGatewayTest");
    for (const GroupCase& groupCase : kGroupCases) {
        auto group = groupCase.make();
        std::vector<CCommandRoot*> commands = AllCommands(*group);
        EXPECT_EQ(group->GetCommandSets().size(), groupCase.sets) << groupCase.label;
        EXPECT_EQ(commands.size(), groupCase.commands) << groupCase.label;
        EXPECT_EQ(std::set<CCommandRoot*>(commands.begin(), commands.end()).size(), commands.size())
            << groupCase.label << ": no command object is shared";

        EXPECT_TRUE(group->InitGateway(&gateway));
        group->InitJournal(&journal);
        for (CCommandRoot* command : commands) {
            EXPECT_EQ(command->GetGateway(), &gateway) << groupCase.label << " " << command->GetName();
            EXPECT_EQ(command->GetJournal(), &journal) << groupCase.label << " " << command->GetName();
        }
        group->ResetJournal();
        for (CCommandRoot* command : commands) {
            EXPECT_EQ(command->GetJournal(), nullptr) << groupCase.label << " " << command->GetName();
        }
    }
}

TEST(CommandGroupStandard, DerivedGroupsHoldTheirBasesSetsFirst)
{
    CCommandGroupStandard_VCS_Drive drive;
    CCommandGroupStandard_VCS_Drive3 drive3;
    for (size_t i = 0; i < drive.GetCommandSets().size(); ++i) {
        EXPECT_EQ(&drive3.GetCommandSets()[i]->GetDefinition(), &drive.GetCommandSets()[i]->GetDefinition());
    }
    EXPECT_NE(dynamic_cast<CCommandGroupStandard_VCS_Drive2*>(&drive3), nullptr);
}

TEST(CommandGroupStandard, EveryGroupIsNamedStandard)
{
    for (const GroupCase& groupCase : kGroupCases) {
        std::string name;
        EXPECT_EQ(groupCase.make()->GetName(name), "Standard");
        EXPECT_EQ(name, "Standard");
    }
}

TEST(CommandGroupStandard, CommandInfoLayoutWithAGatewayThatServesEverything)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    for (const GroupCase& groupCase : kGroupCases) {
        auto group = groupCase.make();
        group->InitGateway(&gateway);
        CXXMLFile document;
        EXPECT_EQ(RenderGroup(*group, document), groupCase.layoutAllServed) << groupCase.label;
    }
}

TEST(CommandGroupStandard, CommandInfoLayoutWithAGatewayThatServesNothing)
{
    CIdSetGateway gateway("CGatewayTest", SupportsNone());
    for (const GroupCase& groupCase : kGroupCases) {
        auto group = groupCase.make();
        group->InitGateway(&gateway);
        CXXMLFile document;
        EXPECT_EQ(RenderGroup(*group, document), groupCase.layoutNoneServed) << groupCase.label;
    }
}

TEST(CommandGroupStandard, CommandInfoWithoutGatewayListsOnlyTheCommandsWithoutSupportTest)
{
    for (const GroupCase& groupCase : kGroupCases) {
        auto group = groupCase.make();
        CXXMLFile document;
        EXPECT_EQ(RenderGroup(*group, document), groupCase.layoutNoneServed) << groupCase.label;
    }
}

TEST(CommandGroupStandard, CommandInfoWithAGatewayThatServesSomeIds)
{
    CIdSetGateway gateway(
        "CGatewayTest", SupportsIds({0x10013, 0x50002, 0x10012, 0xA0062, 0xA0052, 0x50013, 0x20081, 0x60025, 0xC0002}));
    CCommandGroupStandard_VCS_Drive2 group;
    group.InitGateway(&gateway);
    CXXMLFile document;
    CXXMLFile::CElement* written = group.WriteCommandInfo(&document, document.GetRootElement());
    ASSERT_NE(written, nullptr);
    std::vector<std::string> names;
    CollectCommandNames(*written, names);
    // ReadCANFrame and WaitForReboot are served but never written; the EtherCAT and PLC ids are in no set here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"SetControllerGain", "SetPositionMust", "DeactivateAnalogPositionSetpoint",
                                        "SendCANFrame", "Store", "Restore", "GetDeviceErrorCode"}));
}

TEST(CommandGroupStandard, PositionModeSectionHoldsTheSetPointsThenTheAnalogCommandsInIdOrder)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    CCommandGroupStandard_VCS_Drive2 group;
    group.InitGateway(&gateway);
    CXXMLFile document;
    CXXMLFile::CElement* written = group.WriteCommandInfo(&document, document.GetRootElement());
    ASSERT_NE(written, nullptr);
    const CXXMLFile::CElement* section = nullptr;
    for (const auto& part : written->GetChildren()) {
        const auto* child = dynamic_cast<const CXXMLFile::CElement*>(part.get());
        if (child != nullptr && child->GetName() == "CommandGroupSets" &&
            *child->FindAttribute("Name") == "Position Mode") {
            section = child;
        }
    }
    ASSERT_NE(section, nullptr);
    std::vector<std::string> names;
    CollectCommandNames(*section, names);
    EXPECT_EQ(names, (std::vector<std::string>{"GetPositionMust", "SetPositionMust", "ActivateAnalogPositionSetpoint",
                                               "DeactivateAnalogPositionSetpoint", "EnableAnalogPositionSetpoint",
                                               "DisableAnalogPositionSetpoint"}));
}

TEST(CommandGroupStandard, CommandGroupElementIsNamedAfterTheGroup)
{
    CCommandGroupStandard_VCS_Servo group;
    CXXMLFile document;
    CXXMLFile::CElement* written = group.WriteCommandInfo(&document, document.GetRootElement());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetName(), "CommandGroup");
    EXPECT_EQ(*written->FindAttribute("Name"), "Standard");
}

TEST(CommandGroupStandard, NullParentWritesNothing)
{
    CCommandGroupStandard_VCS_Drive group;
    CXXMLFile document;
    EXPECT_EQ(group.WriteCommandInfo(&document, nullptr), nullptr);
    EXPECT_EQ(group.WriteCommandInfo(nullptr, document.GetRootElement()), nullptr);
    EXPECT_TRUE(document.GetRootElement()->GetChildren().empty());
}

}  // namespace
}  // namespace arvo
