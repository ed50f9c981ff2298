// src/firmware/download/Arvo4FirmwareDownloadManager.cpp
#include "firmware/download/Arvo4FirmwareDownloadManager.h"

#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4FirmwareDownloadErrorHandler.h"
#include "firmware/download/Arvo4FirmwareDownloadMethod.h"
#include "firmware/download/Arvo4FirmwareDownloadMethodFactory.h"

namespace arvo {

CArvo4FirmwareDownloadManager::CArvo4FirmwareDownloadManager()
{
    SetMethodFactory(std::make_unique<CArvo4FirmwareDownloadMethodFactory>());
    SetCommunication(std::make_unique<CArvo4FirmwareDownloadCommunication>());
    SetErrorHandler(std::make_unique<CArvo4FirmwareDownloadErrorHandler>());
}

CArvo4FirmwareDownloadManager::~CArvo4FirmwareDownloadManager() = default;

void CArvo4FirmwareDownloadManager::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    if (auto* communication = dynamic_cast<CArvo4FirmwareDownloadCommunication*>(GetCommunication()))
        communication->SetClock(clock);
    for (CFirmwareDownloadMethod* method : GetMethodFactory()->GetMethods())
        if (auto* arvo4 = dynamic_cast<CArvo4FirmwareDownloadMethod*>(method))
            arvo4->SetClock(clock);
}

}  // namespace arvo
