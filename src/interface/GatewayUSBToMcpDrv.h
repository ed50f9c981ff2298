// src/interface/GatewayUSBToMcpDrv.h
#pragma once

// The driver gateway of a USB port whose driver is "MCP": a USB-to-SPI bridge of the MCP2210
// kind, spoken through its 64-byte HID command reports. The interface layer's byte stream becomes
// SPI transactions of one block through the block buffer; further commands reach the bridge's
// settings, GPIO, NVRAM, access password and a raw SPI transfer.

#include "interface/GatewayUSBToHidBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CMcpBlockBuffer;

class CGatewayUSBToMcpDrv : public CGatewayUSBToHidBase {
public:
    static constexpr uint32_t k_DefaultTimeoutMs = 100;
    static constexpr uint32_t k_ChunkSize = 60;  // SPI bytes per command report
    using Request = std::array<uint8_t, 64>;

    CGatewayUSBToMcpDrv();
    ~CGatewayUSBToMcpDrv() override;

    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override;
    /// "USB WriteData", "USB ReadData" and the bridge's own commands ("MCP SendAccessPassword" to
    /// "MCP TransferSpiData").
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Flushes the device's queue; the block buffer keeps its contents.
    bool ResetPort(CErrorInfo* errorInfo) override;

    bool IsDeviceOpen() const { return GetHandle().IsLibraryLoaded() && GetHandle().IsDeviceOpen(); }
    /// One SPI transaction of sendSize + receiveSize bytes whose last receiveSize received bytes
    /// are the answer; false when it did not finish within the current timeout.
    bool SendReceiveSpiData(const uint8_t* send, uint32_t sendSize, uint8_t* receive, uint32_t receiveSize);
    /// Sending transactions of at most 60 bytes; written counts the bytes of those that finished.
    bool WriteUnbuffered(const uint8_t* bytes, uint32_t size, uint32_t& written);
    /// Receiving transactions of at most 60 bytes (zeros sent).
    bool ReadUnbuffered(uint8_t* buffer, uint32_t size, uint32_t& read);
    /// Makes the bridge run transactions of this many bytes (asks it only when the size changed).
    bool SetTransferSize(uint32_t size);

    const CMcpBlockBuffer& GetBlockBuffer() const { return *m_blockBuffer; }

protected:
    bool ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    std::unique_ptr<CUsbDeviceInfo> MakeTemplateRecord() const override;

private:
    struct STransfer;
    bool RunWriteData(CCommandRoot& command);
    bool RunReadData(CCommandRoot& command);
    bool RunPassword(CCommandRoot& command);
    bool RunWriteNvram(CCommandRoot& command);
    bool RunReadNvram(CCommandRoot& command);
    bool RunWriteBlock(CCommandRoot& command, uint8_t code, uint32_t maxSize);
    bool RunReadBlock(CCommandRoot& command, uint8_t code, uint32_t returnedSize);
    bool RunSpiTransfer(CCommandRoot& command);
    /// One command report and its response; a refusal of the bridge puts its status into the
    /// error info. A secret request shows in the trace file by its length only.
    bool Exchange(const Request& request, Request& response, CErrorInfo& errorInfo, bool secret = false);
    bool WriteCommand(uint8_t code, uint8_t subCommand, const std::vector<uint8_t>& payload, CErrorInfo& errorInfo);
    bool ReadCommand(uint8_t code, uint8_t subCommand, std::vector<uint8_t>& payload, CErrorInfo& errorInfo);
    bool TransferSpiData(STransfer& transfer, CErrorInfo& errorInfo);

    bool m_queueFlushed = false;
    std::unique_ptr<CMcpBlockBuffer> m_blockBuffer;
    uint32_t m_transferSize = 0;  // bytes per transaction the bridge holds; 0: ask it
};

}  // namespace arvo
