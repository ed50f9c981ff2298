// src/interface/GatewayUSBToHidDrv.h
#pragma once

// The driver gateway of a USB port whose driver is "HID": the interface layer's byte stream goes
// out in output reports (id 0, up to report length - 1 bytes, zero fill) and comes back from
// input reports, every byte after the id of which joins the received stream.

#include "interface/GatewayUSBToHidBase.h"
#include "platform/QorHiResTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CGatewayUSBToHidDrv : public CGatewayUSBToHidBase {
public:
    static constexpr uint32_t k_AttemptsPerReport = 2;
    static constexpr uint32_t k_DefaultTimeoutMs = 500;

    CGatewayUSBToHidDrv();
    ~CGatewayUSBToHidDrv() override;

    /// A gateway with this one's settings and handler, and a handle and buffer of its own.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// "USB WriteData" and "USB ReadData".
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Gives the device 200 ms.
    bool ReloadDevice() override;
    /// Empties the read buffer and the device's queue.
    bool ResetPort(CErrorInfo* errorInfo) override;

    /// Unread received bytes (for tests of the buffer's bound).
    size_t GetUnreadByteCount() const { return m_received.size() - m_readPosition; }

protected:
    bool ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    std::unique_ptr<CUsbDeviceInfo> MakeTemplateRecord() const override;

private:
    bool RunWriteData(CCommandRoot& command);
    bool RunReadData(CCommandRoot& command);
    bool WriteBytes(const uint8_t* data, uint32_t size, uint32_t& written, CErrorInfo& errorInfo);
    bool WriteOneReport(const uint8_t* data, uint32_t size, uint32_t& written, CErrorInfo& errorInfo);
    bool ReadBytes(uint8_t* destination, uint32_t size, uint32_t& read, CErrorInfo& errorInfo);
    /// One input report into the buffer; false when it failed or brought no byte.
    bool ReadOneReport(CErrorInfo& errorInfo);
    void WaitForWriteInhibit();
    void ResetReadBuffer();

    bool m_queueFlushed = false;  // a full settings change flushed the queue once
    std::vector<uint8_t> m_received;  // unread bytes start at m_readPosition
    size_t m_readPosition = 0;
    CQorHiResTimer m_writeInhibitTimer;  // since the end of the previous output report
    bool m_writeInhibitTimerStarted = false;
};

}  // namespace arvo
