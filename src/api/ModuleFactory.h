// src/api/ModuleFactory.h
#pragma once

// The top object behind the exports: it owns the communication model (with the whole layer stack
// below it) and, once a recorder call named a known key handle, the recorder command manager.
// Built on the first call that needs it, released when the last device closes and at unload.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace arvo {

class CRecorderCmdManager;
class CVirtualDeviceCommunicationModelBase;

class CModuleFactory {
public:
    /// Makes a communication model with its layer stack built.
    using ModelCreator = std::function<std::unique_ptr<CVirtualDeviceCommunicationModelBase>()>;

    /// Creates the communication model (through the creator in force).
    CModuleFactory();
    CModuleFactory(const CModuleFactory&) = delete;
    CModuleFactory& operator=(const CModuleFactory&) = delete;
    /// Deletes the recorder command manager, then closes every device and deletes the model.
    virtual ~CModuleFactory();

    CVirtualDeviceCommunicationModelBase* GetCommunicationModel() const { return m_model.get(); }
    /// The recorder command manager, made on the first call with a key handle the model knows;
    /// null while no such call has happened.
    CRecorderCmdManager* GetRecorderCmdManager(uint64_t keyHandle);
    /// Whether the model knows the key handle: its device name and code 0, else the model's code.
    bool IsKeyHandleValid(uint64_t keyHandle, std::string* deviceName, uint32_t* errorCode) const;

    /// Test seam: how later factories make their model; null restores the real communication model.
    static void SetModelCreatorForTesting(ModelCreator creator);

private:
    bool CreateCommunicationModel();
    void DeleteCommunicationModel();
    bool CreateRecorderCmdManager(uint64_t keyHandle);
    void DeleteRecorderCmdManager();

    std::unique_ptr<CVirtualDeviceCommunicationModelBase> m_model;
    std::unique_ptr<CRecorderCmdManager> m_recorderCmdManager;
    std::mutex m_recorderMutex;  // recorder exports on several threads make one manager
};

}  // namespace arvo
