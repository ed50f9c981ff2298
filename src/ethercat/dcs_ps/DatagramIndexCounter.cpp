// src/ethercat/dcs_ps/DatagramIndexCounter.cpp
#include "ethercat/dcs_ps/DatagramIndexCounter.h"

namespace arvo {

uint8_t CDatagramIndexCounter::Next()
{
    uint8_t last = m_index.load(std::memory_order_relaxed);
    uint8_t next = 0;
    do {
        next = static_cast<uint8_t>(last + 1);
        if (next < k_FirstIndex) {
            next = k_FirstIndex;
        }
    } while (!m_index.compare_exchange_weak(last, next, std::memory_order_relaxed));
    return next;
}

uint8_t CDatagramIndexCounter::Last() const
{
    return m_index.load(std::memory_order_relaxed);
}

CDatagramIndexCounter& DatagramIndexCounterOf(EtherCatGatewayKind kind)
{
    static CDatagramIndexCounter counters[3];
    return counters[static_cast<size_t>(kind)];
}

}  // namespace arvo
