// tests/api/MotorSensorExportsTest.cpp
//
// Motor, sensor and velocity-unit configuration: every plain export checked against its row of the
// command tables through the recording model (id, name, node, argument bytes and widths, out-
// arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_MotorSensorExportsRows[] = {
    Row("VCS_SetMotorType", &VCS_SetMotorType, 0x20053, "SetMotorType", {2}, {}),
    Row("VCS_SetDcMotorParameter", &VCS_SetDcMotorParameter, 0x20055, "SetDcMotorParameter", {2, 2, 2}, {}),
    Row("VCS_SetEcMotorParameter", &VCS_SetEcMotorParameter, 0x20057, "SetEcMotorParameter", {2, 2, 2, 1}, {}),
    Row("VCS_GetMotorType", &VCS_GetMotorType, 0x20054, "GetMotorType", {}, {2}),
    Row("VCS_GetDcMotorParameter", &VCS_GetDcMotorParameter, 0x20056, "GetDcMotorParameter", {}, {2, 2, 2}),
    Row("VCS_GetEcMotorParameter", &VCS_GetEcMotorParameter, 0x20058, "GetEcMotorParameter", {}, {2, 2, 2, 1}),
    Row("VCS_SetSensorType", &VCS_SetSensorType, 0x20063, "SetSensorType", {2}, {}),
    Row("VCS_SetIncEncoderParameter", &VCS_SetIncEncoderParameter, 0x20065, "SetIncEncoderParameter", {4, 4}, {}),
    Row("VCS_SetHallSensorParameter", &VCS_SetHallSensorParameter, 0x20067, "SetHallSensorParameter", {4}, {}),
    Row("VCS_SetSsiAbsEncoderParameter", &VCS_SetSsiAbsEncoderParameter, 0x20069, "SetSsiAbsEncoderParameter",
        {2, 2, 2, 4}, {}),
    Row("VCS_SetSsiAbsEncoderParameterEx", &VCS_SetSsiAbsEncoderParameterEx, 0x20073, "SetSsiAbsEncoderParameterEx",
        {2, 2, 2, 2, 4, 2, 2}, {}),
    Row("VCS_GetSensorType", &VCS_GetSensorType, 0x20064, "GetSensorType", {}, {2}),
    Row("VCS_GetIncEncoderParameter", &VCS_GetIncEncoderParameter, 0x20066, "GetIncEncoderParameter", {}, {4, 4}),
    Row("VCS_GetHallSensorParameter", &VCS_GetHallSensorParameter, 0x20068, "GetHallSensorParameter", {}, {4}),
    Row("VCS_GetSsiAbsEncoderParameter", &VCS_GetSsiAbsEncoderParameter, 0x20070, "GetSsiAbsEncoderParameter", {},
        {2, 2, 2, 4}),
    Row("VCS_GetSsiAbsEncoderParameterEx", &VCS_GetSsiAbsEncoderParameterEx, 0x20072, "GetSsiAbsEncoderParameterEx", {},
        {2, 2, 2, 2, 4, 2, 2}),
    Row("VCS_SetVelocityUnits", &VCS_SetVelocityUnits, 0x20041, "SetVelocityUnits", {1, 1}, {}),
    Row("VCS_GetVelocityUnits", &VCS_GetVelocityUnits, 0x20042, "GetVelocityUnits", {}, {1, 1}),
    Row("VCS_SetMotorParameter", &VCS_SetMotorParameter, 0x20051, "SetMotorParameter", {2, 2, 2, 1, 2}, {}),
    Row("VCS_SetEncoderParameter", &VCS_SetEncoderParameter, 0x20061, "SetEncoderParameter", {2, 2}, {}),
    Row("VCS_GetMotorParameter", &VCS_GetMotorParameter, 0x20052, "GetMotorParameter", {}, {2, 2, 2, 1, 2}),
    Row("VCS_GetEncoderParameter", &VCS_GetEncoderParameter, 0x20062, "GetEncoderParameter", {}, {2, 2}),
};

// Runs the shared plain-export tests over the rows above. The widths are listed per parameter and
// in order, so {2, 2, 2, 1} for VCS_SetEcMotorParameter means four separate values and not one
// block of 7 bytes. A getter returns the same widths that its setter sends, and a changed
// signature has to be carried into both rows. Ids cannot be worked out by counting: the SSI
// encoder setter is 0x20069 and its getter 0x20070, while for the Ex pair the getter, 0x20072,
// comes before the setter, 0x20073. Copy them from the command tables.
ARVO_PLAIN_COMMAND_EXPORT_TESTS(MotorSensorExports, k_MotorSensorExportsRows);

}  // namespace
}  // namespace arvo::test
