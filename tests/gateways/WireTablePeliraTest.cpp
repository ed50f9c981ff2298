// tests/gateways/WireTablePeliraTest.cpp
//
// Every application command of the PELIRA "DRIVE 3" gateway chain (the drive, Drive2 and Drive3
// levels) as it reaches the device layer: each object, sub-index, size and value in order, the
// register and state-machine commands with their arguments, the result, the error code and the
// return values, each access under the gateway's lock. Arguments differ from each other so that
// two swapped ones show; the scripted rows give the drive's answers that steer a sequence
// (statusword states, store and restore bits, failing reads and writes).

#include "GatewayWireTable.h"
#include "ScriptedWireDevice.h"

#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

// clang-format off
// Rows with the drive's default answers: a read gives its index and sub-index as value.
const std::vector<SWireRow> kPeliraPlainRows = {
    ARVO_ROW(SScriptedRow, "GetObject", 0x10001, {0x2345, 0x7, 0x4}, {}, {"read 0x2345/0x07 4"}, true, 0x0, {0x234507, 0x4}),
    ARVO_ROW(SScriptedRow, "GetCompleteObject", 0x10031, {0x2345, 0x6}, {}, {"InitiateSegmentedRead index=0x2345 subIndex=0x00 dataSize=0x00000006 completeAccess=0x00000001", "SegmentRead toggle=0x00000000 dataSize=0x00000006"}, true, 0x0, {0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "SetObject", 0x10002, {0x2345, 0x7, 0x1A2B3C4D, 0x3}, {}, {"write 0x2345/0x07 3 := 0x2B3C4D"}, true, 0x0, {0x3}),
    ARVO_ROW(SScriptedRow, "GetObject", 0xB0001, {0x2345, 0x7, 0x4}, {}, {"read 0x2345/0x07 4"}, true, 0x0, {0x234507, 0x4}),
    ARVO_ROW(SScriptedRow, "SetObject", 0xB0002, {0x2345, 0x7, 0x1A2B3C4D, 0x3}, {}, {"write 0x2345/0x07 3 := 0x2B3C4D"}, true, 0x0, {0x3}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {}, {"read 0x1018/0x02 4", "read 0x1018/0x03 4"}, true, 0x0, {0x10, 0x10, 0x1802, 0x1803}),
    ARVO_ROW(SScriptedRow, "GetDeviceType", 0x40002, {}, {}, {"read 0x1000/0x00 4"}, true, 0x0, {0x100000}),
    ARVO_ROW(SScriptedRow, "ResetDevice", 0x50001, {0x0, 0x1234}, {}, {"write 0x2F00/0x00 4 := 0x74657372"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0x50002, {0x1234}, {}, {"read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {}, {"write 0x10F3/0x03 1 := 0x00", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetNbOfDeviceErrors", 0x50012, {}, {}, {"read 0x10F3/0x01 1", "read 0x10F3/0x02 1", "read 0x10F3/0x03 1", "InitiateSegmentedRead index=0x10F3 subIndex=0x06 dataSize=0x0000000A completeAccess=0x00000000", "SegmentRead toggle=0x00000000 dataSize=0x0000000A"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "GetDeviceErrorCode", 0x50013, {0x1}, {}, {}, false, 0x1000000A, {0x0}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {}, {"Change ESM State state=0x0002", "read 0x6041/0x00 2"}, false, 0x1000000A, {}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "GetSerialNumber", 0x70002, {}, {}, {"InitiateSegmentedRead index=0x2100 subIndex=0x00 dataSize=0x00000008 completeAccess=0x00000000", "SegmentRead toggle=0x00000000 dataSize=0x00000008"}, true, 0x51000001, {0x0}),
    ARVO_ROW(SScriptedRow, "ProgramHardwareInfos", 0x70003, {0x1A2B, 0x3C4D5E6F, 0x4D5E6F70}, {}, {"write 0x2EF0/0x05 2 := 0x1A2B", "InitiateSegmentedWrite index=0x2EF0 subIndex=0x06 completeSize=0x00000008 dataSize=0x00000008 data={6F 5E 4D 3C 00 00 00 00}", "SegmentWrite toggle=0x00000000 moreSegments=0x00000000 dataSize=0x00000008 data={6F 5E 4D 3C 00 00 00 00}", "AbortTransfer index=0x2EF0 subIndex=0x06 abortCode=0xFFFFFFFF"}, false, 0x51000001, {}),
    ARVO_ROW(SScriptedRow, "GetMovementState", 0x90001, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "GetCurrentIs", 0x90002, {}, {}, {"read 0x6078/0x00 2"}, true, 0x0, {0x7800}),
    ARVO_ROW(SScriptedRow, "GetPositionIs", 0x90004, {}, {}, {"read 0x6064/0x00 4"}, true, 0x0, {0x606400}),
    ARVO_ROW(SScriptedRow, "GetVelocityIs", 0x90005, {}, {}, {"read 0x606C/0x00 4"}, true, 0x0, {0x606C00}),
    ARVO_ROW(SScriptedRow, "SetOperationMode", 0xA0001, {0x6}, {}, {"write 0x6060/0x00 1 := 0x06"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetCurrentMust", 0xA0011, {}, {}, {"read 0x2030/0x00 2"}, true, 0x0, {0x3000}),
    ARVO_ROW(SScriptedRow, "SetCurrentMust", 0xA0012, {0x1A2B}, {}, {"write 0x2030/0x00 2 := 0x1A2B"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetVelocityMust", 0xA0031, {}, {}, {"read 0x206B/0x00 4"}, true, 0x0, {0x206B00}),
    ARVO_ROW(SScriptedRow, "SetVelocityMust", 0xA0032, {0x1A2B3C4D}, {}, {"write 0x206B/0x00 4 := 0x1A2B3C4D"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetPositionMust", 0xA0051, {}, {}, {"read 0x2062/0x00 4"}, true, 0x0, {0x206200}),
    ARVO_ROW(SScriptedRow, "SetPositionMust", 0xA0052, {0x2B3C4D5E}, {}, {"write 0x2062/0x00 4 := 0x2B3C4D5E"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "FindHome", 0xA0081, {0x23}, {}, {"write 0x6098/0x00 1 := 0x23", "write 0x6040/0x00 2 := 0x000F", "write 0x6040/0x00 2 := 0x001F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetHomingParameter", 0xA0082, {}, {}, {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x30B1/0x00 4", "read 0x30B2/0x00 2", "read 0x30B0/0x00 4"}, true, 0x0, {0x609A00, 0x609901, 0x609902, 0x30B100, 0xB200, 0x30B000}),
    ARVO_ROW(SScriptedRow, "SetHomingParameter", 0xA0083, {0x1A2B3C4D, 0x2B3C4D5E, 0x3C4D5E6F, 0x4D5E6F70, 0x5E6F, 0x6F708192}, {}, {"write 0x609A/0x00 4 := 0x1A2B3C4D", "write 0x6099/0x01 4 := 0x2B3C4D5E", "write 0x6099/0x02 4 := 0x3C4D5E6F", "write 0x30B1/0x00 4 := 0x4D5E6F70", "write 0x30B2/0x00 2 := 0x5E6F", "write 0x30B0/0x00 4 := 0x6F708192"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "StopHoming", 0xA0084, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "DefinePosition", 0xA0085, {0x1A2B3C4D}, {}, {"write 0x30B0/0x00 4 := 0x1A2B3C4D"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetHomingState", 0xA0086, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "GetPositionProfile", 0xA0091, {}, {}, {"read 0x6081/0x00 4", "read 0x6083/0x00 4", "read 0x6084/0x00 4"}, true, 0x0, {0x608100, 0x608300, 0x608400}),
    ARVO_ROW(SScriptedRow, "GetTargetPosition", 0xA0092, {}, {}, {"read 0x607A/0x00 4"}, true, 0x0, {0x607A00}),
    ARVO_ROW(SScriptedRow, "HaltPositionMovement", 0xA0093, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetPositionProfile", 0xA0095, {0x1A2B3C4D, 0x2B3C4D5E, 0x3C4D5E6F}, {}, {"write 0x6081/0x00 4 := 0x1A2B3C4D", "write 0x6083/0x00 4 := 0x2B3C4D5E", "write 0x6084/0x00 4 := 0x3C4D5E6F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetTargetVelocity", 0xA00A1, {}, {}, {"read 0x60FF/0x00 4"}, true, 0x0, {0x60FF00}),
    ARVO_ROW(SScriptedRow, "GetVelocityProfile", 0xA00A2, {}, {}, {"read 0x6083/0x00 4", "read 0x6084/0x00 4"}, true, 0x0, {0x608300, 0x608400}),
    ARVO_ROW(SScriptedRow, "HaltVelocityMovement", 0xA00A3, {}, {}, {"write 0x6040/0x00 2 := 0x010F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "MoveWithVelocity", 0xA00A4, {0x1A2B3C4D}, {}, {"write 0x60FF/0x00 4 := 0x1A2B3C4D", "write 0x6040/0x00 2 := 0x000F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetVelocityProfile", 0xA00A5, {0x1A2B3C4D, 0x2B3C4D5E}, {}, {"write 0x6083/0x00 4 := 0x1A2B3C4D", "write 0x6084/0x00 4 := 0x2B3C4D5E"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetFaultState", 0xE0001, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "GetDisableState", 0xE0003, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "GetEnableState", 0xE0005, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "GetQuickStopState", 0xE0007, {}, {}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetQuickStopState", 0xE0008, {}, {}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "ReadVendorId", 0xD0001, {}, {}, {"read 0x1018/0x01 4"}, true, 0x0, {0x101801}),
    ARVO_ROW(SScriptedRow, "ReadDeviceType", 0xD0002, {}, {}, {"read 0x1000/0x00 4"}, true, 0x0, {0x100000}),
    ARVO_ROW(SScriptedRow, "ReadDeviceName", 0xD0003, {}, {}, {"InitiateSegmentedRead index=0x1008 subIndex=0x00 dataSize=0x00000100 completeAccess=0x00000000", "SegmentRead toggle=0x00000000 dataSize=0x00000100"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "ReadProductCode", 0xD0004, {}, {}, {"read 0x1018/0x02 4"}, true, 0x0, {0x101802}),
    ARVO_ROW(SScriptedRow, "ReadRevisionNumber", 0xD0005, {}, {}, {"read 0x1018/0x03 4"}, true, 0x0, {0x101803}),
    ARVO_ROW(SScriptedRow, "ReadSerialNumber", 0xD0006, {}, {}, {"read 0x1018/0x04 4"}, true, 0x0, {0x101804}),
    ARVO_ROW(SScriptedRow, "ReadStationId", 0xD0013, {}, {}, {"ReadRegister address=0x0010 length=0x0002"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "WriteStationId", 0xD0014, {0x1A2B}, {}, {"WriteRegister address=0x0010 length=0x0002 data={2B 1A}"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ReadDeviceType", 0xD0002, {}, {}, {}, false, 0x1000000A, {0x0}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "readEscRegister", 0x60001, {0x123, 0x4}, {}, {"ReadRegister address=0x0123 length=0x0004"}, true, 0x0, {0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "writeEscRegister", 0x60002, {0x123, 0x4, 0x1A2B3C4D}, {}, {"WriteRegister address=0x0123 length=0x0004 data={4D 3C 2B 1A}"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "Init ESM", 0x60011, {}, {}, {"Init ESM vendorId=0x00000000 productCode=0x00000000 revisionNo=0x00000000 fmmu 0={00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00} fmmu 1={00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00}"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "Change ESM State", 0x60012, {0x2}, {}, {"Change ESM State state=0x0002"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "readApplicationLayerStatus", 0x60013, {}, {}, {"ReadRegister address=0x0130 length=0x0002"}, false, 0x10000001, {0x0}),
    ARVO_ROW(SScriptedRow, "readApplicationLayerStatusCode", 0x60014, {}, {}, {"ReadRegister address=0x0134 length=0x0002"}, false, 0x10000001, {0x0}),
    ARVO_ROW(SScriptedRow, "readSoftwareVersion", 0x60021, {}, {}, {"read 0x1018/0x03 4"}, true, 0x0, {0x10}),
    ARVO_ROW(SScriptedRow, "readHardwareVersion", 0x60022, {}, {}, {"read 0x1018/0x02 4"}, true, 0x0, {0x10}),
    ARVO_ROW(SScriptedRow, "readApplicationNumber", 0x60023, {}, {}, {"read 0x1018/0x02 4"}, true, 0x0, {0x1802}),
    ARVO_ROW(SScriptedRow, "readApplicationVersion", 0x60024, {}, {}, {"read 0x1018/0x03 4"}, true, 0x0, {0x1803}),
    ARVO_ROW(SScriptedRow, "DoCurrentPulse", 0xA0021, {}, {}, {"write 0x6040/0x00 2 := 0x000F", "write 0x6040/0x00 2 := 0x001F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "DoTuning", 0xA00E1, {}, {}, {"write 0x6040/0x00 2 := 0x000F", "write 0x6040/0x00 2 := 0x001F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "InitCyclicSyncTorqueMode", 0xA0071, {0x1A2B, 0x3C4D5E6F}, {}, {"write 0x3001/0x01 2 := 0x1A2B", "write 0x3001/0x05 4 := 0x3C4D5E6F"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {0x5DC}, {}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x16CD"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetTargetTorque", 0xA0073, {}, {}, {"read 0x6071/0x00 2", "read 0x3001/0x01 2"}, true, 0x0, {0x1D0A}),
    ARVO_ROW(SScriptedRow, "GetTorqueIs", 0xA0074, {}, {}, {"read 0x6077/0x00 2", "read 0x3001/0x01 2"}, true, 0x0, {0x1E95}),};

// Rows whose answers the script gives: the states, bits, counts and failures a sequence turns on.
const std::vector<SWireRow> kPeliraScriptedRows = {
    ARVO_ROW(SScriptedRow, "Restore", 0x10003, {}, {"0x2111/0x01 4 = 0x00000004", "0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4", "read 0x2111/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Store", 0x10004, {}, {"0x2110/0x01 4 = 0x00000004", "0x2110/0x01 4 = 0x00000001"}, {"write 0x2110/0x01 4 := 0x65766173", "read 0x2110/0x01 4", "read 0x2110/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Store", 0x10004, {}, {"0x2110/0x01 4 = 0x00000002"}, {"write 0x2110/0x01 4 := 0x65766173", "read 0x2110/0x01 4"}, false, 0x51000005, {}),
    ARVO_ROW(SScriptedRow, "Store", 0x10004, {}, {"0x2110/0x01 4 = 0x00000000"}, {"write 0x2110/0x01 4 := 0x65766173", "read 0x2110/0x01 4"}, false, 0x51000005, {}),
    ARVO_ROW(SScriptedRow, "Store", 0x10004, {}, {"write 0x2110/0x01 fails 0x06010002"}, {"write 0x2110/0x01 4 := 0x65766173"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0x10005, {}, {"0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0x10005, {}, {"0x2111/0x01 4 = 0x00000002"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, false, 0x51000006, {}),
    ARVO_ROW(SScriptedRow, "Store", 0xB0011, {}, {"0x2110/0x01 4 = 0x00000001"}, {"write 0x2110/0x01 4 := 0x65766173", "read 0x2110/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Restore", 0xB0012, {}, {"0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0xB0013, {}, {"0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Store All", 0xB0021, {}, {"0x2110/0x01 4 = 0x00000001"}, {"write 0x2110/0x01 4 := 0x65766173", "read 0x2110/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "Restore All", 0xB0022, {}, {"0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x1018/0x02 4 = 0x00020005", "0x1018/0x03 4 = 0x00030007"}, {"read 0x1018/0x02 4", "read 0x1018/0x03 4"}, true, 0x0, {0x2, 0x3, 0x5, 0x7}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x1018/0x02 fails 0x08000020"}, {"read 0x1018/0x02 4"}, false, 0x8000020, {0x0, 0x0, 0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "GetVersion", 0x40001, {}, {"0x1018/0x03 fails 0x06090011"}, {"read 0x1018/0x02 4", "read 0x1018/0x03 4"}, false, 0x6090011, {0x10, 0x0, 0x1802, 0x0}),
    ARVO_ROW(SScriptedRow, "GetDeviceType", 0x40002, {}, {"0x1000/0x00 2 = 0x0192"}, {"read 0x1000/0x00 4"}, true, 0x0, {0x192}),
    ARVO_ROW(SScriptedRow, "ResetDevice", 0x50001, {0x1, 0x1234}, {"0x1001/0x00 fails 0x05040000", "0x1001/0x00 1 = 0x00"}, {"write 0x2F00/0x00 4 := 0x74657372", "read 0x1001/0x00 1", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "WaitForReboot", 0x50002, {0x1234}, {"0x1001/0x00 fails 0x05040000", "0x1001/0x00 fails 0x05040000", "0x1001/0x00 1 = 0x00"}, {"read 0x1001/0x00 1", "read 0x1001/0x00 1", "read 0x1001/0x00 1"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {"0x6041/0x00 2 = 0x0008"}, {"write 0x10F3/0x03 1 := 0x00", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "write 0x6040/0x00 2 := 0x0080"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {"write 0x10F3/0x03 fails 0x06010002"}, {"write 0x10F3/0x03 1 := 0x00"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "ClearDeviceErrors", 0x50011, {}, {"0x6041/0x00 fails 0x06040043"}, {"write 0x10F3/0x03 1 := 0x00", "read 0x6041/0x00 2"}, false, 0x6040043, {}),
    ARVO_ROW(SScriptedRow, "GetNbOfDeviceErrors", 0x50012, {}, {"0x10F3/0x01 1 = 0x00", "0x10F3/0x02 1 = 0x06", "0x10F3/0x03 1 = 0x06"}, {"read 0x10F3/0x01 1", "read 0x10F3/0x02 1", "read 0x10F3/0x03 1"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "GetNbOfDeviceErrors", 0x50012, {}, {"0x10F3/0x02 fails 0x06090011"}, {"read 0x10F3/0x01 1", "read 0x10F3/0x02 1"}, false, 0x6090011, {0x0}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {"0x6041/0x00 2 = 0x0027", "0x6041/0x00 2 = 0x0040"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {"0x6041/0x00 2 = 0x0008"}, {"read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GotoSafeState", 0x50021, {}, {"answer Change_ESM_State fails 0x05030005"}, {"Change ESM State state=0x0002"}, false, 0x5030005, {}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "ProgramHardwareInfos", 0x70003, {0x1A2B, 0x3C4D5E6F, 0x4D5E6F70}, {"answer InitiateSegmentedWrite dataSize=8", "answer SegmentWrite dataSize=8"}, {"write 0x2EF0/0x05 2 := 0x1A2B", "InitiateSegmentedWrite index=0x2EF0 subIndex=0x06 completeSize=0x00000008 dataSize=0x00000008 data={6F 5E 4D 3C 00 00 00 00}", "SegmentWrite toggle=0x00000000 moreSegments=0x00000000 dataSize=0x00000008 data={6F 5E 4D 3C 00 00 00 00}", "AbortTransfer index=0x2EF0 subIndex=0x06 abortCode=0xFFFFFFFF"}, false, 0x51000001, {}),
    ARVO_ROW(SScriptedRow, "ProgramHardwareInfos", 0x70003, {0x1A2B, 0x3C4D5E6F, 0x4D5E6F70}, {"write 0x2EF0/0x05 fails 0x06010002"}, {"write 0x2EF0/0x05 2 := 0x1A2B"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "GetMovementState", 0x90001, {}, {"0x6041/0x00 2 = 0x0637"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "GetMovementState", 0x90001, {}, {"0x6041/0x00 2 = 0x0237"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "GetMovementState", 0x90001, {}, {"0x6041/0x00 fails 0x06040043"}, {"read 0x6041/0x00 2"}, false, 0x6040043, {0x0}),
    ARVO_ROW(SScriptedRow, "GetCurrentIs", 0x90002, {}, {"0x6078/0x00 1 = 0x12"}, {"read 0x6078/0x00 2"}, true, 0x0, {0x12}),
    ARVO_ROW(SScriptedRow, "GetHomingParameter", 0xA0082, {}, {"0x30B2/0x00 fails 0x06090011"}, {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x30B1/0x00 4", "read 0x30B2/0x00 2", "read 0x30B0/0x00 4"}, true, 0x0, {0x609A00, 0x609901, 0x609902, 0x30B100, 0x0, 0x30B000}),
    ARVO_ROW(SScriptedRow, "GetHomingParameter", 0xA0082, {}, {"0x6099/0x02 fails 0x08000021"}, {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4"}, false, 0x8000021, {0x609A00, 0x609901, 0x0, 0x0, 0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "SetHomingParameter", 0xA0083, {0x1A2B3C4D, 0x2B3C4D5E, 0x3C4D5E6F, 0x4D5E6F70, 0x5E6F, 0x6F708192}, {"write 0x6099/0x02 fails 0x06090030"}, {"write 0x609A/0x00 4 := 0x1A2B3C4D", "write 0x6099/0x01 4 := 0x2B3C4D5E", "write 0x6099/0x02 4 := 0x3C4D5E6F"}, false, 0x6090030, {}),
    ARVO_ROW(SScriptedRow, "GetHomingState", 0xA0086, {}, {"0x6041/0x00 2 = 0x3237"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1, 0x0}),
    ARVO_ROW(SScriptedRow, "MoveToPosition", 0xA0094, {0x1A2B3C4D, 0x1, 0x0}, {"0x6040/0x00 2 = 0x010F", "0x6041/0x00 2 = 0x1237", "0x6041/0x00 2 = 0x0237", "0x6041/0x00 2 = 0x1237"}, {"write 0x607A/0x00 4 := 0x1A2B3C4D", "read 0x6040/0x00 2", "write 0x6040/0x00 2 := 0x010F", "read 0x6041/0x00 2", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x001F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "MoveToPosition", 0xA0094, {0x1A2B3C4D, 0x0, 0x1}, {"0x6040/0x00 2 = 0x000F", "0x6041/0x00 2 = 0x0237", "0x6041/0x00 2 = 0x1237"}, {"write 0x607A/0x00 4 := 0x1A2B3C4D", "read 0x6040/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x007F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "MoveToPosition", 0xA0094, {0x1A2B3C4D, 0x1, 0x1}, {"0x6040/0x00 2 = 0x000F", "0x6041/0x00 2 = 0x0237", "0x6041/0x00 2 = 0x1237"}, {"write 0x607A/0x00 4 := 0x1A2B3C4D", "read 0x6040/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x003F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "MoveToPosition", 0xA0094, {0x1A2B3C4D, 0x0, 0x0}, {"0x6040/0x00 2 = 0x000F", "0x6041/0x00 2 = 0x0237", "0x6041/0x00 2 = 0x1237"}, {"write 0x607A/0x00 4 := 0x1A2B3C4D", "read 0x6040/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x005F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "MoveToPosition", 0xA0094, {0x1A2B3C4D, 0x1, 0x0}, {"0x6040/0x00 fails 0x06010001"}, {"write 0x607A/0x00 4 := 0x1A2B3C4D", "read 0x6040/0x00 2"}, false, 0x6010001, {}),
    ARVO_ROW(SScriptedRow, "SetPositionProfile", 0xA0095, {0x1A2B3C4D, 0x2B3C4D5E, 0x3C4D5E6F}, {"write 0x6083/0x00 fails 0x06090031"}, {"write 0x6081/0x00 4 := 0x1A2B3C4D", "write 0x6083/0x00 4 := 0x2B3C4D5E"}, false, 0x6090031, {}),
    ARVO_ROW(SScriptedRow, "MoveWithVelocity", 0xA00A4, {0x1A2B3C4D}, {"write 0x60FF/0x00 fails 0x06090031"}, {"write 0x60FF/0x00 4 := 0x1A2B3C4D"}, false, 0x6090031, {}),
    ARVO_ROW(SScriptedRow, "GetFaultState", 0xE0001, {}, {"0x6041/0x00 2 = 0x0008"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "GetFaultState", 0xE0001, {}, {"0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {"0x6041/0x00 2 = 0x0008"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "write 0x6040/0x00 2 := 0x0080"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {"0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "ClearFault", 0xE0002, {}, {"0x6041/0x00 2 = 0x0008", "write 0x6040/0x00 fails 0x06010002"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "GetDisableState", 0xE0003, {}, {"0x6041/0x00 2 = 0x0040"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {"0x6041/0x00 2 = 0x0027", "0x6041/0x00 2 = 0x0040"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {"0x6041/0x00 2 = 0x0040"}, {"read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetDisableState", 0xE0004, {}, {"0x6041/0x00 2 = 0x0008"}, {"read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "GetEnableState", 0xE0005, {}, {"0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "GetEnableState", 0xE0005, {}, {"0x6041/0x00 2 = 0x0023"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x6041/0x00 2 = 0x0040", "0x6041/0x00 2 = 0x0021", "0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0006", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x6041/0x00 2 = 0x0023", "0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetEnableState", 0xE0006, {}, {"0x6041/0x00 2 = 0x0008"}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "GetQuickStopState", 0xE0007, {}, {"0x6041/0x00 2 = 0x0007"}, {"read 0x6041/0x00 2"}, true, 0x0, {0x1}),
    ARVO_ROW(SScriptedRow, "SetQuickStopState", 0xE0008, {}, {"0x6041/0x00 2 = 0x0027"}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0002"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetQuickStopState", 0xE0008, {}, {"0x6041/0x00 2 = 0x0023"}, {"read 0x6041/0x00 2"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetQuickStopState", 0xE0008, {}, {"0x6041/0x00 2 = 0x0040"}, {"read 0x6041/0x00 2"}, false, 0x1000000A, {}),
    ARVO_ROW(SScriptedRow, "ReadDeviceName", 0xD0003, {}, {"answer InitiateSegmentedRead fails 0x06090011", "0x1008/0x00 4 = 0x4C4550"}, {"InitiateSegmentedRead index=0x1008 subIndex=0x00 dataSize=0x00000100 completeAccess=0x00000000", "read 0x1008/0x00 4"}, true, 0x0, {0x4C4550}),
    ARVO_ROW(SScriptedRow, "ReadStationId", 0xD0013, {}, {"answer ReadRegister lengthRead=2 data={01 10}"}, {"ReadRegister address=0x0010 length=0x0002"}, true, 0x0, {0x1001}),
    ARVO_ROW(SScriptedRow, "WriteStationId", 0xD0014, {0x1A2B}, {"answer WriteRegister lengthWritten=1"}, {"WriteRegister address=0x0010 length=0x0002 data={2B 1A}"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "readEscRegister", 0x60001, {0x123, 0x4}, {"answer ReadRegister lengthRead=3 data={11 22 33 44}"}, {"ReadRegister address=0x0123 length=0x0004"}, true, 0x0, {0x3, 0x44332211}),
    ARVO_ROW(SScriptedRow, "writeEscRegister", 0x60002, {0x123, 0x4, 0x1A2B3C4D}, {"answer WriteRegister lengthWritten=3"}, {"WriteRegister address=0x0123 length=0x0004 data={4D 3C 2B 1A}"}, true, 0x0, {0x3}),
    ARVO_ROW(SScriptedRow, "readApplicationLayerStatus", 0x60013, {}, {"answer ReadRegister lengthRead=2 data={02 00}"}, {"ReadRegister address=0x0130 length=0x0002"}, true, 0x0, {0x2}),
    ARVO_ROW(SScriptedRow, "readApplicationLayerStatusCode", 0x60014, {}, {"answer ReadRegister lengthRead=2 data={1D 00}"}, {"ReadRegister address=0x0134 length=0x0002"}, true, 0x0, {0x1D}),
    ARVO_ROW(SScriptedRow, "Change ESM State", 0x60012, {0x4}, {"answer Change_ESM_State fails 0x05030005"}, {"Change ESM State state=0x0004"}, false, 0x5030005, {0x0}),
    ARVO_ROW(SScriptedRow, "readHardwareVersion", 0x60022, {}, {"0x1018/0x02 4 = 0x12345678"}, {"read 0x1018/0x02 4"}, true, 0x0, {0x1234}),
    ARVO_ROW(SScriptedRow, "readApplicationNumber", 0x60023, {}, {"0x1018/0x02 4 = 0x12345678"}, {"read 0x1018/0x02 4"}, true, 0x0, {0x5678}),
    ARVO_ROW(SScriptedRow, "readSoftwareVersion", 0x60021, {}, {"0x1018/0x03 2 = 0x5678"}, {"read 0x1018/0x03 4"}, true, 0x0, {0x0}),
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {0x5DC}, {"0x3001/0x01 2 = 0x0BB8"}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x01F4"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {0xFFF1}, {"0x3001/0x01 2 = 0x2710"}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0xFFFE"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {0x5DC}, {"0x3001/0x01 2 = 0x0000"}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x0000"}, true, 0x0, {}),
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {0x5DC}, {"0x3001/0x01 fails 0x08000022"}, {"read 0x3001/0x01 2"}, false, 0x8000022, {}),
    ARVO_ROW(SScriptedRow, "GetTargetTorque", 0xA0073, {}, {"0x6071/0x00 2 = 0x01F4", "0x3001/0x01 2 = 0x0BB8"}, {"read 0x6071/0x00 2", "read 0x3001/0x01 2"}, true, 0x0, {0x5DC}),
    ARVO_ROW(SScriptedRow, "GetTorqueIs", 0xA0074, {}, {"0x6077/0x00 2 = 0xFE0C", "0x3001/0x01 2 = 0x0BB8"}, {"read 0x6077/0x00 2", "read 0x3001/0x01 2"}, true, 0x0, {0xFA24}),
    ARVO_ROW(SScriptedRow, "GetTorqueIs", 0xA0074, {}, {"0x6077/0x00 2 = 0x01F4", "0x3001/0x01 fails 0x08000023"}, {"read 0x6077/0x00 2", "read 0x3001/0x01 2"}, false, 0x8000023, {0x0}),
    ARVO_ROW(SScriptedRow, "InitCyclicSyncTorqueMode", 0xA0071, {0x1A2B, 0x3C4D5E6F}, {"write 0x3001/0x01 fails 0x06010002"}, {"write 0x3001/0x01 2 := 0x1A2B"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "DoCurrentPulse", 0xA0021, {}, {"write 0x6040/0x00 fails 0x06010002"}, {"write 0x6040/0x00 2 := 0x000F"}, false, 0x6010002, {}),
    ARVO_ROW(SScriptedRow, "GetOperationMode", 0xA0002, {}, {"0x6060/0x00 1 = 0xFA"}, {"read 0x6060/0x00 1"}, true, 0x0, {0xFA}),
    ARVO_ROW(SScriptedRow, "readApplicationLayerStatus", 0x60013, {}, {"answer ReadRegister lengthRead=1 data={02 00}"}, {"ReadRegister address=0x0130 length=0x0002"}, false, 0x10000001, {0x0}),
    ARVO_ROW(SScriptedRow, "getEsmState", 0x60015, {}, {}, {}, false, 0x10000010, {0x0, 0x0}),
    ARVO_ROW(SScriptedRow, "readVendorId", 0x60025, {}, {}, {}, false, 0x10000010, {0x0}),
    ARVO_ROW(SScriptedRow, "GetCurrentIsAveraged", 0x90003, {}, {}, {}, false, 0x10000010, {0x0}),
    ARVO_ROW(SScriptedRow, "Load", 0x10006, {}, {}, {}, false, 0x10000010, {}),
    ARVO_ROW(SScriptedRow, "ReadVendorId", 0xD0001, {}, {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6", "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=4 data={78 56 34 12}"}, {"WriteRegister address=0x0502 length=0x0002 data={00 00}", "WriteRegister address=0x0502 length=0x0006 data={00 01 08 00 00 00}", "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0004"}, true, 0x0, {0x12345678}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "readSoftwareVersion", 0x60021, {}, {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6", "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=2 data={34 12}"}, {"WriteRegister address=0x0502 length=0x0002 data={00 00}", "WriteRegister address=0x0502 length=0x0006 data={00 01 0D 00 00 00}", "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0002"}, true, 0x0, {0x1234}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "readHardwareVersion", 0x60022, {}, {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6", "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=2 data={00 33}"}, {"WriteRegister address=0x0502 length=0x0002 data={00 00}", "WriteRegister address=0x0502 length=0x0006 data={00 01 0B 00 00 00}", "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0002"}, true, 0x0, {0x3300}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "readApplicationNumber", 0x60023, {}, {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6", "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=2 data={03 00}"}, {"WriteRegister address=0x0502 length=0x0002 data={00 00}", "WriteRegister address=0x0502 length=0x0006 data={00 01 0A 00 00 00}", "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0002"}, true, 0x0, {0x0003}, "EtherCAT-CoE"),
    ARVO_ROW(SScriptedRow, "readApplicationVersion", 0x60024, {}, {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6", "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=2 data={07 00}"}, {"WriteRegister address=0x0502 length=0x0002 data={00 00}", "WriteRegister address=0x0502 length=0x0006 data={00 01 0C 00 00 00}", "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0002"}, true, 0x0, {0x0007}, "EtherCAT-CoE"),
    // Over the serial stack on USB the restore touches no frame timeout: the drive has none to raise.
    ARVO_ROW(SScriptedRow, "RestoreFactory", 0x10005, {}, {"0x2111/0x01 4 = 0x00000001"}, {"write 0x2111/0x01 4 := 0x64616F6C", "read 0x2111/0x01 4"}, true, 0x0, {}, "DRAVO SERIAL V2"),
    // SetTargetTorque: a torque beyond the 16 bits of 0x6071 (257 mA nominal) is refused after the read it is computed from.
    ARVO_ROW(SScriptedRow, "SetTargetTorque", 0xA0072, {8422}, {"0x3001/0x01 2 = 0x0101"}, {"read 0x3001/0x01 2"}, false, 0x1000000C, {}),
};
// clang-format on

std::vector<SWireRow> AllPeliraRows()
{
    // Starts from a copy, as the plain table is needed by itself for the second family below. Its
    // rows have an empty script, so their values follow from the default answer, index and
    // sub-index cut to the size read. For 0x3001/0x01 that is 0x300101, and two bytes of it leave
    // 0x0101, or 257. SetTargetTorque with 0x5DC (1500) therefore expects 1500 * 1000 / 257 =
    // 5836.6, rounded to 5837, which is the 0x16CD written to 0x6071.
    std::vector<SWireRow> rows = kPeliraPlainRows;
    // Scripted answers for the same object are taken in the order listed. Store, for example,
    // reads 0x2110/0x01 again after the answer 4 and succeeds on 1, while 2 or 0 ends it with
    // 0x51000005. A scripted failure mostly ends the sequence, so the expected accesses stop
    // there. Two rows show exceptions: GetHomingParameter goes on with a 0 when 0x30B2 fails, and
    // ReadDeviceName falls back to a plain read when the segmented one cannot be started.
    rows.insert(rows.end(), kPeliraScriptedRows.begin(), kPeliraScriptedRows.end());
    // Nothing is merged or dropped: a command may have several rows, as Store 0x10004 has four,
    // each with another script. The scripted torque rows fix the arithmetic that the defaults
    // cannot show. With 0x3001/0x01 at 3000, 1500 becomes 500; with 10000, -15 gives -1.5 and is
    // written as -2 (0xFFFE), so halves round away from zero; with 0 the written value is 0; and
    // with 257, 8422 gives about 32770, above 32767, and is refused before any write.
    return rows;
}

// AllPeliraRows runs while this constant is initialised and reads both tables, so they have to
// stay above it in the same file: constants of one file are initialised from top to bottom, and a
// table further down would still be unbuilt when it is copied. All rows sit in one family with one
// gateway maker, so a row added to either table is picked up here without a further change.
const SWireFamily kPeliraScriptedFamilies[] = {{"Pelira", Make<CGatewayDrive3ToPelira>, AllPeliraRows()}};
// Takes the plain table alone, because the scripted expectations hold just with their scripts.
// GetFaultState shows it: with the default answer for 0x6041, cut to 0x4100, the fault state is 0,
// while the scripted row with statusword 0x0008 expects 1. A new row whose result depends on a
// particular answer of the drive therefore belongs in the scripted table; put into the plain one,
// it would run in this family too.
const SWireFamily kPeliraWireFamilies[] = {{"Pelira", Make<CGatewayDrive3ToPelira>, PlainWireRows(kPeliraPlainRows), {}}};

// The parameter is a whole family, not a row, so the rows do not appear as separate tests that can
// be filtered by name. The lambda makes the family's name the last part of the test name, here
// Pelira. GoogleTest needs these names to be unique within one instantiation and made of letters,
// digits and underscores, so a second family in the array needs its own name, without spaces or
// hyphens.
INSTANTIATE_TEST_SUITE_P(PeliraCommands, GatewayScriptedWire, ::testing::ValuesIn(kPeliraScriptedFamilies),
                         [](const auto& info) { return std::string(info.param.name); });
// The prefix PeliraCommands and the family name Pelira are the same as above without a clash,
// because the suite is a different one and is part of the full test name. The plain rows are thus
// used by both suites, and a change to one of them can make both fail; the scripted rows are used
// by the first alone.
INSTANTIATE_TEST_SUITE_P(PeliraCommands, GatewayWire, ::testing::ValuesIn(kPeliraWireFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
