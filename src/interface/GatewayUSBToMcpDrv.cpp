// src/interface/GatewayUSBToMcpDrv.cpp
#include "interface/GatewayUSBToMcpDrv.h"

#include "constants/GlobalLocks.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "drivers/QorMcpHndl.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "interface/McpBlockBuffer.h"
#include "platform/QorSingleLock.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <thread>

namespace arvo {

namespace {

constexpr const char* k_USBToMcpDrvClassName = "CGatewayUSBToMcpDrv";
constexpr int32_t k_LogInterfaceLayer = 3;

// The bridge's command codes.
constexpr uint8_t k_CancelTransfer = 0x11;
constexpr uint8_t k_GetChipSettings = 0x20;
constexpr uint8_t k_SetChipSettings = 0x21;
constexpr uint8_t k_SetGpioValues = 0x30;
constexpr uint8_t k_GetGpioValues = 0x31;
constexpr uint8_t k_SetGpioDirections = 0x32;
constexpr uint8_t k_GetGpioDirections = 0x33;
constexpr uint8_t k_SetSpiSettings = 0x40;
constexpr uint8_t k_GetSpiSettings = 0x41;
constexpr uint8_t k_TransferSpi = 0x42;
constexpr uint8_t k_SetNvram = 0x60;
constexpr uint8_t k_GetNvram = 0x61;
constexpr uint8_t k_SendAccessPassword = 0x70;
constexpr uint8_t k_SubCommandEchoed = 0x50;  // besides the NVRAM commands

// The NVRAM blocks, in the order of the commands' arguments and return values.
constexpr uint8_t k_NvramSubCommands[] = {0x20, 0x10, 0x30, 0x50, 0x40};
constexpr size_t k_NvramChipSettingsGuardByte = 14;

constexpr uint8_t k_StatusOk = 0x00;
constexpr uint8_t k_FirstRefusal = 0xF7;  // 0xF7 .. 0xFD: the bridge refused the command
constexpr uint8_t k_LastRefusal = 0xFD;

constexpr uint8_t k_EngineFinished = 0x10;
constexpr uint8_t k_EngineStartedNothingToReceive = 0x20;
constexpr uint8_t k_EngineDataReceived = 0x30;

constexpr size_t k_PayloadOffset = 4;
constexpr size_t k_PayloadSize = 60;
constexpr size_t k_SpiSettingsSize = 20;
constexpr size_t k_TransferSizeOffset = 14;  // in the SPI settings, low byte first
constexpr size_t k_MaxPasswordSize = 8;

const CGatewayUSBToHidBase::SKind k_McpKind{
    k_USBToMcpDrvClassName, "CMcpDeviceInfo",
    // The bridge's published id and the maker's bridge-based products.
    "VID_04D8&PID_00DE VID_2A5D&PID_A410 VID_2A5D&PID_A411", false};

void WriteInterfaceLine(LogMessageType type, const std::string& text)
{
    WriteLog(type, CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer), text);
}

std::string HexText(const uint8_t* bytes, uint32_t size)
{
    std::string text;
    for (uint32_t i = 0; bytes != nullptr && i < size; ++i) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%.2X ", bytes[i]);
        text += byte;
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

template <class... Args>
std::string Format(const char* format, Args... args)
{
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

std::vector<uint8_t> Payload(const CGatewayUSBToMcpDrv::Request& response)
{
    return std::vector<uint8_t>(response.begin() + k_PayloadOffset, response.end());
}

}  // namespace

// One exchange of a transaction: what goes, what may come, and what the bridge answered.
struct CGatewayUSBToMcpDrv::STransfer {
    uint32_t size = 0;  // bytes of the transaction still to clock
    const uint8_t* send = nullptr;
    uint32_t sendLeft = 0;
    uint8_t* receive = nullptr;
    uint32_t receiveLeft = 0;
    uint32_t sent = 0;
    uint32_t received = 0;
    uint8_t engineStatus = 0;
};

CGatewayUSBToMcpDrv::CGatewayUSBToMcpDrv()
    : CGatewayUSBToHidBase(k_McpKind, std::make_unique<CQorMcpHndl>(), k_DefaultTimeoutMs),
      m_blockBuffer(std::make_unique<CMcpBlockBuffer>())
{
    CGatewayUSBToMcpDrv::InitErrorHandling();
    m_blockBuffer->SetGateway(this);
}

CGatewayUSBToMcpDrv::~CGatewayUSBToMcpDrv() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayUSBToMcpDrv::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayUSBToMcpDrv>();
    clone->CopyHidGatewayFrom(*this);
    return clone;
}

bool CGatewayUSBToMcpDrv::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayMCPToHidDrv");
}

std::unique_ptr<CUsbDeviceInfo> CGatewayUSBToMcpDrv::MakeTemplateRecord() const
{
    return std::make_unique<CMcpDeviceInfo>();
}

// ---- commands ----

bool CGatewayUSBToMcpDrv::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                         uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_USBToMcpDrvClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_UsbWriteData:
            return RunWriteData(traced);
        case k_Interface_UsbReadData:
            return RunReadData(traced);
        case k_Interface_McpSendAccessPassword:
            return RunPassword(traced);
        case k_Interface_McpWriteNvramSettings:
            return RunWriteNvram(traced);
        case k_Interface_McpReadNvramSettings:
            return RunReadNvram(traced);
        case k_Interface_McpWriteSpiSettings:
            return RunWriteBlock(traced, k_SetSpiSettings, k_SpiSettingsSize);
        case k_Interface_McpReadSpiSettings:
            return RunReadBlock(traced, k_GetSpiSettings, k_SpiSettingsSize);
        case k_Interface_McpWriteChipSettings:
            return RunWriteBlock(traced, k_SetChipSettings, k_PayloadSize);
        case k_Interface_McpReadChipSettings:
            return RunReadBlock(traced, k_GetChipSettings, k_PayloadSize);
        case k_Interface_McpWriteGpioDirections:
            return RunWriteBlock(traced, k_SetGpioDirections, k_PayloadSize);
        case k_Interface_McpReadGpioDirections:
            return RunReadBlock(traced, k_GetGpioDirections, k_PayloadSize);
        case k_Interface_McpWriteGpioValues:
            return RunWriteBlock(traced, k_SetGpioValues, k_PayloadSize);
        case k_Interface_McpReadGpioValues:
            return RunReadBlock(traced, k_GetGpioValues, k_PayloadSize);
        case k_Interface_McpTransferSpiData:
            return RunSpiTransfer(traced);
        default:
            return false;
        }
    });
}

bool CGatewayUSBToMcpDrv::RunWriteData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(0);
    CErrorInfo errorInfo;
    uint32_t written = 0;
    m_blockBuffer->Reset();
    const bool ok = m_blockBuffer->WriteData(data.data(), static_cast<uint32_t>(data.size()), written, &errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &written, sizeof written);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    std::vector<uint8_t> buffer(size);
    CErrorInfo errorInfo;
    uint32_t read = 0;
    const bool ok = m_blockBuffer->ReadData(buffer.data(), size, read, &errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, buffer.data(), read);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunPassword(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> password = command.GetParameterBytes(0);
    Request request{};
    request[0] = k_SendAccessPassword;
    std::copy_n(password.begin(), std::min(password.size(), k_MaxPasswordSize), request.begin() + k_PayloadOffset);
    CErrorInfo errorInfo;
    Request response{};
    const bool ok = IsDeviceOpen() && Exchange(request, response, errorInfo, true);
    request.fill(0);  // the password is not kept in memory longer than the exchange
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunWriteNvram(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    bool ok = true;
    for (size_t index = 0; ok && index < std::size(k_NvramSubCommands); ++index) {
        std::vector<uint8_t> payload = GetBytesParameter(command, static_cast<int32_t>(index));
        payload.resize(std::min(payload.size(), k_PayloadSize));
        // The bit would lock the bridge's settings for good: it never reaches the chip.
        if (index == 0 && payload.size() > k_NvramChipSettingsGuardByte) {
            payload[k_NvramChipSettingsGuardByte] &= 0x7F;
        }
        ok = WriteCommand(k_SetNvram, k_NvramSubCommands[index], payload, errorInfo);
    }
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunReadNvram(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    bool ok = true;
    for (size_t index = 0; index < std::size(k_NvramSubCommands); ++index) {
        std::vector<uint8_t> payload;
        ok = ok && ReadCommand(k_GetNvram, k_NvramSubCommands[index], payload, errorInfo);
        payload.resize(k_PayloadSize, 0);  // the blocks after a failure read as zeros
        command.SetReturnParameterData(static_cast<int32_t>(index), payload.data(),
                                       static_cast<uint32_t>(payload.size()));
    }
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunWriteBlock(CCommandRoot& command, uint8_t code, uint32_t maxSize)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> payload = GetBytesParameter(command, 0);
    payload.resize(std::min<size_t>(payload.size(), maxSize));
    CErrorInfo errorInfo;
    const bool ok = WriteCommand(code, 0, payload, errorInfo);
    if (ok && code == k_SetSpiSettings) {
        m_transferSize = 0;  // the caller may have changed the transaction size
    }
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToMcpDrv::RunReadBlock(CCommandRoot& command, uint8_t code, uint32_t returnedSize)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> payload;
    CErrorInfo errorInfo;
    const bool ok = ReadCommand(code, 0, payload, errorInfo);
    command.SetStatus(ok, &errorInfo);
    if (ok) {
        command.SetReturnParameterData(0, payload.data(), returnedSize);
    }
    return ok;
}

bool CGatewayUSBToMcpDrv::RunSpiTransfer(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    if (GetHandle().IsDeviceOpen()) {
        // Ends a transaction a previous caller left; its outcome does not matter.
        CErrorInfo ignored;
        (void)WriteCommand(k_CancelTransfer, 0, {}, ignored);
        CQorSingleLock driver(&UsbDriverLock, true);
        (void)Handle().FlushQueue();
    }
    m_blockBuffer->Reset();
    const std::span<const uint8_t> send = command.GetParameterBytes(0);
    uint32_t receiveSize = 0;
    command.GetParameterData(1, &receiveSize, sizeof receiveSize);
    std::vector<uint8_t> received(receiveSize);
    const bool ok = IsDeviceOpen() && SendReceiveSpiData(send.data(), static_cast<uint32_t>(send.size()),
                                                         received.data(), receiveSize);
    const uint32_t sent = ok ? static_cast<uint32_t>(send.size()) : 0;
    CErrorInfo errorInfo;
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &sent, sizeof sent);
    command.SetReturnParameterData(1, received.data(), ok ? receiveSize : 0);
    return ok;
}

// ---- bridge commands ----

bool CGatewayUSBToMcpDrv::Exchange(const Request& request, Request& response, CErrorInfo& errorInfo, bool secret)
{
    const uint32_t outputLength = GetHandle().GetOutputReportLength();
    const uint32_t toWrite = std::min<uint32_t>(outputLength > 0 ? outputLength - 1 : 0, request.size());
    uint32_t written = 0;
    if (toWrite == 0 || !WriteReport(request.data(), toWrite, written, secret) || written != toWrite) {
        return false;
    }
    const uint32_t inputLength = GetHandle().GetInputReportLength();
    const uint32_t expected = inputLength >= 1 && inputLength <= 65 ? inputLength - 1 : 64;
    std::vector<uint8_t> report;
    uint32_t count = 0;
    if (!ReadReport(report, count) || count == 0 || count - 1 != expected || count - 1 > response.size()) {
        return false;
    }
    response.fill(0);
    std::copy_n(report.begin() + 1, count - 1, response.begin());
    if (response[0] != request[0]) {
        return false;
    }
    const uint8_t status = response[1];
    if (status == k_StatusOk) {
        return true;
    }
    if (status >= k_FirstRefusal && status <= k_LastRefusal) {
        errorInfo.SetErrorCode(status);
    }
    return false;
}

bool CGatewayUSBToMcpDrv::WriteCommand(uint8_t code, uint8_t subCommand, const std::vector<uint8_t>& payload,
                                       CErrorInfo& errorInfo)
{
    if (!IsDeviceOpen()) {
        return false;
    }
    Request request{};
    request[0] = code;
    request[1] = subCommand;
    std::copy_n(payload.begin(), std::min(payload.size(), k_PayloadSize), request.begin() + k_PayloadOffset);
    Request response{};
    if (!Exchange(request, response, errorInfo)) {
        return false;
    }
    return (code != k_SubCommandEchoed && code != k_SetNvram && code != k_GetNvram) || response[2] == subCommand;
}

bool CGatewayUSBToMcpDrv::ReadCommand(uint8_t code, uint8_t subCommand, std::vector<uint8_t>& payload,
                                      CErrorInfo& errorInfo)
{
    if (!IsDeviceOpen()) {
        return false;
    }
    Request request{};
    request[0] = code;
    request[1] = subCommand;
    Request response{};
    if (!Exchange(request, response, errorInfo)) {
        return false;
    }
    if ((code == k_SubCommandEchoed || code == k_SetNvram || code == k_GetNvram) && response[2] != subCommand) {
        return false;
    }
    payload = Payload(response);
    return true;
}

// ---- SPI ----

bool CGatewayUSBToMcpDrv::SetTransferSize(uint32_t size)
{
    if (size == m_transferSize) {
        WriteInterfaceLine(LogMessageType::Debug, Format("TransferSize Equal: NbOfBytesToTransfer %i\n", size));
        return true;
    }
    WriteInterfaceLine(LogMessageType::Debug, Format("SetTransferSize Before: NbOfBytesToTransfer %i\n", size));
    CErrorInfo errorInfo;
    std::vector<uint8_t> settings;
    bool ok = ReadCommand(k_GetSpiSettings, 0, settings, errorInfo) && size <= 0xFFFF;
    if (ok) {
        const uint32_t held = settings[k_TransferSizeOffset] | (settings[k_TransferSizeOffset + 1] << 8);
        if (held != size) {
            settings.resize(k_SpiSettingsSize);
            settings[k_TransferSizeOffset] = static_cast<uint8_t>(size & 0xFF);
            settings[k_TransferSizeOffset + 1] = static_cast<uint8_t>(size >> 8);
            ok = WriteCommand(k_SetSpiSettings, 0, settings, errorInfo);
        }
    }
    if (ok) {
        m_transferSize = size;
    }
    WriteInterfaceLine(LogMessageType::Debug, Format("SetTransferSize After: NbOfBytesToTransfer %i\n", size));
    return ok;
}

bool CGatewayUSBToMcpDrv::TransferSpiData(STransfer& transfer, CErrorInfo& errorInfo)
{
    transfer.sent = 0;
    transfer.received = 0;
    transfer.engineStatus = 0;
    errorInfo.Reset();
    if (transfer.send == nullptr && transfer.receive == nullptr) {
        return false;
    }
    const uint32_t toSend = std::min<uint32_t>(transfer.sendLeft, k_ChunkSize);
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("TransferSpiData Before: Size %i, NbOfBytesToSend %i (%s) NbOfBytesToRead %i "
                              "(ThreadId %i)\n",
                              transfer.size, toSend, HexText(transfer.send, toSend).c_str(), transfer.receiveLeft,
                              static_cast<int>(std::hash<std::thread::id>()(std::this_thread::get_id()) & 0x7FFFFFFF)));
    Request request{};
    request[0] = k_TransferSpi;
    request[1] = static_cast<uint8_t>(std::min<uint32_t>(transfer.size, k_ChunkSize));
    if (transfer.send != nullptr) {
        std::copy_n(transfer.send, toSend, request.begin() + k_PayloadOffset);
    }
    Request response{};
    const bool ok = Exchange(request, response, errorInfo);
    if (ok) {
        transfer.engineStatus = response[3];
        transfer.received = std::min<uint32_t>({transfer.receiveLeft, response[2], k_PayloadSize});
        if (transfer.receive != nullptr) {
            std::copy_n(response.begin() + k_PayloadOffset, transfer.received, transfer.receive);
        }
        transfer.sent = toSend;
    }
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("TransferSpiData After: Result %i, NbOfBytesToSend %i (%s) NbOfBytesToRead %i "
                              "NbOfBytesRead %i (%s) EngineStatus 0x%.8X\n",
                              ok ? 1 : 0, toSend, HexText(transfer.send, toSend).c_str(), transfer.receiveLeft,
                              transfer.received, HexText(transfer.receive, transfer.received).c_str(),
                              transfer.engineStatus));
    return ok;
}

bool CGatewayUSBToMcpDrv::SendReceiveSpiData(const uint8_t* send, uint32_t sendSize, uint8_t* receive,
                                             uint32_t receiveSize)
{
    if (sendSize == 0 && receiveSize == 0) {
        return false;
    }
    const uint32_t total = sendSize + receiveSize;
    if (!SetTransferSize(total)) {
        return false;
    }
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("SendReceiveSpiData Before: NbOfBytesToSend %i (%s) NbOfBytesToRead %i\n", sendSize,
                              HexText(send, sendSize).c_str(), receiveSize));
    std::vector<uint8_t> work(total, 0);  // every byte received, in order
    STransfer transfer;
    transfer.size = total;
    transfer.send = sendSize > 0 ? send : nullptr;
    transfer.sendLeft = sendSize;
    transfer.receive = work.data();
    transfer.receiveLeft = total;
    bool finished = false;
    const uint32_t start = QorGetTickCount();
    while (!finished && QorGetTickCount() - start < GetCurrentTimeout()) {
        CErrorInfo exchangeError;
        // A refused exchange (the bridge is busy) is asked again; the timeout bounds the whole.
        if (!TransferSpiData(transfer, exchangeError)) {
            continue;
        }
        transfer.size -= std::min(transfer.size, transfer.sent);
        transfer.sendLeft -= std::min(transfer.sendLeft, transfer.sent);
        if (transfer.send != nullptr) {
            transfer.send += transfer.sent;
        }
        transfer.receive += transfer.received;
        transfer.receiveLeft -= std::min(transfer.receiveLeft, transfer.received);
        switch (transfer.engineStatus) {
        case k_EngineFinished:
            if (transfer.receiveLeft > 0) {
                WriteInterfaceLine(LogMessageType::Info,
                                   "Engine State: MSTES_TRANSFER_FINISHED_NO_MORE_DATA -> Restart\n");
                m_transferSize = 0;
                transfer.size = transfer.receiveLeft + transfer.sendLeft;
                (void)SetTransferSize(transfer.size);
            } else {
                WriteInterfaceLine(LogMessageType::Info,
                                   "Engine State: MSTES_TRANSFER_FINISHED_NO_MORE_DATA - Finished\n");
                if (receiveSize > 0) {
                    std::copy_n(work.begin() + sendSize, receiveSize, receive);
                }
                finished = true;
            }
            break;
        case k_EngineStartedNothingToReceive:
            WriteInterfaceLine(LogMessageType::Info, "Engine State: MSTES_TRANSFER_STARTED_NO_DATA_TO_RECEIVE\n");
            break;
        case k_EngineDataReceived:
            WriteInterfaceLine(LogMessageType::Info, "Engine State: MSTES_TRANSFER_NOT_FINISHED_DATA_RECEIVED\n");
            if (transfer.receiveLeft == 0) {
                m_transferSize = 0;
            }
            break;
        default:
            break;
        }
    }
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("SendReceiveSpiData After: Result %i, NbOfBytesToSend %i (%s) NbOfBytesToRead %i "
                              "NbOfBytesRead %i (%s)\n",
                              finished ? 1 : 0, sendSize, HexText(send, sendSize).c_str(), receiveSize,
                              finished ? receiveSize : 0, finished ? HexText(receive, receiveSize).c_str() : ""));
    return finished;
}

bool CGatewayUSBToMcpDrv::WriteUnbuffered(const uint8_t* bytes, uint32_t size, uint32_t& written)
{
    written = 0;
    if (!IsDeviceOpen()) {
        return false;
    }
    WriteInterfaceLine(LogMessageType::Debug, Format("WriteData Before: NbOfBytesToWrite %i\n", size));
    bool ok = true;
    while (ok && written < size) {
        const uint32_t chunk = std::min(k_ChunkSize, size - written);
        ok = SendReceiveSpiData(bytes + written, chunk, nullptr, 0);
        if (ok) {
            written += chunk;
        }
    }
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("WriteData After: NbOfBytesToWrite %i, NbOfBytesToWritten %i\n", size, written));
    return ok;
}

bool CGatewayUSBToMcpDrv::ReadUnbuffered(uint8_t* buffer, uint32_t size, uint32_t& read)
{
    read = 0;
    if (!IsDeviceOpen()) {
        return false;
    }
    WriteInterfaceLine(LogMessageType::Debug, Format("ReadData Before: NbOfBytesToRead %i\n", size));
    bool ok = true;
    while (ok && read < size) {
        const uint32_t chunk = std::min(k_ChunkSize, size - read);
        ok = SendReceiveSpiData(nullptr, 0, buffer + read, chunk);
        if (ok) {
            read += chunk;
        }
    }
    WriteInterfaceLine(LogMessageType::Debug,
                       Format("ReadData After: NbOfBytesToRead %i, NbOfBytesRead %i\n", size, read));
    return ok;
}

// ---- port ----

bool CGatewayUSBToMcpDrv::ResetPort(CErrorInfo* errorInfo)
{
    if (!GetHandle().IsDeviceOpen()) {
        ReportError(errorInfo, k_Error_PortNotOpen);
        return false;
    }
    bool flushed = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        flushed = Handle().FlushQueue();
    }
    if (!flushed) {
        ReportError(errorInfo, k_Error_ResettingPort);
        return false;
    }
    return true;
}

bool CGatewayUSBToMcpDrv::ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                            CErrorInfo* errorInfo)
{
    const auto result = [&] {
        if (!GetHandle().IsLibraryLoaded() || !GetHandle().IsDeviceOpen()) {
            return false;
        }
        m_transferSize = 0;
        const bool sameTimeout = timeoutMs == GetCurrentTimeout();
        const bool sameBaudrate = baudrate == GetCurrentBaudrate();
        if (changeOnly && sameTimeout && sameBaudrate) {
            return true;
        }
        // The SPI bit rate is the bridge's own setting: any rate is only kept.
        SetCurrentPortSettings(changeOnly && sameBaudrate ? GetCurrentBaudrate() : baudrate,
                               changeOnly && sameTimeout ? GetCurrentTimeout() : timeoutMs);
        if (!changeOnly || !m_queueFlushed) {
            if (!Handle().FlushQueue()) {
                return false;
            }
            m_queueFlushed = true;
        }
        return true;
    }();
    if (!result) {
        ReportError(errorInfo, k_Error_ConfiguringPortSettings);
    }
    TraceSettings(baudrate, timeoutMs);
    return result;
}

}  // namespace arvo
