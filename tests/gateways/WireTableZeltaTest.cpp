// tests/gateways/WireTableZeltaTest.cpp
//
// Every application command of the ZELTA servo gateway as it reaches the device layer: each
// object, sub-index, size and value in order, the result, the error code and the return values,
// each access under the gateway's lock; the scripted rows give the status words that steer a
// sequence and failing reads and writes.

#include "GatewayWireTable.h"
#include "ScriptedWireDevice.h"

#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

// clang-format off
// Zelta: every read answers its index and sub-index as value.
const std::vector<SWireRow> kZeltaPlainRows = {
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {}, {"read 0x5002/0x02 2", "read 0x5002/0x01 2", "read 0x5002/0x03 2", "read 0x5002/0x04 2"}, true, 0x0, {0x202, 0x201, 0x203, 0x204}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0x50002, {0x1234}, {}, {"read 0x2003/0x01 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {}, {"write 0x2000/0x00 2 := 0x0008"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetSerialNumber", 0x70002, {}, {}, {"InitiateSegmentedRead nodeId=0x01 index=0x5001 subIndex=0x00", "AbortSegmentedTransfer nodeId=0x01 index=0x5001 subIndex=0x00 abortCode=0x00000000"}, false, 0x10000001, {0x0}),
    ARVO_ROW(SScriptedRow, "GetObject", 0xB0001, {0x2345, 0x7, 0x4}, {}, {"read 0x2345/0x07 4"}, true, 0x0, {0x234507, 0x4}),
    ARVO_ROW(SScriptedRow, "SetObject", 0xB0002, {0x2345, 0x7, 0x1A2B3C4D, 0x3}, {}, {"write 0x2345/0x07 3 := 0x2B3C4D"}, true, 0x0, {0x3}),
    ARVO_ROW(SScriptedRow, "Store", 0xB0011, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x01 4 := 0x65766173"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Restore", 0xB0012, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x02 4 := 0x64616F6C"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0xB0013, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x03 4 := 0x64616F6C"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ReadVendorId", 0xD0001, {}, {}, {}, true, 0x0, {0x2A5D}),
    ARVO_ROW(SScriptedRow, "ReadDeviceType", 0xD0002, {}, {}, {}, true, 0x0, {0x20192}),
    ARVO_ROW(SScriptedRow, "ReadProductCode", 0xD0004, {}, {}, {"read 0x5002/0x02 2", "read 0x5002/0x03 2"}, true, 0x0, {0x2020203}),
    ARVO_ROW(SScriptedRow, "ReadRevisionNumber", 0xD0005, {}, {}, {"read 0x5002/0x01 2", "read 0x5002/0x04 2"}, true, 0x0, {0x2010204}),
    ARVO_ROW(SScriptedRow, "ReadSerialNumber", 0xD0006, {}, {}, {"InitiateSegmentedRead nodeId=0x01 index=0x5001 subIndex=0x00", "AbortSegmentedTransfer nodeId=0x01 index=0x5001 subIndex=0x00 abortCode=0x00000000"}, false, 0x10000001, {0x0}),
    ARVO_ROW(SScriptedRow, "Store", 0xD0023, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x01 4 := 0x65766173"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0xD0025, {0x1234}, {}, {"read 0x2003/0x01 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetFaultState", 0xE0001, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {}, {"write 0x2000/0x00 2 := 0x0000", "write 0x2000/0x00 2 := 0x0008"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetDisableState", 0xE0003, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetEnableState", 0xE0005, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "GetStoppingState", 0xE0011, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetStoppingState", 0xE0012, {}, {}, {"read 0x2001/0x00 2"}, true, 0x0, {}),
};

// Zelta: the answers that steer a sequence, and failing reads and writes.
const std::vector<SWireRow> kZeltaScriptedRows = {
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x5002/0x01 fails 0x08000020"}, {"read 0x5002/0x02 2", "read 0x5002/0x01 2"}, false, 0x8000020, {0x202, 0x0, 0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "GetFaultState", 0xE0001, {}, {"0x2001/0x00 2 = 0x1000"}, {"read 0x2001/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "GetEnableState", 0xE0005, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "GetDisableState", 0xE0003, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "Restore", 0xB0012, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, false, 0x10000020, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0xB0013, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, false, 0x10000020, {}),
    ARVO_ROW(SScriptedRow, "Store", 0xB0011, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, false, 0x10000020, {}),
    ARVO_ROW(SScriptedRow, "Store", 0xB0011, {}, {"write 0x2005/0x01 fails 0x08000020"}, {"read 0x2001/0x00 2", "write 0x2005/0x01 4 := 0x65766173"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "SetStoppingState", 0xE0012, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2", "write 0x2000/0x00 2 := 0x0004"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetStoppingState", 0xE0011, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x2001/0x00 2 = 0x0100", "0x2001/0x00 2 = 0x0100", "0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2", "write 0x2000/0x00 2 := 0x0001", "read 0x2001/0x00 2", "read 0x2001/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x2001/0x00 2 = 0x0200"}, {"read 0x2001/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x2001/0x00 2 = 0x1000"}, {"read 0x2001/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {"0x2001/0x00 2 = 0x0200", "0x2001/0x00 2 = 0x0100"}, {"read 0x2001/0x00 2", "read 0x2000/0x00 2", "write 0x2000/0x00 2 := 0x0000"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {"0x2001/0x00 2 = 0x1000"}, {"read 0x2001/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {"0x2001/0x00 2 = 0x0000"}, {"read 0x2001/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "ReadProductCode", 0xD0004, {}, {"0x5002/0x03 fails 0x08000020"}, {"read 0x5002/0x02 2", "read 0x5002/0x03 2"}, false, 0x8000020, {0x0}),
    ARVO_ROW(SScriptedRow, "ReadRevisionNumber", 0xD0005, {}, {"0x5002/0x01 2 = 0x1234", "0x5002/0x04 2 = 0x5678"}, {"read 0x5002/0x01 2", "read 0x5002/0x04 2"}, true, 0x0, {0x12345678}),
    ARVO_ROW(SScriptedRow, "ReadDeviceName", 0xD0003, {}, {"answer InitiateSegmentedRead fails 0x08000020", "0x5000/0x00 4 = 0x4C455A"}, {"InitiateSegmentedRead nodeId=0x01 index=0x5000 subIndex=0x00", "read 0x5000/0x00 4"}, true, 0x0, {0x4C455A}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {"write 0x2000/0x00 fails 0x08000020"}, {"write 0x2000/0x00 2 := 0x0008"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {"write 0x2000/0x00 fails 0x08000020"}, {"write 0x2000/0x00 2 := 0x0000"}, false, 0x8000020, {}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0x50002, {0x1234}, {"0x2003/0x01 fails 0x05040000", "0x2003/0x01 1 = 0x00"}, {"read 0x2003/0x01 1", "read 0x2003/0x01 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x5002/0x02 fails 0x08000020"}, {"read 0x5002/0x02 2"}, false, 0x8000020, {0x0, 0x0, 0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x5002/0x04 fails 0x08000020"}, {"read 0x5002/0x02 2", "read 0x5002/0x01 2", "read 0x5002/0x03 2", "read 0x5002/0x04 2"}, false, 0x8000020, {0x202, 0x201, 0x203, 0x0}),
    ARVO_ROW(SScriptedRow, "GetObject", 0xB0001, {0x2345, 0x7, 0x1000001}, {}, {}, false, 0x10000001, {0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "SetObject", 0xB0002, {0x2345, 0x7, 0x1A2B3C4D, 0x1000001}, {}, {}, false, 0x1000000C, {0x0}),
    ARVO_ROW(SScriptedRow, "GetObject", 0xB0001, {0x2345, 0x7, 0x4}, {"0x2345/0x07 fails 0x08000020"}, {"read 0x2345/0x07 4"}, false, 0x8000020, {0x0, 0x0}),
};

// The stack timeouts the persistence commands set: the store runs under 5000 ms, the restores leave
// the stack's timeout alone.
const std::vector<SWireRow> kZeltaStackTimeoutRows = {
    ARVO_ROW(SScriptedWireRow, 0xB0011, {}, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x01 4 := 0x65766173"}, 0, {}, "CANopen",
     500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0xD0023, {}, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x01 4 := 0x65766173"}, 0, {}, "CANopen",
     500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0xB0012, {}, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x02 4 := 0x64616F6C"}, 0, {}, "CANopen",
     500, "USB", {}),
    ARVO_ROW(SScriptedWireRow, 0xB0013, {}, {}, {}, {"read 0x2001/0x00 2", "write 0x2005/0x03 4 := 0x64616F6C"}, 0, {}, "CANopen",
     500, "USB", {}),
};

// clang-format on

std::vector<SWireRow> JoinedZelta(std::vector<SWireRow> rows, const std::vector<SWireRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

const SWireFamily kZeltaScriptedFamilies[] = {
    {"Zelta", Make<CGatewayServoToZelta>,
     JoinedZelta(JoinedZelta(kZeltaPlainRows, kZeltaScriptedRows), kZeltaStackTimeoutRows)},
};
const SWireFamily kZeltaWireFamilies[] = {
    {"Zelta", Make<CGatewayServoToZelta>, PlainWireRows(kZeltaPlainRows), {}},
};

INSTANTIATE_TEST_SUITE_P(ZeltaCommands, GatewayScriptedWire, ::testing::ValuesIn(kZeltaScriptedFamilies),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ZeltaCommands, GatewayWire, ::testing::ValuesIn(kZeltaWireFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
