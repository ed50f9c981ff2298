// src/description/EddProgressWindow.h
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace arvo {

// The messages the description reader posts to a progress window.
enum class EddProgressMessage : uint32_t {
    Start = 1125,       // main text set; wParam and lParam 0
    DetailText = 1126,  // detail text changed; wParam and lParam 0
    Range = 1127,       // lParam: total number of steps
    Step = 1128,        // wParam: position before the step
};

// The texts the description reader shows on a progress window.
enum class EddProgressString : uint32_t {
    ReadingDeviceIdentity = 1124,
    LoadingDeviceDescription = 1125,
    ReadingDeviceManager = 1126,
    ReadingDeviceHardware = 1127,
    ReadingApplicationProcess = 1128,
};

// The text of a progress string; empty for an id outside the table.
const char* LoadEddProgressString(EddProgressString id);

// A window that shows the progress of a description read. The reader writes the texts on its own
// thread and then posts a message; the window reads the texts on its thread when the message
// arrives, so the texts are guarded and Post never waits for the window.
class CEddProgressWindow {
public:
    virtual ~CEddProgressWindow() = default;

    // Queues the message for the window's thread and returns at once.
    virtual void Post(EddProgressMessage message, uint64_t wParam, int64_t lParam) = 0;

    std::string GetMainText() const;
    // True when the text changed.
    bool SetMainText(const std::string& text);
    std::string GetProgressDetailText() const;
    // Stores a copy of the text; posts nothing.
    void SetProgressDetailText(const std::string& text);

private:
    mutable std::mutex m_textMutex;
    std::string m_mainText;
    std::string m_detailText;
};

}  // namespace arvo
