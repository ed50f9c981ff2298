// src/paramexport/ImportPlanRecorder.h
#pragma once

// The wrapper a device's write pass runs against while its import plan is made: every read and
// every question about the link goes to the device's own wrapper (so what a rule reads is read
// before the first write), every write becomes a step of the plan and answers success, and a
// storage command is refused (a write pass never stores).

#include "paramexport/ExportImportCommunicationWrapper.h"

#include <cstdint>
#include <string>

namespace arvo {

class CImportWritePlan;

class CImportPlanRecorder : public CExportImportCommunicationWrapperBase {
public:
    CImportPlanRecorder(CExportImportCommunicationWrapperBase& device, CImportWritePlan& plan);

    /// The plan a wrapper records into; null for a wrapper that talks to a device.
    static CImportWritePlan* PlanOf(CExportImportCommunicationWrapperBase* wrapper);

    bool GetDeviceName(std::string& name) override { return m_device.GetDeviceName(name); }
    bool GetProtocolStackName(std::string& name) override { return m_device.GetProtocolStackName(name); }
    bool GetInterfaceName(std::string& name) override { return m_device.GetInterfaceName(name); }
    bool GetNodeId(uint16_t& nodeId) override { return m_device.GetNodeId(nodeId); }
    bool GetRemoteNetworkId(uint32_t& networkId) override { return m_device.GetRemoteNetworkId(networkId); }
    bool GetNetworkName(std::string& name) override { return m_device.GetNetworkName(name); }
    bool GetCanBitRate(uint16_t& kbitPerSecond) override { return m_device.GetCanBitRate(kbitPerSecond); }
    bool ReadSerialNumber(uint8_t (&serialNumber)[4]) override { return m_device.ReadSerialNumber(serialNumber); }
    bool SetLayerParameterStack(const CLayerParameterStack& stack) override;
    bool ClearLayerParameterStack() override;
    /// Read from the device now, and kept in the plan.
    bool ReadObjectEntry(CObjectEntry* entry, uint32_t* errorCode) override;
    /// A step of the plan, as the device's wrapper would write it: an unwritable or empty entry
    /// is no step; a value of another length than its type's is a problem of the plan.
    bool WriteObjectEntry(CObjectEntry* entry, uint32_t* errorCode) override;
    bool ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size, uint32_t* errorCode) override;
    bool WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size, uint32_t* errorCode) override;
    bool ReadParameterEntry(CParameterEntry* entry, uint32_t* errorCode) override;
    bool WriteParameterEntry(CParameterEntry* entry, uint32_t* errorCode) override;
    bool Restore(uint32_t* errorCode) override;
    bool Store(uint32_t* errorCode) override;
    bool ResetDevice(uint32_t* errorCode) override;
    bool ClearDeviceErrors(uint32_t* errorCode) override;
    /// A step of the plan.
    bool GotoSafeState(uint32_t* errorCode) override;
    bool GetVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion, uint16_t* applicationNumber,
                    uint16_t* applicationVersion, uint32_t* errorCode) override
    {
        return m_device.GetVersion(softwareVersion, hardwareVersion, applicationNumber, applicationVersion, errorCode);
    }
    bool GetHardwareVersion(uint16_t* hardwareVersion, uint32_t* errorCode) override
    {
        return m_device.GetHardwareVersion(hardwareVersion, errorCode);
    }
    bool SearchCommunication(bool showMessages) override;
    bool GetErrorText(uint32_t errorCode, std::string& text) override { return m_device.GetErrorText(errorCode, text); }

private:
    // Refuses what a write pass never does, with the reason in the plan.
    bool Refuse(const char* what);

    CExportImportCommunicationWrapperBase& m_device;
    CImportWritePlan& m_plan;
};

}  // namespace arvo
