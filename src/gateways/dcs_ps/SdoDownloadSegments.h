// src/gateways/dcs_ps/SdoDownloadSegments.h
#pragma once

// How the segments of a device's segmented write reach a CANopen SDO server. A device's segment
// may hold more bytes than one SDO segment's seven (the families' application gateways send up
// to 59, 127 or 255 at a time): its bytes go as SDO segments of seven, the toggle alternating
// with each of them, and the last segment of the transfer, and only that one, is marked
// last, with the count of its unused bytes. The transfer ends when the complete size that its
// initiate announced has gone (a device's last mark before that ends nothing: the bytes that it
// left out would be missing), or, where no size was announced, with the segment that the device
// marks as its last.
//
// Bytes short of a whole SDO segment at the end of a device's segment, where the transfer goes
// on, go with the device's next segment: a device that is told how much was taken sends them
// again (ETail::LeftToTheDevice), one that is not has them held here (ETail::Held). Only a device
// segment of fewer than seven bytes that holds no more goes short.
//
// The device counts toggles by its own segments, the server by SDO segments: the two differ by
// the SDO segments beyond one per device segment, which this class keeps count of. A device whose
// segments each go as one SDO segment thus sends its own toggle on the wire.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace arvo {

class CSdoDownloadSegments {
public:
    static constexpr uint32_t k_SegmentBytes = 7;  // data bytes of one SDO segment
    using Data7 = std::array<uint8_t, k_SegmentBytes>;

    enum class ETail { LeftToTheDevice, Held };
    // One SDO segment.
    struct SPiece {
        Data7 data{};         // zero beyond `count`
        uint32_t count = 0;   // 0..7
        uint32_t toggle = 0;  // as it goes on the wire
        bool last = false;    // the transfer's last segment
    };
    // The server's answer to one: taken (an answer without abort) and its toggle.
    struct SAnswer {
        bool taken = false;
        uint32_t toggle = 0;
    };
    // What became of a device's segment.
    struct SCarried {
        uint32_t count = 0;         // of its bytes, those the server took (or that are held for it)
        bool last = false;          // the transfer's last segment was taken
        bool toggleMatched = true;  // every answer echoed the toggle sent
        uint32_t toggle = 0;        // the last answer's toggle as the device counts: its own when matched
    };

    /// A transfer begins: `completeSize` is the size its initiate announced; without one only the
    /// device's last mark ends it. Nothing of the transfer before is kept.
    void Begin(std::optional<uint32_t> completeSize)
    {
        m_completeSize = completeSize;
        m_sent = 0;
        m_heldCount = 0;
        m_toggleOffset = 0;
    }

    /// Carries a device's segment of `count` bytes (`bytes`, zero-padded when fewer), sent with
    /// the device's toggle `deviceToggle` and marked last by the device or not: `send`
    /// (SAnswer(const SPiece&)) sends each SDO segment and returns the server's answer. Stops at
    /// the first one not taken or answered with the other toggle. Bytes beyond the announced size
    /// are not carried. A device segment that brings nothing goes as one empty SDO segment.
    template <class Send>
    SCarried Carry(std::span<const uint8_t> bytes, uint32_t count, uint32_t deviceToggle, bool deviceLast, ETail tail,
                   Send&& send)
    {
        deviceToggle &= 1U;
        if (m_completeSize) {
            count = std::min(count, *m_completeSize - std::min(m_sent + m_heldCount, *m_completeSize));
        }
        const uint32_t held = m_heldCount;
        const uint32_t available = held + count;
        const bool ends = m_completeSize ? m_sent + available >= *m_completeSize : deviceLast;
        const uint32_t whole = available - available % k_SegmentBytes;
        uint32_t goesNow = available;
        if (!ends && (tail == ETail::Held || whole > 0)) {
            goesNow = whole;
        }
        const auto byteAt = [&](uint32_t i) -> uint8_t {
            if (i < held) {
                return m_held[i];
            }
            return i - held < bytes.size() ? bytes[i - held] : uint8_t{0};
        };
        SCarried carried;
        carried.toggle = deviceToggle;
        uint32_t wire = deviceToggle ^ m_toggleOffset;
        uint32_t at = 0;
        bool allTaken = true;
        do {
            if (goesNow == 0 && count > 0) {
                break;  // all of it is held for the next segment
            }
            SPiece piece;
            piece.count = std::min(k_SegmentBytes, goesNow - at);
            for (uint32_t i = 0; i < piece.count; ++i) {
                piece.data[i] = byteAt(at + i);
            }
            piece.toggle = wire;
            piece.last = ends && at + piece.count == goesNow;
            const SAnswer answer = send(piece);
            carried.toggleMatched = (answer.toggle & 1U) == wire;
            carried.toggle = carried.toggleMatched ? deviceToggle : deviceToggle ^ 1U;
            if (!answer.taken || !carried.toggleMatched) {
                allTaken = false;
                break;
            }
            m_sent += piece.count;
            carried.last = piece.last;
            at += piece.count;
            wire ^= 1U;
        } while (at < goesNow);
        if (allTaken) {
            Data7 rest{};
            for (uint32_t i = goesNow; i < available; ++i) {
                rest[i - goesNow] = byteAt(i);
            }
            m_held = rest;
            m_heldCount = tail == ETail::Held ? available - goesNow : 0;
            carried.count = tail == ETail::Held ? count : goesNow - held;
        } else {
            m_heldCount = 0;
            carried.count = at > held ? at - held : 0;
        }
        // The device's next segment comes with the other toggle; the wire's is `wire`.
        m_toggleOffset = wire ^ deviceToggle ^ 1U;
        return carried;
    }

private:
    std::optional<uint32_t> m_completeSize;
    uint32_t m_sent = 0;  // bytes the server took in this transfer
    Data7 m_held{};       // bytes of the device's segments before, for the next SDO segment
    uint32_t m_heldCount = 0;
    uint32_t m_toggleOffset = 0;  // the wire's toggle less the device's
};

}  // namespace arvo
