// src/interface/GatewayUSBToHidBase.cpp
#include "interface/GatewayUSBToHidBase.h"

#include "constants/GlobalLocks.h"
#include "constants/UsbIdList.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "platform/QorSingleLock.h"

#include <algorithm>

namespace arvo {

CGatewayUSBToHidBase::CGatewayUSBToHidBase(const SKind& kind, std::unique_ptr<CQorHidHndlBase> handle,
                                           uint32_t defaultTimeoutMs)
    : m_kind(kind), m_handle(std::move(handle))
{
    (void)m_handle->GetHidGuid();
    SetBaudrateSelection({1000000});
    InitPortSettings(1000000, defaultTimeoutMs);
}

CGatewayUSBToHidBase::~CGatewayUSBToHidBase() = default;

void CGatewayUSBToHidBase::CopyHidGatewayFrom(const CGatewayUSBToHidBase& other)
{
    CopyFrom(other);
    m_handler = other.m_handler;
}

bool CGatewayUSBToHidBase::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = dynamic_cast<CUsbDeviceInfoHandling*>(handler);
    return true;
}

bool CGatewayUSBToHidBase::SetUsbDeviceInfoHandling(CUsbDeviceInfoHandling* handler)
{
    m_handler = handler;
    return true;
}

bool CGatewayUSBToHidBase::SetDriverName(std::string driverName, std::string deviceFilter)
{
    const std::string name = driverName;
    const std::string ids = deviceFilter.empty() ? m_kind.defaultUsbIds : deviceFilter;
    if (!CGatewayIToDrv::SetDriverName(std::move(driverName), std::move(deviceFilter)) || m_handler == nullptr) {
        return false;
    }
    const bool registered = RegisterUsbDeviceId(name, ids);
    // Nothing to set on Linux; the result is not used.
    (void)SetUsbIgnoreSerialNumberFlags();
    return registered;
}

// ---- device lists ----

bool CGatewayUSBToHidBase::CollectDeviceInfos(std::vector<std::unique_ptr<CUsbDeviceInfo>>& records)
{
    std::vector<UsbDeviceId> ids;
    if (!GetRegisteredUsbDeviceIds(ids)) {
        return false;
    }
    std::string driverName;
    std::string deviceFilter;
    (void)GetDriverName(driverName, deviceFilter);
    for (const UsbDeviceId& id : ids) {
        const bool ours = IsUsbDeviceIdRegistered(driverName, id.vendorId, id.productId);
        if (!m_handle->GetDeviceInfos(records, id.vendorId, id.productId, ours)) {
            return false;
        }
    }
    return true;
}

bool CGatewayUSBToHidBase::InitDeviceInfos()
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CUsbDeviceInfo> records;
    if (!CollectDeviceInfos(records) || !m_handler->InitDeviceInfos(records, m_kind.recordTypeName)) {
        return false;
    }
    return RefreshPortNames();
}

bool CGatewayUSBToHidBase::UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CUsbDeviceInfo> records;
    return CollectDeviceInfos(records) &&
           m_handler->UpdateDeviceInfos(records, m_kind.recordTypeName, registeredPorts);
}

bool CGatewayUSBToHidBase::UpdatePortNames(const std::vector<CPortBase*>& /*registeredPorts*/)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return RefreshPortNames();
}

bool CGatewayUSBToHidBase::RefreshPortNames()
{
    if (m_handler == nullptr) {
        return false;
    }
    ClearPortNames();
    std::vector<std::string> names;
    if (!m_handler->GetPortNames(*MakeTemplateRecord(), names)) {
        return false;
    }
    for (const std::string& name : names) {
        InsertPortName(name);
    }
    return true;
}

// ---- port ----

bool CGatewayUSBToHidBase::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (m_handler == nullptr || !m_handle->IsLibraryLoaded()) {
        ReportError(errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    // The handler's record lives only until the table is read again; the open works on a copy.
    const CUsbDeviceInfo* listed = m_handler->FindDeviceInfo(portName);
    std::unique_ptr<CUsbDeviceInfo> record = listed != nullptr ? listed->Clone() : nullptr;
    if (!record || !record->DeviceInfoIsKindOf(m_kind.recordTypeName)) {
        if (m_kind.reportsMissingRecord) {
            ReportError(errorInfo, k_Error_OpeningPort);
        }
        return false;
    }
    if (!m_handle->OpenDevice(*record)) {
        // The cause is the system's: its errno is the code.
        const auto cause = static_cast<uint32_t>(m_handle->GetLastError());
        (void)CloseDevice(nullptr);
        ReportError(errorInfo, cause);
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

bool CGatewayUSBToHidBase::CloseDevice(CErrorInfo* errorInfo)
{
    if (!m_handle->IsLibraryLoaded()) {
        ReportError(errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    if (!m_handle->IsDeviceOpen()) {
        ReportError(errorInfo, k_Error_PortNotOpen);
        return false;
    }
    if (!m_handle->CloseDevice()) {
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

bool CGatewayUSBToHidBase::ClosePort(CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return CloseDevice(errorInfo);
}

bool CGatewayUSBToHidBase::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                           CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    return ApplyPortSettings(baudrate, timeoutMs, changeOnly, errorInfo);
}

bool CGatewayUSBToHidBase::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

// ---- reports ----

bool CGatewayUSBToHidBase::WriteReport(const uint8_t* bytes, uint32_t size, uint32_t& count, bool secret)
{
    count = 0;
    const uint32_t length = m_handle->GetOutputReportLength();
    if (bytes == nullptr || size == 0 || length < 2) {
        return false;
    }
    const uint32_t carried = std::min(length - 1, size);
    std::vector<uint8_t> report(length, 0);  // id 0, then the data, then zero fill
    std::copy(bytes, bytes + carried, report.begin() + 1);
    uint32_t written = 0;
    bool ok = false;
    {
        CQorSingleLock driver(&UsbDriverLock, true);
        ok = m_handle->Write(report.data(), length, GetCurrentTimeout(), written);
    }
    ok = ok && written == length;
    if (ok) {
        count = carried;
    }
    if (secret) {
        TraceWriteLength(ok, carried, count, {});
    } else {
        TraceWriteData(ok, bytes, carried, &count, {});
    }
    return ok;
}

bool CGatewayUSBToHidBase::ReadReport(std::vector<uint8_t>& report, uint32_t& count)
{
    count = 0;
    const uint32_t length = m_handle->GetInputReportLength();
    if (length < 2) {
        return false;
    }
    report.assign(length, 0);
    CQorSingleLock driver(&UsbDriverLock, true);
    return m_handle->Read(report.data(), length, GetCurrentTimeout(), count);
}

}  // namespace arvo
