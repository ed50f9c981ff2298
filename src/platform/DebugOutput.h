// src/platform/DebugOutput.h
#pragma once

// The process-wide debug output that trace lines go to. Silent unless ARVO_DEBUG_OUTPUT is
// "stderr" or the path of a file (created owner-only, appended to; a file that others may read is
// refused, since trace lines can carry device data). Tests install a capturing sink.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

// Where debug output goes.
class IDebugOutputSink {
public:
    virtual ~IDebugOutputSink() = default;
    virtual void Write(const std::string& text) = 0;
};

// Hands a text to the process-wide sink as it is (no line feed is added).
void OutputDebugString(const std::string& text);

// Replaces the process-wide sink (null: silent); returns the one that was installed. Until the first
// call the sink is chosen from ARVO_DEBUG_OUTPUT on first output.
std::shared_ptr<IDebugOutputSink> InstallDebugOutputSink(std::shared_ptr<IDebugOutputSink> sink);

// The sink that ARVO_DEBUG_OUTPUT names, null when the variable is unset, empty, or the file is refused.
std::shared_ptr<IDebugOutputSink> CreateDebugOutputSinkFromEnvironment();

// Keeps every text written to it, for tests.
class CCapturingDebugOutputSink : public IDebugOutputSink {
public:
    void Write(const std::string& text) override;
    std::vector<std::string> GetTexts() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

// Installs a capturing sink for its lifetime and puts the previous sink back afterwards.
class CScopedDebugOutputCapture {
public:
    CScopedDebugOutputCapture();
    CScopedDebugOutputCapture(const CScopedDebugOutputCapture&) = delete;
    CScopedDebugOutputCapture& operator=(const CScopedDebugOutputCapture&) = delete;
    ~CScopedDebugOutputCapture();

    CCapturingDebugOutputSink& Sink() { return *m_sink; }
    std::vector<std::string> GetTexts() const { return m_sink->GetTexts(); }

private:
    std::shared_ptr<CCapturingDebugOutputSink> m_sink;
    std::shared_ptr<IDebugOutputSink> m_previous;
};

}  // namespace arvo
