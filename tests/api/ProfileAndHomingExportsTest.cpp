// tests/api/ProfileAndHomingExportsTest.cpp
//
// Profile position, profile velocity and homing: every plain export checked against its row of the
// command tables through the recording model (id, name, node, argument bytes and widths, out-
// arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_ProfileAndHomingExportsRows[] = {
    Row("VCS_SetPositionProfile", &VCS_SetPositionProfile, 0xA0095, "SetPositionProfile", {4, 4, 4}, {}),
    Row("VCS_GetPositionProfile", &VCS_GetPositionProfile, 0xA0091, "GetPositionProfile", {}, {4, 4, 4}),
    Row("VCS_MoveToPosition", &VCS_MoveToPosition, 0xA0094, "MoveToPosition", {4, 4, 4}, {}),
    Row("VCS_GetTargetPosition", &VCS_GetTargetPosition, 0xA0092, "GetTargetPosition", {}, {4}),
    Row("VCS_HaltPositionMovement", &VCS_HaltPositionMovement, 0xA0093, "HaltPositionMovement", {}, {}),
    Row("VCS_EnablePositionWindow", &VCS_EnablePositionWindow, 0xA0096, "EnablePositionWindow", {4, 2}, {}),
    Row("VCS_DisablePositionWindow", &VCS_DisablePositionWindow, 0xA0097, "DisablePositionWindow", {}, {}),
    Row("VCS_SetVelocityProfile", &VCS_SetVelocityProfile, 0xA00A5, "SetVelocityProfile", {4, 4}, {}),
    Row("VCS_GetVelocityProfile", &VCS_GetVelocityProfile, 0xA00A2, "GetVelocityProfile", {}, {4, 4}),
    Row("VCS_MoveWithVelocity", &VCS_MoveWithVelocity, 0xA00A4, "MoveWithVelocity", {4}, {}),
    Row("VCS_GetTargetVelocity", &VCS_GetTargetVelocity, 0xA00A1, "GetTargetVelocity", {}, {4}),
    Row("VCS_HaltVelocityMovement", &VCS_HaltVelocityMovement, 0xA00A3, "HaltVelocityMovement", {}, {}),
    Row("VCS_EnableVelocityWindow", &VCS_EnableVelocityWindow, 0xA00A6, "EnableVelocityWindow", {4, 2}, {}),
    Row("VCS_DisableVelocityWindow", &VCS_DisableVelocityWindow, 0xA00A7, "DisableVelocityWindow", {}, {}),
    Row("VCS_SetHomingParameter", &VCS_SetHomingParameter, 0xA0083, "SetHomingParameter", {4, 4, 4, 4, 2, 4}, {}),
    Row("VCS_GetHomingParameter", &VCS_GetHomingParameter, 0xA0082, "GetHomingParameter", {}, {4, 4, 4, 4, 2, 4}),
    Row("VCS_FindHome", &VCS_FindHome, 0xA0081, "FindHome", {1}, {}),
    Row("VCS_StopHoming", &VCS_StopHoming, 0xA0084, "StopHoming", {}, {}),
    Row("VCS_GetHomingState", &VCS_GetHomingState, 0xA0086, "GetHomingState", {}, {4, 4}),
};

// Runs the shared tests over the rows above. VCS_WaitForHomingAttained and VCS_DefinePosition have
// no row, because one call of theirs can send several commands; their own fixtures follow.
ARVO_PLAIN_COMMAND_EXPORT_TESTS(ProfileAndHomingExports, k_ProfileAndHomingExportsRows);

using Recorder = CCommandRecorder;

// These ids both key the scripted answers and spell out the expected order of commands. Those of
// FindHome and GetHomingState must stay equal to the ids in their table rows.
constexpr uint32_t k_ProfileAndHomingExportsGetEnableState = 0xE0005;
constexpr uint32_t k_ProfileAndHomingExportsSetOperationMode = 0xA0001;
constexpr uint32_t k_GetOperationMode = 0xA0002;
constexpr uint32_t k_FindHome = 0xA0081;
constexpr uint32_t k_DefinePosition = 0xA0085;
constexpr uint32_t k_GetHomingState = 0xA0086;

// Gives the four bytes in the host's own order, to compare with a recorded argument. On a
// little-endian host -123456, which is 0xFFFE1DC0, becomes C0 1D FE FF.
Bytes ProfileAndHomingExportsBytesOf(int32_t value)
{
    Bytes bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class WaitForHoming : public CommandExportTest {};

TEST_F(WaitForHoming, SucceedsOnceHomingIsAttainedAndAttainedWinsOverAnErrorFlag)
{
    int queries = 0;
    m_recorder.On(k_GetHomingState, [&queries](CCommandRoot& command) {
        // The first two answers carry neither flag, so the wait has to ask again; the third
        // carries both at once. Success then shows that the attained flag is looked at before the
        // error flag.
        const ArvoBool attained = ++queries == 3 ? 1 : 0;
        const ArvoBool homingError = attained;
        command.SetReturnParameterData(0, &attained, sizeof attained);
        command.SetReturnParameterData(1, &homingError, sizeof homingError);
        return Recorder::Finish(command, true, 0);
    });
    unsigned int code = 9;
    // The limit of 10000 ms is far more than three queries need, so the wait ends by the answer
    // and not by the clock. Node 0x0102 is cut to its low byte, 0x02, in the command.
    EXPECT_EQ(VCS_WaitForHomingAttained(m_handle, 0x0102, 10000, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(queries, 3);
    EXPECT_EQ(m_recorder.Commands().back().nodeByte, 0x02);
}

TEST_F(WaitForHoming, AnErrorFlagInTheFirstAnswerFailsAtOnceWithHomingError)
{
    m_recorder.On(k_GetHomingState, Recorder::Returns(true, 0, ArvoBool{0}, ArvoBool{1}));
    unsigned int code = 0;
    // With a limit of 0 the time is up at once, yet the code is the homing error and not the
    // timeout: the flags of an answer are judged before the clock.
    EXPECT_EQ(VCS_WaitForHomingAttained(m_handle, 1, 0, &code), 0);
    EXPECT_EQ(code, ARVO_E_HOMING);
    EXPECT_EQ(m_recorder.Commands().size(), 1u);
}

TEST_F(WaitForHoming, TimesOutWhileHomingIsNeitherAttainedNorInError)
{
    m_recorder.On(k_GetHomingState, Recorder::Returns(true, 0, ArvoBool{0}, ArvoBool{0}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_WaitForHomingAttained(m_handle, 1, 0, &code), 0);
    EXPECT_EQ(code, ARVO_E_TIMEOUT);
    // Even a limit of 0 asks the device at least once before giving up.
    EXPECT_GE(m_recorder.Commands().size(), 1u);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(VCS_WaitForHomingAttained(m_handle, 1, 25, &code), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, ARVO_E_TIMEOUT);
    // The lower bound is 1 ms under the limit of 25 to allow for rounding; the upper one is wide
    // so that a busy machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(24));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));
}

TEST_F(WaitForHoming, AFailedQueryEndsTheWaitWithItsCode)
{
    // Both flags are clear, as in the timeout test, so it is only the failed result that ends the
    // wait. The long limit and the single recorded command show that a failed query is not tried
    // again.
    m_recorder.On(k_GetHomingState, Recorder::Returns(false, 0x32000001, ArvoBool{0}, ArvoBool{0}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_WaitForHomingAttained(m_handle, 1, 10000, &code), 0);
    EXPECT_EQ(code, 0x32000001u);
    EXPECT_EQ(m_recorder.Commands().size(), 1u);
}

// A node that is enabled, stands in `mode` and homes on its actual position at once.
class DefinePosition : public CommandExportTest {
protected:
    // Scripts the path on which VCS_DefinePosition succeeds; commands without an answer of their
    // own get the default one. A test that wants a step to go differently must set its answer
    // after this call, because the answer set last for an id is the one used.
    void ScriptNode(int8_t mode)
    {
        m_recorder.SetDefault(Recorder::Patterned(true));
        m_recorder.On(k_ProfileAndHomingExportsGetEnableState, Recorder::Returns(true, 0, ArvoBool{1}));
        m_recorder.On(k_GetOperationMode, Recorder::Returns(true, 0, mode));
        m_recorder.On(k_GetHomingState, Recorder::Returns(true, 0, ArvoBool{1}, ArvoBool{0}));
    }

    // Uses at(), so a command that was never sent ends the test with an exception instead of a
    // read past the end.
    const RecordedCommand& Sent(size_t index) const { return m_recorder.Commands().at(index); }
};

TEST_F(DefinePosition, InProfilePositionModeHomesOnTheActualPositionAndReturnsToTheMode)
{
    ScriptNode(1);
    unsigned int code = 9;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 0x0104, -123456, &code), 1);
    EXPECT_EQ(code, 0u);
    // The order carries the meaning: the old mode has to be read before homing mode replaces it,
    // the position has to be defined before homing starts, and the old mode may come back only
    // after the homing state reports attained.
    EXPECT_EQ(m_recorder.Ids(),
              (std::vector<uint32_t>{k_ProfileAndHomingExportsGetEnableState, k_GetOperationMode, k_ProfileAndHomingExportsSetOperationMode, k_DefinePosition,
                                     k_FindHome, k_GetHomingState, k_ProfileAndHomingExportsSetOperationMode}));
    // Index 2 is the switch to homing mode, 6. Index 4 starts homing with method 35, which takes
    // the actual position as home. Index 6 sets mode 1 again, the value that the query at index 1
    // returned.
    EXPECT_EQ(Sent(2).inputs.at(0), Bytes{6});
    EXPECT_EQ(Sent(3).inputs.at(0), ProfileAndHomingExportsBytesOf(-123456));
    EXPECT_EQ(Sent(4).inputs.at(0), Bytes{35});
    EXPECT_EQ(Sent(6).inputs.at(0), Bytes{1});
    // Node 0x0104 is cut to 0x04, and the whole sequence has to address that same node, including
    // the queries and the final mode change.
    for (const RecordedCommand& command : m_recorder.Commands()) {
        EXPECT_EQ(command.nodeByte, 0x04) << command.name;
    }
}

TEST_F(DefinePosition, AlreadyInHomingModeNeitherActivatesNorRestoresAMode)
{
    // Mode 6 is homing mode itself, so both SetOperationMode commands drop out and five of the
    // seven commands remain.
    ScriptNode(6);
    unsigned int code = 9;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 0, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(m_recorder.Ids(), (std::vector<uint32_t>{k_ProfileAndHomingExportsGetEnableState, k_GetOperationMode, k_DefinePosition,
                                                       k_FindHome, k_GetHomingState}));
}

TEST_F(DefinePosition, ADisabledNodeIsABadDeviceStateAndGetsNoFurtherCommand)
{
    ScriptNode(1);
    // Replaces the enabled answer that ScriptNode has just set; the query itself still succeeds.
    m_recorder.On(k_ProfileAndHomingExportsGetEnableState, Recorder::Returns(true, 0, ArvoBool{0}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_DEVICE_STATE);
    EXPECT_EQ(m_recorder.Ids(), std::vector<uint32_t>{k_ProfileAndHomingExportsGetEnableState});
}

TEST_F(DefinePosition, AStateThatCannotBeReadIsABadDeviceStateToo)
{
    ScriptNode(1);
    // The answer says enabled but the query failed, so the flag must not be believed. The query's
    // own code, 0x34000001, does not reach the caller, who gets the same code as for a disabled
    // node.
    m_recorder.On(k_ProfileAndHomingExportsGetEnableState, Recorder::Returns(false, 0x34000001, ArvoBool{1}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_DEVICE_STATE);
    EXPECT_EQ(m_recorder.Ids(), std::vector<uint32_t>{k_ProfileAndHomingExportsGetEnableState});
}

TEST_F(DefinePosition, AHomingModeTheDeviceRefusesIsFunctionNotSupported)
{
    ScriptNode(1);
    // The device's refusal code is likewise replaced, here by "function not supported". As the
    // mode was never changed, there is nothing to restore and the sequence stops at the third
    // command.
    m_recorder.On(k_ProfileAndHomingExportsSetOperationMode, Recorder::Patterned(false, ARVO_E_SDO_VALUE_RANGE));
    unsigned int code = 0;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
    EXPECT_EQ(code, ARVO_E_FUNCTION_NOT_SUPPORTED);
    EXPECT_EQ(m_recorder.Ids(), (std::vector<uint32_t>{k_ProfileAndHomingExportsGetEnableState, k_GetOperationMode, k_ProfileAndHomingExportsSetOperationMode}));
}

// A failure of the define, the homing or the wait ends the export where it failed: the node stays
// in homing mode, with no mode set after the failing step.
TEST_F(DefinePosition, AFailedHomingStepReportsItsCodeAndLeavesTheNodeInHomingMode)
{
    const std::vector<uint32_t> k_UpToHoming = {k_ProfileAndHomingExportsGetEnableState, k_GetOperationMode, k_ProfileAndHomingExportsSetOperationMode};
    struct SCase {
        const char* what;
        uint32_t failing;  // the command that fails
        uint32_t code;
    };
    // Each row lets one later step fail. Unlike a failure of the enable query or the mode change,
    // these codes have to reach the caller unchanged.
    for (const SCase row : {SCase{"define", k_DefinePosition, 0x08000020}, SCase{"homing", k_FindHome, 0x08000020},
                            SCase{"state query", k_GetHomingState, 0x32000001}}) {
        SCOPED_TRACE(row.what);
        // Empties the record, so that the indexes and the count of mode commands below apply to
        // this row alone.
        m_recorder.Clear();
        // Mode -3 differs from homing mode, so the export has to switch, and a return to the old
        // mode would show up as a second SetOperationMode.
        ScriptNode(-3);
        m_recorder.On(k_DefinePosition, Recorder::Patterned(true));  // the last row's failure undone
        m_recorder.On(k_FindHome, Recorder::Patterned(true));
        // The state query has two flags to fill, so its failure is scripted with both of them
        // clear; the other two commands have no out-arguments and take the patterned answer.
        if (row.failing == k_GetHomingState) {
            m_recorder.On(k_GetHomingState, Recorder::Returns(false, row.code, ArvoBool{0}, ArvoBool{0}));
        } else {
            m_recorder.On(row.failing, Recorder::Patterned(false, row.code));
        }
        unsigned int code = 0;
        EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
        EXPECT_EQ(code, row.code) << std::hex << code;
        const std::vector<uint32_t> ids = m_recorder.Ids();
        // Guards the range of three ids taken next, which would run past the end of a shorter
        // record.
        ASSERT_GE(ids.size(), k_UpToHoming.size());
        EXPECT_EQ(std::vector<uint32_t>(ids.begin(), ids.begin() + 3), k_UpToHoming);
        EXPECT_EQ(ids.back(), row.failing) << "nothing after the failing step";
        EXPECT_EQ(std::count(ids.begin(), ids.end(), k_ProfileAndHomingExportsSetOperationMode), 1) << "only the homing mode was set";
        EXPECT_EQ(Sent(2).inputs.at(0), Bytes{6});
    }
}

TEST_F(DefinePosition, AHomingThatDoesNotEndInTimeIsATimeoutInHomingMode)
{
    ScriptNode(1);
    // Homing never reports an end. VCS_DefinePosition has no timeout argument, so the limit is the
    // export's own and this test lasts as long as that limit.
    m_recorder.On(k_GetHomingState, Recorder::Returns(true, 0, ArvoBool{0}, ArvoBool{0}));
    unsigned int code = 0;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
    EXPECT_EQ(code, ARVO_E_TIMEOUT);
    EXPECT_EQ(m_recorder.Ids().back(), k_GetHomingState) << "no mode set after the wait";
}

TEST_F(DefinePosition, WithoutACommunicationModelReportsHandleNotValid)
{
    GetDllApp().DeleteFactories();
    // The creator now yields a null model, so there is nothing to send a command through, and not
    // even the enable query may show up in the record.
    CModuleFactory::SetModelCreatorForTesting([] { return std::unique_ptr<CVirtualDeviceCommunicationModelBase>(); });
    unsigned int code = 0;
    EXPECT_EQ(VCS_DefinePosition(m_handle, 1, 5, &code), 0);
    EXPECT_EQ(code, ARVO_E_HANDLE_NOT_VALID);
    EXPECT_TRUE(m_recorder.Commands().empty());
}

}  // namespace
}  // namespace arvo::test
