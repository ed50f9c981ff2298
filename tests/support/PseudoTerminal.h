// tests/support/PseudoTerminal.h
#pragma once

// A pseudo-terminal pair for serial tests: the port under test opens SlavePath(); the test plays
// the device on the other end.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace arvo::test {

class CPseudoTerminal {
public:
    CPseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        char name[128] = {};
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
            ::ptsname_r(m_master, name, sizeof name) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_slavePath = name;
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;
    ~CPseudoTerminal() { ::close(m_master); }

    const std::string& SlavePath() const { return m_slavePath; }

    /// What the device sends to the port.
    bool Send(const std::vector<uint8_t>& bytes) const
    {
        return ::write(m_master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    /// What the port sent, up to count bytes, waiting at most timeoutMs in all.
    std::vector<uint8_t> Receive(size_t count, int timeoutMs = 2000) const
    {
        std::vector<uint8_t> bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (bytes.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd entry{m_master, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            uint8_t buffer[256];
            const ssize_t got = ::read(m_master, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (got <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

private:
    int m_master;
    std::string m_slavePath;
};

}  // namespace arvo::test
