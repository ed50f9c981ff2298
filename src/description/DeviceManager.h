// src/description/DeviceManager.h
#pragma once

#include <list>
#include <memory>

namespace arvo {

class CCtoConfigurationList;
class CDeviceDiagnosis;
class CDeviceErrors;
class CEdsDevice;
class CEsiDevice;
class CInputsOutputsList;
class CParameterCommError;
class CUserLevels;

// What the description reader needs of a data recorder once the whole description is read: to
// link its channels to its buffer or parameters and its triggers to its channels.
class CDataRecorderBase {
public:
    virtual ~CDataRecorderBase() = default;
    // True when everything was linked.
    virtual bool LinkChannels() = 0;
};

// The "DeviceManager" part of a device description: communication errors, data recorders, the
// CANopen and EtherCAT slave information, device errors, diagnosis histories, inputs and outputs,
// user levels and configure-to-order configurations.
class CDeviceManager {
public:
    CDeviceManager();
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;
    virtual ~CDeviceManager();

    // Empties the lists (errors, diagnosis, inputs and outputs, user levels, configure-to-order
    // configurations included) and resets the CANopen information; the EtherCAT slave information stays
    // as it is (a later description may not carry one).
    void Clear();

    CEdsDevice* GetEdsDevice() const { return m_edsDevice.get(); }
    CEsiDevice* GetEsiDevice() const { return m_esiDevice.get(); }

    std::list<std::unique_ptr<CParameterCommError>> m_commErrors;
    std::list<std::unique_ptr<CDataRecorderBase>> m_dataRecorders;
    std::unique_ptr<CEdsDevice> m_edsDevice;
    std::unique_ptr<CEsiDevice> m_esiDevice;  // every member 0 when made
    std::unique_ptr<CDeviceErrors> m_deviceErrors;
    std::unique_ptr<CDeviceDiagnosis> m_deviceDiagnosis;
    std::unique_ptr<CInputsOutputsList> m_inputsOutputsList;
    std::unique_ptr<CUserLevels> m_userLevels;
    std::unique_ptr<CCtoConfigurationList> m_ctoConfigurationList;
};

}  // namespace arvo
