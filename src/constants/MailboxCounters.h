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
    uint8_t NextCounter(uint16_t stationAddress);

    // Takes the next counter for the station and writes it into bits 4..6 of the header's sixth
    // byte; bit 7 is cleared, the mailbox type in bits 0..3 stays. Returns the counter.
    uint8_t StampNextCounter(uint16_t stationAddress, std::span<uint8_t, k_MailboxHeaderSize> header);

    // The counter last given to the station, 0 when none was given yet.
    uint8_t LastCounter(uint16_t stationAddress) const;

private:
    // One slot per possible station address: no allocation, no lock, nothing to tear down at unload.
    std::array<std::atomic<uint8_t>, 0x10000> m_lastCounters{};
};

// The one table of a gateway kind for the whole process.
CMailboxCounterTable& MailboxCounterTableOf(EtherCatGatewayKind kind);

}  // namespace arvo
