// src/drivers/deviceinfo/KvaserDeviceInfo.cpp
#include "drivers/deviceinfo/KvaserDeviceInfo.h"

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

CKvaserDeviceInfo::CKvaserDeviceInfo() : m_classChain("-")
{
    CKvaserDeviceInfo::AddClassName();
}

CKvaserDeviceInfo::~CKvaserDeviceInfo() = default;

std::unique_ptr<CKvaserDeviceInfo> CKvaserDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CKvaserDeviceInfo>();
    clone->m_name = m_name;
    clone->m_channelNames = m_channelNames;
    clone->m_number = m_number;
    clone->m_deviceKey = m_deviceKey;
    return clone;
}

void CKvaserDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CKvaserDeviceInfo");
}

bool CKvaserDeviceInfo::DeviceInfoIsKindOf(const std::string& name) const
{
    return ClassChainIsKindOf(m_classChain, name);
}

std::string CKvaserDeviceInfo::DeviceInfoTypeName() const
{
    return ClassChainTypeName(m_classChain);
}

std::string CKvaserDeviceInfo::GetDeviceName() const
{
    return NumberedDeviceName(m_name, m_number);
}

}  // namespace arvo
