// src/dcs/DeviceBase.h
#pragma once

// Base of the device-layer objects: one controller family under one device name. A device owns
// the protocol-stack managers of its paths and the device-to-protocol gateway of the stack in
// use, answers the name selections of the layers below, and runs device-layer commands by
// planting its gateway into them. Each opened path keeps a clone of the device, which carries a
// clone of the gateway but no protocol-stack manager.

#include "core/Gateway.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CErrorHandling;
class CErrorInfo;
class CLayerManagerBase;
class CProtocolStackManagerBase;

class CDeviceBase {
public:
    CDeviceBase();
    CDeviceBase& operator=(const CDeviceBase&) = delete;
    virtual ~CDeviceBase();

    /// A copy for a new key handle; null here.
    virtual std::unique_ptr<CDeviceBase> Clone() const;
    /// Same name (with case) and same manager id.
    virtual bool IsEqual(const CDeviceBase* other) const;

    // Name selections of the layers below, from the protocol-stack managers.
    virtual bool GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetInterfaceNameSelection(std::string protocolStackName, std::vector<std::string>& names,
                                           CErrorInfo* errorInfo);
    virtual bool GetPortNameSelection(std::string protocolStackName, std::string interfaceName,
                                      std::vector<std::string>& names, CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(std::string protocolStackName, std::string interfaceName, std::string portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    /// Copies the device name; false without out-text.
    virtual bool GetDeviceName(std::string* name) const;
    virtual bool ResetPortNameSelection(std::string protocolStackName, std::string interfaceName,
                                        CErrorInfo* errorInfo);

    /// Takes ownership of the manager; a manager held already is not added twice (true).
    virtual bool AddProtocolStackManager(CProtocolStackManagerBase* manager);
    /// Gives the ownership of the manager back to the caller (not deleted); false for none.
    virtual bool RemoveProtocolStackManager(CProtocolStackManagerBase* manager);
    virtual bool FindProtocolStackManagerByHandle(uint64_t protocolStackHandle, CProtocolStackManagerBase** manager);
    virtual bool FindProtocolStackManager(std::string protocolStackName, CProtocolStackManagerBase** manager);
    /// Asked when no manager of the list qualifies; none here.
    virtual bool FindProtocolStackManagerByHandleHook(uint64_t protocolStackHandle,
                                                      CProtocolStackManagerBase** manager);
    virtual bool FindProtocolStackManagerHook(std::string protocolStackName, CProtocolStackManagerBase** manager);

    // Path set-up; an empty stack name succeeds without doing anything.
    virtual bool InitProtocolStackPort(std::string protocolStackName, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo);
    virtual bool InitProtocolStackInterface(std::string protocolStackName, std::string interfaceName,
                                            CErrorInfo* errorInfo);
    virtual bool InitProtocolStack(std::string protocolStackName, CErrorInfo* errorInfo);
    /// Every stack of the family; false here.
    virtual bool InitProtocolStacks(CErrorInfo* errorInfo);
    virtual bool InitProtocolStackOverGateway(std::string protocolStackName, std::string gatewayDeviceName,
                                              std::string gatewayProtocolStackName, CErrorInfo* errorInfo);
    /// Builds the gateway for the stack, replacing the old one; false here.
    virtual bool InitGateway(std::string protocolStackName);
    virtual bool InitBaudrateSelection(std::string protocolStackName, std::string interfaceName,
                                       const std::vector<uint32_t>& selection);
    /// Hands the family's default bit rate and timeout of (stack, interface) to the manager;
    /// false here.
    virtual bool InitDefaultProtocolStackSettings(CProtocolStackManagerBase* manager, std::string protocolStackName,
                                                  std::string interfaceName);
    virtual bool SetDefaultProtocolStackSettings(std::string protocolStackName, std::string interfaceName,
                                                 uint32_t baudrate, uint32_t timeoutMs);
    virtual void InitJournal(CCommandJournal* journal);
    virtual void ResetJournal();
    /// Plants gateway and journal into the command for one Execute and clears them again. Final
    /// and inline (defined below), as the virtual device's: every device command runs through it.
    virtual bool ExecuteCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                uint64_t transactionHandle) final;
    /// The device's command-info document; false here.
    virtual bool GetCommandInfo(std::string* text);
    /// The gateway's locking mode; false without gateway.
    virtual bool SetLockingMode(int32_t mode);
    virtual bool InitErrorHandling();
    virtual bool DeleteErrorHandling();
    virtual bool SetManagerId(int32_t managerId);
    virtual bool IsProtocolStackNameSupported(std::string protocolStackName) const;

    /// The gateway's named setting from text; false without gateway.
    bool SetGatewayParameterText(std::string_view name, std::string_view text);
    /// The defaults of every interface of the stack; false when a step fails.
    bool InitDefaultSettings(CProtocolStackManagerBase* manager, std::string protocolStackName);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int32_t GetManagerId() const { return m_managerId; }
    CGateway* GetGateway() const { return m_gateway.get(); }
    CCommandJournal* GetJournal() const { return m_journal; }
    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }
    size_t GetProtocolStackManagerCount() const { return m_managers.size(); }

protected:
    /// Name, manager id and journal copied, the gateway cloned, no managers, own error handling.
    CDeviceBase(const CDeviceBase& other);

    /// Replaces the gateway (null leaves the device without one).
    void SetGateway(std::unique_ptr<CGateway> gateway);
    /// Gives the error handling a producer of this layer and name; false without error handling.
    bool InitErrorProducer(std::string producerName);
    void SetJournal(CCommandJournal* journal) { m_journal = journal; }
    /// Raises an error with the device's producer; nothing without error info.
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;

private:
    enum class PathKind { kStack, kInterface, kPort, kOverGateway };
    struct PathRequest {
        PathKind kind;
        std::string protocolStackName;
        std::string first;   // interface name, or gateway device name
        std::string second;  // port name, or gateway protocol-stack name
    };

    bool InitPath(const PathRequest& request, CErrorInfo* errorInfo);
    bool RunPathSetUp(CProtocolStackManagerBase& manager, const PathRequest& request, CErrorInfo* errorInfo);
    void GiveDefaultSettings(CProtocolStackManagerBase& manager, const PathRequest& request);
    bool HoldsManager(const CProtocolStackManagerBase* manager) const;

    std::string m_name;
    CCommandJournal* m_journal = nullptr;                                // not owned
    std::vector<std::unique_ptr<CProtocolStackManagerBase>> m_managers;  // each held once
    std::unique_ptr<CGateway> m_gateway;
    int32_t m_managerId = 0;
    std::unique_ptr<CErrorHandling> m_errorHandling;
};

[[gnu::always_inline]] inline bool CDeviceBase::ExecuteCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                               uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    return command->ExecuteThrough(m_gateway.get(), m_journal, lowerManager, lowerHandle, transactionHandle);
}

}  // namespace arvo
