// src/ethercat/dcs_ps/DatagramIndexCounter.cpp
#include "ethercat/dcs_ps/DatagramIndexCounter.h"

namespace arvo {

uint8_t CDatagramIndexCounter::Last() const
{
    return m_index.load(std::memory_order_relaxed);
}

}  // namespace arvo
