// src/firmware/download/FirmwareDownloader.h
#pragma once

// Runs, in a fixed order, the checks that must pass before a download method may start (method
// detection, firmware files, hardware version, firmware version, interface, serial number),
// shows a message for the first failing one, gives it its error code, starts the current method
// and waits for or reads the download's result.

#include <atomic>
#include <cstdint>
#include <string>

namespace arvo {

class CFirmwareDownloadCallback;
class CFirmwareDownloadErrorHandler;
class CFirmwareDownloadMethodFactory;

class CFirmwareDownloader {
public:
    CFirmwareDownloader();
    CFirmwareDownloader(const CFirmwareDownloader&) = delete;
    CFirmwareDownloader& operator=(const CFirmwareDownloader&) = delete;
    virtual ~CFirmwareDownloader();

    /// The checks, then the start of the current method; errorCode (may be null) receives the
    /// failing step's code.
    bool StartDownload(const std::string& packagePath, bool showMessages, uint32_t* errorCode);
    /// Blocks until the download has ended: success and, after a failure, the code of step 1.
    /// False for a download that never started.
    bool WaitForEnd(bool& success, uint32_t* errorCode);
    /// The stored result without waiting; false while there is none.
    bool GetResult(bool& success, uint32_t* errorCode);
    /// Selects the first method whose device state check answers true.
    bool DetectMethod(uint32_t& methodId, uint32_t* errorCode);

    void SetMethodFactory(CFirmwareDownloadMethodFactory* factory) { m_factory = factory; }
    void SetErrorHandler(CFirmwareDownloadErrorHandler* handler) { m_errorHandler = handler; }
    void SetCallback(CFirmwareDownloadCallback* callback) { m_callback.store(callback); }
    CFirmwareDownloadCallback* GetCallback() const { return m_callback.load(); }

    void SetAutomaticDetection(bool on) { m_automaticDetection = on; }
    void SetSerialNumberUpdate(bool on) { m_serialNumberUpdate = on; }
    bool IsAutomaticDetection() const { return m_automaticDetection; }
    bool IsSerialNumberUpdate() const { return m_serialNumberUpdate; }
    bool IsHardwareCheck() const { return m_hardwareCheck; }
    bool IsVersionCheck() const { return m_versionCheck; }
    /// All four step flags on: the next download repeats every check.
    void EnableAllSteps();

private:
    bool StartMethod(const std::string& packagePath, uint32_t* errorCode);
    uint32_t CodeOfStep(uint32_t step) const;
    void Fail(uint32_t step, uint32_t* errorCode) const;

    // Changed by the caller and by the worker at the end of its run.
    std::atomic<bool> m_automaticDetection{true};
    std::atomic<bool> m_serialNumberUpdate{false};
    std::atomic<bool> m_hardwareCheck{true};
    std::atomic<bool> m_versionCheck{true};
    CFirmwareDownloadMethodFactory* m_factory = nullptr;
    CFirmwareDownloadErrorHandler* m_errorHandler = nullptr;
    std::atomic<CFirmwareDownloadCallback*> m_callback{nullptr};
};

}  // namespace arvo
