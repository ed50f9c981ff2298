// src/interface/DeviceInfoHandling.cpp
#include "interface/DeviceInfoHandling.h"

namespace arvo {

CDeviceInfoHandlingBase::~CDeviceInfoHandlingBase() = default;

std::string CNiDeviceInfoHandling::GetDriverName(const std::string& /*interfaceName*/) const
{
    return {};
}

std::string CIxxatDeviceInfoHandling::GetDriverName(const std::string& /*interfaceName*/) const
{
    return {};
}

void CUsbDeviceInfoHandling::ClearDeviceInfos() {}

bool CUsbDeviceInfoHandling::WriteDeviceTable()
{
    return true;
}

}  // namespace arvo
