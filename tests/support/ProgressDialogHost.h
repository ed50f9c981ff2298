// tests/support/ProgressDialogHost.h
#pragma once

// A manager stand-in for the parameter progress dialog: an export and an import process whose
// work the test gives (by default they post a progress text and a position, then wait until
// they are stopped or released).

#include "paramexport/ParameterProcessBase.h"
#include "paramexport/ui/ParameterExportImportProgressHost.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace arvo::test {

class CHeldProcess : public CParameterProcessBase {
public:
    ~CHeldProcess() override { Stop(); }

    /// Lets a held run end with the result.
    void Release(bool result)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released = true;
        m_result = result;
        m_changed.notify_all();
    }
    /// Waits until the run has posted its text and position.
    bool WaitUntilReported()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [this] { return m_reported; });
    }

    std::function<bool(CHeldProcess&)> m_work;
    std::string m_text = "Reading Parameters from Device";
    uint32_t m_position = 500;

protected:
    bool RunSteps() override
    {
        if (m_work)
            return m_work(*this);
        PostProgressText(m_text);
        SetStepTotal(1000);
        ReportProgressSteps(m_position);
        std::unique_lock<std::mutex> guard(m_lock);
        m_reported = true;
        m_changed.notify_all();
        // The stop request clears the running flag; Stop's wait for the thread follows it.
        while (!m_released && IsRunFlagSet())
            m_changed.wait_for(guard, std::chrono::milliseconds(5));
        return m_released && m_result;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_reported = false;
    bool m_released = false;
    bool m_result = false;
};

class CProgressDialogHost : public IParameterExportImportProgressHost {
public:
    bool StartExport(const std::string& path, bool showMessages) override { return Start(m_export.get(), path, showMessages); }
    bool StartImport(const std::string& path, bool showMessages) override { return Start(m_import.get(), path, showMessages); }
    void SetCallback(CParameterExportImportCallback* callback) override { m_callback = callback; }
    bool HasFactory() const override { return true; }
    CParameterProcessBase* GetExportProcess() const override { return m_export.get(); }
    CParameterProcessBase* GetImportProcess() const override { return m_import.get(); }

    std::unique_ptr<CHeldProcess> m_export = std::make_unique<CHeldProcess>();
    std::unique_ptr<CHeldProcess> m_import = std::make_unique<CHeldProcess>();
    bool m_startFails = false;
    std::string m_path;
    bool m_showMessages = false;

private:
    bool Start(CHeldProcess* process, const std::string& path, bool showMessages)
    {
        m_path = path;
        m_showMessages = showMessages;
        if (m_startFails || process == nullptr)
            return false;
        process->SetProgressCallback(m_callback);
        return process->Start();
    }

    CParameterExportImportCallback* m_callback = nullptr;
};

}  // namespace arvo::test
