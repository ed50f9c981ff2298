// src/description/DeviceManager.cpp
#include "description/DeviceManager.h"

#include "description/CtoConfiguration.h"
#include "description/DeviceErrors.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/InputsOutputs.h"
#include "description/ParameterCommError.h"
#include "description/UserLevels.h"

namespace arvo {

CDeviceManager::CDeviceManager()
    : m_edsDevice(std::make_unique<CEdsDevice>()),
      m_esiDevice(std::make_unique<CEsiDevice>()),
      m_deviceErrors(std::make_unique<CDeviceErrors>()),
      m_deviceDiagnosis(std::make_unique<CDeviceDiagnosis>()),
      m_inputsOutputsList(std::make_unique<CInputsOutputsList>()),
      m_userLevels(std::make_unique<CUserLevels>()),
      m_ctoConfigurationList(std::make_unique<CCtoConfigurationList>())
{}

// Defined here because the header only forward-declares the part classes, and unique_ptr needs
// their full definitions to delete them.
CDeviceManager::~CDeviceManager() = default;

void CDeviceManager::Clear()
{
    // Clearing these two lists destroys their elements, so pointers to them must not be kept
    // across this call. The parts below are emptied in place instead, and pointers from
    // GetEdsDevice stay valid. They are tested for null because the members are public and a
    // caller may have moved them out.
    m_commErrors.clear();
    m_dataRecorders.clear();
    if (m_edsDevice) {
        m_edsDevice->Clear();
    }
    if (m_deviceErrors) {
        m_deviceErrors->Clear();
    }
    if (m_deviceDiagnosis) {
        m_deviceDiagnosis->Clear();
    }
    if (m_inputsOutputsList) {
        m_inputsOutputsList->Clear();
    }
    if (m_userLevels) {
        m_userLevels->Clear();
    }
    if (m_ctoConfigurationList) {
        m_ctoConfigurationList->m_configurations.clear();
    }
}

}  // namespace arvo
