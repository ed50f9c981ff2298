// src/constants/MailboxCounters.cpp
#include "constants/MailboxCounters.h"

#include <type_traits>

namespace arvo {

static_assert(std::is_trivially_destructible_v<CMailboxCounterTable>);
static_assert(std::atomic<uint8_t>::is_always_lock_free);
static_assert(static_cast<size_t>(EtherCatGatewayKind::Arvo3) == 0 &&
              static_cast<size_t>(EtherCatGatewayKind::Pelira) == 1 &&
              static_cast<size_t>(EtherCatGatewayKind::Arvo4) == 2);

uint8_t CMailboxCounterTable::LastCounter(uint16_t stationAddress) const
{
    return m_lastCounters[stationAddress].load(std::memory_order_relaxed);
}

}  // namespace arvo
