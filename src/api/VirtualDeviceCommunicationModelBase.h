// src/api/VirtualDeviceCommunicationModelBase.h
#pragma once

// The one object through which the exports reach the layer stack. It owns the application-layer
// manager, the dialog manager and the journal, and forwards almost every call to the manager;
// it adds the "ARVO2_USB" protocol-stack alias on opening, the error-text and library-version
// queries and command execution inside a journal transaction. Without a manager every
// forwarding operation answers 0 and writes nothing. It takes no lock of its own.

#include "core/CommandJournal.h"
#include "vcs/CommunicationModelInterface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CJournalTime;
class CLayerParameterStack;
class CVirtualCommandSet_DialogManager;
class CVirtualCommandSet_Manager;

class CVirtualDeviceCommunicationModelBase : public CCommunicationModelInterface {
public:
    CVirtualDeviceCommunicationModelBase();
    CVirtualDeviceCommunicationModelBase(const CVirtualDeviceCommunicationModelBase&) = delete;
    CVirtualDeviceCommunicationModelBase& operator=(const CVirtualDeviceCommunicationModelBase&) = delete;
    /// Deletes the dialog manager, then the manager, then the journal; closes no device.
    ~CVirtualDeviceCommunicationModelBase() override;

    // Opening, closing and key handles. The open operations fail at once for a null out pointer
    // and write the key handle only when it is not 0.
    virtual bool OpenSubDevice(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                               uint64_t gatewayKeyHandle, uint64_t* keyHandle, CErrorInfo* errorInfo);
    virtual bool OpenDeviceOnProtocolStackHandle(std::string virtualDeviceName, std::string deviceName,
                                                 uint64_t protocolStackHandle, uint64_t* keyHandle,
                                                 CErrorInfo* errorInfo);
    virtual bool OpenDevice(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                            std::string interfaceName, std::string portName, uint64_t* keyHandle,
                            CErrorInfo* errorInfo);
    virtual bool UnregisterKeyHandle(uint64_t keyHandle, uint64_t value, CErrorInfo* errorInfo);
    virtual bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo);
    virtual bool UnregisterAllKeyHandles(uint64_t value, CErrorInfo* errorInfo);
    virtual bool CloseAllDevices(CErrorInfo* errorInfo);
    virtual bool AreAllDevicesClosed();
    virtual bool CloseAllSubDevices(uint64_t gatewayKeyHandle, CErrorInfo* errorInfo);
    virtual bool GetKeyHandleByParameters(std::string virtualDeviceName, std::string deviceName,
                                          const CLayerParameterStack& parameters, uint64_t* keyHandle,
                                          CErrorInfo* errorInfo);
    /// No alias is applied here: a path opened as "ARVO2_USB" is known as "DRAVO SERIAL V2".
    virtual bool GetKeyHandle(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                              std::string interfaceName, std::string portName, uint64_t* keyHandle,
                              CErrorInfo* errorInfo);
    virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle, CErrorInfo* errorInfo);
    virtual bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t* protocolStackHandle, CErrorInfo* errorInfo);

    // Texts; both work without a manager.
    /// The code's text and true; "Unknown Error" and false for a code without one.
    virtual bool GetErrorText(uint32_t errorCode, std::string* text);
    /// Product name and version text of the support library; true when both are non-empty.
    virtual bool GetLibraryVersion(std::string* productName, std::string* versionText);

    // Settings, name selections and names.
    virtual bool GetProtocolStackSettingsByNames(std::string virtualDeviceName, std::string deviceName,
                                                 std::string protocolStackName, std::string interfaceName,
                                                 uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool GetVirtualDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetDeviceNameSelection(std::string virtualDeviceName, std::vector<std::string>* names,
                                        CErrorInfo* errorInfo);
    virtual bool GetProtocolStackNameSelection(std::string virtualDeviceName, std::string deviceName,
                                               std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetInterfaceNameSelection(std::string virtualDeviceName, std::string deviceName,
                                           std::string protocolStackName, std::vector<std::string>* names,
                                           CErrorInfo* errorInfo);
    virtual bool GetPortNameSelection(std::string virtualDeviceName, std::string deviceName,
                                      std::string protocolStackName, std::string interfaceName,
                                      std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(std::string virtualDeviceName, std::string deviceName,
                                      std::string protocolStackName, std::string interfaceName, std::string portName,
                                      std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo);
    virtual bool ResetPortNameSelection(std::string virtualDeviceName, std::string deviceName,
                                        std::string protocolStackName, std::string interfaceName,
                                        CErrorInfo* errorInfo);
    virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                          CErrorInfo* errorInfo);
    virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                          CErrorInfo* errorInfo);
    virtual bool GetVirtualDeviceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    virtual bool GetDeviceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    virtual bool GetProtocolStackName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    virtual bool GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    virtual bool GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);

    // Commands, layer parameters and the journal.
    virtual bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle);
    virtual bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string* text);
    /// True without a manager; otherwise false only when the manager fails.
    virtual bool SetLockingMode(uint64_t keyHandle, uint8_t mode);
    /// Without journal (or manager) false at once, the command not run.
    virtual bool ExecuteCommandInTransaction(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionArgument);
    virtual bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal);
    virtual bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                  CErrorInfo* errorInfo);
    virtual bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                                  CErrorInfo* errorInfo);
    virtual bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name, const std::string& text,
                                           CErrorInfo* errorInfo);
    virtual bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                                  CErrorInfo* errorInfo);
    // The journal's own operations; each false (0) without a journal.
    virtual uint64_t JournalBeginTransaction(uint64_t keyHandle, uint64_t transactionArgument);
    virtual bool JournalEndTransaction(uint64_t transactionHandle);
    virtual bool JournalBeginCommand(CJournalTime& journalTime);
    virtual bool JournalEndCommand(CJournalTime& journalTime);
    virtual bool JournalAddApplicationCommand(uint64_t transactionHandle, const CCommandRoot& command);
    virtual bool JournalAddDeviceCommand(uint64_t transactionHandle, const CCommandRoot& command);
    virtual bool JournalAddProtocolCommand(uint64_t transactionHandle, const CCommandRoot& command);
    virtual bool JournalAddInterfaceCommand(uint64_t transactionHandle, const CCommandRoot& command);

    // Tracing and the open dialogs (through the dialog manager; false without it).
    virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo);
    virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);
    virtual bool OpenDeviceDlg(const std::vector<std::string>& virtualDeviceNames, uint64_t* keyHandle,
                               CErrorInfo* errorInfo);
    virtual bool OpenDriveDlg(std::string virtualDeviceName, const std::vector<std::string>& deviceNames,
                              uint64_t protocolStackKeyHandle, uint64_t* keyHandle, CErrorInfo* errorInfo);
    virtual bool OpenPlcDlg(std::string virtualDeviceName, const std::vector<std::string>& deviceNames,
                            uint64_t protocolStackKeyHandle, uint64_t* keyHandle, CErrorInfo* errorInfo);
    virtual bool OpenSubDeviceDlg(std::string virtualDeviceName, uint64_t gatewayKeyHandle, uint64_t* keyHandle,
                                  CErrorInfo* errorInfo);

    // The communication search dialogs (each built, shown and destroyed in the call; 0 when no
    // dialog could be shown). The holder forms take the starting key handle in and give the
    // settled one back.
    virtual int SearchCommunication(uint64_t* keyHandle, const CLayerParameterStack& parameters, std::string title,
                                    std::string virtualDeviceName, std::string deviceName,
                                    std::string protocolStackName, int mode);
    virtual int SearchCommunicationDlg(uint64_t* keyHandle, const CCommandRoot* probe, std::string title,
                                       std::string virtualDeviceName, std::string deviceName,
                                       std::string protocolStackName, int mode);
    virtual int SearchCommunicationDlgEx(uint64_t startKeyHandle, const CCommandRoot* probe, std::string title,
                                         const std::array<std::string, 5>& scope, uint64_t* keyHandle, int mode);
    /// Also scans every CAN node id of a "CANopen" setting; nodeId may be null.
    virtual int SearchCommunicationWholeCanIdRangeDlg(uint64_t startKeyHandle, const CCommandRoot* probe,
                                                      std::string title, const std::array<std::string, 5>& scope,
                                                      uint16_t* nodeId, uint64_t* keyHandle, int mode);
    /// Finds a CANopen node behind the open gateway and opens it; 1 when the dialog ran and its
    /// node id and key handle (0 when no node answered) were written, else 0.
    virtual int SearchSubCommunicationDlg(uint64_t gatewayKeyHandle, std::string title, uint64_t* keyHandle,
                                          uint8_t* nodeId, int mode, CErrorInfo* errorInfo);

    CVirtualCommandSet_Manager* GetVirtualCommandSetManager() const { return m_manager.get(); }
    CVirtualCommandSet_ManagerBase* GetApplicationLayerManager() const override;
    CVirtualCommandSet_DialogManager* GetDialogManager() const { return m_dialogManager.get(); }
    CModelJournal& GetJournal() { return m_journal; }

    /// The library file whose version block GetLibraryVersion reads.
    static const char* GetSupportLibraryFileName();

protected:
    /// "DRAVO SERIAL V2" for exactly "ARVO2_USB" (case counts), any other name unchanged.
    static std::string ApplyProtocolStackAlias(std::string protocolStackName);
    void SetVirtualCommandSetManager(std::unique_ptr<CVirtualCommandSet_Manager> manager);
    void SetDialogManager(std::unique_ptr<CVirtualCommandSet_DialogManager> dialogManager);

private:
    template <class DialogRun>
    bool RunOpenDialog(uint64_t* keyHandle, DialogRun&& run);

    // Declared in the order of destruction's reverse: the journal goes last.
    CModelJournal m_journal;
    std::unique_ptr<CVirtualCommandSet_Manager> m_manager;
    std::unique_ptr<CVirtualCommandSet_DialogManager> m_dialogManager;
};

}  // namespace arvo
