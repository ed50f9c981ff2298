// tests/sim/Cia402DriveTest.cpp
#include "sim/Arvo4Device.h"
#include "sim/Arvo4Objects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace arvosim {
namespace {

using namespace std::chrono_literals;

// The drive driven through the device's object access, on a clock that moves only when told.
class Cia402Drive : public ::testing::Test {
protected:
    void Write(uint16_t index, int64_t value, uint8_t subIndex = 0)
    {
        const SObjectDefinition* definition = m_device.Dictionary().Definition(index, subIndex);
        ASSERT_NE(definition, nullptr);
        const std::vector<uint8_t> bytes = NumberBytes(definition->type, value);
        ASSERT_EQ(m_device.WriteObject(index, subIndex, bytes), EAbortCode::None) << std::hex << index;
    }
    int64_t Read(uint16_t index, uint8_t subIndex = 0)
    {
        std::vector<uint8_t> bytes;
        EXPECT_EQ(m_device.ReadObject(index, subIndex, bytes), EAbortCode::None);
        return DecodeNumber(m_device.Dictionary().Definition(index, subIndex)->type, bytes);
    }
    uint16_t Statusword() { return static_cast<uint16_t>(Read(arvo4::kStatusword)); }
    uint16_t StateCode() { return Statusword() & 0x6F; }
    void Enable(int8_t mode)
    {
        Write(arvo4::kModesOfOperation, mode);
        Write(arvo4::kControlword, 0x0006);
        Write(arvo4::kControlword, 0x000F);
        ASSERT_EQ(StateCode(), 0x27);
    }
    // Steps simulated time until the statusword shows `bits`; the time taken, or nothing.
    std::chrono::milliseconds RunUntil(uint16_t bits, std::chrono::milliseconds limit)
    {
        for (std::chrono::milliseconds t{0}; t < limit; t += 1ms) {
            if ((Statusword() & bits) == bits) {
                return t;
            }
            m_clock.Advance(1ms);
        }
        return limit;
    }

    CManualClock m_clock;
    CArvo4Device m_device{m_clock, 1};
};

TEST_F(Cia402Drive, ControlwordCommandsMoveTheStateMachine)
{
    struct SCase {
        std::vector<uint16_t> before;  // controlwords that lead to the start state
        uint16_t controlword;
        uint16_t state;  // statusword & 0x6F afterwards
    };
    const SCase cases[] = {
        {{}, 0x0006, 0x21},                        // shutdown
        {{}, 0x0007, 0x40},                        // switch on needs ready to switch on first
        {{0x0006}, 0x0007, 0x23},                  // switch on
        {{0x0006}, 0x000F, 0x27},                  // switch on and enable at once
        {{0x0006, 0x0007}, 0x000F, 0x27},          // enable operation
        {{0x0006, 0x000F}, 0x0007, 0x23},          // disable operation
        {{0x0006, 0x000F}, 0x0006, 0x21},          // shutdown from operation enabled
        {{0x0006, 0x000F}, 0x0000, 0x40},          // disable voltage
        {{0x0006, 0x000F}, 0x0002, 0x07},          // quick stop
        {{0x0006, 0x000F, 0x0002}, 0x000F, 0x27},  // back from quick stop
        {{0x0006, 0x000F, 0x0002}, 0x0000, 0x40},  // disable voltage from quick stop
        {{0x0006, 0x0007}, 0x0002, 0x40},          // quick stop from switched on
        {{0x0006}, 0x0086, 0x21},                  // bit 7 set: no state command
    };
    for (const SCase& c : cases) {
        m_device.Reset();
        for (uint16_t word : c.before) {
            Write(arvo4::kControlword, word);
        }
        Write(arvo4::kControlword, c.controlword);
        EXPECT_EQ(StateCode(), c.state) << "controlword 0x" << std::hex << c.controlword << " after " << c.before.size()
                                        << " commands";
    }
}

TEST_F(Cia402Drive, FaultResetNeedsARisingBit7)
{
    Enable(1);
    m_device.RaiseDeviceError(0x5113);
    EXPECT_EQ(StateCode(), 0x0F) << "fault reaction active first";
    m_clock.Advance(1ms);
    EXPECT_EQ(StateCode(), 0x08);
    Write(arvo4::kControlword, 0x000F);
    EXPECT_EQ(StateCode(), 0x08) << "no state command leaves fault";
    Write(arvo4::kControlword, 0x0080);
    EXPECT_EQ(StateCode(), 0x40);
}

TEST_F(Cia402Drive, ProfilePositionMoveFollowsATrapezoidToTheTarget)
{
    Enable(1);
    Write(arvo4::kTargetPosition, 100000);  // 1000 rpm, 10000 rpm/s: 0.1 s ramps, 1.565 s in all
    Write(arvo4::kControlword, 0x001F);
    EXPECT_NE(Statusword() & 0x1000, 0) << "set-point acknowledge";
    EXPECT_EQ(Statusword() & 0x0400, 0) << "target not reached while moving";
    Write(arvo4::kControlword, 0x000F);
    EXPECT_EQ(Statusword() & 0x1000, 0) << "acknowledge follows the new set-point bit";

    int64_t peak = 0;
    int64_t last = 0;
    std::chrono::milliseconds t{0};
    for (; t < 3000ms && (Statusword() & 0x0400) == 0; t += 1ms) {
        m_clock.Advance(1ms);
        const int64_t position = Read(arvo4::kPositionActual);
        ASSERT_GE(position, last) << "the move never runs backwards";
        last = position;
        peak = std::max(peak, Read(arvo4::kVelocityActual));
    }
    EXPECT_EQ(Read(arvo4::kPositionActual), 100000);
    EXPECT_EQ(Read(arvo4::kVelocityActual), 0);
    EXPECT_EQ(peak, 1000) << "cruises at the profile velocity";
    EXPECT_NEAR(static_cast<double>(t.count()), 1565.0, 15.0);
}

TEST_F(Cia402Drive, RelativeMovesAddToTheTargetAndHaltStopsShort)
{
    Enable(1);
    Write(arvo4::kTargetPosition, 2000);
    Write(arvo4::kControlword, 0x005F);
    Write(arvo4::kControlword, 0x004F);
    RunUntil(0x0400, 2000ms);
    EXPECT_EQ(Read(arvo4::kPositionActual), 2000);
    Write(arvo4::kControlword, 0x005F);
    Write(arvo4::kControlword, 0x000F);
    RunUntil(0x0400, 2000ms);
    EXPECT_EQ(Read(arvo4::kPositionActual), 4000);

    Write(arvo4::kTargetPosition, 1000000);
    Write(arvo4::kControlword, 0x001F);
    Write(arvo4::kControlword, 0x000F);
    m_clock.Advance(300ms);
    Write(arvo4::kControlword, 0x010F);
    EXPECT_EQ(Statusword() & 0x0400, 0);
    EXPECT_LT(RunUntil(0x0400, 500ms), 500ms) << "halted: target reached once standing";
    EXPECT_LT(Read(arvo4::kPositionActual), 1000000);
    EXPECT_EQ(Read(arvo4::kVelocityActual), 0);
}

TEST_F(Cia402Drive, ProfileVelocityRampsAndQuickStopBrakes)
{
    Enable(3);
    Write(arvo4::kTargetVelocity, 500);
    Write(arvo4::kControlword, 0x000F);
    const auto reached = RunUntil(0x0400, 1000ms);
    EXPECT_NEAR(static_cast<double>(reached.count()), 50.0, 2.0) << "500 rpm at 10000 rpm/s";
    EXPECT_EQ(Read(arvo4::kVelocityActual), 500);
    EXPECT_GT(Read(arvo4::kCurrentActual, 2), 0);

    Write(arvo4::kControlword, 0x0002);
    EXPECT_EQ(StateCode(), 0x07);
    m_clock.Advance(20ms);  // 500 rpm at the quick stop deceleration of 50000 rpm/s: 10 ms
    EXPECT_EQ(Read(arvo4::kVelocityActual), 0);
    EXPECT_EQ(StateCode(), 0x07) << "option code 6 stays in quick stop active";
    Write(arvo4::kControlword, 0x000F);
    EXPECT_EQ(StateCode(), 0x27);
}

TEST_F(Cia402Drive, HomingSetsTheHomePosition)
{
    Write(arvo4::kHomePosition, 1234);
    Enable(6);
    Write(arvo4::kHomingMethod, 37);
    Write(arvo4::kControlword, 0x001F);
    EXPECT_EQ(Statusword() & 0x1400, 0x1400) << "current position method: attained at once";
    EXPECT_EQ(Read(arvo4::kPositionActual), 1234);

    Write(arvo4::kControlword, 0x000F);
    Write(arvo4::kHomePosition, -50);
    Write(arvo4::kHomingMethod, 18);
    Write(arvo4::kControlword, 0x001F);
    EXPECT_EQ(Statusword() & 0x1000, 0) << "searching";
    m_clock.Advance(50ms);
    EXPECT_GT(Read(arvo4::kPositionActual), 1234) << "positive search direction";
    EXPECT_LT(RunUntil(0x1000, 5000ms), 5000ms);
    EXPECT_EQ(Read(arvo4::kPositionActual), -50);
}

TEST_F(Cia402Drive, AFaultDuringHomingReportsAHomingError)
{
    Enable(6);
    Write(arvo4::kHomingMethod, 17);
    Write(arvo4::kControlword, 0x001F);
    m_clock.Advance(10ms);
    m_device.RaiseDeviceError(0x8611);
    EXPECT_NE(Statusword() & 0x2000, 0);
}

}  // namespace
}  // namespace arvosim
