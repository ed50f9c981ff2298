// src/drivers/QorSocketHndl.cpp
#include "drivers/QorSocketHndl.h"

#include "drivers/NetworkAdapterList.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace arvo {

namespace {

bool FindEthernetAdapter(const std::string& name, SNetworkAdapter& found)
{
    std::vector<SNetworkAdapter> adapters;
    if (!ListNetworkAdapters(adapters)) {
        return false;
    }
    for (const SNetworkAdapter& adapter : adapters) {
        if (adapter.ethernet && adapter.name == name) {
            found = adapter;
            return true;
        }
    }
    return false;
}

uint32_t LastSystemError()
{
    return static_cast<uint32_t>(errno);
}

}  // namespace

CQorSocketHndl::~CQorSocketHndl() = default;

bool CQorSocketHndl::IsOpen() const
{
    std::lock_guard<std::mutex> guard(m_socketsMutex);
    return m_receiveSocket.IsValid() && m_sendSocket.IsValid();
}

bool CQorSocketHndl::OpenPort(const std::string& adapterName)
{
    CloseSockets();
    SNetworkAdapter adapter;
    if (!FindEthernetAdapter(adapterName, adapter)) {
        return false;
    }
    m_status = 0;
    m_hardwareAddress = adapter.hardwareAddress;
    m_adapterIndex = adapter.index;
    m_address = adapter.address;
    m_netmask = adapter.netmask;
    if (m_address == 0) {
        return false;
    }
    CUniqueFd sendSocket = OpenSocket(m_address, 0, false, adapter.name);
    if (!sendSocket.IsValid()) {
        return false;
    }
    sockaddr_in bound{};
    socklen_t boundLength = sizeof bound;
    if (::getsockname(sendSocket.Get(), reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0) {
        m_status = LastSystemError();
        return false;
    }
    // Answers to a directed broadcast arrive as broadcasts, which Linux does not hand to a socket
    // bound to the unicast address: the receive side takes any address and is tied to the
    // adapter by the arrival index of every datagram instead.
    CUniqueFd receiveSocket = OpenSocket(htonl(INADDR_ANY), htons(k_EtherCatUdpPort), true, adapter.name);
    if (!receiveSocket.IsValid()) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_socketsMutex);
    m_sendPort = bound.sin_port;
    m_sendSocket = std::move(sendSocket);
    m_receiveSocket = std::move(receiveSocket);
    return true;
}

CUniqueFd CQorSocketHndl::OpenSocket(uint32_t address, uint16_t port, bool receiving, const std::string& adapterName)
{
    CUniqueFd socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!socket.IsValid()) {
        m_status = LastSystemError();
        return {};
    }
    const int on = 1;
    const int none = 0;
    // As small a send buffer as the system allows: a frame is sent from the caller's bytes.
    (void)::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDBUF, &none, sizeof none);
    // Ties the socket to the adapter where the system allows it; the receive side filters by the
    // arrival index in any case.
    (void)::setsockopt(socket.Get(), SOL_SOCKET, SO_BINDTODEVICE, adapterName.c_str(),
                       static_cast<socklen_t>(adapterName.size()));
    bool configured = ::setsockopt(socket.Get(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
    if (configured && receiving) {
        // Another program of this user may listen on the port too (a simulator on loopback).
        configured = ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                     ::setsockopt(socket.Get(), IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address;
    local.sin_port = port;
    if (!configured || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        m_status = LastSystemError();
        return {};
    }
    return socket;
}

bool CQorSocketHndl::ClosePort()
{
    CloseSockets();
    return true;
}

void CQorSocketHndl::CloseSockets()
{
    std::lock_guard<std::mutex> guard(m_socketsMutex);
    m_sendSocket.Reset();
    if (m_receiveSocket.IsValid()) {
        ::shutdown(m_receiveSocket.Get(), SHUT_RDWR);
        m_receiveSocket.Reset();
    }
}

bool CQorSocketHndl::ResetPort()
{
    return false;
}

bool CQorSocketHndl::ConfigurePort()
{
    return false;
}

bool CQorSocketHndl::Write(const void* data, uint32_t length, uint32_t* bytesSent)
{
    m_status = 0;
    if (bytesSent != nullptr) {
        *bytesSent = 0;
    }
    if (m_address == 0) {
        m_status = k_StatusNoAdapterAddress;
        return false;
    }
    if (length > k_MaxDatagram) {
        m_status = k_StatusFrameTooLong;
        return false;
    }
    if (data == nullptr && length != 0) {
        m_status = EINVAL;
        return false;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = GetBroadcastAddress();
    target.sin_port = htons(k_EtherCatUdpPort);
    ssize_t sent = -1;
    {
        // Held across the send so that a concurrent close cannot pull the descriptor away.
        std::lock_guard<std::mutex> guard(m_socketsMutex);
        if (m_sendSocket.IsValid()) {
            sent = ::sendto(m_sendSocket.Get(), data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target),
                            sizeof target);
        } else {
            errno = EBADF;
        }
    }
    if (sent < 0) {
        m_status = LastSystemError();
        CloseSockets();
        return false;
    }
    if (bytesSent != nullptr) {
        *bytesSent = static_cast<uint32_t>(sent);
    }
    return true;
}

bool CQorSocketHndl::IsExpectedSender(uint32_t address, uint16_t port, int arrivalIndex) const
{
    if (static_cast<uint32_t>(arrivalIndex) != m_adapterIndex) {
        return false;
    }
    if ((address & m_netmask) != (m_address & m_netmask)) {
        return false;
    }
    // The handle's own broadcast comes back on the receive port; it is no answer.
    return !(address == m_address && port == m_sendPort);
}

bool CQorSocketHndl::Read(void* buffer, uint32_t size, uint32_t* bytesReceived)
{
    m_status = 0;
    if (bytesReceived != nullptr) {
        *bytesReceived = 0;
    }
    std::lock_guard<std::mutex> guard(m_socketsMutex);
    if (!m_receiveSocket.IsValid()) {
        return true;
    }
    for (;;) {
        sockaddr_in sender{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
        iovec part{buffer, size};
        msghdr message{};
        message.msg_name = &sender;
        message.msg_namelen = sizeof sender;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        // A single look, no waiting; MSG_TRUNC makes the call tell the datagram's full length.
        const ssize_t received = ::recvmsg(m_receiveSocket.Get(), &message, MSG_DONTWAIT | MSG_TRUNC);
        if (received < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return true;
            }
            if (errno == ECONNREFUSED || errno == EINTR) {
                continue;
            }
            m_status = LastSystemError();
            return false;
        }
        int arrivalIndex = -1;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
                in_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(header), sizeof info);
                arrivalIndex = info.ipi_ifindex;
            }
        }
        if (!IsExpectedSender(sender.sin_addr.s_addr, sender.sin_port, arrivalIndex)) {
            continue;  // dropped unseen; the next datagram may be the answer
        }
        if (static_cast<size_t>(received) > size || (message.msg_flags & MSG_TRUNC) != 0) {
            m_status = EMSGSIZE;
            return false;
        }
        if (bytesReceived != nullptr) {
            *bytesReceived = static_cast<uint32_t>(received);
        }
        return true;
    }
}

}  // namespace arvo
