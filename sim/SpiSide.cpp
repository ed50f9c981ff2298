// sim/SpiSide.cpp
#include "sim/SpiSide.h"

#include "sim/SimulatedDevice.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace arvosim {

bool CSpiSide::Start(CSimulatedDevice& device)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_stream.Reset(pair[0]);
    if (::fcntl(pair[0], F_SETFL, O_NONBLOCK) != 0) {
        ::close(pair[1]);
        return false;
    }
    return device.StartOnDescriptor(arvo::CUniqueFd(pair[1]));
}

std::vector<uint8_t> CSpiSide::Exchange(std::span<const uint8_t> clockedIn)
{
    std::lock_guard lock(m_mutex);
    std::vector<uint8_t> clockedOut(clockedIn.size(), 0);
    if (!m_stream.IsValid() || clockedIn.empty()) {
        return clockedOut;
    }
    // Full duplex: what the device had ready goes out while the new bytes come in.
    size_t ready = 0;
    while (ready < clockedOut.size()) {
        const ssize_t got = ::read(m_stream.Get(), clockedOut.data() + ready, clockedOut.size() - ready);
        if (got > 0) {
            ready += static_cast<size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // nothing more ready (EAGAIN) or the device stopped
        }
    }
    size_t sent = 0;
    while (sent < clockedIn.size()) {
        const ssize_t put = ::write(m_stream.Get(), clockedIn.data() + sent, clockedIn.size() - sent);
        if (put > 0) {
            sent += static_cast<size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // a device that stopped reading loses the rest, as a wire would
        }
    }
    return clockedOut;
}

}  // namespace arvosim
