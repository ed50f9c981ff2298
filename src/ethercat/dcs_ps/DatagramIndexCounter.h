// src/ethercat/dcs_ps/DatagramIndexCounter.h
#pragma once

// The index (IDX) that each datagram of an EtherCAT device family carries: one counter per
// family for the whole process, running 0x80 .. 0xFF and round again, shared by every gateway
// of the family on whatever thread.

#include "constants/MailboxCounters.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace arvo {

class CDatagramIndexCounter {
public:
    static constexpr uint8_t k_FirstIndex = 0x80;

    CDatagramIndexCounter() = default;
    CDatagramIndexCounter(const CDatagramIndexCounter&) = delete;
    CDatagramIndexCounter& operator=(const CDatagramIndexCounter&) = delete;

    /// Advances the counter and returns the index for the next datagram: the first is 0x80,
    /// 0xFF is followed by 0x80. Inline: every datagram of a family takes one.
    uint8_t Next()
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
    /// The index last handed out; 0 before the first.
    uint8_t Last() const;

private:
    // Gateways of one family on different threads share the counter: each step is one
    // compare-and-swap, so that concurrent callers get consecutive indexes, none the same one.
    std::atomic<uint8_t> m_index{0};
};

namespace datagram_index_detail {
// Constant-initialised, so that no first use has to guard a construction.
inline constinit CDatagramIndexCounter g_datagramIndexCounters[3];
}  // namespace datagram_index_detail

/// The one counter of a family for the process.
inline CDatagramIndexCounter& DatagramIndexCounterOf(EtherCatGatewayKind kind)
{
    return datagram_index_detail::g_datagramIndexCounters[static_cast<size_t>(kind)];
}

}  // namespace arvo
