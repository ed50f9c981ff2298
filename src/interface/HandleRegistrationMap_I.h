// src/interface/HandleRegistrationMap_I.h
#pragma once

// The key handles of the interface layer: per opened port, a registration with its own copies
// of the interface and the port and a lock of its own. Interface managers of one manager id share
// one registry, so a port opened through two protocol stacks has one key handle.
//
// Threads: the directory and each registration list have a mutex of their own, held only for
// list work (never while waiting for a registration lock or calling into an interface); the
// lookup by key handle of every command reads the list without taking it (platform/
// ReadMostlyMutex.h). A
// registration is shared: whoever found it may keep using it after it left the list, and it only
// changes (it is freed) under its own lock, so a holder of that lock sees it whole. A new
// registration is published already locked by the thread that opens its port.

#include "platform/ReadMostlyMutex.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CErrorHandling;
class CErrorInfo;
class CInterfaceBase;
class CPortBase;
class CQorCriticalSectionEx;

inline constexpr uint64_t k_FirstInterfaceKeyHandle = 0x10001;

class CHandleRegistration_I {
public:
    /// A registration of clones; its names are fixed here, its key when it joins a list.
    CHandleRegistration_I(std::unique_ptr<CInterfaceBase> interfaceClone, std::unique_ptr<CPortBase> portClone,
                          std::string portName);
    CHandleRegistration_I(const CHandleRegistration_I&) = delete;
    CHandleRegistration_I& operator=(const CHandleRegistration_I&) = delete;
    virtual ~CHandleRegistration_I();

    /// 0 while free.
    uint64_t GetKeyHandle() const { return m_keyHandle; }
    /// Null while free; use only while holding the lock.
    CInterfaceBase* GetInterface() const { return m_interface.get(); }
    CPortBase* GetPort() const { return m_port.get(); }
    bool IsFree() const { return !m_interface || !m_port; }
    /// A key that hot plug lost: no port behind it, but the number stays taken until its holder
    /// closes it, so that no other port is handed a key somebody still uses.
    bool IsReserved() const { return m_reserved; }
    const std::string& GetInterfaceName() const { return m_interfaceName; }
    const std::string& GetPortName() const { return m_portName; }
    int32_t GetInterfaceId() const { return m_interfaceId; }

    /// Registered and not reserved, of an equal interface (name byte for byte and id), with that
    /// port name (byte for byte).
    bool IsRegistrationOf(const CInterfaceBase* interface, const std::string& portName) const;
    /// Of an equal interface, whatever port.
    bool IsOfInterface(const CInterfaceBase* interface) const;

    /// Takes the lock for the calling thread unless it holds it; waits without limit.
    bool Lock();
    /// Releases the calling thread's hold, however often it locked.
    bool Unlock();
    bool IsLocked() const;
    CQorCriticalSectionEx& GetLock() const { return *m_lock; }
    void SetLockingModeFlag(bool flag);
    /// Set once its port has been opened; a registration still opening is held by the opener.
    bool IsOpen() const { return m_open; }
    void SetOpen() { m_open = true; }

private:
    friend class CHandleRegistrationMap_I;
    /// Deletes the clones; key 0. Only under the lock.
    void Free();

    uint64_t m_keyHandle = 0;
    std::unique_ptr<CInterfaceBase> m_interface;
    std::unique_ptr<CPortBase> m_port;
    std::unique_ptr<CQorCriticalSectionEx> m_lock;
    // Fixed at registration, so that list walks never touch the clones other threads work on.
    std::string m_interfaceName;
    int32_t m_interfaceId = 0;
    std::string m_portName;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_reserved{false};
};

using RegistrationPtr = std::shared_ptr<CHandleRegistration_I>;

class CHandleRegistrationMap_I {
public:
    // One directory entry: the registry of a manager id and the managers that hold it.
    class CSingleton {
    public:
        CSingleton();
        virtual ~CSingleton();

        std::unique_ptr<CHandleRegistrationMap_I> registry;
        std::vector<const void*> owners;  // each interface manager once
    };

    CHandleRegistrationMap_I();
    CHandleRegistrationMap_I(const CHandleRegistrationMap_I&) = delete;
    CHandleRegistrationMap_I& operator=(const CHandleRegistrationMap_I&) = delete;
    virtual ~CHandleRegistrationMap_I();

    /// The registry of the manager id, made on first use; the owner is recorded once.
    static CHandleRegistrationMap_I* GetInstance(int32_t managerId, const void* owner);
    /// Drops the owner; the last owner takes the registry with it. False when it was no owner.
    static bool ReleaseInstance(int32_t managerId, const void* owner);

    bool InitErrorHandling();

    struct SRegisterResult {
        RegistrationPtr registration;  // null when nothing could be registered
        bool created = false;          // a new registration, held by the calling thread
    };
    /// The registration of an equal interface with that port name when there is one; else a new
    /// one of clones of both, in the first free place (key 0x10001 + its place).
    SRegisterResult Register(const CInterfaceBase& interface, const CPortBase& port, const std::string& portName);
    /// Frees the registration, whose lock the calling thread must hold; false when it was free.
    bool Unregister(const RegistrationPtr& registration);
    /// Deletes the clones of a registration whose port was lost but keeps its key taken (see
    /// IsReserved); its lock the calling thread must hold. False when it was free.
    bool Reserve(const RegistrationPtr& registration);
    /// Gives a registration new clones under the same key (a port opened again after hot plug);
    /// its lock the calling thread must hold. False, nothing changed, when it is free or a clone is missing.
    bool ReplaceClones(const RegistrationPtr& registration, std::unique_ptr<CInterfaceBase> interfaceClone,
                       std::unique_ptr<CPortBase> portClone);
    /// The registration of a key handle; null for 0, an unknown or a freed key.
    RegistrationPtr FindRegistration(uint64_t keyHandle) const;
    /// The key of the registration of an equal interface with that port name, or 0.
    uint64_t FindKeyHandle(const CInterfaceBase* interface, const std::string& portName) const;
    /// A registration of an equal interface (an interface opened for another port), or null.
    RegistrationPtr FindRegistrationOfInterface(const CInterfaceBase* interface) const;
    size_t CountRegistrationsOf(const CInterfaceBase* interface) const;
    /// The registrations in list order, free ones included.
    std::vector<RegistrationPtr> GetRegistrations() const;
    bool HasRegisteredKeyHandle() const;
    /// Empties the list when every registration is free, so that numbering starts again.
    bool RemoveFreeRegistrations();

    /// Last match wins; names compared without regard to case. False when none matched both, with
    /// interfaceMatched telling whether some interface name did.
    bool FindKeyHandleByNames(const std::string& interfaceName, const std::string& portName, uint64_t& keyHandle,
                              bool& interfaceMatched) const;

    /// The port names of the flagged ports of that interface name (exact).
    bool GetReopenPortNames(const std::string& interfaceName, std::vector<std::string>& portNames) const;
    bool ResetReopenFlag(const std::string& interfaceName, const std::string& portName);

    // Settings of the registered interface's gateway (layer 1) or the port's (layer 0); other
    // layers and unknown keys give false without error, a refused setting "Bad parameter".
    bool SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo);
    bool SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                          CErrorInfo* errorInfo);
    bool GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo);
    bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                          CErrorInfo* errorInfo);

private:
    using GatewayWork = std::function<bool(class CGatewayIToDrv&)>;
    bool RunOnSettingsGateway(int32_t layer, uint64_t keyHandle, CErrorInfo* errorInfo, const GatewayWork& work);
    RegistrationPtr FindRegistrationLocked(const CInterfaceBase* interface, const std::string& portName) const;
    void ReportBadParameter(CErrorInfo* errorInfo) const;

    std::unique_ptr<CErrorHandling> m_errorHandling;
    mutable CReadMostlyMutex m_listMutex;
    std::vector<RegistrationPtr> m_registrations;  // place p holds key 0x10001 + p, or a free one
};

}  // namespace arvo
