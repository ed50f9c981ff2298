// src/gateways/vcs_dcs/common/GatewayWaitClock.h
#pragma once

// The time source of the gateways' waits (reboot, state transitions, register busy polls): the
// tick count and the pause between two polls. Tests give a gateway a clock whose pause only
// moves its own time on, so that a wait of seconds runs through at once.

#include <cstdint>
#include <memory>

namespace arvo {

class CGatewayWaitClock {
public:
    virtual ~CGatewayWaitClock();

    /// Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
    virtual uint32_t GetTickCount();
    /// Blocks the calling thread for the given time.
    virtual void Sleep(uint32_t milliseconds);

    /// The clock of the real time, shared by every gateway that was not given another.
    static std::shared_ptr<CGatewayWaitClock> GetSystemClock();
};

}  // namespace arvo
