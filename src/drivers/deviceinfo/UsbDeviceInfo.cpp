// src/drivers/deviceinfo/UsbDeviceInfo.cpp
#include "drivers/deviceinfo/UsbDeviceInfo.h"

#include "util/NameSelection.h"
#include "util/QorUserSettings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace arvo {

namespace {

constexpr uint32_t k_MissingDword = 0xFFFFFFFFu;

std::string Hex8(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.8X", value);
    return text;
}

std::string IdText(uint16_t id)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%.4X", id);
    return text;
}

// The stored id text without its "0x", read as hexadecimal; 0 for an empty or malformed rest.
uint16_t ParseIdText(const std::string& text)
{
    if (text.size() <= 2 || !std::isxdigit(static_cast<unsigned char>(text[2]))) {
        return 0;
    }
    return static_cast<uint16_t>(std::strtoul(text.c_str() + 2, nullptr, 16));
}

// The opened-by tail of a long line.
std::string OpenedTail(const CUsbDeviceInfo& record)
{
    return " PluggedIn " + std::to_string(record.GetPluggedIn() != 0 ? 1 : 0) + " OpenedByProcess " +
           std::to_string(static_cast<int32_t>(record.GetOpenedByProcess())) + " OpenedByInstance " +
           std::to_string(static_cast<int32_t>(record.GetOpenedByInstance())) + " OpenedBy " + record.GetOpenedBy();
}

}  // namespace

// ---- USB ----

CUsbDeviceInfo::CUsbDeviceInfo() : m_classChain("-")
{
    CUsbDeviceInfo::AddClassName();
}

CUsbDeviceInfo::~CUsbDeviceInfo() = default;

std::unique_ptr<CUsbDeviceInfo> CUsbDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CUsbDeviceInfo>();
    clone->CopyAllFrom(*this);
    return clone;
}

void CUsbDeviceInfo::CopyAllFrom(const CUsbDeviceInfo& other)
{
    CUsbDeviceInfo::CopyDeviceData(other);
    m_portName = other.m_portName;
    m_pluggedIn = other.m_pluggedIn;
    SetOpenedState(other.m_openedByProcess, other.m_openedByInstance, other.m_openedBy, other.m_openedByStartTime);
}

void CUsbDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CUsbDeviceInfo");
}

bool CUsbDeviceInfo::CopyDeviceData(const CUsbDeviceInfo& other)
{
    if (!other.DeviceInfoIsKindOf("CUsbDeviceInfo")) {
        return false;
    }
    m_portChain = other.m_portChain;
    m_locationKey = other.m_locationKey;
    m_devicePath = other.m_devicePath;
    m_vendorId = other.m_vendorId;
    m_productId = other.m_productId;
    m_serialNumber = other.m_serialNumber;
    return true;
}

bool CUsbDeviceInfo::UpdateFrom(const CUsbDeviceInfo& fresh)
{
    if (!fresh.DeviceInfoIsKindOf("CUsbDeviceInfo")) {
        return false;
    }
    if (!fresh.m_serialNumber.empty()) {
        m_serialNumber = fresh.m_serialNumber;
    }
    return true;
}

std::string CUsbDeviceInfo::FormatLine(const char* middleName, int32_t mode, const std::string& middle) const
{
    std::string line = m_portName + " PortChain *" + m_portChain + "*" + middleName + middle;
    if (mode == 1) {
        line += OpenedTail(*this);
    }
    return line + "; ";
}

bool CUsbDeviceInfo::GetInfoText(std::string& text, int32_t mode) const
{
    if (mode != 0 && mode != 1) {
        return false;
    }
    text = FormatLine(" SerNb ", mode, m_serialNumber);
    return true;
}

bool CUsbDeviceInfo::WriteToRegistry(CQorUserSettingsDef* key) const
{
    if (key == nullptr) {
        return false;
    }
    return key->SetString("", m_portName) && key->SetString("PortChain", m_portChain) &&
           key->SetString("DevicePath", m_devicePath) && key->SetString("VendorId", GetVendorIdText()) &&
           key->SetString("ProductId", GetProductIdText()) && key->SetString("SerialNumber", m_serialNumber) &&
           key->SetDword("PluggedIn", static_cast<uint32_t>(m_pluggedIn)) &&
           key->SetDword("OpenedByProcess", m_openedByProcess) &&
           key->SetDword("OpenedByInstance", m_openedByInstance) && key->SetString("OpenedBy", m_openedBy) &&
           key->SetString(k_StartTimeValueName, std::to_string(m_openedByStartTime));
}

bool CUsbDeviceInfo::ReadFromRegistry(CQorUserSettingsDef* key)
{
    if (key == nullptr) {
        return false;
    }
    std::string portName = key->GetString("");
    std::string portChain = key->GetString("PortChain");
    std::string devicePath = key->GetString("DevicePath");
    const uint16_t vendorId = ParseIdText(key->GetString("VendorId"));
    const uint16_t productId = ParseIdText(key->GetString("ProductId"));
    std::string serialNumber = key->GetString("SerialNumber");
    const uint32_t pluggedIn = key->GetDword("PluggedIn");
    const uint32_t openedByProcess = key->GetDword("OpenedByProcess");
    const uint32_t openedByInstance = key->GetDword("OpenedByInstance");
    std::string openedBy = key->GetString("OpenedBy");
    // Written by this library only; tables of other tools lack it (0: not known).
    const uint64_t startTime = std::strtoull(key->GetString(k_StartTimeValueName).c_str(), nullptr, 10);

    m_portName = std::move(portName);
    m_portChain = std::move(portChain);
    m_devicePath = std::move(devicePath);
    m_vendorId = vendorId;
    m_productId = productId;
    m_serialNumber = std::move(serialNumber);
    m_pluggedIn = static_cast<int32_t>(pluggedIn);
    SetOpenedState(openedByProcess, openedByInstance, std::move(openedBy), startTime);
    return true;
}

bool CUsbDeviceInfo::SetDeviceData(std::string portChain, std::string devicePath, uint16_t vendorId, uint16_t productId,
                                   std::string serialNumber)
{
    m_portChain = std::move(portChain);
    m_devicePath = std::move(devicePath);
    m_vendorId = vendorId;
    m_productId = productId;
    m_serialNumber = std::move(serialNumber);
    return true;
}

bool CUsbDeviceInfo::SetPortName(std::string portName)
{
    m_portName = std::move(portName);
    return true;
}

bool CUsbDeviceInfo::CopyPortName(const CUsbDeviceInfo* other)
{
    if (other == nullptr) {
        return false;
    }
    m_portName = other->m_portName;
    return true;
}

bool CUsbDeviceInfo::SetOpenedBy(std::string openedBy)
{
    m_openedBy = std::move(openedBy);
    return true;
}

bool CUsbDeviceInfo::CopyOpenedState(CUsbDeviceInfo& target, const CUsbDeviceInfo* source)
{
    if (source == nullptr) {
        return false;
    }
    target.m_pluggedIn = source->m_pluggedIn;
    target.SetOpenedState(source->m_openedByProcess, source->m_openedByInstance, source->m_openedBy,
                          source->m_openedByStartTime);
    return true;
}

void CUsbDeviceInfo::SetOpenedState(uint32_t process, uint32_t instance, std::string openedBy, uint64_t startTime)
{
    m_openedByProcess = process;
    m_openedByInstance = instance;
    m_openedBy = std::move(openedBy);
    m_openedByStartTime = startTime;
}

bool CUsbDeviceInfo::GetPortNumber(int32_t& number) const
{
    size_t start = 0;
    while (start < m_portName.size() && m_portName[start] >= 'A' && m_portName[start] <= 'Z') {
        ++start;
    }
    if (start == m_portName.size()) {
        return false;
    }
    number = static_cast<int32_t>(std::strtol(m_portName.c_str() + start, nullptr, 10));
    return true;
}

std::string CUsbDeviceInfo::GetVendorIdText() const
{
    return IdText(m_vendorId);
}

std::string CUsbDeviceInfo::GetProductIdText() const
{
    return IdText(m_productId);
}

// ---- FTDI ----

CFtd2xxDeviceInfo::CFtd2xxDeviceInfo()
{
    CFtd2xxDeviceInfo::AddClassName();
}

CFtd2xxDeviceInfo::~CFtd2xxDeviceInfo() = default;

std::unique_ptr<CUsbDeviceInfo> CFtd2xxDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CFtd2xxDeviceInfo>();
    clone->CopyAllFrom(*this);
    clone->m_locationId = m_locationId;
    clone->m_flags = m_flags;
    return clone;
}

void CFtd2xxDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CFtd2xxDeviceInfo");
}

bool CFtd2xxDeviceInfo::CopyDeviceData(const CUsbDeviceInfo& other)
{
    const bool copied = CUsbDeviceInfo::CopyDeviceData(other);
    const auto* ftdi = dynamic_cast<const CFtd2xxDeviceInfo*>(&other);
    if (ftdi == nullptr || !other.DeviceInfoIsKindOf("CFtd2xxDeviceInfo")) {
        return copied;
    }
    SetLocationId(ftdi->m_locationId);
    m_flags = ftdi->m_flags;
    return true;
}

bool CFtd2xxDeviceInfo::UpdateFrom(const CUsbDeviceInfo& fresh)
{
    const auto* ftdi = dynamic_cast<const CFtd2xxDeviceInfo*>(&fresh);
    if (ftdi == nullptr || !fresh.DeviceInfoIsKindOf("CFtd2xxDeviceInfo")) {
        return false;
    }
    CUsbDeviceInfo::UpdateFrom(fresh);
    SetLocationId(ftdi->m_locationId);
    return true;
}

bool CFtd2xxDeviceInfo::GetInfoText(std::string& text, int32_t mode) const
{
    if (mode != 0 && mode != 1) {
        return false;
    }
    std::string middle = Hex8(m_locationId) + " SerNb " + GetSerialNumber();
    if (mode == 0) {
        middle += " Flags " + Hex8(m_flags);
    }
    text = FormatLine(" LocId ", mode, middle);
    return true;
}

bool CFtd2xxDeviceInfo::WriteToRegistry(CQorUserSettingsDef* key) const
{
    return CUsbDeviceInfo::WriteToRegistry(key) && key->SetDword("LocationId", m_locationId);
}

bool CFtd2xxDeviceInfo::ReadFromRegistry(CQorUserSettingsDef* key)
{
    if (!CUsbDeviceInfo::ReadFromRegistry(key)) {
        return false;
    }
    SetLocationId(key->GetDword("LocationId"));
    return true;
}

bool CFtd2xxDeviceInfo::SetLocationId(uint32_t locationId)
{
    m_locationId = locationId;
    if (locationId == 0) {
        return false;
    }
    SetLocationKey("Ftd2xx-LocId-" + std::to_string(static_cast<int32_t>(locationId)));
    return true;
}

// ---- HID, MCP2210 ----

CHidDeviceInfo::CHidDeviceInfo()
{
    CHidDeviceInfo::AddClassName();
}

CHidDeviceInfo::~CHidDeviceInfo() = default;

std::unique_ptr<CUsbDeviceInfo> CHidDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CHidDeviceInfo>();
    clone->CopyAllFrom(*this);
    return clone;
}

void CHidDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CHidDeviceInfo");
}

bool CHidDeviceInfo::CopyDeviceData(const CUsbDeviceInfo& other)
{
    const bool copied = CUsbDeviceInfo::CopyDeviceData(other);
    return other.DeviceInfoIsKindOf("CHidDeviceInfo") || copied;
}

bool CHidDeviceInfo::UpdateFrom(const CUsbDeviceInfo& fresh)
{
    if (!fresh.DeviceInfoIsKindOf("CHidDeviceInfo")) {
        return false;
    }
    return CUsbDeviceInfo::UpdateFrom(fresh);
}

bool CHidDeviceInfo::GetInfoText(std::string& text, int32_t mode) const
{
    if (mode != 0 && mode != 1) {
        return false;
    }
    text = FormatLine(" DevicePath ", mode, GetDevicePath());
    return true;
}

CMcpDeviceInfo::CMcpDeviceInfo()
{
    CMcpDeviceInfo::AddClassName();
}

std::unique_ptr<CUsbDeviceInfo> CMcpDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CMcpDeviceInfo>();
    clone->CopyAllFrom(*this);
    return clone;
}

void CMcpDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CMcpDeviceInfo");
}

// ---- record factory ----

bool GetUsbDeviceInfoLibraryNames(std::vector<std::string>& names)
{
    names = {"FTD2xx", "HID", "MCP"};
    return true;
}

bool CreateUsbDeviceInfo(const std::string& libraryName, std::unique_ptr<CUsbDeviceInfo>& record)
{
    record.reset();
    if (IsSameName(libraryName, "FTD2xx")) {
        record = std::make_unique<CFtd2xxDeviceInfo>();
    } else if (IsSameName(libraryName, "HID")) {
        record = std::make_unique<CHidDeviceInfo>();
    } else if (IsSameName(libraryName, "MCP")) {
        record = std::make_unique<CMcpDeviceInfo>();
    }
    return record != nullptr;
}

}  // namespace arvo
