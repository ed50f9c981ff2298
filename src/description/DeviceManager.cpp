// src/description/DeviceManager.cpp
#include "description/DeviceManager.h"

#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/ParameterCommError.h"

namespace arvo {

CDeviceManager::CDeviceManager()
    : m_edsDevice(std::make_unique<CEdsDevice>()), m_esiDevice(std::make_unique<CEsiDevice>())
{}

CDeviceManager::~CDeviceManager() = default;

void CDeviceManager::Clear()
{
    m_commErrors.clear();
    m_dataRecorders.clear();
    if (m_edsDevice) {
        m_edsDevice->Clear();
    }
}

}  // namespace arvo
