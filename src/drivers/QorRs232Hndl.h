// src/drivers/QorRs232Hndl.h
#pragma once

// The serial-port driver handle: lists the machine's serial ports, opens one, applies bit rate,
// read timeouts and parity, and moves bytes. The serial gateway is its only user.

#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "platform/SerialPort.h"

#include <cstddef>
#include <cstdint>

namespace arvo {

class CRs232DeviceInfo;

class CQorRs232HndlDef : public CQorErrorHndl {};
class CQorRs232HndlBase : public CQorRs232HndlDef {};

class CQorRs232Hndl : public CQorRs232HndlBase {
public:
    /// The bit rates ConfigurePort accepts.
    static constexpr uint32_t k_Baudrates[] = {9600, 14400, 19200, 38400, 57600, 115200};
    /// How long a line stays silent before a late answer counts as over.
    static constexpr uint32_t k_QuietIntervalMs = k_LineQuietIntervalMs;

    CQorRs232Hndl() = default;
    /// Closes a port that is still open, so that neither descriptor nor exclusive hold leaks.
    ~CQorRs232Hndl() override;

    /// Appends one record per serial port, sorted byte-wise, each once; always true.
    virtual bool GetDeviceInfos(DeviceInfoList<CRs232DeviceInfo>& records);
    /// Closes an open port first; true when the record's device opened.
    virtual bool OpenPort(const CRs232DeviceInfo& record);
    /// True when an open port was closed.
    virtual bool ClosePort();
    /// Applies what is due: everything, or (incremental) only what differs from the last values.
    virtual bool ConfigurePort(uint32_t baudrate, uint32_t timeoutMs, bool incremental);
    /// Remembers the mode (also without a port); true when it was applied to an open port.
    virtual bool SetPortMode(uint16_t mode);
    /// Applies the read timeouts of the timeout without remembering it.
    virtual bool SetTimeouts(uint32_t timeoutMs);
    /// Lets what was written go out (at most the timeout), then drops what came and was not read.
    /// Inline, as Write: every exchange purges before its request.
    virtual bool Purge() { return m_port.Purge(m_readTimeoutMs); }
    /// Waits as `wait` says for the line to stay quiet for k_QuietIntervalMs, at most the timeout
    /// and that interval, dropping what comes; what the line showed.
    EQuietLine DiscardUntilQuiet(EQuietWait wait)
    {
        return m_port.DiscardUntilQuiet(wait, k_QuietIntervalMs, m_readTimeoutMs + k_QuietIntervalMs);
    }
    /// True when every byte was written; written is reported whenever a write ran.
    /// Inline, as Read: the serial gateway's handle is its own member, so its calls need no look-up.
    virtual bool Write(const uint8_t* data, uint32_t size, uint32_t& written)
    {
        if (!m_port.IsOpen()) {
            SetLastError(k_HandleError_PortNotOpen);
            return false;
        }
        size_t done = 0;
        const bool ok = m_port.Write(data, size, done, m_readTimeoutMs);
        written = static_cast<uint32_t>(done);
        return ok && written == size;
    }
    /// True when every byte came within the timeouts; read reports what came in either case.
    /// Inline: the rest of a frame whose head came is served from the line's read-ahead, and a
    /// call more per layer would cost more than that.
    virtual bool Read(uint8_t* buffer, uint32_t size, uint32_t& read)
    {
        size_t done = 0;
        const bool ok = m_port.Read(buffer, size, done, m_readTimeoutMs, m_readIntervalMs);
        read = static_cast<uint32_t>(done);
        return ok && read == size;
    }

    /// The gap between two bytes that ends a read, for a total read timeout.
    static uint32_t IntervalTimeoutOf(uint32_t timeoutMs);

    bool IsConfigured() const { return m_configured; }
    uint16_t GetPortMode() const { return m_portMode; }
    /// The open line (for line-state queries).
    const CSerialPort& GetSerialPort() const { return m_port; }

private:
    bool ApplyLineFormat();
    void ApplyTimeouts(uint32_t timeoutMs);

    bool m_configured = false;
    CSerialPort m_port;
    uint32_t m_appliedTimeoutMs = 0;
    uint16_t m_portMode = 0;  // 1 even parity, any other value none
    uint32_t m_appliedBaudrate = 0;
    uint32_t m_readTimeoutMs = 0;  // the timeouts reads use
    uint32_t m_readIntervalMs = 0;
};

}  // namespace arvo
