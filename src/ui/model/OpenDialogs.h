// src/ui/model/OpenDialogs.h
#pragma once

// What the dialog manager needs of the open dialogs, which belong to the user-interface layer:
// the settings records the "Open Device" dialog offers, one interface per dialog (run modally,
// then read the choice) and the place where the user interface installs its dialogs. While none
// is installed a dialog cannot be made, and every open operation answers as a cancelled dialog.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CVirtualCommandSet_ManagerBase;

// Dialog result of "Open"; any other result is a cancel.
inline constexpr int k_DialogResult_Open = 1;

// Bit rate and timeout (milliseconds) of one protocol-stack setting.
struct CProtocolStackSettings {
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
};

// One path the "Open Device" dialog offers: its five names (virtual device, device, protocol
// stack, interface, port), its default settings and one further setting per offered bit rate.
class CDeviceSettings {
public:
    CDeviceSettings();
    void SetNames(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                  std::string interfaceName, std::string portName);

    /// Empties the list of offered bit rates.
    void DeleteBaudrateSettings() { m_furtherSettings.clear(); }

    // Copies are deep: a copy holds settings of its own, equal in value.
    std::array<std::string, 5> m_names;  // a new record holds five single blanks
    CProtocolStackSettings m_settings;
    std::vector<CProtocolStackSettings> m_furtherSettings;
};

// The "Open Device" dialog: cascading lists of the records' names, a bit rate and a timeout.
class COpenDeviceDlgInterface {
public:
    struct Input {
        std::vector<CDeviceSettings> records;  // the dialog keeps its own copies
        std::vector<std::string> virtualDeviceNames;
        std::array<std::string, 4> initialNames;  // device, protocol stack, interface, port
        uint32_t initialBaudrate = 0;
        uint32_t timeoutMs = 0;
    };
    struct Choice {
        std::array<std::string, 5> names;
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
    };
    virtual ~COpenDeviceDlgInterface();
    virtual void Init(const Input& input) = 0;
    virtual int DoModal() = 0;
    virtual Choice GetChoice() const = 0;
};

// The "Open Drive Communication" and "Open PLC Communication" dialogs: a name and a node id.
class COpenNodeDlgInterface {
public:
    struct Choice {
        std::string deviceName;
        uint8_t nodeId = 0;
    };
    virtual ~COpenNodeDlgInterface();
    virtual void Init(const std::vector<std::string>& deviceNames) = 0;
    virtual int DoModal() = 0;
    virtual Choice GetChoice() const = 0;
};

// The "Open Subdevice" dialog: a device name, a protocol stack name and a bit-rate text.
class COpenSubDeviceDlgInterface {
public:
    struct Input {
        std::vector<std::string> deviceNames;
        std::vector<std::string> protocolStackNames;
        std::vector<std::string> bitRates;
    };
    struct Choice {
        std::string deviceName;
        std::string protocolStackName;
        std::string bitRate;
    };
    virtual ~COpenSubDeviceDlgInterface();
    virtual void Init(const Input& input) = 0;
    virtual int DoModal() = 0;
    virtual Choice GetChoice() const = 0;
};

// Where the user interface installs its dialogs; each creator gets the manager the dialog is for.
class COpenDialogs {
public:
    enum class NodeDialog { Drive, Plc };
    using DeviceDialogCreator = std::function<std::unique_ptr<COpenDeviceDlgInterface>(CVirtualCommandSet_ManagerBase*)>;
    using NodeDialogCreator =
        std::function<std::unique_ptr<COpenNodeDlgInterface>(NodeDialog, CVirtualCommandSet_ManagerBase*)>;
    using SubDeviceDialogCreator =
        std::function<std::unique_ptr<COpenSubDeviceDlgInterface>(CVirtualCommandSet_ManagerBase*)>;

    /// Null while no user interface installed the dialog.
    static std::unique_ptr<COpenDeviceDlgInterface> CreateOpenDeviceDlg(CVirtualCommandSet_ManagerBase* manager);
    static std::unique_ptr<COpenNodeDlgInterface> CreateOpenNodeDlg(NodeDialog kind,
                                                                    CVirtualCommandSet_ManagerBase* manager);
    static std::unique_ptr<COpenSubDeviceDlgInterface> CreateOpenSubDeviceDlg(CVirtualCommandSet_ManagerBase* manager);

    // Each installs its creator (none removes it) and returns the one it replaces.
    static DeviceDialogCreator SetOpenDeviceDlgCreator(DeviceDialogCreator creator);
    static NodeDialogCreator SetOpenNodeDlgCreator(NodeDialogCreator creator);
    static SubDeviceDialogCreator SetOpenSubDeviceDlgCreator(SubDeviceDialogCreator creator);
};

}  // namespace arvo
