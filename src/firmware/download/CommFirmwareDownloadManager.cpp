// src/firmware/download/CommFirmwareDownloadManager.cpp
#include "firmware/download/CommFirmwareDownloadManager.h"

#include "firmware/download/CommFirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"

namespace arvo {

CCommFirmwareDownloadManager::CCommFirmwareDownloadManager() = default;

CCommFirmwareDownloadManager::~CCommFirmwareDownloadManager() = default;

bool CCommFirmwareDownloadManager::SetCommunicationModel(CCommunicationModelInterface* model)
{
    auto* adapter = dynamic_cast<CCommFirmwareDownloadCommunication*>(GetCommunication());
    if (adapter != nullptr)
        adapter->SetCommunicationModel(model);
    if (GetMethodFactory() != nullptr)
        GetMethodFactory()->SetCommunication(adapter);
    return adapter != nullptr;
}

bool CCommFirmwareDownloadManager::SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters)
{
    auto* adapter = dynamic_cast<CCommFirmwareDownloadCommunication*>(GetCommunication());
    if (adapter == nullptr)
        return false;
    adapter->SetKeyHandle(keyHandle, parameters);
    return true;
}

}  // namespace arvo
