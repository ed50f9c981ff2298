// tests/gateways/WireRow.h
#pragma once

// One row of a wire table: an application command with its arguments, what the device answers,
// the device-layer accesses the command makes in order, and what it must come back with (its
// result, error code and return values). Every table holds rows of this one type and one runner
// (RunWireRow in GatewayWireTable.h) runs them over one device (WireTableDevice.h).
//
// The tables spell their rows in one of four column orders: `SWireRow` itself, and the three
// spellings below, each of which turns into an `SWireRow` where a table takes it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

using WireBytes = std::vector<uint8_t>;

/// An argument or a return value: a number in its parameter's width, or the exact bytes.
struct SWireValue {
    SWireValue(uint64_t number) : value(number) {}  // NOLINT(google-explicit-constructor): table rows
    SWireValue(WireBytes raw) : bytes(std::move(raw)), isBytes(true) {}  // NOLINT(google-explicit-constructor)
    uint64_t value = 0;
    WireBytes bytes;
    bool isBytes = false;
    unsigned pinnedBytes = 8;  // of a return value, the low bytes a number pins
};

/// What the device answers: to a read of "0xIIII/0xSS" the object's bytes, to a command by its
/// name the named return value. An object's answer is its value: the first from the start, each
/// next one of the same object after a read of it, and a write changes it (unlike a script's
/// answer to a read, see CWireTableDevice::ScriptLine).
struct SWireAnswer {
    std::string what;  // "0x6041/0x00", or a command name such as "RequestCANFrame"
    std::string returnName = "data";
    WireBytes bytes;
};

struct SWireRow {
    uint32_t id;
    std::vector<SWireValue> arguments;  // by index; a number for a parameter of variable length gives its 4 bytes
    // The device-layer accesses in order (see ObjectWireDeviceLayer.h). A "read" line also answers
    // the object with its index and sub-index as value, unless the script answers it.
    std::vector<std::string> wire;
    std::vector<SWireValue> returned;  // the first return values by index, a number zero-extended
    const char* stack = "CANopen";
    uint32_t stackTimeoutMs = 500;
    bool result = true;
    uint32_t errorCode = 0;
    std::vector<std::string> script = {};  // the device's lines, see CWireTableDevice::ScriptLine
    std::vector<SWireAnswer> answers = {};
    std::map<std::string, uint32_t> failures = {};  // wire line -> the code the device fails it with
    const char* interfaceName = "USB";
    // The protocol-stack timeouts the command sets, in order (a longer one for a store, the old one
    // back after it); not checked when not given.
    std::optional<std::vector<uint32_t>> stackTimeoutsSet = std::nullopt;
    bool stackTimeoutsOnWire = false;     // each timeout set is a wire line "stack timeout := N" too
    bool linesNameOtherNodes = false;     // an access to another node than the handle's (1) ends " @node N"
    bool linesNameWideArguments = false;  // a command's arguments wider than 4 bytes stand on its line too
    const char* what = "";                // the command's name, for the reader
};

inline std::vector<SWireValue> WireValues(const std::vector<uint64_t>& numbers)
{
    return {numbers.begin(), numbers.end()};
}

inline std::vector<SWireValue> WireValues(const std::vector<uint32_t>& numbers)
{
    return {numbers.begin(), numbers.end()};
}

// A read of one word of the slave information over EtherCAT goes through the EEPROM registers:
// the control register 0x0502 cleared, the read command with the word's address written to it,
// its busy bit read back, and the word read from the data register 0x0508. The device's answers
// to it with the two bytes read (hex, "21 01"), and its wire for the word (hex, "0D").
inline std::vector<std::string> SiiWordScript(const std::string& bytesRead)
{
    return {"answer WriteRegister lengthWritten=2", "answer WriteRegister lengthWritten=6",
            "answer ReadRegister lengthRead=2 data={00 00}", "answer ReadRegister lengthRead=2 data={" + bytesRead + "}"};
}

inline std::vector<std::string> SiiWordWire(const std::string& word)
{
    return {"WriteRegister address=0x0502 length=0x0002 data={00 00}",
            "WriteRegister address=0x0502 length=0x0006 data={00 01 " + word + " 00 00 00}",
            "ReadRegister address=0x0502 length=0x0002", "ReadRegister address=0x0508 length=0x0002"};
}

// The column order of the rows whose script comes first: the command's name, its id, arguments,
// the script, the wire, then the outcome.
struct SScriptedRow {
    const char* what;
    uint32_t id;
    std::vector<uint32_t> arguments;
    std::vector<std::string> script;
    std::vector<std::string> wire;
    bool succeeds = true;
    uint32_t errorCode = 0;
    std::vector<uint32_t> returned;
    const char* stack = "CANopen";

    operator SWireRow() const  // NOLINT(google-explicit-constructor): a table takes it as its row
    {
        SWireRow row{id, WireValues(arguments), wire, WireValues(returned), stack};
        row.result = succeeds;
        row.errorCode = errorCode;
        row.script = script;
        row.what = what;
        return row;
    }
};

// The column order of the rows that give the device's answers and failures as lines
// ("0x6041/0x00 2 := 0x0237", "read 0x2081/0x00 ! 0x0F00FFF5"), an error code for the outcome
// (0: the command succeeds) and the stack timeouts the command sets.
struct SScriptedWireRow {
    uint32_t id;
    std::vector<uint64_t> arguments = {};
    std::vector<std::string> answers = {};
    std::vector<std::string> failures = {};
    std::vector<std::string> wire = {};
    uint32_t error = 0;
    std::vector<uint64_t> returned = {};
    const char* stack = "CANopen";
    uint32_t stackTimeoutMs = 500;
    const char* interfaceName = "USB";
    std::vector<uint32_t> stackTimeoutsSet = {};

    operator SWireRow() const  // NOLINT(google-explicit-constructor): a table takes it as its row
    {
        SWireRow row{id, WireValues(arguments), wire, WireValues(returned), stack, stackTimeoutMs};
        row.result = error == 0;
        row.errorCode = error;
        row.script = answers;
        row.script.insert(row.script.end(), failures.begin(), failures.end());
        row.interfaceName = interfaceName;
        row.stackTimeoutsSet = stackTimeoutsSet;
        row.linesNameOtherNodes = true;
        return row;
    }
};

// The column order of the rows that give arguments and returns by value or by their bytes, the
// device's answers as `SWireAnswer`s and its failures by wire line; the stack timeouts a command
// sets stand among its wire lines.
struct SAnsweredWireRow {
    uint32_t id;
    std::vector<SWireValue> arguments;
    std::vector<std::string> wire;
    std::vector<SWireValue> returned;
    std::vector<SWireAnswer> answers = {};
    std::map<std::string, uint32_t> failures = {};
    bool result = true;
    uint32_t errorCode = 0;
    const char* stack = "CANopen";
    const char* interfaceName = "USB";
    uint32_t stackTimeoutMs = 500;

    operator SWireRow() const  // NOLINT(google-explicit-constructor): a table takes it as its row
    {
        SWireRow row{id, arguments, wire, returned, stack, stackTimeoutMs, result, errorCode};
        for (SWireValue& value : row.returned) {
            value.pinnedBytes = 4;  // a number pins the low four bytes of a wider return value
        }
        row.answers = answers;
        row.failures = failures;
        row.interfaceName = interfaceName;
        row.stackTimeoutsOnWire = true;
        row.linesNameWideArguments = true;
        return row;
    }
};

}  // namespace arvo::test
