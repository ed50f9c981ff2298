// src/interface/GatewayRS232ToWin32.cpp
#include "interface/GatewayRS232ToWin32.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/QorSingleLock.h"
#include "platform/SerialDeviceList.h"

namespace arvo {

namespace {

constexpr const char* k_ClassName = "CGatewayRS232ToWin32";
constexpr uint32_t k_WriteData = 1;
constexpr uint32_t k_ReadData = 2;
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
        case k_WriteData:
            return RunWriteData(traced);
        case k_ReadData:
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
    CErrorInfo errorInfo;
    uint32_t written = 0;
    const bool ok =
        WriteBuffer(data.empty() ? nullptr : data.data(), static_cast<uint32_t>(data.size()), written, errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &written, sizeof written);
    return ok;
}

bool CGatewayRS232ToWin32::WriteBuffer(const uint8_t* data, uint32_t size, uint32_t& written, CErrorInfo& errorInfo)
{
    errorInfo.Reset();
    LogDebug([&] { return FormatCounts("WriteData Buffer Before: NbOfBytesToWrite %i\n", size); });
    if (data == nullptr || size == 0) {
        ReportError(&errorInfo, k_Error_NullPointer);
        return false;
    }
    uint32_t done = 0;
    m_handle.Write(data, size, done);
    if (done != size) {
        TraceWriteData(false, data, size, &done, {});
        ReportError(&errorInfo, k_Error_Rs232WriteData);
        return false;
    }
    TraceWriteData(true, data, size, &done, {});
    written = done;
    LogDebug(
        [&] { return FormatCounts("WriteData Buffer End: NbOfBytesToWrite %i NbOfBytesWritten %i\n", size, done); });
    return true;
}

bool CGatewayRS232ToWin32::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    CErrorInfo errorInfo;
    std::span<uint8_t> buffer;
    bool ok = false;
    uint32_t length = 0;
    if (size == 0) {
        ReportError(&errorInfo, k_Error_NullPointer);
    } else {
        buffer = TransferBuffer(size);
        uint32_t read = 0;
        ok = m_handle.Read(buffer.data(), size, read);
        TraceReadData(ok, buffer.data(), size, &read, {});
        length = std::min(read, size);
        if (!ok) {
            ReportError(&errorInfo, k_Error_Rs232ReadData);
        }
    }
    command.SetStatus(ok, &errorInfo);
    // A short read still fails, but hands back the bytes that came: a frame whose bytes straddle
    // the read's timeout must not lose them.
    command.SetReturnParameterData(0, buffer.data(), length);
    return ok;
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
