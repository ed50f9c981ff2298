#include "core/CommandJournal.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "util/XXMLFile.h"
#include "vcs/CommandSetTable_VCS.h"
#include "vcs/CommandSet_VCS.h"
#include "support/JournalStub.h"
#include "vcs/VcsTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace arvo {
namespace {

using testing::CIdSetGateway;
using testing::CollectCommandNames;
using testing::SupportsAll;
using namespace vcs_sets;

using JournalStub = testing::CJournalStub;

// The command names a set writes, with a gateway that serves everything.
std::vector<std::string> WrittenNames(const CommandSetDefinition_VCS& definition, CGateway* gateway)
{
    CCommandSet_VCS set(definition);
    if (gateway != nullptr) {
        set.InitGateway(gateway);
    }
    CXXMLFile document;
    set.GetCommandInfo(&document, document.GetRootElement());
    std::vector<std::string> names;
    CollectCommandNames(*document.GetRootElement(), names);
    return names;
}

TEST(CommandSetTable, HasFiftyOneClassesEachOnce)
{
    std::set<std::string> classNames;
    for (const CommandSetDefinition_VCS* definition : AllCommandSetDefinitions()) {
        classNames.insert(definition->className);
    }
    EXPECT_EQ(AllCommandSetDefinitions().size(), 51u);
    EXPECT_EQ(classNames.size(), 51u);
}

TEST(CommandSet, BuildsEveryCommandOfItsRowFromTheCatalogueAsApplicationLayerCommand)
{
    for (const CommandSetDefinition_VCS* definition : AllCommandSetDefinitions()) {
        CCommandSet_VCS set(*definition);
        EXPECT_EQ(set.GetName(), definition->name);
        ASSERT_EQ(set.GetCommands().size(), definition->commands.size()) << definition->className;
        auto entry = definition->commands.begin();
        for (const auto& command : set.GetCommands()) {
            EXPECT_EQ(command->GetCommandId(), entry->id) << definition->className;
            EXPECT_EQ(command->GetLayer(), k_Layer_Application);
            EXPECT_FALSE(command->GetName().empty()) << definition->className << " lacks id " << std::hex << entry->id;
            EXPECT_EQ(command->GetJournal(), nullptr);
            EXPECT_EQ(command->GetGateway(), nullptr);
            ++entry;
        }
    }
}

TEST(CommandSet, OwnElementBeforeAnyGatewayIsNamedAndEmptyButObjectDictionaryKeepsStoreAndRestore)
{
    CXXMLFile document;
    CCommandSet_VCS motor(kCommandSetMotor_VCS_Configuration);
    CXXMLFile::CElement* element = motor.GetCommandInfo(&document, document.GetRootElement());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetName(), "CommandSet");
    EXPECT_EQ(*element->FindAttribute("Name"), "Motor");
    EXPECT_TRUE(element->GetChildren().empty());

    EXPECT_EQ(WrittenNames(kCommandSetObjectDictionary_VCS_CanOpen, nullptr),
              (std::vector<std::string>{"Store", "Restore"}));
}

TEST(CommandSet, NeverWritesReadCanFrameNorWaitForReboot)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    EXPECT_EQ(WrittenNames(kCommandSetGeneralGateway_VCS_CanOpen, &gateway),
              (std::vector<std::string>{"SendCANFrame", "RequestCANFrame", "SendNMTService"}));
    EXPECT_EQ(WrittenNames(kCommandSetReset_VCS_ErrorHandling, &gateway), (std::vector<std::string>{"ResetDevice"}));
}

TEST(CommandSet, WritesInTableOrderNotIdOrder)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    EXPECT_EQ(
        WrittenNames(kCommandSetPositionCompare_VCS_InputsOutputs, &gateway),
        (std::vector<std::string>{"GetPositionCompareParameter", "SetPositionCompareParameter",
                                  "SetPositionCompareReferencePosition", "ActivatePositionCompare",
                                  "DeactivatePositionCompare", "EnablePositionCompare", "DisablePositionCompare"}));
    EXPECT_EQ(WrittenNames(kCommandSetDravo_VCS_StateMachine, &gateway),
              (std::vector<std::string>{"GetFaultState", "ClearFault", "GetEnableState", "SetEnableState",
                                        "GetDisableState", "SetDisableState", "GetStoppingState", "SetStoppingState"}));
}

TEST(CommandSet, UnderParentSetsWriteIntoTheGivenElementAndReturnIt)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    CCommandSet_VCS history(kCommandSetErrorHistory_VCS_ErrorHandling);
    history.InitGateway(&gateway);
    CXXMLFile document;
    CXXMLFile::CElement* root = document.GetRootElement();
    EXPECT_EQ(history.GetCommandInfo(&document, root), root);
    EXPECT_EQ(root->GetChildren().size(), 3u);
}

TEST(CommandSet, MissingDocumentOrParentWritesNothing)
{
    CCommandSet_VCS version(kCommandSetInfos_VCS_Device);
    CXXMLFile document;
    EXPECT_EQ(version.GetCommandInfo(nullptr, document.GetRootElement()), nullptr);
    EXPECT_EQ(version.GetCommandInfo(&document, nullptr), nullptr);
    EXPECT_TRUE(document.GetRootElement()->GetChildren().empty());
}

TEST(CommandSet, NotListedSetsWriteNothingEvenWhenServed)
{
    CIdSetGateway gateway("CGatewayTest", SupportsAll());
    CCommandSet_VCS eeprom(kCommandSetEeprom_VCS_EtherCat);
    eeprom.InitGateway(&gateway);
    CXXMLFile document;
    EXPECT_EQ(eeprom.GetCommandInfo(&document, document.GetRootElement()), nullptr);
    EXPECT_TRUE(document.GetRootElement()->GetChildren().empty());
}

TEST(CommandSet, JournalAndGatewayReachEveryCommandAndResetClearsTheJournal)
{
    JournalStub journal;
    CIdSetGateway gateway("CGatewayTest");
    for (const CommandSetDefinition_VCS* definition : AllCommandSetDefinitions()) {
        CCommandSet_VCS set(*definition);
        set.InitJournal(&journal);
        EXPECT_TRUE(set.InitGateway(&gateway));
        for (const auto& command : set.GetCommands()) {
            EXPECT_EQ(command->GetJournal(), &journal) << definition->className;
            EXPECT_EQ(command->GetGateway(), &gateway) << definition->className;
        }
        set.ResetJournal();
        for (const auto& command : set.GetCommands()) {
            EXPECT_EQ(command->GetJournal(), nullptr) << definition->className;
            EXPECT_EQ(command->GetGateway(), &gateway) << "no walk clears the gateway";
        }
    }
}

TEST(CommandSet, BuildingAgainReplacesEveryCommand)
{
    CIdSetGateway gateway("CGatewayTest");
    CCommandSet_VCS units(kCommandSetUnits_VCS_Configuration);
    units.InitGateway(&gateway);
    units.InitCommands();
    ASSERT_EQ(units.GetCommands().size(), 2u);
    for (const auto& command : units.GetCommands()) {
        EXPECT_EQ(command->GetGateway(), nullptr);
    }
}

TEST(CommandSet, ParameterCommandsCarryNoParameters)
{
    CCommandSet_VCS persistence(kCommandSetPersistence_VCS_Parameter);
    std::vector<std::string> names;
    for (const auto& command : persistence.GetCommands()) {
        names.push_back(command->GetName());
        EXPECT_EQ(command->GetParameterInfo().GetNumberOfParameters(), 0u);
        EXPECT_EQ(command->GetParameterInfo().GetNumberOfReturnParameters(), 0u);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Store", "Restore", "RestoreFactory", "Store All", "Restore All"}));
}

TEST(CommandSet, TheTwoScanningSetsShareNoCommand)
{
    std::set<uint32_t> configuration;
    for (const CommandSetEntry_VCS& entry : kCommandSetConfiguration_VCS_Scanning.commands) {
        configuration.insert(entry.id);
    }
    for (const CommandSetEntry_VCS& entry : kCommandSetIdentification_VCS_Scanning.commands) {
        EXPECT_EQ(configuration.count(entry.id), 0u);
        EXPECT_NE(entry.id, 0xD0031u) << "IsIdentifySupported is in neither";
    }
    EXPECT_EQ(kCommandSetConfiguration_VCS_Scanning.commands.begin()->id, 0xD0011u);
    EXPECT_EQ(kCommandSetIdentification_VCS_Scanning.commands.begin()->id, 0xD0001u);
}

}  // namespace
}  // namespace arvo
