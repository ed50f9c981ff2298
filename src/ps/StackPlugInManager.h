// src/ps/StackPlugInManager.h
#pragma once

// The hot-plug manager of a serial protocol stack: the interfaces the stack watches, the settle
// time after a plug event, and the refresh of the watched interfaces' port lists through the
// stack under the cross-process semaphore "Dravo-InterfacePlugInManager-Update". The interface
// layer supplies, through the creator, the subclass that listens for device changes and calls
// Update once the settle time has passed; the base watches without listening.

#include "platform/QorSemaphore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CProtocolStackBase;

inline constexpr const char* k_PlugInUpdateSemaphoreName = "Dravo-InterfacePlugInManager-Update";
inline constexpr uint32_t k_PlugInDefaultSettleTimeMs = 100;

class CStackPlugInManager {
public:
    using Creator = std::function<std::unique_ptr<CStackPlugInManager>(CProtocolStackBase& owner)>;

    explicit CStackPlugInManager(CProtocolStackBase& owner);
    CStackPlugInManager(const CStackPlugInManager&) = delete;
    CStackPlugInManager& operator=(const CStackPlugInManager&) = delete;
    virtual ~CStackPlugInManager();

    /// Watches the interface (once) and makes sure the monitor runs.
    void AddInterface(const std::string& interfaceName);
    /// The same for the interface of a single port.
    void AddInterfacePort(const std::string& interfaceName, const std::string& portName);
    /// Refreshes every watched interface through the owner stack under the update semaphore;
    /// false when the semaphore cannot be taken.
    bool Update();
    /// Ends the monitoring; nothing in the base.
    virtual void StopMonitor();

    void SetSettleTime(uint32_t settleTimeMs);
    uint32_t GetSettleTime() const;
    void SetInstanceId(int32_t instanceId);
    int32_t GetInstanceId() const;
    std::vector<std::string> GetWatchedInterfaces() const;

    /// The installed creator's manager for the owner, else a base manager.
    static std::unique_ptr<CStackPlugInManager> Create(CProtocolStackBase& owner);
    /// Installs the creator that Create uses (none clears it) and returns the one it replaces.
    static Creator SetCreator(Creator creator);

protected:
    /// Called when the first interface is watched; nothing in the base.
    virtual void StartMonitor();

private:
    CProtocolStackBase& m_owner;
    CQorSemaphore m_updateSemaphore;
    mutable std::mutex m_mutex;  // the monitor thread reads what the stack writes
    std::vector<std::string> m_watchedInterfaces;
    uint32_t m_settleTimeMs = k_PlugInDefaultSettleTimeMs;
    int32_t m_instanceId = 0;
};

}  // namespace arvo
