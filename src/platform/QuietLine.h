// src/platform/QuietLine.h
#pragma once

// The words of a serial line's wait for quiet, shared from the line up to the protocol gateways
// that ask for it: how the host waits, and what the line showed.

#include <cstdint>

namespace arvo {

/// How long a line stays silent before a late answer counts as over: well above the gap between
/// two answers a device sends back to back, well below an exchange's timeout.
inline constexpr uint32_t k_LineQuietIntervalMs = 20;

/// How the host waits for a line to go quiet.
enum class EQuietWait : uint8_t {
    /// After a failed exchange: its requests the device has not taken yet are dropped, then what
    /// comes is dropped until the line was quiet for a quiet interval, within a bound.
    AfterFailure,
    /// After an answer that was taken and then refused (by its size, or more bytes behind it): the
    /// exchange ended, so what the host wrote for it (its acknowledge) goes out first (within a
    /// bound, and it is never dropped), then what comes is dropped until the line was quiet for a
    /// quiet interval, within a bound.
    AfterRefusal,
    /// After an answer that a late one may have come ahead of: what the host wrote goes out first
    /// (within a bound, and it is never dropped), then the line must stay quiet for a quiet interval.
    AfterAnswer,
    /// After an answer: only the bytes a read took from the line beyond it are looked at, with no
    /// wait and no system call.
    LookOnly,
    /// Before a request, with no late answer expected: whether the line holds bytes (taken ahead,
    /// or waiting to be read: one query, no wait). None: quiet at once. Some, which no request
    /// asked for: as AfterRefusal.
    BeforeRequest,
};

/// What the line showed.
enum class EQuietLine : uint8_t {
    Quiet,      ///< nothing came
    Discarded,  ///< bytes came and were dropped (AfterFailure: then the line went quiet)
    Talking,    ///< bytes still came when the bound was over
    Failed,     ///< a hang-up or a line error: the port's own transfers report it
};

}  // namespace arvo
