// tests/gateways/GatewayWireTablesTest.cpp
//
// What each application command of every family's drive and PLC gateways puts on the wire:
// object, sub-index, size and value of every device-layer access, in order, for the handlers
// whose values are fixed in the gateway (controlwords, signatures, sub-index orders, node-id
// objects). One table per family; the reboot polls beside it. Here too the one runner of every
// wire table (GatewayWireTable.h), which the other suites' bodies call.

#include "GatewayWireTable.h"

#include "core/Command_VCS_Scada.h"
#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h"
#include "gateways/vcs_dcs/zelta/GatewayServoToZelta.h"
#include "support/CommandValues.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;

// The application-layer command of an id; the PLC group too.
std::unique_ptr<CCommandRoot> MakeWireCommand(uint32_t id)
{
    // The upper 16 bits of an id are its command group: 0xC0001 >> 16 is 0xC and gives a PLC
    // command, while 0xA0093 >> 16 is 0xA and goes to the factory below.
    if (id >> 16 == 0xC) {
        return std::make_unique<CCommand_VCS_Scada>(id);
    }
    // The result may be null for an id the factory does not know, so callers check it before use.
    return MakeVcsCommand(id);
}

// A number for a parameter of variable length (a "data" of any size) gives its four bytes, so
// that what a command writes from it shows on the wire.
void SetWireArgument(CCommandRoot& command, int32_t index, const SWireValue& argument)
{
    // Byte arguments are passed at their own length, whatever length the parameter has at that
    // moment.
    if (argument.isBytes) {
        command.SetParameterData(index, argument.bytes.data(), static_cast<uint32_t>(argument.bytes.size()));
    } else if (command.GetParameterLength(index) == 0) {
        // A length of 0 marks the variable-length case. SetArgument would return without setting
        // anything there, so the number is passed as a 32-bit value; bits above the 32nd are
        // dropped.
        const auto value = static_cast<uint32_t>(argument.value);
        command.SetParameterData(index, &value, sizeof value);
    } else {
        SetArgument(command, index, argument.value);
    }
}

// What one run leaves behind for inspection. The device keeps a plain pointer to the gateway, so
// the gateway is declared first and is therefore destroyed last. Moving the struct moves only the
// owning pointers, and the device's pointer stays valid.
struct SWireRun {
    std::unique_ptr<CGateway> gateway;
    std::unique_ptr<CWireTableDevice> device;
    std::unique_ptr<CCommandRoot> command;
    bool result = false;
};

// Builds gateway, clock, device and command anew for each call, so no lock, setting or recorded
// line carries over from one row to the next. It checks nothing itself; RunWireRow and DumpWireRow
// judge or print the result.
SWireRun RunWireRowOnce(const SWireFamily& family, const SWireRow& row)
{
    SWireRun run;
    run.gateway = family.make(std::make_shared<CTestWaitClock>());
    run.device = std::make_unique<CWireTableDevice>();
    // The device needs the gateway to tell, at each access, whether the lock was held; accesses
    // without it end up in `unlocked`.
    run.device->gateway = run.gateway.get();
    run.device->objectSizes = family.objectSizes;
    // The script has to be in place before the command runs, since the device answers from it
    // during ExecuteThrough.
    run.device->Script(row);
    run.command = MakeWireCommand(row.id);
    // An id without a command returns early with `command` null and `result` false. Callers must
    // test the pointer before they look at anything else of the command.
    if (run.command == nullptr) {
        return run;
    }
    AddAxis(*run.command);
    // Arguments are matched to parameters by position; parameters beyond the row's list keep what
    // the command was created with.
    for (size_t i = 0; i < row.arguments.size(); ++i) {
        SetWireArgument(*run.command, static_cast<int32_t>(i), row.arguments[i]);
    }
    // The test device takes the place of the layer below the gateway, so the accesses the gateway
    // makes end in its recorder.
    run.result =
        run.command->ExecuteThrough(run.gateway.get(), nullptr, run.device.get(), CObjectWireDeviceLayer::kHandle, 0);
    return run;
}

// Prints without leading zeros, so 0x0080 becomes 0x80 and zero becomes 0x0. The cast matches the
// %llX format, as uint64_t may be a different type of the same width. The longest text, 0x and 16
// digits with the terminator, takes 19 of the 24 characters.
std::string WireHex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// Gives text that can be pasted into a table: the bytes 34 12 become WireBytes{0x34, 0x12}, and an
// empty span becomes WireBytes{}. Only the first byte goes without the leading comma.
std::string WireBytesText(std::span<const uint8_t> bytes)
{
    std::string text = "WireBytes{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, i == 0 ? "0x%02X" : ", 0x%02X", bytes[i]);
        text += digits;
    }
    return text + "}";
}

// The row as it runs, for the one who writes a table (ARVO_WIRE_DUMP=1): every object the command
// reads answered as the row's lines would, what the device saw and what came back, in the column
// order of `SAnsweredWireRow`, to be checked against what the command must do.
void DumpWireRow(const SWireFamily& family, const SWireRow& row)
{
    // A copy, because the wire lines are replaced from round to round while the caller's row stays
    // as it is.
    SWireRow scripted = row;
    SWireRun run;
    // Looks for a script that reproduces itself. Each round records what the command does under
    // the current lines and makes that the next script, since a read that now gets its answer can
    // lead the command on to further accesses. It stops once record and script agree; the limit of
    // eight ends the search for a command that never settles, and the last run is then printed.
    for (int round = 0; round < 8; ++round) {
        run = RunWireRowOnce(family, scripted);
        if (run.command == nullptr || scripted.wire == run.device->recorder.wire) {
            break;
        }
        // Reached only when the record differs from the script, so the next round runs with the
        // lines just seen.
        scripted.wire = run.device->recorder.wire;
    }
    if (run.command == nullptr) {
        return;
    }
    // Arguments, answers, failures and stack data are copied from the row, as they are inputs. The
    // wire lines, return values, result and error code come from the run. The comma after each
    // element is harmless, as a braced list may end with one.
    std::string text = "    ARVO_ROW(SAnsweredWireRow, " + WireHex(row.id) + ", {";
    for (const SWireValue& argument : row.arguments) {
        text += (argument.isBytes ? WireBytesText(argument.bytes) : WireHex(argument.value)) + ", ";
    }
    text += "},\n     {";
    for (const std::string& line : run.device->recorder.wire) {
        text += "\"" + line + "\", ";
    }
    text += "},\n     {";
    const auto returns = run.command->GetParameterInfo().GetReturnParameters();
    for (int32_t i = 0; i < static_cast<int32_t>(returns.size()); ++i) {
        // Values of variable length are printed as bytes, because ReturnValue would keep only
        // their first eight; the others become one number.
        const bool bytes = IsVariableLengthType(returns[static_cast<size_t>(i)].GetType());
        text +=
            (bytes ? WireBytesText(run.command->GetReturnParameterBytes(i)) : WireHex(ReturnValue(*run.command, i))) +
            ", ";
    }
    text += "},\n     {";
    for (const SWireAnswer& answer : row.answers) {
        text += "{\"" + answer.what + "\", \"" + answer.returnName + "\", " + WireBytesText(answer.bytes) + "}, ";
    }
    text += "}, {";
    for (const auto& [line, code] : row.failures) {
        text += "{\"" + line + "\", " + WireHex(code) + "}, ";
    }
    // The explicit std::string is needed: without it the first + would try to add two character
    // pointers.
    text += std::string("}, ") + (run.result ? "true" : "false") + ", " + WireHex(ErrorCode(*run.command)) + ", \"" +
            row.stack + "\", \"" + row.interfaceName + "\", " + std::to_string(row.stackTimeoutMs);
    std::printf("%s),\n", text.c_str());
}

}  // namespace

// The entry point the suites share. With the variable set, rows are printed and nothing is
// compared, so such a run says nothing about whether the table holds.
void RunWireRows(const SWireFamily& family)
{
    // Only the presence of the variable counts, so ARVO_WIRE_DUMP=0 turns the dump on too.
    const bool dump = std::getenv("ARVO_WIRE_DUMP") != nullptr;
    for (const SWireRow& row : family.rows) {
        if (dump) {
            DumpWireRow(family, row);
        } else {
            RunWireRow(family, row);
        }
    }
}

// Uses EXPECT for the comparisons, so one run reports each mismatch of a row. The ASSERT on the
// command leaves just this function, and RunWireRows goes on with the next row.
void RunWireRow(const SWireFamily& family, const SWireRow& row)
{
    // Rows run in a loop inside one test, so the trace is what tells which row a failure belongs
    // to. The base is switched between hex and decimal because the stream keeps the last one set.
    SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << row.id << " " << row.what << " (" << std::dec
                                      << row.wire.size() << " lines, error 0x" << std::hex << row.errorCode << ")");
    // Has to stay alive to the end of the function, since the references below point into what it
    // owns.
    const SWireRun run = RunWireRowOnce(family, row);
    ASSERT_NE(run.command, nullptr);
    const CCommandRoot& command = *run.command;
    const CWireTableDevice& device = *run.device;
    EXPECT_EQ(run.result, row.result) << std::hex << ErrorCode(command);
    EXPECT_EQ(ErrorCode(command), row.errorCode) << std::hex << ErrorCode(command);
    // Compares the whole list, so a missing, additional or reordered access fails as well as a
    // wrong object, size or value.
    EXPECT_EQ(device.recorder.wire, row.wire);
    // Only the values the row lists are checked. A row with an empty list, such as the one for
    // 0x50002, makes no statement about what the command returns.
    for (size_t i = 0; i < row.returned.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        if (row.returned[i].isBytes) {
            EXPECT_EQ(arvo::testing::ReturnedBytes(command, index), row.returned[i].bytes) << "return value " << i;
        } else {
            // A row can pin just the low bytes of a value: 2 pinned bytes give (1 << 16) - 1 =
            // 0xFFFF. Eight is handled apart because shifting a 64-bit value by 64 bits is
            // undefined. The mask is applied to the value seen only, so the expected one must not
            // have bits above it.
            const unsigned pinned = std::min(row.returned[i].pinnedBytes, 8u);
            const uint64_t mask = pinned >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * pinned)) - 1;
            EXPECT_EQ(ReturnValue(command, index) & mask, row.returned[i].value) << "return value " << i;
        }
    }
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // accesses concerned.
    EXPECT_EQ(device.unlocked, std::vector<std::string>{}) << "accesses made without the gateway's lock";
    EXPECT_FALSE(run.gateway->IsLocked()) << "the command left the gateway locked";
    // The timeouts are optional in a row. Leaving them out skips the check, whereas an empty list
    // would demand that none were set.
    if (row.stackTimeoutsSet) {
        EXPECT_EQ(device.stackTimeoutsSet, *row.stackTimeoutsSet) << "stack timeouts set";
    }
}

namespace {

// One test per family covers its whole table; the row's trace names the command.
TEST_P(GatewayWire, EachCommandPutsItsObjectsSizesAndValuesOnTheWire)
{
    RunWireRows(GetParam());
}

TEST_P(GatewayWire, TheRebootPollAsksForTheErrorRegisterEvery10MsFor8000Ms)
{
    // A family with an empty list, such as Pelira, passes through here without running a command.
    for (const uint32_t id : GetParam().rebootPolls) {
        SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << id);
        // The test keeps its own reference to the clock it hands to the gateway, since the time
        // spent in the poll is read from it afterwards. RunWireRowOnce has no need of that.
        auto clock = std::make_shared<CTestWaitClock>();
        const std::unique_ptr<CGateway> gateway = GetParam().make(clock);
        CWireTableDevice device;  // never answers: 0x1001 is missing
        auto command = MakeVcsCommand(id);
        AddAxis(*command);
        // The 100 would end the poll far earlier than 8000 ms if it were used, so the lower bound
        // on the elapsed time also shows that it is not.
        SetArgument(*command, 0, 100);  // a "rebootTimeout" changes nothing
        // Taken as a difference of unsigned values, so the clock's starting value does not matter.
        const uint32_t start = clock->Now();
        EXPECT_FALSE(command->ExecuteThrough(gateway.get(), nullptr, &device, CObjectWireDeviceLayer::kHandle, 0));
        const uint32_t elapsed = clock->Now() - start;
        // The poll must not give up before 8000 ms, and may overshoot by less than 50 ms, as the
        // last wait can carry it past the limit.
        EXPECT_GE(elapsed, 8000u);
        EXPECT_LT(elapsed, 8000u + 50u);
        size_t polls = 0;
        size_t preOperational = 0;
        for (const std::string& line : device.recorder.wire) {
            // A line counts as a poll if it names the family's polled object anywhere, or if it
            // begins with ReadODObject; find() returning 0 means the text stands at the very
            // start.
            const bool poll = line.find(GetParam().polledObject) != std::string::npos ||
                              line.find("ReadODObject") == 0;  // the older command set of an ARVO
            polls += poll ? 1 : 0;
            // The command specifier is recorded with two or four hex digits depending on its
            // width, so both spellings of 0x80 are accepted.
            const bool enterPreOperational = line.find("commandSpecifier=0x80") != std::string::npos ||
                                             line.find("commandSpecifier=0x0080") != std::string::npos;
            preOperational += enterPreOperational ? 1 : 0;
            // Besides polls, only NMT services may appear; any other access during the wait fails
            // with its line printed.
            EXPECT_TRUE(poll || line.find("SendNMTService") == 0) << line;
        }
        // Without this, zero polls would satisfy the two checks below, as both sides would be 0.
        ASSERT_GT(polls, 0u);
        // For Arvo2, 800 polls would call for 8000 of these services; for a family whose factor is
        // 0 not one may be sent. The tolerance on the sleep time equals one poll's wait.
        EXPECT_EQ(preOperational, GetParam().preOperationalPerPoll * polls);
        // One access per poll (the first may try both command sets), each followed by 10 ms.
        EXPECT_NEAR(static_cast<double>(clock->Slept()), 10.0 * static_cast<double>(polls), 10.0);
    }
}

// clang-format off
// The two families share their drive handlers.
const std::vector<SWireRow> kVoskAndYelvoRows = {
    {0x50011, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},
    {0x80017, {}, {"write 0x2074/0x04 2 := 0x0000"}, {}},
    {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
    {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
    {0xA0084, {}, {"write 0x6040/0x00 2 := 0x001F", "write 0x6040/0x00 2 := 0x000F"}, {}},
    {0xA0097, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, {}},
    {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
    {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
    {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
    {0x50013, {1}, {"read 0x1003/0x01 4"}, {0x100301}},
};

// Unscripted reads answer (index << 8 | sub-index) cut to the size read: 0x1003/0x01 gives
// 0x100301 in 4 bytes, 0x2003/0x02 gives 0x0302 in 2. Conditional rows rest on this: Pelira's
// status 0x4100 has fault bit 3 clear, Zelta's 0x0100 has bit 9 clear, and Arvo4's 0x1A01 is
// written back as 0x1A00. Zelta's product code joins 0x0202 and 0x0203 to 0x02020203. For Arvo's
// frame timeout, 95 % of 40 is 38, raised to 50 (0x32); 95 % of 500 is 475 (0x01DB). After the
// rows come the reboot polls, the pre-operational services per poll and the polled object.
const SWireFamily kFamilies[] = {
    {"Arvo", Make<CGatewayDrive2ToArvo>,
     {
         {0x50011, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},  // ClearDeviceErrors: fault reset
         {0xE0002, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},  // ClearFault
         {0x80017, {}, {"write 0x2074/0x04 2 := 0x0000"}, {}},  // ResetPositionMarkerCounter
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},  // HaltPositionMovement: halt bit and 0..3
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},  // HaltVelocityMovement
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x001F", "write 0x6040/0x00 2 := 0x000F"}, {}},  // StopHoming
         {0xA0097, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, {}},
         {0xD0023, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},  // Store: "save"
         {0x40001, {},  // GetVersion: hardware from sub-index 2, software from 1
          {"read 0x2003/0x02 2", "read 0x2003/0x01 2", "read 0x2003/0x03 2", "read 0x2003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x1003/0x01 4"}, {0x100301}},
         {0xD0011, {}, {"read 0x2000/0x00 1"}, {0x00}},
         {0xD0012, {0xF5}, {"write 0x2000/0x00 1 := 0xF5"}, {}},
         {0x50002, {}, {"read 0x1001/0x00 1"}, {}},  // WaitForReboot: the device answers at once
         // SetGatewaySetting writes the frame timeout of 95 % of the stack's, never below 50 ms.
         {0xF0002, {250000},
          {"write 0x2001/0x00 2 := 0x0003", "write 0x2005/0x00 2 := 0x0032", "write 0x1010/0x01 4 := 0x65766173",
           "SendNMTService nodeIdentifier=0x0000 commandSpecifier=0x0081", "read 0x1001/0x00 1"},
          {}, "DRAVO_RS232", 40},
         {0xF0002, {250000},
          {"write 0x2001/0x00 2 := 0x0003", "write 0x2005/0x00 2 := 0x01DB", "write 0x1010/0x01 4 := 0x65766173",
           "SendNMTService nodeIdentifier=0x0000 commandSpecifier=0x0081", "read 0x1001/0x00 1"},
          {}, "DRAVO_RS232", 500},
     },
     {0x50002, 0xD0025}},
    {"Arvo2", Make<CGatewayDrive2ToArvo2>,
     {
         {0x50011, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},  // ClearDeviceErrors: fault reset
         {0x80017, {}, {"write 0x2074/0x04 2 := 0x0000"}, {}},  // ResetPositionMarkerCounter
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x011F"}, {}},  // StopHoming: halt and bit 4
         {0xA0097, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, {}},
         {0xD0023, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10003, {}, {"write 0x1011/0x01 4 := 0x64616F6C"}, {}},
         {0x40001, {},  // GetVersion: hardware from sub-index 2, software from 1
          {"read 0x2003/0x02 2", "read 0x2003/0x01 2", "read 0x2003/0x03 2", "read 0x2003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x1003/0x01 4"}, {0x100301}},
         {0xD0011, {}, {"read 0x2000/0x00 1"}, {0x00}},
         {0xD0012, {0xF5}, {"write 0x2000/0x00 1 := 0xF5"}, {}},
     },
     {0x50002, 0xD0025}, 10},
    {"Arvo3", Make<CGatewayDrive3ToArvo3>,
     {
         {0x50011, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},
         {0xE0002, {},  // ClearFault also empties the error history
          {"write 0x6040/0x00 2 := 0x0080", "write 0x2F03/0x00 1 := 0x00"},
          {}},
         {0x80017, {}, {"write 0x2074/0x04 2 := 0x0000"}, {}},
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x001F", "write 0x6040/0x00 2 := 0x000F"}, {}},
         {0xA0097, {}, {"write 0x6067/0x00 4 := 0xFFFFFFFF", "write 0x6068/0x00 2 := 0x0000"}, {}},
         {0x10004, {}, {"write 0x2F10/0x01 4 := 0x65766173"}, {}},
         {0x10003, {}, {"write 0x2F11/0x01 4 := 0x64616F6C"}, {}},
         {0x40001, {},
          {"read 0x2003/0x02 2", "read 0x2003/0x01 2", "read 0x2003/0x03 2", "read 0x2003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x50012, {}, {"read 0x2F03/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x2F04/0x01 4"}, {0x2F0401}},
     },
     {0x50002}},
    {"Arvo4", Make<CGatewayDrive3ToArvo4>,
     {
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x011F"}, {}},
         {0xD0023, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0xD0011, {}, {"read 0x2000/0x00 1"}, {0x00}},
         {0xD0012, {0xF5}, {"write 0x2000/0x00 1 := 0xF5"}, {}},
         {0x30012, {}, {"write 0x31E4/0x01 2 := 0xFFFE"}, {}},  // StopRecorder
         {0x30013, {}, {"write 0x31E4/0x01 2 := 0x0003"}, {}},  // ForceTrigger
         {0xD0014, {0x1234}, {"WriteRegister address=0x0010 length=0x0002 data={34 12}"}, {}},  // WriteStationId
         {0x20067, {0},  // SetHallSensorParameter: bit 0 of the sensor's polarity word only
          {"read 0x301A/0x01 2", "write 0x301A/0x01 2 := 0x1A00"},
          {}},
     },
     {0x50002, 0xD0025}, 10},
    {"ArvoPDrive", Make<CGatewayDriveToBrel>,
     {
         {0x50011, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},
         {0xE0002, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x001F", "write 0x6040/0x00 2 := 0x000F"}, {}},
         {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10003, {}, {"write 0x1011/0x01 4 := 0x64616F6C"}, {}},
         {0x40001, {},
          {"read 0x5003/0x02 2", "read 0x5003/0x01 2", "read 0x5003/0x03 2", "read 0x5003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x1003/0x01 4"}, {0x100301}},
     },
     {0x50002}},
    {"ArvoPPlc", Make<CGatewayPlcToBrel>,
     {
         {0x50011, {}, {"write 0x1003/0x00 1 := 0x00"}, {}},  // ClearDeviceErrors empties the error history
         {0xE0002, {}, {"write 0x6040/0x00 2 := 0x0080"}, {}},  // ClearFault: fault reset
         {0xD0023, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10003, {}, {"write 0x1011/0x01 4 := 0x64616F6C"}, {}},
         {0x40001, {},  // GetVersion: 0x5003/2 before /1
          {"read 0x5003/0x02 2", "read 0x5003/0x01 2", "read 0x5003/0x03 2", "read 0x5003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},  // GetDeviceType
         {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x1003/0x02 4"}, {0x100302}},  // error number 0 is sub-index 1
         {0xD0011, {}, {"read 0x5000/0x00 1"}, {0x00}},  // ReadNodeId
         {0xD0012, {0xF5}, {"write 0x5000/0x00 1 := 0xF5"}, {}},
     },
     {0x50002, 0xD0025}},
    {"Brel2", Make<CGatewayPlc2ToBrel2>,
     {
         {0x50011, {}, {"write 0x1003/0x00 1 := 0x00"}, {}},
         {0xD0023, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x10004, {}, {"write 0x1010/0x01 4 := 0x65766173"}, {}},
         {0x40001, {},
          {"read 0x2003/0x02 2", "read 0x2003/0x01 2", "read 0x2003/0x03 2", "read 0x2003/0x04 2"},
          {0x0302, 0x0301, 0x0303, 0x0304}},
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x50012, {}, {"read 0x1003/0x00 1"}, {0x00}},
         {0x50013, {1}, {"read 0x1003/0x01 4"}, {0x100301}},
         {0xD0011, {}, {"read 0x2000/0x00 1"}, {0x00}},
         {0xD0012, {0xF5}, {"write 0x2000/0x00 1 := 0xF5"}, {}},
     },
     {0x50002, 0xD0025}, 1},
    {"Pelira", Make<CGatewayDrive3ToPelira>,
     {
         {0x50011, {}, {"write 0x10F3/0x03 1 := 0x00", "read 0x6041/0x00 2"}, {}},  // no fault: no reset
         {0xA0093, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA00A3, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},
         {0xA0084, {}, {"write 0x6040/0x00 2 := 0x010F"}, {}},  // StopHoming halts
         {0x40002, {}, {"read 0x1000/0x00 4"}, {0x100000}},
         {0x10031, {0x1018, 4}, {"read 0x1018/0x00 4 complete"}, {0x101800, 4}},  // GetCompleteObject
     },
     {}},
    {"Vosk", Make<CGatewayDrive3ToVosk>, kVoskAndYelvoRows, {0x50002}, 10},
    {"Yelvo", Make<CGatewayDrive3ToYelvo>, kVoskAndYelvoRows, {0x50002}, 10},
    {"Zelta", Make<CGatewayServoToZelta>,
     {
         {0x50011, {}, {"write 0x2000/0x00 2 := 0x0008"}, {}},  // ClearDeviceErrors
         {0xE0002, {}, {"write 0x2000/0x00 2 := 0x0000", "write 0x2000/0x00 2 := 0x0008"}, {}},  // ClearFault
         {0x40001, {},  // GetVersion: hardware from sub-index 2, software from 1
          {"read 0x5002/0x02 2", "read 0x5002/0x01 2", "read 0x5002/0x03 2", "read 0x5002/0x04 2"},
          {0x0202, 0x0201, 0x0203, 0x0204}},
         {0xD0002, {}, {}, {0x00020192}},  // ReadDeviceType: a constant, nothing on the wire
         {0xD0004, {}, {"read 0x5002/0x02 2", "read 0x5002/0x03 2"}, {0x02020203}},  // ReadProductCode
         {0xD0005, {}, {"read 0x5002/0x01 2", "read 0x5002/0x04 2"}, {0x02010204}},  // ReadRevisionNumber
         // Restore and RestoreFactory look at the status word first: bit 9 (enabled) is clear.
         {0xB0012, {}, {"read 0x2001/0x00 2", "write 0x2005/0x02 4 := 0x64616F6C"}, {}},
         {0xB0013, {}, {"read 0x2001/0x00 2", "write 0x2005/0x03 4 := 0x64616F6C"}, {}},
         {0xE0012, {}, {"read 0x2001/0x00 2"}, {}},  // SetStoppingState: not enabled, no write
     },
     {0x50002, 0xD0025}, 0, "0x2003/0x01"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Families, GatewayWire, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
