// src/firmware/download/FirmwareDownloadManager.h
#pragma once

// The root object of one firmware download: owns the communication, the error handler, the
// family's method factory with its methods, and the downloader.

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CFirmwareDownloadCommunication;
class CFirmwareDownloadErrorHandler;
class CFirmwareDownloadMethodFactory;
class CFirmwareDownloader;

class CFirmwareDownloadManager {
public:
    /// Creates the downloader.
    CFirmwareDownloadManager();
    CFirmwareDownloadManager(const CFirmwareDownloadManager&) = delete;
    CFirmwareDownloadManager& operator=(const CFirmwareDownloadManager&) = delete;
    /// Stops the methods' workers, detaches and deletes the communication, then the factory
    /// (with its methods), the downloader and the error handler.
    virtual ~CFirmwareDownloadManager();

    /// Joins the factory and the downloader.
    bool SetMethodFactory(std::unique_ptr<CFirmwareDownloadMethodFactory> factory);
    /// Hands the communication to the factory and thereby to every method.
    bool SetCommunication(std::unique_ptr<CFirmwareDownloadCommunication> communication);
    /// Hands the handler to the factory and the downloader.
    bool SetErrorHandler(std::unique_ptr<CFirmwareDownloadErrorHandler> handler);
    bool EnableSerialNumberUpdate(bool on);
    /// Selects the method; automatic detection is off afterwards.
    bool SelectMethod(uint32_t methodId);
    bool DetectMethod(uint32_t& methodId);
    /// The checks, the start and the wait; the answer is the download's success, errorCode
    /// (may be null) the failing step's code, 0 on success.
    bool Download(const std::string& packagePath, bool showMessages, uint32_t* errorCode);

    CFirmwareDownloadCommunication* GetCommunication() const { return m_communication.get(); }
    CFirmwareDownloadErrorHandler* GetErrorHandler() const { return m_errorHandler.get(); }
    CFirmwareDownloadMethodFactory* GetMethodFactory() const { return m_methodFactory.get(); }
    CFirmwareDownloader* GetDownloader() const { return m_downloader.get(); }

private:
    std::unique_ptr<CFirmwareDownloadCommunication> m_communication;
    std::unique_ptr<CFirmwareDownloadErrorHandler> m_errorHandler;
    std::unique_ptr<CFirmwareDownloadMethodFactory> m_methodFactory;
    std::unique_ptr<CFirmwareDownloader> m_downloader;
};

}  // namespace arvo
