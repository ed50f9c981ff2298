// sim/SpiSide.h
#pragma once

#include "platform/UniqueFd.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace arvosim {

class CSimulatedDevice;

// A simulated device's SPI side, as a device behind a USB-to-SPI bridge has it: every byte the
// master clocks in joins the device's serial V2 input (zeros between frames are skipped as noise),
// and for every byte clocked in one byte comes out: the next byte of the device's answers, or a
// zero while it has nothing to send.
class CSpiSide {
public:
    CSpiSide() = default;
    CSpiSide(const CSpiSide&) = delete;
    CSpiSide& operator=(const CSpiSide&) = delete;

    // Starts the device on the side's own stream; false when it does not start.
    bool Start(CSimulatedDevice& device);
    // One SPI exchange: the bytes the device sends while it receives `clockedIn`.
    std::vector<uint8_t> Exchange(std::span<const uint8_t> clockedIn);

private:
    std::mutex m_mutex;
    arvo::CUniqueFd m_stream;  // the master's end; the device serves the other
};

}  // namespace arvosim
