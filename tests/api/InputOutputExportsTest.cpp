// tests/api/InputOutputExportsTest.cpp
// A table laid out by hand.
// clang-format off
//
// Inputs and outputs, position compare, position marker: every plain export checked against its row
// of the command tables through the recording model (id, name, node, argument bytes and widths,
// out-arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_Rows[] = {
    Row("VCS_DigitalInputConfiguration", &VCS_DigitalInputConfiguration, 0x80001, "DigitalInputConfiguration",
        {2, 2, 4, 4, 4}, {}),
    Row("VCS_DigitalOutputConfiguration", &VCS_DigitalOutputConfiguration, 0x80002, "DigitalOutputConfiguration",
        {2, 2, 4, 4, 4}, {}),
    Row("VCS_AnalogInputConfiguration", &VCS_AnalogInputConfiguration, 0x80003, "AnalogInputConfiguration",
        {2, 2, 4}, {}),
    Row("VCS_AnalogOutputConfiguration", &VCS_AnalogOutputConfiguration, 0x80004, "AnalogOutputConfiguration",
        {2, 2}, {}),
    Row("VCS_GetAllDigitalInputs", &VCS_GetAllDigitalInputs, 0x80005, "GetAllDigitalInputs", {}, {2}),
    Row("VCS_GetAllDigitalOutputs", &VCS_GetAllDigitalOutputs, 0x80006, "GetAllDigitalOutputs", {}, {2}),
    Row("VCS_SetAllDigitalOutputs", &VCS_SetAllDigitalOutputs, 0x8000A, "SetAllDigitalOutputs", {2}, {}),
    Row("VCS_GetAnalogInput", &VCS_GetAnalogInput, 0x80007, "GetAnalogInput", {2}, {2}),
    Row("VCS_GetAnalogInputVoltage", &VCS_GetAnalogInputVoltage, 0x80008, "GetAnalogInputVoltage", {2}, {4}),
    Row("VCS_GetAnalogInputState", &VCS_GetAnalogInputState, 0x80009, "GetAnalogInputState", {2}, {4}),
    Row("VCS_SetAnalogOutput", &VCS_SetAnalogOutput, 0x8000B, "SetAnalogOutput", {2, 2}, {}),
    Row("VCS_SetAnalogOutputVoltage", &VCS_SetAnalogOutputVoltage, 0x8000C, "SetAnalogOutputVoltage",
        {2, 4}, {}),
    Row("VCS_SetAnalogOutputState", &VCS_SetAnalogOutputState, 0x8000D, "SetAnalogOutputState", {2, 4}, {}),
    Row("VCS_SetPositionCompareParameter", &VCS_SetPositionCompareParameter, 0x80021, "SetPositionCompareParameter",
        {1, 1, 1, 2, 2, 2}, {}),
    Row("VCS_GetPositionCompareParameter", &VCS_GetPositionCompareParameter, 0x80022, "GetPositionCompareParameter",
        {}, {1, 1, 1, 2, 2, 2}),
    Row("VCS_ActivatePositionCompare", &VCS_ActivatePositionCompare, 0x80023, "ActivatePositionCompare",
        {2, 4}, {}),
    Row("VCS_DeactivatePositionCompare", &VCS_DeactivatePositionCompare, 0x80024, "DeactivatePositionCompare",
        {2}, {}),
    Row("VCS_EnablePositionCompare", &VCS_EnablePositionCompare, 0x80025, "EnablePositionCompare", {}, {}),
    Row("VCS_DisablePositionCompare", &VCS_DisablePositionCompare, 0x80026, "DisablePositionCompare", {}, {}),
    Row("VCS_SetPositionCompareReferencePosition", &VCS_SetPositionCompareReferencePosition, 0x80027, "SetPositionCompareReferencePosition",
        {4}, {}),
    Row("VCS_SetPositionMarkerParameter", &VCS_SetPositionMarkerParameter, 0x80011, "SetPositionMarkerParameter",
        {1, 1}, {}),
    Row("VCS_GetPositionMarkerParameter", &VCS_GetPositionMarkerParameter, 0x80012, "GetPositionMarkerParameter",
        {}, {1, 1}),
    Row("VCS_ActivatePositionMarker", &VCS_ActivatePositionMarker, 0x80013, "ActivatePositionMarker",
        {2, 4}, {}),
    Row("VCS_DeactivatePositionMarker", &VCS_DeactivatePositionMarker, 0x80014, "DeactivatePositionMarker",
        {2}, {}),
    Row("VCS_ReadPositionMarkerCounter", &VCS_ReadPositionMarkerCounter, 0x80015, "ReadPositionMarkerCounter",
        {}, {2}),
    Row("VCS_ReadPositionMarkerCapturedPosition", &VCS_ReadPositionMarkerCapturedPosition, 0x80016, "ReadPositionMarkerCapturedPosition",
        {2}, {4}),
    Row("VCS_ResetPositionMarkerCounter", &VCS_ResetPositionMarkerCounter, 0x80017, "ResetPositionMarkerCounter",
        {}, {}),
};

ARVO_PLAIN_COMMAND_EXPORT_TESTS(InputOutputExports, k_Rows);

class PositionMarker : public CommandExportTest {};

TEST_F(PositionMarker, EdgeTypeAndModeTravelAsOneByteEachInTheFirstTwoInputs)
{
    m_recorder.SetDefault(CCommandRecorder::Patterned(true));
    EXPECT_EQ(VCS_SetPositionMarkerParameter(m_handle, 1, 0xA5, 0x3C, nullptr), 1);
    const RecordedCommand& command = m_recorder.Commands().at(0);
    ASSERT_EQ(command.inputs.size(), 3u);
    EXPECT_EQ(command.inputs[0], (Bytes{0xA5, 0x00}));  // the command's first input is two bytes wide
    EXPECT_EQ(command.inputs[1], Bytes{0x3C});
}

}  // namespace
}  // namespace arvo::test
