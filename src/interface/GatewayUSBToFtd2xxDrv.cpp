// src/interface/GatewayUSBToFtd2xxDrv.cpp
#include "interface/GatewayUSBToFtd2xxDrv.h"

#include "constants/GlobalLocks.h"
#include "constants/UsbIdList.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/QorSingleLock.h"
#include "platform/QorTickCount.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace arvo {

namespace {

constexpr const char* k_USBToFtd2xxDrvClassName = "CGatewayUSBToFtd2xxDrv";
constexpr uint32_t k_USBToFtd2xxDrvDefaultBaudrate = 1000000;
constexpr uint32_t k_USBToFtd2xxDrvDefaultTimeoutMs = 100;
constexpr uint32_t k_WriteTimeoutMs = 200;
constexpr uint32_t k_FailuresEndingATransfer = 3;
// FTDI's own ids and the ids of this maker's FTDI-based products, for a driver text without ids.
constexpr const char* k_DefaultUsbIds = "VID_0403&PID_6001 VID_0403&PID_D6E0";

// A text parameter as the bytes it holds, without the zero that ends it.
std::string TextParameter(const CCommandRoot& command, int32_t index)
{
    std::string text(command.GetParameterLength(index), '\0');
    if (!text.empty()) {
        command.GetParameterData(index, text.data(), static_cast<uint32_t>(text.size()));
    }
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

void SetTextReturn(CCommandRoot& command, int32_t index, const std::string& text)
{
    command.SetReturnParameterData(index, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

}  // namespace

CGatewayUSBToFtd2xxDrv::CGatewayUSBToFtd2xxDrv()
{
    CGatewayUSBToFtd2xxDrv::InitErrorHandling();
    SetBaudrateSelection({k_USBToFtd2xxDrvDefaultBaudrate});
    InitPortSettings(k_USBToFtd2xxDrvDefaultBaudrate, k_USBToFtd2xxDrvDefaultTimeoutMs);
}

CGatewayUSBToFtd2xxDrv::~CGatewayUSBToFtd2xxDrv() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayUSBToFtd2xxDrv::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayUSBToFtd2xxDrv>();
    clone->CopyFrom(*this);
    clone->m_handler = m_handler;
    return clone;
}

bool CGatewayUSBToFtd2xxDrv::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayUSBToFtd2xxDrv");
}

bool CGatewayUSBToFtd2xxDrv::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = dynamic_cast<CUsbDeviceInfoHandling*>(handler);
    return true;
}

bool CGatewayUSBToFtd2xxDrv::SetDriverName(std::string driverName, std::string deviceFilter)
{
    const std::string name = driverName;
    const std::string ids = deviceFilter.empty() ? k_DefaultUsbIds : deviceFilter;
    if (!CGatewayIToDrv::SetDriverName(std::move(driverName), std::move(deviceFilter)) || m_handler == nullptr) {
        return false;
    }
    const bool registered = RegisterUsbDeviceId(name, ids);
    // Nothing to set on Linux; the result is not used.
    (void)SetUsbIgnoreSerialNumberFlags();
    return registered;
}

// ---- commands ----

bool CGatewayUSBToFtd2xxDrv::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_USBToFtd2xxDrvClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_UsbWriteData:
            return RunWriteData(traced);
        case k_Interface_UsbReadData:
            return RunReadData(traced);
        case k_Interface_UsbRescan:
            return RunRescan(traced);
        case k_Interface_UsbReload:
            return RunReload(traced);
        case k_Interface_UsbReadEeprom:
            return RunReadEeprom(traced);
        case k_Interface_UsbProgramEeprom:
            return RunProgramEeprom(traced);
        default:
            return false;
        }
    });
}

bool CGatewayUSBToFtd2xxDrv::RunWriteData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> data = GetBytesParameter(command, 0);
    LogCommandTrace(command, "CGatewayUSBToFtd2xxDrv::WriteData->Before", false);
    CErrorInfo errorInfo;
    uint32_t written = 0;
    const bool ok = Transfer(EDirection::Write, data.data(), static_cast<uint32_t>(data.size()), written, errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &written, sizeof written);
    LogCommandTrace(command, "CGatewayUSBToFtd2xxDrv::WriteData->After", true);
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    std::vector<uint8_t> buffer(size);
    LogDebug([&] { return command.GetTraceText("CGatewayUSBToFtd2xxDrv::ReadData->Before", false); });
    CErrorInfo errorInfo;
    uint32_t read = 0;
    const bool ok = Transfer(EDirection::Read, buffer.data(), size, read, errorInfo);
    command.SetStatus(ok, &errorInfo);
    // What came before a failure is handed up with its count.
    command.SetReturnParameterData(0, buffer.data(), read);
    LogDebug([&] { return command.GetTraceText("CGatewayUSBToFtd2xxDrv::ReadData->After", true); });
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::Transfer(EDirection direction, uint8_t* buffer, uint32_t size, uint32_t& done,
                                      CErrorInfo& errorInfo)
{
    const bool writing = direction == EDirection::Write;
    errorInfo.Reset();
    done = 0;
    if (buffer == nullptr || size == 0) {
        if (writing) {
            LogDebug([&] { return FormatCounts("WriteData Buffer Before: NbOfBytesToWrite %i\n", size); });
        }
        ReportError(&errorInfo, k_Error_NullPointer);
        return false;
    }
    LogDebug([&] {
        return FormatCounts(writing ? "WriteData Buffer Before: NbOfBytesToWrite %i\n"
                                    : "ReadData BlockBuffer Before: NbOfBytesToRead %i\n",
                            size);
    });
    uint32_t failures = 0;
    bool ok = true;
    while (done < size) {
        const uint32_t chunk = std::min(k_ChunkSize, size - done);
        uint32_t moved = 0;
        bool called = false;
        {
            CQorSingleLock driver(&UsbDriverLock, true);
            called = writing ? m_handle.Write(buffer + done, chunk, moved) : m_handle.Read(buffer + done, chunk, moved);
        }
        moved = std::min(moved, chunk);  // a driver that reports more than asked moves no further
        if (called && moved > 0) {
            failures = 0;
        } else if (++failures >= k_FailuresEndingATransfer) {
            ok = false;
            break;
        }
        done += moved;
    }
    if (!ok) {
        ReportError(&errorInfo, writing ? k_Error_UsbWriteData : k_Error_UsbReadData);
    }
    LogDebug([&] {
        return FormatCounts(writing ? "WriteData Buffer End: NbOfBytesToWrite %i NbOfBytesWritten %i\n"
                                    : "ReadData BlockBuffer End: NbOfBytesToRead %i NbOfBytesRead %i\n",
                            size, done);
    });
    if (writing) {
        TraceWriteData(ok, buffer, size, &done, {});
    } else {
        TraceReadData(ok, buffer, size, &done, {});
    }
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::RunRescan(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    bool ok = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        ok = m_handle.Rescan();
    }
    if (!ok) {
        ReportError(&errorInfo, k_Error_UsbRescanningDevices);
    }
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::RunReload(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    command.GetParameterData(0, &vendorId, sizeof vendorId);
    command.GetParameterData(1, &productId, sizeof productId);
    CErrorInfo errorInfo;
    bool ok = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        ok = m_handle.Reload(vendorId, productId);
    }
    if (!ok) {
        ReportError(&errorInfo, k_Error_UsbReloadingDevices);
    }
    command.SetStatus(ok, &errorInfo);
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::RunReadEeprom(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SFtd2xxEeprom eeprom;
    bool ok = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        ok = m_handle.ReadEeprom(eeprom);
    }
    CErrorInfo errorInfo;
    command.SetStatus(ok, &errorInfo);
    if (ok) {
        const uint8_t virtualComPort = eeprom.virtualComPort ? 1 : 0;
        command.SetReturnParameterData(0, &eeprom.vendorId, sizeof eeprom.vendorId);
        command.SetReturnParameterData(1, &eeprom.productId, sizeof eeprom.productId);
        SetTextReturn(command, 2, eeprom.manufacturer);
        SetTextReturn(command, 3, eeprom.description);
        SetTextReturn(command, 4, eeprom.serialNumber);
        command.SetReturnParameterData(5, &virtualComPort, sizeof virtualComPort);
    }
    return ok;
}

bool CGatewayUSBToFtd2xxDrv::RunProgramEeprom(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SFtd2xxEeprom eeprom;
    command.GetParameterData(0, &eeprom.vendorId, sizeof eeprom.vendorId);
    command.GetParameterData(1, &eeprom.productId, sizeof eeprom.productId);
    eeprom.manufacturer = TextParameter(command, 2);
    eeprom.description = TextParameter(command, 3);
    eeprom.serialNumber = TextParameter(command, 4);
    uint32_t virtualComPort = 0;
    command.GetParameterData(5, &virtualComPort, sizeof virtualComPort);
    eeprom.virtualComPort = virtualComPort == 1;
    bool ok = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        ok = m_handle.ProgramEeprom(eeprom);
    }
    CErrorInfo errorInfo;
    command.SetStatus(ok, &errorInfo);
    return ok;
}

// ---- device lists ----

bool CGatewayUSBToFtd2xxDrv::CollectDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records)
{
    std::vector<UsbDeviceId> ids;
    if (!GetRegisteredUsbDeviceIds(ids)) {
        return false;
    }
    std::string driverName;
    std::string deviceFilter;
    (void)GetDriverName(driverName, deviceFilter);
    for (const UsbDeviceId& id : ids) {
        const bool isFtdi = IsUsbDeviceIdRegistered(driverName, id.vendorId, id.productId);
        if (!m_handle.GetDeviceInfos(records, id.vendorId, id.productId, isFtdi)) {
            return false;
        }
    }
    return true;
}

bool CGatewayUSBToFtd2xxDrv::InitDeviceInfos()
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CUsbDeviceInfo> records;
    if (!CollectDeviceInfos(records) || !m_handler->InitDeviceInfos(records, m_handle.GetDeviceInfoTypeName())) {
        return false;
    }
    return RefreshPortNames();
}

bool CGatewayUSBToFtd2xxDrv::UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CUsbDeviceInfo> records;
    return CollectDeviceInfos(records) &&
           m_handler->UpdateDeviceInfos(records, m_handle.GetDeviceInfoTypeName(), registeredPorts);
}

bool CGatewayUSBToFtd2xxDrv::UpdatePortNames(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return RefreshPortNames();
}

bool CGatewayUSBToFtd2xxDrv::RefreshPortNames()
{
    if (m_handler == nullptr) {
        return false;
    }
    ClearPortNames();
    std::vector<std::string> names;
    if (!m_handler->GetPortNames(CFtd2xxDeviceInfo(), names)) {
        return false;
    }
    for (const std::string& name : names) {
        InsertPortName(name);
    }
    return true;
}

// ---- port ----

bool CGatewayUSBToFtd2xxDrv::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    // The handler's record lives only until the table is read again; the open works on a copy.
    const CUsbDeviceInfo* listed = m_handler->FindDeviceInfo(portName);
    std::unique_ptr<CUsbDeviceInfo> record = listed != nullptr ? listed->Clone() : nullptr;
    if (!record || !record->DeviceInfoIsKindOf("CFtd2xxDeviceInfo")) {
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    if (!m_handle.OpenDevice(*record)) {
        (void)CloseDevice(nullptr);
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    if (!ApplyPortSettings(GetCurrentBaudrate(), GetCurrentTimeout(), false, errorInfo)) {
        (void)CloseDevice(nullptr);
        return false;
    }
    SetOpenPortName(portName);
    // Another process sees the port held; a failed mark does not fail the open.
    (void)m_handler->SetOpenedByThisProcess(portName, true);
    return true;
}

bool CGatewayUSBToFtd2xxDrv::CloseDevice(CErrorInfo* errorInfo)
{
    if (!m_handle.CloseDevice()) {
        ReportError(errorInfo, k_Error_ClosingPort);
        return false;
    }
    (void)CloseTraceFile();
    if (m_handler != nullptr && !GetOpenPortName().empty()) {
        (void)m_handler->SetOpenedByThisProcess(GetOpenPortName(), false);
    }
    SetOpenPortName({});
    return true;
}

bool CGatewayUSBToFtd2xxDrv::ClosePort(CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return CloseDevice(errorInfo);
}

bool CGatewayUSBToFtd2xxDrv::ReloadDevice()
{
    (void)m_handle.ReloadAll();
    // The driver needs the time to bring the devices back.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
}

bool CGatewayUSBToFtd2xxDrv::ResetPort(CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (!DrainReceiveQueue()) {
        ReportError(errorInfo, k_Error_ResettingPort);
        return false;
    }
    return true;
}

bool CGatewayUSBToFtd2xxDrv::DrainReceiveQueue()
{
    uint32_t received = 0;
    uint32_t toSend = 0;
    uint32_t events = 0;
    if (!m_handle.GetStatus(received, toSend, events)) {
        return false;
    }
    // A driver that keeps reporting bytes that reads never give must not hold the port forever.
    const uint32_t start = QorGetTickCount();
    for (uint32_t reads = 0; received > 0; ++reads) {
        if (reads >= k_DrainMaxReads || QorGetTickCount() - start > k_DrainMaxMs) {
            return false;
        }
        uint8_t byte = 0;
        uint32_t read = 0;
        if (!m_handle.ReadByte(&byte, read)) {
            return false;
        }
        received -= std::min(read, received);
    }
    return true;
}

bool CGatewayUSBToFtd2xxDrv::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                             CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return ApplyPortSettings(baudrate, timeoutMs, changeOnly, errorInfo);
}

bool CGatewayUSBToFtd2xxDrv::ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                               CErrorInfo* errorInfo)
{
    const auto result = [&] {
        if (changeOnly && timeoutMs == GetCurrentTimeout() && baudrate == GetCurrentBaudrate()) {
            return true;
        }
        if (!changeOnly || timeoutMs != GetCurrentTimeout()) {
            if (!m_handle.SetTimeouts(timeoutMs, k_WriteTimeoutMs)) {
                return false;
            }
            SetCurrentPortSettings(GetCurrentBaudrate(), timeoutMs);
        }
        if ((!changeOnly || !m_configured) && (GetStoredPortMode() != 0 || !m_handle.SetDataCharacteristics())) {
            return false;
        }
        if (!changeOnly || baudrate != GetCurrentBaudrate()) {
            if (!m_handle.SetBaudRate(baudrate)) {
                return false;
            }
            SetCurrentPortSettings(baudrate, GetCurrentTimeout());
        }
        if (changeOnly && m_configured) {
            return true;
        }
        if (!DrainReceiveQueue()) {
            return false;
        }
        m_configured = true;
        return true;
    }();
    if (!result) {
        ReportError(errorInfo, k_Error_ConfiguringPortSettings);
    }
    TraceSettings(baudrate, timeoutMs);
    return result;
}

bool CGatewayUSBToFtd2xxDrv::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

bool CGatewayUSBToFtd2xxDrv::SetPortMode(uint16_t /*mode*/, CErrorInfo* /*errorInfo*/)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return GetStoredPortMode() == 0 && m_handle.SetDataCharacteristics();
}

bool CGatewayUSBToFtd2xxDrv::GetPortMode(uint16_t* mode, CErrorInfo* errorInfo)
{
    return CopyStoredPortMode(mode, errorInfo);
}

}  // namespace arvo
