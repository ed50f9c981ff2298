// tests/api/ExportFrameTest.cpp
//
// The frame every command export runs in, seen through the version and gateway-setting exports:
// arguments in by width, the node as a layer-3 "NodeId", return values out whatever the result,
// the command's code, a null code pointer, and exceptions kept inside the library.

#include "api/FakeCommunicationModel.h"

#include "api/ExportFrame.h"
#include "core/Command_VCS_InputsOutputs.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterStack.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace arvo::test {
namespace {

// The handler writes what it saw into the members, and the tests read them once the export has
// returned. A handler that a test installs itself updates just those members it names.
class ExportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_handle = VCS_OpenDevice("ARVO4", "CANopen", "USB", "USB0", nullptr);
        ASSERT_NE(m_handle, nullptr);
    }

    // Answers every command with the four version words and the given outcome.
    void AnswerWithVersions(bool success, uint32_t failureCode = 0)
    {
        m_fake.script.commandHandler = [this, success, failureCode](CCommandRoot& command) {
            m_commandId = command.GetCommandId();
            m_layerSets = command.GetLayerParameterStack().GetCount();
            // Cleared first, so that the byte of an earlier call cannot pass for this one's when a
            // command carries no node.
            m_nodeByte = 0;
            command.GetLayerParameter(k_Layer_Device, "NodeId", &m_nodeByte, 1, nullptr);
            command.GetParameterData(0, &m_argument, sizeof m_argument);
            const uint16_t words[4] = {0x1111, 0x2222, 0x3333, 0x4444};
            // The results are ignored on purpose of reuse: the same handler also answers the
            // gateway and position marker commands, whose outputs need not be four words.
            for (int32_t i = 0; i < 4; ++i) {
                command.SetReturnParameterData(i, &words[i], sizeof words[i]);
            }
            // On success the error info goes in without a code set, and the tests then expect the
            // export to report 0.
            CErrorInfo errorInfo;
            if (!success) {
                errorInfo.SetErrorCode(failureCode);
            }
            command.SetStatus(success, &errorInfo);
            return success;
        };
    }

    CFakeModelScope m_fake;
    ArvoHandle m_handle = nullptr;
    uint32_t m_commandId = 0;
    size_t m_layerSets = 0;
    uint8_t m_nodeByte = 0;
    uint32_t m_argument = 0;
};

TEST_F(ExportFrame, RunsTheCommandWithTheLowByteOfTheNodeAndCopiesEveryReturnValue)
{
    AnswerWithVersions(true);
    uint16_t versions[4] = {};
    // Starts at 7, so the 0 expected afterwards must have been written by the export.
    unsigned int code = 7;
    EXPECT_EQ(VCS_GetVersion(m_handle, 0x1205, &versions[0], &versions[1], &versions[2], &versions[3], &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_commandId, 0x40001u);
    EXPECT_EQ(m_layerSets, 1u);
    // Node 0x1205 keeps just its low byte, 0x05.
    EXPECT_EQ(m_nodeByte, 0x05);
    EXPECT_EQ(versions[0], 0x1111);
    EXPECT_EQ(versions[3], 0x4444);
}

// A node's set has one version on every call, so that the gateways' pre-built commands know it
// as the set they already hold; another node's set has another.
TEST_F(ExportFrame, EveryCallForANodeCarriesTheNodeSetOfTheSameVersion)
{
    std::vector<uint64_t> versions;
    m_fake.script.commandHandler = [&versions](CCommandRoot& command) {
        const CParameterSet* set = command.GetLayerParameterStack().GetSet(0);
        // A missing set is recorded as version 0, so it fails the check for a nonzero version
        // below and does not crash the handler.
        versions.push_back(set != nullptr ? set->GetVersion() : 0);
        return true;
    };
    uint16_t words[4] = {};
    // 5 comes twice, 0x105 has the low byte 5 as well, and 6 is another node; the versions must
    // therefore read a, a, a, b.
    for (const uint16_t node : {5, 5, 0x105, 6}) {
        EXPECT_EQ(VCS_GetVersion(m_handle, node, &words[0], &words[1], &words[2], &words[3], nullptr), 1);
    }
    ASSERT_EQ(versions.size(), 4u);
    EXPECT_NE(versions[0], 0u);
    EXPECT_EQ(versions[1], versions[0]);
    EXPECT_EQ(versions[2], versions[0]) << "the same low byte, the same set";
    EXPECT_NE(versions[3], versions[0]);

    // Builds the set for node 6 twice without an export. Both must match each other and the set
    // the fourth call carried, which ties the builder to what the exports send.
    CLayerParameterStack first;
    CLayerParameterStack second;
    ASSERT_TRUE(BuildNodeParameterStack(6, first));
    ASSERT_TRUE(BuildNodeParameterStack(6, second));
    EXPECT_EQ(first.GetSet(0)->GetVersion(), second.GetSet(0)->GetVersion());
    EXPECT_EQ(first.GetSet(0)->GetVersion(), versions[3]);
}

// The result is 0 and the code is the handler's, yet the second version word still arrives.
TEST_F(ExportFrame, AFailedCommandStillWritesItsReturnValuesAndItsCode)
{
    AnswerWithVersions(false, 0x05040000);
    uint16_t versions[4] = {};
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetVersion(m_handle, 1, &versions[0], &versions[1], &versions[2], &versions[3], &code), 0);
    EXPECT_EQ(code, 0x05040000u);
    EXPECT_EQ(versions[1], 0x2222);
}

TEST_F(ExportFrame, RunsTheSameWithANullErrorCodePointerAndSkipsNullOutArguments)
{
    AnswerWithVersions(true);
    uint16_t hardware = 0;
    EXPECT_EQ(VCS_GetVersion(m_handle, 1, &hardware, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(hardware, 0x1111);
    // With no out-argument and no code pointer left, the result 0 is the one sign of the failure.
    AnswerWithVersions(false, 0x10000003);
    EXPECT_EQ(VCS_GetVersion(m_handle, 1, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(ExportFrame, GatewaySettingsAddressNoNodeAndPassTheirArgumentByWidth)
{
    AnswerWithVersions(true);
    unsigned int code = 7;
    EXPECT_EQ(VCS_SetGatewaySettings(m_handle, 0x000F4240, &code), 1);
    EXPECT_EQ(m_commandId, 0xF0002u);
    // No layer set at all, in contrast to the version export, whose command carries one for its
    // node.
    EXPECT_EQ(m_layerSets, 0u);
    EXPECT_EQ(m_argument, 0x000F4240u);
    // Replaces the version answer, because this export hands out one four-byte value and the
    // earlier handler fills in two-byte words.
    m_fake.script.commandHandler = [this](CCommandRoot& command) {
        m_commandId = command.GetCommandId();
        const uint32_t answered = 500000;
        command.SetReturnParameterData(0, &answered, sizeof answered);
        command.SetStatus(true, nullptr);
        return true;
    };
    uint32_t baudrate = 0;
    EXPECT_EQ(VCS_GetGatewaySettings(m_handle, &baudrate, &code), 1);
    EXPECT_EQ(m_commandId, 0xF0001u);
    EXPECT_EQ(baudrate, 500000u);
}

// An export's reused command keeps the arguments an earlier call left in it (the frame sets each
// again): what a run changed in them never reaches the next call.
TEST_F(ExportFrame, EachCallOfAReusedCommandRunsOnTheArgumentsItGives)
{
    std::vector<uint32_t> seen;
    m_fake.script.commandHandler = [&seen](CCommandRoot& command) {
        uint32_t argument = 0;
        command.GetParameterData(0, &argument, sizeof argument);
        seen.push_back(argument);
        // Written after the argument was read, so a value that survived in the reused command
        // would appear as 0xDEADBEEF in the next round's entry.
        const uint32_t scribbled = 0xDEADBEEF;
        command.SetParameterData(0, &scribbled, sizeof scribbled);
        command.SetStatus(true, nullptr);
        return true;
    };
    // The third value equals the first with another in between, so an argument that is not set
    // again would show in the recorded sequence.
    for (const uint32_t baudrate : {0x000F4240u, 0x0007A120u, 0x000F4240u}) {
        EXPECT_EQ(VCS_SetGatewaySettings(m_handle, baudrate, nullptr), 1);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{0x000F4240u, 0x0007A120u, 0x000F4240u}));
}

// Arguments for 0x80011, whose inputs are two bytes, one byte and one byte wide.
struct MisfitCase {
    // Printed with each failed check, since all cases run in one loop.
    const char* what;
    std::function<ArvoBool(ArvoHandle, unsigned int*)> run;
};

// The type of each value decides its width, which is why callers write uint8_t{1} or uint16_t{1};
// a bare 1 would be an int and too wide.
template <typename... Values>
ArvoBool RunSetPositionMarker(ArvoHandle handle, unsigned int* code, Values... values)
{
    // Calls the frame directly, because an export with typed parameters would convert an argument
    // to the declared width before the frame saw it.
    return RunCommandExport<CCommand_VCS_InputsOutputs>(0x80011, handle, 1, {In(values)...}, {}, code);
}

// A wrong width is tried at the first input, too narrow and too wide, and at the second one behind
// a first that fits, so a check of the first argument alone would not pass.
const MisfitCase k_MisfitCases[] = {
    {"one byte into a two-byte input",
     [](ArvoHandle h, unsigned int* code) { return RunSetPositionMarker(h, code, uint8_t{1}, uint8_t{2}); }},
    {"four bytes into a two-byte input",
     [](ArvoHandle h, unsigned int* code) { return RunSetPositionMarker(h, code, uint32_t{1}); }},
    {"two bytes into a one-byte input",
     [](ArvoHandle h, unsigned int* code) { return RunSetPositionMarker(h, code, uint16_t{1}, uint16_t{2}); }},
    {"an argument the command does not take",
     [](ArvoHandle h, unsigned int* code) {
         // The first three fit the widths two, one and one; the fourth has no input to go to.
         return RunSetPositionMarker(h, code, uint16_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4});
     }},
};

TEST_F(ExportFrame, AnArgumentThatDoesNotFitItsInputIsABadParameterAndNothingIsSent)
{
    AnswerWithVersions(true);
    for (const MisfitCase& c : k_MisfitCases) {
        // Reset in every round: the handler would store 0x80011, so a remaining 0 shows that the
        // command never reached the model.
        m_commandId = 0;
        unsigned int code = 0;
        EXPECT_EQ(c.run(m_handle, &code), 0) << c.what;
        EXPECT_EQ(code, ARVO_E_BAD_PARAMETER) << c.what;
        EXPECT_EQ(m_commandId, 0u) << c.what;
    }
    // The counterpart with widths that fit. It succeeds with the same handler, so the refusals
    // above come from the arguments and not from the setup.
    unsigned int code = 7;
    EXPECT_EQ(RunSetPositionMarker(m_handle, &code, uint16_t{1}, uint8_t{2}, uint8_t{3}), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_commandId, 0x80011u);
}

// The fake numbers its handles from 0x40001 upwards and the fixture opens one device, so 0x40055
// is not among the open ones.
TEST_F(ExportFrame, AKeyHandleThatIsNotOpenGetsHandleNotValid)
{
    AnswerWithVersions(true);
    uint16_t hardware = 0x77;
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetVersion(reinterpret_cast<ArvoHandle>(0x40055), 1, &hardware, nullptr, nullptr, nullptr, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
}

TEST_F(ExportFrame, AnExceptionFromBelowBecomesInternalError)
{
    // The fake throws a std::runtime_error from ExecuteCommand before it looks at the handle or
    // the handler. Setting it after SetUp leaves the opening of the device unaffected.
    m_fake.script.throwOnCommand = true;
    unsigned int code = 0;
    uint32_t baudrate = 0;
    EXPECT_EQ(VCS_GetGatewaySettings(m_handle, &baudrate, &code), 0);
    EXPECT_EQ(code, ARVO_E_INTERNAL);
    // The exception must be caught without a code pointer too; then the result 0 alone reports it.
    EXPECT_EQ(VCS_GetGatewaySettings(m_handle, &baudrate, nullptr), 0);
}

}  // namespace
}  // namespace arvo::test
