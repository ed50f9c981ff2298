// src/drivers/deviceinfo/VectorDeviceInfo.cpp
#include "drivers/deviceinfo/VectorDeviceInfo.h"

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

CVectorDeviceInfo::CVectorDeviceInfo() : m_classChain("-")
{
    CVectorDeviceInfo::AddClassName();
}

CVectorDeviceInfo::~CVectorDeviceInfo() = default;

std::unique_ptr<CVectorDeviceInfo> CVectorDeviceInfo::Clone() const
{
    auto clone = std::make_unique<CVectorDeviceInfo>();
    clone->m_name = m_name;
    clone->m_number = m_number;
    clone->m_channelName = m_channelName;
    clone->m_channelNames = m_channelNames;
    return clone;
}

void CVectorDeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CVectorDeviceInfo");
}

bool CVectorDeviceInfo::DeviceInfoIsKindOf(const std::string& name) const
{
    return ClassChainIsKindOf(m_classChain, name);
}

std::string CVectorDeviceInfo::DeviceInfoTypeName() const
{
    return ClassChainTypeName(m_classChain);
}

}  // namespace arvo
