// src/drivers/QorFtd2xxHndl.cpp
#include "drivers/QorFtd2xxHndl.h"

#include "drivers/UsbTree.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "platform/QorSingleLock.h"
#include "util/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace arvo {

struct CQorFtd2xxHndlBase::SEntryPoints {
    d2xx::FnListDevices* listDevices = nullptr;
    d2xx::FnCreateDeviceInfoList* createDeviceInfoList = nullptr;
    d2xx::FnGetDeviceInfoDetail* getDeviceInfoDetail = nullptr;
    d2xx::FnOpen* open = nullptr;
    d2xx::FnGetDeviceInfo* getDeviceInfo = nullptr;
    d2xx::FnOpenEx* openEx = nullptr;
    d2xx::FnClose* close = nullptr;
    d2xx::FnRead* read = nullptr;
    d2xx::FnWrite* write = nullptr;
    d2xx::FnResetDevice* resetDevice = nullptr;
    d2xx::FnSetBaudRate* setBaudRate = nullptr;
    d2xx::FnSetDivisor* setDivisor = nullptr;
    d2xx::FnPurge* purge = nullptr;
    d2xx::FnSetTimeouts* setTimeouts = nullptr;
    d2xx::FnSetDataCharacteristics* setDataCharacteristics = nullptr;
    d2xx::FnSetFlowControl* setFlowControl = nullptr;
    d2xx::FnSetChars* setChars = nullptr;
    d2xx::FnSetEventNotification* setEventNotification = nullptr;
    d2xx::FnGetQueueStatus* getQueueStatus = nullptr;
    d2xx::FnGetStatus* getStatus = nullptr;
    d2xx::FnGetLatencyTimer* getLatencyTimer = nullptr;
    d2xx::FnSetLatencyTimer* setLatencyTimer = nullptr;
    d2xx::FnSetUSBParameters* setUsbParameters = nullptr;
    d2xx::FnEeRead* eeRead = nullptr;
    d2xx::FnEeProgram* eeProgram = nullptr;
    d2xx::FnRescan* rescan = nullptr;  // optional: the Linux library lacks it
    d2xx::FnReload* reload = nullptr;  // optional
};

namespace {

// Sets the pointer to the typed entry point; false (pointer null) when the library lacks it.
template <class Function>
bool ResolveEntry(const CDriverLibrary& library, const char* name, Function*& function)
{
    function = reinterpret_cast<Function*>(library.Resolve(name));
    return function != nullptr;
}

bool IsUsbEnumLogged()
{
    return IsLogEnabled(LogMessageType::Info, UsbEnumLevel());
}

void LogRecords(const char* head, const DeviceInfoList<CUsbDeviceInfo>& records)
{
    if (!IsUsbEnumLogged()) {
        return;
    }
    std::string text = head;
    for (const std::unique_ptr<CUsbDeviceInfo>& record : records) {
        std::string line;
        record->GetInfoText(line, 1);
        text += line;
    }
    WriteLog(LogMessageType::Info, UsbEnumLevel(), text);
}

// An FTDI record that copies the device data of source, with the driver's location id and flags.
std::unique_ptr<CUsbDeviceInfo> MakeFtdiRecord(const CUsbDeviceInfo& source, const CFtd2xxDeviceInfo& driverRecord)
{
    auto record = std::make_unique<CFtd2xxDeviceInfo>();
    record->CopyDeviceData(source);
    record->SetLocationId(driverRecord.GetLocationId());
    record->SetFlags(driverRecord.GetFlags());
    return record;
}

// A zero-terminated text out of a fixed buffer that the driver may have filled to its end.
std::string TextOf(const char* buffer, size_t size)
{
    return std::string(buffer, strnlen(buffer, size));
}

}  // namespace

CQorFtd2xxHndlBase::CQorFtd2xxHndlBase(CUsbTree* tree) : m_api(std::make_unique<SEntryPoints>()), m_tree(tree)
{
    LoadLibrary();
    m_semaphore = std::make_unique<CQorSemaphore>(k_SemaphoreName, SemaphoreScope::AllProcesses);
}

CQorFtd2xxHndlBase::~CQorFtd2xxHndlBase()
{
    // An open device is the gateway's to close; the library goes with the handle.
    *m_api = SEntryPoints();
    (void)m_library.Free();
    m_semaphore.reset();
}

CQorFtd2xxHndl::~CQorFtd2xxHndl() = default;

void CQorFtd2xxHndlBase::LoadLibrary()
{
    if (!m_library.Load(d2xx::k_LibraryName)) {
        return;
    }
    SEntryPoints& api = *m_api;
    const bool complete =
        ResolveEntry(m_library, "FT_ListDevices", api.listDevices) &
        ResolveEntry(m_library, "FT_CreateDeviceInfoList", api.createDeviceInfoList) &
        ResolveEntry(m_library, "FT_GetDeviceInfoDetail", api.getDeviceInfoDetail) &
        ResolveEntry(m_library, "FT_Open", api.open) & ResolveEntry(m_library, "FT_GetDeviceInfo", api.getDeviceInfo) &
        ResolveEntry(m_library, "FT_OpenEx", api.openEx) & ResolveEntry(m_library, "FT_Close", api.close) &
        ResolveEntry(m_library, "FT_Read", api.read) & ResolveEntry(m_library, "FT_Write", api.write) &
        ResolveEntry(m_library, "FT_ResetDevice", api.resetDevice) &
        ResolveEntry(m_library, "FT_SetBaudRate", api.setBaudRate) &
        ResolveEntry(m_library, "FT_SetDivisor", api.setDivisor) & ResolveEntry(m_library, "FT_Purge", api.purge) &
        ResolveEntry(m_library, "FT_SetTimeouts", api.setTimeouts) &
        ResolveEntry(m_library, "FT_SetDataCharacteristics", api.setDataCharacteristics) &
        ResolveEntry(m_library, "FT_SetFlowControl", api.setFlowControl) &
        ResolveEntry(m_library, "FT_SetChars", api.setChars) &
        ResolveEntry(m_library, "FT_SetEventNotification", api.setEventNotification) &
        ResolveEntry(m_library, "FT_GetQueueStatus", api.getQueueStatus) &
        ResolveEntry(m_library, "FT_GetStatus", api.getStatus) &
        ResolveEntry(m_library, "FT_GetLatencyTimer", api.getLatencyTimer) &
        ResolveEntry(m_library, "FT_SetLatencyTimer", api.setLatencyTimer) &
        ResolveEntry(m_library, "FT_SetUSBParameters", api.setUsbParameters) &
        ResolveEntry(m_library, "FT_EE_Read", api.eeRead) & ResolveEntry(m_library, "FT_EE_Program", api.eeProgram);
    ResolveEntry(m_library, "FT_Rescan", api.rescan);
    ResolveEntry(m_library, "FT_Reload", api.reload);
    if (!complete) {
        *m_api = SEntryPoints();
        (void)m_library.Free();
    }
}

bool CQorFtd2xxHndlBase::IsLibraryLoaded() const
{
    return m_library.IsLoaded() && m_api->eeProgram != nullptr;
}

bool CQorFtd2xxHndlBase::CheckLoaded()
{
    if (!IsLibraryLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    return true;
}

bool CQorFtd2xxHndlBase::CheckDevice()
{
    if (!CheckLoaded()) {
        return false;
    }
    if (m_device == nullptr) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    return true;
}

std::string CQorFtd2xxHndlBase::GetDeviceInfoTypeName() const
{
    return CFtd2xxDeviceInfo().DeviceInfoTypeName();
}

// ---- device listing ----

bool CQorFtd2xxHndlBase::GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                                        bool isFtdi)
{
    CQorSingleLock listing(m_semaphore.get(), true);
    if (IsUsbEnumLogged()) {
        char line[128];
        std::snprintf(line, sizeof line, "CQorFtd2xxHndlBase::GetDeviceInfos: VID 0x%.8X, PID 0x%.8X, oIsFdtDevice %i",
                      vendorId, productId, isFtdi ? 1 : 0);
        WriteLog(LogMessageType::Info, UsbEnumLevel(), line);
    }
    DeviceInfoList<CUsbDeviceInfo> tree;
    if (!GetDeviceInfosFromUsbTree(tree, vendorId, productId)) {
        return false;
    }
    if (!isFtdi) {
        for (const std::unique_ptr<CUsbDeviceInfo>& record : tree) {
            auto copy = std::make_unique<CUsbDeviceInfo>();
            copy->CopyDeviceData(*record);
            records.push_back(std::move(copy));
        }
        return true;
    }
    DeviceInfoList<CUsbDeviceInfo> driver;
    if (!GetDeviceInfosFromFtdi(driver, vendorId, productId)) {
        return false;
    }
    for (const std::unique_ptr<CUsbDeviceInfo>& record : tree) {
        // The serial number is what ties a tree node to the driver's device.
        if (record->GetSerialNumber().empty()) {
            continue;
        }
        auto match = std::find_if(driver.begin(), driver.end(), [&](const std::unique_ptr<CUsbDeviceInfo>& listed) {
            return listed->GetVendorIdText() == record->GetVendorIdText() &&
                   listed->GetProductIdText() == record->GetProductIdText() &&
                   listed->GetSerialNumber() == record->GetSerialNumber();
        });
        if (match == driver.end()) {
            auto copy = std::make_unique<CUsbDeviceInfo>();
            copy->CopyDeviceData(*record);
            records.push_back(std::move(copy));
            continue;
        }
        records.push_back(MakeFtdiRecord(*record, static_cast<const CFtd2xxDeviceInfo&>(**match)));
        driver.erase(match);
    }
    for (const std::unique_ptr<CUsbDeviceInfo>& listed : driver) {
        records.push_back(MakeFtdiRecord(*listed, static_cast<const CFtd2xxDeviceInfo&>(*listed)));
    }
    return true;
}

bool CQorFtd2xxHndlBase::GetDeviceInfosFromUsbTree(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId,
                                                   uint16_t productId)
{
    CUsbTree* tree = m_tree != nullptr ? m_tree : GetGlobalUsbTree();
    if (tree == nullptr) {
        return false;
    }
    (void)tree->Refresh();  // a failed build leaves an empty tree, which is searched all the same
    std::vector<std::string> chains;
    if (!tree->FindPortChains(vendorId, productId, chains)) {
        return false;
    }
    for (const std::string& chain : chains) {
        std::string path;
        std::string serialNumber;
        uint16_t foundVendorId = 0;
        uint16_t foundProductId = 0;
        if (tree->FindByPortChain(chain, path, foundVendorId, foundProductId, serialNumber)) {
            auto record = std::make_unique<CUsbDeviceInfo>();
            record->SetDeviceData(chain, path, foundVendorId, foundProductId, serialNumber);
            records.push_back(std::move(record));
        }
    }
    LogRecords("GetDeviceInfosFromUsbTree: ", records);
    return true;
}

bool CQorFtd2xxHndlBase::GetDeviceInfosFromFtdi(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId,
                                                uint16_t productId)
{
    if (!CheckLoaded()) {
        return false;
    }
    uint32_t count = 0;
    if (m_api->createDeviceInfoList(&count) != d2xx::k_Ok) {
        return false;
    }
    const uint32_t wantedId = (static_cast<uint32_t>(vendorId) << 16) | productId;
    for (uint32_t index = 0; index < count; ++index) {
        uint32_t flags = 0;
        uint32_t type = 0;
        uint32_t id = 0;
        uint32_t locationId = 0;
        std::array<char, 16> serialNumber{};
        std::array<char, 64> description{};
        d2xx::Handle handle = nullptr;
        if (m_api->getDeviceInfoDetail(index, &flags, &type, &id, &locationId, serialNumber.data(), description.data(),
                                       &handle) != d2xx::k_Ok ||
            id != wantedId) {
            continue;
        }
        auto record = std::make_unique<CFtd2xxDeviceInfo>();
        record->SetDeviceData({}, {}, vendorId, productId, TextOf(serialNumber.data(), serialNumber.size()));
        record->SetLocationId(locationId);
        record->SetFlags(flags);
        records.push_back(std::move(record));
    }
    LogRecords("GetDeviceInfosFromFtdi: ", records);
    return true;
}

// ---- device ----

bool CQorFtd2xxHndlBase::OpenDevice(const CUsbDeviceInfo& record)
{
    if (!CheckLoaded()) {
        return false;
    }
    const auto* ftdi = dynamic_cast<const CFtd2xxDeviceInfo*>(&record);
    const uint32_t locationId = ftdi != nullptr ? ftdi->GetLocationId() : 0;
    d2xx::Handle device = nullptr;
    d2xx::Status status = d2xx::k_DeviceNotFound;
    if (locationId != 0) {
        status =
            m_api->openEx(reinterpret_cast<void*>(static_cast<uintptr_t>(locationId)), d2xx::k_OpenByLocation, &device);
    } else if (!record.GetSerialNumber().empty()) {
        std::string serialNumber = record.GetSerialNumber();
        status = m_api->openEx(serialNumber.data(), d2xx::k_OpenBySerialNumber, &device);
    } else {
        return false;
    }
    if (status != d2xx::k_Ok) {
        return false;
    }
    m_device = device;
    return true;
}

bool CQorFtd2xxHndlBase::CloseDevice()
{
    if (!CheckDevice()) {
        return false;
    }
    const bool closed = m_api->close(m_device) == d2xx::k_Ok;
    // A closed handle must not reach the driver again.
    m_device = nullptr;
    return closed;
}

bool CQorFtd2xxHndlBase::Reload(uint16_t vendorId, uint16_t productId)
{
    return CheckLoaded() && m_api->reload != nullptr && m_api->reload(vendorId, productId) == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::ReloadAll()
{
    return Reload(0, 0);
}

bool CQorFtd2xxHndlBase::Rescan()
{
    return CheckLoaded() && m_api->rescan != nullptr && m_api->rescan() == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::SetDataCharacteristics()
{
    if (!CheckDevice()) {
        return false;
    }
    // All four are applied, whatever the one before answered.
    const d2xx::Status results[] = {
        m_api->setDataCharacteristics(m_device, 8, 0, 0),
        m_api->setFlowControl(m_device, 0, 0, 0),
        m_api->setLatencyTimer(m_device, 1),
        m_api->setUsbParameters(m_device, 4096, 4096),
    };
    bool result = true;
    for (d2xx::Status status : results) {
        if (status != d2xx::k_Ok) {
            SetLastError(k_Ftd2xxError_Configuration);
            result = false;
        }
    }
    return result;
}

bool CQorFtd2xxHndlBase::SetTimeouts(uint32_t readMs, uint32_t writeMs)
{
    return CheckDevice() && m_api->setTimeouts(m_device, readMs, writeMs) == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::SetBaudRate(uint32_t baudrate)
{
    if (!CheckDevice() ||
        std::find(std::begin(k_Baudrates), std::end(k_Baudrates), baudrate) == std::end(k_Baudrates)) {
        return false;
    }
    return m_api->setBaudRate(m_device, baudrate) == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::GetStatus(uint32_t& received, uint32_t& toSend, uint32_t& events)
{
    return CheckDevice() && m_api->getStatus(m_device, &received, &toSend, &events) == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::ReadByte(uint8_t* buffer, uint32_t& read)
{
    read = 0;
    return CheckDevice() && m_api->read(m_device, buffer, 1, &read) == d2xx::k_Ok;
}

bool CQorFtd2xxHndlBase::Read(uint8_t* buffer, uint32_t size, uint32_t& read)
{
    read = 0;
    return CheckDevice() && m_api->read(m_device, buffer, size, &read) == d2xx::k_Ok && read > 0;
}

bool CQorFtd2xxHndlBase::Write(const uint8_t* buffer, uint32_t size, uint32_t& written)
{
    written = 0;
    // The driver's call takes a non-const buffer but does not change it.
    return CheckDevice() && m_api->write(m_device, const_cast<uint8_t*>(buffer), size, &written) == d2xx::k_Ok &&
           written > 0;
}

bool CQorFtd2xxHndlBase::GetQueueStatus(uint32_t& received)
{
    // Only a device handle that is open is passed to the driver.
    return CheckDevice() && m_api->getQueueStatus(m_device, &received) == d2xx::k_Ok;
}

// ---- EEPROM ----

namespace {

// The program data with its four text buffers.
struct SEepromBuffers {
    std::array<char, d2xx::k_EepromTextSize> manufacturer{};
    std::array<char, d2xx::k_EepromTextSize> manufacturerId{};
    std::array<char, d2xx::k_EepromTextSize> description{};
    std::array<char, d2xx::k_EepromTextSize> serialNumber{};
    d2xx::SProgramData data;

    SEepromBuffers()
    {
        data.manufacturer = manufacturer.data();
        data.manufacturerId = manufacturerId.data();
        data.description = description.data();
        data.serialNumber = serialNumber.data();
    }
};

void ReplaceText(std::array<char, d2xx::k_EepromTextSize>& buffer, const std::string& text)
{
    if (text.size() < d2xx::k_EepromTextSize) {
        buffer.fill(0);
        std::memcpy(buffer.data(), text.data(), text.size());
    }
}

}  // namespace

bool CQorFtd2xxHndlBase::ReadEeprom(SFtd2xxEeprom& eeprom)
{
    if (m_device == nullptr || m_api->eeRead == nullptr) {
        SetLastError(m_device == nullptr ? k_HandleError_PortNotOpen : k_HandleError_LibraryNotLoaded);
        return false;
    }
    SEepromBuffers buffers;
    if (m_api->eeRead(m_device, &buffers.data) != d2xx::k_Ok) {
        SetLastError(k_Ftd2xxError_EepromRead);
        return false;
    }
    eeprom.vendorId = buffers.data.vendorId;
    eeprom.productId = buffers.data.productId;
    eeprom.manufacturer = TextOf(buffers.manufacturer.data(), d2xx::k_EepromTextSize);
    eeprom.description = TextOf(buffers.description.data(), d2xx::k_EepromTextSize);
    eeprom.serialNumber = TextOf(buffers.serialNumber.data(), d2xx::k_EepromTextSize);
    eeprom.virtualComPort = buffers.data.useD2xxDriver == 0;
    return true;
}

bool CQorFtd2xxHndlBase::ProgramEeprom(const SFtd2xxEeprom& eeprom)
{
    if (m_device == nullptr || m_api->eeRead == nullptr) {
        SetLastError(m_device == nullptr ? k_HandleError_PortNotOpen : k_HandleError_LibraryNotLoaded);
        return false;
    }
    // What is not given keeps the device's value.
    SEepromBuffers buffers;
    if (m_api->eeRead(m_device, &buffers.data) != d2xx::k_Ok) {
        SetLastError(k_Ftd2xxError_EepromRead);
        return false;
    }
    buffers.data.vendorId = eeprom.vendorId;
    buffers.data.productId = eeprom.productId;
    ReplaceText(buffers.manufacturer, eeprom.manufacturer);
    ReplaceText(buffers.description, eeprom.description);
    ReplaceText(buffers.serialNumber, eeprom.serialNumber);
    buffers.data.useD2xxDriver = eeprom.virtualComPort ? 0 : 1;
    if (m_api->eeProgram(m_device, &buffers.data) != d2xx::k_Ok) {
        SetLastError(k_Ftd2xxError_EepromProgram);
        return false;
    }
    return true;
}

std::string CQorFtd2xxHndlBase::GetStatusText(uint32_t status) const
{
    static constexpr const char* k_Texts[] = {
        "FT_OK",
        "FT_INVALID_HANDLE",
        "FT_DEVICE_NOT_FOUND",
        "FT_DEVICE_NOT_OPENED",
        "FT_IO_ERROR",
        "FT_INSUFFICIENT_RESOURCES",
        "FT_INVALID_PARAMETER",
        "FT_INVALID_BAUD_RATE",
        "FT_DEVICE_NOT_OPENED_FOR_ERASE",
        "FT_DEVICE_NOT_OPENED_FOR_WRITE",
        "FT_FAILED_TO_WRITE_DEVICE",
        "FT_EEPROM_READ_FAILED",
        "FT_EEPROM_WRITE_FAILED",
        "FT_EEPROM_ERASE_FAILED",
        "FT_EEPROM_NOT_PRESENT",
        "FT_EEPROM_NOT_PROGRAMMED",
        "FT_INVALID_ARGS",
        "FT_NOT_SUPPORTED",
        "FT_OTHER_ERROR",
    };
    return status < std::size(k_Texts) ? k_Texts[status] : "Unknown";
}

}  // namespace arvo
