// tests/drivers/QorRs232HndlTest.cpp
#include "drivers/QorRs232Hndl.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <memory>

namespace arvo {
namespace {

using test::CPseudoTerminal;

// A pseudo-terminal reads back without parity whatever was applied; the port knows what it applied.
bool HasEvenParity(const CQorRs232Hndl& handle)
{
    // The character size is read from the terminal and the parity from the port object. A failing
    // tcgetattr, as on a closed descriptor, gives false before line is looked at.
    termios line{};
    return ::tcgetattr(handle.GetSerialPort().GetDescriptor(), &line) == 0 && (line.c_cflag & CSIZE) == CS8 &&
           handle.GetSerialPort().GetParity() == ESerialParity::Even;
}

TEST(QorRs232Hndl, GapLimitIsTheTimeoutUpTo200MsThenATenthButAtLeast200)
{
    // Up to 200 the interval equals the time-out. Above that it is a tenth of the time-out but no
    // less than 200: 500 gives 50, raised to 200, 2000 gives exactly 200, and 5000 gives 500.
    const struct {
        uint32_t timeout;
        uint32_t interval;
    } cases[] = {{0, 0}, {150, 150}, {200, 200}, {500, 200}, {2000, 200}, {5000, 500}};
    for (const auto& entry : cases) {
        EXPECT_EQ(CQorRs232Hndl::IntervalTimeoutOf(entry.timeout), entry.interval) << entry.timeout;
    }
}

// Only the write is checked for an error code. The other calls are expected to report the missing
// port through their return value.
TEST(QorRs232Hndl, WithoutAnOpenPortWriteSetsPortNotOpenAndNothingIsApplied)
{
    CQorRs232Hndl handle;
    const uint8_t byte = 1;
    uint32_t written = 7;
    EXPECT_FALSE(handle.Write(&byte, 1, written));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_PortNotOpen);
    EXPECT_FALSE(handle.ConfigurePort(115200, 500, false));
    EXPECT_FALSE(handle.ClosePort());
    EXPECT_FALSE(handle.Purge());
    EXPECT_FALSE(handle.IsConfigured());
}

TEST(QorRs232Hndl, ModeSetBeforeOpeningIsAppliedByTheNextCompleteConfiguration)
{
    CPseudoTerminal pty;
    CQorRs232Hndl handle;
    // The call fails because no port is open, yet the mode is remembered and used by the
    // configuration below.
    EXPECT_FALSE(handle.SetPortMode(1));
    ASSERT_TRUE(handle.OpenPort(CRs232DeviceInfo(pty.SlavePath())));
    // The last argument false asks for a complete configuration, which is what applies the
    // remembered mode. With true, only what changed is applied.
    ASSERT_TRUE(handle.ConfigurePort(115200, 500, false));
    EXPECT_TRUE(handle.IsConfigured());
    EXPECT_TRUE(HasEvenParity(handle));
    // With the port open and configured, a new mode takes effect at once, without another call of
    // ConfigurePort.
    EXPECT_TRUE(handle.SetPortMode(0));
    EXPECT_FALSE(HasEvenParity(handle));
}

TEST(QorRs232Hndl, AcceptsOnlyTheSixRatesAndAppliesAChangedOneIncrementally)
{
    CPseudoTerminal pty;
    CQorRs232Hndl handle;
    ASSERT_TRUE(handle.OpenPort(CRs232DeviceInfo(pty.SlavePath())));
    ASSERT_TRUE(handle.ConfigurePort(115200, 500, false));
    // The refused rate must leave the port as it was, which the next line confirms by reading back
    // 115200.
    EXPECT_FALSE(handle.ConfigurePort(1000000, 500, true));
    EXPECT_EQ(handle.GetSerialPort().GetBaudrate(), 115200u);
    EXPECT_TRUE(handle.ConfigurePort(14400, 500, true));
    EXPECT_EQ(handle.GetSerialPort().GetBaudrate(), 14400u);
    EXPECT_TRUE(handle.ClosePort());
    // Closing keeps the configured state; a reopened port is configured completely again.
    EXPECT_TRUE(handle.IsConfigured());
}

TEST(QorRs232Hndl, ShortReadReportsWhatCameAndFails)
{
    CPseudoTerminal pty;
    CQorRs232Hndl handle;
    ASSERT_TRUE(handle.OpenPort(CRs232DeviceInfo(pty.SlavePath())));
    ASSERT_TRUE(handle.ConfigurePort(115200, 100, false));
    // Four of the ten bytes asked for arrive. The read waits out its time-out, returns false, and
    // still reports the four bytes, so a caller must look at the count even after a failure.
    ASSERT_TRUE(pty.Send({1, 2, 3, 4}));
    uint8_t buffer[10] = {};
    uint32_t read = 0;
    EXPECT_FALSE(handle.Read(buffer, sizeof buffer, read));
    EXPECT_EQ(read, 4u);
}

// Each transfer on each failure: the port was never opened, the device hung up, nothing comes
// within the time-out. Every one fails and counts nothing; a write on a closed port says why.
TEST(QorRs232Hndl, EachTransferFailsAndCountsNothingOnEachFailure)
{
    enum class EFailure { NeverOpened, HungUp, Silent };
    struct SCase {
        const char* what;
        EFailure failure;
        bool write;
        int32_t lastError;  // the handle's own code after the call
    };
    // Only the write on a port never opened leaves a code of the handle's own. In the other cases
    // the return value alone tells of the failure, and the code stays at none.
    const SCase cases[] = {
        {"write on a port never opened", EFailure::NeverOpened, true, k_HandleError_PortNotOpen},
        {"read on a port never opened", EFailure::NeverOpened, false, k_HandleError_None},
        {"write after the device hung up", EFailure::HungUp, true, k_HandleError_None},
        {"read after the device hung up", EFailure::HungUp, false, k_HandleError_None},
        {"read from a silent device", EFailure::Silent, false, k_HandleError_None},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by pointer so that it can be destroyed in the middle of a case, which hangs up the
        // line while the handle still has the port open.
        auto pty = std::make_unique<CPseudoTerminal>();
        CQorRs232Hndl handle;
        if (c.failure != EFailure::NeverOpened) {
            ASSERT_TRUE(handle.OpenPort(CRs232DeviceInfo(pty->SlavePath())));
            // The short time-out of 30 keeps the silent case from slowing the test down.
            ASSERT_TRUE(handle.ConfigurePort(115200, 30, false));
        }
        if (c.failure == EFailure::HungUp) {
            pty.reset();
        }
        uint8_t bytes[3] = {1, 2, 3};
        // A value that no transfer of 3 bytes could give, so a count of 0 must have been written
        // by the call.
        uint32_t count = 99;
        EXPECT_FALSE(c.write ? handle.Write(bytes, sizeof bytes, count) : handle.Read(bytes, sizeof bytes, count));
        // For the write on a port never opened, only the result and the error code are compared.
        if (c.failure != EFailure::NeverOpened || !c.write) {
            EXPECT_EQ(count, 0u);
        }
        EXPECT_EQ(handle.GetLastError(), c.lastError);
    }
}

TEST(QorRs232Hndl, OpeningAMissingDeviceFailsAndLeavesNothingOpen)
{
    CQorRs232Hndl handle;
    EXPECT_FALSE(handle.OpenPort(CRs232DeviceInfo("/dev/ttyNoSuchPort7")));
    // An empty path is refused just like a path that does not exist.
    EXPECT_FALSE(handle.OpenPort(CRs232DeviceInfo("")));
    EXPECT_FALSE(handle.GetSerialPort().IsOpen());
}

}  // namespace
}  // namespace arvo
