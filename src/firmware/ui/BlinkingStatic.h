// src/firmware/ui/BlinkingStatic.h
#pragma once

// The model of a static text that blinks: while its timer runs, every tick shows it when it is
// hidden and hides it when it is shown. The view calls OnTimer once per blink period.

#include <cstdint>
#include <string>

namespace arvo {

class CBlinkingStatic {
public:
    static constexpr uint32_t k_TimerId = 1;

    CBlinkingStatic() = default;
    /// Kills the timer and hides the text.
    ~CBlinkingStatic();

    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    void SetBlinkPeriod(uint32_t periodMs) { m_blinkPeriodMs = periodMs; }
    uint32_t GetBlinkPeriod() const { return m_blinkPeriodMs; }
    void Show(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }

    /// Starts the blink timer and shows the text.
    void StartBlinking();
    /// Kills the timer and hides the text.
    void StopBlinking();
    bool IsTimerRunning() const { return m_timerId != 0; }
    /// One tick of the timer.
    void OnTimer();

private:
    std::string m_text;
    uint32_t m_blinkPeriodMs = 2000;
    uint32_t m_timerId = 0;  // 0: no timer
    bool m_visible = true;
};

}  // namespace arvo
