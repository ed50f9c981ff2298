// src/gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h
#pragma once

// The gateways that the "PLC 2" virtual device places between an application-layer key handle
// and an ARVO2 P controller (or a node on a network behind it): object dictionary, CAN, NMT
// and LSS services, identity, device errors, inputs and outputs, node settings, and the PLC
// services (program control, variables by name from the program's variable-information file,
// process elements and images). CGatewayPlc2ToBrel2 is the class the virtual device builds; it
// only names itself.

#include "gateways/vcs_dcs/brel2/GatewayVCStoBrel2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CVariableInfoFile;

class CGatewayPlcToBrel2 : public CGatewayVCStoBrel2 {
public:
    CGatewayPlcToBrel2();
    ~CGatewayPlcToBrel2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- handlers of the dispatch table ----
    bool GetSerialNumberCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetObjectCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool RequestCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ScanningResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceErrorCodeCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetAnalogInputCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceNameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path);
    // PLC services
    bool ProgramControlCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetPlcStatusCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool InitVariableTableCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetVariableCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetVariableCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetProcessInputCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetProcessOutputCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetProcessInputBitCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetProcessOutputBitCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetProcessInputImageCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetProcessOutputImageCase(CCommandRoot& command, const DeviceLayerPath& path);

    /// A process element type: its size and the objects whose subindex n is element n.
    struct SProcessElement {
        uint8_t size = 0;
        uint16_t inputObject = 0;
        uint16_t outputObject = 0;
    };

protected:
    /// Runs the processing frame (layer check, trace under `traceName`, dispatch).
    bool ProcessTraced(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                       uint64_t transactionHandle, const std::string& traceName);

private:
    /// Restore ("load" to the restore object at `subIndex`); the frame timeout is put back when asked and read.
    bool LoadCase(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex, bool restoreFrameTimeout);
    /// Looks the variable up and, when `select`, writes its selection address to the controller;
    /// false with the error set. A missing table or name is told whatever went wrong before.
    bool SelectVariable(const DeviceLayerPath& path, SObjectAddress address, const std::string& name, bool select,
                        CErrorInfo& errorInfo);
    /// The node and the element type of an element command; false for element 0 or an unknown type.
    bool LookUpElement(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                       SProcessElement& element, CErrorInfo& errorInfo) const;

    std::unique_ptr<CVariableInfoFile> m_variableInfoFile;  // absent until the first "InitVariableTable"
};

class CGatewayPlc2ToBrel2 final : public CGatewayPlcToBrel2 {
public:
    CGatewayPlc2ToBrel2();
    ~CGatewayPlc2ToBrel2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool InitErrorHandling() override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
};

}  // namespace arvo
