// tests/paramexport/ExportImportRunSupport.h
#pragma once

// What the CANopen export and import tests share: a description provider that hands out a
// fixture text, a callback that records a run and can stop it at a chosen progress text, and
// running a process to its end.

#include "support/BuildPaths.h"
#include "paramexport/ParameterProcessBase.h"
#include "platform/MemFile.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(arvo::test::SourceDir()) + "/tests/paramexport/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text of the process's last result message; empty without one.
inline std::string LastResultText(const CParameterProcessBase& process)
{
    std::string text;
    bool success = false;
    for (uint32_t key = 1; process.GetResultMessage(key, text, success); ++key) {
    }
    return text;
}

// Hands out one description text whatever the versions, and remembers the versions asked for.
class CFixtureDescriptions : public IParameterDescriptionProvider {
public:
    explicit CFixtureDescriptions(std::string text = {}) : m_text(std::move(text)) {}

    bool ProvideDeviceDescription(uint16_t softwareVersion, uint16_t hardwareVersion, uint16_t applicationNumber,
                                  uint16_t applicationVersion, CMemFile& file) override
    {
        m_versions = {softwareVersion, hardwareVersion, applicationNumber, applicationVersion};
        return !m_text.empty() && file.Write(m_text.data(), m_text.size());
    }
    bool GetCreatedByText(std::string& text) const override
    {
        text = "Test Engineer";
        return true;
    }
    bool GetDescriptionText(std::string& text) const override
    {
        text = "Exported by the test";
        return true;
    }

    std::string m_text;
    std::vector<uint16_t> m_versions;
};

// Records the reports of a run; `onProgressText` runs on the worker for every progress text.
class CRunRecorder : public CParameterExportImportCallback {
public:
    explicit CRunRecorder(CParameterProcessBase& process) : m_process(process) {}

    bool OnStarted() override { return Note("started"); }
    bool OnFinished(bool success, bool stopped) override
    {
        return Note("finished " + std::to_string(success) + " " + std::to_string(stopped));
    }
    bool OnProgressText(uint16_t key) override
    {
        std::string text;
        m_process.GetProgressText(key, text);
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_progressTexts.push_back(text);
        }
        if (onProgressText)
            onProgressText(text);
        return true;
    }
    bool OnProgress(uint32_t) override { return true; }
    bool OnResultMessage(uint32_t key) override
    {
        std::string text;
        bool success = false;
        m_process.GetResultMessage(key, text, success);
        return Note("result " + text);
    }

    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_events;
    }
    std::vector<std::string> ProgressTexts() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_progressTexts;
    }
    /// Stops the process (from its own worker) when the progress text first appears.
    void StopAt(const std::string& text)
    {
        onProgressText = [this, text](const std::string& posted) {
            if (posted.find(text) != std::string::npos)
                m_process.Stop();
        };
    }

    std::function<void(const std::string&)> onProgressText;

private:
    bool Note(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back(event);
        return true;
    }

    CParameterProcessBase& m_process;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<std::string> m_progressTexts;
};

// Starts the process, waits for the end of its run and joins the worker; false on a time-out.
inline bool RunToEnd(CParameterProcessBase& process, CRunRecorder& recorder)
{
    process.SetProgressCallback(&recorder);
    if (!process.Start())
        return false;
    const bool ended = process.WaitForRunEnd(std::chrono::seconds(60));
    process.Stop();
    return ended;
}

}  // namespace arvo::test
