// src/gateways/vcs_dcs/common/GatewayWaitClock.cpp
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include "platform/QorTickCount.h"

#include <chrono>
#include <thread>

namespace arvo {

CGatewayWaitClock::~CGatewayWaitClock() = default;

uint32_t CGatewayWaitClock::GetTickCount()
{
    return QorGetTickCount();
}

void CGatewayWaitClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::shared_ptr<CGatewayWaitClock> CGatewayWaitClock::GetSystemClock()
{
    static const std::shared_ptr<CGatewayWaitClock> clock = std::make_shared<CGatewayWaitClock>();
    return clock;
}

}  // namespace arvo
