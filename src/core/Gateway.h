// src/core/Gateway.h
#pragma once

// Base of every gateway, the joint between two layers: it takes a command of its source layer
// and carries it out with commands of its target layer. It owns its error producer, its named
// settings and a per-thread lock that serialises its handlers across threads without counting.

#include "core/CommandJournal.h"
#include "core/CommandRoot.h"
#include "core/LayerManagerBase.h"
#include "platform/QorCriticalSectionEx.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CErrorHandling;
class CParameterSet;

class CGateway {
public:
    CGateway();
    CGateway(const CGateway&) = delete;
    CGateway& operator=(const CGateway&) = delete;
    virtual ~CGateway();

    /// Null here; a concrete gateway returns a new one of its class with the same layers and a
    /// copy of the settings.
    virtual std::unique_ptr<CGateway> Clone() const;
    /// Does nothing and answers true here. A concrete gateway refuses a command or lower
    /// manager of another layer (false, command untouched), then runs the handler of the id
    /// under its lock; an id it does not handle leaves the status Idle and gives false.
    [[nodiscard]] virtual bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                              uint64_t lowerHandle, uint64_t transactionHandle);
    /// Stores the mode; mode 1 sets the lock's locking-mode flag, any other clears it.
    [[nodiscard]] virtual bool SetLockingMode(int32_t mode);
    /// A new error handling without producer; subclasses keep it and give it their producer.
    [[nodiscard]] virtual bool InitErrorHandling();
    [[nodiscard]] virtual bool InitParameterSet();
    /// False when a lock exists already.
    [[nodiscard]] virtual bool CreateLock();
    [[nodiscard]] virtual bool DeleteErrorHandling();
    [[nodiscard]] virtual bool DeleteParameterSet();
    /// False when there is no lock.
    [[nodiscard]] virtual bool DeleteLock();
    /// Hands the command's layer parameters on to the prebuilt lower commands; true here.
    [[nodiscard]] virtual bool InitLayerParameterStack(CCommandRoot* command);

    /// The producer name of the error handling; false, name unchanged, without one.
    bool GetLockOwnerName(std::string& name) const;
    // The lock's operations are always inline: each command asks them several times, and a
    // copy out of line costs more than the few loads they are.
    /// Takes the lock for the calling thread (at once when it holds it already); false without lock.
    [[gnu::always_inline]] bool Lock() { return m_lock && m_lock->Lock(); }
    /// As Lock, but waits at most the bound for another thread's hold to end; false then.
    bool LockFor(std::chrono::milliseconds bound);
    /// As LockFor with no time to wait: a free lock (or the thread's own) taken inline, without
    /// the call that a lock nobody holds, nearly every command's, does not need.
    [[gnu::always_inline]] bool TryLock()
    {
        static constexpr std::chrono::milliseconds k_NoWait{0};
        bool heldBefore = false;
        return m_lock && m_lock->Acquire(&k_NoWait, heldBefore);
    }
    /// True while the calling thread holds the lock.
    [[gnu::always_inline]] bool IsLocked() const { return m_lock && m_lock->IsLocked(); }
    /// Ends the calling thread's hold however often it locked; false when it held none.
    [[gnu::always_inline]] bool Unlock() { return m_lock && m_lock->Unlock(); }
    /// When the calling thread still holds the lock (a sequence left it locked), prepares the
    /// command for it and answers true.
    bool PrepareCommandIfLocked(CCommandRoot* command);

    // Named settings, found without regard to case; each false when the gateway has none.
    bool SetParameterData(std::string_view name, const void* data, uint32_t size);
    bool SetParameterText(std::string_view name, std::string_view text);
    /// Exact size only; on failure records "Bad parameter" in the given error info.
    bool GetParameterData(std::string_view name, void* buffer, uint32_t size, CErrorInfo* errorInfo) const;
    /// As GetParameterData, but a setting that holds no value yet answers its initial value.
    bool GetParameterDataOrInitial(std::string_view name, void* buffer, uint32_t size, CErrorInfo* errorInfo) const;
    bool GetParameterText(std::string_view name, std::string& text) const;

    int32_t GetSourceLayer() const { return m_sourceLayer; }
    int32_t GetTargetLayer() const { return m_targetLayer; }
    int32_t GetLockingMode() const { return m_lockingMode; }
    bool HasLock() const { return m_lock != nullptr; }
    /// The lock's locking-mode flag; false without lock.
    bool GetLockLockingModeFlag() const;
    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }
    CParameterSet* GetSettings() const { return m_settings.get(); }

protected:
    friend class CGatewayLockHold;  // takes the lock through LockAndPrepareCommand

    void SetLayers(int32_t sourceLayer, int32_t targetLayer);
    /// Step 1 of every ProcessCommand: true when a given command and a given lower manager are
    /// of this gateway's source and target layers. Inline: every hop of every call asks it.
    bool AcceptsLayers(const CCommandRoot* command, const CLayerManagerBase* lowerManager) const
    {
        if (command != nullptr && command->GetLayer() != m_sourceLayer) {
            return false;
        }
        return lowerManager == nullptr || lowerManager->GetLayer() == m_targetLayer;
    }
    /// Locks and prepares the command; false for a null command or when the lock fails.
    bool LockAndPrepareCommand(CCommandRoot* command)
    {
        if (command == nullptr || !Lock()) {
            return false;
        }
        // True must mean "locked": a false here after Lock would leave a lock that no hold knows
        // it took. The handler meets parameters that could not be handed on in its lower commands.
        (void)InitLayerParameterStack(command);
        return true;
    }
    /// Defines a text setting with its initial text; false when the name exists or no settings.
    bool DefineParameterText(std::string_view name, std::string_view initialText);
    /// For Clone: the other gateway's layers and a copy of its settings.
    void CopyLayersAndSettings(const CGateway& other);
    /// Replaces the producer of the error handling; false without error handling.
    bool InitErrorProducer(int32_t layer, std::string producerName);

private:
    using SettingRead = bool (CParameterSet::*)(std::string_view name, void* buffer, uint32_t size) const;
    bool ReadSetting(SettingRead read, std::string_view name, void* buffer, uint32_t size,
                     CErrorInfo* errorInfo) const;

    std::unique_ptr<CErrorHandling> m_errorHandling;
    std::unique_ptr<CParameterSet> m_settings;
    int32_t m_sourceLayer = 0;
    int32_t m_targetLayer = 0;
    int32_t m_lockingMode = 0;
    std::unique_ptr<CQorCriticalSectionEx> m_lock;  // null after DeleteLock
};

// ---- the run of a command on its planted gateway ----
// CCommandRoot's, defined here where the gateway is a complete type.

inline bool CCommandRoot::RunOnGateway(CGateway& gateway, CCommandJournal* journal, CLayerManagerBase* lowerManager,
                                       uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (journal != nullptr) [[unlikely]] {
        return RunOnGatewayJournaled(gateway, *journal, lowerManager, lowerHandle, transactionHandle);
    }
    ResetStatus();
    const bool result = gateway.ProcessCommand(this, lowerManager, lowerHandle, transactionHandle);
    if (m_status == k_CommandStatus_Idle) {
        FailAsNotSupported();
    }
    m_gatewayStillLocked = gateway.IsLocked();
    return result;
}

// Inline as its declaration says; not said again here, where it would clash with the noinline.
bool CCommandRoot::RunOnGatewayJournaled(CGateway& gateway, CCommandJournal& journal,
                                         CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    journal.BeginCommand(m_journalTime);
    ResetStatus();
    const bool result = gateway.ProcessCommand(this, lowerManager, lowerHandle, transactionHandle);
    journal.EndCommand(m_journalTime);
    if (m_status == k_CommandStatus_Idle) {
        FailAsNotSupported();
    }
    if (transactionHandle != 0 && m_recordFlag) {
        AddToJournalTransaction(transactionHandle);
    }
    m_gatewayStillLocked = gateway.IsLocked();
    return result;
}

inline bool CCommandRoot::ExecuteThrough(CGateway* gateway, CCommandJournal* journal, CLayerManagerBase* lowerManager,
                                         uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (gateway == nullptr) {
        SetGateway(nullptr);
        SetJournal(nullptr);
        return false;
    }
    SetGateway(gateway);
    SetJournal(journal);
    const bool result = RunOnGateway(*gateway, journal, lowerManager, lowerHandle, transactionHandle);
    SetGateway(nullptr);
    SetJournal(nullptr);
    return result;
}

inline bool CCommandRoot::ExecuteThroughWithDefaultTimeout(CGateway* gateway, CCommandJournal* journal,
                                                           CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                                           uint64_t transactionHandle, uint32_t defaultTimeoutMs)
{
    const bool takesDefaultTimeout = m_timeout == k_Timeout_Default;
    if (takesDefaultTimeout) {
        m_timeout = defaultTimeoutMs;
    }
    const bool result = ExecuteThrough(gateway, journal, lowerManager, lowerHandle, transactionHandle);
    if (takesDefaultTimeout) {
        m_timeout = k_Timeout_Default;
    }
    return result;
}

}  // namespace arvo
