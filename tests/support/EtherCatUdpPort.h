// tests/support/EtherCatUdpPort.h
#pragma once

// A "Socket" port for tests: an interface manager that carries "writeSocketFrame" and
// "readSocketFrame" to a UDP peer on loopback (the port name is the peer's UDP port), with the
// 2-byte EtherCAT frame header, accepting frames only from that peer (a connected socket). It
// records every frame both ways so that a test can write them as a capture file.

#include "catalogue/Command_I_Socket.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/InterfaceCommandIds.h"
#include "ps/InterfaceManagerCreator.h"
#include "support/FakeInterfaceManager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace arvo::testing {

class CEtherCatUdpPort : public CFakeInterfaceManager {
public:
    struct SFrame {
        bool sent;
        std::vector<uint8_t> bytes;  // frame header and datagrams
        uint64_t handle = 0;         // the port handle the frame command named
    };

    explicit CEtherCatUdpPort(int32_t instanceId = 0) : CFakeInterfaceManager(instanceId) {}
    ~CEtherCatUdpPort() override
    {
        for (auto& [key, fd] : m_sockets) {
            ::close(fd);
        }
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t) override
    {
        if (command == nullptr) {
            return false;
        }
        // Trace lines are kept only while recording: a benchmark's calls go straight to the frame,
        // whose work is laid out here, in the one frame of this call, and keeps nothing.
        const uint32_t id = command->GetCommandId();
        if (!recording) {
            if (id == k_Interface_SocketWriteFrame) {
                return WriteFrame(*command, handle, false);
            }
            if (id == k_Interface_SocketReadFrame) {
                return ReadFrame(*command, handle, false);
            }
        }
        return ExecuteOther(*command, handle, id);
    }

    std::vector<SFrame> Frames()
    {
        std::lock_guard<std::mutex> guard(m_framesMutex);
        return m_frames;
    }
    void ClearFrames()
    {
        std::lock_guard<std::mutex> guard(m_framesMutex);
        m_frames.clear();
        m_traceLines.clear();
    }
    /// The trace lines of the frame commands as an interface layer writes them (IN and OUT).
    std::vector<std::string> TraceLines()
    {
        std::lock_guard<std::mutex> guard(m_framesMutex);
        return m_traceLines;
    }
    /// Writes the recorded frames as Ethernet frames of type 0x88A4 into a pcap file.
    bool WriteCapture(const std::string& path)
    {
        std::ofstream file(path, std::ios::binary);
        auto put32 = [&file](uint32_t value) { file.write(reinterpret_cast<const char*>(&value), 4); };
        auto put16 = [&file](uint16_t value) { file.write(reinterpret_cast<const char*>(&value), 2); };
        put32(0xA1B2C3D4);
        put16(2);
        put16(4);
        put32(0);
        put32(0);
        put32(65535);
        put32(1);  // Ethernet
        uint32_t second = 1;
        for (const SFrame& frame : Frames()) {
            std::vector<uint8_t> ethernet = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, uint8_t(frame.sent ? 1 : 2),
                                             0x88, 0xA4};
            ethernet.insert(ethernet.end(), frame.bytes.begin(), frame.bytes.end());
            put32(second++);
            put32(0);
            put32(static_cast<uint32_t>(ethernet.size()));
            put32(static_cast<uint32_t>(ethernet.size()));
            file.write(reinterpret_cast<const char*>(ethernet.data()), static_cast<std::streamsize>(ethernet.size()));
        }
        return static_cast<bool>(file);
    }

    bool recording = true;  // off: no frame and no trace line kept (a benchmark's long runs)
    int readWaitMs = 2;  // how long one read waits for a frame before it reports none

private:
    // Out of the way of the frames that go through.
    [[gnu::cold, gnu::noinline]] static bool FailCommand(CCommandRoot& command, uint32_t code)
    {
        CErrorInfo error;
        if (code != 0) {
            error.SetErrorCode(code);
        }
        command.SetStatus(false, &error);
        return false;
    }

    // Every frame asks for its socket: the first port's is found inline, the next ports' without
    // the lock.
    int SocketFor(uint64_t handle)
    {
        const SSocketSlot& first = m_socketSlots.front();
        if (first.filled.load(std::memory_order_acquire) && first.handle == handle) {
            return first.fd;
        }
        return FindOrOpenSocket(handle);
    }

    int FindOrOpenSocket(uint64_t handle)
    {
        for (const SSocketSlot& slot : m_socketSlots) {
            if (!slot.filled.load(std::memory_order_acquire)) {
                break;
            }
            if (slot.handle == handle) {
                return slot.fd;
            }
        }
        std::lock_guard<std::mutex> guard(m_socketsMutex);
        if (auto found = m_sockets.find(handle); found != m_sockets.end()) {
            return found->second;
        }
        std::string portName;
        if (!GetPortName(handle, &portName, nullptr)) {
            return -1;
        }
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        peer.sin_port = htons(static_cast<uint16_t>(std::stoul(portName)));
        // Connected: the kernel hands this socket datagrams of that peer only.
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            return -1;
        }
        m_sockets[handle] = fd;
        Publish(handle, fd);
        return fd;
    }

    // Gives a new socket a free lock-free slot, if one is left (the map holds it anyway). Slots
    // fill in order under the lock and never change again while the port lives; the flag goes
    // up last, so a reader that sees it sees the handle and socket too (any handle, 0 as well).
    void Publish(uint64_t handle, int fd)
    {
        for (SSocketSlot& slot : m_socketSlots) {
            if (!slot.filled.load(std::memory_order_relaxed)) {
                slot.handle = handle;
                slot.fd = fd;
                slot.filled.store(true, std::memory_order_release);
                return;
            }
        }
    }

    // A command of the fake's own, or a frame command with its trace lines kept around it.
    [[gnu::noinline]] bool ExecuteOther(CCommandRoot& command, uint64_t handle, uint32_t id)
    {
        if (id != k_Interface_SocketWriteFrame && id != k_Interface_SocketReadFrame) {
            return CFakeInterfaceManager::ExecuteCommand(&command, handle, 0);
        }
        RecordTrace(command, false);
        const bool result = id == k_Interface_SocketWriteFrame ? WriteFrame(command, handle, recording)
                                                               : ReadFrame(command, handle, recording);
        RecordTrace(command, true);
        return result;
    }

    void RecordTrace(const CCommandRoot& command, bool outputLine)
    {
        std::string line = command.GetTraceText("CGatewaySocketToSocketLib", outputLine);
        std::lock_guard<std::mutex> guard(m_framesMutex);
        m_traceLines.push_back(std::move(line));
    }

    [[gnu::noinline]] void Record(bool sent, const uint8_t* bytes, size_t length, uint64_t handle)
    {
        std::lock_guard<std::mutex> guard(m_framesMutex);
        m_frames.push_back({sent, std::vector<uint8_t>(bytes, bytes + length), handle});
    }

    // The frame commands; `record` keeps the frame too.
    [[gnu::always_inline]] bool WriteFrame(CCommandRoot& command, uint64_t handle, bool record)
    {
        uint32_t length = 0;
        command.GetParameterData(0, &length, sizeof(length));
        if (length == 0) {
            return FailCommand(command, k_Error_EtherCatFrameEmpty);
        }
        if (length > 1470) {
            return FailCommand(command, k_Error_EtherCatFrameTooLong);
        }
        // The datagrams go out straight from the parameter's bytes behind the frame header, as
        // the kernel gathers them; a shorter value is sent from a copy padded with zeros.
        const std::span<const uint8_t> datagrams = command.GetParameterBytes(1);
        if (datagrams.size() < length) {
            return WritePaddedFrame(command, handle, datagrams, length, record);
        }
        return SendDatagrams(command, handle, datagrams.first(length), record);
    }

    [[gnu::noinline]] bool WritePaddedFrame(CCommandRoot& command, uint64_t handle,
                                            std::span<const uint8_t> datagrams, uint32_t length, bool record)
    {
        std::array<uint8_t, k_MaxFrameLength> padded;  // on the stack: a frame allocates nothing
        std::copy(datagrams.begin(), datagrams.end(), padded.begin());
        std::fill(padded.begin() + datagrams.size(), padded.begin() + length, uint8_t{0});
        return SendDatagrams(command, handle, std::span<const uint8_t>(padded.data(), length), record);
    }

    // The frame of these datagrams sent, kept where asked, the command answered.
    [[gnu::always_inline]] bool SendDatagrams(CCommandRoot& command, uint64_t handle,
                                              std::span<const uint8_t> datagrams, bool record)
    {
        const auto length = static_cast<uint32_t>(datagrams.size());
        const auto header = static_cast<uint16_t>((length & 0x7FF) | 0x1000);
        const std::array<uint8_t, 2> head{static_cast<uint8_t>(header), static_cast<uint8_t>(header >> 8)};
        const int fd = SocketFor(handle);
        if (fd < 0 || !SendFrame(fd, head, datagrams)) {
            return FailCommand(command, k_Error_EtherCatWriteFrame);
        }
        if (record) {
            RecordSent(head, datagrams, handle);
        }
        command.SetReturnParameterData(0, &length, sizeof(length));
        command.SetStatus(true, nullptr);
        return true;
    }

    [[gnu::noinline]] void RecordSent(const std::array<uint8_t, 2>& head, std::span<const uint8_t> datagrams,
                                      uint64_t handle)
    {
        std::array<uint8_t, k_MaxFrameLength> frame;
        std::copy(head.begin(), head.end(), frame.begin());
        std::copy(datagrams.begin(), datagrams.end(), frame.begin() + 2);
        Record(true, frame.data(), datagrams.size() + 2, handle);
    }

    [[gnu::always_inline]] bool ReadFrame(CCommandRoot& command, uint64_t handle, bool record)
    {
        uint32_t length = 0;
        command.GetParameterData(0, &length, sizeof(length));
        const int fd = SocketFor(handle);
        if (fd < 0) {
            return FailCommand(command, k_Error_EtherCatReadFrame);
        }
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, readWaitMs) <= 0) {
            return FailCommand(command, 0);  // no frame yet
        }
        std::array<uint8_t, k_MaxReceivedLength> frame;
        const ssize_t count = ::recv(fd, frame.data(), frame.size(), 0);
        if (count < 0) {
            return FailCommand(command, k_Error_EtherCatReadFrame);
        }
        const auto received = static_cast<size_t>(count);
        if (received < 2 || !IsFrameOfLength(frame.data(), received - 2)) {
            return FailCommand(command, 0);  // not an EtherCAT frame
        }
        if (record) {
            Record(false, frame.data(), received, handle);
        }
        const auto lengthRead = static_cast<uint32_t>(std::min<size_t>(received - 2, length));
        command.SetReturnParameterData(0, &lengthRead, sizeof(lengthRead));
        command.SetReturnParameterData(1, frame.data() + 2, lengthRead);
        command.SetStatus(true, nullptr);
        return true;
    }

    // The frame header (11 bits of length, the type 1 in the top four bits) of a frame whose
    // datagrams are `length` bytes.
    static bool IsFrameOfLength(const uint8_t* frame, size_t length)
    {
        const auto header = static_cast<uint16_t>(frame[0] | (frame[1] << 8));
        return (header >> 12) == 1 && (header & 0x7FF) == length;
    }

    // One datagram of the frame header and the datagrams, gathered by the kernel: no copy of them.
    static bool SendFrame(int fd, const std::array<uint8_t, 2>& head, std::span<const uint8_t> datagrams)
    {
        iovec parts[2] = {{const_cast<uint8_t*>(head.data()), head.size()},
                          {const_cast<uint8_t*>(datagrams.data()), datagrams.size()}};
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = 2;
        return ::sendmsg(fd, &message, 0) == static_cast<ssize_t>(head.size() + datagrams.size());
    }

    static constexpr size_t k_MaxFrameLength = 1472;     // header and the longest datagrams sent
    static constexpr size_t k_MaxReceivedLength = 1502;  // what one read takes in at most
    struct SSocketSlot {
        std::atomic<bool> filled{false};
        uint64_t handle = 0;  // written once, before `filled`
        int fd = -1;
    };

    std::mutex m_socketsMutex;
    std::map<uint64_t, int> m_sockets;  // connected socket per open port
    std::array<SSocketSlot, 4> m_socketSlots;  // the first of them, read without the lock
    std::mutex m_framesMutex;
    std::vector<SFrame> m_frames;
    std::vector<std::string> m_traceLines;
};

// Makes every new interface manager of the protocol layer a UDP "Socket" port; keeps the last one.
class CScopedEtherCatUdpPorts {
public:
    CScopedEtherCatUdpPorts()
    {
        m_previous = CInterfaceManagerCreator::SetCreator([this](int32_t instanceId) {
            auto port = std::make_unique<CEtherCatUdpPort>(instanceId);
            std::lock_guard<std::mutex> guard(m_mutex);
            m_last = port.get();
            return port;
        });
    }
    ~CScopedEtherCatUdpPorts() { CInterfaceManagerCreator::SetCreator(m_previous); }
    CScopedEtherCatUdpPorts(const CScopedEtherCatUdpPorts&) = delete;
    CScopedEtherCatUdpPorts& operator=(const CScopedEtherCatUdpPorts&) = delete;

    CEtherCatUdpPort* Last()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_last;
    }

private:
    std::mutex m_mutex;
    CEtherCatUdpPort* m_last = nullptr;  // owned by the stack
    CInterfaceManagerCreator::Creator m_previous;
};

}  // namespace arvo::testing
