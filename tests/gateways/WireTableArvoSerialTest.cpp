// tests/gateways/WireTableArvoSerialTest.cpp
//
// What each device command of the serial V1 gateways of the ARVO and ARVO2 and the serial V2
// gateways of the ARVO2 and ARVO3 hands the protocol stack:
// the stack command, its opcode, data block and "KeepLock" flag, in order (the abort that ends a
// kept sequence included), the outcome and error code, the return values, and whether the
// gateway lock is still held afterwards (a segmented sequence keeps it between its commands).

#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.h"
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "catalogue/Command_DCS_Arvo2.h"
#include "catalogue/Command_DCS_Arvo3.h"
#include "core/Gateway.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ParameterTypes.h"
#include "support/TableRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace arvo {
namespace {

using SerialV1Bytes = std::vector<uint8_t>;

constexpr uint32_t kSerialV1NoAnswer = 0x3100000B;  // the stack's error for a request left unanswered

SerialV1Bytes U8(uint8_t value)
{
    return {value};
}
SerialV1Bytes U16(uint16_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}
SerialV1Bytes U32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

std::string SerialV1Text(std::span<const uint8_t> bytes, bool asValue)
{
    std::string text = asValue ? "0x" : "{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        char digits[4];
        const uint8_t byte = asValue ? bytes[bytes.size() - 1 - i] : bytes[i];
        std::snprintf(digits, sizeof digits, (asValue || i == 0) ? "%02X" : " %02X", byte);
        text += digits;
    }
    return asValue ? text : text + "}";
}

// A serial protocol stack (V1 or V2) that writes down each command it runs, with its arguments, and
// answers the exchanges in turn; an exchange without an answer fails as unanswered.
class CSerialV1RecordingStack final : public CLayerManagerBase {
public:
    CSerialV1RecordingStack() : CLayerManagerBase(0) { SetLayer(k_Layer_Protocol); }

    std::deque<SerialV1Bytes> answers;
    std::vector<std::string> lines;

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        std::string line = command->GetName();
        for (const CParameter& parameter : command->GetParameterInfo().GetParameters()) {
            line += " " + parameter.GetName() + "=" +
                    SerialV1Text(parameter.GetValueBytes(), !IsVariableLengthType(parameter.GetType()));
        }
        lines.push_back(line);
        if (command->GetName() != "Dravo Serial V1 Protocol" && command->GetName() != "Dravo Serial V2 Protocol") {
            command->SetStatus(true, nullptr);
            return true;
        }
        if (answers.empty()) {
            CErrorInfo errorInfo;
            errorInfo.SetErrorCode(kSerialV1NoAnswer);
            command->SetStatus(false, &errorInfo);
            return false;
        }
        const SerialV1Bytes answer = answers.front();
        answers.pop_front();
        command->SetReturnParameterData(2, answer.data(), static_cast<uint32_t>(answer.size()));
        command->SetStatus(true, nullptr);
        return true;
    }
};

struct SSerialV1Row {
    uint32_t id;
    std::vector<SerialV1Bytes> arguments;  // each argument's bytes, by index
    std::vector<SerialV1Bytes> answers;    // the "Data" of each exchange's answer, in turn
    std::vector<std::string> stack;
    uint32_t error = 0;                          // 0: the command succeeds
    std::vector<SerialV1Bytes> returned = {};    // the return values' bytes, by index
    bool lockedBefore = false;                   // a sequence already holds the gateway lock
    bool lockedAfter = false;
    bool handled = true;  // false: the status stays Idle
};

struct SSerialV1Family {
    const char* name;
    std::function<std::unique_ptr<CGateway>()> make;
    std::function<std::unique_ptr<CCommandRoot>(uint32_t)> command;
    std::vector<SSerialV1Row> rows;
};

void PrintTo(const SSerialV1Family& family, std::ostream* out)
{
    *out << family.name;
}

std::string SerialV1Protocol(uint8_t opCode, const std::string& data, bool keepLock)
{
    char head[64];
    std::snprintf(head, sizeof head, "Dravo Serial V1 Protocol OpCode=0x%02X Len-1=0x00 Data=", opCode);
    return head + data + " Crc=0x0000 KeepLock=0x0" + (keepLock ? "1" : "0");
}
std::string SerialV1Send(uint8_t opCode, const std::string& data)
{
    char head[64];
    std::snprintf(head, sizeof head, "Dravo Serial V1 SendFrame OpCode=0x%02X Len-1=0x00 Data=", opCode);
    return head + data + " Crc=0x0000";
}
const std::string kSerialV1Abort = "Dravo Serial V1 Abort Protocol";
// An answer the gateway refuses (its size, its toggle bit) is told to the stack, whose next exchange
// then waits for a quiet line.
const std::string kSerialV1Refuse = "Dravo Serial V1 Refuse Answer";

std::string SerialV2Protocol(uint8_t opCode, const std::string& data, bool keepLock)
{
    char head[64];
    std::snprintf(head, sizeof head, "Dravo Serial V2 Protocol OpCode=0x%02X Len=0x00 Data=", opCode);
    return head + data + " Crc=0x0000 KeepLock=0x0" + (keepLock ? "1" : "0");
}
const std::string kSerialV2Abort = "Dravo Serial V2 Abort Protocol";
const std::string kSerialV2Refuse = "Dravo Serial V2 Refuse Answer";

class ArvoSerialWire : public ::testing::TestWithParam<SSerialV1Family> {};

TEST_P(ArvoSerialWire, EachDeviceCommandRunsItsStackCommandsAndHoldsTheLockAsItsSequenceNeeds)
{
    for (const SSerialV1Row& row : GetParam().rows) {
        SCOPED_TRACE(::testing::Message() << "device command 0x" << std::hex << row.id
                                          << (row.stack.empty() ? std::string() : " first " + row.stack.front()));
        const std::unique_ptr<CGateway> gateway = GetParam().make();
        CSerialV1RecordingStack stack;
        stack.answers.assign(row.answers.begin(), row.answers.end());
        const std::unique_ptr<CCommandRoot> command = GetParam().command(row.id);
        ASSERT_NE(command, nullptr);
        for (size_t i = 0; i < row.arguments.size(); ++i) {
            command->SetParameterData(static_cast<int32_t>(i), row.arguments[i].data(),
                                      static_cast<uint32_t>(row.arguments[i].size()));
        }
        if (row.lockedBefore) {
            ASSERT_TRUE(gateway->Lock());
        }
        const bool result = gateway->ProcessCommand(command.get(), &stack, 0, 0);
        EXPECT_EQ(stack.lines, row.stack);
        EXPECT_EQ(gateway->IsLocked(), row.lockedAfter);
        if (!row.handled) {
            EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle);
        } else {
            EXPECT_EQ(result, row.error == 0);
            uint32_t code = 0;
            command->GetErrorCode(&code);
            EXPECT_EQ(code, row.error) << std::hex << code;
        }
        for (size_t i = 0; i < row.returned.size(); ++i) {
            const std::span<const uint8_t> bytes = command->GetReturnParameterBytes(static_cast<int32_t>(i));
            EXPECT_EQ(SerialV1Bytes(bytes.begin(), bytes.end()), row.returned[i]) << "return value " << i;
        }
        while (gateway->IsLocked()) {
            gateway->Unlock();
        }
    }
}

const SerialV1Bytes kSerialV1Ok = {0x00, 0x00, 0x00, 0x00};

// clang-format off
const std::vector<SSerialV1Row> kArvoSerialV1Rows = {
    // ReadObject: index, sub-index, node; the answer is the code and four data bytes.
    ARVO_ROW(SSerialV1Row, 16, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}},
     {SerialV1Protocol(0x10, "{81 20 03 05}", false)}, 0, {kSerialV1Ok, {0x11, 0x22, 0x33, 0x44}}),
    ARVO_ROW(SSerialV1Row, 16, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {{0x11, 0x00, 0x09, 0x06, 0, 0, 0, 0}},
     {SerialV1Protocol(0x10, "{81 20 03 05}", false)}, 0x06090011, {{0x11, 0x00, 0x09, 0x06}}),
    ARVO_ROW(SSerialV1Row, 16, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33}},
     {SerialV1Protocol(0x10, "{81 20 03 05}", false), kSerialV1Refuse}, 0x31000003),
    ARVO_ROW(SSerialV1Row, 16, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {}, {SerialV1Protocol(0x10, "{81 20 03 05}", false)},
     kSerialV1NoAnswer),
    // WriteObject: "objectLength" bytes of "data", zero-padded to four.
    ARVO_ROW(SSerialV1Row, 17, {U16(0x6040), U8(0x00), U8(0x05), {0x0F, 0x01, 0xEE}, U32(2)}, {kSerialV1Ok},
     {SerialV1Protocol(0x11, "{40 60 00 05 0F 01 00 00}", false)}, 0, {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 17, {U16(0x6040), U8(0x00), U8(0x05), {0x0F, 0x01}, U32(2)}, {{0x11, 0x00, 0x09, 0x06}},
     {SerialV1Protocol(0x11, "{40 60 00 05 0F 01 00 00}", false)}, 0x06090011),
    ARVO_ROW(SSerialV1Row, 17, {U16(0x6040), U8(0x00), U8(0x05), {0x0F, 0x01}, U32(2)}, {{0, 0, 0, 0, 0}},
     {SerialV1Protocol(0x11, "{40 60 00 05 0F 01 00 00}", false), kSerialV1Refuse}, 0x31000003),
    // The segmented transfers keep both locks from their start; a failed start gives them back.
    ARVO_ROW(SSerialV1Row, 18, {U16(0x1008), U8(0x00), U8(0x05)}, {kSerialV1Ok}, {SerialV1Protocol(0x12, "{08 10 00 05}", true)}, 0,
     {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 18, {U16(0x1008), U8(0x00), U8(0x05)}, {{0x11, 0x00, 0x09, 0x06}},
     {SerialV1Protocol(0x12, "{08 10 00 05}", true), kSerialV1Abort}, 0x06090011, {}, false, false),
    ARVO_ROW(SSerialV1Row, 19, {U16(0x1008), U8(0x00), U8(0x05), U32(300)}, {kSerialV1Ok},
     {SerialV1Protocol(0x13, "{08 10 00 05 2C 01 00 00}", true)}, 0, {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 19, {U16(0x1008), U8(0x00), U8(0x05), U32(300)}, {},
     {SerialV1Protocol(0x13, "{08 10 00 05 2C 01 00 00}", true), kSerialV1Abort}, kSerialV1NoAnswer, {}, false,
     false),
    // SegmentRead: the last segment ends the sequence, another keeps it; a toggle error ends it.
    ARVO_ROW(SSerialV1Row, 20, {U16(5), U8(0x00), U8(0x77)}, {{0, 0, 0, 0, 0x03, 0xAA, 0xBB, 0xCC}},
     {SerialV1Protocol(0x14, "{00 00}", true), kSerialV1Abort}, 0, {kSerialV1Ok, {0x03}, {0xAA, 0xBB, 0xCC}}, true,
     false),
    ARVO_ROW(SSerialV1Row, 20, {U16(5), U8(0x40), U8(0x77)}, {{0, 0, 0, 0, 0xC2, 0xAA, 0xBB}}, {SerialV1Protocol(0x14, "{40 00}", true)},
     0, {kSerialV1Ok, {0xC2}, {0xAA, 0xBB}}, true, true),
    ARVO_ROW(SSerialV1Row, 20, {U16(5), U8(0x40), U8(0x77)}, {{0, 0, 0, 0, 0x83, 0xAA, 0xBB, 0xCC}},
     {SerialV1Protocol(0x14, "{40 00}", true), kSerialV1Refuse, kSerialV1Abort}, 0x05030000, {}, true, false),
    // The length bits are lowered to the data that came.
    ARVO_ROW(SSerialV1Row, 20, {U16(5), U8(0x00), U8(0x77)}, {{0, 0, 0, 0, 0x05, 0xAA, 0xBB}},
     {SerialV1Protocol(0x14, "{00 00}", true), kSerialV1Abort}, 0, {kSerialV1Ok, {0x02}, {0xAA, 0xBB}}, true, false),
    // Without the sequence's lock a segment sends nothing.
    ARVO_ROW(SSerialV1Row, 20, {U16(5), U8(0x00), U8(0x77)}, {}, {}, 0, {}, false, false, false),
    ARVO_ROW(SSerialV1Row, 21, {U16(5), U8(0x03), {0xAA, 0xBB, 0xCC, 0xDD}}, {{0, 0, 0, 0, 0x03, 0x00}},
     {SerialV1Protocol(0x15, "{03 AA BB CC}", true), kSerialV1Abort}, 0, {kSerialV1Ok, {0x03}}, true, false),
    ARVO_ROW(SSerialV1Row, 21, {U16(5), U8(0xC2), {0xAA, 0xBB, 0xCC}}, {{0, 0, 0, 0, 0xC2, 0x00}},
     {SerialV1Protocol(0x15, "{C2 AA BB}", true)}, 0, {kSerialV1Ok, {0xC2}}, true, true),
    ARVO_ROW(SSerialV1Row, 21, {U16(5), U8(0xC2), {0xAA, 0xBB}}, {{0, 0, 0, 0, 0x82, 0x00}},
     {SerialV1Protocol(0x15, "{C2 AA BB}", true), kSerialV1Refuse, kSerialV1Abort}, 0x05030000, {}, true, false),
    ARVO_ROW(SSerialV1Row, 21, {U16(5), U8(0x03), {0xAA, 0xBB, 0xCC}}, {}, {}, 0, {}, false, false, false),
    // AbortSegmentedTransfer gives the locks back and leaves the status to the caller.
    ARVO_ROW(SSerialV1Row, 22, {U16(5), U16(0x1008), U8(0x00), U32(0xFFFFFFFF)}, {}, {kSerialV1Abort}, 0, {}, true, false, false),
    // First-generation object commands: 16-bit words, the device's code in 0x0F00xxxx.
    ARVO_ROW(SSerialV1Row, 10, {U16(5), U16(0x2081), U16(0x03), U16(4)}, {{0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44}},
     {SerialV1Protocol(0x0A, "{05 00 81 20 03 00}", true), kSerialV1Abort}, 0,
     {{0x00, 0x00}, {0x00, 0x00}, {0x04, 0x00}, {0x11, 0x22, 0x33, 0x44}}, false, false),
    ARVO_ROW(SSerialV1Row, 10, {U16(5), U16(0x2081), U16(0x03), U16(4)}, {{0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44}},
     {SerialV1Protocol(0x0A, "{05 00 81 20 03 00}", true)}, 0,
     {{0x00, 0x00}, {0x01, 0x00}, {0x04, 0x00}, {0x11, 0x22, 0x33, 0x44}}, false, true),
    ARVO_ROW(SSerialV1Row, 10, {U16(5), U16(0x2081), U16(0x03), U16(4)}, {{0x11, 0x00, 0x00, 0x00, 0x00, 0x00}},
     {SerialV1Protocol(0x0A, "{05 00 81 20 03 00}", true), kSerialV1Abort}, 0x0F000011, {}, false, false),
    ARVO_ROW(SSerialV1Row, 11, {U16(5), U16(4)}, {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x55, 0x66}},
     {SerialV1Protocol(0x0B, "{00 00}", true), kSerialV1Abort}, 0,
     {{0x00, 0x00}, {0x00, 0x00}, {0x02, 0x00}, {0x55, 0x66}}, true, false),
    ARVO_ROW(SSerialV1Row, 11, {U16(5), U16(4)}, {}, {}, 0, {}, false, false, false),
    // An odd count is padded, with 0xFF after a signed value's negative last byte.
    ARVO_ROW(SSerialV1Row, 12, {U16(5), U16(0x6040), U16(0x00), U16(3), U16(3), {0x0F, 0x00, 0x80}, U32(1)},
     {{0x00, 0x00, 0x00, 0x00, 0x02, 0x00}},
     {SerialV1Protocol(0x0C, "{05 00 40 60 00 00 02 00 02 00 0F 00 80 FF}", true), kSerialV1Abort}, 0,
     {{0x00, 0x00}, {0x00, 0x00}, {0x03, 0x00}}, false, false),
    ARVO_ROW(SSerialV1Row, 12, {U16(5), U16(0x6040), U16(0x00), U16(3), U16(3), {0x0F, 0x00, 0x80}, U32(0)},
     {{0x00, 0x00, 0x01, 0x00, 0x02, 0x00}},
     {SerialV1Protocol(0x0C, "{05 00 40 60 00 00 02 00 02 00 0F 00 80 00}", true)}, 0,
     {{0x00, 0x00}, {0x01, 0x00}, {0x03, 0x00}}, false, true),
    ARVO_ROW(SSerialV1Row, 13, {U16(5), U16(2), {0x12, 0x34}, U32(0)}, {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00}},
     {SerialV1Protocol(0x0D, "{01 00 12 34}", true), kSerialV1Abort}, 0, {{0x00, 0x00}, {0x00, 0x00}, {0x02, 0x00}},
     true, false),
    ARVO_ROW(SSerialV1Row, 13, {U16(5), U16(2), {0x12, 0x34}, U32(0)}, {}, {}, 0, {}, false, false, false),
    // Send-only commands.
    ARVO_ROW(SSerialV1Row, 14, {U16(5), U16(0x01)}, {}, {SerialV1Send(0x0E, "{05 00 01 00}")}),
    ARVO_ROW(SSerialV1Row, 32, {U16(0x0181), U16(3), {0xAA, 0xBB, 0xCC, 0xDD}}, {},
     {SerialV1Send(0x20, "{81 01 03 00 AA BB CC 00 00 00 00 00}")}),
    ARVO_ROW(SSerialV1Row, 32, {U16(0x0181), U16(9), {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {},
     {SerialV1Send(0x20, "{81 01 08 00 01 02 03 04 05 06 07 08}")}),
    // A requested CAN frame: the code, then at least "length" bytes.
    ARVO_ROW(SSerialV1Row, 33, {U16(0x0181), U16(3)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD}}, {SerialV1Protocol(0x21, "{81 01 03 00}", false)},
     0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    ARVO_ROW(SSerialV1Row, 34, {U16(0x0181), U16(3), U32(100)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC}},
     {SerialV1Protocol(0x21, "{81 01 03 00}", false)}, 0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    // The ARVO has no LSS commands here.
    ARVO_ROW(SSerialV1Row, 48, {{0x01}}, {}, {}, 0, {}, false, false, false),
};

const std::vector<SSerialV1Row> kArvo2SerialV1Rows = {
    ARVO_ROW(SSerialV1Row, 0x20010, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}},
     {SerialV1Protocol(0x10, "{81 20 03 05}", false)}, 0, {kSerialV1Ok, {0x11, 0x22, 0x33, 0x44}}),
    ARVO_ROW(SSerialV1Row, 0x20011, {U16(0x6040), U8(0x00), U8(0x05), {0x0F, 0x01}, U32(2)}, {kSerialV1Ok},
     {SerialV1Protocol(0x11, "{40 60 00 05 0F 01 00 00}", false)}, 0, {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 0x20012, {U16(0x1008), U8(0x00), U8(0x05)}, {kSerialV1Ok}, {SerialV1Protocol(0x12, "{08 10 00 05}", true)}, 0,
     {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 0x20013, {U16(0x1008), U8(0x00), U8(0x05), U32(300)}, {kSerialV1Ok},
     {SerialV1Protocol(0x13, "{08 10 00 05 2C 01 00 00}", true)}, 0, {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 0x20014, {U16(5), U8(0x00), U8(0x77)}, {{0, 0, 0, 0, 0x03, 0xAA, 0xBB, 0xCC}},
     {SerialV1Protocol(0x14, "{00 00}", true), kSerialV1Abort}, 0, {kSerialV1Ok, {0x03}, {0xAA, 0xBB, 0xCC}}, true,
     false),
    ARVO_ROW(SSerialV1Row, 0x20015, {U16(5), U8(0x03), {0xAA, 0xBB, 0xCC}}, {{0, 0, 0, 0, 0x03, 0x00}},
     {SerialV1Protocol(0x15, "{03 AA BB CC}", true), kSerialV1Abort}, 0, {kSerialV1Ok, {0x03}}, true, false),
    ARVO_ROW(SSerialV1Row, 0x20016, {U16(5), U16(0x1008), U8(0x00), U32(0xFFFFFFFF)}, {}, {kSerialV1Abort}, 0, {}, true, false, false),
    ARVO_ROW(SSerialV1Row, 0x2000E, {U16(5), U16(0x82)}, {}, {SerialV1Send(0x0E, "{05 00 82 00}")}),
    ARVO_ROW(SSerialV1Row, 0x20020, {U16(0x0181), U16(3), {0xAA, 0xBB, 0xCC}}, {},
     {SerialV1Send(0x20, "{81 01 03 00 AA BB CC 00 00 00 00 00}")}),
    ARVO_ROW(SSerialV1Row, 0x20021, {U16(0x0181), U16(3)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC}}, {SerialV1Protocol(0x21, "{81 01 03 00}", false)},
     0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    ARVO_ROW(SSerialV1Row, 0x20022, {U16(0x0181), U16(3), U32(100)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC}},
     {SerialV1Protocol(0x21, "{81 01 03 00}", false)}, 0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    // LSS frames: eight data bytes out; the code and eight bytes back.
    ARVO_ROW(SSerialV1Row, 0x20030, {{0x04, 0x01}}, {}, {SerialV1Send(0x30, "{04 01 00 00 00 00 00 00}")}),
    ARVO_ROW(SSerialV1Row, 0x20031, {U16(0x0123)}, {{0, 0, 0, 0, 0x44, 1, 2, 3, 4, 5, 6, 7}},
     {SerialV1Protocol(0x31, "{23 01}", false)}, 0, {kSerialV1Ok, {0x44, 1, 2, 3, 4, 5, 6, 7}}),
    ARVO_ROW(SSerialV1Row, 0x2000F, {}, {}, {}, 0, {}, false, false, false),
};

const std::vector<SSerialV1Row> kArvo3SerialV2Rows = {
    // Object requests carry a zero byte where the ARVO2 puts the node id.
    ARVO_ROW(SSerialV1Row, 0x50010, {U16(0x2081), U8(0x03), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}},
     {SerialV2Protocol(0x10, "{81 20 03 00}", false)}, 0, {kSerialV1Ok, {0x11, 0x22, 0x33, 0x44}}),
    ARVO_ROW(SSerialV1Row, 0x50010, {U16(0x2081), U8(0x03), U32(4)}, {{0x11, 0x00, 0x09, 0x06, 0, 0, 0, 0}},
     {SerialV2Protocol(0x10, "{81 20 03 00}", false)}, 0x06090011, {{0x11, 0x00, 0x09, 0x06}}),
    ARVO_ROW(SSerialV1Row, 0x50010, {U16(0x2081), U8(0x03), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33}},
     {SerialV2Protocol(0x10, "{81 20 03 00}", false), kSerialV2Refuse}, 0x34000004),
    ARVO_ROW(SSerialV1Row, 0x50011, {U16(0x6040), U8(0x00), {0x0F, 0x01, 0xEE}, U32(2)}, {kSerialV1Ok},
     {SerialV2Protocol(0x11, "{40 60 00 00 0F 01 00 00}", false)}, 0, {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 0x50011, {U16(0x6040), U8(0x00), {0x0F, 0x01}, U32(2)}, {{0, 0, 0, 0, 0}},
     {SerialV2Protocol(0x11, "{40 60 00 00 0F 01 00 00}", false), kSerialV2Refuse}, 0x34000004),
    ARVO_ROW(SSerialV1Row, 0x50012, {U16(0x1008), U8(0x00), U32(9)}, {kSerialV1Ok}, {SerialV2Protocol(0x12, "{08 10 00 00}", true)}, 0,
     {kSerialV1Ok, U32(0), U32(0)}, false, true),
    ARVO_ROW(SSerialV1Row, 0x50012, {U16(0x1008), U8(0x00), U32(9)}, {{0x11, 0x00, 0x09, 0x06}},
     {SerialV2Protocol(0x12, "{08 10 00 00}", true), kSerialV2Abort}, 0x06090011, {}, false, false),
    ARVO_ROW(SSerialV1Row, 0x50013, {U16(0x1008), U8(0x00), U32(300), U32(0), {}}, {kSerialV1Ok},
     {SerialV2Protocol(0x13, "{08 10 00 00 2C 01 00 00}", true)}, 0, {kSerialV1Ok, U32(63), U32(0)}, false, true),
    // SegmentRead: the toggle in bit 6 and the size below it; the answer's bit 7 keeps the sequence.
    ARVO_ROW(SSerialV1Row, 0x50014, {U32(1), U32(5)}, {{0, 0, 0, 0, 0xC3, 0xAA, 0xBB, 0xCC}}, {SerialV2Protocol(0x14, "{45 00}", true)}, 0,
     {kSerialV1Ok, U32(1), U32(3), {0xAA, 0xBB, 0xCC}}, true, true),
    ARVO_ROW(SSerialV1Row, 0x50014, {U32(0), U32(5)}, {{0, 0, 0, 0, 0x03, 0xAA, 0xBB, 0xCC}},
     {SerialV2Protocol(0x14, "{05 00}", true), kSerialV2Abort}, 0, {kSerialV1Ok, U32(0), U32(3), {0xAA, 0xBB, 0xCC}},
     true, false),
    ARVO_ROW(SSerialV1Row, 0x50014, {U32(1), U32(5)}, {{0, 0, 0, 0, 0x83, 0xAA, 0xBB, 0xCC}},
     {SerialV2Protocol(0x14, "{45 00}", true), kSerialV2Refuse, kSerialV2Abort}, 0x05030000, {}, true, false),
    ARVO_ROW(SSerialV1Row, 0x50014, {U32(1), U32(5)}, {}, {}, 0, {}, false, false, false),
    // SegmentWrite: more segments in bit 7, the toggle in bit 6, the size below them.
    ARVO_ROW(SSerialV1Row, 0x50015, {U32(0), U32(1), U32(3), {0xAA, 0xBB, 0xCC, 0xDD}}, {{0, 0, 0, 0, 0x03, 0x00}},
     {SerialV2Protocol(0x15, "{83 AA BB CC}", true)}, 0, {kSerialV1Ok, U32(3)}, true, true),
    ARVO_ROW(SSerialV1Row, 0x50015, {U32(1), U32(0), U32(2), {0xAA, 0xBB}}, {{0, 0, 0, 0, 0x42, 0x00}},
     {SerialV2Protocol(0x15, "{42 AA BB}", true), kSerialV2Abort}, 0, {kSerialV1Ok, U32(2)}, true, false),
    ARVO_ROW(SSerialV1Row, 0x50015, {U32(0), U32(1), U32(3), {0xAA, 0xBB, 0xCC}}, {}, {}, 0, {}, false, false, false),
    ARVO_ROW(SSerialV1Row, 0x50016, {U16(0x1008), U8(0x00), U32(0xFFFFFFFF)}, {}, {kSerialV2Abort}, 0, {}, true, false, false),
};

const std::vector<SSerialV1Row> kArvo2SerialV2Rows = {
    ARVO_ROW(SSerialV1Row, 0x20010, {U16(0x2081), U8(0x03), U8(0x05), U32(4)}, {{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}},
     {SerialV2Protocol(0x10, "{81 20 03 05}", false)}, 0, {kSerialV1Ok, {0x11, 0x22, 0x33, 0x44}}),
    ARVO_ROW(SSerialV1Row, 0x20011, {U16(0x6040), U8(0x00), U8(0x05), {0x0F, 0x01, 0xEE}, U32(2)}, {kSerialV1Ok},
     {SerialV2Protocol(0x11, "{40 60 00 05 0F 01 00 00}", false)}, 0, {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 0x20012, {U16(0x1008), U8(0x00), U8(0x05)}, {kSerialV1Ok}, {SerialV2Protocol(0x12, "{08 10 00 05}", true)}, 0,
     {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 0x20013, {U16(0x1008), U8(0x00), U8(0x05), U32(300)}, {kSerialV1Ok},
     {SerialV2Protocol(0x13, "{08 10 00 05 2C 01 00 00}", true)}, 0, {kSerialV1Ok}, false, true),
    ARVO_ROW(SSerialV1Row, 0x20014, {U16(5), U8(0x40), U8(0x77)}, {{0, 0, 0, 0, 0xC2, 0xAA, 0xBB}}, {SerialV2Protocol(0x14, "{40 00}", true)},
     0, {kSerialV1Ok, {0xC2}, {0xAA, 0xBB}}, true, true),
    ARVO_ROW(SSerialV1Row, 0x20015, {U16(5), U8(0x03), {0xAA, 0xBB, 0xCC, 0xDD}}, {{0, 0, 0, 0, 0x03, 0x00}},
     {SerialV2Protocol(0x15, "{03 AA BB CC}", true), kSerialV2Abort}, 0, {kSerialV1Ok, {0x03}}, true, false),
    ARVO_ROW(SSerialV1Row, 0x20016, {U16(5), U16(0x1008), U8(0x00), U32(0xFFFFFFFF)}, {}, {kSerialV2Abort}, 0, {}, true, false, false),
    // A reset node succeeds also without an answer.
    ARVO_ROW(SSerialV1Row, 0x2000E, {U16(5), U16(0x81)}, {}, {SerialV2Protocol(0x0E, "{05 00 81 00}", false)}),
    ARVO_ROW(SSerialV1Row, 0x2000E, {U16(5), U16(0x01)}, {}, {SerialV2Protocol(0x0E, "{05 00 01 00}", false)}, kSerialV1NoAnswer),
    ARVO_ROW(SSerialV1Row, 0x20020, {U16(0x0181), U16(9), {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {kSerialV1Ok},
     {SerialV2Protocol(0x20, "{81 01 08 00 01 02 03 04 05 06 07 08}", false)}, 0, {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 0x20021, {U16(0x0181), U16(3)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD}},
     {SerialV2Protocol(0x21, "{81 01 03 00}", false)}, 0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    ARVO_ROW(SSerialV1Row, 0x20022, {U16(0x0181), U16(3), U32(100)}, {{0, 0, 0, 0, 0xAA, 0xBB, 0xCC}},
     {SerialV2Protocol(0x21, "{81 01 03 00}", false)}, 0, {kSerialV1Ok, {0xAA, 0xBB, 0xCC}}),
    ARVO_ROW(SSerialV1Row, 0x20030, {{0x04, 0x01}}, {kSerialV1Ok}, {SerialV2Protocol(0x30, "{04 01 00 00 00 00 00 00}", false)}, 0,
     {kSerialV1Ok}),
    ARVO_ROW(SSerialV1Row, 0x20031, {U16(0x0123)}, {{0, 0, 0, 0, 0x44, 1, 2, 3, 4, 5, 6, 7}}, {SerialV2Protocol(0x31, "{23 01}", false)}, 0,
     {kSerialV1Ok, {0x44, 1, 2, 3, 4, 5, 6, 7}}),
    ARVO_ROW(SSerialV1Row, 0x2000F, {}, {}, {}, 0, {}, false, false, false),
};
// clang-format on

const SSerialV1Family kSerialV1Families[] = {
    {"Arvo", [] { return std::make_unique<CGatewayArvoToDravoSerialV1>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo>(id); }, kArvoSerialV1Rows},
    {"Arvo2", [] { return std::make_unique<CGatewayArvo2ToDravoSerialV1>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo2>(id); }, kArvo2SerialV1Rows},
    {"Arvo2V2", [] { return std::make_unique<CGatewayArvo2ToDravoSerialV2>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo2>(id); }, kArvo2SerialV2Rows},
    {"Arvo3V2", [] { return std::make_unique<CGatewayArvo3ToDravoSerialV2>(); },
     [](uint32_t id) { return std::make_unique<CCommand_DCS_Arvo3>(id); }, kArvo3SerialV2Rows},
};

INSTANTIATE_TEST_SUITE_P(ArvoSerialCommands, ArvoSerialWire, ::testing::ValuesIn(kSerialV1Families),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo
