// tests/gateways/GatewayDrive2ToArvo2Test.cpp
//
// The configuration, input/output, position marker and compare, device error, interpolated
// position and data recorder commands of an ARVO2, called as a host calls them (the exports, or
// the application-layer command on the key handle where the export is not built) through every
// real layer down to the simulated controller.

#include "api/ExportFrame.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/Arvo2ExportsFixture.h"
#include "gateways/vcs_dcs/arvo2/GatewayDrive2ToArvo2.h"

#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

constexpr unsigned int k_BadParameter = 0x1000000C;
constexpr unsigned int k_NotSupported = 0x10000010;

class Arvo2Drive2Exports : public CArvo2Session {
protected:
    // Every test starts with its own session on the simulated controller over serial V1, so
    // objects changed in one test do not reach the next.
    void SetUp() override { Open("DRAVO_RS232", arvosim::ESerialProtocol::V1); }

    bool Recorder(uint32_t commandId, std::initializer_list<CommandInput> inputs,
                  std::initializer_list<arvo::CommandOutput> outputs, unsigned int& code)
    {
        // The inputs are handed over by position, so their order and their types, which fix the
        // sizes, must match the argument list of the command.
        return RunCommandExport<CCommand_VCS_DataRecorder>(commandId, m_handle, k_Node, inputs, outputs, &code) != 0;
    }
    // The simulated firmware refuses function codes above this limit. The tests use it to steer
    // which code a deactivation can settle on.
    void SetHighestFunctionCode(uint16_t highest)
    {
        m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { d.SetHighestFunctionCode(highest); });
    }
};

TEST_F(Arvo2Drive2Exports, RegulatorLimitAndMotorSettingsReachTheirObjects)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetPositionRegulatorGain(m_handle, k_Node, 11, 12, 13, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetVelocityRegulatorFeedForward(m_handle, k_Node, 21, 22, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetCurrentRegulatorGain(m_handle, k_Node, 31, 32, &code)) << std::hex << code;
    // 70000 does not fit in 16 bits, so reading it back whole shows that the object is written
    // with its full width.
    ASSERT_TRUE(VCS_SetMaxFollowingError(m_handle, k_Node, 70000, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetMotorParameter(m_handle, k_Node, 10, 1500, 3000, 7, 55, &code)) << std::hex << code;
    // The values of a call are all different, so two swapped subindexes would be noticed. Here the
    // third gain must arrive at subindex 3.
    EXPECT_EQ(Object(0x60FB, 3), 13);
    EXPECT_EQ(Object(0x60F9, 5), 22);
    EXPECT_EQ(Object(0x60F6, 1), 31);
    EXPECT_EQ(Object(0x6065, 0), 70000);
    EXPECT_EQ(Object(0x6410, 3), 7);
    EXPECT_EQ(Object(0x6410, 5), 55);

    uint16_t p = 0, i = 0, d = 0;
    ASSERT_TRUE(VCS_GetPositionRegulatorGain(m_handle, k_Node, &p, &i, &d, &code)) << std::hex << code;
    EXPECT_EQ((std::array{p, i, d}), (std::array<uint16_t, 3>{11, 12, 13}));
    uint16_t type = 0, continuous = 0, peak = 0, thermal = 0;
    uint8_t polePairs = 0;
    ASSERT_TRUE(VCS_GetMotorParameter(m_handle, k_Node, &type, &continuous, &peak, &polePairs, &thermal, &code));
    EXPECT_EQ((std::array{type, continuous, peak, thermal}), (std::array<uint16_t, 4>{10, 1500, 3000, 55}));
    // This one is compared on its own because it is a byte, while the array above is deduced from
    // four 16-bit values.
    EXPECT_EQ(polePairs, 7);
    uint32_t following = 0;
    ASSERT_TRUE(VCS_GetMaxFollowingError(m_handle, k_Node, &following, &code));
    EXPECT_EQ(following, 70000u);
}

TEST_F(Arvo2Drive2Exports, SensorSettersChangeOnlyTheirOwnPolarityBit)
{
    unsigned int code = 0;
    // The three low bits start set. The Hall setter clears bit 1, so 0x0007 becomes 0x0005, and
    // the incremental encoder setter then clears bit 0, which leaves 0x0004. Bit 2 belongs to
    // neither and has to survive both.
    SetObject(0x2210, 4, 0x0007);
    ASSERT_TRUE(VCS_SetHallSensorParameter(m_handle, k_Node, 0, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2210, 4), 0x0005);
    ASSERT_TRUE(VCS_SetIncEncoderParameter(m_handle, k_Node, 0x00012345, 0, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2210, 1), 0x00012345) << "four bytes of the resolution";
    EXPECT_EQ(Object(0x2210, 4), 0x0004);
    ASSERT_TRUE(VCS_SetEncoderParameter(m_handle, k_Node, 1024, 2, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2210, 1), 1024) << "two bytes of it";

    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameter(m_handle, k_Node, 1500, 12, 13, 1, &code)) << std::hex << code;
    // The two turn settings share one word: 12 in the high byte and 13 in the low byte.
    EXPECT_EQ(Object(0x2211, 2), 0x0C0D);
    uint16_t rate = 0, multiTurn = 0, singleTurn = 0;
    ArvoBool inverted = 0;
    ASSERT_TRUE(VCS_GetSsiAbsEncoderParameter(m_handle, k_Node, &rate, &multiTurn, &singleTurn, &inverted, &code));
    EXPECT_EQ((std::array{rate, multiTurn, singleTurn}), (std::array<uint16_t, 3>{1500, 12, 13}));
    EXPECT_TRUE(inverted);

    // Both SSI variants are stored as type 4; the variant goes beside it.
    ASSERT_TRUE(VCS_SetSensorType(m_handle, k_Node, 5, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2211, 4), 1);
    uint16_t sensorType = 0;
    ASSERT_TRUE(VCS_GetSensorType(m_handle, k_Node, &sensorType, &code));
    EXPECT_EQ(sensorType, 4);
}

TEST_F(Arvo2Drive2Exports, ControllerGainsGoByTheSelectorTableAndFitSixteenBits)
{
    // A case names the selector pair, the value and the expected outcome. Accepted cases give the
    // object that must hold the value, and refused ones use index 0.
    struct SCase {
        uint16_t controller;
        uint16_t gain;
        uint64_t value;
        unsigned int code;
        uint16_t index;  // the object written, 0 for none
        uint8_t subIndex;
    };
    const SCase cases[] = {
        {20, 10, 0x1234, 0, 0x60FB, 4},
        {10, 11, 0xFFFF, 0, 0x60F9, 5},
        {1, 3, 5, 0x5100000B, 0, 0},            // no D gain in the current regulator
        {1, 1, 0x10000, k_BadParameter, 0, 0},  // would be cut to 16 bits
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.gain);
        // Both refused cases address controller 1, so its first gain is noted before the call and
        // must be the same afterwards.
        const int64_t currentBefore = Object(0x60F6, 1);
        unsigned int code = 0;
        EXPECT_EQ(VCS_SetControllerGain(m_handle, k_Node, entry.controller, entry.gain, entry.value, &code) != 0,
                  entry.code == 0);
        // The two refusals have different codes: a pair missing from the table gives 0x5100000B,
        // and a value above 0xFFFF is a bad parameter. 0xFFFF itself is the largest that passes.
        EXPECT_EQ(code, entry.code);
        if (entry.index != 0) {
            EXPECT_EQ(Object(entry.index, entry.subIndex), static_cast<int64_t>(entry.value));
            uint64_t read = 0;
            ASSERT_TRUE(VCS_GetControllerGain(m_handle, k_Node, entry.controller, entry.gain, &read, &code));
            EXPECT_EQ(read, entry.value);
        } else {
            EXPECT_EQ(Object(0x60F6, 1), currentBefore) << "nothing written";
        }
    }
}

TEST_F(Arvo2Drive2Exports, InputConfigurationChangesOnlyTheBitOfItsFunction)
{
    unsigned int code = 0;
    // Function 3 owns bit 3, value 0x0008. Both words start with other bits set, so the call has
    // to turn 0x0101 into 0x0109 and 0x000A into 0x0002. Writing whole words would lose those
    // neighbours.
    SetObject(0x2071, 2, 0x0101);
    SetObject(0x2071, 3, 0x000A);
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, k_Node, 2, 3, 1, 0, 1, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2070, 2), 3);
    EXPECT_EQ(Object(0x2071, 2), 0x0109);
    EXPECT_EQ(Object(0x2071, 3), 0x0002);
    EXPECT_EQ(Object(0x2071, 4), 0x0008);
    // A function of 16 or more has no bit: the words stay as they were.
    SetHighestFunctionCode(16);
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, k_Node, 2, 16, 1, 1, 1, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2070, 2), 16);
    EXPECT_EQ(Object(0x2071, 2), 0x0109);

    ASSERT_TRUE(VCS_DigitalOutputConfiguration(m_handle, k_Node, 1, 4, 1, 1, 0, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2079, 1), 4);
    // Function 4 owns bit 4 of the output word, hence 0x0010.
    EXPECT_EQ(Object(0x2078, 1), 0x0010);
    ASSERT_TRUE(VCS_SetAllDigitalOutputs(m_handle, k_Node, 0x0030, &code)) << std::hex << code;
    uint16_t outputs = 0;
    ASSERT_TRUE(VCS_GetAllDigitalOutputs(m_handle, k_Node, &outputs, &code));
    EXPECT_EQ(outputs, 0x0030);
}

TEST_F(Arvo2Drive2Exports, AnalogValuesKeepTheirSignAndOutputsCountFromOne)
{
    unsigned int code = 0;
    uint16_t raw = 0;
    int32_t voltage = 0;
    ASSERT_TRUE(VCS_GetAnalogInput(m_handle, k_Node, 2, &raw, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_GetAnalogInputVoltage(m_handle, k_Node, 2, &voltage, &code)) << std::hex << code;
    // Both calls see the same 16 bits. The raw reading keeps them unsigned as 0xFFFF, and the
    // voltage extends the sign to -1.
    EXPECT_EQ(raw, 0xFFFF);
    EXPECT_EQ(voltage, -1);
    ASSERT_TRUE(VCS_SetAnalogOutput(m_handle, k_Node, 1, 500, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x207E, 0), 500);
    ASSERT_TRUE(VCS_SetAnalogOutputVoltage(m_handle, k_Node, 2, -2000, &code)) << std::hex << code;
    // Output 2 lands at subindex 1, and -2000 is stored as its 16-bit pattern: 65536 less 2000 is
    // 63536, or 0xF830.
    EXPECT_EQ(Object(0x207E, 1), 0xF830);

    struct SCase {
        uint16_t configuration;
        unsigned int code;
        int32_t state;
    };
    SetObject(0x2301, 4, -300);
    SetObject(0x207B, 2, 9);
    // Configuration 0 reads the value planted at 0x2301. For 9 the gateway has to find the input
    // that carries this function, which is input 2 with its -1. Nothing was set up for 10 and 5,
    // and they are refused with one common code.
    for (const SCase& entry : {SCase{0, 0, -300}, SCase{9, 0, -1}, SCase{10, 0x51000009, 0}, SCase{5, 0x51000009, 0}}) {
        SCOPED_TRACE(entry.configuration);
        // The start value 77 shows that a refused call still writes its output, as zero.
        int32_t state = 77;
        EXPECT_EQ(VCS_GetAnalogInputState(m_handle, k_Node, entry.configuration, &state, &code) != 0, entry.code == 0);
        EXPECT_EQ(code, entry.code);
        EXPECT_EQ(state, entry.state);
    }
}

TEST_F(Arvo2Drive2Exports, PositionMarkerIsTakenBackWithAnotherFunctionThanItsOwn)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_ActivatePositionMarker(m_handle, k_Node, 1, 1, &code)) << std::hex << code;
    // The marker is function 3, so the bit set in the three words below is 0x0008.
    EXPECT_EQ(Object(0x2070, 1), 3);
    EXPECT_EQ(Object(0x2071, 2), 0x0008);
    EXPECT_EQ(Object(0x2071, 3), 0x0008);
    EXPECT_EQ(Object(0x2071, 4), 0x0008);

    // Highest function the firmware takes, and what the search settles on.
    for (const auto& [highest, settled] : {std::pair{15, 15}, std::pair{3, 2}}) {
        SCOPED_TRACE(highest);
        SetHighestFunctionCode(static_cast<uint16_t>(highest));
        // The round before left the input with another function and the bit cleared, so both are
        // put back before each search.
        SetObject(0x2070, 1, 3);
        // Bit 0 stands for another function and must stay: 0x0009 becomes 0x0001.
        SetObject(0x2071, 2, 0x0009);
        ASSERT_TRUE(VCS_DeactivatePositionMarker(m_handle, k_Node, 1, &code)) << std::hex << code;
        // With a limit of 15 the input ends on 15. With a limit of 3 the highest code is the
        // marker's own, which must not be chosen, so it ends on 2.
        EXPECT_EQ(Object(0x2070, 1), settled);
        EXPECT_EQ(Object(0x2071, 2), 0x0001);
        EXPECT_EQ(Object(0x2071, 3), 0x0008) << "polarity untouched";
    }

    ASSERT_TRUE(VCS_SetPositionMarkerParameter(m_handle, k_Node, 2, 1, &code)) << std::hex << code;
    uint8_t edge = 0, mode = 0;
    ASSERT_TRUE(VCS_GetPositionMarkerParameter(m_handle, k_Node, &edge, &mode, &code));
    EXPECT_EQ(edge, 2);
    EXPECT_EQ(mode, 1);
    for (const auto& [counterIndex, subIndex] : {std::pair{0, 1}, std::pair{1, 5}, std::pair{2, 6}}) {
        SCOPED_TRACE(counterIndex);
        // The subindexes 1, 5 and 6 do not follow the counter evenly. Planting -1001, -1005 and
        // -1006 makes each value name the place it was read from, and shows that the sign is kept.
        SetObject(0x2074, static_cast<uint8_t>(subIndex), -1000 - subIndex);
        int32_t position = 0;
        ASSERT_TRUE(VCS_ReadPositionMarkerCapturedPosition(m_handle, k_Node, static_cast<uint16_t>(counterIndex),
                                                           &position, &code));
        EXPECT_EQ(position, -1000 - subIndex);
    }
}

TEST_F(Arvo2Drive2Exports, DeviceErrorsAndVersionsAreRead)
{
    m_device.WithArvo2Device([](arvosim::CArvo2Device& d) {
        d.RaiseDeviceError(0x3210);
        d.RaiseDeviceError(0x8611);
    });
    unsigned int code = 0;
    uint8_t count = 0;
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, k_Node, &count, &code)) << std::hex << code;
    EXPECT_EQ(count, 2);
    uint32_t newest = 0;
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, k_Node, 1, &newest, &code)) << std::hex << code;
    // Error number 1 is the one raised last, not the first in time.
    EXPECT_EQ(newest, 0x8611u);

    // The two application values start at 1, so the zero expected below must have been written by
    // the call.
    uint16_t hardware = 0, software = 0, application = 1, applicationVersion = 1;
    ASSERT_TRUE(VCS_GetVersion(m_handle, k_Node, &hardware, &software, &application, &applicationVersion, &code));
    EXPECT_EQ(hardware, Object(0x2003, 2));
    EXPECT_EQ(software, Object(0x2003, 1));
    EXPECT_EQ(application, 0);
}

TEST_F(Arvo2Drive2Exports, PositionCompareBuildsItsConfigurationAndReleasesItsOutput)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetPositionCompareParameter(m_handle, k_Node, 1, 2, 1, 100, 5, 20, &code)) << std::hex << code;
    // The modes are packed as two-bit fields above the enable bit: 1 shifted by 1 gives 0x02, 2
    // shifted by 3 gives 0x10 and 1 shifted by 5 gives 0x20, together 0x0032. Enabling then adds
    // bit 0 and must leave the fields as they are, which gives 0x0033.
    EXPECT_EQ(Object(0x207A, 1), 0x0032);
    EXPECT_EQ(Object(0x207A, 5), 20);
    ASSERT_TRUE(VCS_EnablePositionCompare(m_handle, k_Node, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x207A, 1), 0x0033);
    // All seven bits are set, so each mode must read as 3. A larger number would mean that bits of
    // a neighbouring field came along.
    SetObject(0x207A, 1, 0x007F);
    uint8_t modes[3] = {};
    uint16_t width = 0, repetitions = 0, pulse = 0;
    ASSERT_TRUE(VCS_GetPositionCompareParameter(m_handle, k_Node, &modes[0], &modes[1], &modes[2], &width,
                                                &repetitions, &pulse, &code));
    EXPECT_EQ((std::array{modes[0], modes[1], modes[2]}), (std::array<uint8_t, 3>{3, 3, 3}));
    EXPECT_EQ(width, 100);

    SetObject(0x2078, 3, 0x0004);
    ASSERT_TRUE(VCS_ActivatePositionCompare(m_handle, k_Node, 2, 1, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x2079, 2), 1);
    // Position compare is function 1 and owns bit 1. It joins the bit already there, so 0x0004
    // becomes 0x0006.
    EXPECT_EQ(Object(0x2078, 3), 0x0006);
    EXPECT_EQ(Object(0x2078, 2), 0x0002);
    // A firmware that takes only functions 0 and 1: the search must not settle on 1.
    SetHighestFunctionCode(1);
    ASSERT_TRUE(VCS_DeactivatePositionCompare(m_handle, k_Node, 2, &code)) << std::hex << code;
    // Of the two codes the firmware takes, 1 is the function being released, so 0 is the only one
    // left.
    EXPECT_EQ(Object(0x2079, 2), 0);
    EXPECT_EQ(Object(0x2078, 2), 0x0000);
}

TEST_F(Arvo2Drive2Exports, PvtPointsFillTheIpmBufferUntilItOverflows)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_ClearIpmBuffer(m_handle, k_Node, &code)) << std::hex << code;
    // The largest 32-bit values show the byte layout at its limit, since the velocity has only
    // three bytes in the record and 0xFFFFFFFE must arrive as FE FF FF.
    ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, k_Node, 0xFFFFFFFF, 0xFFFFFFFE, 10, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, k_Node, 1000, 0x00234567, 20, &code)) << std::hex << code;
    // The buffer is taken as a copy, so the points added later do not change what is compared
    // here.
    const auto buffer = m_device.WithArvo2Device([](arvosim::CArvo2Device& d) { return d.IpmBuffer(); });
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0], (arvosim::CArvo2Device::PvtRecord{0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x0A}));
    // A record is eight bytes, low byte first: four for the position, three for the velocity and
    // one for the time. 1000 is 0x03E8 and so starts with E8 03.
    EXPECT_EQ(buffer[1], (arvosim::CArvo2Device::PvtRecord{0xE8, 0x03, 0, 0, 0x67, 0x45, 0x23, 20}));
    uint32_t free = 0;
    ASSERT_TRUE(VCS_GetFreeIpmBufferSize(m_handle, k_Node, &free, &code));
    EXPECT_EQ(free, arvosim::CArvo2Device::kIpmBufferSize - 2);

    // Counting starts at 2 because two points are in the buffer already. The loop fills it to the
    // last place, so the next point is the first one too many.
    for (uint32_t point = 2; point < arvosim::CArvo2Device::kIpmBufferSize; ++point) {
        ASSERT_TRUE(VCS_AddPvtValueToIpmBuffer(m_handle, k_Node, point, 0, 1, &code)) << std::hex << code;
    }
    EXPECT_FALSE(VCS_AddPvtValueToIpmBuffer(m_handle, k_Node, 0, 0, 1, &code));
    EXPECT_EQ(code, 0x08000000u) << "the device's refusal passes through";
    ArvoBool flags[9] = {};
    ASSERT_TRUE(VCS_GetIpmStatus(m_handle, k_Node, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5],
                                 &flags[6], &flags[7], &flags[8], &code));
    // The refused point leaves its trace in the status: the seventh flag is set and the other
    // eight are clear.
    EXPECT_EQ((std::vector<ArvoBool>(flags, flags + 9)), (std::vector<ArvoBool>{0, 0, 0, 0, 0, 0, 1, 0, 0}));

    ASSERT_TRUE(VCS_ClearIpmBuffer(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_GetFreeIpmBufferSize(m_handle, k_Node, &free, &code));
    EXPECT_EQ(free, arvosim::CArvo2Device::kIpmBufferSize);
}

TEST_F(Arvo2Drive2Exports, IpmStatusFlagsAndTrajectoryControlwords)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_Node, 7, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_StartIpmTrajectory(m_handle, k_Node, &code)) << std::hex << code;
    // 0x001F is 0x000F with bit 4 added, which starts the motion.
    EXPECT_EQ(Object(0x6040, 0), 0x001F);
    // The two bits are added to the current status rather than written over it, so what the
    // started trajectory has set there is still seen by the next call.
    SetObject(0x20C4, 1, Object(0x20C4, 1) | 0x0101);
    ArvoBool flags[9] = {};
    ASSERT_TRUE(VCS_GetIpmStatus(m_handle, k_Node, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &flags[5],
                                 &flags[6], &flags[7], &flags[8], &code));
    // Three flags come back set, the first, second and sixth, from the running trajectory and the
    // two planted bits together.
    EXPECT_EQ((std::vector<ArvoBool>(flags, flags + 9)), (std::vector<ArvoBool>{1, 1, 0, 0, 0, 1, 0, 0, 0}));
    ASSERT_TRUE(VCS_StopIpmTrajectory(m_handle, k_Node, &code)) << std::hex << code;
    // Stopping takes bit 4 away and sets bit 8, so 0x001F becomes 0x010F.
    EXPECT_EQ(Object(0x6040, 0), 0x010F);
    EXPECT_EQ(Object(0x20C4, 1) & 0x8000, 0);
}

TEST_F(Arvo2Drive2Exports, MasterEncoderAndVelocityUnitsGoThereAndBack)
{
    unsigned int code = 0;
    // The values are written through the step/direction call and read through the master encoder
    // call, which works because both use the same objects.
    ASSERT_TRUE(VCS_SetStepDirectionParameter(m_handle, k_Node, 3, 4, 1, 9000, 50000, &code)) << std::hex << code;
    uint16_t numerator = 0, denominator = 0;
    uint8_t polarity = 0;
    uint32_t velocity = 0, acceleration = 0;
    ASSERT_TRUE(VCS_GetMasterEncoderParameter(m_handle, k_Node, &numerator, &denominator, &polarity, &velocity,
                                              &acceleration, &code))
        << std::hex << code;
    EXPECT_EQ((std::array<uint32_t, 5>{numerator, denominator, polarity, velocity, acceleration}),
              (std::array<uint32_t, 5>{3, 4, 1, 9000, 50000}));
    ASSERT_TRUE(VCS_SetVelocityUnits(m_handle, k_Node, 0xA4, -3, &code)) << std::hex << code;
    uint8_t dimension = 0, notation = 0;
    ASSERT_TRUE(VCS_GetVelocityUnits(m_handle, k_Node, &dimension, &notation, &code)) << std::hex << code;
    EXPECT_EQ(dimension, 0xA4);
    // The notation goes in as a signed -3 and comes back in an unsigned byte, so it reads as 256
    // less 3, or 0xFD.
    EXPECT_EQ(notation, 0xFD);
}

TEST_F(Arvo2Drive2Exports, ChannelsOutsideTheFourAreRefusedBeforeTheDevice)
{
    // Channels count from 1 to 4, so these are the nearest values outside, for the activating
    // command as well as for the reading one.
    for (const uint8_t channel : {uint8_t{0}, uint8_t{5}}) {
        SCOPED_TRACE(static_cast<int>(channel));
        unsigned int code = 0;
        EXPECT_FALSE(Recorder(0x30005, {In(channel), In(uint16_t{0x6064}), In(uint8_t{0}), In(uint8_t{4})}, {}, code));
        EXPECT_EQ(code, k_BadParameter);
        uint16_t index = 1;
        EXPECT_FALSE(Recorder(0x30007, {In(channel)}, {Out(&index)}, code));
        EXPECT_EQ(code, k_BadParameter);
    }
    EXPECT_EQ(Object(0x2014, 0), 0) << "nothing written";
}

TEST_F(Arvo2Drive2Exports, TriggersSetOnlyTheirOwnBitAndAreClearedTogether)
{
    unsigned int code = 0;
    // Bit 8 belongs to no trigger used here. It has to survive the setting as well as the clearing
    // below.
    SetObject(0x2011, 0, 0x0100);
    for (const auto& [triggerType, configuration] : {std::pair{4, 0x0104}, std::pair{3, 0x0104}, std::pair{1, 0x0105}}) {
        SCOPED_TRACE(triggerType);
        ASSERT_TRUE(Recorder(0x30003, {In(static_cast<uint8_t>(triggerType))}, {}, code)) << std::hex << code;
        // Type 4 adds 0x0004 and type 1 adds 0x0001. Type 3 is accepted but changes nothing; taken
        // as a bit pattern it would have given 0x0107.
        EXPECT_EQ(Object(0x2011, 0), configuration);
    }
    SetObject(0x2010, 0, 0x0002);
    ASSERT_TRUE(Recorder(0x30004, {}, {}, code)) << std::hex << code;
    // Clearing removes the trigger bits in one step, from 0x0105 to 0x0100, and also resets the
    // bit planted in 0x2010.
    EXPECT_EQ(Object(0x2011, 0), 0x0100);
    EXPECT_EQ(Object(0x2010, 0), 0x0000);
    uint16_t configuration = 0;
    ASSERT_TRUE(Recorder(0x30018, {}, {Out(&configuration)}, code)) << std::hex << code;
    EXPECT_EQ(configuration, 0x0100);
}

TEST_F(Arvo2Drive2Exports, ARecordingIsReadBackWithTheRecorderCommands)
{
    unsigned int code = 0;
    ASSERT_TRUE(Recorder(0x30001, {In(uint16_t{1}), In(uint16_t{10})}, {}, code)) << std::hex << code;
    // The channels are emptied before the two activations, so that the recording holds these two
    // and nothing from before.
    ASSERT_TRUE(Recorder(0x30006, {}, {}, code)) << std::hex << code;
    ASSERT_TRUE(Recorder(0x30005, {In(uint8_t{1}), In(uint16_t{0x207C}), In(uint8_t{1}), In(uint8_t{2})}, {}, code))
        << std::hex << code;
    ASSERT_TRUE(Recorder(0x30005, {In(uint8_t{2}), In(uint16_t{0x2003}), In(uint8_t{1}), In(uint8_t{2})}, {}, code))
        << std::hex << code;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    ASSERT_TRUE(Recorder(0x30007, {In(uint8_t{2})}, {Out(&index), Out(&subIndex)}, code)) << std::hex << code;
    EXPECT_EQ(index, 0x2003);
    EXPECT_EQ(subIndex, 1);

    ASSERT_TRUE(Recorder(0x30011, {}, {}, code)) << std::hex << code;
    ASSERT_TRUE(Recorder(0x30013, {}, {}, code)) << std::hex << code;
    ArvoBool running = 1;
    // The number of polls is bounded, so a recording that does not finish fails the assertion
    // below instead of hanging the test.
    for (int poll = 0; poll < 5000 && running; ++poll) {
        ASSERT_TRUE(Recorder(0x30014, {}, {Out(&running)}, code)) << std::hex << code;
    }
    ASSERT_FALSE(running) << "the recording filled its samples";
    ArvoBool triggered = 0;
    ASSERT_TRUE(Recorder(0x30015, {}, {Out(&triggered)}, code));
    EXPECT_TRUE(triggered);

    // The filler differs from zero, so the zeros expected behind the samples must have been
    // written by the command. The buffer is twice as long as the size asked for.
    std::vector<uint8_t> buffer(4096, 0xEE);
    const uint32_t toRead = 2048;
    uint32_t bytesRead = 0;
    uint16_t offset = 1, maxSamples = 0, recorded = 0;
    ASSERT_TRUE(Recorder(0x30031, {In(toRead)},
                         {OutBytes(buffer.data(), toRead), Out(&bytesRead), Out(&offset), Out(&maxSamples),
                          Out(&recorded)},
                         code))
        << std::hex << code;
    EXPECT_EQ(recorded, maxSamples);
    EXPECT_EQ(offset, 0);
    ASSERT_EQ(bytesRead, recorded * 4u) << "two 2-byte channels a sample";
    const auto software = static_cast<uint16_t>(Object(0x2003, 1));
    for (uint32_t sample = 0; sample < recorded; ++sample) {
        SCOPED_TRACE(sample);
        // The samples are interleaved, low byte first: bytes 0 and 1 of each group of four belong
        // to channel 1, bytes 2 and 3 to channel 2.
        ASSERT_EQ(buffer[4 * sample] | (buffer[4 * sample + 1] << 8), 1234);
        ASSERT_EQ(buffer[4 * sample + 2] | (buffer[4 * sample + 3] << 8), software);
    }
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + bytesRead, buffer.begin() + toRead),
              std::vector<uint8_t>(toRead - bytesRead, 0))
        << "zeros after what the device sent";

    ASSERT_TRUE(Recorder(0x30012, {}, {}, code)) << std::hex << code;
    EXPECT_EQ(Object(0x2010, 0), 0xFFFE);
    // The channel data vector command is not built here: vectors are cut from the whole buffer.
    EXPECT_FALSE(Recorder(0x30022, {In(uint8_t{1}), In(uint32_t{16})}, {OutBytes(buffer.data(), 16)}, code));
    EXPECT_EQ(code, k_NotSupported);
}

// An ARVO2 below the application layer that keeps objects of up to 4 bytes in a map: enough for
// the recorder channel commands, whose table lives in the gateway and shows nowhere else.
class CArvo2ObjectMap final : public CDeviceCommandSetManagerBase {
public:
    CArvo2ObjectMap() { SetLayer(k_Layer_Device); }

    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        command->GetParameterData(0, &index, sizeof index);
        command->GetParameterData(1, &subIndex, sizeof subIndex);
        // Looking up an object that is not there yet creates it with the value 0, so reading it
        // succeeds and answers zero. The reference also lets the write below change the stored
        // value directly.
        uint32_t& value = objects[{index, subIndex}];
        if (command->GetCommandId() == 0x20011) {  // WriteObject
            // The value is cleared first because a write may carry fewer than 4 bytes, and the
            // upper ones must not keep what an earlier write left.
            value = 0;
            command->GetParameterData(3, &value, sizeof value);
        } else {  // ReadObject
            command->SetReturnParameterData(1, &value, sizeof value);
        }
        CErrorInfo noError;
        command->SetStatus(true, &noError);
        return true;
    }
    bool GetParameterData(int32_t, uint64_t, std::string name, void* buffer, uint32_t size, CErrorInfo*) override
    {
        // The gateway can ask for the node and gets 1. Any other setting or size is answered with
        // a failure.
        if (name != "NodeId" || size != 1) {
            return false;
        }
        *static_cast<uint8_t*>(buffer) = 1;
        return true;
    }

    // The reference lets a test plant a value behind the gateway's back as well as read one.
    uint32_t& Object(uint16_t index, uint8_t subIndex) { return objects[{index, subIndex}]; }

    std::map<std::pair<uint16_t, uint8_t>, uint32_t> objects;
};

// The recorder command runs straight through the gateway on to the object map, with no session or
// protocol below. That leaves the gateway's own channel table open to inspection beside the
// objects.
class Arvo2RecorderChannelTable : public ::testing::Test {
protected:
    bool Run(uint32_t commandId, std::initializer_list<std::pair<const void*, uint32_t>> inputs)
    {
        CCommand_VCS_DataRecorder command(commandId);
        int32_t index = 0;
        for (const auto& [data, size] : inputs) {
            command.SetParameterData(index++, data, size);
        }
        const bool result = command.ExecuteThrough(&gateway, nullptr, &device, 1, 0);
        // Each slot is zeroed first because two bytes at most are copied into its four. Return
        // values the command does not have then read as 0.
        returned.assign(3, 0);
        for (int32_t i = 0; i < 3; ++i) {
            command.GetReturnParameterData(i, &returned[static_cast<size_t>(i)], 2);
        }
        return result;
    }
    CRecorderChannelObjects& Table() { return *gateway.GetRecorderChannels(); }

    CArvo2ObjectMap device;
    CGatewayDrive2ToArvo2 gateway;
    std::vector<uint32_t> returned;
};

TEST_F(Arvo2RecorderChannelTable, FollowsTheChannelsTheDeviceRecords)
{
    const uint8_t channel3 = 3, channel2 = 2, subIndex = 0, size = 4;
    const uint16_t position = 0x6064;
    ASSERT_TRUE(Run(0x30005, {{&channel3, 1}, {&position, 2}, {&subIndex, 1}, {&size, 1}}));
    EXPECT_EQ(device.Object(0x2015, 3), 0x6064u);
    EXPECT_EQ(device.Object(0x2014, 0), 3u) << "the number of variables is the channel activated last";
    // The commands count channels from 1 and the table from 0, so channel 3 is entry 2. Its 4
    // bytes are kept as 2 words.
    EXPECT_TRUE(Table().IsChannelObject(2, 0x6064, 0));
    EXPECT_EQ(Table().GetChannelSizeInWords(2), 2);

    // The device records another object on channel 2 than the table holds: the table follows,
    // without a size, as the device keeps none.
    ASSERT_TRUE(Table().SetChannel(1, 0x6064, 0, 4));
    // The object is changed in the device alone, so the table still names 0x6064 for channel 2
    // until the read below corrects it.
    device.Object(0x2015, 2) = 0x6069;
    ASSERT_TRUE(Run(0x30007, {{&channel2, 1}}));
    EXPECT_EQ(returned, (std::vector<uint32_t>{0x6069, 0, 0}));
    EXPECT_TRUE(Table().IsChannelObject(1, 0x6069, 0));
    EXPECT_EQ(Table().GetChannelSizeInWords(1), 0);

    auto clone = gateway.Clone();
    auto* copy = dynamic_cast<CGatewayDrive2ToArvo2*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone is taken while the original holds channels, so an entry carried over would be
    // found here.
    EXPECT_FALSE(copy->GetRecorderChannels()->IsChannelObject(2, 0x6064, 0)) << "a clone starts empty";

    ASSERT_TRUE(Run(0x30006, {}));
    // After the clearing command the entry names object 0 with no size.
    EXPECT_TRUE(Table().IsChannelObject(2, 0, 0));
    EXPECT_EQ(Table().GetChannelSizeInWords(2), 0);
}

}  // namespace
}  // namespace arvo::test
