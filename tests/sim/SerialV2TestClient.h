// tests/sim/SerialV2TestClient.h
#pragma once

#include "sim/SerialV2Frame.h"
#include "sim/SerialV2FrameReader.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace arvosim::test {

// A raw serial V2 client for the tests: plain write, poll and read on a descriptor.
class CSerialV2TestClient {
public:
    explicit CSerialV2TestClient(int fd) : m_fd(fd) {}

    // Writes the frame of a request, `piece` bytes per write.
    bool Send(uint8_t opCode, const std::vector<uint8_t>& data, size_t piece = 1 << 16)
    {
        const std::vector<uint8_t> frame = BuildSerialV2Frame(opCode, data);
        for (size_t at = 0; at < frame.size();) {
            const size_t count = std::min(piece, frame.size() - at);
            const ssize_t written = ::write(m_fd, frame.data() + at, count);
            if (written <= 0) {
                return false;
            }
            at += static_cast<size_t>(written);
        }
        return true;
    }

    // Waits up to `timeout` for the next whole answer frame.
    std::optional<SSerialV2Frame> Receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000))
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (m_frames.empty()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd fd{m_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
                return std::nullopt;
            }
            uint8_t buffer[512];
            const ssize_t count = ::read(m_fd, buffer, sizeof(buffer));
            if (count <= 0) {
                return std::nullopt;
            }
            m_reader.Feed(std::span<const uint8_t>(buffer, static_cast<size_t>(count)), m_frames);
        }
        SSerialV2Frame frame = std::move(m_frames.front());
        m_frames.erase(m_frames.begin());
        return frame;
    }

    std::optional<SSerialV2Frame> Exchange(uint8_t opCode, const std::vector<uint8_t>& data, size_t piece = 1 << 16)
    {
        return Send(opCode, data, piece) ? Receive() : std::nullopt;
    }

    const CSerialV2FrameReader& Reader() const { return m_reader; }

private:
    int m_fd;
    CSerialV2FrameReader m_reader;
    std::vector<SSerialV2Frame> m_frames;
};

inline uint32_t ErrorCodeOf(const SSerialV2Frame& answer)
{
    if (answer.data.size() < 4) {
        return 0xFFFFFFFF;
    }
    return uint32_t(answer.data[0]) | (uint32_t(answer.data[1]) << 8) | (uint32_t(answer.data[2]) << 16) |
           (uint32_t(answer.data[3]) << 24);
}

}  // namespace arvosim::test
