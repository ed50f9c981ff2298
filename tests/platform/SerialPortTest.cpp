// tests/platform/SerialPortTest.cpp
#include "platform/SerialDeviceList.h"
#include "platform/SerialPort.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using test::CPseudoTerminal;

class SerialPortOnPty : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an open
    // port.
    void SetUp() override { ASSERT_TRUE(m_port.Open(m_pty.SlavePath())); }

    // Asks the kernel for the settings in force on the descriptor, so a test sees what was applied
    // and not what the port object remembers.
    termios Line() const
    {
        termios line{};
        EXPECT_EQ(::tcgetattr(m_port.GetDescriptor(), &line), 0);
        return line;
    }

    // Declared before the port because members are destroyed in reverse order: the port goes
    // first, while its terminal still exists.
    CPseudoTerminal m_pty;
    CSerialPort m_port;
};

TEST_F(SerialPortOnPty, WrittenBytesArriveAtThePeer)
{
    const uint8_t data[] = {0x90, 0x02, 0x1F};
    size_t written = 0;
    EXPECT_TRUE(m_port.Write(data, sizeof data, written, 100));
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(m_pty.Receive(3), (std::vector<uint8_t>{0x90, 0x02, 0x1F}));
}

TEST_F(SerialPortOnPty, PurgeDropsUnreadInputButDeliversWhatTheHostWrote)
{
    // These two bytes are the unread input the purge has to drop. They are sent before the write
    // so that both directions hold something when Purge runs.
    ASSERT_TRUE(m_pty.Send({7, 8}));
    const uint8_t acknowledge[] = {'O'};
    size_t written = 0;
    ASSERT_TRUE(m_port.Write(acknowledge, sizeof acknowledge, written, 100));
    ASSERT_TRUE(m_port.Purge(100));
    // The peer has not read yet: the byte the host wrote must still reach it.
    EXPECT_EQ(m_pty.Receive(1), (std::vector<uint8_t>{'O'}));
    uint8_t buffer[2] = {};
    size_t read = 0;
    // Had 7 or 8 survived the purge, this read would deliver it; instead it runs out its 50 ms and
    // reports no bytes.
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, 50, 0));
    EXPECT_EQ(read, 0u);
}

// A driver's queues as the purge meets them, which a pseudo-terminal cannot show: output the
// host wrote that does not go out, a query or a flush that fails. The purge drops only the input
// when the output drained within the bound, both queues when it did not, and reports the flush.
struct SDriverQueues {
    bool drains;       // the host's bytes leave the driver's output queue
    bool queryWorks;   // the count of bytes still queued can be read
    bool flushWorks;
};
// The fakes below are plain functions with no object to carry state, so their answers and their
// record are globals. SerialPortPurge::SetUp sets both afresh for each case.
SDriverQueues g_driver{};
std::vector<int> g_flushes;  // the queues of each flush, in order

bool FakeUnsentBytes(int /*fd*/, int& count)
{
    // The count is filled in even when the query is said to fail. In the QueueUnknown case it is 0
    // with a false result, so a purge that ignored the result would take the output as drained and
    // flush the input alone.
    count = g_driver.drains ? 0 : 5;
    return g_driver.queryWorks;
}

bool FakeFlush(int /*fd*/, int queues)
{
    // Recorded before the result is given, so a flush that fails is counted too.
    g_flushes.push_back(queues);
    return g_driver.flushWorks;
}

bool FakeUnreadBytes(int /*fd*/, int& count)
{
    count = 0;
    return true;
}

constexpr SSerialQueueOps k_FakeQueueOps{&FakeUnsentBytes, &FakeFlush, &FakeUnreadBytes};

// One purge case: how the driver behaves, which queue selector the single flush must carry, and
// what Purge must return.
struct SPurgeCase {
    const char* name;
    SDriverQueues driver;
    int flushedQueues;
    bool purged;
};

// gtest finds this by argument-dependent lookup and prints the case name in failure messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const SPurgeCase& purgeCase, std::ostream* out)
{
    *out << purgeCase.name;
}

class SerialPortPurge : public SerialPortOnPty, public ::testing::WithParamInterface<SPurgeCase> {
protected:
    void SetUp() override
    {
        // The base opens the port first; the fakes are put in only afterwards.
        SerialPortOnPty::SetUp();
        g_driver = GetParam().driver;
        // Globals outlive a case, so flushes recorded by the previous one would otherwise be
        // counted here.
        g_flushes.clear();
        m_port.SetQueueOps(k_FakeQueueOps);
    }
    // Runs before the port member is destroyed, so the port no longer refers to the fakes by then.
    void TearDown() override { m_port.SetQueueOps(CSerialPort::TerminalQueueOps()); }
};

TEST_P(SerialPortPurge, FlushesTheInputAloneOnceTheOutputDrainedElseBothAndReportsTheFlush)
{
    const uint8_t acknowledge[] = {'O'};
    size_t written = 0;
    // The byte really goes out to the pseudo-terminal, but whether it counts as drained is decided
    // by the fake query alone.
    ASSERT_TRUE(m_port.Write(acknowledge, sizeof acknowledge, written, 100));
    constexpr uint32_t k_BoundMs = 30;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_port.Purge(k_BoundMs), GetParam().purged);
    const auto took = std::chrono::steady_clock::now() - start;
    // Comparing whole vectors checks the number of flushes as well as the queues: none, or a
    // second one, fails just as a wrong selector does.
    EXPECT_EQ(g_flushes, std::vector<int>{GetParam().flushedQueues});
    // Output that does not drain is waited for up to the bound (on a millisecond tick), and no longer.
    if (!GetParam().driver.drains && GetParam().driver.queryWorks) {
        // The 2 ms of slack, 28 against a bound of 30, allow for tick rounding. The case whose
        // query fails is left out, as no wait is demanded when the queue cannot be read.
        EXPECT_GE(took, std::chrono::milliseconds(k_BoundMs - 2));
    }
    // Far above the bound on purpose, so a loaded machine passes but a purge that waits without
    // end does not.
    EXPECT_LT(took, std::chrono::seconds(5));
}

// Flushing both queues is the fallback whenever draining is not confirmed, either because bytes
// remain or because the count cannot be read. The return value follows the flush alone:
// NotDrainedWithinTheBound still counts as purged.
INSTANTIATE_TEST_SUITE_P(
    DriverQueues, SerialPortPurge,
    ::testing::Values(SPurgeCase{"Drained", {true, true, true}, TCIFLUSH, true},
                      SPurgeCase{"NotDrainedWithinTheBound", {false, true, true}, TCIOFLUSH, true},
                      SPurgeCase{"QueueUnknown", {true, false, true}, TCIOFLUSH, true},
                      SPurgeCase{"DrainedButTheFlushFails", {true, true, false}, TCIFLUSH, false},
                      SPurgeCase{"NotDrainedAndTheFlushFails", {false, true, false}, TCIOFLUSH, false}),
    [](const ::testing::TestParamInfo<SPurgeCase>& info) { return info.param.name; });

// Before a request with no late answer expected, the line is only looked at: nothing waiting
// is quiet at once, with no wait; bytes waiting (no request asked for them) are dropped until the
// line is quiet, as after a refused answer.
TEST_F(SerialPortOnPty, TheLookBeforeARequestIsQuietAtOnceOrDropsWhatNoRequestAskedFor)
{
    constexpr uint32_t k_QuietMs = 20;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_port.DiscardUntilQuiet(EQuietWait::BeforeRequest, k_QuietMs, 100), EQuietLine::Quiet);
    // Waiting for silence would take at least the 20 ms of k_QuietMs, so finishing sooner shows
    // that the line was only looked at.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(k_QuietMs))
        << "a quiet line waited for";
    ASSERT_TRUE(m_pty.Send({0x00, 0x02, 0x11, 0x22}));
    // The terminal hands the bytes over a moment after they were sent.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         std::chrono::steady_clock::now() < deadline;) {
        int waiting = 0;
        // Ends when all four bytes sent above are waiting, or when the query fails. Looking
        // earlier could find an empty line and answer Quiet, or meet only part of the bytes; the
        // deadline keeps the loop from hanging if they do not come.
        if (!CSerialPort::TerminalQueueOps().unreadBytes(m_port.GetDescriptor(), waiting) || waiting == 4) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The same call as above with a different answer: Discarded tells the caller that bytes were
    // thrown away.
    EXPECT_EQ(m_port.DiscardUntilQuiet(EQuietWait::BeforeRequest, k_QuietMs, 100), EQuietLine::Discarded);
    uint8_t buffer[1] = {};
    size_t read = 0;
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, 30, 0));
    EXPECT_EQ(read, 0u) << "a byte no request asked for was kept";
}

TEST_F(SerialPortOnPty, ReadOfMoreThanCameEndsAtTheTotalTimeoutWithWhatCame)
{
    ASSERT_TRUE(m_pty.Send({1, 2, 3, 4}));
    uint8_t buffer[10] = {};
    size_t read = 0;
    // False means that fewer bytes came than were asked for, not that none did. The caller has to
    // look at the count, here 4 of 10.
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, 100, 0));
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(buffer[3], 4);
}

TEST_F(SerialPortOnPty, ReadOnAQuietLineWaitsForTheTotalTimeout)
{
    uint8_t buffer[4] = {};
    size_t read = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, 60, 0));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));  // millisecond ticks
    EXPECT_EQ(read, 0u);
}

TEST_F(SerialPortOnPty, GapAfterTheLastByteEndsTheReadLongBeforeTheTotalTimeout)
{
    ASSERT_TRUE(m_pty.Send({1, 2}));
    uint8_t buffer[10] = {};
    size_t read = 0;
    const auto start = std::chrono::steady_clock::now();
    // The two limits lie far apart, 20 s in total against a 50 ms gap, so returning within 10 s
    // can only be the gap's doing.
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, 20000, 50));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(read, 2u);
}

TEST_F(SerialPortOnPty, ReadOfExactlyWhatCameSucceeds)
{
    ASSERT_TRUE(m_pty.Send({7, 8, 9}));
    uint8_t buffer[3] = {};
    size_t read = 0;
    // A filled buffer is the one outcome that returns true; the reads above that came up short
    // return false.
    EXPECT_TRUE(m_port.Read(buffer, sizeof buffer, read, 2000, 200));
    EXPECT_EQ(read, 3u);
}

// What a sequence of reads hands out, whatever the line brought in one go and the read took
// ahead: every byte once, in order, and none of those a purge or a close dropped.
struct SReadAheadStep {
    // For a Read the size of bytes is also the number requested, so a step states both the request
    // and the expected result. Purge and Reopen leave it empty.
    enum EAction { Send, Read, Write, Purge, Reopen } action;
    std::vector<uint8_t> bytes;  // sent, or expected from a read of that many
};

struct SReadAheadCase {
    const char* name;
    std::vector<SReadAheadStep> steps;
};

class SerialPortReadAhead : public SerialPortOnPty, public ::testing::WithParamInterface<SReadAheadCase> {};

TEST_P(SerialPortReadAhead, HandsOutEveryByteOnceInOrder)
{
    // The steps share one open port, so whatever a read took ahead carries over to the next step.
    // That carried state is what these cases are about.
    for (const SReadAheadStep& step : GetParam().steps) {
        size_t written = 0;
        size_t read = 0;
        std::vector<uint8_t> buffer(step.bytes.size());
        switch (step.action) {
        case SReadAheadStep::Send:
            ASSERT_TRUE(m_pty.Send(step.bytes));
            break;
        case SReadAheadStep::Read:
            ASSERT_TRUE(m_port.Read(buffer.data(), buffer.size(), read, 2000, 200));
            EXPECT_EQ(buffer, step.bytes);
            break;
        case SReadAheadStep::Write:
            ASSERT_TRUE(m_port.Write(step.bytes.data(), step.bytes.size(), written, 100));
            EXPECT_EQ(m_pty.Receive(step.bytes.size()), step.bytes);
            break;
        case SReadAheadStep::Purge:
            ASSERT_TRUE(m_port.Purge(100));
            break;
        case SReadAheadStep::Reopen:
            // The pseudo-terminal is a separate member and stays alive across the close, so the
            // same path can be opened again.
            ASSERT_TRUE(m_port.Close());
            ASSERT_TRUE(m_port.Open(m_pty.SlavePath()));
            break;
        }
    }
    // After the last step nothing may be left. A byte handed out twice, or one that survived a
    // purge or reopen, would turn up in this one-byte read.
    uint8_t extra = 0;
    size_t read = 0;
    EXPECT_FALSE(m_port.Read(&extra, 1, read, 50, 0));
    EXPECT_EQ(read, 0u);
}

using Step = SReadAheadStep;
// In ARestThatJoinsTakenAndNewBytes, three bytes are sent and two read, leaving 3; after 4 and 5
// are sent, one read must return 3, 4, 5 across the seam. MoreThanTheReadAheadHolds sends
// k_ReadAheadSize + 40 bytes and reads 1, then k_ReadAheadSize + 39, so the second read cannot be
// served from the read-ahead alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialPortReadAhead,
    ::testing::Values(
        SReadAheadCase{"AFrameReadAsHeadAndRest",
                       {{Step::Send, {0x90, 0x02, 0x00, 0x02, 1, 2, 3, 4, 0xAB, 0xCD}},
                        {Step::Read, {0x90, 0x02}},
                        {Step::Read, {0x00, 0x02}},
                        {Step::Read, {1, 2, 3, 4, 0xAB, 0xCD}}}},
        SReadAheadCase{"ARestThatJoinsTakenAndNewBytes",
                       {{Step::Send, {1, 2, 3}}, {Step::Read, {1, 2}}, {Step::Send, {4, 5}}, {Step::Read, {3, 4, 5}}}},
        SReadAheadCase{"MoreThanTheReadAheadHolds",
                       {{Step::Send, std::vector<uint8_t>(CSerialPort::k_ReadAheadSize + 40, 0x5A)},
                        {Step::Read, {0x5A}},
                        {Step::Read, std::vector<uint8_t>(CSerialPort::k_ReadAheadSize + 39, 0x5A)}}},
        SReadAheadCase{"BytesWaitingBeforeAWriteAreReadAfterIt",
                       {{Step::Send, {7, 8}}, {Step::Write, {0x4F}}, {Step::Read, {7, 8}}}},
        SReadAheadCase{
            "APurgeDropsWhatWasTakenAhead",
            {{Step::Send, {1, 2, 3, 4}}, {Step::Read, {1}}, {Step::Purge, {}}, {Step::Send, {9}}, {Step::Read, {9}}}},
        SReadAheadCase{
            "ACloseDropsWhatWasTakenAhead",
            {{Step::Send, {1, 2, 3, 4}}, {Step::Read, {1}}, {Step::Reopen, {}}, {Step::Send, {9}}, {Step::Read, {9}}}}),
    [](const ::testing::TestParamInfo<SReadAheadCase>& info) { return std::string(info.param.name); });

// A read that finds part of its bytes taken ahead still ends at its timeouts with those bytes.
struct SShortReadCase {
    const char* name;
    uint32_t totalTimeoutMs;
    uint32_t intervalTimeoutMs;
};

class SerialPortShortReadAfterReadAhead : public SerialPortOnPty,
                                          public ::testing::WithParamInterface<SShortReadCase> {};

TEST_P(SerialPortShortReadAfterReadAhead, EndsWithTheBytesTakenAhead)
{
    ASSERT_TRUE(m_pty.Send({1, 2, 3}));
    uint8_t buffer[10] = {};
    size_t read = 0;
    // Asks for one byte while three were sent, which gives the port the chance to take 2 and 3
    // ahead.
    ASSERT_TRUE(m_port.Read(buffer, 1, read, 2000, 200));
    const auto start = std::chrono::steady_clock::now();
    // Asks for 10 with two left, so it must come up short. It fills the buffer from the start
    // again, which is why 2 is expected at index 0 below.
    EXPECT_FALSE(m_port.Read(buffer, sizeof buffer, read, GetParam().totalTimeoutMs, GetParam().intervalTimeoutMs));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 3);
}

// With both limits at 0 there is no waiting, yet the two bytes already taken must still be handed
// out.
INSTANTIATE_TEST_SUITE_P(Cases, SerialPortShortReadAfterReadAhead,
                         ::testing::Values(SShortReadCase{"AtTheTotalTimeout", 100, 0},
                                           SShortReadCase{"AtTheGapAfterTheLastByte", 20000, 50},
                                           SShortReadCase{"WithoutAnyWait", 0, 0}),
                         [](const ::testing::TestParamInfo<SShortReadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SerialPortLine, ControlFlagsAreEightBitsOneStopBitTheParityAndNoFlowControl)
{
    // Each setting here except the rate is one the port has to undo, so leftovers from an earlier
    // user of the line would show. PARODD must go as well: with PARENB set it would turn even
    // parity into odd.
    const uint32_t dirty = CS7 | PARODD | CSTOPB | CRTSCTS | HUPCL | B9600;
    const uint32_t even = CSerialPort::ControlFlagsFor(ESerialParity::Even, dirty);
    const uint32_t none = CSerialPort::ControlFlagsFor(ESerialParity::None, dirty);
    EXPECT_EQ(even, static_cast<uint32_t>(CS8 | PARENB | CLOCAL | CREAD | B9600));
    EXPECT_EQ(none, static_cast<uint32_t>(CS8 | CLOCAL | CREAD | B9600));
}

// A pseudo-terminal keeps no parity (the kernel clears it), so the line shows the rest.
TEST_F(SerialPortOnPty, LineIsRawEightBitsOneStopBitAndNoFlowControl)
{
    for (const ESerialParity parity : {ESerialParity::Even, ESerialParity::None}) {
        ASSERT_TRUE(m_port.SetLineFormat(parity));
        EXPECT_EQ(m_port.GetParity(), parity);
        const termios line = Line();
        // The character size is a field of several bits, so it is compared under its mask; testing
        // the CS8 bits alone would not be an exact match.
        EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(line.c_cflag & (PARODD | CSTOPB | CRTSCTS), 0u);
        EXPECT_NE(line.c_cflag & CLOCAL, 0u);
        // These would damage binary data: ICRNL turns a received 0x0D into 0x0A, and IXON takes
        // 0x11 and 0x13 as flow control instead of delivering them.
        EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL), 0u);
        // ICANON would hold input back until a line end, ECHO would send it back to the peer, and
        // ISIG would turn bytes such as 0x03 into signals.
        EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(line.c_oflag & OPOST, 0u);
    }
}

TEST_F(SerialPortOnPty, RatesWithAndWithoutTheirOwnConstantAreKept)
{
    // 14400 has no constant of its own and goes in as a free rate, which a pty keeps.
    for (const uint32_t rate : {9600u, 14400u, 115200u}) {
        ASSERT_TRUE(m_port.SetBaudrate(rate)) << rate;
        EXPECT_EQ(m_port.GetBaudrate(), rate);
    }
    // Read after the loop, so it shows the last rate set, 115200. Reordering the list would break
    // the check below.
    const termios line = Line();
    EXPECT_EQ(::cfgetospeed(&line), static_cast<speed_t>(B115200));
    EXPECT_FALSE(m_port.SetBaudrate(0));
}

TEST_F(SerialPortOnPty, PortIsHeldExclusivelyUntilClosed)
{
    CSerialPort second;
    EXPECT_FALSE(second.Open(m_pty.SlavePath()));
    EXPECT_TRUE(m_port.Close());
    // A second close reports false, as nothing is open any more; the first must already have
    // released the hold for the open below to succeed.
    EXPECT_FALSE(m_port.Close());
    EXPECT_TRUE(second.Open(m_pty.SlavePath()));
}

TEST(SerialPort, RefusesPathsThatAreNoTerminal)
{
    CSerialPort port;
    // Three ways to fail: a device that opens but is no terminal, a path that does not exist, and
    // an empty path.
    for (const char* path : {"/dev/null", "/nonexistent/ttyUSB9", ""}) {
        EXPECT_FALSE(port.Open(path)) << path;
        EXPECT_FALSE(port.IsOpen());
    }
    size_t count = 0;
    uint8_t byte = 0;
    // On a port that is not open, each transfer call must report failure.
    EXPECT_FALSE(port.Write(&byte, 1, count, 100));
    EXPECT_FALSE(port.Read(&byte, 1, count, 10, 0));
    EXPECT_FALSE(port.Purge(100));
}

TEST(SerialDeviceList, ListsTtyEntriesOnHardwareAsSortedDevicePaths)
{
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time apart. The removal that follows clears what an
    // earlier run with the same id may have left, which would otherwise add entries to the list.
    const fs::path root = fs::temp_directory_path() / ("arvo-tty-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path devices = root / "devices";
    for (const char* device : {"usb1/1-1", "pnp0/00:05", "platform/serial8250", "acm"}) {
        fs::create_directories(devices / device);
    }
    const fs::path ttyClass = root / "class";
    const struct {
        const char* entry;
        const char* device;  // none: a virtual terminal
    } entries[] = {
        {"ttyUSB0", "usb1/1-1"}, {"ttyS0", "pnp0/00:05"}, {"ttyS1", "platform/serial8250"},
        {"tty0", nullptr},       {"ttyACM0", "acm"},      {"console", nullptr},
    };
    for (const auto& entry : entries) {
        fs::create_directories(ttyClass / entry.entry);
        // An entry without a device link has no hardware behind it and must be left out of the
        // list.
        if (entry.device != nullptr) {
            fs::create_directory_symlink(devices / entry.device, ttyClass / entry.entry / "device");
        }
    }
    // Of six entries three remain: tty0 and console have no device, and ttyS1 is dropped although
    // it has one, because it leads to platform/serial8250. The entries were made in another order,
    // so this also checks the sorting.
    EXPECT_EQ(ListSerialDevices(ttyClass.string(), "/dev"),
              (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0"}));
    EXPECT_TRUE(ListSerialDevices((root / "missing").string()).empty());
    fs::remove_all(root);
}

TEST(SerialDeviceList, TellsTerminalDevicesByTheirNode)
{
    CPseudoTerminal pty;
    namespace fs = std::filesystem;
    const fs::path link = fs::temp_directory_path() / ("arvo-pty-link-" + std::to_string(::getpid()));
    const fs::path file = link.string() + ".txt";
    // create_symlink throws if the path already exists, so a leftover link has to go first.
    fs::remove(link);
    fs::create_symlink(pty.SlavePath(), link);
    std::ofstream(file) << "x";
    const struct {
        std::string path;
        bool terminal;
    } cases[] = {
        {pty.SlavePath(), true}, {link.string(), true},         {"/dev/null", false},
        {file.string(), false},  {"/dev/ttyNoSuchPort", false}, {"", false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(IsTerminalDevicePath(entry.path), entry.terminal) << entry.path;
    }
    // Removes the link itself and leaves the terminal node it points to alone.
    fs::remove(link);
    fs::remove(file);
}

}  // namespace
}  // namespace arvo
