// src/firmware/download/FirmwareDownloadMethodFactory.h
#pragma once

// The download methods of one controller family: which one is current, the download state that
// the worker, the downloader and the dialog share, and whether the current method may run on the
// interface the controller is connected to.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CFirmwareDownloadCommunication;
class CFirmwareDownloadErrorHandler;
class CFirmwareDownloadMethod;
class CFirmwareDownloader;

class CFirmwareDownloadMethodFactory {
public:
    static constexpr int32_t k_StateIdle = 0;
    static constexpr int32_t k_StateRunning = 1;
    static constexpr int32_t k_StateFailed = 2;
    static constexpr int32_t k_StateSucceeded = 3;

    CFirmwareDownloadMethodFactory();
    CFirmwareDownloadMethodFactory(const CFirmwareDownloadMethodFactory&) = delete;
    CFirmwareDownloadMethodFactory& operator=(const CFirmwareDownloadMethodFactory&) = delete;
    /// Deletes every method (each stops its worker first).
    virtual ~CFirmwareDownloadMethodFactory();

    /// Whether the current method may run on the controller's interface; the message box only
    /// when asked.
    virtual bool CheckInterface(const std::string& packagePath, bool showMessage);

    /// Gives the method the factory and the communication, appends it; a null one is ignored.
    bool AddMethod(std::unique_ptr<CFirmwareDownloadMethod> method);
    bool DeleteAllMethods();
    bool SetCommunication(CFirmwareDownloadCommunication* communication);
    CFirmwareDownloadCommunication* GetCommunication() const { return m_communication; }
    /// The first method with the id becomes current, its tables cleared; false, nothing
    /// changed, when no method has it.
    bool SelectMethod(uint32_t methodId);
    bool GetCurrentMethodId(uint32_t& methodId) const;
    /// The first listed method with the current method's id; false when there is none.
    bool GetCurrentMethod(CFirmwareDownloadMethod*& method) const;
    /// 1 while the current method's worker runs, else the stored state; true.
    bool GetDownloadState(int32_t& state) const;
    /// The state the methods stored, whatever their workers do.
    int32_t GetStoredDownloadState() const;
    bool GetInterfaceName(std::string& name) const;
    bool GetProtocolStackName(std::string& name) const;
    /// The listed methods, in the order added.
    std::vector<CFirmwareDownloadMethod*> GetMethods() const;

    void SetDownloader(CFirmwareDownloader* downloader) { m_downloader = downloader; }
    CFirmwareDownloader* GetDownloader() const { return m_downloader; }
    void SetErrorHandler(CFirmwareDownloadErrorHandler* handler) { m_errorHandler = handler; }
    CFirmwareDownloadErrorHandler* GetErrorHandler() const { return m_errorHandler; }

    /// Under the lock: stores the state, answers the one before, wakes the waiters.
    int32_t ExchangeDownloadState(int32_t state);
    /// Wakes the waiters; a worker that stopped while the download still counted as running
    /// ended without a result: the download failed.
    void OnWorkerStateChanged(bool stopped);
    /// Blocks until the download no longer runs and the current method's worker has ended (its
    /// end notice delivered); answers the download's state.
    int32_t WaitWhileRunning() const;

private:
    int32_t CurrentStateLocked() const;
    /// The current method's worker is starting, running or stopping.
    bool CurrentWorkerActiveLocked() const;
    CFirmwareDownloadMethod* FindListedLocked(uint32_t methodId) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_stateChanged;
    CFirmwareDownloader* m_downloader = nullptr;
    CFirmwareDownloadCommunication* m_communication = nullptr;
    CFirmwareDownloadErrorHandler* m_errorHandler = nullptr;
    CFirmwareDownloadMethod* m_currentMethod = nullptr;
    int32_t m_downloadState = k_StateIdle;
    std::vector<std::unique_ptr<CFirmwareDownloadMethod>> m_methods;
};

}  // namespace arvo
