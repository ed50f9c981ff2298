// src/constants/MailboxCounters.h
#pragma once

// The EtherCAT mailbox counters: each kind of EtherCAT device-to-protocol gateway numbers the
// mailbox messages it sends to a station 1, 2, .. 7, 1, .. and all gateways of one kind, on
// whatever thread, continue one count per station for as long as the library is loaded.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace arvo {

// The gateway kinds that keep a count of their own.
enum class EtherCatGatewayKind : uint8_t {
    Arvo3,   // CGatewayArvo3ToEtherCAT
    Pelira,  // CGatewayPeliraToEtherCAT
    Arvo4,   // CGatewayArvo4ToEtherCAT
};

// Counter last given per station address (0 = no message yet). Each slot advances by an atomic
// compare-and-swap: gateways of one kind on different threads never hand out the same number
// twice in a row for one station, and together they run through one unbroken cycle.
class CMailboxCounterTable {
public:
    static constexpr uint8_t k_FirstCounter = 1;
    static constexpr uint8_t k_LastCounter = 7;
    static constexpr size_t k_MailboxHeaderSize = 6;

    constexpr CMailboxCounterTable() = default;
    CMailboxCounterTable(const CMailboxCounterTable&) = delete;
    CMailboxCounterTable& operator=(const CMailboxCounterTable&) = delete;

    // Advances and stores the station's counter: 1 for a station not met before, after 7 again 1.
    // Inline, as the stamp: every mailbox message of every EtherCAT call takes one.
    uint8_t NextCounter(uint16_t stationAddress)
    {
        // The slot guards nothing but itself: relaxed order suffices, every exchange of one slot
        // still sees the value the one before it stored.
        std::atomic<uint8_t>& slot = m_lastCounters[stationAddress];
        uint8_t last = slot.load(std::memory_order_relaxed);
        uint8_t next = 0;
        do {
            // 0 (no message yet) is followed by 1 as 1 .. 6 by the next: one test for both.
            static_assert(k_FirstCounter == 1);
            next = last < k_LastCounter ? static_cast<uint8_t>(last + 1) : k_FirstCounter;
        } while (!slot.compare_exchange_weak(last, next, std::memory_order_relaxed));
        return next;
    }

    // Takes the next counter for the station and writes it into bits 4..6 of the header's sixth
    // byte; bit 7 is cleared, the mailbox type in bits 0..3 stays. Returns the counter.
    uint8_t StampNextCounter(uint16_t stationAddress, std::span<uint8_t, k_MailboxHeaderSize> header)
    {
        const uint8_t counter = NextCounter(stationAddress);
        header[k_CounterByte] = StampedTypeCount(header[k_CounterByte], counter);
        return counter;
    }

    // A mailbox header's sixth byte with the counter in bits 4..6: bit 7 cleared, the type kept.
    static constexpr uint8_t StampedTypeCount(uint8_t typeCount, uint8_t counter)
    {
        return static_cast<uint8_t>((typeCount & ~(k_CounterMask | k_ReservedBit)) | (counter << k_CounterShift));
    }

    // The counter last given to the station, 0 when none was given yet.
    uint8_t LastCounter(uint16_t stationAddress) const;

private:
    static constexpr uint8_t k_CounterShift = 4;
    static constexpr uint8_t k_CounterMask = 0x70;
    static constexpr uint8_t k_ReservedBit = 0x80;
    static constexpr size_t k_CounterByte = 5;

    // One slot per possible station address: no allocation, no lock, nothing to tear down at unload.
    std::array<std::atomic<uint8_t>, 0x10000> m_lastCounters{};
};

namespace mailbox_counter_detail {
// Trivially destructible and constant-initialised: usable from the first load-time initialiser
// to the last unload-time destructor, whatever order the other globals are built and torn down.
// One per kind, in the order of EtherCatGatewayKind.
inline constinit CMailboxCounterTable g_mailboxCounterTables[3];
}  // namespace mailbox_counter_detail

// The one table of a gateway kind for the whole process. Inline: every mailbox message asks.
inline CMailboxCounterTable& MailboxCounterTableOf(EtherCatGatewayKind kind)
{
    return mailbox_counter_detail::g_mailboxCounterTables[static_cast<size_t>(kind)];
}

}  // namespace arvo
