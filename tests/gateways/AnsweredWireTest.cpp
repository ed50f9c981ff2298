// tests/gateways/AnsweredWireTest.cpp
//
// The body of the scripted wire tables (AnsweredWireTable.h): each row's command runs through its
// family's gateway over the scripted device; what the device saw, the result, the error code and
// the return values must be the row's. The families' rows stand in files of their own.

#include "AnsweredWireTable.h"

#include "core/Command_VCS_Scada.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>

namespace arvo::test {
namespace {

// The application-layer command of an id; the PLC group too.
std::unique_ptr<CCommandRoot> MakeScriptedCommand(uint32_t id)
{
    if (id >> 16 == 0xC) {
        return std::make_unique<CCommand_VCS_Scada>(id);
    }
    return MakeVcsCommand(id);
}

void SetScriptedArgument(CCommandRoot& command, int32_t index, const SWireValue& argument)
{
    if (argument.isBytes) {
        command.SetParameterData(index, argument.bytes.data(), static_cast<uint32_t>(argument.bytes.size()));
    } else {
        SetArgument(command, index, argument.value);
    }
}

std::string ScriptedWireHex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string ScriptedWireBytes(std::span<const uint8_t> bytes)
{
    std::string text = "WireBytes{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, i == 0 ? "0x%02X" : ", 0x%02X", bytes[i]);
        text += digits;
    }
    return text + "}";
}

std::string ScriptedWireQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The row as it ran, in the table's own form, for the one who writes the table (ARVO_WIRE_DUMP=1):
// what the device saw and what came back, to be checked against what the command must do.
void PrintScriptedWireRow(const SAnsweredWireRow& row, const CAnsweredWireDeviceLayer& device,
                          const CCommandRoot& command, bool result)
{
    std::string text = "    {" + ScriptedWireHex(row.id) + ", {";
    for (const SWireValue& argument : row.arguments) {
        text += (argument.isBytes ? ScriptedWireBytes(argument.bytes) : ScriptedWireHex(argument.value)) + ", ";
    }
    text += "},\n     {";
    for (const std::string& line : device.recorder.wire) {
        text += ScriptedWireQuoted(line) + ", ";
    }
    text += "},\n     {";
    const auto returns = command.GetParameterInfo().GetReturnParameters();
    for (int32_t i = 0; i < static_cast<int32_t>(returns.size()); ++i) {
        const bool bytes = IsVariableLengthType(returns[static_cast<size_t>(i)].GetType());
        text += (bytes ? ScriptedWireBytes(command.GetReturnParameterBytes(i)) : ScriptedWireHex(ReturnValue(command, i))) +
                ", ";
    }
    text += "}";
    const bool tail = !row.answers.empty() || !row.failures.empty() || !result || row.stack != std::string("CANopen") ||
                      row.interfaceName != std::string("USB") || row.stackTimeoutMs != 500;
    if (tail) {
        text += ",\n     {";
        for (const SWireAnswer& answer : row.answers) {
            text += "{" + ScriptedWireQuoted(answer.what) + ", " + ScriptedWireQuoted(answer.returnName) + ", " +
                    ScriptedWireBytes(answer.bytes) + "}, ";
        }
        text += "}, {";
        for (const auto& [line, code] : row.failures) {
            text += "{" + ScriptedWireQuoted(line) + ", " + ScriptedWireHex(code) + "}, ";
        }
        text += std::string("}, ") + (result ? "true" : "false") + ", " +
                ScriptedWireHex(arvo::testing::ErrorCode(command)) + ", " + ScriptedWireQuoted(row.stack) + ", " +
                ScriptedWireQuoted(row.interfaceName) + ", " + std::to_string(row.stackTimeoutMs);
    }
    std::printf("%s},\n", text.c_str());
}

TEST_P(AnsweredWire, EachCommandPutsItsValuesOnTheWireAndReturnsTheAnswers)
{
    const bool dump = std::getenv("ARVO_WIRE_DUMP") != nullptr;
    for (const SAnsweredWireRow& row : GetParam().rows) {
        SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << row.id << " (" << row.wire.size()
                                          << " lines, error 0x" << row.errorCode << ")");
        // The table writer's run answers every object the command reads, as the row's lines would.
        SAnsweredWireRow scripted = row;
        std::unique_ptr<CCommandRoot> command;
        std::unique_ptr<CAnsweredWireDeviceLayer> device;
        bool result = false;
        for (int round = 0; round < (dump ? 8 : 1); ++round) {
            auto clock = std::make_shared<CTestWaitClock>();
            const std::unique_ptr<CGateway> gateway = GetParam().make(clock);
            device = std::make_unique<CAnsweredWireDeviceLayer>();
            device->objectSizes = GetParam().objectSizes;
            device->Script(scripted);
            command = MakeScriptedCommand(row.id);
            ASSERT_NE(command, nullptr);
            AddAxis(*command);
            for (size_t i = 0; i < row.arguments.size(); ++i) {
                SetScriptedArgument(*command, static_cast<int32_t>(i), row.arguments[i]);
            }
            result = command->ExecuteThrough(gateway.get(), nullptr, device.get(), CObjectWireDeviceLayer::kHandle, 0);
            if (scripted.wire == device->recorder.wire) {
                break;
            }
            scripted.wire = device->recorder.wire;
        }
        if (dump) {
            PrintScriptedWireRow(row, *device, *command, result);
            continue;
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(arvo::testing::ErrorCode(*command), row.errorCode) << std::hex << arvo::testing::ErrorCode(*command);
        EXPECT_EQ(device->recorder.wire, row.wire);
        for (size_t i = 0; i < row.returned.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            if (row.returned[i].isBytes) {
                EXPECT_EQ(arvo::testing::ReturnedBytes(*command, index), row.returned[i].bytes) << "return value " << i;
            } else {
                EXPECT_EQ(ReturnValue(*command, index), row.returned[i].value) << "return value " << i;
            }
        }
    }
}

}  // namespace
}  // namespace arvo::test
