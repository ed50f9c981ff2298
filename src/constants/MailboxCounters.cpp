// src/constants/MailboxCounters.cpp
#include "constants/MailboxCounters.h"

#include <type_traits>

namespace arvo {

namespace {

// Trivially destructible and constant-initialised: usable from the first load-time initialiser
// to the last unload-time destructor, whatever order the other globals are built and torn down.
static_assert(std::is_trivially_destructible_v<CMailboxCounterTable>);
static_assert(std::atomic<uint8_t>::is_always_lock_free);

constinit CMailboxCounterTable g_arvo3MailboxCounters;
constinit CMailboxCounterTable g_peliraMailboxCounters;
constinit CMailboxCounterTable g_arvo4MailboxCounters;

constexpr uint8_t k_CounterShift = 4;
constexpr uint8_t k_CounterMask = 0x70;
constexpr uint8_t k_ReservedBit = 0x80;
constexpr size_t k_CounterByte = 5;

}  // namespace

uint8_t CMailboxCounterTable::NextCounter(uint16_t stationAddress)
{
    // The slot guards nothing but itself: relaxed order suffices, every exchange of one slot
    // still sees the value the one before it stored.
    std::atomic<uint8_t>& slot = m_lastCounters[stationAddress];
    uint8_t last = slot.load(std::memory_order_relaxed);
    uint8_t next = 0;
    do {
        next = (last >= k_FirstCounter && last < k_LastCounter) ? static_cast<uint8_t>(last + 1) : k_FirstCounter;
    } while (!slot.compare_exchange_weak(last, next, std::memory_order_relaxed));
    return next;
}

uint8_t CMailboxCounterTable::StampNextCounter(uint16_t stationAddress, std::span<uint8_t, k_MailboxHeaderSize> header)
{
    const uint8_t counter = NextCounter(stationAddress);
    uint8_t& field = header[k_CounterByte];
    field = static_cast<uint8_t>((field & ~(k_CounterMask | k_ReservedBit)) | (counter << k_CounterShift));
    return counter;
}

uint8_t CMailboxCounterTable::LastCounter(uint16_t stationAddress) const
{
    return m_lastCounters[stationAddress].load(std::memory_order_relaxed);
}

CMailboxCounterTable& MailboxCounterTableOf(EtherCatGatewayKind kind)
{
    switch (kind) {
    case EtherCatGatewayKind::Arvo3:
        return g_arvo3MailboxCounters;
    case EtherCatGatewayKind::Pelira:
        return g_peliraMailboxCounters;
    case EtherCatGatewayKind::Arvo4:
        break;
    }
    return g_arvo4MailboxCounters;
}

}  // namespace arvo
