// src/firmware/download/FirmwareDownloadManager.cpp
#include "firmware/download/FirmwareDownloadManager.h"

#include "firmware/download/FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadErrorHandler.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/download/FirmwareDownloader.h"

namespace arvo {

CFirmwareDownloadManager::CFirmwareDownloadManager() : m_downloader(std::make_unique<CFirmwareDownloader>()) {}

CFirmwareDownloadManager::~CFirmwareDownloadManager()
{
    // A worker still running uses the communication: it ends before anything goes.
    if (m_methodFactory)
        for (CFirmwareDownloadMethod* method : m_methodFactory->GetMethods())
            method->Stop();
    if (m_communication) {
        if (m_methodFactory)
            m_methodFactory->SetCommunication(nullptr);
        m_communication.reset();
    }
    m_methodFactory.reset();
    m_downloader.reset();
    m_errorHandler.reset();
}

bool CFirmwareDownloadManager::SetMethodFactory(std::unique_ptr<CFirmwareDownloadMethodFactory> factory)
{
    m_methodFactory = std::move(factory);
    m_downloader->SetMethodFactory(m_methodFactory.get());
    if (m_methodFactory) {
        m_methodFactory->SetDownloader(m_downloader.get());
        m_methodFactory->SetErrorHandler(m_errorHandler.get());
        m_methodFactory->SetCommunication(m_communication.get());
    }
    return true;
}

bool CFirmwareDownloadManager::SetCommunication(std::unique_ptr<CFirmwareDownloadCommunication> communication)
{
    if (m_methodFactory)
        m_methodFactory->SetCommunication(communication.get());
    m_communication = std::move(communication);
    return true;
}

bool CFirmwareDownloadManager::SetErrorHandler(std::unique_ptr<CFirmwareDownloadErrorHandler> handler)
{
    m_errorHandler = std::move(handler);
    if (m_methodFactory)
        m_methodFactory->SetErrorHandler(m_errorHandler.get());
    m_downloader->SetErrorHandler(m_errorHandler.get());
    return true;
}

bool CFirmwareDownloadManager::EnableSerialNumberUpdate(bool on)
{
    if (!m_downloader)
        return false;
    m_downloader->SetSerialNumberUpdate(on);
    return true;
}

bool CFirmwareDownloadManager::SelectMethod(uint32_t methodId)
{
    if (!m_downloader || !m_methodFactory || !m_methodFactory->SelectMethod(methodId))
        return false;
    m_downloader->SetAutomaticDetection(false);
    return true;
}

bool CFirmwareDownloadManager::DetectMethod(uint32_t& methodId)
{
    return m_downloader && m_downloader->DetectMethod(methodId, nullptr);
}

bool CFirmwareDownloadManager::Download(const std::string& packagePath, bool showMessages, uint32_t* errorCode)
{
    uint32_t code = 0;
    bool success = false;
    const bool ended = m_downloader && m_downloader->StartDownload(packagePath, showMessages, &code) &&
                       m_downloader->WaitForEnd(success, &code);
    if (errorCode != nullptr)
        *errorCode = code;
    return ended && success;
}

}  // namespace arvo
