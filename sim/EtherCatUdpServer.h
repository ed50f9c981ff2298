// sim/EtherCatUdpServer.h
#pragma once

// Serves a segment of simulated EtherCAT slaves on a loopback UDP port: each datagram that
// holds one EtherCAT frame (2-byte frame header of type 1 and the datagrams) passes the slaves
// and goes back to its sender with their answers. Anything else is dropped.

#include "sim/EtherCatSlave.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace arvosim {

class CEtherCatUdpServer {
public:
    static constexpr uint16_t kFrameTypeEtherCat = 1;

    CEtherCatUdpServer();
    ~CEtherCatUdpServer();
    CEtherCatUdpServer(const CEtherCatUdpServer&) = delete;
    CEtherCatUdpServer& operator=(const CEtherCatUdpServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free one) and starts answering; false when it cannot bind.
    bool Start(uint16_t port = 0);
    void Stop();
    // The bound port; 0 before Start.
    uint16_t Port() const { return m_port; }

    // Runs `action` on the segment under the server's lock.
    template <typename F>
    auto WithSegment(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(m_segment);
    }
    // Frames answered so far.
    uint64_t FramesAnswered() const { return m_frames.load(); }

private:
    void Run();
    // The answer to one received UDP payload; empty to drop it.
    std::vector<uint8_t> Answer(const uint8_t* bytes, size_t length);

    std::mutex m_mutex;  // guards the segment
    CEtherCatSegment m_segment;
    int m_socket = -1;
    int m_wake[2] = {-1, -1};  // a pipe that ends the serving thread's wait
    uint16_t m_port = 0;
    std::thread m_thread;
    std::atomic<uint64_t> m_frames{0};
};

}  // namespace arvosim
