// src/platform/DebugOutput.h
#pragma once

// The process-wide debug output that trace lines go to. Silent unless ARVO_DEBUG_OUTPUT is
// "stderr" or the path of a file (created owner-only, appended to; a file that others may read is
// refused, since trace lines can carry device data). Tests install a capturing sink.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

// Where debug output goes.
class IDebugOutputSink {
public:
    virtual ~IDebugOutputSink() = default;
    // The text is the caller's only for the call: a sink that keeps it keeps a copy.
    virtual void Write(std::string_view text) = 0;
};

namespace debug_output_detail {
// Set once the sink is chosen and none is there: a text for nowhere (the usual case of a trace
// that nobody reads) is then dropped inline, without a call or the sink's lock.
extern std::atomic<bool> g_silent;
// OutputDebugString past the silent test.
void OutputToSink(std::string_view text);
}  // namespace debug_output_detail

// Hands a text to the process-wide sink as it is (no line feed is added).
inline void OutputDebugString(std::string_view text)
{
    if (!debug_output_detail::g_silent.load(std::memory_order_acquire))
        debug_output_detail::OutputToSink(text);
}

// Replaces the process-wide sink (null: silent); returns the one that was installed. Until the first
// call the sink is chosen from ARVO_DEBUG_OUTPUT on first output.
std::shared_ptr<IDebugOutputSink> InstallDebugOutputSink(std::shared_ptr<IDebugOutputSink> sink);

// The sink that ARVO_DEBUG_OUTPUT names, null when the variable is unset, empty, or the file is refused.
std::shared_ptr<IDebugOutputSink> CreateDebugOutputSinkFromEnvironment();

// Keeps every text written to it, for tests.
class CCapturingDebugOutputSink : public IDebugOutputSink {
public:
    void Write(std::string_view text) override;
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
