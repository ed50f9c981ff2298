// src/firmware/ui/BlinkingStatic.cpp
#include "firmware/ui/BlinkingStatic.h"

namespace arvo {

CBlinkingStatic::~CBlinkingStatic()
{
    StopBlinking();
}

void CBlinkingStatic::StartBlinking()
{
    m_timerId = k_TimerId;
    m_visible = true;
}

void CBlinkingStatic::StopBlinking()
{
    m_timerId = 0;
    m_visible = false;
}

void CBlinkingStatic::OnTimer()
{
    if (m_timerId != 0)
        m_visible = !m_visible;
}

}  // namespace arvo
