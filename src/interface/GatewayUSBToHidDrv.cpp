// src/interface/GatewayUSBToHidDrv.cpp
#include "interface/GatewayUSBToHidDrv.h"

#include "constants/GlobalLocks.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "platform/QorSingleLock.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <span>
#include <thread>

namespace arvo {

namespace {

constexpr const char* k_ClassName = "CGatewayUSBToHidDrv";
constexpr size_t k_InitialBufferCapacity = 1024;

const CGatewayUSBToHidBase::SKind k_HidKind{
    k_ClassName, "CHidDeviceInfo",
    // The maker's HID controllers.
    "VID_2A5D&PID_A401 VID_2A5D&PID_A402 VID_2A5D&PID_A403 VID_2A5D&PID_A404", true};

}  // namespace

CGatewayUSBToHidDrv::CGatewayUSBToHidDrv()
    : CGatewayUSBToHidBase(k_HidKind, std::make_unique<CQorHidHndl>(), k_DefaultTimeoutMs)
{
    CGatewayUSBToHidDrv::InitErrorHandling();
    ResetReadBuffer();
}

CGatewayUSBToHidDrv::~CGatewayUSBToHidDrv() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayUSBToHidDrv::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayUSBToHidDrv>();
    clone->CopyHidGatewayFrom(*this);
    return clone;
}

bool CGatewayUSBToHidDrv::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayHIDToHidDrv");
}

std::unique_ptr<CUsbDeviceInfo> CGatewayUSBToHidDrv::MakeTemplateRecord() const
{
    return std::make_unique<CHidDeviceInfo>();
}

bool CGatewayUSBToHidDrv::ReloadDevice()
{
    // A HID device has nothing to reload; the time lets a device that was just plugged settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return true;
}

// ---- commands ----

bool CGatewayUSBToHidDrv::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                         uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_ClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_UsbWriteData:
            return RunWriteData(traced);
        case k_Interface_UsbReadData:
            return RunReadData(traced);
        default:
            return false;
        }
    });
}

bool CGatewayUSBToHidDrv::RunWriteData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(0);
    LogCommandTrace(command, "CGatewayUSBToHidDrv::WriteData->Before", false);
    CErrorInfo errorInfo;
    uint32_t written = 0;
    const bool ok = WriteBytes(data.data(), static_cast<uint32_t>(data.size()), written, errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &written, sizeof written);
    LogCommandTrace(command, "CGatewayUSBToHidDrv::WriteData->After", true);
    return ok;
}

bool CGatewayUSBToHidDrv::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    LogDebug([] { return std::string("CGatewayUSBToHidDrv::Process_ReadData->Begin"); });
    uint32_t size = 0;
    command.GetParameterData(0, &size, sizeof size);
    std::vector<uint8_t> buffer(size);
    CErrorInfo errorInfo;
    uint32_t read = 0;
    const bool ok = ReadBytes(buffer.data(), size, read, errorInfo);
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, buffer.data(), read);
    LogDebug([] { return std::string("CGatewayUSBToHidDrv::Process_ReadData->After"); });
    return ok;
}

// ---- writing ----

bool CGatewayUSBToHidDrv::WriteBytes(const uint8_t* data, uint32_t size, uint32_t& written, CErrorInfo& errorInfo)
{
    written = 0;
    if (!Handle().IsLibraryLoaded() || !Handle().IsDeviceOpen()) {
        return false;
    }
    LogDebug([&] { return FormatCounts("WriteData Buffer Before: NbOfBytesToWrite %i\n", size); });
    const uint32_t payload = Handle().GetOutputReportLength() > 1 ? Handle().GetOutputReportLength() - 1u : 0u;
    bool ok = true;
    while (ok && written < size) {
        const uint32_t chunk = std::min(payload, size - written);
        ok = false;
        for (uint32_t attempt = 0; !ok && attempt < k_AttemptsPerReport; ++attempt) {
            uint32_t carried = 0;
            ok = WriteOneReport(data + written, chunk, carried, errorInfo) && carried == chunk;
        }
        if (ok) {
            written += chunk;
        }
    }
    LogDebug(
        [&] { return FormatCounts("WriteData Buffer End: NbOfBytesToWrite %i NbOfBytesWritten %i\n", size, written); });
    return ok;
}

bool CGatewayUSBToHidDrv::WriteOneReport(const uint8_t* data, uint32_t size, uint32_t& written, CErrorInfo& errorInfo)
{
    written = 0;
    errorInfo.Reset();
    if (!Handle().IsLibraryLoaded()) {
        ReportError(&errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    if (!Handle().IsDeviceOpen()) {
        ReportError(&errorInfo, k_Error_PortNotOpen);
        return false;
    }
    if (data == nullptr || size == 0 || Handle().GetOutputReportLength() == 0) {
        ReportError(&errorInfo, k_Error_NullPointer);
        return false;
    }
    WaitForWriteInhibit();
    const bool ok = WriteReport(data, size, written);
    if (!ok) {
        ReportError(&errorInfo, k_Error_HidWriteData);
    }
    m_writeInhibitTimer.Reset();
    m_writeInhibitTimer.Start();
    m_writeInhibitTimerStarted = true;
    return ok;
}

void CGatewayUSBToHidDrv::WaitForWriteInhibit()
{
    uint32_t inhibitUs = 0;
    if (const CParameterSet* settings = GetSettings()) {
        if (const CParameterSetEntry* entry = settings->FindEntry("WriteInhibitTimeInMicroSeconds")) {
            const CParameterSetValue& value = entry->HasValue() ? entry->GetValue() : entry->GetDefaultValue();
            if (value.size() == sizeof inhibitUs) {
                std::memcpy(&inhibitUs, value.data(), sizeof inhibitUs);
            }
        }
    }
    if (inhibitUs == 0 || !m_writeInhibitTimerStarted) {
        return;
    }
    // Some devices lose a report that follows the previous one too closely; the wait is far
    // below a scheduler's sleep granularity, so it polls the timer.
    for (;;) {
        const double elapsed = m_writeInhibitTimer.GetElapsedMicroseconds();
        if (elapsed <= 0.0 || elapsed >= inhibitUs) {
            return;
        }
    }
}

// ---- reading ----

void CGatewayUSBToHidDrv::ResetReadBuffer()
{
    m_received.clear();
    m_received.shrink_to_fit();
    m_received.reserve(k_InitialBufferCapacity);
    m_readPosition = 0;
}

bool CGatewayUSBToHidDrv::ReadOneReport(CErrorInfo& errorInfo)
{
    errorInfo.Reset();
    if (!Handle().IsLibraryLoaded()) {
        ReportError(&errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    if (!Handle().IsDeviceOpen()) {
        ReportError(&errorInfo, k_Error_PortNotOpen);
        return false;
    }
    if (Handle().GetInputReportLength() == 0) {
        ReportError(&errorInfo, k_Error_NullPointer);
        return false;
    }
    std::vector<uint8_t> report;
    uint32_t count = 0;
    const bool ok = ReadReport(report, count);
    count = std::min<uint32_t>(count, static_cast<uint32_t>(report.size()));
    // A report that brings no byte (a device that hung up reads as one) counts as a failed read.
    if (!ok || count <= 1) {
        ReportError(&errorInfo, k_Error_HidReadData);
        return false;
    }
    // Only the unread bytes are kept, at the front: the buffer never outgrows a request plus a report.
    m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(m_readPosition));
    m_readPosition = 0;
    m_received.insert(m_received.end(), report.begin() + 1, report.begin() + count);
    return true;
}

bool CGatewayUSBToHidDrv::ReadBytes(uint8_t* destination, uint32_t size, uint32_t& read, CErrorInfo& errorInfo)
{
    read = 0;
    LogDebug([&] { return FormatCounts("ReadData BlockBuffer Before: NbOfBytesToRead %i\n", size); });
    bool ok = size > 0;
    if (ok && GetUnreadByteCount() < size) {
        ok = Handle().IsLibraryLoaded() && Handle().IsDeviceOpen();
        while (ok && GetUnreadByteCount() < size) {
            ok = false;
            for (uint32_t attempt = 0; !ok && attempt < k_AttemptsPerReport; ++attempt) {
                ok = ReadOneReport(errorInfo);
            }
        }
    }
    if (ok) {
        std::copy_n(m_received.begin() + static_cast<std::ptrdiff_t>(m_readPosition), size, destination);
        m_readPosition += size;
        read = size;
    }
    LogDebug([&] { return FormatCounts("ReadData BlockBuffer End: NbOfBytesToRead %i NbOfBytesRead %i\n", size, read); });
    return ok;
}

// ---- port ----

bool CGatewayUSBToHidDrv::ResetPort(CErrorInfo* errorInfo)
{
    CQorSingleLock driver(&UsbDriverLock, true);
    if (!Handle().IsDeviceOpen()) {
        ReportError(errorInfo, k_Error_PortNotOpen);
        return false;
    }
    ResetReadBuffer();
    if (!Handle().FlushQueue()) {
        ReportError(errorInfo, k_Error_ResettingPort);
        return false;
    }
    return true;
}

bool CGatewayUSBToHidDrv::ApplyPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                            CErrorInfo* errorInfo)
{
    const auto result = [&] {
        if (!Handle().IsLibraryLoaded() || !Handle().IsDeviceOpen()) {
            return false;
        }
        const bool sameTimeout = timeoutMs == GetCurrentTimeout();
        const bool sameBaudrate = baudrate == GetCurrentBaudrate();
        if (changeOnly && sameTimeout && sameBaudrate) {
            return true;
        }
        if (!changeOnly || !sameTimeout) {
            SetCurrentPortSettings(GetCurrentBaudrate(), timeoutMs);
        }
        // A HID device has no bit rate; the rate is checked and kept so the port reads like the
        // other USB ports.
        if (!changeOnly || !sameBaudrate) {
            if (!Handle().IsBaudrateSupported(baudrate)) {
                return false;
            }
            SetCurrentPortSettings(baudrate, GetCurrentTimeout());
        }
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
