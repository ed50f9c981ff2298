// tests/ethercat/EtherCatUdpPortTest.cpp
// The "Socket" test port: more open ports than it finds without its lock, each writing its
// frames to its own peer and reading that peer's answers, round after round.
#include "support/EtherCatUdpPort.h"

#include "catalogue/Command_I_Socket.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace arvo {
namespace {

// A UDP socket on loopback that a port's frames reach.
class CEtherCatUdpPortPeer {
public:
    CEtherCatUdpPortPeer()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
        }
    }
    ~CEtherCatUdpPortPeer()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    CEtherCatUdpPortPeer(const CEtherCatUdpPortPeer&) = delete;
    CEtherCatUdpPortPeer& operator=(const CEtherCatUdpPortPeer&) = delete;

    uint16_t Port() const { return m_port; }
    /// The next datagram (empty after a second without one); answers go back to its sender.
    std::vector<uint8_t> Receive()
    {
        pollfd wait{m_fd, POLLIN, 0};
        std::vector<uint8_t> bytes(1600);
        m_senderLength = sizeof m_sender;
        const ssize_t count = ::poll(&wait, 1, 1000) > 0 ? ::recvfrom(m_fd, bytes.data(), bytes.size(), 0,
                                                                      reinterpret_cast<sockaddr*>(&m_sender),
                                                                      &m_senderLength)
                                                         : -1;
        bytes.resize(count > 0 ? static_cast<size_t>(count) : 0);
        return bytes;
    }
    bool Answer(const std::vector<uint8_t>& bytes)
    {
        return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_sender),
                        m_senderLength) == static_cast<ssize_t>(bytes.size());
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    sockaddr_in m_sender{};
    socklen_t m_senderLength = sizeof m_sender;
};

// An EtherCAT frame as the port sends it: the 2-byte frame header, then the datagrams.
std::vector<uint8_t> EtherCatUdpPortFrame(const std::vector<uint8_t>& datagrams)
{
    const auto header = static_cast<uint16_t>((datagrams.size() & 0x7FF) | 0x1000);
    std::vector<uint8_t> frame = {static_cast<uint8_t>(header), static_cast<uint8_t>(header >> 8)};
    frame.insert(frame.end(), datagrams.begin(), datagrams.end());
    return frame;
}

TEST(EtherCatUdpPort, EveryOpenPortWritesToAndReadsFromItsOwnPeerRoundAfterRound)
{
    constexpr size_t k_Ports = 6;  // beyond the ports found without the lock
    std::array<CEtherCatUdpPortPeer, k_Ports> peers;
    testing::CEtherCatUdpPort port;
    port.readWaitMs = 1000;
    std::vector<uint64_t> handles;
    for (const CEtherCatUdpPortPeer& peer : peers) {
        ASSERT_NE(peer.Port(), 0);
        handles.push_back(port.OpenInterfacePort("Socket", std::to_string(peer.Port()), nullptr));
    }
    CCommand_I_Socket write(0x40001);
    CCommand_I_Socket read(0x40002);
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < k_Ports; ++i) {
            const std::vector<uint8_t> sent = {uint8_t(0x04), uint8_t(i), uint8_t(round), 0x10, 0x00, 0x00};
            const auto length = static_cast<uint32_t>(sent.size());
            write.SetParameterData(0, &length, sizeof length);
            write.SetParameterData(1, sent.data(), length);
            ASSERT_TRUE(port.ExecuteCommand(&write, handles[i], 0)) << round << " " << i;
            ASSERT_EQ(peers[i].Receive(), EtherCatUdpPortFrame(sent)) << round << " " << i;

            const std::vector<uint8_t> answer = {uint8_t(0x05), uint8_t(i), uint8_t(round), 0x20, 0x00, 0x01};
            ASSERT_TRUE(peers[i].Answer(EtherCatUdpPortFrame(answer)));
            const auto room = static_cast<uint32_t>(answer.size());
            read.SetParameterData(0, &room, sizeof room);
            ASSERT_TRUE(port.ExecuteCommand(&read, handles[i], 0)) << round << " " << i;
            uint32_t lengthRead = 0;
            std::vector<uint8_t> received(answer.size());
            read.GetReturnParameterData(0, &lengthRead, sizeof lengthRead);
            read.GetReturnParameterData(1, received.data(), room);
            EXPECT_EQ(lengthRead, room);
            EXPECT_EQ(received, answer) << round << " " << i;
        }
    }
}

// The port answers the settings of the port asked for last without its lock: a change of them
// and a close of the port must still show in the next answer, and another port's stay its own.
TEST(EtherCatUdpPort, TheSettingsOfAPortFollowEachChangeAndCloseOfIt)
{
    testing::CEtherCatUdpPort port;
    const uint64_t first = port.OpenInterfacePort("Socket", "40001", nullptr);
    const uint64_t second = port.OpenInterfacePort("Socket", "40002", nullptr);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    const auto settingsOf = [&port](uint64_t key) {
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
        CErrorInfo error;
        const bool found = port.GetPortSettings(key, &baudrate, &timeoutMs, &error);
        return std::array<uint32_t, 3>{found ? 1u : 0u, found ? baudrate : error.GetErrorCode(), timeoutMs};
    };
    const std::array<uint32_t, 3> opened{1u, port.openedBaudrate, port.openedTimeoutMs};
    EXPECT_EQ(settingsOf(first), opened);
    EXPECT_EQ(settingsOf(first), opened) << "asked again";
    ASSERT_TRUE(port.SetPortSettings(first, 9600, 77, false, nullptr));
    EXPECT_EQ(settingsOf(first), (std::array<uint32_t, 3>{1u, 9600u, 77u}));
    EXPECT_EQ(settingsOf(second), opened);
    ASSERT_TRUE(port.SetPortSettings(second, 19200, 88, false, nullptr));
    EXPECT_EQ(settingsOf(second), (std::array<uint32_t, 3>{1u, 19200u, 88u}));
    ASSERT_TRUE(port.CloseInterfacePort(second, nullptr));
    EXPECT_EQ(settingsOf(second), (std::array<uint32_t, 3>{0u, k_Error_HandleNotValid, 0u}));
    EXPECT_EQ(settingsOf(first), (std::array<uint32_t, 3>{1u, 9600u, 77u}));
}

// While recording the port keeps each frame both ways and its commands' trace lines; once
// recording is off it keeps none, and its frames still go out and come in.
TEST(EtherCatUdpPort, KeepsFramesAndTraceLinesOnlyWhileRecording)
{
    CEtherCatUdpPortPeer peer;
    ASSERT_NE(peer.Port(), 0);
    testing::CEtherCatUdpPort port;
    port.readWaitMs = 1000;
    const uint64_t handle = port.OpenInterfacePort("Socket", std::to_string(peer.Port()), nullptr);
    CCommand_I_Socket write(0x40001);
    CCommand_I_Socket read(0x40002);
    const auto exchange = [&](uint8_t round) {
        const std::vector<uint8_t> sent = {0x04, round, 0x00, 0x10, 0x00, 0x00};
        const auto length = static_cast<uint32_t>(sent.size());
        write.SetParameterData(0, &length, sizeof length);
        write.SetParameterData(1, sent.data(), length);
        EXPECT_TRUE(port.ExecuteCommand(&write, handle, 0));
        EXPECT_EQ(peer.Receive(), EtherCatUdpPortFrame(sent));
        EXPECT_TRUE(peer.Answer(EtherCatUdpPortFrame(sent)));
        read.SetParameterData(0, &length, sizeof length);
        EXPECT_TRUE(port.ExecuteCommand(&read, handle, 0));
        return EtherCatUdpPortFrame(sent);
    };
    const std::vector<uint8_t> frame = exchange(1);
    const std::vector<testing::CEtherCatUdpPort::SFrame> frames = port.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].sent);
    EXPECT_EQ(frames[0].bytes, frame);
    EXPECT_FALSE(frames[1].sent);
    EXPECT_EQ(frames[1].bytes, frame);
    EXPECT_EQ(port.TraceLines().size(), 4u) << "IN and OUT of each frame command";

    port.ClearFrames();
    port.recording = false;
    (void)exchange(2);
    EXPECT_TRUE(port.Frames().empty());
    EXPECT_TRUE(port.TraceLines().empty());
}

}  // namespace
}  // namespace arvo
