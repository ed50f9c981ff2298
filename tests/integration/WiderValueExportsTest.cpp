// tests/integration/WiderValueExportsTest.cpp
//
// A host's value bound for an object narrower than the export's argument, through the exports,
// the real layers and a simulated ARVO4 (serial V2) or ARVO2 (serial V1) on a pseudo-terminal: at
// the object's largest and smallest value it arrives whole; one beyond either fails with 0x1000000C
// "Bad parameter", the device receives no write and its object keeps its value. An input number
// addresses the input's entry the same way: one whose low byte would address another input is
// refused, and the input it would have reached keeps its value (or is not read).

#include "core/ErrorCodes.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo4Device.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace arvo::test {
namespace {

// Runs tables of export calls against a simulated device, one table per model, and checks both the
// code returned and what the device holds afterwards. Each row pairs a call with the object it
// would reach and says whether it must be refused. The fixture starts the simulator, opens the
// library on its pseudo-terminal and looks into the simulator's dictionary and journal directly.
// For each row the test seeds the object, empties the journal, makes the call and then compares. A
// separate test applies the same idea to a PVT point, whose effect shows in the device's IPM
// buffer instead of an object.
constexpr uint16_t kWiderNode = 1;
// Doubles as the reading the accepted analog input rows expect, so it must fit their 16-bit
// result: 0x5A5A is 23130.
constexpr int64_t kUntouched = 0x5A5A;  // what a refused write must leave in its object

using WiderCall = std::function<ArvoBool(ArvoHandle, unsigned int*)>;

// Rows are filled by position, so a new field belongs at the end with a default. Refused rows
// leave out the last two fields, which are read only after an accepted call.
struct SWiderExportRow {
    const char* name;
    // Each row can carry checks of its own here: the refused analog input rows start their result
    // at 1 and expect 0, which shows that the export clears it.
    WiderCall call;
    // For a refused input number this is the entry its low byte would reach: 257 is 0x101, so
    // subindex 1, and 258 is 0x102, so subindex 2.
    uint16_t index;
    uint8_t subIndex;
    bool refused;
    int64_t stored = 0;  // the object's value after a call that went through, in its low `width` bytes
    uint32_t width = 2;
};

struct SWiderModel {
    const char* name;
    // Selects the simulated device and the serial protocol together, and with them the opcodes
    // that count as writes.
    bool arvo2;
    std::vector<SWiderExportRow> rows;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter, so it must stay
// in the namespace of SWiderModel; without it the struct would be shown as raw bytes.
void PrintTo(const SWiderModel& model, std::ostream* out)
{
    *out << model.name;
}

// clang-format off
const SWiderModel kWiderModels[] = {
    {"Arvo4", false, {
        {"gain 21/110 at 0xFFFF", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 21, 110, 0xFFFF, c); }, 0x30AE, 3, false, 0xFFFF},
        {"gain 21/110 at 0x10000", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 21, 110, 0x10000, c); }, 0x30AE, 3, true},
        {"gain 10/1 at 0xFFFFFFFF", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 10, 1, 0xFFFFFFFF, c); }, 0x30A2, 1, false, 0xFFFFFFFF, 4},
        {"gain 10/1 at 2^32", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 10, 1, 0x100000000, c); }, 0x30A2, 1, true},
        {"gain 10/1 at -1", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 10, 1, ~uint64_t{0}, c); }, 0x30A2, 1, true},
        // Against a nominal current of 257 mA the torque's largest values are reached at +-8421.
        {"current 8421", [](ArvoHandle h, unsigned* c) { return VCS_SetCurrentMust(h, kWiderNode, 8421, c); }, 0x6071, 0, false, 32767},
        {"current 8422", [](ArvoHandle h, unsigned* c) { return VCS_SetCurrentMust(h, kWiderNode, 8422, c); }, 0x6071, 0, true},
        {"current -8421", [](ArvoHandle h, unsigned* c) { return VCS_SetCurrentMust(h, kWiderNode, -8421, c); }, 0x6071, 0, false, -32767},
        {"current -8422", [](ArvoHandle h, unsigned* c) { return VCS_SetCurrentMust(h, kWiderNode, -8422, c); }, 0x6071, 0, true},
        {"sampling period 6553", [](ArvoHandle h, unsigned* c) { return VCS_SetRecorderParameter(h, kWiderNode, 6553, 12, c); }, 0x31E1, 1, false, 65530},
        {"sampling period 6554", [](ArvoHandle h, unsigned* c) { return VCS_SetRecorderParameter(h, kWiderNode, 6554, 12, c); }, 0x31E1, 1, true},
        {"analog input 2", [](ArvoHandle h, unsigned* c) { uint16_t v = 0; const ArvoBool r = VCS_GetAnalogInput(h, kWiderNode, 2, &v, c); EXPECT_EQ(v, kUntouched); return r; }, 0x3160, 2, false, kUntouched},
        {"analog input 257", [](ArvoHandle h, unsigned* c) { uint16_t v = 1; const ArvoBool r = VCS_GetAnalogInput(h, kWiderNode, 257, &v, c); EXPECT_EQ(v, 0); return r; }, 0x3160, 1, true},
        {"analog input voltage 258", [](ArvoHandle h, unsigned* c) { int32_t v = 1; const ArvoBool r = VCS_GetAnalogInputVoltage(h, kWiderNode, 258, &v, c); EXPECT_EQ(v, 0); return r; }, 0x3160, 2, true},
    }},
    {"Arvo2", true, {
        {"gain 1/1 at 0xFFFF", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 1, 1, 0xFFFF, c); }, 0x60F6, 1, false, 0xFFFF},
        {"gain 1/1 at 0x10000", [](ArvoHandle h, unsigned* c) { return VCS_SetControllerGain(h, kWiderNode, 1, 1, 0x10000, c); }, 0x60F6, 1, true},
        {"voltage 32767", [](ArvoHandle h, unsigned* c) { return VCS_SetAnalogOutputVoltage(h, kWiderNode, 2, 32767, c); }, 0x207E, 1, false, 32767},
        {"voltage 32768", [](ArvoHandle h, unsigned* c) { return VCS_SetAnalogOutputVoltage(h, kWiderNode, 2, 32768, c); }, 0x207E, 1, true},
        {"voltage -32768", [](ArvoHandle h, unsigned* c) { return VCS_SetAnalogOutputVoltage(h, kWiderNode, 2, -32768, c); }, 0x207E, 1, false, -32768},
        {"voltage -32769", [](ArvoHandle h, unsigned* c) { return VCS_SetAnalogOutputVoltage(h, kWiderNode, 2, -32769, c); }, 0x207E, 1, true},
        {"digital input 1 function", [](ArvoHandle h, unsigned* c) { return VCS_DigitalInputConfiguration(h, kWiderNode, 1, 2, 1, 0, 1, c); }, 0x2070, 1, false, 2},
        {"digital input 257 function", [](ArvoHandle h, unsigned* c) { return VCS_DigitalInputConfiguration(h, kWiderNode, 257, 2, 1, 0, 1, c); }, 0x2070, 1, true},
        {"position marker input 258", [](ArvoHandle h, unsigned* c) { return VCS_ActivatePositionMarker(h, kWiderNode, 258, 1, c); }, 0x2070, 2, true},
        {"analog input 1", [](ArvoHandle h, unsigned* c) { uint16_t v = 0; const ArvoBool r = VCS_GetAnalogInput(h, kWiderNode, 1, &v, c); EXPECT_EQ(v, kUntouched); return r; }, 0x207C, 1, false, kUntouched},
        {"analog input 257", [](ArvoHandle h, unsigned* c) { uint16_t v = 1; const ArvoBool r = VCS_GetAnalogInput(h, kWiderNode, 257, &v, c); EXPECT_EQ(v, 0); return r; }, 0x207C, 1, true},
    }},
};
// clang-format on

class WiderValueExports : public ::testing::TestWithParam<SWiderModel> {
protected:
    void SetUp() override
    {
        const bool arvo2 = GetParam().arvo2;
        // Set before the pseudo-terminal starts, so that the device already speaks V1 when the
        // library opens it. The ARVO4 keeps the simulator's defaults.
        if (arvo2) {
            m_sim.ServeArvo2();
            m_sim.SetProtocol(arvosim::ESerialProtocol::V1);
        }
        ASSERT_TRUE(m_sim.StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice(arvo2 ? "ARVO2" : "ARVO4", arvo2 ? "DRAVO_RS232" : "DRAVO SERIAL V2", "RS232",
                                  m_sim.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &code)) << std::hex << code;
        if (!arvo2) {
            // With 257, a current of 8421 gives 8421 * 1000 / 257 = 32766.5, stored as 32767,
            // while 8422 gives 32770.4 and no longer fits a signed 16-bit object. Another nominal
            // current would move both bounds and break those rows.
            Set(0x3001, 1, 257);  // the nominal current the torque is computed from
        }
    }
    // GoogleTest calls this even when an assertion ended SetUp early; closing all devices needs no
    // handle. The library lets go of the port before the simulator behind it stops.
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_sim.Stop();
    }
    // Reads the simulator's dictionary without going through the library, so a wrong conversion in
    // the library cannot hide itself by being applied in both directions.
    int64_t Get(uint16_t index, uint8_t subIndex)
    {
        if (GetParam().arvo2) {
            return m_sim.WithArvo2Device([&](arvosim::CArvo2Device& d) { return d.Dictionary().Get(index, subIndex); });
        }
        return m_sim.WithDevice([&](arvosim::CArvo4Device& d) { return d.Dictionary().Get(index, subIndex); });
    }
    void Set(uint16_t index, uint8_t subIndex, int64_t value)
    {
        if (GetParam().arvo2) {
            m_sim.WithArvo2Device([&](arvosim::CArvo2Device& d) { d.Dictionary().Set(index, subIndex, value); });
        } else {
            m_sim.WithDevice([&](arvosim::CArvo4Device& d) { d.Dictionary().Set(index, subIndex, value); });
        }
    }
    // Counts a segmented write once, by the frame that opens it; its data segments are not added.
    // The opcodes differ between the protocols, so the model decides which pair is compared.
    size_t WritesReceived()
    {
        const bool arvo2 = GetParam().arvo2;
        size_t writes = 0;
        for (const arvosim::SJournalEntry& entry : m_sim.Journal().Entries()) {
            writes += arvo2 ? entry.opCode == arvosim::arvo2opcode::kWriteObject ||
                                  entry.opCode == arvosim::arvo2opcode::kInitiateSegmentedWrite
                            : entry.opCode == arvosim::opcode::kWriteObject ||
                                  entry.opCode == arvosim::opcode::kInitiateSegmentedWrite;
        }
        return writes;
    }

    // Declared before the simulator, so it is in place first and is destroyed last.
    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim{static_cast<uint8_t>(kWiderNode), 1.0};
    ArvoHandle m_handle = nullptr;
};

TEST_P(WiderValueExports, ArriveWholeAtTheObjectsBoundsAndAreRefusedBeyondThemWithNothingWritten)
{
    for (const SWiderExportRow& row : GetParam().rows) {
        SCOPED_TRACE(row.name);
        // Rows share objects and one open device: without this, the refused 0x10000 gain would
        // find the 0xFFFF left by the row before it. It also supplies the value that the accepted
        // analog input rows read.
        Set(row.index, row.subIndex, kUntouched);
        // Drops the frames of earlier rows, whose accepted writes would otherwise be counted
        // against a refused one.
        m_sim.Journal().Clear();
        unsigned int code = 0;
        const bool result = row.call(m_handle, &code) != 0;
        EXPECT_EQ(result, !row.refused) << std::hex << code;
        EXPECT_EQ(code, row.refused ? k_Error_BadParameter : 0u);
        if (row.refused) {
            EXPECT_EQ(WritesReceived(), 0u);
            EXPECT_EQ(Get(row.index, row.subIndex), kUntouched);
        } else {
            // Only the low bytes are compared, so it does not matter whether the dictionary
            // returns a negative value sign-extended. For width 2 the mask is 0xFFFF, and -32768
            // becomes 0x8000 on both sides. A width of 8 is handled apart because shifting a
            // 64-bit value by 64 is undefined.
            const uint64_t mask = row.width >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * row.width)) - 1;
            EXPECT_EQ(static_cast<uint64_t>(Get(row.index, row.subIndex)) & mask, static_cast<uint64_t>(row.stored) & mask);
        }
    }
}

// The model's name becomes part of the test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Models, WiderValueExports, ::testing::ValuesIn(kWiderModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WiderValueExportsIpm, AVelocityBeyondItsTwentyFourBitsIsRefusedAndTheBufferKeepsItsPoints)
{
    CScopedTempRegistry registry;
    arvosim::CSimulatedDevice sim{static_cast<uint8_t>(kWiderNode), 1.0};
    sim.ServeArvo2();
    sim.SetProtocol(arvosim::ESerialProtocol::V1);
    ASSERT_TRUE(sim.StartOnPty());
    unsigned int code = 0;
    ArvoHandle handle = VCS_OpenDevice("ARVO2", "DRAVO_RS232", "RS232", sim.PtyPath().c_str(), &code);
    ASSERT_NE(handle, nullptr) << std::hex << code;
    // Starts from an empty buffer, so that the accepted points are the only ones and stand at
    // indices 0 and 1.
    ASSERT_TRUE(VCS_ClearIpmBuffer(handle, kWiderNode, &code)) << std::hex << code;
    struct SPoint {
        uint32_t velocity;
        bool refused;
    };
    // Read as signed 32-bit numbers these are 8388607, 8388608, -8388608 and -8388609: the two
    // ends of the signed 24-bit range, each followed by its first neighbour outside.
    const SPoint points[] = {{0x7FFFFF, false}, {0x800000, true}, {0xFF800000, false}, {0xFF7FFFFF, true}};
    for (const SPoint& point : points) {
        SCOPED_TRACE(point.velocity);
        EXPECT_EQ(VCS_AddPvtValueToIpmBuffer(handle, kWiderNode, 7, point.velocity, 3, &code) != 0, !point.refused);
        EXPECT_EQ(code, point.refused ? k_Error_BadParameter : 0u);
    }
    // The lambda returns by value, so this is a copy that the checks can use after the device
    // access has ended.
    const auto buffer = sim.WithArvo2Device([](arvosim::CArvo2Device& d) { return d.IpmBuffer(); });
    ASSERT_EQ(buffer.size(), 2u);
    // The bytes are the position 7 in four, the velocity in three and the time 3 in one, lowest
    // byte first. 0x7FFFFF becomes FF FF 7F; below, 0xFF800000 loses its top byte and becomes 00
    // 00 80.
    EXPECT_EQ(buffer[0], (arvosim::CArvo2Device::PvtRecord{7, 0, 0, 0, 0xFF, 0xFF, 0x7F, 3}));
    EXPECT_EQ(buffer[1], (arvosim::CArvo2Device::PvtRecord{7, 0, 0, 0, 0x00, 0x00, 0x80, 3}));
    VCS_CloseAllDevices(&code);
    sim.Stop();
}

}  // namespace
}  // namespace arvo::test
