// tests/integration/Arvo3EndToEndTest.cpp
//
// A simulated ARVO3 on serial V2 through the exports and the real layers: the CiA 402 state
// machine, device errors, homing and profile moves, regulator gains and limits, inputs, outputs
// and the position marker, objects of 4, 5 and 300 bytes, and a command the family lacks.

#include "core/ErrorCodes.h"
#include "support/SimulatedArvo3.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Drives the simulated controller through the exports and checks the outcome from both ends: what
// the getters report, and what the device logged or holds in its dictionary. Tests that need
// motion call Enable first, and output variables often start at the opposite of the expected value
// so that a getter that writes nothing is noticed.
class Arvo3EndToEnd : public CSimulatedArvo3Test {
protected:
    // An ASSERT that fails in here leaves only this helper. The failure is recorded, but the
    // calling test carries on with its next line.
    void Enable()
    {
        // The fault is cleared first because enabling is refused while one is present, as the
        // fault test below shows.
        ASSERT_TRUE(VCS_ClearFault(m_handle, k_Node, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(BecomesTrue(VCS_GetEnableState));
    }
    std::vector<uint16_t> Controlwords()
    {
        // The lambda returns by value, so callers work on a copy of the log and not on the
        // device's own list.
        return WithDevice([](arvosim::CArvo3Device& device) { return device.ControlwordLog(); });
    }
};

TEST_F(Arvo3EndToEnd, EnablesQuickStopsDisablesAndClearsAFault)
{
    Enable();
    // In CiA 402 terms these are fault reset, shutdown, then switch on and enable operation in a
    // single write. The whole log is compared, so an additional or reordered controlword fails the
    // test.
    EXPECT_EQ(Controlwords(), (std::vector<uint16_t>{0x0080, 0x0006, 0x000F}));

    ASSERT_TRUE(VCS_SetQuickStopState(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // Quick stop is active low: bit 2 is cleared while bit 1, enable voltage, stays set.
    EXPECT_EQ(Controlwords().back(), 0x0002);
    // Starts at 1 so that the EXPECT_FALSE below proves the getter wrote a value.
    ArvoBool enabled = 1;
    ASSERT_TRUE(VCS_GetEnableState(m_handle, k_Node, &enabled, &m_code));
    EXPECT_FALSE(enabled);

    Enable();
    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_Node, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(BecomesTrue(VCS_GetDisableState));

    // The error is raised inside the device, so the host can learn of it only by asking.
    WithDevice([](arvosim::CArvo3Device& device) { device.RaiseDeviceError(0x8611); });
    EXPECT_TRUE(BecomesTrue(VCS_GetFaultState));
    uint8_t errors = 0;
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, k_Node, &errors, &m_code)) << std::hex << m_code;
    EXPECT_EQ(errors, 1);
    unsigned int deviceError = 0;
    // Device errors are numbered from 1, so with a count of 1 this is the only entry.
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, k_Node, 1, &deviceError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(deviceError, 0x8611u);
    // Enabling must fail while the fault is present; the test requires some error code without
    // fixing which one.
    EXPECT_FALSE(VCS_SetEnableState(m_handle, k_Node, &m_code));
    EXPECT_NE(m_code, 0u);

    ASSERT_TRUE(VCS_ClearFault(m_handle, k_Node, &m_code)) << std::hex << m_code;
    ArvoBool fault = 1;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_Node, &fault, &m_code));
    EXPECT_FALSE(fault);
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, k_Node, &errors, &m_code));
    // Clearing the fault has to empty the error list as well as leave the fault state.
    EXPECT_EQ(errors, 0);
}

TEST_F(Arvo3EndToEnd, HomesAndMovesInProfilePositionAndVelocity)
{
    Enable();
    ASSERT_TRUE(VCS_ActivateHomingMode(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // The bytes are little-endian: E8 03 00 00 is 0x000003E8, or 1000, the position expected after
    // homing. The temporary vector lives until the end of the full expression, so its pointer
    // stays valid during the call.
    ASSERT_TRUE(
        VCS_SetObject(m_handle, k_Node, 0x2081, 0, std::vector<uint8_t>{0xE8, 0x03, 0, 0}.data(), 4, nullptr, &m_code));
    // CiA 402 method 35 takes the present position as home without moving, so the homing state can
    // be read straight away.
    ASSERT_TRUE(VCS_FindHome(m_handle, k_Node, 35, &m_code)) << std::hex << m_code;
    ArvoBool attained = 0;
    ArvoBool homingError = 1;
    ASSERT_TRUE(VCS_GetHomingState(m_handle, k_Node, &attained, &homingError, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(attained);
    EXPECT_FALSE(homingError);
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_Node, &position, &m_code));
    EXPECT_EQ(position, 1000);

    ASSERT_TRUE(VCS_ActivateProfilePositionMode(m_handle, k_Node, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, k_Node, 3000, 20000, 20000, &m_code)) << std::hex << m_code;
    // The axis starts at 1000 after homing. Ending at 4000 and not at 5000 shows that the target
    // is absolute.
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_Node, 4000, 1, 1, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(BecomesTrue(VCS_GetMovementState));
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_Node, &position, &m_code));
    EXPECT_EQ(position, 4000);

    ASSERT_TRUE(VCS_ActivateProfileVelocityMode(m_handle, k_Node, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_MoveWithVelocity(m_handle, k_Node, 500, &m_code)) << std::hex << m_code;
    int32_t velocity = 0;
    // The speed may need time to reach 500, so it is polled for up to three seconds. A failed read
    // ends the test at once, while a timeout falls through to the EXPECT_EQ after the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (velocity != 500 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(VCS_GetVelocityIs(m_handle, k_Node, &velocity, &m_code)) << std::hex << m_code;
    }
    EXPECT_EQ(velocity, 500);
    ASSERT_TRUE(VCS_HaltVelocityMovement(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // 0x010F is the enabled word 0x000F with the halt bit 0x0100 added: the axis is told to stop
    // while the drive stays enabled.
    EXPECT_EQ(Controlwords().back(), 0x010F);
}

TEST_F(Arvo3EndToEnd, KeepsRegulatorGainsAndLimits)
{
    ASSERT_TRUE(VCS_SetPositionRegulatorGain(m_handle, k_Node, 310, 4, 520, &m_code)) << std::hex << m_code;
    uint16_t p = 0, i = 0, d = 0;
    ASSERT_TRUE(VCS_GetPositionRegulatorGain(m_handle, k_Node, &p, &i, &d, &m_code)) << std::hex << m_code;
    EXPECT_EQ(std::vector<uint16_t>({p, i, d}), std::vector<uint16_t>({310, 4, 520}));

    ASSERT_TRUE(VCS_SetMaxProfileVelocity(m_handle, k_Node, 9000, &m_code)) << std::hex << m_code;
    unsigned int maxVelocity = 0;
    ASSERT_TRUE(VCS_GetMaxProfileVelocity(m_handle, k_Node, &maxVelocity, &m_code)) << std::hex << m_code;
    EXPECT_EQ(maxVelocity, 9000u);
    // Looks at 0x607F in the device itself, which a value remembered on the host side could not
    // satisfy.
    EXPECT_EQ(WithDevice([](arvosim::CArvo3Device& device) { return device.Dictionary().Get(0x607F, 0); }), 9000);
}

TEST_F(Arvo3EndToEnd, ConfiguresInputsOutputsAndThePositionMarker)
{
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, k_Node, 2, 4, 1, 0, 1, &m_code)) << std::hex << m_code;
    // Comes second on purpose: it has to add its own bit to the masks and keep the one set by the
    // configuration call.
    ASSERT_TRUE(VCS_ActivatePositionMarker(m_handle, k_Node, 1, 1, &m_code)) << std::hex << m_code;
    const auto [mask, polarity, execution, functionality] = WithDevice([](arvosim::CArvo3Device& device) {
        auto& objects = device.Dictionary();
        return std::make_tuple(objects.Get(0x2071, 2), objects.Get(0x2071, 3), objects.Get(0x2071, 4),
                               objects.Get(0x2070, 1));
    });
    // Configuration 4 gives bit 4 (0x0010) and the marker's functionality 3 gives bit 3 (0x0008),
    // together 0x0018 in the mask and execution words. The polarity word has only 0x0008, because
    // the first call passed polarity 0 and the marker passed 1.
    EXPECT_EQ(mask, 0x0018);
    EXPECT_EQ(polarity, 0x0008);
    EXPECT_EQ(execution, 0x0018);
    EXPECT_EQ(functionality, 3);

    ASSERT_TRUE(VCS_SetPositionMarkerParameter(m_handle, k_Node, 1, 2, &m_code)) << std::hex << m_code;
    uint8_t edge = 0, mode = 0;
    ASSERT_TRUE(VCS_GetPositionMarkerParameter(m_handle, k_Node, &edge, &mode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(mode, 2);
    // Starts at 1 so that the expected 0 must come from the controller.
    uint16_t counter = 1;
    ASSERT_TRUE(VCS_ReadPositionMarkerCounter(m_handle, k_Node, &counter, &m_code)) << std::hex << m_code;
    EXPECT_EQ(counter, 0);
    ASSERT_TRUE(VCS_DeactivatePositionMarker(m_handle, k_Node, 1, &m_code)) << std::hex << m_code;

    ASSERT_TRUE(VCS_SetAllDigitalOutputs(m_handle, k_Node, 0x0005, &m_code)) << std::hex << m_code;
    uint16_t outputs = 0;
    ASSERT_TRUE(VCS_GetAllDigitalOutputs(m_handle, k_Node, &outputs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(outputs, 0x0005);
    uint16_t analog = 0;
    ASSERT_TRUE(VCS_GetAnalogInput(m_handle, k_Node, 1, &analog, &m_code)) << std::hex << m_code;
    EXPECT_EQ(analog, 1234);
}

TEST_F(Arvo3EndToEnd, ObjectsOfFourFiveAndThreeHundredBytesRoundTrip)
{
    // The order matters: the 5-byte pass runs before the 300-byte pass has filled the block, so
    // the bytes behind the first five are still zero.
    for (uint32_t size : {4u, 5u, 300u}) {
        std::vector<uint8_t> data(size);
        // The pattern starts at the size, so each pass writes different data: 4 to 7, then 5 to 9.
        // For 300 the cast gives 44, and the bytes wrap from 255 to 0 on the way.
        std::iota(data.begin(), data.end(), static_cast<uint8_t>(size));
        const uint16_t index = size == 4 ? 0x6081 : 0x2100;
        uint32_t written = 0;
        ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, index, 0, data.data(), size, &written, &m_code))
            << size << " " << std::hex << m_code;
        EXPECT_EQ(written, size);
        // The user data block is a domain that keeps its full length: the five bytes written
        // come back at its start, read with a buffer of the block's size (a smaller one is
        // "Buffer too small").
        const uint32_t objectSize = index == 0x2100 ? 300 : size;
        std::vector<uint8_t> back(objectSize);
        uint32_t read = 0;
        ASSERT_TRUE(VCS_GetObject(m_handle, k_Node, index, 0, back.data(), objectSize, &read, &m_code))
            << size << " " << std::hex << m_code;
        EXPECT_EQ(read, objectSize);
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + size), data) << size;
        // Only the 5-byte pass has a tail to check, 295 zeros. For the other two sizes both
        // vectors are empty.
        EXPECT_EQ(std::vector<uint8_t>(back.begin() + size, back.end()), std::vector<uint8_t>(objectSize - size, 0))
            << size;
    }
}

TEST_F(Arvo3EndToEnd, AShortObjectFillsTheRestOfTheBufferWithZeros)
{
    // Filled with 'x' so that a zero found after the name must have been written by the call.
    std::vector<char> name(20, 'x');
    uint32_t read = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, k_Node, 0x1008, 0, name.data(), 20, &read, &m_code)) << std::hex << m_code;
    EXPECT_EQ(read, 5u);
    // Compares the five letters and the first zero behind them. The length 6 is given explicitly
    // because a plain C string would end before that zero. The count read stays at 5, the object's
    // own length.
    EXPECT_EQ(std::string(name.data(), 6), std::string("ARVO3\0", 6));
}

TEST_F(Arvo3EndToEnd, ResetsAndAnswersAgainAfterTheReboot)
{
    // Enabled first, so that the disabled state found afterwards is the work of the restart.
    Enable();
    // The controller restarts on the order without answering it.
    ASSERT_TRUE(VCS_ResetDevice(m_handle, k_Node, &m_code)) << std::hex << m_code;
    // Exactly one restart: sending the unanswered order again would raise the count.
    EXPECT_EQ(WithDevice([](arvosim::CArvo3Device& device) { return device.Resets(); }), 1u);
    EXPECT_TRUE(BecomesTrue(VCS_GetDisableState));
    uint32_t baudrate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
    // The timeout of the open connection must be the same after the restart as before it.
    EXPECT_EQ(timeout, k_TimeoutMs);
}

TEST_F(Arvo3EndToEnd, ACommandTheFamilyLacksIsNotSupported)
{
    int16_t current = 0;
    EXPECT_FALSE(VCS_GetCurrentIsAveraged(m_handle, k_Node, &current, &m_code));
    // Through an export the reason arrives in m_code, and it must be this exact code and not some
    // communication error.
    EXPECT_EQ(m_code, k_Error_FunctionNotSupported);
}

}  // namespace
}  // namespace arvo::test
