// src/ps/StackPlugInManager.h
#pragma once

// The hot-plug manager of a serial protocol stack: the interfaces the stack watches, the settle
// time after a plug event, and the refresh of the watched interfaces' port lists through the
// stack. Layer wiring installs, through the creator, the subclass that listens for device changes
// and updates under the cross-process semaphore "Dravo-InterfacePlugInManager-Update" once the
// settle time has passed; the base watches without listening.

#include "platform/QorSemaphore.h"

#include <chrono>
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
// How long a hot-plug update waits for the update semaphore before it runs without it, so that
// another process cannot hold hot plug up for ever.
inline constexpr std::chrono::milliseconds k_PlugInUpdateWaitBound{5000};

class CStackPlugInManager {
public:
    using Creator = std::function<std::unique_ptr<CStackPlugInManager>(CProtocolStackBase& owner)>;

    explicit CStackPlugInManager(CProtocolStackBase& owner);
    CStackPlugInManager(const CStackPlugInManager&) = delete;
    CStackPlugInManager& operator=(const CStackPlugInManager&) = delete;
    virtual ~CStackPlugInManager();

    // One watched interface; the driver name's two parts are recorded only.
    struct Entry {
        std::string interfaceName;
        std::string driverName;      // before the driver name's first blank
        std::string driverNameTail;  // after it
    };

    /// Watches the interface unless its name (case counts) is watched already, then makes sure
    /// the monitor runs; true when it was watched already or the monitor runs.
    bool AddInterface(const std::string& interfaceName);
    /// The same, recording the driver name the interface was set up with.
    bool AddInterfaceDriver(const std::string& interfaceName, const std::string& driverName);
    /// The same for the interface of a single port.
    bool AddInterfacePort(const std::string& interfaceName, const std::string& portName);
    /// The position of the first entry of exactly that name.
    bool FindInterface(const std::string& interfaceName, size_t* index) const;
    /// Makes the next USB enumeration walk the tree again and refreshes every watched interface
    /// through the owner stack, without the update semaphore (the stack's name selections run it
    /// so); the last refresh's result, true without watched interfaces.
    bool Update();
    /// Runs the work under the update semaphore, waiting for it at most the update-wait bound;
    /// when the bound runs out it says so in the log and runs the work all the same.
    bool RunUnderUpdateSemaphore(const std::function<bool()>& work);
    /// Ends the monitoring; true in the base.
    virtual bool StopMonitor();

    void SetSettleTime(uint32_t settleTimeMs);
    uint32_t GetSettleTime() const;
    void SetInstanceId(int32_t instanceId);
    int32_t GetInstanceId() const;
    void SetUpdateWaitBound(std::chrono::milliseconds bound);
    std::vector<std::string> GetWatchedInterfaces() const;
    std::vector<Entry> GetEntries() const;
    CProtocolStackBase& GetOwner() const { return m_owner; }

    /// The installed creator's manager for the owner, else a base manager.
    static std::unique_ptr<CStackPlugInManager> Create(CProtocolStackBase& owner);
    /// Installs the creator that Create uses (none clears it) and returns the one it replaces.
    static Creator SetCreator(Creator creator);

protected:
    /// Called when an interface is added; true in the base, which does not listen.
    virtual bool StartMonitor();
    bool HasWatchedInterfaces() const;

private:
    bool AddEntry(Entry entry);

    CProtocolStackBase& m_owner;
    CQorSemaphore m_updateSemaphore;
    mutable std::mutex m_mutex;  // the monitor thread reads what the stack writes
    std::vector<Entry> m_entries;
    uint32_t m_settleTimeMs = k_PlugInDefaultSettleTimeMs;
    int32_t m_instanceId = 0;
    std::chrono::milliseconds m_updateWaitBound = k_PlugInUpdateWaitBound;
};

}  // namespace arvo
