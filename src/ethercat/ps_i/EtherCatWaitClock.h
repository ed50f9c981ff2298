// src/ethercat/ps_i/EtherCatWaitClock.h
#pragma once

// The start of a wait on the monotonic clock, as the EtherCAT exchanges and answer polls read
// their time-outs: one clock reading to start and one per look. Inline and plain: each exchange
// starts two waits and each transfer's polling one, where a timer object with its virtual calls
// and conversions cost more than the clock itself.

#include "platform/QorTickCount.h"

#include <cstdint>

namespace arvo::ethercat {

class CWaitClock {
public:
    void Start() { m_startNs = QorMonotonicNanoseconds(); }
    double ElapsedMilliseconds() const { return static_cast<double>(QorMonotonicNanoseconds() - m_startNs) * 1e-6; }
    double ElapsedMicroseconds() const { return static_cast<double>(QorMonotonicNanoseconds() - m_startNs) * 1e-3; }

private:
    int64_t m_startNs = 0;
};

}  // namespace arvo::ethercat
