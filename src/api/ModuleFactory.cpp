// src/api/ModuleFactory.cpp
#include "api/ModuleFactory.h"

#include "api/CommunicationModel.h"
#include "recorder/RecorderCmdManager.h"
#include "core/ErrorInfo.h"

#include <utility>

namespace arvo {

namespace {

std::unique_ptr<CVirtualDeviceCommunicationModelBase> CreateLayeredCommunicationModel()
{
    auto model = std::make_unique<CCommunicationModel>();
    model->BuildLayerStack();
    return model;
}

struct CModelCreatorSlot {
    std::mutex mutex;
    CModuleFactory::ModelCreator creator;
};

CModelCreatorSlot& ModelCreatorSlot()
{
    static CModelCreatorSlot slot;
    return slot;
}

std::unique_ptr<CVirtualDeviceCommunicationModelBase> CreateModelInForce()
{
    CModuleFactory::ModelCreator creator;
    {
        CModelCreatorSlot& slot = ModelCreatorSlot();
        std::lock_guard<std::mutex> guard(slot.mutex);
        creator = slot.creator;
    }
    return creator ? creator() : CreateLayeredCommunicationModel();
}

}  // namespace

CModuleFactory::CModuleFactory()
{
    CreateCommunicationModel();
}

CModuleFactory::~CModuleFactory()
{
    DeleteRecorderCmdManager();
    DeleteCommunicationModel();
}

CRecorderCmdManager* CModuleFactory::GetRecorderCmdManager(uint64_t keyHandle)
{
    std::lock_guard<std::mutex> guard(m_recorderMutex);
    if (!m_recorderCmdManager) {
        CreateRecorderCmdManager(keyHandle);
    }
    return m_recorderCmdManager.get();
}

bool CModuleFactory::IsKeyHandleValid(uint64_t keyHandle, std::string* deviceName, uint32_t* errorCode) const
{
    if (!m_model) {
        return false;
    }
    CErrorInfo errorInfo;
    std::string name;
    const bool known = m_model->GetDeviceName(keyHandle, &name, &errorInfo);
    if (errorCode != nullptr) {
        *errorCode = known ? 0 : errorInfo.GetErrorCode();
    }
    if (known && deviceName != nullptr) {
        *deviceName = std::move(name);
    }
    return known;
}

void CModuleFactory::SetModelCreatorForTesting(ModelCreator creator)
{
    CModelCreatorSlot& slot = ModelCreatorSlot();
    std::lock_guard<std::mutex> guard(slot.mutex);
    slot.creator = std::move(creator);
}

bool CModuleFactory::CreateCommunicationModel()
{
    if (!m_model) {
        m_model = CreateModelInForce();
    }
    return m_model != nullptr;
}

void CModuleFactory::DeleteCommunicationModel()
{
    if (m_model) {
        m_model->CloseAllDevices(nullptr);
        m_model.reset();
    }
}

bool CModuleFactory::CreateRecorderCmdManager(uint64_t keyHandle)
{
    if (m_recorderCmdManager || !IsKeyHandleValid(keyHandle, nullptr, nullptr)) {
        return false;
    }
    m_recorderCmdManager = std::make_unique<CRecorderCmdManager>();
    m_recorderCmdManager->SetCommunicationModel(m_model.get());
    return true;
}

void CModuleFactory::DeleteRecorderCmdManager()
{
    std::lock_guard<std::mutex> guard(m_recorderMutex);
    m_recorderCmdManager.reset();
}

}  // namespace arvo
