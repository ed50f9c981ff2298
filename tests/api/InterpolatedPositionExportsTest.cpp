// tests/api/InterpolatedPositionExportsTest.cpp
//
// Interpolated position mode: every plain export checked against its row of the command tables
// through the recording model (id, name, node, argument bytes and widths, out-arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_InterpolatedPositionExportsRows[] = {
    Row("VCS_SetIpmBufferParameter", &VCS_SetIpmBufferParameter, 0xA00B1, "SetIpmBufferParameter", {2, 2}, {}),
    Row("VCS_GetIpmBufferParameter", &VCS_GetIpmBufferParameter, 0xA00B2, "GetIpmBufferParameter", {}, {2, 2, 4}),
    Row("VCS_ClearIpmBuffer", &VCS_ClearIpmBuffer, 0xA00B3, "ClearIpmBuffer", {}, {}),
    Row("VCS_GetFreeIpmBufferSize", &VCS_GetFreeIpmBufferSize, 0xA00B4, "GetFreeIpmBufferSize", {}, {4}),
    Row("VCS_AddPvtValueToIpmBuffer", &VCS_AddPvtValueToIpmBuffer, 0xA00B5, "AddPvtValueToIpmBuffer", {4, 4, 1}, {}),
    Row("VCS_StartIpmTrajectory", &VCS_StartIpmTrajectory, 0xA00B6, "StartIpmTrajectory", {}, {}),
    Row("VCS_StopIpmTrajectory", &VCS_StopIpmTrajectory, 0xA00B7, "StopIpmTrajectory", {}, {}),
    Row("VCS_GetIpmStatus", &VCS_GetIpmStatus, 0xA00B8, "GetIpmStatus", {}, {4, 4, 4, 4, 4, 4, 4, 4, 4}),
};

ARVO_PLAIN_COMMAND_EXPORT_TESTS(InterpolatedPositionExports, k_InterpolatedPositionExportsRows);

class IpmStatus : public CommandExportTest {};

TEST_F(IpmStatus, NullFlagPointersAreSkippedAndTheOthersFilled)
{
    m_recorder.SetDefault(CCommandRecorder::Returns(true, 0, ArvoBool{1}, ArvoBool{2}, ArvoBool{3}, ArvoBool{4},
                                                    ArvoBool{5}, ArvoBool{6}, ArvoBool{7}, ArvoBool{8}, ArvoBool{9}));
    ArvoBool running = 0;
    ArvoBool overflowWarning = 0;
    ArvoBool accelerationError = 0;
    unsigned int code = 9;
    EXPECT_EQ(VCS_GetIpmStatus(m_handle, 1, &running, nullptr, &overflowWarning, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &accelerationError, &code),
              1);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(overflowWarning, 3);
    EXPECT_EQ(accelerationError, 9);
}

TEST_F(IpmStatus, ANegativePvtPointTravelsAsItsTwosComplementBytes)
{
    m_recorder.SetDefault(CCommandRecorder::Patterned(true));
    EXPECT_EQ(
        VCS_AddPvtValueToIpmBuffer(m_handle, 1, static_cast<uint32_t>(-2), static_cast<uint32_t>(-300), 10, nullptr),
        1);
    const RecordedCommand& command = m_recorder.Commands().at(0);
    EXPECT_EQ(command.inputs.at(0), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(command.inputs.at(1), (Bytes{0xD4, 0xFE, 0xFF, 0xFF}));
    EXPECT_EQ(command.inputs.at(2), Bytes{10});
}

}  // namespace
}  // namespace arvo::test
