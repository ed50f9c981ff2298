// tests/api/ModeAndStateExportsTest.cpp
//
// Operation mode, state machine, errors and motion values: every plain export checked against its
// row of the command tables through the recording model (id, name, node, argument bytes and widths,
// out-arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_ModeAndStateExportsRows[] = {
    Row("VCS_SetOperationMode", &VCS_SetOperationMode, 0xA0001, "SetOperationMode", {1}, {}),
    Row("VCS_GetOperationMode", &VCS_GetOperationMode, 0xA0002, "GetOperationMode", {}, {1}),
    Row("VCS_SetEnableState", &VCS_SetEnableState, 0xE0006, "SetEnableState", {}, {}),
    Row("VCS_SetDisableState", &VCS_SetDisableState, 0xE0004, "SetDisableState", {}, {}),
    Row("VCS_SetQuickStopState", &VCS_SetQuickStopState, 0xE0008, "SetQuickStopState", {}, {}),
    Row("VCS_ClearFault", &VCS_ClearFault, 0xE0002, "ClearFault", {}, {}),
    Row("VCS_GetEnableState", &VCS_GetEnableState, 0xE0005, "GetEnableState", {}, {4}),
    Row("VCS_GetDisableState", &VCS_GetDisableState, 0xE0003, "GetDisableState", {}, {4}),
    Row("VCS_GetQuickStopState", &VCS_GetQuickStopState, 0xE0007, "GetQuickStopState", {}, {4}),
    Row("VCS_GetFaultState", &VCS_GetFaultState, 0xE0001, "GetFaultState", {}, {4}),
    Row("VCS_GetNbOfDeviceError", &VCS_GetNbOfDeviceError, 0x50012, "GetNbOfDeviceErrors", {}, {1}),
    Row("VCS_GetDeviceErrorCode", &VCS_GetDeviceErrorCode, 0x50013, "GetDeviceErrorCode", {1}, {4}),
    Row("VCS_GetMovementState", &VCS_GetMovementState, 0x90001, "GetMovementState", {}, {4}),
    Row("VCS_GetPositionIs", &VCS_GetPositionIs, 0x90004, "GetPositionIs", {}, {4}),
    Row("VCS_GetVelocityIs", &VCS_GetVelocityIs, 0x90005, "GetVelocityIs", {}, {4}),
    Row("VCS_GetVelocityIsAveraged", &VCS_GetVelocityIsAveraged, 0x90006, "GetVelocityIsAveraged", {}, {4}),
    Row("VCS_GetCurrentIs", &VCS_GetCurrentIs, 0x90002, "GetCurrentIs", {}, {2}),
    Row("VCS_GetCurrentIsAveraged", &VCS_GetCurrentIsAveraged, 0x90003, "GetCurrentIsAveraged", {}, {2}),
};

// Runs the shared plain-export tests over the rows above, each with its widths in and out.
// VCS_GetDeviceErrorCode, for example, sends one byte and receives four, while the state setters
// carry no data in either direction. The export and command names are given separately because
// they can differ: VCS_GetNbOfDeviceError sends GetNbOfDeviceErrors. Ids follow no common order
// either, since the operation mode setter comes before its getter (0xA0001, 0xA0002) but the
// enable state setter after its own (0xE0006, 0xE0005), so take them from the command tables and
// do not count them up.
ARVO_PLAIN_COMMAND_EXPORT_TESTS(ModeAndStateExports, k_ModeAndStateExportsRows);

using Recorder = CCommandRecorder;

// These ids repeat values from the rows above, because the composed tests script answers and
// compare sent commands by id. A changed id must be changed in both places.
constexpr uint32_t k_SetOperationMode = 0xA0001;
constexpr uint32_t k_SetEnableState = 0xE0006;
constexpr uint32_t k_SetDisableState = 0xE0004;
constexpr uint32_t k_SetQuickStopState = 0xE0008;
constexpr uint32_t k_GetFaultState = 0xE0001;
constexpr uint32_t k_GetDisableState = 0xE0003;
constexpr uint32_t k_GetEnableState = 0xE0005;
constexpr uint32_t k_GetQuickStopState = 0xE0007;
constexpr uint32_t k_GetMovementState = 0x90001;

// Fixture for exports that build their result from other commands, or send values that the caller
// does not pass. These do not fit the one-row-per-export table.
class ComposedModeAndState : public CommandExportTest {};

TEST_F(ComposedModeAndState, ResetDeviceAlwaysWaitsForTheRebootAndLeavesTheRebootTimeoutAtZero)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    unsigned int code = 9;
    // The node argument is 16 bits wide but the command carries its low byte: 0x0107 arrives as
    // 0x07.
    EXPECT_EQ(VCS_ResetDevice(m_handle, 0x0107, &code), 1);
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(m_recorder.Commands().size(), 1u);
    const RecordedCommand& command = m_recorder.Commands().front();
    EXPECT_EQ(command.id, 0x50001u);
    EXPECT_EQ(command.name, "ResetDevice");
    EXPECT_EQ(command.nodeByte, 0x07);
    ASSERT_EQ(command.inputs.size(), 2u);
    // The caller passes neither of these two values. The first is a 4-byte 1, lowest byte first,
    // which asks to wait; the second is the reboot timeout, 0.
    EXPECT_EQ(command.inputs[0], (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(command.inputs[1], (Bytes{0, 0, 0, 0}));
}

// Pairs a state number a host passes to VCS_SetState with the one command it must turn into.
struct StateCase {
    uint16_t state;
    uint32_t commandId;
};

class SetStateByNumber : public CommandExportTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SetStateByNumber, SendsTheOneStateCommandAndPassesOnItsOutcome)
{
    // The failing answer comes first, so the later successful call also has to replace the old
    // code with 0.
    m_recorder.SetDefault(Recorder::Patterned(false, 0x08000022));
    unsigned int code = 0;
    EXPECT_EQ(VCS_SetState(m_handle, 3, GetParam().state, &code), 0);
    EXPECT_EQ(code, 0x08000022u);
    // Compared before the second call, which sends a command of its own.
    EXPECT_EQ(m_recorder.Ids(), std::vector<uint32_t>{GetParam().commandId});
    m_recorder.SetDefault(Recorder::Patterned(true));
    EXPECT_EQ(VCS_SetState(m_handle, 3, GetParam().state, &code), 1);
    EXPECT_EQ(code, 0u);
}

// State 3, which VCS_GetState reports for a fault, is absent here: it can be read but not set.
INSTANTIATE_TEST_SUITE_P(States, SetStateByNumber,
                         ::testing::Values(StateCase{0, k_SetDisableState}, StateCase{1, k_SetEnableState},
                                           StateCase{2, k_SetQuickStopState}));

TEST_F(ComposedModeAndState, SetStateRefusesFaultAndUnknownStatesWithoutSendingAnything)
{
    // Tries the fault state 3, the first number after it and the largest 16-bit value. Each is
    // also passed with a null code pointer, where the return value alone must tell of the refusal.
    for (const uint16_t state : {uint16_t{3}, uint16_t{4}, uint16_t{0xFFFF}}) {
        unsigned int code = 0;
        EXPECT_EQ(VCS_SetState(m_handle, 1, state, &code), 0);
        EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
        EXPECT_EQ(VCS_SetState(m_handle, 1, state, nullptr), 0);
    }
    // The check follows the loop, so it covers all six calls: the state number is judged before
    // anything goes to the node.
    EXPECT_TRUE(m_recorder.Commands().empty());
}

// The four flags are the answers of the device, listed in the order in which they are asked. The
// field asked holds the exact commands expected, so a case fixes where the questions stop as well
// as the result.
struct GetStateCase {
    const char* name;
    ArvoBool disabled, enabled, quickStop, fault;
    uint16_t expectedState;
    std::vector<uint32_t> asked;
};

class GetStateInOrder : public CommandExportTest, public ::testing::WithParamInterface<GetStateCase> {};

TEST_P(GetStateInOrder, AsksUntilTheFirstReportedStateAndReportsIt)
{
    const GetStateCase& c = GetParam();
    // All four answers are prepared even when a case should stop early. An unneeded question would
    // then succeed and show up in the recorded ids, not as a failed call.
    m_recorder.On(k_GetDisableState, Recorder::Returns(true, 0, c.disabled));
    m_recorder.On(k_GetEnableState, Recorder::Returns(true, 0, c.enabled));
    m_recorder.On(k_GetQuickStopState, Recorder::Returns(true, 0, c.quickStop));
    m_recorder.On(k_GetFaultState, Recorder::Returns(true, 0, c.fault));
    // No state has this number, so a result that was never written cannot pass for a valid one.
    uint16_t state = 0x7777;
    unsigned int code = 9;
    EXPECT_EQ(VCS_GetState(m_handle, 2, &state, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(state, c.expectedState);
    EXPECT_EQ(m_recorder.Ids(), c.asked);
}

// Each case sets at most one flag. For QuickStop the answers are 0, 0, 1, so three commands go
// out, the state is 2 and the fault question is not asked. With no flag set all four are asked and
// the state is 0, the same number as Disabled; the two cases differ just in the commands sent.
INSTANTIATE_TEST_SUITE_P(
    States, GetStateInOrder,
    ::testing::Values(
        GetStateCase{"Disabled", 1, 0, 0, 0, 0, {k_GetDisableState}},
        GetStateCase{"Enabled", 0, 1, 0, 0, 1, {k_GetDisableState, k_GetEnableState}},
        GetStateCase{"QuickStop", 0, 0, 1, 0, 2, {k_GetDisableState, k_GetEnableState, k_GetQuickStopState}},
        GetStateCase{
            "Fault", 0, 0, 0, 1, 3, {k_GetDisableState, k_GetEnableState, k_GetQuickStopState, k_GetFaultState}},
        GetStateCase{"NoneReported",
                     0,
                     0,
                     0,
                     0,
                     0,
                     {k_GetDisableState, k_GetEnableState, k_GetQuickStopState, k_GetFaultState}}),
    [](const ::testing::TestParamInfo<GetStateCase>& info) { return std::string(info.param.name); });

TEST_F(ComposedModeAndState, GetStateStopsAtAFailedQueryAndLeavesTheStateUnwritten)
{
    m_recorder.On(k_GetDisableState, Recorder::Returns(true, 0, ArvoBool{0}));
    // The second question fails. Its code must reach the caller, and the two remaining questions
    // must not be sent, as an answer after a failure could report a wrong state.
    m_recorder.On(k_GetEnableState, Recorder::Returns(false, 0x05030000, ArvoBool{0}));
    uint16_t state = 0x7777;
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetState(m_handle, 2, &state, &code), 0);
    EXPECT_EQ(code, 0x05030000u);
    // On failure the caller's variable keeps its old value, so a host must look at the return
    // value before it uses the state.
    EXPECT_EQ(state, 0x7777);
    EXPECT_EQ(m_recorder.Ids(), (std::vector<uint32_t>{k_GetDisableState, k_GetEnableState}));
}

TEST_F(ComposedModeAndState, WaitForTargetReachedAnswersAfterOneQueryWhenTheTargetIsReached)
{
    // A nonzero movement state means that the target is reached, so the long timeout of 1000 is
    // not used up.
    m_recorder.On(k_GetMovementState, Recorder::Returns(true, 0, ArvoBool{1}));
    unsigned int code = 9;
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 0x0203, 1000, &code), 1);
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(m_recorder.Commands().size(), 1u);
    EXPECT_EQ(m_recorder.Commands().front().nodeByte, 0x03);
}

TEST_F(ComposedModeAndState, WaitForTargetReachedKeepsAskingUntilTheTargetIsReached)
{
    int queries = 0;
    // Answers 0 four times and 1 on the fifth question. The counter is captured by reference so
    // that the test can read it afterwards; the wait must stop at exactly 5.
    m_recorder.On(k_GetMovementState, [&queries](CCommandRoot& command) {
        const ArvoBool reached = ++queries == 5 ? 1 : 0;
        command.SetReturnParameterData(0, &reached, sizeof reached);
        return Recorder::Finish(command, true, 0);
    });
    unsigned int code = 9;
    // The timeout is far longer than five questions should need, so running out of time does not
    // decide the result.
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 1, 10000, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(queries, 5);
}

TEST_F(ComposedModeAndState, WaitForTargetReachedGivesUpWithTimeoutOnceTheTimeHasPassed)
{
    m_recorder.On(k_GetMovementState, Recorder::Returns(true, 0, ArvoBool{0}));
    unsigned int code = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 1, 30, &code), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, ARVO_E_TIMEOUT);
    // The lower bound leaves one millisecond of slack under the 30 asked for. The upper bound is
    // wide enough for a busy machine but still catches a wait that takes the number for seconds.
    EXPECT_GE(waited, std::chrono::milliseconds(29));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
    // More than one command shows that the wait kept asking and did not sleep through the whole
    // time after a single question.
    EXPECT_GT(m_recorder.Commands().size(), 1u);
}

TEST_F(ComposedModeAndState, WaitForTargetReachedWithTimeoutZeroStillAsksOnce)
{
    m_recorder.On(k_GetMovementState, Recorder::Returns(true, 0, ArvoBool{0}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 1, 0, &code), 0);
    EXPECT_EQ(code, ARVO_E_TIMEOUT);
    // A timeout of 0 must not skip the question: a target already reached would otherwise be
    // reported as a timeout. The count is a lower bound, so a second question is allowed.
    EXPECT_GE(m_recorder.Commands().size(), 1u);
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 1, 0, nullptr), 0);
}

TEST_F(ComposedModeAndState, WaitForTargetReachedEndsAtTheFirstFailedQueryWithItsCode)
{
    m_recorder.On(k_GetMovementState, Recorder::Returns(false, 0x34000001, ArvoBool{0}));
    unsigned int code = 0;
    // The failure ends the wait at once with the command's own code, although nearly all of the
    // 10000 is left, and it is not turned into a timeout.
    EXPECT_EQ(VCS_WaitForTargetReached(m_handle, 1, 10000, &code), 0);
    EXPECT_EQ(code, 0x34000001u);
    EXPECT_EQ(m_recorder.Commands().size(), 1u);
}

// One activation export with the mode number it stands for. The mode is signed, as several modes
// have negative numbers.
struct ModeActivation {
    const char* name;
    ArvoBool (*activate)(ArvoHandle, uint16_t, unsigned int*);
    int8_t mode;
};

class ModeActivationFamily : public CommandExportTest, public ::testing::WithParamInterface<ModeActivation> {};

TEST_P(ModeActivationFamily, SetsItsOperationModeOnTheNode)
{
    m_recorder.SetDefault(Recorder::Patterned(true));
    unsigned int code = 9;
    EXPECT_EQ(GetParam().activate(m_handle, 0x0305, &code), 1);
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(m_recorder.Commands().size(), 1u);
    const RecordedCommand& command = m_recorder.Commands().front();
    EXPECT_EQ(command.id, k_SetOperationMode);
    EXPECT_EQ(command.nodeByte, 0x05);
    // The mode travels as a single byte, so negative numbers appear in two's complement: -1 is
    // sent as 0xFF and -6 as 0xFA.
    EXPECT_EQ(command.inputs.at(0), Bytes{static_cast<uint8_t>(GetParam().mode)});
}

TEST_P(ModeActivationFamily, AModeValueTheDeviceRefusesIsReportedAsFunctionNotSupported)
{
    // The caller passed no mode value, so a range error from the device is translated: the host
    // learns that the function is not supported. VCS_SetOperationMode is not part of this family.
    m_recorder.SetDefault(Recorder::Patterned(false, ARVO_E_SDO_VALUE_RANGE));
    unsigned int code = 0;
    EXPECT_EQ(GetParam().activate(m_handle, 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_FUNCTION_NOT_SUPPORTED);
    EXPECT_EQ(GetParam().activate(m_handle, 1, nullptr), 0);
}

TEST_P(ModeActivationFamily, OtherFailuresKeepTheirOwnCode)
{
    // This code is no refused mode value and must come through unchanged, which keeps the
    // translation from covering up other errors.
    m_recorder.SetDefault(Recorder::Patterned(false, 0x06090031));
    unsigned int code = 0;
    EXPECT_EQ(GetParam().activate(m_handle, 1, &code), 0);
    EXPECT_EQ(code, 0x06090031u);
    // A key handle that is not open fails with the handle's own error, again without translation.
    EXPECT_EQ(GetParam().activate(reinterpret_cast<ArvoHandle>(0x4FFFF), 1, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
}

// The last argument names each case after its mode. Names must be unique and made of letters,
// digits or underscores, as the test framework demands.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeActivationFamily,
    ::testing::Values(ModeActivation{"ProfilePosition", &VCS_ActivateProfilePositionMode, 1},
                      ModeActivation{"ProfileVelocity", &VCS_ActivateProfileVelocityMode, 3},
                      ModeActivation{"Homing", &VCS_ActivateHomingMode, 6},
                      ModeActivation{"InterpolatedPosition", &VCS_ActivateInterpolatedPositionMode, 7},
                      ModeActivation{"Position", &VCS_ActivatePositionMode, -1},
                      ModeActivation{"Velocity", &VCS_ActivateVelocityMode, -2},
                      ModeActivation{"Current", &VCS_ActivateCurrentMode, -3},
                      ModeActivation{"MasterEncoder", &VCS_ActivateMasterEncoderMode, -5},
                      ModeActivation{"StepDirection", &VCS_ActivateStepDirectionMode, -6}),
    [](const ::testing::TestParamInfo<ModeActivation>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
