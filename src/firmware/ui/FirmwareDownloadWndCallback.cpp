// src/firmware/ui/FirmwareDownloadWndCallback.cpp
#include "firmware/ui/FirmwareDownloadWndCallback.h"

#include "firmware/ui/WindowMessageQueue.h"

#include <chrono>
#include <thread>

namespace arvo {

CFirmwareDownloadWndCallback::CFirmwareDownloadWndCallback(uint64_t window, uint32_t pauseMs)
    : m_window(window), m_pauseMs(pauseMs)
{
}

void CFirmwareDownloadWndCallback::SetWindow(uint64_t window, uint32_t pauseMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_window = window;
    m_pauseMs = pauseMs;
}

bool CFirmwareDownloadWndCallback::PostToWindow(uint32_t message, uint64_t wParam)
{
    uint32_t pause = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_window == 0)
            return false;
        CWindowMessageQueue::Post(m_window, message, wParam);
        pause = m_pauseMs;
    }
    if (pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    return true;
}

bool CFirmwareDownloadWndCallback::DownloadStarted()
{
    return PostToWindow(k_MsgDownloadStarted, 0);
}

bool CFirmwareDownloadWndCallback::DownloadFinished(uint32_t result)
{
    return PostToWindow(k_MsgDownloadFinished, result);
}

bool CFirmwareDownloadWndCallback::StartBlinking()
{
    return PostToWindow(k_MsgStartBlinking, 0);
}

bool CFirmwareDownloadWndCallback::StopBlinking()
{
    return PostToWindow(k_MsgStopBlinking, 0);
}

bool CFirmwareDownloadWndCallback::StepText(uint32_t key)
{
    return PostToWindow(k_MsgStepText, key);
}

bool CFirmwareDownloadWndCallback::Progress(uint32_t perMille)
{
    return PostToWindow(k_MsgProgress, perMille);
}

bool CFirmwareDownloadWndCallback::StepResult(uint32_t key)
{
    return PostToWindow(k_MsgStepResult, key);
}

}  // namespace arvo
