// tests/core/GatewayVCStoDCSTest.cpp
#include "core/CommandRoot.h"
#include "core/GatewayVCStoDCS.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterSet.h"
#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include <gtest/gtest.h>

using namespace arvo;

namespace {

constexpr uint32_t kHandledId = 0x90004;

// A family base that handles one command; what it leaves Idle it hands to its own base.
class CTestFamilyGateway : public CGatewayVCStoDCS {
public:
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override
    {
        return Dispatch("TestFamilyGateway", command, [&] {
            if (command->GetCommandId() != kHandledId) {
                return CGatewayVCStoDCS::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
            }
            command->SetStatus(true, nullptr);
            return true;
        });
    }

protected:
    template <typename Handler>
    static bool Dispatch(const std::string& className, CCommandRoot* command, Handler handler)
    {
        const bool traceFlag = command->GetTraceFlag();
        TraceCommandBegin(command, traceFlag, className);
        const bool result = handler();
        TraceCommandEnd(command, traceFlag, className);
        return result;
    }
};

// A per-kind gateway on top of the family that handles nothing itself.
class CTestDriveGateway : public CTestFamilyGateway {
public:
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override
    {
        return Dispatch("TestDriveGateway", command, [&] {
            return CTestFamilyGateway::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
        });
    }
};

// A temporary registry whose log filter lets "VCS" info lines through, or nothing.
class GatewayTrace : public ::testing::Test {
protected:
    void UseFilterLevel(const std::string& level)
    {
        ResetGlobalLogForTesting();
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Level", level), RegistryStatus::Ok);
        ASSERT_EQ(key.SetString("Type", "*"), RegistryStatus::Ok);
    }
    void TearDown() override { ResetGlobalLogForTesting(); }

    size_t CountLines(const std::string& mark) const
    {
        size_t count = 0;
        for (const std::string& line : m_capture.GetTexts())
            count += line.find(mark) != std::string::npos;
        return count;
    }

    test::CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
};

void MakeCommand(CCommandRoot& command)
{
    command.SetCommand("GetPositionIs", 4, kHandledId);
}

}  // namespace

TEST_F(GatewayTrace, ChainedGatewaysWriteExactlyOneInAndOneOutLine)
{
    UseFilterLevel("+VCS");
    CTestDriveGateway gateway;
    CCommandRoot command;
    MakeCommand(command);
    EXPECT_TRUE(gateway.ProcessCommand(&command, nullptr, 0, 0));
    ASSERT_EQ(m_capture.GetTexts().size(), 2u);
    EXPECT_EQ(CountLines("|VCS|Cmd;IN;"), 1u);
    EXPECT_EQ(CountLines("|VCS|Cmd;OUT;"), 1u);
    EXPECT_EQ(CountLines("TestDriveGateway"), 2u) << "the outermost class names the command";
    EXPECT_TRUE(command.GetTraceFlag());
}

TEST_F(GatewayTrace, NoLinesWhileTheFilterIsOffAndTheFlagStaysSet)
{
    UseFilterLevel("-");
    CTestDriveGateway gateway;
    CCommandRoot command;
    MakeCommand(command);
    EXPECT_TRUE(gateway.ProcessCommand(&command, nullptr, 0, 0));
    EXPECT_TRUE(m_capture.GetTexts().empty());
    EXPECT_TRUE(command.GetTraceFlag());
}

TEST_F(GatewayTrace, ACommandWithItsTraceFlagClearWritesNothing)
{
    UseFilterLevel("*");
    CTestDriveGateway gateway;
    CCommandRoot command;
    MakeCommand(command);
    command.SetTraceFlag(false);
    EXPECT_TRUE(gateway.ProcessCommand(&command, nullptr, 0, 0));
    EXPECT_TRUE(m_capture.GetTexts().empty());
    EXPECT_FALSE(TraceCommandBegin(nullptr, true, "Any"));
}

// Only the text and the names can break a trace line: a line feed or carriage return in any of
// them, short or long, is taken out of the line; other characters stay as they are.
TEST_F(GatewayTrace, LineBreaksInTheTextAndTheNamesAreTakenOutOfTheLine)
{
    UseFilterLevel("*");
    const std::string longName(40, 'p');
    struct Case {
        std::string text;
        std::string name;
        std::string parameter;
        std::string line;
    };
    const Case cases[] = {
        {"Gw", "Get", "value", "Cmd;IN;Idle;Gw;Get;value;0x07"},
        {"G\nw", "Get", "value", "Cmd;IN;Idle;Gw;Get;value;0x07"},
        {"Gw", "Ge\r\nt", "value", "Cmd;IN;Idle;Gw;Get;value;0x07"},
        {"Gw", "Get", "val\rue\n", "Cmd;IN;Idle;Gw;Get;value;0x07"},
        {"Gw", "Get", longName + "\n" + longName, "Cmd;IN;Idle;Gw;Get;" + longName + longName + ";0x07"},
        {"Gw", "Get\t", std::string("v\0\x0Bl", 4), "Cmd;IN;Idle;Gw;Get\t;" + std::string("v\0\x0Bl", 4) + ";0x07"},
    };
    for (const Case& c : cases) {
        CCommandRoot command;
        command.SetCommand(c.name, k_Layer_Device, kHandledId);
        command.AddParameter(0, c.parameter, kTypeUInt8);
        const uint8_t value = 7;
        command.SetParameterData(0, &value, 1);
        m_capture.Sink().Clear();
        ASSERT_TRUE(command.WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(1), c.text, false));
        const std::vector<std::string> texts = m_capture.GetTexts();
        ASSERT_EQ(texts.size(), 1u) << c.line;
        EXPECT_TRUE(texts[0].ends_with("|DCS|" + c.line + "\n")) << texts[0];
        EXPECT_EQ(texts[0].find_first_of("\r\n"), texts[0].size() - 1) << texts[0];
    }
}

TEST(GatewayVCStoDCS, BaseJoinsTheApplicationAndDeviceLayersAndHandlesNothing)
{
    CGatewayVCStoDCS gateway;
    EXPECT_EQ(gateway.GetSourceLayer(), 4);
    EXPECT_EQ(gateway.GetTargetLayer(), 3);
    EXPECT_EQ(gateway.Clone(), nullptr);
    EXPECT_FALSE(gateway.ProcessCommand(nullptr, nullptr, 0, 0));
    EXPECT_TRUE(gateway.InitLayerParameterStack(nullptr));
    EXPECT_FALSE(gateway.UpdateFrameTimeout(nullptr, 0, 0, 500));
    EXPECT_EQ(gateway.GetRecorderChannels(), nullptr);
}

TEST(RecorderChannelObjects, SizesAddUpPerSample)
{
    CGatewayVCStoDCS gateway;
    gateway.InitRecorderChannels();
    CRecorderChannelObjects& channels = *gateway.GetRecorderChannels();
    EXPECT_EQ(channels.GetNumberOfChannels(), 0);
    EXPECT_EQ(channels.GetTotalSizeInWords(), 0);

    EXPECT_TRUE(channels.SetChannel(0, 0x6064, 0, 2));
    EXPECT_TRUE(channels.SetChannel(1, 0x606C, 0, 4));
    EXPECT_TRUE(channels.SetChannel(2, 0x2000, 1, 8));
    EXPECT_TRUE(channels.SetChannel(3, 0x2001, 2, 0));
    EXPECT_EQ(channels.GetTotalSizeInWords(), 7);
    EXPECT_EQ(channels.GetNumberOfChannels(), 3);
    EXPECT_TRUE(channels.IsChannelObject(1, 0x606C, 0));
    EXPECT_FALSE(channels.IsChannelObject(1, 0x606C, 1));

    EXPECT_TRUE(channels.SetChannel(3, 0x2001, 2, 3));
    EXPECT_EQ(channels.GetChannelSizeInWords(3), 0) << "size 3 is no recordable object";
    EXPECT_EQ(channels.GetNumberOfChannels(), 3);
}

TEST(RecorderChannelObjects, ChannelNumbersOutsideTheLayoutAreRefused)
{
    CRecorderChannelObjects channels;
    for (uint32_t channel : {4u, 5u, 255u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(channels.SetChannel(channel, 0x6064, 0, 4)) << channel;
        EXPECT_FALSE(channels.IsChannelObject(channel, 0, 0)) << channel;
        EXPECT_EQ(channels.GetChannelSizeInWords(channel), 0) << channel;
    }
    EXPECT_EQ(channels.GetTotalSizeInWords(), 0);
}

TEST(GatewayHelpers, SetBitInWordAndBytesToText)
{
    EXPECT_EQ(SetBitInWord(0, 0x0000, 1), 0x0001);
    EXPECT_EQ(SetBitInWord(15, 0xFFFF, 0), 0x7FFF);
    EXPECT_EQ(SetBitInWord(16, 0x1234, 1), 0x1234);
    EXPECT_EQ(SetBitInWord(3, 0x0000, -5), 0x0008);

    const uint8_t bytes[] = {0x41, 0x00, 0x42};
    std::string text = "old";
    EXPECT_TRUE(BytesToText(bytes, 3, &text));
    EXPECT_EQ(text, std::string("A\0B", 3));
    EXPECT_FALSE(BytesToText(nullptr, 3, &text));
    EXPECT_FALSE(BytesToText(bytes, 3, nullptr));
}

namespace {

// A device-layer manager that holds one handle's one-byte settings.
class CSettingsManager : public CLayerManagerBase {
public:
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        ++asked;
        if (layer == k_Layer_Device && name == "NodeId" && size == 1) {
            *static_cast<uint8_t*>(buffer) = 7;
            return true;
        }
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadParameter);
        }
        return false;
    }
    int asked = 0;
};

void Carry(CCommandRoot& command, const char* name, const void* value, uint32_t size)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter(name, value, size, 0);
    EXPECT_TRUE(command.AddLayerParameterSet(set));
}

}  // namespace

TEST(GatewayNodeLookup, TheCommandsOwnNodeIdWinsOverTheHandles)
{
    CSettingsManager manager;
    const uint8_t five = 5;
    CCommandRoot command;
    Carry(command, "nodeid", &five, 1);
    uint8_t nodeId = 0;
    CErrorInfo error;
    EXPECT_TRUE(CGatewayVCStoDCS::GetNodeId(&command, &manager, 1, &nodeId, &error));
    EXPECT_EQ(nodeId, 5);
    EXPECT_EQ(manager.asked, 0);
}

TEST(GatewayNodeLookup, FallsThroughToTheHandleWhenTheCommandHasNoOneByteValue)
{
    CSettingsManager manager;
    const uint16_t wide = 5;
    CCommandRoot command;
    Carry(command, "NodeId", &wide, 2);
    uint8_t nodeId = 0;
    CErrorInfo error;
    EXPECT_TRUE(CGatewayVCStoDCS::GetNodeId(&command, &manager, 1, &nodeId, &error));
    EXPECT_EQ(nodeId, 7);
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter) << "the first step's code stays";

    uint8_t port = 0;
    EXPECT_FALSE(CGatewayVCStoDCS::GetPortNumber(&command, &manager, 1, &port, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadParameter);
    EXPECT_FALSE(CGatewayVCStoDCS::GetNodeId(nullptr, nullptr, 1, &nodeId, nullptr));
}
