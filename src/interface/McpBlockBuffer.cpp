// src/interface/McpBlockBuffer.cpp
#include "interface/McpBlockBuffer.h"

#include "interface/GatewayUSBToMcpDrv.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace arvo {

namespace {

constexpr int32_t k_LogInterfaceLayer = 3;

void WriteLine(LogMessageType type, const char* format, uint32_t first, uint32_t second = 0)
{
    const CCommunicationMessageLevel& level = CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer);
    if (!IsLogEnabled(type, level)) {
        return;
    }
    char line[160];
    std::snprintf(line, sizeof line, format, static_cast<int>(first), static_cast<int>(second));
    WriteLog(type, level, line);
}

}  // namespace

CMcpBlockBuffer::CMcpBlockBuffer() = default;

CMcpBlockBuffer::~CMcpBlockBuffer() = default;

bool CMcpBlockBuffer::ResetInput()
{
    WriteLine(LogMessageType::Info, "Reset Input BlockBuffer: UnusedNbOfBytes %i\n", GetUnreadByteCount());
    m_input.fill(0);
    m_readPosition = k_BlockSize;
    return true;
}

bool CMcpBlockBuffer::Reset()
{
    ResetInput();
    m_output.fill(0);
    m_fillCount = 0;
    return true;
}

bool CMcpBlockBuffer::FlushOutput()
{
    if (m_gateway == nullptr || !m_gateway->IsDeviceOpen()) {
        return false;
    }
    if (m_fillCount < k_BlockSize) {
        // One whole block: the data, then zeros, whose answer bytes become the unread input.
        if (!m_gateway->SendReceiveSpiData(m_output.data(), m_fillCount, m_input.data() + m_fillCount,
                                           k_BlockSize - m_fillCount)) {
            return false;
        }
        m_readPosition = m_fillCount;
        m_fillCount = 0;
        return true;
    }
    uint32_t written = 0;
    if (!m_gateway->WriteUnbuffered(m_output.data(), k_BlockSize, written) || written != k_BlockSize) {
        return false;
    }
    m_fillCount = 0;
    return true;
}

bool CMcpBlockBuffer::WriteData(const uint8_t* bytes, uint32_t size, uint32_t& written, CErrorInfo* /*errorInfo*/)
{
    WriteLine(LogMessageType::Info, "WriteData BlockBuffer Before: NbOfBytesToWrite %i\n", size);
    written = 0;
    if (bytes == nullptr || size == 0) {
        return false;
    }
    uint32_t copied = 0;
    bool ok = true;
    while (ok && copied < size) {
        const uint32_t chunk = std::min(k_BlockSize - m_fillCount, size - copied);
        std::copy_n(bytes + copied, chunk, m_output.begin() + m_fillCount);
        m_fillCount += chunk;
        copied += chunk;
        ok = FlushOutput();
        if (ok) {
            written = copied;
        }
    }
    WriteLine(LogMessageType::Info, "WriteData BlockBuffer End: NbOfBytesToWrite %i NbOfBytesWritten %i\n", size,
              written);
    return ok;
}

bool CMcpBlockBuffer::ReadData(uint8_t* buffer, uint32_t size, uint32_t& read, CErrorInfo* /*errorInfo*/)
{
    WriteLine(LogMessageType::Debug, "ReadData BlockBuffer Before: NbOfBytesToRead %i\n", size);
    read = 0;
    bool ok = buffer != nullptr && size > 0;
    while (ok) {
        const uint32_t chunk = std::min(GetUnreadByteCount(), size - read);
        std::copy_n(m_input.begin() + m_readPosition, chunk, buffer + read);
        m_readPosition += chunk;
        read += chunk;
        if (read == size) {
            break;
        }
        uint32_t got = 0;
        ok = m_gateway != nullptr && m_gateway->ReadUnbuffered(m_input.data(), k_BlockSize, got) &&
             got == k_BlockSize;
        if (ok) {
            m_readPosition = 0;
        }
    }
    WriteLine(LogMessageType::Debug, "ReadData BlockBuffer End: NbOfBytesToRead %i NbOfBytesRead %i\n", size, read);
    return ok;
}

}  // namespace arvo
