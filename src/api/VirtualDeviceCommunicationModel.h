// src/api/VirtualDeviceCommunicationModel.h
#pragma once

// The communication model with a current device: one stored key handle and the operations that
// use it in place of a key-handle argument. A bulk close that succeeds also forgets it.

#include "api/VirtualDeviceCommunicationModelBase.h"

namespace arvo {

class CVirtualDeviceCommunicationModel : public CVirtualDeviceCommunicationModelBase {
public:
    CVirtualDeviceCommunicationModel();
    ~CVirtualDeviceCommunicationModel() override;

    /// Also sets the current key handle to 0 when the manager succeeds.
    bool CloseAllDevices(CErrorInfo* errorInfo) override;

    /// Only while there is no current device: opens the path and makes it current.
    virtual bool OpenCurrentDevice(std::string virtualDeviceName, std::string deviceName, std::string protocolStackName,
                                   std::string interfaceName, std::string portName, CErrorInfo* errorInfo);
    /// Closes the current device and forgets it on success.
    virtual bool CloseCurrentDevice(CErrorInfo* errorInfo);
    virtual bool GetCurrentProtocolStackSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool SetCurrentProtocolStackSettings(uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                                 CErrorInfo* errorInfo);
    virtual bool GetCurrentVirtualDeviceName(std::string* name, CErrorInfo* errorInfo);
    virtual bool GetCurrentDeviceName(std::string* name, CErrorInfo* errorInfo);
    virtual bool GetCurrentProtocolStackName(std::string* name, CErrorInfo* errorInfo);
    virtual bool GetCurrentInterfaceName(std::string* name, CErrorInfo* errorInfo);
    virtual bool GetCurrentPortName(std::string* name, CErrorInfo* errorInfo);
    virtual bool IsCurrentDeviceOpen();
    /// Stores the key handle without any check.
    virtual bool SetCurrentKeyHandle(uint64_t keyHandle);
    /// Writes the current key handle (also 0); false only for a null out pointer.
    virtual bool GetCurrentKeyHandle(uint64_t* keyHandle);
    /// Hook for a model that adds layer parameters of the current device; false here.
    virtual bool GetCurrentLayerParameterStack(CLayerParameterStack& parameters, uint64_t value);
    virtual bool ExecuteCurrentCommand(CCommandRoot* command, uint64_t transactionHandle);
    virtual bool GetCurrentCommandInfo(int32_t layer, std::string* text);
    virtual bool SetCurrentLockingMode(uint8_t mode);
    virtual bool ExecuteCurrentCommandInTransaction(CCommandRoot* command, uint64_t transactionArgument);
    virtual uint64_t JournalBeginCurrentTransaction(uint64_t transactionArgument);
    virtual bool EnableCurrentTracing(std::string fileName, CErrorInfo* errorInfo);
    virtual bool DisableCurrentTracing(CErrorInfo* errorInfo);

    // The searches on the current device.
    /// 0 here: this model has no layer parameters of a current device to probe with.
    virtual int SearchCurrentCommunication(std::string title, std::string virtualDeviceName, std::string deviceName,
                                           std::string protocolStackName, int mode);
    /// The key handle the dialog settles on becomes the current one.
    virtual int SearchCurrentCommunicationDlg(const CCommandRoot* probe, std::string title,
                                              std::string virtualDeviceName, std::string deviceName,
                                              std::string protocolStackName, int mode);
    virtual int SearchCurrentCommunicationDlgEx(const CCommandRoot* probe, std::string title,
                                                const std::array<std::string, 5>& scope, uint64_t* keyHandle, int mode);
    virtual int SearchCurrentCommunicationWholeCanIdRangeDlg(const CCommandRoot* probe, std::string title,
                                                             const std::array<std::string, 5>& scope,
                                                             uint16_t* nodeId, uint64_t* keyHandle, int mode);

private:
    uint64_t m_currentKeyHandle = 0;  // 0: no current device
};

}  // namespace arvo
