// tests/support/ScopedLogCapture.h
#pragma once

// Every trace line of the library, captured for one scope: a temporary registry whose log filter
// passes every type and level, and a capturing debug-output sink.

#include "platform/DebugOutput.h"
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace arvo::testing {

class CScopedLogCapture {
public:
    CScopedLogCapture()
    {
        CRegistryKey key;
        if (CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key) == RegistryStatus::Ok) {
            for (const char* name : {"Level", "ProcessId", "ThreadId", "Type"}) {
                (void)key.SetString(name, "*");
            }
        }
        ResetGlobalLogForTesting();
    }
    CScopedLogCapture(const CScopedLogCapture&) = delete;
    CScopedLogCapture& operator=(const CScopedLogCapture&) = delete;
    ~CScopedLogCapture() { ResetGlobalLogForTesting(); }

    /// The number of captured lines that contain the text.
    size_t Count(const std::string& text) const
    {
        const std::vector<std::string> lines = m_capture.GetTexts();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    bool Contains(const std::string& text) const { return Count(text) != 0; }
    /// Whether one captured line contains every one of the texts.
    bool ContainsLineWith(std::initializer_list<std::string> texts) const
    {
        const std::vector<std::string> lines = m_capture.GetTexts();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](const std::string& text) { return line.find(text) != std::string::npos; });
        });
    }
    /// The captured lines that contain one of the texts, in order.
    std::vector<std::string> Lines(std::initializer_list<std::string> texts) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_capture.GetTexts()) {
            if (std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& text) { return line.find(text) != std::string::npos; }))
                found.push_back(line);
        }
        return found;
    }
    void Clear() { m_capture.Sink().Clear(); }

private:
    test::CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
};

}  // namespace arvo::testing
