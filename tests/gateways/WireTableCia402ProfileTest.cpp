// tests/gateways/WireTableCia402ProfileTest.cpp
//
// The commands of the shared CiA 402 profile and object-command engine that the ARVO, ARVO2,
// ARVO3 and VOSK/YELVO wire tables did not pin yet: the ARVO's and ARVO2's device type, the
// ARVO's halts and disabled position window (a failed write tried again with the older command
// set, as the ARVO does), and for the others object writes, store, reset and the wait for the
// reboot, the fault reset of the device errors, halts, the homing stop and the disabled windows.
// Each row gives the accesses in order, the outcome, the error code and the return values, as
// the family tables do.

#include "ArvoScriptedWireTable.h"
#include "ScriptedWireDevice.h"

#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint32_t kProfileArvo3Abort = 0x06090011;  // the ARVO2's too

// clang-format off
const std::vector<SWireRow> kProfileArvo3Rows = {
    // A "data" argument of no bytes (this table gives none) is zero-padded to the count asked.
    ARVO_ROW(SScriptedWireRow, 0x10002, {0x2345, 0x07, 0, 3}, {}, {}, {"write 0x2345/0x07 3 := 0x000000"}, 0, {3}),
    ARVO_ROW(SScriptedWireRow, 0x10002, {0x2345, 0x07, 0, 4}, {}, {"write 0x2345/0x07 ! 0x06090011"},
     {"write 0x2345/0x07 4 := 0x00000000"}, kProfileArvo3Abort, {0}),
    // Store waits 5000 ms for the controller's flash, then puts the stack timeout back.
    ARVO_ROW(SScriptedWireRow, 0x10004, {}, {}, {}, {"write 0x2F10/0x01 4 := 0x65766173"}, 0, {}, "CANopen", 500, "USB",
     {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0x10004, {}, {}, {"write 0x2F10/0x01 ! 0x06090011"}, {"write 0x2F10/0x01 4 := 0x65766173"},
     kProfileArvo3Abort, {}, "CANopen", 500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0x40002, {}, {}, {}, {"read 0x1000/0x00 4"}, 0, {0x100000}),
    // The reset under a short stack timeout, without and with the wait for the reboot.
    ARVO_ROW(SScriptedWireRow, 0x50001, {0}, {}, {}, {"write 0x2F00/0x00 4 := 0x74657372"}, 0, {}, "CANopen", 500, "USB",
     {100, 500}),
    ARVO_ROW(SScriptedWireRow, 0x50001, {1}, {}, {}, {"write 0x2F00/0x00 4 := 0x74657372", "read 0x1001/0x00 1"}, 0, {},
     "CANopen", 500, "USB", {100, 500}),
    ARVO_ROW(SScriptedWireRow, 0x50001, {0}, {}, {"write 0x2F00/0x00 ! 0x06090011"}, {"write 0x2F00/0x00 4 := 0x74657372"},
     kProfileArvo3Abort, {}, "CANopen", 500, "USB", {100, 500}),
    ARVO_ROW(SScriptedWireRow, 0x50002, {}, {}, {}, {"read 0x1001/0x00 1"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0x50011, {}, {}, {}, {"write 0x6040/0x00 2 := 0x0080"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0x50011, {}, {}, {"write 0x6040/0x00 ! 0x06090011"}, {"write 0x6040/0x00 2 := 0x0080"},
     kProfileArvo3Abort, {}),
    ARVO_ROW(SScriptedWireRow, 0xA0084, {}, {}, {}, {"write 0x6040/0x00 2 := 0x001F", "write 0x6040/0x00 2 := 0x000F"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0xA0084, {}, {}, {"write 0x6040/0x00 ! 0x06090011"}, {"write 0x6040/0x00 2 := 0x001F"},
     kProfileArvo3Abort, {}),
    ARVO_ROW(SScriptedWireRow, 0xA0093, {}, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0xA00A3, {}, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0xA0097, {}, {}, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, 0, {}),
};

// The ARVO's device type, halts and disabled position window.
const std::vector<SWireRow> kProfileArvoRows = {
    ARVO_ROW(SScriptedWireRow, 0x40002, {}, {}, {}, {"read 0x1000/0x00 4"}, 0, {0x100000}),
    ARVO_ROW(SScriptedWireRow, 0xA0093, {}, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0xA00A3, {}, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, 0, {}),
    ARVO_ROW(SScriptedWireRow, 0xA00A3, {}, {}, {"write 0x6040/0x00 ! 0x06090011"},
     {"write 0x6040/0x00 2 := 0x010F",
      "WriteODObject nodeId=0x0001 index=0x6040 subIndex=0x0000 nbOfBytesToWrite=0x0002 segmentByteLength=0x0002 "
      "data={0F 01} signedDataType=0x00000000"},
     kProfileArvo3Abort, {}),
    ARVO_ROW(SScriptedWireRow, 0xA0097, {}, {}, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, 0, {}),
};

// The ARVO2 addresses the command's node; a failed read returns 0 with the device's code.
const std::vector<SWireRow> kProfileArvo2Rows = {
    ARVO_ROW(SScriptedWireRow, 0x40002, {}, {}, {}, {"read 0x1000/0x00 4"}, 0, {0x100000}),
    ARVO_ROW(SScriptedWireRow, 0x40002, {}, {}, {"read 0x1000/0x00 ! 0x06090011"}, {"read 0x1000/0x00 4"},
     kProfileArvo3Abort, {0}),
};

const std::vector<SWireRow> kProfileVoskYelvoRows = {
    ARVO_ROW(SScriptedRow, "Restore", 0x10003, {}, {}, {"write 0x1011/0x01 4 := 0x64616F6C", "write 0x1F51/0x01 4 := 0x00000002", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0x10005, {}, {}, {"write 0x1011/0x04 4 := 0x64616F6C", "write 0x1F51/0x01 4 := 0x00000002", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Restore", 0x10003, {}, {"write 0x1011/0x01 fails 0x08000020"}, {"write 0x1011/0x01 4 := 0x64616F6C"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "ParameterRestore", 0xB0012, {}, {}, {"write 0x1011/0x01 4 := 0x64616F6C", "write 0x1F51/0x01 4 := 0x00000002", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ResetDevice", 0x50001, {0x0}, {}, {"write 0x1F51/0x01 4 := 0x00000002"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ResetDevice", 0x50001, {0x1}, {}, {"write 0x1F51/0x01 4 := 0x00000002", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ResetDevice", 0x50001, {0x0}, {"write 0x1F51/0x01 fails 0x08000020"}, {"write 0x1F51/0x01 4 := 0x00000002"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0x50002, {}, {}, {"read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {"write 0x6040/0x00 fails 0x08000020"}, {"write 0x6040/0x00 2 := 0x0080"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "SetOperationMode", 0xA0001, {0xFF}, {}, {"write 0x6060/0x00 1 := 0xFF"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "StopHoming", 0xA0084, {}, {"write 0x6040/0x00 fails 0x08000020"}, {"write 0x6040/0x00 2 := 0x001F"}, false, 0x8000020, {}),
};
// clang-format on

const SWireFamily kProfileArvo3Families[] = {
    {"Arvo3ProfileDrive", Make<CGatewayDriveToArvo3>, kProfileArvo3Rows},
    {"Arvo3ProfileDrive3", Make<CGatewayDrive3ToArvo3>, kProfileArvo3Rows},
};
const SWireFamily kProfileArvoFamilies[] = {
    {"ArvoProfileDrive", Make<CGatewayDriveToArvo>, kProfileArvoRows},
    {"ArvoProfileDrive2", Make<CGatewayDrive2ToArvo>, kProfileArvoRows},
};
const SWireFamily kProfileArvo2Families[] = {
    {"Arvo2ProfileDrive", Make<CGatewayDriveToArvo2>, kProfileArvo2Rows},
    {"Arvo2ProfileDrive2", Make<CGatewayDrive2ToArvo2>, kProfileArvo2Rows},
};
const SWireFamily kProfileVoskYelvoFamilies[] = {
    {"VoskProfile", Make<CGatewayDrive3ToVosk>, kProfileVoskYelvoRows},
    {"YelvoProfile", Make<CGatewayDrive3ToYelvo>, kProfileVoskYelvoRows},
};

INSTANTIATE_TEST_SUITE_P(Cia402ProfileArvo3, ArvoScriptedWire, ::testing::ValuesIn(kProfileArvo3Families),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cia402ProfileArvo, ArvoScriptedWire, ::testing::ValuesIn(kProfileArvoFamilies),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cia402ProfileArvo2, ArvoScriptedWire, ::testing::ValuesIn(kProfileArvo2Families),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Cia402ProfileVoskYelvo, GatewayScriptedWire, ::testing::ValuesIn(kProfileVoskYelvoFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
