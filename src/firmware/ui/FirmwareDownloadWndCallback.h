// src/firmware/ui/FirmwareDownloadWndCallback.h
#pragma once

// The download dialog's callback: every notification of the running method becomes one message
// posted to the dialog's window. Detached (no window) it answers false and posts nothing.

#include "firmware/download/FirmwareDownloadCallback.h"

#include <cstdint>
#include <mutex>

namespace arvo {

class CFirmwareDownloadWndCallback : public CFirmwareDownloadCallback {
public:
    static constexpr uint32_t k_MsgDownloadStarted = 1124;
    static constexpr uint32_t k_MsgDownloadFinished = 1125;
    static constexpr uint32_t k_MsgStartBlinking = 1134;
    static constexpr uint32_t k_MsgStopBlinking = 1135;
    static constexpr uint32_t k_MsgProgress = 1144;
    static constexpr uint32_t k_MsgStepText = 1145;
    static constexpr uint32_t k_MsgStepResult = 1146;

    CFirmwareDownloadWndCallback(uint64_t window, uint32_t pauseMs);

    bool DownloadStarted() override;
    bool DownloadFinished(uint32_t result) override;
    bool StartBlinking() override;
    bool StopBlinking() override;
    bool StepText(uint32_t key) override;
    bool Progress(uint32_t perMille) override;
    bool StepResult(uint32_t key) override;

    void SetWindow(uint64_t window, uint32_t pauseMs);
    /// No window any more: later notifications post nothing.
    void Detach() { SetWindow(0, 0); }

private:
    bool PostToWindow(uint32_t message, uint64_t wParam);

    std::mutex m_lock;      // the window can go while a worker posts
    uint64_t m_window = 0;  // handle of the dialog's message queue; 0 for none
    uint32_t m_pauseMs = 0;  // slept after each post
};

}  // namespace arvo
