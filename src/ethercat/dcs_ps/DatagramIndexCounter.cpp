// src/ethercat/dcs_ps/DatagramIndexCounter.cpp
#include "ethercat/dcs_ps/DatagramIndexCounter.h"

namespace arvo {

uint8_t CDatagramIndexCounter::Next()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_index = static_cast<uint8_t>(m_index + 1);
    if (m_index < k_FirstIndex) {
        m_index = k_FirstIndex;
    }
    return m_index;
}

uint8_t CDatagramIndexCounter::Last() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_index;
}

CDatagramIndexCounter& DatagramIndexCounterOf(EtherCatGatewayKind kind)
{
    static CDatagramIndexCounter counters[3];
    return counters[static_cast<size_t>(kind)];
}

}  // namespace arvo
