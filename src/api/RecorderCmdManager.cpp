// src/api/RecorderCmdManager.cpp
#include "api/RecorderCmdManager.h"

namespace arvo {

CRecorderCmdManager::CRecorderCmdManager() = default;

CRecorderCmdManager::~CRecorderCmdManager() = default;

bool CRecorderCmdManager::SetCommunicationModel(CVirtualDeviceCommunicationModelBase* model)
{
    m_model = model;
    return m_model != nullptr;
}

}  // namespace arvo
