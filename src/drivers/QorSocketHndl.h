// src/drivers/QorSocketHndl.h
#pragma once

// The UDP socket driver handle of one Ethernet adapter: a send socket that sends each frame as a
// directed broadcast of the adapter's subnet to port 34980, and a receive socket on that port
// that hands back, without waiting, the datagrams that came through the adapter from its subnet.

#include "drivers/QorErrorHndl.h"
#include "platform/UniqueFd.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CQorSocketHndlDef : public CQorErrorHndl {
public:
    /// Opens both sockets on the adapter of that name; true when both are open.
    virtual bool OpenPort(const std::string& adapterName) = 0;
    /// Closes both sockets; true.
    virtual bool ClosePort() = 0;
    /// Does nothing; false.
    virtual bool ResetPort() = 0;
    /// Has no function; false.
    virtual bool ConfigurePort() = 0;
    /// Sends one datagram of exactly length bytes; bytesSent may be null.
    virtual bool Write(const void* data, uint32_t length, uint32_t* bytesSent) = 0;
    /// Takes one waiting datagram (count 0 when none waits); bytesReceived may be null.
    virtual bool Read(void* buffer, uint32_t size, uint32_t* bytesReceived) = 0;
};

class CQorSocketHndlBase : public CQorSocketHndlDef {};

class CQorSocketHndl : public CQorSocketHndlBase {
public:
    static constexpr uint16_t k_EtherCatUdpPort = 34980;  // 0x88A4
    static constexpr uint32_t k_MaxDatagram = 1485;       // longer writes fail with k_StatusFrameTooLong
    static constexpr uint32_t k_StatusFrameTooLong = 1797;
    static constexpr uint32_t k_StatusNoAdapterAddress = 1810;

    CQorSocketHndl() = default;
    /// Closes no socket on purpose of the owner's order, but never leaks one either.
    ~CQorSocketHndl() override;

    bool OpenPort(const std::string& adapterName) override;
    bool ClosePort() override;
    bool ResetPort() override;
    bool ConfigurePort() override;
    bool Write(const void* data, uint32_t length, uint32_t* bytesSent) override;
    bool Read(void* buffer, uint32_t size, uint32_t* bytesReceived) override;

    /// 0, the last system error number of the handle, or one of its own status codes.
    uint32_t GetStatus() const { return m_status; }
    /// Network byte order; 0 while no adapter is open.
    uint32_t GetAdapterAddress() const { return m_address; }
    uint32_t GetSubnetMask() const { return m_netmask; }
    /// (address AND mask) OR (NOT mask), network byte order.
    uint32_t GetBroadcastAddress() const { return (m_address & m_netmask) | ~m_netmask; }
    const std::vector<uint8_t>& GetHardwareAddress() const { return m_hardwareAddress; }
    bool IsOpen() const;

private:
    void CloseSockets();
    /// A UDP socket bound to the address and port (network order) with broadcasting allowed.
    CUniqueFd OpenSocket(uint32_t address, uint16_t port, bool receiving, const std::string& adapterName);
    /// From the adapter's subnet, through the adapter, and not this handle's own send socket.
    bool IsExpectedSender(uint32_t address, uint16_t port, int arrivalIndex) const;  // network order

    uint32_t m_address = 0;     // network byte order
    uint32_t m_netmask = 0;     // network byte order
    uint32_t m_status = 0;
    uint32_t m_adapterIndex = 0;
    uint16_t m_sendPort = 0;    // network byte order; the send socket's own port
    CUniqueFd m_receiveSocket;
    CUniqueFd m_sendSocket;
    mutable std::mutex m_socketsMutex;  // orders open, close and close-after-failed-send
    std::vector<uint8_t> m_hardwareAddress;
};

}  // namespace arvo
