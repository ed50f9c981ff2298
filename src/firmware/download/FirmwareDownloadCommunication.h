// src/firmware/download/FirmwareDownloadCommunication.h
#pragma once

// What a download method may do with the path to its controller: name the path, reach the
// gateway in front of it, read and change bit rate, timeout and port mode, and move raw bytes.
// Methods never talk to the layer stack in any other way.

#include <cstdint>
#include <string>

namespace arvo {

class CFirmwareDownloadCommunication {
public:
    virtual ~CFirmwareDownloadCommunication() = default;

    virtual bool GetInterfaceName(std::string& name) = 0;
    virtual bool GetProtocolStackName(std::string& name) = 0;
    /// The application-layer key handle of the target; 0 for none.
    virtual uint64_t GetKeyHandle() = 0;
    /// The interface name of the gateway device the target is reached through.
    virtual bool GetGatewayInterfaceName(std::string& name) = 0;
    /// The key handle of that gateway device; 0 for none.
    virtual uint64_t GetGatewayKeyHandle() = 0;
    /// The interface name is exactly "RS232".
    virtual bool IsRS232() = 0;
    /// The interface name is exactly "USB".
    virtual bool IsUSB() = 0;
    virtual bool GetBaudrate(uint32_t& baudrate) = 0;
    virtual bool SetBaudrate(uint32_t baudrate) = 0;
    virtual bool GetTimeout(uint32_t& timeoutMs) = 0;
    virtual bool SetTimeout(uint32_t timeoutMs) = 0;
    virtual bool GetPortMode(uint16_t& mode) = 0;
    virtual bool SetPortMode(uint16_t mode) = 0;
    /// Raw transfers; errorCode (may be null) receives the code the interface layer recorded.
    virtual bool ReadByte(uint8_t& value, uint32_t* errorCode) = 0;
    virtual bool ReadData(void* buffer, uint32_t count, uint32_t* errorCode) = 0;
    virtual bool WriteByte(uint8_t value, uint32_t* errorCode) = 0;
    virtual bool WriteData(const void* buffer, uint32_t count, uint32_t* errorCode) = 0;
};

}  // namespace arvo
