// tests/api/SetpointModeExportsTest.cpp
// A table laid out by hand.
// clang-format off
//
// Position, velocity and current set points, master encoder, step/direction: every plain export
// checked against its row of the command tables through the recording model (id, name, node,
// argument bytes and widths, out-arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_SetpointModeExportsRows[] = {
    Row("VCS_SetPositionMust", &VCS_SetPositionMust, 0xA0052, "SetPositionMust", {4}, {}),
    Row("VCS_GetPositionMust", &VCS_GetPositionMust, 0xA0051, "GetPositionMust", {}, {4}),
    Row("VCS_ActivateAnalogPositionSetpoint", &VCS_ActivateAnalogPositionSetpoint, 0xA0061, "ActivateAnalogPositionSetpoint",
        {2, 4, 4}, {}),
    Row("VCS_DeactivateAnalogPositionSetpoint", &VCS_DeactivateAnalogPositionSetpoint, 0xA0062, "DeactivateAnalogPositionSetpoint",
        {2}, {}),
    Row("VCS_EnableAnalogPositionSetpoint", &VCS_EnableAnalogPositionSetpoint, 0xA0063, "EnableAnalogPositionSetpoint",
        {}, {}),
    Row("VCS_DisableAnalogPositionSetpoint", &VCS_DisableAnalogPositionSetpoint, 0xA0064, "DisableAnalogPositionSetpoint",
        {}, {}),
    Row("VCS_SetVelocityMust", &VCS_SetVelocityMust, 0xA0032, "SetVelocityMust", {4}, {}),
    Row("VCS_GetVelocityMust", &VCS_GetVelocityMust, 0xA0031, "GetVelocityMust", {}, {4}),
    Row("VCS_ActivateAnalogVelocitySetpoint", &VCS_ActivateAnalogVelocitySetpoint, 0xA0041, "ActivateAnalogVelocitySetpoint",
        {2, 4, 4}, {}),
    Row("VCS_DeactivateAnalogVelocitySetpoint", &VCS_DeactivateAnalogVelocitySetpoint, 0xA0042, "DeactivateAnalogVelocitySetpoint",
        {2}, {}),
    Row("VCS_EnableAnalogVelocitySetpoint", &VCS_EnableAnalogVelocitySetpoint, 0xA0043, "EnableAnalogVelocitySetpoint",
        {}, {}),
    Row("VCS_DisableAnalogVelocitySetpoint", &VCS_DisableAnalogVelocitySetpoint, 0xA0044, "DisableAnalogVelocitySetpoint",
        {}, {}),
    Row("VCS_SetCurrentMust", &VCS_SetCurrentMust, 0xA0012, "SetCurrentMust", {2}, {}),
    Row("VCS_GetCurrentMust", &VCS_GetCurrentMust, 0xA0011, "GetCurrentMust", {}, {2}),
    Row("VCS_ActivateAnalogCurrentSetpoint", &VCS_ActivateAnalogCurrentSetpoint, 0xA0013, "ActivateAnalogCurrentSetpoint",
        {2, 4, 2}, {}),
    Row("VCS_DeactivateAnalogCurrentSetpoint", &VCS_DeactivateAnalogCurrentSetpoint, 0xA0014, "DeactivateAnalogCurrentSetpoint",
        {2}, {}),
    Row("VCS_EnableAnalogCurrentSetpoint", &VCS_EnableAnalogCurrentSetpoint, 0xA0015, "EnableAnalogCurrentSetpoint",
        {}, {}),
    Row("VCS_DisableAnalogCurrentSetpoint", &VCS_DisableAnalogCurrentSetpoint, 0xA0016, "DisableAnalogCurrentSetpoint",
        {}, {}),
    Row("VCS_SetMasterEncoderParameter", &VCS_SetMasterEncoderParameter, 0xA00C1, "SetMasterEncoderParameter",
        {2, 2, 1, 4, 4}, {}),
    Row("VCS_GetMasterEncoderParameter", &VCS_GetMasterEncoderParameter, 0xA00C2, "GetMasterEncoderParameter",
        {}, {2, 2, 1, 4, 4}),
    Row("VCS_SetStepDirectionParameter", &VCS_SetStepDirectionParameter, 0xA00D1, "SetStepDirectionParameter",
        {2, 2, 1, 4, 4}, {}),
    Row("VCS_GetStepDirectionParameter", &VCS_GetStepDirectionParameter, 0xA00D2, "GetStepDirectionParameter",
        {}, {2, 2, 1, 4, 4}),
};

ARVO_PLAIN_COMMAND_EXPORT_TESTS(SetpointModeExports, k_SetpointModeExportsRows);

}  // namespace
}  // namespace arvo::test
