// src/core/LayerManagerBase.h
#pragma once

// Common base of the four layer managers (application, device, protocol, interface). Its
// fifteen operations are the ones every manager answers, so that a manager can hand a request
// to the next one without knowing its class; each manager adds its own after them.

#include "platform/QorCriticalSection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CErrorHandling;
class CErrorInfo;

class CLayerManagerBase {
public:
    CLayerManagerBase();
    explicit CLayerManagerBase(int32_t instanceId);
    CLayerManagerBase(const CLayerManagerBase&) = delete;
    CLayerManagerBase& operator=(const CLayerManagerBase&) = delete;
    virtual ~CLayerManagerBase();

    /// Hands the journal sink to every object of the layer; nothing here.
    virtual void InitJournal(CCommandJournal* journal);
    /// Gives the journal to the handle's object and the layers below; false here.
    [[nodiscard]] virtual bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal);
    virtual void ResetJournal();
    [[nodiscard]] virtual bool ResetHandleJournal(uint64_t keyHandle);
    /// Runs a command of this layer on the handle's object, or passes a lower one down; false here.
    [[nodiscard]] virtual bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle);
    /// The command-info document of the handle's object for the layer; false here.
    [[nodiscard]] virtual bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text);
    /// Passes the mode to the handle's gateway; true here (nothing to do).
    [[nodiscard]] virtual bool SetLockingMode(uint64_t keyHandle, int32_t mode);
    /// A new error handling without producer here; managers give the existing one their producer.
    [[nodiscard]] virtual bool InitErrorHandling();
    [[nodiscard]] virtual bool DeleteErrorHandling();
    // Named gateway settings of the handle's object (own layer) or of a lower layer; false here.
    [[nodiscard]] virtual bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                                CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data,
                                                uint32_t size, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name,
                                                         const std::string& text, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                                uint32_t size, CErrorInfo* errorInfo);
    /// As GetParameterData, but a setting that holds no value yet answers the initial value it was
    /// defined with; GetParameterData here, for managers whose settings have none.
    [[nodiscard]] virtual bool GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, std::string name,
                                                         void* buffer, uint32_t size, CErrorInfo* errorInfo);
    /// The manager of the asked layer and the handle there; false here.
    [[nodiscard]] virtual bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                               uint64_t& handle);

    int32_t GetLayer() const { return m_layer; }
    int32_t GetInstanceId() const { return m_instanceId; }
    const std::string& GetClassName() const { return m_className; }
    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }

protected:
    void SetLayer(int32_t layer) { m_layer = layer; }
    void SetClassName(std::string className) { m_className = std::move(className); }
    /// Gives the existing error handling a producer; false without error handling.
    bool InitErrorProducer(int32_t layer, std::string producerName);
    /// Held by the managers' own operations that change or walk the layer's objects.
    CQorCriticalSection& GetLock() { return m_lock; }

private:
    std::unique_ptr<CErrorHandling> m_errorHandling;
    CQorCriticalSection m_lock;
    int32_t m_instanceId = 0;  // key of the layer's shared handle registry
    int32_t m_layer = 0;
    std::string m_className = "CLayerManagerBase";
};

}  // namespace arvo
