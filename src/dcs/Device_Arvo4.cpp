// src/dcs/Device_Arvo4.cpp
#include "dcs/Device_Arvo4.h"

namespace arvo {

CDevice_Arvo4::CDevice_Arvo4() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kArvo4))
{}

std::unique_ptr<CDeviceBase> CDevice_Arvo4::Clone() const
{
    return std::make_unique<CDevice_Arvo4>(*this);
}

bool CDevice_Arvo4::GetProtocolStackNames(std::vector<std::string>& names)
{
    return CDeviceFamilyBase::GetProtocolStackNames(GetDeviceFamily(EDeviceFamily::kArvo4), names);
}

bool CDevice_Arvo4::CreateGateway(const std::string& protocolStackName, std::unique_ptr<CGateway>& gateway)
{
    return CDeviceFamilyBase::CreateGateway(GetDeviceFamily(EDeviceFamily::kArvo4), protocolStackName, gateway);
}

// Reports as the ARVO4 it is built as.
CDevice_Orbik::CDevice_Orbik()
{
    SetName("ORBIK");
}

std::unique_ptr<CDeviceBase> CDevice_Orbik::Clone() const
{
    return std::make_unique<CDevice_Orbik>(*this);
}

}  // namespace arvo
