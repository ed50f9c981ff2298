// src/drivers/deviceinfo/Rs232DeviceInfo.cpp
#include "drivers/deviceinfo/Rs232DeviceInfo.h"

#include "drivers/deviceinfo/DeviceInfoClassChain.h"

namespace arvo {

CRs232DeviceInfo::CRs232DeviceInfo() : m_classChain("-")
{
    CRs232DeviceInfo::AddClassName();
}

CRs232DeviceInfo::CRs232DeviceInfo(std::string portName) : CRs232DeviceInfo()
{
    m_portName = std::move(portName);
}

CRs232DeviceInfo::~CRs232DeviceInfo() = default;

std::unique_ptr<CRs232DeviceInfo> CRs232DeviceInfo::Clone() const
{
    return std::make_unique<CRs232DeviceInfo>(m_portName);
}

void CRs232DeviceInfo::AddClassName()
{
    PrependClassName(m_classChain, "CRs232DeviceInfo");
}

bool CRs232DeviceInfo::DeviceInfoIsKindOf(const std::string& name) const
{
    return ClassChainIsKindOf(m_classChain, name);
}

std::string CRs232DeviceInfo::DeviceInfoTypeName() const
{
    return ClassChainTypeName(m_classChain);
}

}  // namespace arvo
