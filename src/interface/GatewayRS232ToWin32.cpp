// src/interface/GatewayRS232ToWin32.cpp
#include "interface/GatewayRS232ToWin32.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "core/ReturnParameter.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/QorSingleLock.h"
#include "platform/SerialDeviceList.h"

#include <cerrno>

namespace arvo {

namespace {

constexpr const char* k_ClassName = "CGatewayRS232ToWin32";
constexpr uint32_t k_DefaultBaudrate = 115200;
constexpr uint32_t k_DefaultTimeoutMs = 500;

}  // namespace

CGatewayRS232ToWin32::CGatewayRS232ToWin32()
{
    SetBaudrateSelection({std::begin(CQorRs232Hndl::k_Baudrates), std::end(CQorRs232Hndl::k_Baudrates)});
    InitPortSettings(k_DefaultBaudrate, k_DefaultTimeoutMs);
    InitPortMode(k_ModeStandard);
    CGatewayRS232ToWin32::InitErrorHandling();
}

CGatewayRS232ToWin32::~CGatewayRS232ToWin32() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayRS232ToWin32::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayRS232ToWin32>();
    clone->CopyFrom(*this);
    clone->m_handler = m_handler;
    return clone;
}

bool CGatewayRS232ToWin32::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayRS232ToWin32");
}

bool CGatewayRS232ToWin32::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = dynamic_cast<CRs232DeviceInfoHandling*>(handler);
    return true;
}

// ---- commands ----

bool CGatewayRS232ToWin32::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                          uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_ClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_Rs232WriteData:
            return RunWriteData(traced);
        case k_Interface_Rs232ReadData:
            return RunReadData(traced);
        default:
            return false;
        }
    });
}

bool CGatewayRS232ToWin32::RunWriteData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(0);
    uint32_t written = 0;
    const uint32_t errorCode = WriteBuffer(data, written);
    SetCommandStatus(command, errorCode);
    command.SetReturnParameterData(0, &written, sizeof written);
    return errorCode == 0;
}

uint32_t CGatewayRS232ToWin32::WriteBuffer(std::span<const uint8_t> data, uint32_t& written)
{
    const uint32_t size = static_cast<uint32_t>(data.size());
    LogDebug([&] { return FormatCounts("WriteData Buffer Before: NbOfBytesToWrite %i\n", size); });
    if (data.empty()) {
        return k_Error_NullPointer;
    }
    uint32_t done = 0;
    m_handle.Write(data.data(), size, done);
    if (done != size) {
        TraceWriteData(false, data.data(), size, &done);
        return k_Error_Rs232WriteData;
    }
    TraceWriteData(true, data.data(), size, &done);
    written = done;
    LogDebug(
        [&] { return FormatCounts("WriteData Buffer End: NbOfBytesToWrite %i NbOfBytesWritten %i\n", size, done); });
    return 0;
}

bool CGatewayRS232ToWin32::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    if (size == 0) {
        SetCommandStatus(command, k_Error_NullPointer);
        command.SetReturnParameterData(0, nullptr, 0);
        return false;
    }
    // The bytes are read straight into the return value, made `size` zero bytes for it: no copy
    // of them follows the read.
    CReturnParameter* data = command.GetReturnParameter(0);
    uint8_t* place = data != nullptr ? data->MakeZeroedValue(size) : nullptr;
    const std::span<uint8_t> buffer = place != nullptr ? std::span<uint8_t>(place, size) : TransferBuffer(size);
    uint32_t read = 0;
    const bool ok = m_handle.Read(buffer.data(), size, read);
    TraceReadData(ok, buffer.data(), size, &read);
    SetCommandStatus(command, ok ? 0 : k_Error_Rs232ReadData);
    // A short read still fails, but hands back the bytes that came: a frame whose bytes straddle
    // the read's timeout must not lose them. (A value set to its own first bytes is allowed.)
    const uint32_t came = std::min(read, size);
    if (place == nullptr || came != size) {
        command.SetReturnParameterData(0, buffer.data(), came);
    }
    return ok;
}

void CGatewayRS232ToWin32::SetCommandStatus(CCommandRoot& command, uint32_t errorCode) const
{
    if (errorCode == 0) {
        command.SetStatus(true, &k_NoErrorInfo);
    } else {
        SetFailedStatus(command, errorCode);
    }
}

void CGatewayRS232ToWin32::SetFailedStatus(CCommandRoot& command, uint32_t errorCode) const
{
    CErrorInfo errorInfo;
    ReportError(&errorInfo, errorCode);
    command.SetStatus(false, &errorInfo);
}

// ---- ports ----

bool CGatewayRS232ToWin32::InitDeviceInfos()
{
    CQorSingleLock enumeration(&Rs232EnumerationLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CRs232DeviceInfo> fresh;
    if (!m_handle.GetDeviceInfos(fresh)) {
        return false;
    }
    DeviceInfoList<CRs232DeviceInfo>& records = m_handler->GetDeviceInfos();
    DeleteListRecords(records);
    for (const std::unique_ptr<CRs232DeviceInfo>& record : fresh) {
        records.push_back(record->Clone());
    }
    const bool result = SetPortNamesFromDeviceInfos(m_handler);
    DeleteListRecords(fresh);
    return result;
}

bool CGatewayRS232ToWin32::AcceptsPortName(const std::string& portName) const
{
    return CGatewayIToDrv::AcceptsPortName(portName) || IsTerminalDevicePath(portName);
}

bool CGatewayRS232ToWin32::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    if (m_handler == nullptr) {
        return false;
    }
    std::unique_ptr<CRs232DeviceInfo> record;
    {
        // The records are refilled under this lock by any serial gateway of the process.
        CQorSingleLock enumeration(&Rs232EnumerationLock, true);
        if (const CRs232DeviceInfo* listed = m_handler->FindDeviceInfo(portName)) {
            record = listed->Clone();
        }
    }
    // A terminal that no enumeration lists (pseudo-terminal, by-id link) is opened by its path.
    if (!record && IsTerminalDevicePath(portName)) {
        record = std::make_unique<CRs232DeviceInfo>(portName);
    }
    if (!record || !m_handle.OpenPort(*record)) {
        LogOpenFailure("CGatewayRS232ToWin32", portName, record ? m_handle.GetSerialPort().GetOpenError() : ENODEV);
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    const bool configured = m_handle.ConfigurePort(GetCurrentBaudrate(), GetCurrentTimeout(), false);
    if (!configured) {
        ReportError(errorInfo, k_Error_ConfiguringPortSettings);
    }
    TraceSettings(GetCurrentBaudrate(), GetCurrentTimeout());
    if (!configured) {
        m_handle.ClosePort();
    }
    return configured;
}

bool CGatewayRS232ToWin32::ClosePort(CErrorInfo* errorInfo)
{
    if (!m_handle.ClosePort()) {
        ReportError(errorInfo, k_Error_ClosingPort);
        return false;
    }
    return true;
}

bool CGatewayRS232ToWin32::ResetPort(CErrorInfo* errorInfo)
{
    if (!m_handle.Purge()) {
        ReportError(errorInfo, k_Error_ClosingPort);
        return false;
    }
    return true;
}

bool CGatewayRS232ToWin32::GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* /*errorInfo*/)
{
    if (modes == nullptr) {
        return false;
    }
    *modes = {"Standard", "EvenParity"};
    return true;
}

bool CGatewayRS232ToWin32::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                           CErrorInfo* errorInfo)
{
    bool result = true;
    if (!changeOnly || baudrate != GetCurrentBaudrate() || timeoutMs != GetCurrentTimeout()) {
        result = m_handle.ConfigurePort(baudrate, timeoutMs, changeOnly);
        if (result) {
            SetCurrentPortSettings(baudrate, timeoutMs);
        } else {
            ReportError(errorInfo, k_Error_ConfiguringPortSettings);
        }
    }
    TraceSettings(baudrate, timeoutMs);
    return result;
}

bool CGatewayRS232ToWin32::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

bool CGatewayRS232ToWin32::SetPortMode(uint16_t mode, CErrorInfo* errorInfo)
{
    if (!m_handle.SetPortMode(mode)) {
        ReportError(errorInfo, k_Error_ConfiguringPortMode);
        return false;
    }
    InitPortMode(mode);
    return true;
}

bool CGatewayRS232ToWin32::GetPortMode(uint16_t* mode, CErrorInfo* errorInfo)
{
    return CopyStoredPortMode(mode, errorInfo);
}

}  // namespace arvo
