// src/firmware/download/DownloadClock.cpp
#include "firmware/download/DownloadClock.h"

#include "platform/QorTickCount.h"

#include <chrono>
#include <thread>

namespace arvo {

uint32_t CDownloadClock::GetTickCount()
{
    return QorGetTickCount();
}

void CDownloadClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::shared_ptr<CDownloadClock> CDownloadClock::GetSystemClock()
{
    static const std::shared_ptr<CDownloadClock> clock = std::make_shared<CDownloadClock>();
    return clock;
}

}  // namespace arvo
