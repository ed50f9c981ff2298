// tests/description/EddFileDeviceManagerTest.cpp
#include "DescriptionFixtures.h"
#include "description/Connectors.h"
#include "description/CtoConfiguration.h"
#include "description/DeviceErrors.h"
#include "description/DeviceHardware.h"
#include "description/DeviceManager.h"
#include "description/ParameterCommError.h"
#include "description/UserLevels.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

const std::string kEddFileDeviceManagerLabel = "<label lang=\"en\">L</label>";

std::string UserLevel(const std::string& attributes, const std::string& children)
{
    return "<userLevel" + attributes + ">" + children + "</userLevel>";
}

std::string ValidLevel(const std::string& id)
{
    return UserLevel(" uniqueID=\"" + id + "\"", kEddFileDeviceManagerLabel + "<role>r_" + id + "</role>");
}

const std::string kFaultBranches =
    "<deviceErrors><deviceErrorBitfield><errorRegister/><warningMask/>"
    "<deviceError bit=\"3\">" + kEddFileDeviceManagerLabel + "</deviceError></deviceErrorBitfield></deviceErrors>"
    "<deviceDiagnosis><deviceDiagnosisHistory uniqueID=\"h\"><paramMaximumMessages/><paramNewestMessage/>"
    "<paramLastMessage/><paramFirstMessageBuffer/></deviceDiagnosisHistory></deviceDiagnosis>"
    "<communicationErrors><communicationError uniqueID=\"c\">" + kEddFileDeviceManagerLabel +
    "<errorCode>0x8000</errorCode></communicationError></communicationErrors>";

struct ManagerRead {
    bool result = false;
    std::vector<std::string> levels;  // uniqueID:role
    std::size_t steps = 0;
};

ManagerRead ReadManager(const std::string& body, CDeviceManager& manager)
{
    CEddFile reader;
    CRecordingProgressWindow window;
    ManagerRead read;
    if (!BeginOn(reader, InProfileBody(body))) {
        return read;
    }
    reader.StartProgress(&window, nullptr, nullptr, nullptr, nullptr);
    window.Forget();
    read.result = reader.ReadDeviceManager(&manager);
    read.steps = window.Of(EddProgressMessage::Step).size();
    for (const CUserLevel& level : manager.m_userLevels->m_levels) {
        read.levels.push_back(level.m_uniqueID + ":" + level.m_role);
    }
    return read;
}

struct ManagerCase {
    const char* name;
    std::string body;
    bool result;
    std::vector<std::string> levels;
    std::size_t steps;
};

TEST(EddFileDeviceManager, ReadsTheUserLevelsAndFormsTheResultAsTheTableSays)
{
    const ManagerCase cases[] = {
        {"no DeviceManager", "<DeviceIdentity/>", false, {}, 0},
        {"empty list, no configurations", "<DeviceManager><userLevelList/></DeviceManager>", true, {}, 0},
        {"userLevels in place of the list", "<DeviceManager><userLevels>" + ValidLevel("a") + ValidLevel("b") +
                                                "</userLevels></DeviceManager>",
         true, {"a:r_a", "b:r_b"}, 2},
        {"neither list", "<DeviceManager/>", false, {}, 0},
        {"same uniqueID twice", "<DeviceManager><userLevelList>" + ValidLevel("a") + ValidLevel("a") +
                                    "</userLevelList></DeviceManager>",
         true, {"a:r_a", "a:r_a"}, 2},
        {"empty role", "<DeviceManager><userLevelList>" + UserLevel(" uniqueID=\"e\"", "<role/>") +
                           "</userLevelList></DeviceManager>",
         true, {"e:"}, 1},
        {"no role", "<DeviceManager><userLevelList>" + UserLevel(" uniqueID=\"n\"", kEddFileDeviceManagerLabel) +
                        "</userLevelList></DeviceManager>",
         false, {}, 1},
        {"second without uniqueID", "<DeviceManager><userLevelList>" + ValidLevel("a") +
                                        UserLevel("", "<role>x</role>") + ValidLevel("c") +
                                        "</userLevelList></DeviceManager>",
         false, {"a:r_a", "c:r_c"}, 3},
        {"label without language", "<DeviceManager><userLevelList>" +
                                       UserLevel(" uniqueID=\"l\"", "<label>x</label><role>r</role>") +
                                       "</userLevelList></DeviceManager>",
         false, {}, 1},
        {"second DeviceManager ignored", "<DeviceManager><userLevelList>" + ValidLevel("first") +
                                             "</userLevelList></DeviceManager><DeviceManager><userLevelList>" +
                                             ValidLevel("second") + "</userLevelList></DeviceManager>",
         true, {"first:r_first"}, 1},
        {"failing configuration", "<DeviceManager><userLevelList/><ctoConfigurationList><ctoConfiguration/>"
                                  "</ctoConfigurationList></DeviceManager>",
         false, {}, 0},
    };
    for (const ManagerCase& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const ManagerRead read = ReadManager(row.body, manager);
        EXPECT_EQ(read.result, row.result);
        EXPECT_EQ(read.levels, row.levels);
        EXPECT_EQ(read.steps, row.steps);
    }
}

TEST(EddFileDeviceManager, WithoutAUserLevelListEveryOtherBranchIsStillCopied)
{
    CDeviceManager manager;
    EXPECT_FALSE(ReadManager("<DeviceManager>" + kFaultBranches + "</DeviceManager>", manager).result);
    ASSERT_EQ(manager.m_deviceErrors->m_bitfields.size(), 1u);
    EXPECT_EQ(manager.m_deviceErrors->m_bitfields.front()->m_errors.front()->m_bit, 3u);
    EXPECT_EQ(manager.m_deviceDiagnosis->m_histories.size(), 1u);
    ASSERT_EQ(manager.m_commErrors.size(), 1u);
    EXPECT_EQ(manager.m_commErrors.front()->m_errorCode, 0x8000u);
}

TEST(EddFileDeviceManager, ReadingTwiceLeavesWhatReadingOnceLeaves)
{
    const std::string body = "<DeviceManager>" + kFaultBranches + "<userLevelList>" + ValidLevel("a") +
                             "</userLevelList></DeviceManager>";
    CDeviceManager manager;
    ASSERT_TRUE(ReadManager(body, manager).result);
    const ManagerRead second = ReadManager(body, manager);
    EXPECT_TRUE(second.result);
    EXPECT_EQ(second.levels, std::vector<std::string>{"a:r_a"});
    EXPECT_EQ(manager.m_deviceErrors->m_bitfields.size(), 1u);
    EXPECT_EQ(manager.m_deviceDiagnosis->m_histories.size(), 1u);
    EXPECT_EQ(manager.m_commErrors.size(), 1u);
}

TEST(EddFileDeviceManager, APasswordStaysInTheUserLevelAndInNoTraceLine)
{
    const std::string secret = "Xq7-secret-pw";
    CScopedDebugOutputCapture capture;
    CDeviceManager manager;
    const ManagerRead read = ReadManager(
        "<DeviceManager><userLevelList>" +
            UserLevel(" uniqueID=\"svc\"", kEddFileDeviceManagerLabel + "<role>service</role><password>" + secret + "</password>") +
            ValidLevel("plain") + "</userLevelList></DeviceManager>",
        manager);
    ASSERT_TRUE(read.result);
    ASSERT_EQ(manager.m_userLevels->m_levels.size(), 2u);
    EXPECT_EQ(manager.m_userLevels->m_levels.front().m_password.Reveal(), secret);
    EXPECT_TRUE(manager.m_userLevels->m_levels.back().m_password.IsEmpty());
    for (const std::string& line : capture.GetTexts()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

struct CountCase {
    const char* name;
    std::string manager;
    uint16_t count;
};

TEST(EddFileDeviceManager, CountsFirstElementsOnly)
{
    const CountCase cases[] = {
        {"bitfield of three and an empty one",
         "<deviceErrors><deviceErrorBitfield><deviceError/><deviceError/><deviceError/></deviceErrorBitfield>"
         "<deviceErrorBitfield/></deviceErrors>",
         4},
        {"two recorders count once", "<dataRecorder/><dataRecorder/>", 1},
        {"recorders inside the list count nothing", "<dataRecorderList><dataRecorder/></dataRecorderList>", 0},
        {"userLevels is not counted", "<userLevels><userLevel/></userLevels><userLevelList><userLevel/>"
                                      "<userLevel/></userLevelList>",
         2},
    };
    for (const CountCase& row : cases) {
        SCOPED_TRACE(row.name);
        CEddFile reader;
        CDeviceManager manager;
        ASSERT_TRUE(BeginOn(reader, InProfileBody("<DeviceManager>" + row.manager + "</DeviceManager>")));
        EXPECT_EQ(reader.CountDeviceManagerElements(&manager), row.count);
    }
}

// --- errors, diagnosis and communication errors ---

CDeviceManager& ReadFaults(const std::string& branches, CDeviceManager& manager)
{
    ReadManager("<DeviceManager>" + branches + "<userLevelList/></DeviceManager>", manager);
    return manager;
}

std::string Bitfield(const std::string& errors)
{
    return "<deviceErrorBitfield><errorRegister><paramIDRef uniqueIDRef=\"reg\"/></errorRegister><warningMask/>" +
           errors + "</deviceErrorBitfield>";
}

std::string Solution(const std::string& wizard, const std::string& refs)
{
    return "<deviceErrorSolution>" + wizard + refs + "</deviceErrorSolution>";
}
const std::string kRef = "<enumEntryIDRef uniqueIDRef=\"e1\"/>";

TEST(EddFileDeviceErrors, KeepsABitfieldOnlyWhenAllOfItReads)
{
    struct Case {
        const char* name;
        std::string bitfields;
        std::vector<uint32_t> bits;  // of the bitfields kept, in order
        std::size_t steps;
    };
    const Case cases[] = {
        {"hex and decimal bits", Bitfield("<deviceError bit=\"0x1F\">" + kEddFileDeviceManagerLabel + "</deviceError><deviceError bit=\"#x1F\">" +
                                          kEddFileDeviceManagerLabel + "</deviceError><deviceError bit=\"12\">" + kEddFileDeviceManagerLabel + "</deviceError>"),
         {31, 31, 12}, 3},
        {"second without bit drops the bitfield", Bitfield("<deviceError bit=\"1\"/><deviceError/><deviceError bit=\"2\"/>"),
         {}, 3},
        {"no deviceError", Bitfield(""), {}, 0},
        {"no errorRegister", "<deviceErrorBitfield><warningMask/><deviceError bit=\"1\"/></deviceErrorBitfield>" +
                                 Bitfield("<deviceError bit=\"5\"/>"),
         {5}, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const ManagerRead read =
            ReadManager("<DeviceManager><deviceErrors>" + row.bitfields + "</deviceErrors><userLevelList/></DeviceManager>",
                        manager);
        std::vector<uint32_t> bits;
        for (const auto& bitfield : manager.m_deviceErrors->m_bitfields) {
            EXPECT_EQ(bitfield->m_errorRegister.m_paramIDRef, "reg");
            for (const auto& error : bitfield->m_errors) {
                bits.push_back(error->m_bit);
            }
        }
        EXPECT_EQ(bits, row.bits);
        EXPECT_EQ(read.steps, row.steps);
    }
}

TEST(EddFileDeviceErrors, WizardsOfAnErrorCountFromZeroAndSkipOtherTypes)
{
    CDeviceManager manager;
    ReadFaults("<deviceErrors>" +
                   Bitfield("<deviceError bit=\"1\"><wizard type=\"tuning\"/><wizard type=\"Diagnostic\"/>"
                            "<wizard/><wizard type=\"diagnostic\"/></deviceError>") +
                   "</deviceErrors>",
               manager);
    ASSERT_EQ(manager.m_deviceErrors->m_bitfields.size(), 1u);
    EXPECT_EQ(manager.m_deviceErrors->m_bitfields.front()->m_errors.front()->m_wizardKinds,
              (std::list<int32_t>{1, 0}));
}

TEST(EddFileDeviceErrors, SolutionsStopAtTheFirstThatFails)
{
    struct Case {
        const char* name;
        std::string solutions;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {
        {"valid, wrong type, valid", Solution("<wizard type=\"diagnostic\"/>", kRef) + Solution("<wizard type=\"x\"/>", kRef) +
                                         Solution("<wizard type=\"tuning\"/>", kRef),
         {1}},
        {"no wizard", Solution("", kRef), {}},
        {"wizard without type", Solution("<wizard/>", kRef), {}},
        {"no enumeration entry", Solution("<wizard type=\"tuning\"/>", ""), {}},
        {"first entry without uniqueIDRef", Solution("<wizard type=\"tuning\"/>", "<enumEntryIDRef/>" + kRef) +
                                                Solution("<wizard type=\"tuning\"/>", kRef),
         {}},
        {"two valid", Solution("<wizard type=\"tuning\"/>", kRef + kRef) + Solution("<wizard type=\"diagnostic\"/>", kRef),
         {2, 1}},
    };
    const std::string histories = "<deviceErrorHistory uniqueID=\"h1\"><paramNumberOfErrors/><paramFirstErrorBuffer/>"
                                  "</deviceErrorHistory><deviceErrorHistory uniqueID=\"h2\"><paramNumberOfErrors/>"
                                  "</deviceErrorHistory><deviceErrorHistory uniqueID=\"h3\"><paramNumberOfErrors/>"
                                  "<paramFirstErrorBuffer/></deviceErrorHistory>";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        ReadFaults("<deviceErrors>" + row.solutions + histories + "</deviceErrors>", manager);
        ASSERT_EQ(manager.m_deviceErrors->m_histories.size(), 2u);  // h2 lacks its buffer reference
        EXPECT_EQ(manager.m_deviceErrors->m_histories.back()->m_uniqueID, "h3");
        for (const auto& history : manager.m_deviceErrors->m_histories) {
            std::vector<int32_t> kinds;
            for (const auto& solution : history->m_solutions) {
                kinds.push_back(solution->m_wizardType);
            }
            EXPECT_EQ(kinds, row.kinds);
        }
    }
}

TEST(EddFileDeviceErrors, DiagnosisHistoriesEachGetTheirOwnSolutions)
{
    const std::string full = "<paramMaximumMessages/><paramNewestMessage/><paramLastMessage/><paramFirstMessageBuffer/>";
    CDeviceManager manager;
    ReadFaults("<deviceDiagnosis>" + Solution("<wizard type=\"tuning\"/>", kRef) +
                   Solution("<wizard type=\"diagnostic\"/>", kRef) + Solution("<wizard type=\"tuning\"/>", kRef) +
                   "<deviceDiagnosisHistory uniqueID=\"a\">" + full +
                   "</deviceDiagnosisHistory><deviceDiagnosisHistory uniqueID=\"b\"><paramMaximumMessages/>"
                   "<paramNewestMessage/><paramFirstMessageBuffer/></deviceDiagnosisHistory>"
                   "<deviceDiagnosisHistory uniqueID=\"c\">" + full + "</deviceDiagnosisHistory></deviceDiagnosis>",
               manager);
    const auto& histories = manager.m_deviceDiagnosis->m_histories;
    ASSERT_EQ(histories.size(), 2u);
    EXPECT_EQ(histories.front()->m_uniqueID, "a");
    EXPECT_EQ(histories.back()->m_uniqueID, "c");
    EXPECT_EQ(histories.front()->m_solutions.size(), 3u);
    EXPECT_NE(histories.front()->m_solutions.front().get(), histories.back()->m_solutions.front().get());
}

TEST(EddFileDeviceErrors, ACommunicationErrorNeedsItsCodeButAlwaysPostsItsStep)
{
    CDeviceManager manager;
    const ManagerRead read = ReadManager(
        "<DeviceManager><communicationErrors><communicationError uniqueID=\"a\">" + kEddFileDeviceManagerLabel +
            "<errorCode>0x8000</errorCode></communicationError><communicationError uniqueID=\"b\"/>"
            "<communicationError uniqueID=\"c\"><errorCode>7</errorCode></communicationError>"
            "</communicationErrors><userLevelList/></DeviceManager>",
        manager);
    ASSERT_EQ(manager.m_commErrors.size(), 2u);
    EXPECT_EQ(manager.m_commErrors.front()->m_errorCode, 32768u);
    EXPECT_EQ(manager.m_commErrors.back()->m_uniqueID, "c");
    EXPECT_EQ(read.steps, 3u);
}

// --- device hardware ---

struct HardwareRead {
    bool result = false;
    std::vector<std::string> potentiometers;
    std::vector<std::string> groups;  // uniqueID:kind:connector count
    std::size_t steps = 0;
};

HardwareRead ReadHardware(const std::string& body, CDeviceHardware& hardware)
{
    CEddFile reader;
    CRecordingProgressWindow window;
    HardwareRead read;
    if (!BeginOn(reader, InProfileBody(body))) {
        return read;
    }
    reader.StartProgress(&window, nullptr, nullptr, nullptr, nullptr);
    window.Forget();
    read.result = reader.ReadDeviceHardware(&hardware);
    read.steps = window.Of(EddProgressMessage::Step).size();
    for (const auto& potentiometer : hardware.m_potentiometers) {
        read.potentiometers.push_back(potentiometer->m_uniqueID);
    }
    if (hardware.m_connectorsList != nullptr) {
        for (const auto& group : hardware.m_connectorsList->m_connectors) {
            read.groups.push_back(group->m_uniqueID + ":" + std::to_string(group->m_kindOfAccess) + ":" +
                                  std::to_string(group->m_connectors.size()));
        }
    }
    return read;
}

std::string Connector(const std::string& type, bool withSelection = true)
{
    return "<connector uniqueID=\"x\" id=\"X1\" type=\"" + type + "\" index=\"#x10\">" + kEddFileDeviceManagerLabel +
           (withSelection ? "<functionalitySelection><paramIDRef uniqueIDRef=\"sel\"/></functionalitySelection>" : "") +
           "</connector>";
}

std::string Group(const std::string& id, const std::string& kind, const std::string& connectors)
{
    return "<connectors uniqueID=\"" + id + "\" kindOfAccess=\"" + kind + "\">" + connectors + "</connectors>";
}

TEST(EddFileDeviceHardware, KeepsWhatReadsAndFailsForWhatIsLeftOut)
{
    struct Case {
        const char* name;
        std::string body;
        bool result;
        std::vector<std::string> potentiometers;
        std::vector<std::string> groups;
        std::size_t steps;
    };
    const Case cases[] = {
        {"empty section", "<DeviceHardware/>", true, {}, {}, 0},
        {"no section", "<DeviceManager/>", false, {}, {}, 0},
        {"potentiometer without id", "<DeviceHardware><potentiometers><potentiometer uniqueID=\"a\" id=\"1\"/>"
                                     "<potentiometer uniqueID=\"b\"/><potentiometer uniqueID=\"c\" id=\"3\"/>"
                                     "</potentiometers></DeviceHardware>",
         false, {"a", "c"}, {}, 3},
        {"lower-case kind rejects its group only", "<DeviceHardware><connectorsList>" +
                                                        Group("g1", "controller", Connector("General")) +
                                                        Group("g2", "Axis", Connector("Sensor") + Connector("General")) +
                                                        "</connectorsList></DeviceHardware>",
         false, {}, {"g2:2:2"}, 2},
        {"connector of type Other rejects its group", "<DeviceHardware><connectorsList>" +
                                                           Group("g", "Controller", Connector("General") + Connector("Other")) +
                                                           "</connectorsList></DeviceHardware>",
         false, {}, {}, 1},
        {"connector without selection", "<DeviceHardware><connectorsList>" +
                                            Group("g", "Controller", Connector("General", false)) +
                                            "</connectorsList></DeviceHardware>",
         false, {}, {}, 1},
        {"only the first list; loose connectors and cables unread",
         "<DeviceHardware><connectors uniqueID=\"loose\" kindOfAccess=\"Axis\">" + Connector("General") +
             "</connectors><connectorsList>" + Group("g1", "Controller", Connector("General")) +
             "</connectorsList><connectorsList>" + Group("g2", "Axis", "") +
             "</connectorsList><cables><cable/></cables></DeviceHardware>",
         true, {}, {"g1:1:1"}, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceHardware hardware;
        hardware.m_potentiometers.push_back(std::make_unique<CPotentiometer>());  // from an earlier read
        const HardwareRead read = ReadHardware(row.body, hardware);
        EXPECT_EQ(read.result, row.result);
        EXPECT_EQ(read.potentiometers, row.potentiometers);
        EXPECT_EQ(read.groups, row.groups);
        EXPECT_EQ(read.steps, row.steps);
    }
}

TEST(EddFileDeviceHardware, StoresTheConnectorFieldsAndFailsWithoutAConnectorsList)
{
    const std::string body = "<DeviceHardware><potentiometers><potentiometer uniqueID=\"p\" id=\"P1\"/></potentiometers>"
                             "<connectorsList>" + Group("g", "Controller", Connector("Sensor")) +
                             "</connectorsList></DeviceHardware>";
    CDeviceHardware hardware;
    ASSERT_TRUE(ReadHardware(body, hardware).result);
    const CConnector& connector = *hardware.m_connectorsList->m_connectors.front()->m_connectors.front();
    EXPECT_EQ(connector.m_id, "X1");
    EXPECT_EQ(connector.m_type, CConnector::kTypeSensor);
    EXPECT_EQ(connector.m_index, 16);
    EXPECT_EQ(connector.m_functionalitySelection.m_paramIDRef, "sel");

    CDeviceHardware withoutList;
    withoutList.m_connectorsList.reset();
    const HardwareRead read = ReadHardware(body, withoutList);
    EXPECT_FALSE(read.result);
    EXPECT_EQ(read.potentiometers, std::vector<std::string>{"p"});
}

TEST(EddFileDeviceHardware, TheCountOfSeventyThousandPotentiometersWraps)
{
    std::string potentiometers;
    potentiometers.reserve(70000 * 16);
    for (int index = 0; index < 70000; ++index) {
        potentiometers += "<potentiometer/>";
    }
    CEddFile reader;
    CDeviceHardware hardware;
    ASSERT_TRUE(BeginOn(reader, InProfileBody("<DeviceHardware><potentiometers>" + potentiometers +
                                              "</potentiometers><cables><cable/></cables></DeviceHardware>")));
    EXPECT_EQ(reader.CountDeviceHardwareElements(&hardware), 4465);  // (70000 + 1 cable) mod 65536
    EXPECT_EQ(reader.CountDeviceHardwareElements(nullptr), 0);
}

}  // namespace
}  // namespace arvo::test
