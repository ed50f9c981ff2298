// tests/gateways/WiderValueRefusalTest.cpp
//
// A host's value bound for an object narrower than the command's argument, in every family that
// has such a command: at the object's largest and smallest value it goes out whole; one beyond
// either fails with "Bad parameter" and puts no write on the wire (a read that the value is
// computed from may go out first). A host's input, output, channel or counter number keeps the
// same rule for the one-byte sub-index it addresses: the last entry it reaches goes out, the next
// numbers (whose low byte would address another entry) are refused before any read or write.

#include "GatewayWireTable.h"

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
#include "support/CommandValues.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;

using WiderMakeGateway = std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)>;

struct SWiderValueRow {
    const char* family;
    WiderMakeGateway make;
    uint32_t id;
    std::vector<uint64_t> arguments;  // by index, each cut to its parameter's width by the test
    std::vector<std::string> wire;    // every access, first to last; "read" lines script answers
    bool refused;                     // with "Bad parameter"
};

void SetWiderValueArgument(CCommandRoot& command, int32_t index, uint64_t value)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index), 0);
    std::memcpy(bytes.data(), &value, std::min(bytes.size(), sizeof value));
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

constexpr uint64_t WiderNegative(uint64_t magnitude)
{
    return ~magnitude + 1;
}

const auto WiderArvo = Make<CGatewayDrive2ToArvo>;
const auto WiderArvo2 = Make<CGatewayDrive2ToArvo2>;
const auto WiderArvo3 = Make<CGatewayDrive3ToArvo3>;
const auto WiderArvo4 = Make<CGatewayDrive3ToArvo4>;
const auto WiderBrel = Make<CGatewayPlcToBrel>;
const auto WiderBrelDrive = Make<CGatewayDriveToBrel>;
const auto WiderBrel2 = Make<CGatewayPlcToBrel2>;
const auto WiderPelira = Make<CGatewayDrive3ToPelira>;
const auto WiderVosk = Make<CGatewayDrive3ToVosk>;
const auto WiderYelvo = Make<CGatewayDrive3ToYelvo>;

constexpr bool kWiderRefused = true;
constexpr bool kWiderWritten = false;

// clang-format off
const SWiderValueRow kWiderValueRows[] = {
    // SetControllerGain: a 16-bit gain entry (ARVO, ARVO2, the ARVO4's 21/110) or a 32-bit one.
    {"Arvo", WiderArvo, 0x20081, {1, 1, 0xFFFF}, {"write 0x60F6/0x01 2 := 0xFFFF"}, kWiderWritten},
    {"Arvo", WiderArvo, 0x20081, {1, 1, 0x10000}, {}, kWiderRefused},
    {"Arvo", WiderArvo, 0x20081, {1, 1, 0}, {"write 0x60F6/0x01 2 := 0x0000"}, kWiderWritten},
    {"Arvo", WiderArvo, 0x20081, {1, 1, WiderNegative(1)}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x20081, {1, 1, 0xFFFF}, {"write 0x60F6/0x01 2 := 0xFFFF"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x20081, {1, 1, 0x10000}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x20081, {1, 1, 0}, {"write 0x60F6/0x01 2 := 0x0000"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x20081, {1, 1, WiderNegative(1)}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20081, {21, 110, 0xFFFF}, {"write 0x30AE/0x03 2 := 0xFFFF"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x20081, {21, 110, 0x10000}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20081, {21, 110, WiderNegative(1)}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20081, {10, 1, 0xFFFFFFFF}, {"write 0x30A2/0x01 4 := 0xFFFFFFFF"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x20081, {10, 1, 0x100000000}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20081, {10, 1, 0}, {"write 0x30A2/0x01 4 := 0x00000000"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x20081, {10, 1, WiderNegative(1)}, {}, kWiderRefused},
    // WriteNodeId: a 32-bit argument into the one-byte node id.
    {"Arvo", WiderArvo, 0xD0012, {0xFF}, {"write 0x2000/0x00 1 := 0xFF"}, kWiderWritten},
    {"Arvo", WiderArvo, 0xD0012, {0x100}, {}, kWiderRefused},
    {"Arvo", WiderArvo, 0xD0012, {0}, {"write 0x2000/0x00 1 := 0x00"}, kWiderWritten},
    {"Arvo", WiderArvo, 0xD0012, {0xFFFFFFFF}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0xD0012, {0xFF}, {"write 0x2000/0x00 1 := 0xFF"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0xD0012, {0x100}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0xD0012, {0xFFFFFFFF}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0xD0012, {0xFF}, {"write 0x2000/0x00 1 := 0xFF"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0xD0012, {0x100}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0xD0012, {0xFFFFFFFF}, {}, kWiderRefused},
    {"ArvoPPlc", WiderBrel, 0xD0012, {0xFF}, {"write 0x5000/0x00 1 := 0xFF"}, kWiderWritten},
    {"ArvoPPlc", WiderBrel, 0xD0012, {0x100}, {}, kWiderRefused},
    {"ArvoPPlc", WiderBrel, 0xD0012, {0xFFFFFFFF}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0xD0012, {0xFF}, {"write 0x2000/0x00 1 := 0xFF"}, kWiderWritten},
    {"Brel2", WiderBrel2, 0xD0012, {0x100}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0xD0012, {0xFFFFFFFF}, {}, kWiderRefused},
    // SetAnalogOutputVoltage: a signed 32-bit voltage into the ARVO2's 16-bit output.
    {"Arvo2", WiderArvo2, 0x8000C, {2, 32767}, {"write 0x207E/0x01 2 := 0x7FFF"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x8000C, {2, 32768}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x8000C, {2, WiderNegative(32768)}, {"write 0x207E/0x01 2 := 0x8000"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x8000C, {2, WiderNegative(32769)}, {}, kWiderRefused},
    // SetCurrentMust and SetTargetTorque: the torque computed from the nominal current (257 mA
    // here, the value the scripted read answers) must fit the 16 bits of 0x6071.
    {"Arvo4", WiderArvo4, 0xA0012, {8421}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x7FFF"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0xA0012, {8422}, {"read 0x3001/0x01 2"}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0xA0012, {WiderNegative(8421)}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x8001"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0xA0012, {WiderNegative(8422)}, {"read 0x3001/0x01 2"}, kWiderRefused},
    {"Pelira", WiderPelira, 0xA0072, {8421}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x7FFF"}, kWiderWritten},
    {"Pelira", WiderPelira, 0xA0072, {8422}, {"read 0x3001/0x01 2"}, kWiderRefused},
    {"Pelira", WiderPelira, 0xA0072, {WiderNegative(8421)}, {"read 0x3001/0x01 2", "write 0x6071/0x00 2 := 0x8001"}, kWiderWritten},
    {"Pelira", WiderPelira, 0xA0072, {WiderNegative(8422)}, {"read 0x3001/0x01 2"}, kWiderRefused},
    // SetRecorderParameter: ten times the sampling period into the ARVO4's 16-bit object.
    {"Arvo4", WiderArvo4, 0x30001, {6553, 12}, {"write 0x31E1/0x01 2 := 0xFFFA", "write 0x31E2/0x06 2 := 0x000C"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x30001, {6554, 12}, {}, kWiderRefused},
    // SetRecorderConfiguration and AnalogOutputConfiguration: a 16-bit argument into one byte.
    {"Arvo4", WiderArvo4, 0x30017, {0x104}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x80004, {2, 0xFF}, {"write 0x3181/0x02 1 := 0xFF"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x80004, {2, 0x100}, {}, kWiderRefused},
    // SetSsiAbsEncoderParameter(Ex): each bit count has one byte of the bit-count object.
    {"Arvo4", WiderArvo4, 0x20069, {2000, 0x100, 13, 1}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20069, {2000, 12, 0x100, 1}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x20073, {2000, 0xFF, 0xFF, 0xFF, 1, 40, 250},
     {"write 0x3012/0x01 2 := 0x07D0", "write 0x3012/0x02 4 := 0x00FFFFFF", "read 0x3012/0x03 2",
      "write 0x3012/0x03 2 := 0x1213", "write 0x3012/0x05 2 := 0x0028", "write 0x3012/0x08 2 := 0x00FA"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x20073, {2000, 12, 13, 0x100, 1, 40, 250}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x20069, {2000, 0xFF, 0xFF, 0},
     {"write 0x2211/0x01 2 := 0x07D0", "write 0x2211/0x02 2 := 0xFFFF", "read 0x2210/0x04 2",
      "write 0x2210/0x04 2 := 0x1000"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x20069, {2000, 0x100, 13, 0}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x20069, {2000, 12, 0x100, 0}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x20069, {2000, 0x100, 13, 0}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x20069, {2000, 12, 0x100, 0}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x20069, {2000, 0x100, 13, 0}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x20069, {2000, 12, 0x100, 0}, {}, kWiderRefused},
    // AddPvtValueToIpmBuffer: the velocity has 24 bits of two's complement in the record (the
    // records at its bounds are pinned against the simulated drive).
    {"Arvo2", WiderArvo2, 0xA00B5, {1, 0x800000, 2}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0xA00B5, {1, WiderNegative(0x800001), 2}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0xA00B5, {1, 0x800000, 2}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0xA00B5, {1, WiderNegative(0x800001), 2}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0xA00B5, {1, 0x800000, 2}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0xA00B5, {1, WiderNegative(0x800001), 2}, {}, kWiderRefused},
    // An input, output, channel or counter number: sub-index number + offset of its object.
    // GetAnalogInput and GetAnalogInputVoltage: the analog input's value.
    {"Arvo", WiderArvo, 0x80007, {255}, {"read 0x207C/0xFF 2"}, kWiderWritten},
    {"Arvo", WiderArvo, 0x80007, {256}, {}, kWiderRefused},
    {"Arvo", WiderArvo, 0x80008, {257}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80007, {255}, {"read 0x207C/0xFF 2"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x80007, {256}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80008, {257}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80007, {255}, {"read 0x207C/0xFF 2"}, kWiderWritten},
    {"Arvo3", WiderArvo3, 0x80007, {256}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80007, {257}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x80007, {255}, {"read 0x3160/0xFF 2"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x80007, {256}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x80008, {257}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80007, {255}, {"read 0x3160/0xFF 2"}, kWiderWritten},
    {"Vosk", WiderVosk, 0x80007, {256}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80007, {257}, {}, kWiderRefused},
    {"Yelvo", WiderYelvo, 0x80007, {255}, {"read 0x3160/0xFF 2"}, kWiderWritten},
    {"Yelvo", WiderYelvo, 0x80007, {257}, {}, kWiderRefused},
    {"ArvoPDrive", WiderBrelDrive, 0x80007, {255}, {"read 0x207C/0xFF 2"}, kWiderWritten},
    {"ArvoPDrive", WiderBrelDrive, 0x80007, {256}, {}, kWiderRefused},
    {"ArvoPDrive", WiderBrelDrive, 0x80007, {257}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0x80007, {255}, {"read 0x207C/0xFF 2"}, kWiderWritten},
    {"Brel2", WiderBrel2, 0x80007, {256}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0x80007, {257}, {}, kWiderRefused},
    // DigitalInputConfiguration, DigitalOutputConfiguration and AnalogInputConfiguration: the
    // input's or output's function, written before its flag words.
    {"Arvo", WiderArvo, 0x80001, {255, 4, 1, 0, 1},
     {"write 0x2070/0xFF 2 := 0x0004", "read 0x2071/0x02 2", "write 0x2071/0x02 2 := 0x7112", "read 0x2071/0x03 2",
      "write 0x2071/0x03 2 := 0x7103", "read 0x2071/0x04 2", "write 0x2071/0x04 2 := 0x7114"}, kWiderWritten},
    {"Arvo", WiderArvo, 0x80001, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo", WiderArvo, 0x80002, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80001, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80002, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80003, {257, 8, 1}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80001, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80002, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x80004, {255, 7}, {"write 0x3181/0xFF 1 := 0x07"}, kWiderWritten},
    {"Arvo4", WiderArvo4, 0x80004, {256, 7}, {}, kWiderRefused},
    {"Arvo4", WiderArvo4, 0x80004, {257, 7}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80001, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80002, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80003, {257, 4, 1}, {}, kWiderRefused},
    {"ArvoPDrive", WiderBrelDrive, 0x80001, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"ArvoPDrive", WiderBrelDrive, 0x80002, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0x80001, {257, 4, 1, 0, 1}, {}, kWiderRefused},
    {"Brel2", WiderBrel2, 0x80002, {256, 4, 1, 0, 1}, {}, kWiderRefused},
    // SetAnalogOutput(Voltage) on the ARVO2: output n is sub-index n - 1, so 256 is the last one
    // and output 0 has none.
    {"Arvo2", WiderArvo2, 0x8000B, {256, 5}, {"write 0x207E/0xFF 2 := 0x0005"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x8000B, {257, 5}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x8000C, {0, 5}, {}, kWiderRefused},
    // Activate/DeactivatePositionMarker and ...PositionCompare: the input's or output's function.
    {"Arvo", WiderArvo, 0x80013, {257, 1}, {}, kWiderRefused},
    {"Arvo", WiderArvo, 0x80014, {256}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80013, {257, 1}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80014, {256}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80023, {257, 1}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80024, {256}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80013, {257, 1}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80014, {256}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80023, {257, 1}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80024, {256}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80013, {257, 1}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80014, {256}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80023, {257, 1}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80024, {256}, {}, kWiderRefused},
    // ReadPositionMarkerCapturedPosition: counter index k (from 1) is sub-index k + 4.
    {"Arvo", WiderArvo, 0x80016, {251}, {"read 0x2074/0xFF 4"}, kWiderWritten},
    {"Arvo", WiderArvo, 0x80016, {252}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0x80016, {251}, {"read 0x2074/0xFF 4"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x80016, {252}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0x80016, {251}, {"read 0x2074/0xFF 4"}, kWiderWritten},
    {"Arvo3", WiderArvo3, 0x80016, {252}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0x80016, {253}, {}, kWiderRefused},
    // Activate/DeactivateAnalogCurrentSetpoint: the analog input's function.
    {"Arvo2", WiderArvo2, 0xA0013, {257, 0x41480000, 0}, {}, kWiderRefused},
    {"Arvo2", WiderArvo2, 0xA0014, {256}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0xA0013, {257, 0x41480000, 0}, {}, kWiderRefused},
    {"Arvo3", WiderArvo3, 0xA0014, {256}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0xA0013, {257, 0x41480000, 0}, {}, kWiderRefused},
    {"Vosk", WiderVosk, 0xA0014, {256}, {}, kWiderRefused},
    // GetVariable on the ARVO2: recorder index i is channel entry i + 1.
    {"Arvo2", WiderArvo2, 0x30008, {254}, {"read 0x2015/0xFF 2", "read 0x2016/0xFF 2"}, kWiderWritten},
    {"Arvo2", WiderArvo2, 0x30008, {255}, {}, kWiderRefused},
    // GetDeviceErrorCode on the ARVO P PLC: error n is entry n + 1 of its history.
    {"ArvoPPlc", WiderBrel, 0x50013, {254}, {"read 0x1003/0xFF 4"}, kWiderWritten},
    {"ArvoPPlc", WiderBrel, 0x50013, {255}, {}, kWiderRefused},
};
// clang-format on

TEST(WiderValue, GoesOutWholeAtTheObjectsBoundsAndIsRefusedBeyondThemWithNothingWritten)
{
    for (const SWiderValueRow& row : kWiderValueRows) {
        ::testing::Message arguments;
        for (const uint64_t argument : row.arguments) {
            arguments << " 0x" << std::hex << argument;
        }
        SCOPED_TRACE(::testing::Message() << row.family << " command 0x" << std::hex << row.id << arguments);
        const std::unique_ptr<CGateway> gateway = row.make(std::make_shared<CTestWaitClock>());
        CObjectWireDeviceLayer device;
        for (const std::string& line : row.wire) {
            if (auto read = CObjectWireDeviceLayer::ReadOfLine(line)) {
                device.objects.insert(*read);
            }
        }
        auto command = MakeVcsCommand(row.id);
        AddAxis(*command);
        for (size_t i = 0; i < row.arguments.size(); ++i) {
            SetWiderValueArgument(*command, static_cast<int32_t>(i), row.arguments[i]);
        }
        const bool result =
            command->ExecuteThrough(gateway.get(), nullptr, &device, CObjectWireDeviceLayer::kHandle, 0);
        EXPECT_EQ(result, !row.refused) << std::hex << ErrorCode(*command);
        EXPECT_EQ(ErrorCode(*command), row.refused ? k_Error_BadParameter : k_Error_NoError);
        EXPECT_EQ(device.wire, row.wire);
    }
}

}  // namespace
}  // namespace arvo::test
