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

CRs232DeviceInfoHandling::~CRs232DeviceInfoHandling()
{
    DeleteListRecords(m_deviceInfos);
}

const CRs232DeviceInfo* CRs232DeviceInfoHandling::FindDeviceInfo(const std::string& portName) const
{
    for (const std::unique_ptr<CRs232DeviceInfo>& record : m_deviceInfos) {
        if (record->GetPortName() == portName) {
            return record.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
