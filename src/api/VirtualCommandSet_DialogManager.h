// src/api/VirtualCommandSet_DialogManager.h
#pragma once

// The dialog side of the communication model: runs the modal dialogs in which a user chooses a
// communication path ("Open Device", "Open Drive Communication", "Open PLC Communication",
// "Open Subdevice") and opens the choice at once through the application-layer manager. Cancel
// gives 0 without an error. The timeout of the last "Open Device" choice is remembered and
// offered again. It takes no lock: the dialog exports serialise on their own lock.

#include "ui/model/OpenDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CErrorInfo;
class CVirtualCommandSet_Manager;

class CVirtualCommandSet_DialogManager {
public:
    CVirtualCommandSet_DialogManager() = default;
    virtual ~CVirtualCommandSet_DialogManager();

    /// The key handle of the path chosen and opened, or 0.
    uint64_t OpenDeviceDlg(CVirtualCommandSet_Manager* manager, const std::vector<std::string>& virtualDeviceNames,
                           CErrorInfo* errorInfo);
    /// The chosen device opened on the protocol-stack handle, its "NodeId" set; or 0.
    uint64_t OpenDriveDlg(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                          const std::vector<std::string>& deviceNames, uint64_t protocolStackKeyHandle,
                          CErrorInfo* errorInfo);
    uint64_t OpenPlcDlg(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                        const std::vector<std::string>& deviceNames, uint64_t protocolStackKeyHandle,
                        CErrorInfo* errorInfo);
    /// The sub-device chosen behind the gateway key handle, or 0.
    uint64_t OpenSubDeviceDlg(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                              uint64_t gatewayKeyHandle, CErrorInfo* errorInfo);

    // Records of the "Open Device" dialog, depth first in the manager's selection order; a level
    // without names ends its branch with a record whose remaining names are empty. False only
    // without manager or list.
    bool CollectDeviceSettings(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                               std::vector<CDeviceSettings>* records);
    bool CollectProtocolStackSettings(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                                      const std::string& deviceName, std::vector<CDeviceSettings>* records);
    bool CollectInterfaceSettings(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                                  const std::string& deviceName, const std::string& protocolStackName,
                                  std::vector<CDeviceSettings>* records);
    bool CollectPortSettings(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                             const std::string& deviceName, const std::string& protocolStackName,
                             const std::string& interfaceName, std::vector<CDeviceSettings>* records);
    bool AddPortSettings(CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName,
                         const std::string& deviceName, const std::string& protocolStackName,
                         const std::string& interfaceName, const std::string& portName,
                         std::vector<CDeviceSettings>* records);

    /// Sends "SetGatewaySetting" with the bit rate (decimal, or hexadecimal after "0x").
    bool SetGatewayCanBitRate(CVirtualCommandSet_Manager* manager, uint64_t gatewayKeyHandle,
                              const std::string& bitRate, CErrorInfo* errorInfo);
    /// True when the gateway's protocol stack is exactly "DRAVO_RS232" or "DRAVO SERIAL V2";
    /// another name records "Function not supported".
    bool IsSubDeviceGateway(CVirtualCommandSet_Manager* manager, uint64_t gatewayKeyHandle, CErrorInfo* errorInfo);

    uint32_t GetRememberedTimeout() const { return m_timeoutMs; }

private:
    uint64_t OpenNodeDlg(COpenDialogs::NodeDialog kind, CVirtualCommandSet_Manager* manager,
                         const std::string& virtualDeviceName, const std::vector<std::string>& deviceNames,
                         uint64_t protocolStackKeyHandle, CErrorInfo* errorInfo);

    uint32_t m_timeoutMs = 0;  // from the last "Open Device" choice
};

}  // namespace arvo
