// src/interface/McpBlockBuffer.h
#pragma once

// Turns the interface layer's byte stream into SPI transactions of one block (60 bytes) through
// the USB-to-SPI bridge's gateway: a write goes out at once, its last, partly filled block as a
// whole block whose bytes after the data are clocked out as zeros; what the device sends back
// meanwhile is the input of the following reads. A read that runs dry clocks a whole block in.

#include <array>
#include <cstdint>

namespace arvo {

class CErrorInfo;
class CGatewayUSBToMcpDrv;

class CMcpBlockBuffer {
public:
    static constexpr uint32_t k_BlockSize = 60;

    CMcpBlockBuffer();
    virtual ~CMcpBlockBuffer();

    void SetGateway(CGatewayUSBToMcpDrv* gateway) { m_gateway = gateway; }
    /// Empties both blocks; true.
    bool Reset();
    /// Drops the unread input; true.
    bool ResetInput();
    /// True when all bytes went out; written counts the bytes of the blocks that did.
    bool WriteData(const uint8_t* bytes, uint32_t size, uint32_t& written, CErrorInfo* errorInfo);
    /// True when size bytes were delivered; read counts those copied before a failure.
    bool ReadData(uint8_t* buffer, uint32_t size, uint32_t& read, CErrorInfo* errorInfo);

    uint32_t GetUnreadByteCount() const { return k_BlockSize - m_readPosition; }

private:
    bool FlushOutput();

    CGatewayUSBToMcpDrv* m_gateway = nullptr;  // the owner, not owned
    std::array<uint8_t, k_BlockSize> m_input{};
    uint32_t m_readPosition = k_BlockSize;  // the block size: nothing unread
    std::array<uint8_t, k_BlockSize> m_output{};
    uint32_t m_fillCount = 0;
};

}  // namespace arvo
