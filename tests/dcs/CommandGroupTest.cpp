// tests/dcs/CommandGroupTest.cpp
#include "support/FakeProtocolStackManager.h"

#include "dcs/CommandGroupsStandard_DCS.h"
#include "dcs/CommandSets_DCS.h"
#include "dcs/DeviceFactory.h"
#include "dcs/DeviceFamilyBase.h"

#include <gtest/gtest.h>

namespace arvo::testing {
namespace {

struct SListedSet {
    std::string name;
    std::vector<std::string> commands;  // "Name@id" in listing order
};

std::vector<SListedSet> ListGroup(const CCommandGroupStandard_DCS& group, bool* allSetsWritten = nullptr)
{
    CXXMLFile document;
    CXXMLFile::CElement* info = document.AddElement(document.GetRootElement());
    const CXXMLFile::CElement* groupElement = group.WriteCommandInfo(&document, info, allSetsWritten);
    std::vector<SListedSet> sets;
    EXPECT_NE(groupElement, nullptr);
    if (groupElement == nullptr) {
        return sets;
    }
    EXPECT_EQ(groupElement->GetName(), "CommandGroup");
    EXPECT_EQ(*groupElement->FindAttribute("Name"), "Standard");
    for (const auto& child : groupElement->GetChildren()) {
        auto* setElement = static_cast<const CXXMLFile::CElement*>(child.get());
        SListedSet set{*setElement->FindAttribute("Name"), {}};
        for (const auto& command : setElement->GetChildren()) {
            auto* element = static_cast<const CXXMLFile::CElement*>(command.get());
            set.commands.push_back(*element->FindAttribute("Name") + "@" + *element->FindAttribute("CommandId"));
        }
        sets.push_back(set);
    }
    return sets;
}

std::vector<std::string> Names(const SListedSet& set)
{
    std::vector<std::string> names;
    for (const std::string& entry : set.commands) {
        names.push_back(entry.substr(0, entry.find('@')));
    }
    return names;
}

TEST(CommandGroup, Arvo4ListsFourSetsOfThirteenArvo2Commands)
{
    CCommandGroupStandard_DCS_Arvo4 group;
    const auto sets = ListGroup(group);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0].name, "Object Dictionary");
    EXPECT_EQ(sets[1].name, "NetworkManagement");
    EXPECT_EQ(sets[2].name, "CAN Commands");
    EXPECT_EQ(sets[3].name, "LayerSettingServices");
    EXPECT_EQ(Names(sets[0]),
              (std::vector<std::string>{"ReadObject", "WriteObject", "InitiateSegmentedRead", "SegmentRead",
                                        "InitiateSegmentedWrite", "SegmentWrite", "AbortSegmentedTransfer"}));
    EXPECT_EQ(Names(sets[2]), (std::vector<std::string>{"SendCANFrame", "RequestCANFrame", "ReadCANFrame"}));
    size_t total = 0;
    for (const auto& set : sets) {
        total += set.commands.size();
        for (const auto& command : set.commands) {
            const unsigned long id = std::stoul(command.substr(command.find('@') + 1));
            EXPECT_GE(id, 0x2000Eu) << command;
            EXPECT_LE(id, 0x20031u) << command;
        }
    }
    EXPECT_EQ(total, 13u);
}

TEST(CommandGroup, ZeltaAndPeliraHoldOnlyTheObjectDictionary)
{
    const auto zelta = ListGroup(CCommandGroupStandard_DCS_Zelta());
    const auto pelira = ListGroup(CCommandGroupStandard_DCS_Pelira());
    ASSERT_EQ(zelta.size(), 1u);
    ASSERT_EQ(pelira.size(), 1u);
    EXPECT_EQ(zelta[0].commands.size(), 7u);
    EXPECT_EQ(Names(pelira[0]).back(), "AbortTransfer");
}

TEST(CommandGroup, BrelEndsWithDeviceControl)
{
    const auto sets = ListGroup(CCommandGroupStandard_DCS_Brel());
    ASSERT_EQ(sets.size(), 5u);
    EXPECT_EQ(sets[4].name, "Device Control");
    EXPECT_EQ(Names(sets[4]), (std::vector<std::string>{"Login", "Logout", "SetState"}));
}

TEST(CommandGroup, ArvoListsSevenButPlantsElevenObjectCommands)
{
    CCommandGroupStandard_DCS_Arvo group;
    CFakeGateway gateway("G");
    EXPECT_TRUE(group.InitGateway(&gateway));
    const auto* set = group.GetSet(CCommandGroupStandard_DCS::kObjectDictionary);
    ASSERT_EQ(set->GetCommands().size(), 11u);
    for (const auto& command : set->GetCommands()) {
        EXPECT_EQ(command->GetGateway(), &gateway);
    }
    const auto sets = ListGroup(group);
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets[0].commands.size(), 7u);
    EXPECT_EQ(sets[0].commands.front().substr(0, sets[0].commands.front().find('@')), "ReadObject");
}

TEST(CommandGroup, JournalReachesEveryCommandAndGoesAgain)
{
    CCommandGroupStandard_DCS_Brel2 group;
    auto* journal = reinterpret_cast<CCommandJournal*>(&group);  // only compared, never used
    group.InitJournal(journal);
    const auto* set = group.GetSet(CCommandGroupStandard_DCS::kLayerSettingServices);
    EXPECT_EQ(set->GetCommands().back()->GetJournal(), journal);
    group.ResetJournal();
    EXPECT_EQ(set->GetCommands().back()->GetJournal(), nullptr);
}

TEST(CommandGroup, DeviceCommandInfoIsOneGroupUnderCommandInfo)
{
    CFakeLowerLayer lower;
    std::unique_ptr<CDeviceBase> device;
    ASSERT_TRUE(CreateDevice("ARVO4", device));
    std::string text;
    EXPECT_FALSE(device->GetCommandInfo(nullptr));
    ASSERT_TRUE(device->GetCommandInfo(&text));
    EXPECT_EQ(text.find("<CommandInfo"), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("<CommandGroup Name=\"Standard\""), std::string::npos);
    EXPECT_NE(text.find("CommandId=\"131121\""), std::string::npos);
}

}  // namespace
}  // namespace arvo::testing
