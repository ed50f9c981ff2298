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

// A python3 script that writes an Apf file as the ARVO tools do, header, then one record per
// object, to its first argument; the records are python tuples (index, name, data type, value).
inline std::string ApfWriter(const std::string& records)
{
    return R"PY(
import struct, sys
def text(s):
    b = s.encode('latin-1')
    return struct.pack('<B', len(b)) + b
out = text('Tool 1.0') + struct.pack('<B', 1) + text('15.12.2026 10:00') + text('') + struct.pack('<I', 0)
out += struct.pack('<4H', 0x2126, 0x6350, 0, 0) + text('Engineer') + text('Apf for the test')
for index, name, dataType, value in ()PY" +
           records + R"PY(,):
    out += struct.pack('<HB', index, 0) + text(name) + struct.pack('<H', dataType) + text('rw') + text(value)
open(sys.argv[1], 'wb').write(out)
)PY";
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
