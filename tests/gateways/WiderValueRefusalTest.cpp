// tests/gateways/WiderValueRefusalTest.cpp
//
// A host's value bound for an object narrower than the command's argument, in every family that
// has such a command: at the object's largest and smallest value it goes out whole; one beyond
// either fails with "Bad parameter" and puts no write on the wire (a read that the value is
// computed from may go out first).

#include "GatewayWireTable.h"

#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "gateways/vcs_dcs/brel/GatewayPlcToBrel.h"
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"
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
const auto WiderBrel2 = Make<CGatewayPlcToBrel2>;
const auto WiderPelira = Make<CGatewayDrive3ToPelira>;
const auto WiderVosk = Make<CGatewayDrive3ToVosk>;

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
};
// clang-format on

TEST(WiderValue, GoesOutWholeAtTheObjectsBoundsAndIsRefusedBeyondThemWithNothingWritten)
{
    for (const SWiderValueRow& row : kWiderValueRows) {
        SCOPED_TRACE(::testing::Message() << row.family << " command 0x" << std::hex << row.id << " value 0x"
                                          << row.arguments.back());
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
