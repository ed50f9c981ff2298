// sim/EtherCatUdpServer.cpp
#include "sim/EtherCatUdpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace arvosim {

namespace {

constexpr size_t kFrameHeaderSize = 2;
constexpr size_t kMaxUdpPayload = 1500;

}  // namespace

CEtherCatUdpServer::CEtherCatUdpServer() = default;

CEtherCatUdpServer::~CEtherCatUdpServer()
{
    Stop();
}

bool CEtherCatUdpServer::Start(uint16_t port)
{
    Stop();
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof(address);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        Stop();
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CEtherCatUdpServer::Stop()
{
    if (m_thread.joinable()) {
        const char stop = 1;
        (void)!::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (int* fd : {&m_socket, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    m_port = 0;
}

void CEtherCatUdpServer::Run()
{
    std::vector<uint8_t> buffer(kMaxUdpPayload + 1);
    for (;;) {
        pollfd waits[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN) != 0) {
            return;
        }
        sockaddr_in sender{};
        socklen_t senderSize = sizeof(sender);
        const ssize_t count = ::recvfrom(m_socket, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&sender), &senderSize);
        if (count <= 0) {
            continue;
        }
        const std::vector<uint8_t> answer = Answer(buffer.data(), static_cast<size_t>(count));
        if (!answer.empty()) {
            (void)::sendto(m_socket, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&sender),
                           senderSize);
            ++m_frames;
        }
    }
}

std::vector<uint8_t> CEtherCatUdpServer::Answer(const uint8_t* bytes, size_t length)
{
    if (length <= kFrameHeaderSize || length > kMaxUdpPayload) {
        return {};
    }
    const uint16_t header = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    if ((header >> 12) != kFrameTypeEtherCat || (header & 0x07FF) != length - kFrameHeaderSize) {
        return {};
    }
    std::vector<uint8_t> payload(bytes + kFrameHeaderSize, bytes + length);
    {
        std::lock_guard lock(m_mutex);
        if (!m_segment.ProcessFrame(payload)) {
            return {};
        }
    }
    std::vector<uint8_t> answer(bytes, bytes + kFrameHeaderSize);
    answer.insert(answer.end(), payload.begin(), payload.end());
    return answer;
}

}  // namespace arvosim
