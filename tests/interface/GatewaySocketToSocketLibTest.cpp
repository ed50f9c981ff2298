// tests/interface/GatewaySocketToSocketLibTest.cpp
#include "catalogue/Command_I_Socket.h"
#include "core/ErrorCodes.h"
#include "drivers/NetworkAdapterList.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewaySocketToSocketLib.h"
#include "interface/InterfaceManager.h"
#include "api/LayerWiring.h"
#include "support/CommandValues.h"
#include "support/VethNamespace.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <thread>

namespace arvo {
namespace {

using testing::ErrorCode;
using testing::Returned;
using testing::ReturnedBytes;

constexpr uint32_t k_WriteFrame = 0x40001;
constexpr uint32_t k_ReadFrame = 0x40002;

std::unique_ptr<CCommand_I_Socket> WriteFrame(uint32_t length, const std::vector<uint8_t>& data)
{
    auto command = std::make_unique<CCommand_I_Socket>(k_WriteFrame);
    testing::Set(*command, 0, length);
    testing::SetBytes(*command, 1, data);
    return command;
}

std::unique_ptr<CCommand_I_Socket> ReadFrame(uint32_t length)
{
    auto command = std::make_unique<CCommand_I_Socket>(k_ReadFrame);
    testing::Set(*command, 0, length);
    return command;
}

TEST(GatewaySocketToSocketLib, RefusesEmptyAndOverlongFramesBeforeTheWire)
{
    CGatewaySocketToSocketLib gateway;
    struct SCase {
        uint32_t command;
        uint32_t length;
        uint32_t code;
    };
    for (const SCase& c : {SCase{k_WriteFrame, 0, k_Error_EtherCatFrameEmpty},
                           SCase{k_WriteFrame, 1471, k_Error_EtherCatFrameTooLong},
                           SCase{k_WriteFrame, 100, k_Error_EtherCatWriteFrame},  // no adapter open
                           SCase{k_ReadFrame, 0, k_Error_EtherCatFrameEmpty}}) {
        auto command = c.command == k_WriteFrame ? WriteFrame(c.length, std::vector<uint8_t>(c.length)) : ReadFrame(0);
        EXPECT_FALSE(gateway.ProcessCommand(command.get(), nullptr, 0, 0)) << c.length;
        EXPECT_EQ(ErrorCode(*command), c.code) << c.length;
        EXPECT_EQ(Returned<uint32_t>(*command, 0), 0u);
    }
}

TEST(GatewaySocketToSocketLib, ClosedPortReadsNothingWithoutAnErrorAndSettingsKeepTheTimeout)
{
    CGatewaySocketToSocketLib gateway;
    auto read = ReadFrame(8);
    EXPECT_FALSE(gateway.ProcessCommand(read.get(), nullptr, 0, 0));
    EXPECT_EQ(ErrorCode(*read), 0u);
    EXPECT_FALSE(gateway.ResetPort(nullptr));
    uint32_t baudrate = 1;
    uint32_t timeout = 0;
    EXPECT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 0u);
    EXPECT_EQ(timeout, 100u);
    EXPECT_TRUE(gateway.SetPortSettings(1000000, 250, false, nullptr));
    EXPECT_TRUE(gateway.GetPortSettings(&baudrate, &timeout, nullptr));
    EXPECT_EQ(baudrate, 0u);
    EXPECT_EQ(timeout, 250u);
}

TEST(NetworkAdapterInfoHandling, ListsEthernetAdaptersByIndexEachWithPortEth0)
{
    CScopedNetworkAdapterSource adapters([](std::vector<SNetworkAdapter>& list) {
        list = {{7, "enp2", true, {}, 0, 0}, {1, "lo", false, {}, 0x0100007F, 0xFF}, {3, "enp1", true, {}, 0, 0}};
        return true;
    });
    CNetworkAdapterInfoHandling handler;
    CGatewaySocketToSocketLib gateway;
    ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
    std::vector<std::string> names;
    ASSERT_TRUE(gateway.RefreshInterfaceNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"enp1", "enp2"}));
    for (const char* adapter : {"enp1", "enp2"}) {
        gateway.SetInterfaceName(adapter);
        ASSERT_TRUE(gateway.InitDeviceInfos()) << adapter;
        EXPECT_TRUE(gateway.AcceptsPortName("eth0"));
    }
    gateway.SetInterfaceName("lo");
    EXPECT_FALSE(CGatewaySocketToSocketLib().InitDeviceInfos());
    EXPECT_FALSE(gateway.OpenPort("ETH0", nullptr)) << "not an Ethernet adapter";
}

TEST(QorSocketHndl, SendsToTheDirectedBroadcastOfTheAdapterSubnet)
{
    struct SCase {
        const char* address;
        const char* netmask;
        const char* broadcast;
    };
    for (const SCase& c : {SCase{"192.168.1.10", "255.255.255.0", "192.168.1.255"},
                           SCase{"192.168.1.10", "255.255.0.0", "192.168.255.255"},
                           SCase{"127.0.10.1", "255.255.255.0", "127.0.10.255"}}) {
        in_addr address{};
        in_addr netmask{};
        in_addr broadcast{};
        ::inet_pton(AF_INET, c.address, &address);
        ::inet_pton(AF_INET, c.netmask, &netmask);
        ::inet_pton(AF_INET, c.broadcast, &broadcast);
        EXPECT_EQ(CQorSocketHndl::DirectedBroadcast(address.s_addr, netmask.s_addr), broadcast.s_addr) << c.address;
    }
}

TEST(QorSocketHndl, OpensOnlyAnEthernetAdapterWithAnAddressAndReadsNothingWhileClosed)
{
    CScopedNetworkAdapterSource adapters([](std::vector<SNetworkAdapter>& list) {
        list = {{4, "enp4", true, {2, 0, 0, 0, 0, 4}, 0, 0}, {1, "lo", false, {}, htonl(0x7F000001), htonl(0xFF000000)}};
        return true;
    });
    CQorSocketHndl handle;
    uint8_t buffer[16];
    uint32_t received = 9;
    EXPECT_TRUE(handle.Read(buffer, sizeof buffer, &received));
    EXPECT_EQ(received, 0u);
    EXPECT_FALSE(handle.Write(buffer, 4, nullptr));
    EXPECT_EQ(handle.GetStatus(), CQorSocketHndl::k_StatusNoAdapterAddress);
    for (const char* name : {"enp4", "lo", "nope"}) {
        EXPECT_FALSE(handle.OpenPort(name)) << name;
        EXPECT_FALSE(handle.IsOpen()) << name;
    }
    EXPECT_FALSE(handle.ResetPort());
}

// ---- on a veth pair in a private namespace ----

// Collects the failures of checks that run in the child process.
class CFailures {
public:
    void Check(bool condition, const std::string& what)
    {
        if (!condition) {
            m_text << what << "; ";
        }
    }
    std::string Text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
};

std::vector<uint8_t> ReceiveWithin(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    std::vector<uint8_t> datagram(2048);
    if (::poll(&entry, 1, timeoutMs) != 1) {
        return {};
    }
    const ssize_t got = ::recv(fd, datagram.data(), datagram.size(), 0);
    datagram.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return datagram;
}

std::vector<uint8_t> GatewaySocketToSocketLibFrame(uint16_t header, size_t length)
{
    std::vector<uint8_t> datagram{static_cast<uint8_t>(header & 0xFF), static_cast<uint8_t>(header >> 8)};
    for (size_t i = 0; i < length; ++i) {
        datagram.push_back(static_cast<uint8_t>(i));
    }
    return datagram;
}

// Reads frames until one comes or the bound passes: the gateway looks once per command.
bool ReadFrameWithin(CGatewaySocketToSocketLib& gateway, CCommandRoot& command, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (gateway.ProcessCommand(&command, nullptr, 0, 0)) {
            return true;
        }
        if (ErrorCode(command) != 0) {
            return false;
        }
        std::this_thread::yield();
    }
    return false;
}

// tshark on "va", started before the frame is sent; "" with the fields of the one captured
// frame, or why there is no capture.
struct SCapture {
    pid_t pid = 0;
    int output = -1;
    std::string skipReason;
};

SCapture StartCapture()
{
    SCapture capture;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        capture.skipReason = "no pipes";
        return capture;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> arguments = {"tshark", "-i", "va", "-c", "1", "-a", "duration:10", "-f",
                                          "udp port 34980", "-l", "-T", "fields", "-e", "ip.dst",
                                          "-e", "udp.dstport", "-e", "udp.length"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned = ::posix_spawnp(&capture.pid, "tshark", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        capture.skipReason = "tshark is not installed";
        ::close(out[0]);
        ::close(err[0]);
        return capture;
    }
    // tshark says "Capture started" once dumpcap captures; the frame must not go out earlier.
    std::string said;
    pollfd entry{err[0], POLLIN, 0};
    while (said.find("Capture started") == std::string::npos && ::poll(&entry, 1, 10000) == 1) {
        char chunk[256];
        const ssize_t got = ::read(err[0], chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        said.append(chunk, static_cast<size_t>(got));
    }
    ::close(err[0]);
    if (said.find("Capture started") == std::string::npos) {
        capture.skipReason = "tshark cannot capture here: " + said.substr(0, 200);
        ::kill(capture.pid, SIGKILL);
        ::waitpid(capture.pid, nullptr, 0);
        ::close(out[0]);
        capture.pid = 0;
        return capture;
    }
    capture.output = out[0];
    return capture;
}

std::string FinishCapture(SCapture& capture)
{
    std::string fields;
    pollfd entry{capture.output, POLLIN, 0};
    while (fields.find('\n') == std::string::npos && ::poll(&entry, 1, 10000) == 1) {
        char chunk[256];
        const ssize_t got = ::read(capture.output, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        fields.append(chunk, static_cast<size_t>(got));
    }
    ::close(capture.output);
    ::kill(capture.pid, SIGTERM);
    ::waitpid(capture.pid, nullptr, 0);
    return fields.substr(0, fields.find('\n'));
}

std::string ExchangeFramesOnVeth()
{
    const std::string entered = test::EnterVethNamespace();
    if (!entered.empty()) {
        return entered;
    }
    CFailures failures;
    CNetworkAdapterInfoHandling handler;
    CGatewaySocketToSocketLib prototype;
    (void)prototype.SetDeviceInfoHandling(&handler);
    std::vector<std::string> adapters;
    const bool listed = prototype.RefreshInterfaceNames(adapters);
    std::sort(adapters.begin(), adapters.end());
    failures.Check(listed && adapters == std::vector<std::string>({"va", "vb"}), "both veth ends are listed");
    prototype.SetInterfaceName("va");
    std::unique_ptr<CGatewayIToDrv> port = prototype.CloneDriverGateway();
    auto& gateway = static_cast<CGatewaySocketToSocketLib&>(*port);
    (void)gateway.SetDeviceInfoHandling(&handler);
    failures.Check(gateway.InitDeviceInfos() && gateway.AcceptsPortName("ETH0"), "va has the port ETH0");
    failures.Check(gateway.OpenPort("ETH0", nullptr), "the port opens on va");
    failures.Check(gateway.GetHandle().GetBroadcastAddress() == htonl(0x7F000AFF), "directed broadcast 127.0.10.255");

    const int peer = test::OpenVethPeerSocket("0.0.0.0");
    SCapture capture = StartCapture();
    auto write = WriteFrame(100, std::vector<uint8_t>(100, 0xA5));
    failures.Check(gateway.ProcessCommand(write.get(), nullptr, 0, 0), "writeSocketFrame succeeds");
    failures.Check(Returned<uint32_t>(*write, 0) == 100, "lengthWritten 100");
    const std::vector<uint8_t> atPeer = ReceiveWithin(peer, 2000);
    failures.Check(atPeer.size() == 102 && atPeer[0] == 0x64 && atPeer[1] == 0x10, "the peer gets header 64 10 and 100 bytes");
    std::string captureNote;
    if (capture.skipReason.empty()) {
        const std::string fields = FinishCapture(capture);
        failures.Check(fields == "127.0.10.255\t34980\t110", "tshark saw the broadcast, saw: " + fields);
    } else {
        captureNote = "capture skipped: " + capture.skipReason;
    }

    // A foreign sender (outside the adapter's subnet) comes first and is dropped unseen; the
    // peer's answer behind it is read.
    const int foreign = test::OpenVethPeerSocket("127.0.20.2");
    test::SendVethBroadcast(foreign, GatewaySocketToSocketLibFrame(0x1000 | 100, 100));
    test::SendVethBroadcast(peer, GatewaySocketToSocketLibFrame(0x1000 | 100, 100));
    auto read = ReadFrame(60);
    failures.Check(ReadFrameWithin(gateway, *read, 2000), "the peer's reply is read");
    const std::vector<uint8_t> first60 = GatewaySocketToSocketLibFrame(0, 60);
    failures.Check(Returned<uint32_t>(*read, 0) == 60 &&
                       ReturnedBytes(*read, 1) == std::vector<uint8_t>(first60.begin() + 2, first60.end()),
                   "the first 60 frame bytes");
    auto nothing = ReadFrame(100);
    failures.Check(!gateway.ProcessCommand(nothing.get(), nullptr, 0, 0) && ErrorCode(*nothing) == 0,
                   "the foreign frame was dropped, nothing is left");

    // Bad headers fail without an error code; the good frame behind them still comes.
    for (uint16_t header : {uint16_t(0x2000 | 100), uint16_t(0x1000 | 99)}) {
        test::SendVethBroadcast(peer, GatewaySocketToSocketLibFrame(header, 100));
        auto bad = ReadFrame(100);
        const bool readBad = ReadFrameWithin(gateway, *bad, 300);
        failures.Check(!readBad && ErrorCode(*bad) == 0, "a bad header is refused without code");
    }
    test::SendVethBroadcast(peer, GatewaySocketToSocketLibFrame(0x1000 | 100, 100));
    auto good = ReadFrame(100);
    failures.Check(ReadFrameWithin(gateway, *good, 2000) && Returned<uint32_t>(*good, 0) == 100, "lengthRead 100");

    // 1485 bytes go out whole, 1486 are refused by the handle. The peer's queue holds its own
    // broadcasts so far; they go first.
    while (!ReceiveWithin(peer, 0).empty()) {
    }
    CQorSocketHndl handle;
    failures.Check(handle.OpenPort("va"), "a second handle opens");
    uint32_t sent = 0;
    std::vector<uint8_t> big(1486, 1);
    failures.Check(handle.Write(big.data(), 1485, &sent) && sent == 1485, "1485 bytes sent");
    failures.Check(!handle.Write(big.data(), 1486, &sent) && handle.GetStatus() == CQorSocketHndl::k_StatusFrameTooLong,
                   "1486 bytes refused with 1797");
    failures.Check(ReceiveWithin(peer, 2000).size() == 1485, "only the 1485-byte datagram arrives");
    failures.Check(!handle.OpenPort("nope") && !handle.IsOpen(), "an unknown adapter leaves both sockets closed");
    failures.Check(gateway.ClosePort(nullptr), "the port closes");

    // The same through the interface layer: the adapter is an interface of the Socket kind, its
    // port ETH0.
    while (!ReceiveWithin(peer, 0).empty()) {
    }
    InstallLayerWiring();
    CInterfaceManager manager(77);
    CErrorInfo error;
    failures.Check(manager.InitInterface("Socket", &error), "the Socket interfaces are made");
    const uint64_t key = manager.OpenInterfacePort("va", "eth0", &error);
    failures.Check(key != 0, "va's port opens through the interface manager");
    auto viaManager = WriteFrame(20, std::vector<uint8_t>(20, 0x5A));
    failures.Check(manager.ExecuteCommand(viaManager.get(), key, 0), "writeSocketFrame through the manager");
    const std::vector<uint8_t> fromManager = ReceiveWithin(peer, 2000);
    failures.Check(fromManager.size() == 22 && fromManager[0] == 0x14 && fromManager[1] == 0x10,
                   "the peer gets the manager's frame");
    failures.Check(manager.CloseInterfacePort(key, &error), "the manager closes the port");
    ::close(peer);
    ::close(foreign);
    const std::string text = failures.Text();
    return text.empty() && !captureNote.empty() ? std::string(test::k_SkipPrefix) + captureNote : text;
}

// Runs the checks in a child on a veth pair of its own; skipped where none can be made.
void ExpectPassedOnVeth(std::string (*checks)())
{
    const std::string result = test::RunInChild(checks);
    if (result.rfind(test::k_SkipPrefix, 0) == 0) {
        GTEST_SKIP() << result;
    }
    EXPECT_EQ(result, "");
}

TEST(GatewaySocketToSocketLib, ExchangesFramesWithAPeerOverAVethPair)
{
    ExpectPassedOnVeth(&ExchangeFramesOnVeth);
}

// The EtherCAT gateway keeps its two frame commands and uses them for every frame: each frame
// carries nothing of the one before. A "data" shorter than "length" goes out padded with zeros,
// not with the earlier frame's bytes; a shorter answer reads without the tail of a longer one; a
// read that finds nothing hands back no bytes.
std::string ReuseFrameCommandsOnVeth()
{
    const std::string entered = test::EnterVethNamespace();
    if (!entered.empty()) {
        return entered;
    }
    CFailures failures;
    CNetworkAdapterInfoHandling handler;
    CGatewaySocketToSocketLib gateway;
    (void)gateway.SetDeviceInfoHandling(&handler);
    gateway.SetInterfaceName("va");
    failures.Check(gateway.InitDeviceInfos() && gateway.OpenPort("ETH0", nullptr), "the port opens on va");
    const int peer = test::OpenVethPeerSocket("0.0.0.0");

    auto write = WriteFrame(100, std::vector<uint8_t>(100, 0xA5));
    failures.Check(gateway.ProcessCommand(write.get(), nullptr, 0, 0), "the long frame is written");
    failures.Check(ReceiveWithin(peer, 2000).size() == 102, "the peer gets the long frame");
    testing::Set(*write, 0, uint32_t{30});
    testing::SetBytes(*write, 1, std::vector<uint8_t>(10, 0x5A));
    failures.Check(gateway.ProcessCommand(write.get(), nullptr, 0, 0) && Returned<uint32_t>(*write, 0) == 30,
                   "the short frame is written whole");
    std::vector<uint8_t> padded{0x1E, 0x10};
    padded.insert(padded.end(), 10, 0x5A);
    padded.insert(padded.end(), 20, 0x00);
    failures.Check(ReceiveWithin(peer, 2000) == padded, "the short frame goes out padded with zeros");

    auto read = ReadFrame(100);
    for (size_t length : {100, 40}) {
        test::SendVethBroadcast(peer, GatewaySocketToSocketLibFrame(static_cast<uint16_t>(0x1000 | length), length));
        const std::vector<uint8_t> sent = GatewaySocketToSocketLibFrame(0, length);
        failures.Check(ReadFrameWithin(gateway, *read, 2000) && Returned<uint32_t>(*read, 0) == length &&
                           ReturnedBytes(*read, 1) == std::vector<uint8_t>(sent.begin() + 2, sent.end()),
                       "exactly the " + std::to_string(length) + " bytes of the latest frame");
    }
    failures.Check(!gateway.ProcessCommand(read.get(), nullptr, 0, 0) && ErrorCode(*read) == 0 &&
                       Returned<uint32_t>(*read, 0) == 0 && ReturnedBytes(*read, 1).empty(),
                   "a read that finds nothing hands back no bytes");
    ::close(peer);
    return failures.Text();
}

TEST(GatewaySocketToSocketLib, AReusedFrameCommandCarriesNothingOfTheFrameBefore)
{
    ExpectPassedOnVeth(&ReuseFrameCommandsOnVeth);
}

// The largest frames both ways. A frame of 1470 bytes travels in a datagram of 1472 with its
// header; the receive side takes such a datagram whole. One byte more is refused before the wire
// on the way out, and on the way in a longer datagram fails with the read error and never comes
// back cut to the buffer as if whole; the frame behind it still reads.
std::string ExchangeLargestFramesOnVeth()
{
    const std::string entered = test::EnterVethNamespace();
    if (!entered.empty()) {
        return entered;
    }
    CFailures failures;
    CNetworkAdapterInfoHandling handler;
    CGatewaySocketToSocketLib gateway;
    (void)gateway.SetDeviceInfoHandling(&handler);
    gateway.SetInterfaceName("va");
    failures.Check(gateway.InitDeviceInfos() && gateway.OpenPort("ETH0", nullptr), "the port opens on va");
    const int peer = test::OpenVethPeerSocket("0.0.0.0");

    struct SWrite {
        uint32_t length;
        bool sent;
        uint8_t header0;
        uint8_t header1;
    };
    for (const SWrite& c : {SWrite{1469, true, 0xBD, 0x15}, SWrite{1470, true, 0xBE, 0x15}, SWrite{1471, false, 0, 0}}) {
        const std::string name = "writeSocketFrame " + std::to_string(c.length) + ": ";
        std::vector<uint8_t> data(c.length);
        for (size_t i = 0; i < data.size(); ++i) {
            data[i] = static_cast<uint8_t>(i * 7);
        }
        auto write = WriteFrame(c.length, data);
        const bool written = gateway.ProcessCommand(write.get(), nullptr, 0, 0);
        failures.Check(written == c.sent, name + "result");
        failures.Check(ErrorCode(*write) == (c.sent ? 0u : k_Error_EtherCatFrameTooLong), name + "error code");
        failures.Check(Returned<uint32_t>(*write, 0) == (c.sent ? c.length : 0u), name + "lengthWritten");
        if (c.sent) {
            std::vector<uint8_t> expected{c.header0, c.header1};
            expected.insert(expected.end(), data.begin(), data.end());
            failures.Check(ReceiveWithin(peer, 2000) == expected, name + "the peer gets header and frame whole");
        }
    }
    // What the peer gets next is the frame written after the refused one.
    auto marker = WriteFrame(10, std::vector<uint8_t>(10, 0x3C));
    failures.Check(gateway.ProcessCommand(marker.get(), nullptr, 0, 0), "a short frame after the refused one");
    failures.Check(ReceiveWithin(peer, 2000).size() == 12, "the refused frame never reached the wire");

    struct SRead {
        size_t length;
        bool whole;
    };
    auto read = ReadFrame(2000);
    for (const SRead& c : {SRead{1469, true}, SRead{1470, true}, SRead{1471, false}}) {
        const std::string name = "readSocketFrame of " + std::to_string(c.length) + ": ";
        const std::vector<uint8_t> sent = GatewaySocketToSocketLibFrame(static_cast<uint16_t>(0x1000 | c.length), c.length);
        test::SendVethBroadcast(peer, sent);
        const bool got = ReadFrameWithin(gateway, *read, 2000);
        failures.Check(got == c.whole, name + "result");
        failures.Check(ErrorCode(*read) == (c.whole ? 0u : k_Error_EtherCatReadFrame), name + "error code");
        failures.Check(gateway.GetHandle().GetStatus() == (c.whole ? 0u : uint32_t{EMSGSIZE}), name + "handle status");
        failures.Check(Returned<uint32_t>(*read, 0) == (c.whole ? c.length : 0u), name + "lengthRead");
        failures.Check(ReturnedBytes(*read, 1) ==
                           (c.whole ? std::vector<uint8_t>(sent.begin() + 2, sent.end()) : std::vector<uint8_t>{}),
                       name + "data");
    }
    test::SendVethBroadcast(peer, GatewaySocketToSocketLibFrame(0x1000 | 100, 100));
    failures.Check(ReadFrameWithin(gateway, *read, 2000) && Returned<uint32_t>(*read, 0) == 100,
                   "the frame behind the overlong datagram reads");
    ::close(peer);
    return failures.Text();
}

TEST(GatewaySocketToSocketLib, FramesOfTheLargestSizeGoBothWaysWholeAndOneByteMoreIsAClearError)
{
    ExpectPassedOnVeth(&ExchangeLargestFramesOnVeth);
}

}  // namespace
}  // namespace arvo
