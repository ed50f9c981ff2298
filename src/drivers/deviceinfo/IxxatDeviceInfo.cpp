// src/drivers/deviceinfo/IxxatDeviceInfo.cpp
#include "drivers/deviceinfo/IxxatDeviceInfo.h"

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

namespace {

constexpr const char* k_Vci2Class = "CVci2DeviceInfo";
constexpr const char* k_Vci3Class = "CVci3DeviceInfo";
constexpr const char* k_Vci4Class = "CVci4DeviceInfo";

// The other record when it is of the class, else null; the kind test reads the chain only.
template <class Record>
const Record* AsKind(const CIxxatDeviceInfo& other, const char* className)
{
    return other.DeviceInfoIsKindOf(className) ? static_cast<const Record*>(&other) : nullptr;
}

}  // namespace

CIxxatDeviceInfo::CIxxatDeviceInfo() : m_classChain("-")
{
    CIxxatDeviceInfo::AddClassName();
}

CIxxatDeviceInfo::~CIxxatDeviceInfo() = default;

void CIxxatDeviceInfo::AddClassName()
{
    PrependToClassChain("CIxxatDeviceInfo");
}

void CIxxatDeviceInfo::PrependToClassChain(const char* className)
{
    PrependClassName(m_classChain, className);
}

bool CIxxatDeviceInfo::DeviceInfoIsKindOf(const std::string& name) const
{
    return ClassChainIsKindOf(m_classChain, name);
}

std::string CIxxatDeviceInfo::DeviceInfoTypeName() const
{
    return ClassChainTypeName(m_classChain);
}

std::string CIxxatDeviceInfo::GetDeviceName() const
{
    return NumberedDeviceName(m_name, m_number);
}

bool CIxxatDeviceInfo::SetName(const std::string& name)
{
    m_name = name;
    return true;
}

void CIxxatDeviceInfo::CopyRootMembersTo(CIxxatDeviceInfo& target) const
{
    target.m_name = m_name;
    target.m_number = m_number;
    target.m_channelNames = m_channelNames;
}

CVci2DeviceInfo::CVci2DeviceInfo()
{
    CVci2DeviceInfo::AddClassName();
}

std::unique_ptr<CIxxatDeviceInfo> CVci2DeviceInfo::Clone() const
{
    auto clone = std::make_unique<CVci2DeviceInfo>();
    CopyRootMembersTo(*clone);
    clone->m_boardText = m_boardText;
    clone->m_boardNumber = m_boardNumber;
    return clone;
}

void CVci2DeviceInfo::AddClassName()
{
    PrependToClassChain(k_Vci2Class);
}

bool CVci2DeviceInfo::CopyFrom(const CIxxatDeviceInfo& other)
{
    const CVci2DeviceInfo* source = AsKind<CVci2DeviceInfo>(other, k_Vci2Class);
    if (source == nullptr) {
        return false;
    }
    m_boardText = source->m_boardText;
    m_boardNumber = source->m_boardNumber;
    return true;
}

bool CVci2DeviceInfo::IsEqual(const CIxxatDeviceInfo& other) const
{
    const CVci2DeviceInfo* source = AsKind<CVci2DeviceInfo>(other, k_Vci2Class);
    return source != nullptr && source->m_boardNumber == m_boardNumber;
}

CVci3DeviceInfo::CVci3DeviceInfo()
{
    CVci3DeviceInfo::AddClassName();
}

std::unique_ptr<CIxxatDeviceInfo> CVci3DeviceInfo::Clone() const
{
    auto clone = std::make_unique<CVci3DeviceInfo>();
    CopyRootMembersTo(*clone);
    clone->m_deviceIndex = m_deviceIndex;
    clone->m_deviceInformation = m_deviceInformation;
    return clone;
}

void CVci3DeviceInfo::AddClassName()
{
    PrependToClassChain(k_Vci3Class);
}

bool CVci3DeviceInfo::CopyFrom(const CIxxatDeviceInfo& other)
{
    const CVci3DeviceInfo* source = AsKind<CVci3DeviceInfo>(other, k_Vci3Class);
    if (source == nullptr) {
        return false;
    }
    m_deviceIndex = source->m_deviceIndex;
    m_deviceInformation = source->m_deviceInformation;
    return true;
}

bool CVci3DeviceInfo::IsEqual(const CIxxatDeviceInfo& other) const
{
    const CVci3DeviceInfo* source = AsKind<CVci3DeviceInfo>(other, k_Vci3Class);
    return source != nullptr && source->m_deviceIndex == m_deviceIndex;
}

CVci4DeviceInfo::CVci4DeviceInfo()
{
    CVci4DeviceInfo::AddClassName();
}

std::unique_ptr<CIxxatDeviceInfo> CVci4DeviceInfo::Clone() const
{
    auto clone = std::make_unique<CVci4DeviceInfo>();
    CopyRootMembersTo(*clone);
    clone->m_deviceIndex = m_deviceIndex;
    clone->m_deviceInformation = m_deviceInformation;
    return clone;
}

void CVci4DeviceInfo::AddClassName()
{
    PrependToClassChain(k_Vci4Class);
}

bool CVci4DeviceInfo::CopyFrom(const CIxxatDeviceInfo& other)
{
    const CVci4DeviceInfo* source = AsKind<CVci4DeviceInfo>(other, k_Vci4Class);
    if (source == nullptr) {
        return false;
    }
    m_deviceIndex = source->m_deviceIndex;
    m_deviceInformation = source->m_deviceInformation;
    return true;
}

bool CVci4DeviceInfo::IsEqual(const CIxxatDeviceInfo& other) const
{
    const CVci4DeviceInfo* source = AsKind<CVci4DeviceInfo>(other, k_Vci4Class);
    return source != nullptr && source->m_deviceIndex == m_deviceIndex;
}

}  // namespace arvo
