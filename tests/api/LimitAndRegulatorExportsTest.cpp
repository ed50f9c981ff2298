// tests/api/LimitAndRegulatorExportsTest.cpp
//
// Limits, controller gains and regulators: every plain export checked against its row of the
// command tables through the recording model (id, name, node, argument bytes and widths, out-
// arguments, codes).

#include "api/CommandExportRecorder.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// Export, command id and name, widths of the arguments in, widths of the out-arguments.
const ExportRow k_LimitAndRegulatorExportsRows[] = {
    Row("VCS_SetMaxFollowingError", &VCS_SetMaxFollowingError, 0x20031, "SetMaxFollowingError", {4}, {}),
    Row("VCS_GetMaxFollowingError", &VCS_GetMaxFollowingError, 0x20032, "GetMaxFollowingError", {}, {4}),
    Row("VCS_SetMaxProfileVelocity", &VCS_SetMaxProfileVelocity, 0x20033, "SetMaxProfileVelocity", {4}, {}),
    Row("VCS_GetMaxProfileVelocity", &VCS_GetMaxProfileVelocity, 0x20034, "GetMaxProfileVelocity", {}, {4}),
    Row("VCS_SetMaxAcceleration", &VCS_SetMaxAcceleration, 0x20035, "SetMaxAcceleration", {4}, {}),
    Row("VCS_GetMaxAcceleration", &VCS_GetMaxAcceleration, 0x20036, "GetMaxAcceleration", {}, {4}),
    Row("VCS_SetControllerGain", &VCS_SetControllerGain, 0x20081, "SetControllerGain", {2, 2, 8}, {}),
    Row("VCS_GetControllerGain", &VCS_GetControllerGain, 0x20082, "GetControllerGain", {2, 2}, {8}),
    Row("VCS_SetPositionRegulatorGain", &VCS_SetPositionRegulatorGain, 0x20001, "SetPositionRegulatorGain", {2, 2, 2},
        {}),
    Row("VCS_SetPositionRegulatorFeedForward", &VCS_SetPositionRegulatorFeedForward, 0x20003,
        "SetPositionRegulatorFeedForward", {2, 2}, {}),
    Row("VCS_GetPositionRegulatorGain", &VCS_GetPositionRegulatorGain, 0x20002, "GetPositionRegulatorGain", {},
        {2, 2, 2}),
    Row("VCS_GetPositionRegulatorFeedForward", &VCS_GetPositionRegulatorFeedForward, 0x20004,
        "GetPositionRegulatorFeedForward", {}, {2, 2}),
    Row("VCS_SetVelocityRegulatorGain", &VCS_SetVelocityRegulatorGain, 0x20011, "SetVelocityRegulatorGain", {2, 2}, {}),
    Row("VCS_SetVelocityRegulatorFeedForward", &VCS_SetVelocityRegulatorFeedForward, 0x20013,
        "SetVelocityRegulatorFeedForward", {2, 2}, {}),
    Row("VCS_GetVelocityRegulatorGain", &VCS_GetVelocityRegulatorGain, 0x20012, "GetVelocityRegulatorGain", {}, {2, 2}),
    Row("VCS_GetVelocityRegulatorFeedForward", &VCS_GetVelocityRegulatorFeedForward, 0x20014,
        "GetVelocityRegulatorFeedForward", {}, {2, 2}),
    Row("VCS_SetCurrentRegulatorGain", &VCS_SetCurrentRegulatorGain, 0x20021, "SetCurrentRegulatorGain", {2, 2}, {}),
    Row("VCS_GetCurrentRegulatorGain", &VCS_GetCurrentRegulatorGain, 0x20022, "GetCurrentRegulatorGain", {}, {2, 2}),
};

// Runs the shared plain-export tests over the rows above. In a row the first width list describes
// what goes into the command and the second what comes back, in parameter order.
// VCS_SetControllerGain with {2, 2, 8} and {} sends two 2-byte values and one 8-byte value and
// returns none; its getter sends the two 2-byte values and receives the 8 bytes. The regulator
// getters send nothing and get back the widths that their setters send. Swapping the lists or
// changing a width changes the expected command, so a changed export signature needs its row
// changed too.
ARVO_PLAIN_COMMAND_EXPORT_TESTS(LimitAndRegulatorExports, k_LimitAndRegulatorExportsRows);

}  // namespace
}  // namespace arvo::test
