// src/dcs/DeviceFamilies.cpp
#include "dcs/DeviceFamilies.h"

namespace arvo {

CDevice_Arvo::CDevice_Arvo() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kArvo))
{}

std::unique_ptr<CDeviceBase> CDevice_Arvo::Clone() const
{
    return std::make_unique<CDevice_Arvo>(*this);
}

CDevice_Arvo2::CDevice_Arvo2() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kArvo2))
{}

std::unique_ptr<CDeviceBase> CDevice_Arvo2::Clone() const
{
    return std::make_unique<CDevice_Arvo2>(*this);
}

CDevice_Arvo3::CDevice_Arvo3() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kArvo3))
{}

std::unique_ptr<CDeviceBase> CDevice_Arvo3::Clone() const
{
    return std::make_unique<CDevice_Arvo3>(*this);
}

CDevice_Brel::CDevice_Brel() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kBrel))
{}

std::unique_ptr<CDeviceBase> CDevice_Brel::Clone() const
{
    return std::make_unique<CDevice_Brel>(*this);
}

CDevice_Brel2::CDevice_Brel2() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kBrel2))
{}

std::unique_ptr<CDeviceBase> CDevice_Brel2::Clone() const
{
    return std::make_unique<CDevice_Brel2>(*this);
}

CDevice_Zelta::CDevice_Zelta() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kZelta))
{}

std::unique_ptr<CDeviceBase> CDevice_Zelta::Clone() const
{
    return std::make_unique<CDevice_Zelta>(*this);
}

CDevice_Pelira::CDevice_Pelira() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kPelira))
{}

std::unique_ptr<CDeviceBase> CDevice_Pelira::Clone() const
{
    return std::make_unique<CDevice_Pelira>(*this);
}

CDevice_Vosk::CDevice_Vosk() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kVosk))
{}

std::unique_ptr<CDeviceBase> CDevice_Vosk::Clone() const
{
    return std::make_unique<CDevice_Vosk>(*this);
}

CDevice_Yelvo::CDevice_Yelvo() : CDeviceFamilyBase(GetDeviceFamily(EDeviceFamily::kYelvo))
{}

std::unique_ptr<CDeviceBase> CDevice_Yelvo::Clone() const
{
    return std::make_unique<CDevice_Yelvo>(*this);
}

bool CDevice_Arvo2::GetProtocolStackNames(std::vector<std::string>& names)
{
    return CDeviceFamilyBase::GetProtocolStackNames(GetDeviceFamily(EDeviceFamily::kArvo2), names);
}

bool CDevice_Arvo2::CreateGateway(const std::string& protocolStackName, std::unique_ptr<CGateway>& gateway)
{
    return CDeviceFamilyBase::CreateGateway(GetDeviceFamily(EDeviceFamily::kArvo2), protocolStackName, gateway);
}

}  // namespace arvo
