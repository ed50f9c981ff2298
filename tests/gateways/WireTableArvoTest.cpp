// tests/gateways/WireTableArvoTest.cpp
//
// What every application command of the first-generation ARVO's drive gateway (with the data
// recorder of its "VAVAD 2" gateway) puts on the wire: each access's object, sub-index, size and
// value in order, its outcome and error code and what it returns. Arguments are distinct per
// argument and reads answer their own index and sub-index unless a row scripts the answer, so
// that two arguments or two sub-indices trading places show.

#include "ArvoScriptedWireTable.h"
#include "NodeSegmentReadRows.h"

#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Expected when a command gives up without a device error to pass on. The enable rows end with it
// when the statusword shows 0x0000, 0x0008 or 0x000F, since no controlword leads from there to
// 0x0027, and nothing is written after that first read. The disable and safe state rows differ:
// 0x0008 counts as already disabled and succeeds without a write, while 0x000F and 0x0000 fail
// with this code. Commands 0x10021 and 0x10022 expect it too, with no access at all and their
// results 0.
constexpr uint32_t kArvoCommandFailed = 0x1000000A;
// A value refused by the gateway itself, so the rows that expect it list no access. The name
// stands only in the row for 33333, a bit rate without a code in the rate object. Three more rows
// spell the same number out as 0x1000000C: the gain 0x10000, one more than 16 bits hold, and the
// edge type and node id 0x100, one more than a byte holds. A change of this code has to reach
// those three literals as well.
constexpr uint32_t kArvoBadParameter = 0x1000000C;
// Expected from the gateway setting commands 0xF0001 and 0xF0002 on the default stack, with an
// empty access list. The refused get still scripts an answer for 0x2001/0x00, so a read that went
// out by mistake would be answered and would show in the list instead of failing for some other
// reason. On the "DRAVO_RS232" stack the same get succeeds, reads 0x2001/0x00 from node 0 and
// turns the code 2 into 500000.
constexpr uint32_t kArvoNotSupported = 0x10000010;
// Expected for a controller and gain pair that maps to no object entry. Controllers 1, 10 and 20
// lead to 0x60F6, 0x60F9 and 0x60FB. Gains 1 and 2 exist for all three, while 3, 10 and 11 exist
// for controller 20 only and land on sub-indices 3, 4 and 5, so a gain number can't be used as a
// sub-index: {20, 10} goes to 0x60FB/0x04, but {20, 4} is refused. An unknown controller such as 2
// gives the same code. The refusal comes before any access, and the get returns 0.
constexpr uint32_t kArvoGainNotSupported = 0x5100000B;
// The CANopen abort code that scripted failures answer with and that the command must hand on
// unchanged. The scripts hold it as text ("! 0x06090011"), so this constant and those strings have
// to change together. A failed access is expected twice in the list: once as the access and once
// as the "ReadODObject" or "WriteODObject" line with its parameters. Commands that read several
// objects keep what they had: when the fourth motor read fails, the first three values are still
// returned and the rest are 0.
constexpr uint32_t kArvoAbort = 0x06090011;

// clang-format off
const std::vector<SWireRow> kArvoConfigurationRows = {
    // Regulator gains and feed forward: "P", "I", "D" to sub-indices 1, 2, 3.
    ARVO_ROW(SScriptedWireRow, 0x20001, {0x1101, 0x1202, 0x1303}, {}, {},
     {"write 0x60FB/0x01 2 := 0x1101", "write 0x60FB/0x02 2 := 0x1202", "write 0x60FB/0x03 2 := 0x1303"}),
    ARVO_ROW(SScriptedWireRow, 0x20002, {}, {}, {}, {"read 0x60FB/0x01 2", "read 0x60FB/0x02 2", "read 0x60FB/0x03 2"}, 0,
     {0xFB01, 0xFB02, 0xFB03}),
    ARVO_ROW(SScriptedWireRow, 0x20003, {0x1104, 0x1205}, {}, {}, {"write 0x60FB/0x04 2 := 0x1104", "write 0x60FB/0x05 2 := 0x1205"}),
    ARVO_ROW(SScriptedWireRow, 0x20004, {}, {}, {}, {"read 0x60FB/0x04 2", "read 0x60FB/0x05 2"}, 0, {0xFB04, 0xFB05}),
    ARVO_ROW(SScriptedWireRow, 0x20011, {0x1101, 0x1202}, {}, {}, {"write 0x60F9/0x01 2 := 0x1101", "write 0x60F9/0x02 2 := 0x1202"}),
    ARVO_ROW(SScriptedWireRow, 0x20012, {}, {}, {}, {"read 0x60F9/0x01 2", "read 0x60F9/0x02 2"}, 0, {0xF901, 0xF902}),
    ARVO_ROW(SScriptedWireRow, 0x20021, {0x1101, 0x1202}, {}, {}, {"write 0x60F6/0x01 2 := 0x1101", "write 0x60F6/0x02 2 := 0x1202"}),
    ARVO_ROW(SScriptedWireRow, 0x20022, {}, {}, {}, {"read 0x60F6/0x01 2", "read 0x60F6/0x02 2"}, 0, {0xF601, 0xF602}),
    // Limits.
    ARVO_ROW(SScriptedWireRow, 0x20031, {0x12345678}, {}, {}, {"write 0x6065/0x00 4 := 0x12345678"}),
    ARVO_ROW(SScriptedWireRow, 0x20032, {}, {}, {}, {"read 0x6065/0x00 4"}, 0, {0x606500}),
    ARVO_ROW(SScriptedWireRow, 0x20033, {0x12345678}, {}, {}, {"write 0x607F/0x00 4 := 0x12345678"}),
    ARVO_ROW(SScriptedWireRow, 0x20034, {}, {}, {}, {"read 0x607F/0x00 4"}, 0, {0x607F00}),
    // Motor.
    ARVO_ROW(SScriptedWireRow, 0x20051, {0x1111, 0x2222, 0x3333, 0x44, 0x5555}, {}, {},
     {"write 0x6402/0x00 2 := 0x1111", "write 0x6410/0x01 2 := 0x2222", "write 0x6410/0x02 2 := 0x3333",
      "write 0x6410/0x03 1 := 0x44", "write 0x6410/0x05 2 := 0x5555"}),
    ARVO_ROW(SScriptedWireRow, 0x20052, {}, {}, {},
     {"read 0x6402/0x00 2", "read 0x6410/0x01 2", "read 0x6410/0x02 2", "read 0x6410/0x03 1", "read 0x6410/0x05 2"},
     0, {0x0200, 0x1001, 0x1002, 0x03, 0x1005}),
    // The fourth read fails: the command fails with its error and returns what it read before.
    ARVO_ROW(SScriptedWireRow, 0x20052, {}, {}, {"read 0x6410/0x03 ! 0x06090011"},
     {"read 0x6402/0x00 2", "read 0x6410/0x01 2", "read 0x6410/0x02 2", "read 0x6410/0x03 1",
      "ReadODObject nodeId=0x0001 index=0x6410 subIndex=0x0003 nbOfBytesToRead=0x0001"},
     kArvoAbort, {0x0200, 0x1001, 0x1002, 0, 0}),
    ARVO_ROW(SScriptedWireRow, 0x20053, {0x1111}, {}, {}, {"write 0x6402/0x00 2 := 0x1111"}),
    ARVO_ROW(SScriptedWireRow, 0x20054, {}, {}, {}, {"read 0x6402/0x00 2"}, 0, {0x0200}),
    ARVO_ROW(SScriptedWireRow, 0x20055, {0x1111, 0x2222, 0x3333}, {}, {},
     {"write 0x6410/0x01 2 := 0x1111", "write 0x6410/0x02 2 := 0x2222", "write 0x6410/0x05 2 := 0x3333"}),
    ARVO_ROW(SScriptedWireRow, 0x20056, {}, {}, {}, {"read 0x6410/0x01 2", "read 0x6410/0x02 2", "read 0x6410/0x05 2"}, 0,
     {0x1001, 0x1002, 0x1005}),
    ARVO_ROW(SScriptedWireRow, 0x20057, {0x1111, 0x2222, 0x3333, 0x44}, {}, {},
     {"write 0x6410/0x01 2 := 0x1111", "write 0x6410/0x02 2 := 0x2222", "write 0x6410/0x05 2 := 0x3333",
      "write 0x6410/0x03 1 := 0x44"}),
    ARVO_ROW(SScriptedWireRow, 0x20058, {}, {}, {},
     {"read 0x6410/0x01 2", "read 0x6410/0x02 2", "read 0x6410/0x05 2", "read 0x6410/0x03 1"}, 0,
     {0x1001, 0x1002, 0x1005, 0x03}),
    // Position sensor.
    ARVO_ROW(SScriptedWireRow, 0x20061, {0x1111, 0x2222}, {}, {}, {"write 0x2210/0x01 2 := 0x1111", "write 0x2210/0x02 2 := 0x2222"}),
    ARVO_ROW(SScriptedWireRow, 0x20062, {}, {}, {}, {"read 0x2210/0x01 2", "read 0x2210/0x02 2"}, 0, {0x1001, 0x1002}),
    ARVO_ROW(SScriptedWireRow, 0x20063, {0x2222}, {}, {}, {"write 0x2210/0x02 2 := 0x2222"}),
    ARVO_ROW(SScriptedWireRow, 0x20064, {}, {}, {}, {"read 0x2210/0x02 2"}, 0, {0x1002}),
    // The sensor polarity word 0x2210/0x04: bit 0 the incremental encoder, bit 1 the Hall sensors.
    ARVO_ROW(SScriptedWireRow, 0x20065, {0x12345678, 1}, {"0x2210/0x04 2 := 0x0002"}, {},
     {"write 0x2210/0x01 4 := 0x12345678", "read 0x2210/0x04 2", "write 0x2210/0x04 2 := 0x0003"}),
    ARVO_ROW(SScriptedWireRow, 0x20065, {0x12345678, 0}, {"0x2210/0x04 2 := 0x0003"}, {},
     {"write 0x2210/0x01 4 := 0x12345678", "read 0x2210/0x04 2", "write 0x2210/0x04 2 := 0x0002"}),
    ARVO_ROW(SScriptedWireRow, 0x20066, {}, {"0x2210/0x04 2 := 0x0001"}, {}, {"read 0x2210/0x01 4", "read 0x2210/0x04 2"}, 0, {0x221001, 1}),
    ARVO_ROW(SScriptedWireRow, 0x20066, {}, {"0x2210/0x04 2 := 0x0002"}, {}, {"read 0x2210/0x01 4", "read 0x2210/0x04 2"}, 0, {0x221001, 0}),
    ARVO_ROW(SScriptedWireRow, 0x20067, {1}, {"0x2210/0x04 2 := 0x0001"}, {}, {"read 0x2210/0x04 2", "write 0x2210/0x04 2 := 0x0003"}),
    ARVO_ROW(SScriptedWireRow, 0x20067, {0}, {"0x2210/0x04 2 := 0x0003"}, {}, {"read 0x2210/0x04 2", "write 0x2210/0x04 2 := 0x0001"}),
    ARVO_ROW(SScriptedWireRow, 0x20068, {}, {"0x2210/0x04 2 := 0x0002"}, {}, {"read 0x2210/0x04 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0x20068, {}, {"0x2210/0x04 2 := 0x0001"}, {}, {"read 0x2210/0x04 2"}, 0, {0}),
    // Controller gains: "EController" selects the object, "EGain" the sub-index.
    ARVO_ROW(SScriptedWireRow, 0x20081, {1, 1, 0x1234}, {}, {}, {"write 0x60F6/0x01 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {1, 2, 0x1234}, {}, {}, {"write 0x60F6/0x02 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {10, 1, 0x1234}, {}, {}, {"write 0x60F9/0x01 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {10, 2, 0x1234}, {}, {}, {"write 0x60F9/0x02 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 1, 0x1234}, {}, {}, {"write 0x60FB/0x01 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 2, 0x1234}, {}, {}, {"write 0x60FB/0x02 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 3, 0x1234}, {}, {}, {"write 0x60FB/0x03 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 10, 0x1234}, {}, {}, {"write 0x60FB/0x04 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 11, 0x1234}, {}, {}, {"write 0x60FB/0x05 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x20081, {20, 4, 0x1234}, {}, {}, {}, kArvoGainNotSupported),
    ARVO_ROW(SScriptedWireRow, 0x20081, {1, 3, 0x1234}, {}, {}, {}, kArvoGainNotSupported),
    ARVO_ROW(SScriptedWireRow, 0x20081, {2, 1, 0x1234}, {}, {}, {}, kArvoGainNotSupported),
    ARVO_ROW(SScriptedWireRow, 0x20082, {1, 1}, {}, {}, {"read 0x60F6/0x01 2"}, 0, {0xF601}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {1, 2}, {}, {}, {"read 0x60F6/0x02 2"}, 0, {0xF602}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {10, 1}, {}, {}, {"read 0x60F9/0x01 2"}, 0, {0xF901}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {10, 2}, {}, {}, {"read 0x60F9/0x02 2"}, 0, {0xF902}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 1}, {}, {}, {"read 0x60FB/0x01 2"}, 0, {0xFB01}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 2}, {}, {}, {"read 0x60FB/0x02 2"}, 0, {0xFB02}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 3}, {}, {}, {"read 0x60FB/0x03 2"}, 0, {0xFB03}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 10}, {}, {}, {"read 0x60FB/0x04 2"}, 0, {0xFB04}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 11}, {}, {}, {"read 0x60FB/0x05 2"}, 0, {0xFB05}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {20, 4}, {}, {}, {}, kArvoGainNotSupported, {0}),
    ARVO_ROW(SScriptedWireRow, 0x20082, {10, 3}, {}, {}, {}, kArvoGainNotSupported, {0}),
    // The current set value, signed.
    ARVO_ROW(SScriptedWireRow, 0xA0011, {}, {}, {}, {"read 0x2030/0x00 2"}, 0, {0x3000}),
    ARVO_ROW(SScriptedWireRow, 0xA0012, {0xFFFB}, {}, {}, {"write 0x2030/0x00 2 := 0xFFFB"}),
    // MoveToPosition: the target, then one controlword by "absolute" and "immediately".
    ARVO_ROW(SScriptedWireRow, 0xA0094, {0xFFFFFC18, 1, 1}, {}, {}, {"write 0x607A/0x00 4 := 0xFFFFFC18", "write 0x6040/0x00 2 := 0x003F"}),
    ARVO_ROW(SScriptedWireRow, 0xA0094, {0xFFFFFC18, 1, 0}, {}, {}, {"write 0x607A/0x00 4 := 0xFFFFFC18", "write 0x6040/0x00 2 := 0x001F"}),
    ARVO_ROW(SScriptedWireRow, 0xA0094, {0xFFFFFC18, 0, 1}, {}, {}, {"write 0x607A/0x00 4 := 0xFFFFFC18", "write 0x6040/0x00 2 := 0x007F"}),
    ARVO_ROW(SScriptedWireRow, 0xA0094, {0xFFFFFC18, 0, 0}, {}, {}, {"write 0x607A/0x00 4 := 0xFFFFFC18", "write 0x6040/0x00 2 := 0x005F"}),
    // SetControllerGain: a gain wider than its 16-bit entry is refused before any write.
    ARVO_ROW(SScriptedWireRow, 0x20081, {1, 1, 0x10000}, {}, {}, {}, 0x1000000C),
};

// Several answers for one object are used up in order, one per read, so their number also fixes
// how often a command polls. With 0x0040, 0x0040, 0x0021, 0x0023, 0x0027 the enable command writes
// 0x0006 after the first read, reads twice until 0x0021 shows, writes 0x000F and reads twice more
// until 0x0027. Status bits outside the state must not matter: 0x0237 counts as 0x0027. Bit 5
// separates 0x0217, quick stop, from 0x0237, enabled, yet is ignored in 0x0260, which counts as
// 0x0040. For 0x90001 bit 10 decides: 0x0437 gives 1, 0x1B37 gives 0.
const std::vector<SWireRow> kArvoStateAndMotionRows = {
    // State getters: the statusword reduced to its state (bit 5 dropped where it means nothing).
    ARVO_ROW(SScriptedWireRow, 0xE0001, {}, {"0x6041/0x00 2 := 0x0228"}, {}, {"read 0x6041/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0xE0001, {}, {"0x6041/0x00 2 := 0x0227"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0xE0003, {}, {"0x6041/0x00 2 := 0x0260"}, {}, {"read 0x6041/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0xE0003, {}, {"0x6041/0x00 2 := 0x0221"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0xE0005, {}, {"0x6041/0x00 2 := 0x0237"}, {}, {"read 0x6041/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0xE0005, {}, {"0x6041/0x00 2 := 0x0233"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0xE0007, {}, {"0x6041/0x00 2 := 0x0217"}, {}, {"read 0x6041/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0xE0007, {}, {"0x6041/0x00 2 := 0x0237"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    // SetEnableState by the state it finds.
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0027"}, {}, {"read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0040", "0x6041/0x00 2 := 0x0021", "0x6041/0x00 2 := 0x0027"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0006", "read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F",
      "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0023", "0x6041/0x00 2 := 0x0027"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0021", "0x6041/0x00 2 := 0x0027"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0007", "0x6041/0x00 2 := 0x0027"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0008"}, {}, {"read 0x6041/0x00 2"}, kArvoCommandFailed),
    // SetQuickStopState writes the quick stop in operation enabled only.
    ARVO_ROW(SScriptedWireRow, 0xE0008, {}, {"0x6041/0x00 2 := 0x0027"}, {}, {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0002"}),
    ARVO_ROW(SScriptedWireRow, 0xE0008, {}, {"0x6041/0x00 2 := 0x0023"}, {}, {"read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0008, {}, {"0x6041/0x00 2 := 0x0007"}, {}, {"read 0x6041/0x00 2"}),
    // GotoSafeState and SetDisableState: disable voltage and wait for switch on disabled.
    ARVO_ROW(SScriptedWireRow, 0x50021, {}, {"0x6041/0x00 2 := 0x0027", "0x6041/0x00 2 := 0x0040"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x0023", "0x6041/0x00 2 := 0x0040"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x0008"}, {}, {"read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x0040"}, {}, {"read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x000F"}, {}, {"read 0x6041/0x00 2"}, kArvoCommandFailed),
    // Motion information.
    ARVO_ROW(SScriptedWireRow, 0x90001, {}, {"0x6041/0x00 2 := 0x0437"}, {}, {"read 0x6041/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0x90001, {}, {"0x6041/0x00 2 := 0x1B37"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0x90002, {}, {}, {}, {"read 0x6078/0x00 2"}, 0, {0x7800}),
    ARVO_ROW(SScriptedWireRow, 0x90003, {}, {}, {}, {"read 0x2027/0x00 2"}, 0, {0x2700}),
    ARVO_ROW(SScriptedWireRow, 0x90004, {}, {}, {}, {"read 0x6064/0x00 4"}, 0, {0x606400}),
    ARVO_ROW(SScriptedWireRow, 0x90005, {}, {}, {}, {"read 0x606C/0x00 4"}, 0, {0x606C00}),
    ARVO_ROW(SScriptedWireRow, 0x90006, {}, {}, {}, {"read 0x2028/0x00 4"}, 0, {0x202800}),
    // Operation mode and set values.
    ARVO_ROW(SScriptedWireRow, 0xA0001, {0xFA}, {}, {}, {"write 0x6060/0x00 1 := 0xFA"}),
    ARVO_ROW(SScriptedWireRow, 0xA0002, {}, {"0x6061/0x00 1 := 0xFD"}, {}, {"read 0x6061/0x00 1"}, 0, {0xFD}),
    ARVO_ROW(SScriptedWireRow, 0xA0031, {}, {}, {}, {"read 0x206B/0x00 4"}, 0, {0x206B00}),
    ARVO_ROW(SScriptedWireRow, 0xA0032, {0x87654321}, {}, {}, {"write 0x206B/0x00 4 := 0x87654321"}),
    ARVO_ROW(SScriptedWireRow, 0xA0051, {}, {}, {}, {"read 0x2062/0x00 4"}, 0, {0x206200}),
    ARVO_ROW(SScriptedWireRow, 0xA0052, {0x87654321}, {}, {}, {"write 0x2062/0x00 4 := 0x87654321"}),
    // Homing: FindHome reads the controlword back until bit 12 is clear, within the stack's timeout.
    ARVO_ROW(SScriptedWireRow, 0xA0081, {0xFD}, {}, {},
     {"write 0x6098/0x00 1 := 0xFD", "write 0x6040/0x00 2 := 0x000F", "read 0x6040/0x00 2",
      "write 0x6040/0x00 2 := 0x001F"}),
    ARVO_ROW(SScriptedWireRow, 0xA0081, {0xFD}, {}, {}, {"write 0x6098/0x00 1 := 0xFD", "write 0x6040/0x00 2 := 0x000F",
      "write 0x6040/0x00 2 := 0x001F"}, 0, {}, "CANopen", 0),
    ARVO_ROW(SScriptedWireRow, 0xA0082, {}, {}, {},
     {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x607C/0x00 4", "read 0x2080/0x00 2",
      "read 0x2081/0x00 4"},
     0, {0x609A00, 0x609901, 0x609902, 0x607C00, 0x8000, 0x208100}),
    // Without the home position object the command succeeds with 0; a failed threshold read goes on.
    ARVO_ROW(SScriptedWireRow, 0xA0082, {}, {}, {"read 0x2081/0x00 ! 0x0F00FFF5"},
     {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x607C/0x00 4", "read 0x2080/0x00 2",
      "read 0x2081/0x00 4", "ReadODObject nodeId=0x0001 index=0x2081 subIndex=0x0000 nbOfBytesToRead=0x0004"},
     0, {0x609A00, 0x609901, 0x609902, 0x607C00, 0x8000, 0}),
    ARVO_ROW(SScriptedWireRow, 0xA0082, {}, {}, {"read 0x2080/0x00 ! 0x06090011"},
     {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x607C/0x00 4", "read 0x2080/0x00 2",
      "ReadODObject nodeId=0x0001 index=0x2080 subIndex=0x0000 nbOfBytesToRead=0x0002", "read 0x2081/0x00 4"},
     0, {0x609A00, 0x609901, 0x609902, 0x607C00, 0, 0x208100}),
    ARVO_ROW(SScriptedWireRow, 0xA0082, {}, {}, {"read 0x2081/0x00 ! 0x06090011"},
     {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4", "read 0x607C/0x00 4", "read 0x2080/0x00 2",
      "read 0x2081/0x00 4", "ReadODObject nodeId=0x0001 index=0x2081 subIndex=0x0000 nbOfBytesToRead=0x0004"},
     kArvoAbort, {0x609A00, 0x609901, 0x609902, 0x607C00, 0x8000, 0}),
    ARVO_ROW(SScriptedWireRow, 0xA0082, {}, {}, {"read 0x6099/0x02 ! 0x06090011"},
     {"read 0x609A/0x00 4", "read 0x6099/0x01 4", "read 0x6099/0x02 4",
      "ReadODObject nodeId=0x0001 index=0x6099 subIndex=0x0002 nbOfBytesToRead=0x0004"},
     kArvoAbort, {0x609A00, 0x609901, 0, 0, 0, 0}),
    ARVO_ROW(SScriptedWireRow, 0xA0083, {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x5555, 0x66666666}, {}, {},
     {"write 0x609A/0x00 4 := 0x11111111", "write 0x6099/0x01 4 := 0x22222222", "write 0x6099/0x02 4 := 0x33333333",
      "write 0x607C/0x00 4 := 0x44444444", "write 0x2080/0x00 2 := 0x5555", "write 0x2081/0x00 4 := 0x66666666"}),
    ARVO_ROW(SScriptedWireRow, 0xA0083, {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x5555, 0x66666666}, {},
     {"write 0x2081/0x00 ! 0x0F00FFF5"},
     {"write 0x609A/0x00 4 := 0x11111111", "write 0x6099/0x01 4 := 0x22222222", "write 0x6099/0x02 4 := 0x33333333",
      "write 0x607C/0x00 4 := 0x44444444", "write 0x2080/0x00 2 := 0x5555", "write 0x2081/0x00 4 := 0x66666666",
      "WriteODObject nodeId=0x0001 index=0x2081 subIndex=0x0000 nbOfBytesToWrite=0x0004 segmentByteLength=0x0004 "
      "data={66 66 66 66} signedDataType=0x00000000"}),
    ARVO_ROW(SScriptedWireRow, 0xA0083, {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x5555, 0x66666666}, {},
     {"write 0x2080/0x00 ! 0x06090011"},
     {"write 0x609A/0x00 4 := 0x11111111", "write 0x6099/0x01 4 := 0x22222222", "write 0x6099/0x02 4 := 0x33333333",
      "write 0x607C/0x00 4 := 0x44444444", "write 0x2080/0x00 2 := 0x5555",
      "WriteODObject nodeId=0x0001 index=0x2080 subIndex=0x0000 nbOfBytesToWrite=0x0002 segmentByteLength=0x0002 "
      "data={55 55} signedDataType=0x00000000"},
     kArvoAbort),
    ARVO_ROW(SScriptedWireRow, 0xA0084, {}, {}, {"write 0x6040/0x00 ! 0x06090011"},
     {"write 0x6040/0x00 2 := 0x001F",
      "WriteODObject nodeId=0x0001 index=0x6040 subIndex=0x0000 nbOfBytesToWrite=0x0002 segmentByteLength=0x0002 "
      "data={1F 00} signedDataType=0x00000000"},
     kArvoAbort),
    ARVO_ROW(SScriptedWireRow, 0xA0085, {0x12345678}, {}, {}, {"write 0x2081/0x00 4 := 0x12345678"}),
    ARVO_ROW(SScriptedWireRow, 0xA0085, {0x12345678}, {}, {"write 0x2081/0x00 ! 0x0F00FFF5"},
     {"write 0x2081/0x00 4 := 0x12345678",
      "WriteODObject nodeId=0x0001 index=0x2081 subIndex=0x0000 nbOfBytesToWrite=0x0004 segmentByteLength=0x0004 "
      "data={78 56 34 12} signedDataType=0x00000000"}),
    ARVO_ROW(SScriptedWireRow, 0xA0086, {}, {"0x6041/0x00 2 := 0x1437"}, {}, {"read 0x6041/0x00 2"}, 0, {1, 0}),
    ARVO_ROW(SScriptedWireRow, 0xA0086, {}, {"0x6041/0x00 2 := 0x2C37"}, {}, {"read 0x6041/0x00 2"}, 0, {0, 0}),
    // Profile position and profile velocity.
    ARVO_ROW(SScriptedWireRow, 0xA0091, {}, {}, {}, {"read 0x6081/0x00 4", "read 0x6083/0x00 4", "read 0x6084/0x00 4"}, 0,
     {0x608100, 0x608300, 0x608400}),
    ARVO_ROW(SScriptedWireRow, 0xA0092, {}, {}, {}, {"read 0x607A/0x00 4"}, 0, {0x607A00}),
    ARVO_ROW(SScriptedWireRow, 0xA0095, {0x11111111, 0x22222222, 0x33333333}, {}, {},
     {"write 0x6081/0x00 4 := 0x11111111", "write 0x6083/0x00 4 := 0x22222222", "write 0x6084/0x00 4 := 0x33333333"}),
    ARVO_ROW(SScriptedWireRow, 0xA0096, {0x12345678, 0x9ABC}, {}, {}, {"write 0x6067/0x00 4 := 0x12345678", "write 0x6068/0x00 2 := 0x9ABC"}),
    ARVO_ROW(SScriptedWireRow, 0xA00A1, {}, {}, {}, {"read 0x60FF/0x00 4"}, 0, {0x60FF00}),
    ARVO_ROW(SScriptedWireRow, 0xA00A2, {}, {}, {}, {"read 0x6083/0x00 4", "read 0x6084/0x00 4"}, 0, {0x608300, 0x608400}),
    ARVO_ROW(SScriptedWireRow, 0xA00A4, {0xFFFFFF9C}, {}, {}, {"write 0x60FF/0x00 4 := 0xFFFFFF9C", "write 0x6040/0x00 2 := 0x000F"}),
    ARVO_ROW(SScriptedWireRow, 0xA00A5, {0x11111111, 0x22222222}, {}, {},
     {"write 0x6083/0x00 4 := 0x11111111", "write 0x6084/0x00 4 := 0x22222222"}),
    // A failed statusword read fails the state and motion queries with its code, the answers 0.
    ARVO_ROW(SScriptedWireRow, 0xE0001, {}, {}, {"read 0x6041/0x00 ! 0x06090011"},
     {"read 0x6041/0x00 2", "ReadODObject nodeId=0x0001 index=0x6041 subIndex=0x0000 nbOfBytesToRead=0x0002"},
     kArvoAbort, {0}),
    ARVO_ROW(SScriptedWireRow, 0xE0007, {}, {}, {"read 0x6041/0x00 ! 0x06090011"},
     {"read 0x6041/0x00 2", "ReadODObject nodeId=0x0001 index=0x6041 subIndex=0x0000 nbOfBytesToRead=0x0002"},
     kArvoAbort, {0}),
    ARVO_ROW(SScriptedWireRow, 0x90001, {}, {}, {"read 0x6041/0x00 ! 0x06090011"},
     {"read 0x6041/0x00 2", "ReadODObject nodeId=0x0001 index=0x6041 subIndex=0x0000 nbOfBytesToRead=0x0002"},
     kArvoAbort, {0}),
    ARVO_ROW(SScriptedWireRow, 0xA0086, {}, {}, {"read 0x6041/0x00 ! 0x06090011"},
     {"read 0x6041/0x00 2", "ReadODObject nodeId=0x0001 index=0x6041 subIndex=0x0000 nbOfBytesToRead=0x0002"},
     kArvoAbort, {0, 0}),
    ARVO_ROW(SScriptedWireRow, 0xE0003, {}, {"0x6041/0x00 2 := 0x0208"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0xE0005, {}, {"0x6041/0x00 2 := 0x0207"}, {}, {"read 0x6041/0x00 2"}, 0, {0}),
    // SetEnableState polls each state until it shows; not ready and fault reaction have no way on.
    ARVO_ROW(SScriptedWireRow, 0xE0006, {},
     {"0x6041/0x00 2 := 0x0040", "0x6041/0x00 2 := 0x0040", "0x6041/0x00 2 := 0x0021", "0x6041/0x00 2 := 0x0023",
      "0x6041/0x00 2 := 0x0027"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0006", "read 0x6041/0x00 2", "read 0x6041/0x00 2",
      "write 0x6040/0x00 2 := 0x000F", "read 0x6041/0x00 2", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0000"}, {}, {"read 0x6041/0x00 2"}, kArvoCommandFailed),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x000F"}, {}, {"read 0x6041/0x00 2"}, kArvoCommandFailed),
    ARVO_ROW(SScriptedWireRow, 0xE0006, {}, {"0x6041/0x00 2 := 0x0040"}, {"write 0x6040/0x00 ! 0x06090011"},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0006",
      "WriteODObject nodeId=0x0001 index=0x6040 subIndex=0x0000 nbOfBytesToWrite=0x0002 segmentByteLength=0x0002 "
      "data={06 00} signedDataType=0x00000000"},
     kArvoAbort),
    ARVO_ROW(SScriptedWireRow, 0xE0008, {}, {"0x6041/0x00 2 := 0x0008"}, {}, {"read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x0007", "0x6041/0x00 2 := 0x0040"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0xE0004, {}, {"0x6041/0x00 2 := 0x0021", "0x6041/0x00 2 := 0x0040"}, {},
     {"read 0x6041/0x00 2", "write 0x6040/0x00 2 := 0x0000", "read 0x6041/0x00 2"}),
    ARVO_ROW(SScriptedWireRow, 0x50021, {}, {"0x6041/0x00 2 := 0x0000"}, {}, {"read 0x6041/0x00 2"}, kArvoCommandFailed),
    ARVO_ROW(SScriptedWireRow, 0x50021, {}, {"0x6041/0x00 2 := 0x0008"}, {}, {"read 0x6041/0x00 2"}),
};

// A configuration number n stands for bit n of the mask, polarity and execution words, each
// changed by read and write back so that the other bits survive. Number 5 is 0x0020: a 1 turns
// 0x0000 into 0x0020, a 0 turns 0xFFFF into 0xFFDF. The scripted start words are the opposite of
// the wanted bit, so a missing change shows. The assignment is written before the words. Of the
// analog reads, 0x80007 returns 0xFFFF as it is, while 0x80008 extends the sign to 0xFFFFFFFF. The
// counters 0, 1, 2 of 0x80016 sit at sub-indices 1, 5, 6, so no offset fits.
const std::vector<SWireRow> kArvoInputOutputRows = {
    // The function bit of configuration 5 set by "mask", cleared by "polarity", set by "executionMask".
    ARVO_ROW(SScriptedWireRow, 0x80001, {3, 5, 1, 0, 1}, {"0x2071/0x02 2 := 0x0000", "0x2071/0x03 2 := 0xFFFF", "0x2071/0x04 2 := 0x0000"}, {},
     {"write 0x2070/0x03 2 := 0x0005", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0x0020", "read 0x2071/0x03 2",
      "write 0x2071/0x03 2 := 0xFFDF", "read 0x2071/0x04 2", "write 0x2071/0x04 2 := 0x0020"}),
    // Configuration 16 has no bit: the words go back unchanged.
    ARVO_ROW(SScriptedWireRow, 0x80001, {3, 16, 1, 1, 1}, {}, {},
     {"write 0x2070/0x03 2 := 0x0010", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0x7102", "read 0x2071/0x03 2",
      "write 0x2071/0x03 2 := 0x7103", "read 0x2071/0x04 2", "write 0x2071/0x04 2 := 0x7104"}),
    ARVO_ROW(SScriptedWireRow, 0x80002, {2, 4, 1, 0, 1}, {"0x2078/0x01 2 := 0x0000", "0x2078/0x02 2 := 0xFFFF", "0x2078/0x03 2 := 0x0000"}, {},
     {"write 0x2079/0x02 2 := 0x0004", "read 0x2078/0x01 2", "write 0x2078/0x01 2 := 0x0010", "read 0x2078/0x02 2",
      "write 0x2078/0x02 2 := 0xFFEF", "read 0x2078/0x03 2", "write 0x2078/0x03 2 := 0x0010"}),
    ARVO_ROW(SScriptedWireRow, 0x80005, {}, {}, {}, {"read 0x2071/0x01 2"}, 0, {0x7101}),
    ARVO_ROW(SScriptedWireRow, 0x80006, {}, {}, {}, {"read 0x2078/0x01 2"}, 0, {0x7801}),
    ARVO_ROW(SScriptedWireRow, 0x8000A, {0x1234}, {}, {}, {"write 0x2078/0x01 2 := 0x1234"}),
    ARVO_ROW(SScriptedWireRow, 0x80007, {2}, {}, {}, {"read 0x207C/0x02 2"}, 0, {0x7C02}),
    ARVO_ROW(SScriptedWireRow, 0x80007, {2}, {"0x207C/0x02 2 := 0xFFFF"}, {}, {"read 0x207C/0x02 2"}, 0, {0xFFFF}),
    ARVO_ROW(SScriptedWireRow, 0x80008, {3}, {"0x207C/0x03 2 := 0xFFFF"}, {}, {"read 0x207C/0x03 2"}, 0, {0xFFFFFFFF}),
    ARVO_ROW(SScriptedWireRow, 0x80008, {3}, {}, {}, {"read 0x207C/0x03 2"}, 0, {0x7C03}),
    // The edge type from the first argument's low byte, the mode from the second.
    ARVO_ROW(SScriptedWireRow, 0x80011, {0x21, 0x32, 0x43}, {}, {}, {"write 0x2074/0x02 1 := 0x21", "write 0x2074/0x03 1 := 0x32"}),
    ARVO_ROW(SScriptedWireRow, 0x80012, {}, {}, {}, {"read 0x2074/0x02 1", "read 0x2074/0x03 1"}, 0, {0x02, 0x03}),
    ARVO_ROW(SScriptedWireRow, 0x80013, {4, 1}, {"0x2071/0x02 2 := 0x0000", "0x2071/0x03 2 := 0x0000", "0x2071/0x04 2 := 0x0000"}, {},
     {"write 0x2070/0x04 2 := 0x0003", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0x0008", "read 0x2071/0x03 2",
      "write 0x2071/0x03 2 := 0x0008", "read 0x2071/0x04 2", "write 0x2071/0x04 2 := 0x0008"}),
    ARVO_ROW(SScriptedWireRow, 0x80013, {4, 0}, {"0x2071/0x02 2 := 0x0000", "0x2071/0x03 2 := 0xFFFF", "0x2071/0x04 2 := 0x0000"}, {},
     {"write 0x2070/0x04 2 := 0x0003", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0x0008", "read 0x2071/0x03 2",
      "write 0x2071/0x03 2 := 0xFFF7", "read 0x2071/0x04 2", "write 0x2071/0x04 2 := 0x0008"}),
    ARVO_ROW(SScriptedWireRow, 0x80014, {4}, {"0x2071/0x02 2 := 0xFFFF"}, {},
     {"write 0x2070/0x04 2 := 0x000F", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0xFFF7"}),
    ARVO_ROW(SScriptedWireRow, 0x80015, {}, {}, {}, {"read 0x2074/0x04 2"}, 0, {0x7404}),
    ARVO_ROW(SScriptedWireRow, 0x80016, {0}, {}, {}, {"read 0x2074/0x01 4"}, 0, {0x207401}),
    ARVO_ROW(SScriptedWireRow, 0x80016, {1}, {}, {}, {"read 0x2074/0x05 4"}, 0, {0x207405}),
    ARVO_ROW(SScriptedWireRow, 0x80016, {2}, {}, {}, {"read 0x2074/0x06 4"}, 0, {0x207406}),
    // Device errors, version, device type.
    ARVO_ROW(SScriptedWireRow, 0x50013, {3}, {}, {}, {"read 0x1003/0x03 4"}, 0, {0x100303}),
    ARVO_ROW(SScriptedWireRow, 0x50012, {}, {"0x1003/0x00 1 := 0x07"}, {}, {"read 0x1003/0x00 1"}, 0, {0x07}),
    // SetPositionMarkerParameter: an edge type wider than its one-byte object is refused before any write.
    ARVO_ROW(SScriptedWireRow, 0x80011, {0x100, 0x32, 0x43}, {}, {}, {}, 0x1000000C),
};

// The list at the end of a store or restore row holds the timeouts set on the stack, in order:
// 5000 for a store or 1000 for a restore, then back to the 500 the row starts with. A refused
// store expects the same pair, so the restoring step must also run on failure. Rate codes depend
// on the stack: code 2 means 500000 in 0x2001 but 19200 in 0x2002, which the "DRAVO_RS232" rows
// use. The waiting flag is the second argument of 0xD0024 but the first of 0x50001; when set, a
// read of 0x1001/0x00 follows the reset.
const std::vector<SWireRow> kArvoObjectAndServiceRows = {
    ARVO_ROW(SScriptedWireRow, 0x10001, {0x1234, 0x56, 4}, {}, {}, {"read 0x1234/0x56 4"}, 0, {0x123456, 4}),
    ARVO_ROW(SScriptedWireRow, 0x10003, {}, {}, {}, {"write 0x1011/0x01 4 := 0x64616F6C"}, 0, {}, "CANopen", 500, "USB", {1000, 500}),
    ARVO_ROW(SScriptedWireRow, 0xB0012, {}, {}, {}, {"write 0x1011/0x01 4 := 0x64616F6C"}, 0, {}, "CANopen", 500, "USB", {1000, 500}),
    ARVO_ROW(SScriptedWireRow, 0x10004, {}, {}, {}, {"write 0x1010/0x01 4 := 0x65766173"}, 0, {}, "CANopen", 500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0xB0011, {}, {}, {}, {"write 0x1010/0x01 4 := 0x65766173"}, 0, {}, "CANopen", 500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0x10011, {0x0181, 8}, {}, {}, {"RequestCANFrame cobId=0x0181 length=0x0008"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0x10012, {0x0201, 2}, {}, {}, {"SendCANFrame cobId=0x0201 length=0x0002 data={00 00}"}),
    ARVO_ROW(SScriptedWireRow, 0x10013, {0x0181, 8, 100}, {}, {}, {"ReadCANFrame cobId=0x0181 length=0x0008 timeout=0x00000064"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0x10014, {5, 0x82}, {}, {}, {"SendNMTService nodeIdentifier=0x0005 commandSpecifier=0x0082"}),
    ARVO_ROW(SScriptedWireRow, 0x10021, {}, {}, {}, {}, kArvoCommandFailed, {0}),
    ARVO_ROW(SScriptedWireRow, 0x10022, {100}, {}, {}, {}, kArvoCommandFailed, {0, 0}),
    ARVO_ROW(SScriptedWireRow, 0x70001, {}, {}, {}, {"read 0x2003/0x05 2"}, 0, {0x0305}),
    ARVO_ROW(SScriptedWireRow, 0xD0001, {}, {}, {}, {"read 0x1018/0x01 4"}, 0, {0x101801}),
    ARVO_ROW(SScriptedWireRow, 0xD0002, {}, {}, {}, {"read 0x1000/0x00 4"}, 0, {0x100000}),
    ARVO_ROW(SScriptedWireRow, 0xD0004, {}, {}, {}, {"read 0x1018/0x02 4"}, 0, {0x101802}),
    ARVO_ROW(SScriptedWireRow, 0xD0005, {}, {}, {}, {"read 0x1018/0x03 4"}, 0, {0x101803}),
    ARVO_ROW(SScriptedWireRow, 0xD0006, {}, {}, {}, {"read 0x1018/0x04 4"}, 0, {0x101804}),
    ARVO_ROW(SScriptedWireRow, 0xD0021, {}, {"0x2001/0x00 2 := 0x0002"}, {}, {"read 0x2001/0x00 2"}, 0, {500000}),
    ARVO_ROW(SScriptedWireRow, 0xD0021, {}, {"0x2002/0x00 2 := 0x0004"}, {}, {"read 0x2002/0x00 2"}, 0, {57600}, "DRAVO_RS232", 500, "RS232"),
    ARVO_ROW(SScriptedWireRow, 0xD0022, {500000}, {}, {}, {"write 0x2001/0x00 2 := 0x0002"}),
    ARVO_ROW(SScriptedWireRow, 0xD0022, {1000000}, {}, {}, {"write 0x2001/0x00 2 := 0x0000"}),
    ARVO_ROW(SScriptedWireRow, 0xD0022, {19200}, {}, {}, {"write 0x2002/0x00 2 := 0x0002"}, 0, {}, "DRAVO_RS232", 500, "RS232"),
    ARVO_ROW(SScriptedWireRow, 0xD0022, {33333}, {}, {}, {}, kArvoBadParameter),
    // ResetDevice: NMT reset node of the addressed node only ("broadcast" is not used).
    ARVO_ROW(SScriptedWireRow, 0xD0024, {1, 0}, {}, {}, {"SendNMTService nodeIdentifier=0x0001 commandSpecifier=0x0081"}),
    ARVO_ROW(SScriptedWireRow, 0x50001, {0, 100}, {}, {}, {"SendNMTService nodeIdentifier=0x0001 commandSpecifier=0x0081"}),
    // The gateway setting is node 0's, the controller at the end of the serial line.
    ARVO_ROW(SScriptedWireRow, 0xF0001, {}, {"0x2001/0x00 2 := 0x0002"}, {}, {"read 0x2001/0x00 2 @node 0"}, 0, {500000},
             "DRAVO_RS232", 500, "RS232"),
    // Over another stack the controller holds no gateway rate of its own: refused at once, as the set.
    ARVO_ROW(SScriptedWireRow, 0xF0001, {}, {"0x2001/0x00 2 := 0x0002"}, {}, {}, kArvoNotSupported),
    ARVO_ROW(SScriptedWireRow, 0xF0002, {500000}, {}, {}, {}, kArvoNotSupported),
    // The inline writes fail with the write's own error.
    ARVO_ROW(SScriptedWireRow, 0xE0002, {}, {}, {"write 0x6040/0x00 ! 0x06090011"},
     {"write 0x6040/0x00 2 := 0x0080",
      "WriteODObject nodeId=0x0001 index=0x6040 subIndex=0x0000 nbOfBytesToWrite=0x0002 segmentByteLength=0x0002 "
      "data={80 00} signedDataType=0x00000000"},
     kArvoAbort),
    // Object access: "data" of no bytes is zero-padded to the count; a failure returns 0.
    ARVO_ROW(SScriptedWireRow, 0x10002, {0x2345, 0x07, 0, 3}, {}, {}, {"write 0x2345/0x07 3 := 0x000000"}, 0, {3}),
    ARVO_ROW(SScriptedWireRow, 0x10002, {0x2345, 0x07, 0, 4}, {}, {"write 0x2345/0x07 ! 0x06090011"},
     {"write 0x2345/0x07 4 := 0x00000000",
      "WriteODObject nodeId=0x0001 index=0x2345 subIndex=0x0007 nbOfBytesToWrite=0x0004 segmentByteLength=0x0004 "
      "data={00 00 00 00} signedDataType=0x00000000"},
     kArvoAbort, {0}),
    ARVO_ROW(SScriptedWireRow, 0x10001, {0x1234, 0x56, 4}, {}, {"read 0x1234/0x56 ! 0x06090011"},
     {"read 0x1234/0x56 4", "ReadODObject nodeId=0x0001 index=0x1234 subIndex=0x0056 nbOfBytesToRead=0x0004"},
     kArvoAbort, {0, 0}),
    // Store: the scanning id as the others; a refused store puts the stack timeout back.
    ARVO_ROW(SScriptedWireRow, 0xD0023, {}, {}, {}, {"write 0x1010/0x01 4 := 0x65766173"}, 0, {}, "CANopen", 500, "USB", {5000, 500}),
    ARVO_ROW(SScriptedWireRow, 0x10004, {}, {}, {"write 0x1010/0x01 ! 0x06090011"},
     {"write 0x1010/0x01 4 := 0x65766173",
      "WriteODObject nodeId=0x0001 index=0x1010 subIndex=0x0001 nbOfBytesToWrite=0x0004 segmentByteLength=0x0004 "
      "data={73 61 76 65} signedDataType=0x00000000"},
     kArvoAbort, {}, "CANopen", 500, "USB", {5000, 500}),
    // The reboot wait reads the error register until it answers; the reset waits the same way.
    ARVO_ROW(SScriptedWireRow, 0x50002, {}, {}, {}, {"read 0x1001/0x00 1"}),
    ARVO_ROW(SScriptedWireRow, 0xD0025, {}, {}, {}, {"read 0x1001/0x00 1"}),
    ARVO_ROW(SScriptedWireRow, 0x50001, {1, 100}, {}, {},
     {"SendNMTService nodeIdentifier=0x0001 commandSpecifier=0x0081", "read 0x1001/0x00 1"}),
    ARVO_ROW(SScriptedWireRow, 0xD0024, {0, 1}, {}, {},
     {"SendNMTService nodeIdentifier=0x0001 commandSpecifier=0x0081", "read 0x1001/0x00 1"}),
    // WriteNodeId: a node id wider than the one-byte object is refused before any write.
    ARVO_ROW(SScriptedWireRow, 0xD0012, {0x100}, {}, {}, {}, 0x1000000C),
};

// Order matters for the channels: activating channel 3 writes its index and sub-index first and
// the count 0x2014 last, while deactivating sets the count to 0 before it clears the four
// channels, so the count never covers a channel that is half set up. A trigger mode is added to
// the word, 0x0001 with 4 giving 0x0005, but 3 leaves 0x0001 as it was. Disabling the triggers
// clears the low four bits of 0x2011 and only bit 1 of 0x2010, the bit that 0x30013 sets. In
// 0x2017, bit 0 answers 0x30014 and bit 1 answers 0x30015.
const std::vector<SWireRow> kArvoRecorderRows = {
    ARVO_ROW(SScriptedWireRow, 0x30001, {0x1234, 0x5678}, {}, {}, {"write 0x2012/0x00 2 := 0x1234", "write 0x2013/0x00 2 := 0x5678"}),
    ARVO_ROW(SScriptedWireRow, 0x30002, {}, {}, {}, {"read 0x2012/0x00 2", "read 0x2013/0x00 2"}, 0, {0x1200, 0x1300}),
    ARVO_ROW(SScriptedWireRow, 0x30003, {4}, {"0x2011/0x00 2 := 0x0001"}, {}, {"read 0x2011/0x00 2", "write 0x2011/0x00 2 := 0x0005"}),
    ARVO_ROW(SScriptedWireRow, 0x30003, {3}, {"0x2011/0x00 2 := 0x0001"}, {}, {"read 0x2011/0x00 2", "write 0x2011/0x00 2 := 0x0001"}),
    ARVO_ROW(SScriptedWireRow, 0x30004, {}, {"0x2011/0x00 2 := 0xFFFF", "0x2010/0x00 2 := 0xFFFF"}, {},
     {"read 0x2011/0x00 2", "write 0x2011/0x00 2 := 0xFFF0", "read 0x2010/0x00 2", "write 0x2010/0x00 2 := 0xFFFD"}),
    ARVO_ROW(SScriptedWireRow, 0x30005, {3, 0x6064, 0x05, 4}, {}, {},
     {"write 0x2015/0x03 2 := 0x6064", "write 0x2016/0x03 2 := 0x0005", "write 0x2014/0x00 2 := 0x0003"}),
    ARVO_ROW(SScriptedWireRow, 0x30006, {}, {}, {},
     {"write 0x2014/0x00 2 := 0x0000", "write 0x2015/0x01 2 := 0x0000", "write 0x2016/0x01 2 := 0x0000",
      "write 0x2015/0x02 2 := 0x0000", "write 0x2016/0x02 2 := 0x0000", "write 0x2015/0x03 2 := 0x0000",
      "write 0x2016/0x03 2 := 0x0000", "write 0x2015/0x04 2 := 0x0000", "write 0x2016/0x04 2 := 0x0000"}),
    ARVO_ROW(SScriptedWireRow, 0x30011, {}, {}, {}, {"write 0x2010/0x00 2 := 0x0001"}),
    ARVO_ROW(SScriptedWireRow, 0x30012, {}, {}, {}, {"write 0x2010/0x00 2 := 0x0000"}),
    ARVO_ROW(SScriptedWireRow, 0x30013, {}, {}, {}, {"write 0x2010/0x00 2 := 0x0002"}),
    ARVO_ROW(SScriptedWireRow, 0x30014, {}, {"0x2017/0x00 2 := 0x0001"}, {}, {"read 0x2017/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0x30014, {}, {"0x2017/0x00 2 := 0x0002"}, {}, {"read 0x2017/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0x30015, {}, {"0x2017/0x00 2 := 0x0002"}, {}, {"read 0x2017/0x00 2"}, 0, {1}),
    ARVO_ROW(SScriptedWireRow, 0x30015, {}, {"0x2017/0x00 2 := 0x0001"}, {}, {"read 0x2017/0x00 2"}, 0, {0}),
    ARVO_ROW(SScriptedWireRow, 0x30021, {}, {}, {}, {"read 0x2018/0x00 2"}, 0, {0x1800}),
    ARVO_ROW(SScriptedWireRow, 0x30031, {4}, {}, {},
     {"read 0x201B/0x00 4", "read 0x201A/0x00 2", "read 0x2018/0x00 2", "read 0x2019/0x00 2"}, 0,
     {0x201B00, 4, 0x1A00, 0x1800, 0x1900}),
};
// clang-format on

const SWireFamily kArvoFamilies[] = {
    {"ArvoConfiguration", Make<CGatewayDrive2ToArvo>, kArvoConfigurationRows},
    {"ArvoStateAndMotion", Make<CGatewayDrive2ToArvo>, kArvoStateAndMotionRows},
    {"ArvoInputsOutputs", Make<CGatewayDrive2ToArvo>, kArvoInputOutputRows},
    {"ArvoObjectsAndServices", Make<CGatewayDrive2ToArvo>, kArvoObjectAndServiceRows},
    {"ArvoSegmentReads", Make<CGatewayDrive2ToArvo>, kNodeSegmentReadRows},
    {"ArvoRecorder", Make<CGatewayDrive2ToArvo>, kArvoRecorderRows},
    // The "DRIVE" gateway serves the same commands but the recorder's.
    {"ArvoDriveConfiguration", Make<CGatewayDriveToArvo>, kArvoConfigurationRows},
    {"ArvoDriveStateAndMotion", Make<CGatewayDriveToArvo>, kArvoStateAndMotionRows},
    {"ArvoDriveInputsOutputs", Make<CGatewayDriveToArvo>, kArvoInputOutputRows},
    {"ArvoDriveObjectsAndServices", Make<CGatewayDriveToArvo>, kArvoObjectAndServiceRows},
    {"ArvoDriveSegmentReads", Make<CGatewayDriveToArvo>, kNodeSegmentReadRows},
};

// The parameter is a whole family, not a row, so a row added to a table runs under the test names
// that exist already. The family name becomes the last part of the test name; GoogleTest wants it
// unique within the suite and made of letters, digits and underscores. All tables but the
// recorder's are listed for both gateways, so a changed expectation there has to hold for
// CGatewayDrive2ToArvo and CGatewayDriveToArvo alike. Objects in one source file are initialised
// from top to bottom, which is why the row tables stand above the families built from them.
INSTANTIATE_TEST_SUITE_P(ArvoCommands, ArvoScriptedWire, ::testing::ValuesIn(kArvoFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
