// tests/support/SdoServer.h
#pragma once

// A small SDO server for the scripted CAN port: an object dictionary of byte strings on one node,
// served expedited up to 4 bytes and segmented beyond, with the toggle checked and aborts for
// unknown objects and toggle errors. Its Answer() is a port responder.

#include "support/ScriptedCanPort.h"

#include <map>
#include <optional>
#include <utility>

namespace arvo::testing {

// Answer() picks a handler from the top three bits of the request's first byte, and the handlers
// read and write the public objects map directly, so a test can seed it beforehand and inspect it
// afterwards. Longer values pass through the single m_transfer, which an initiate request fills
// and the segment requests then advance. That makes segments valid only after an initiate of the
// same direction, and a new segmented initiate replaces whatever was running. The last segment, or
// an abort from either side, clears it.
class CSdoServer {
public:
    explicit CSdoServer(uint8_t nodeId) : m_nodeId(nodeId) {}

    std::map<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>> objects;
    // Only the answer is altered; the server's own toggle still advances correctly, so the fault
    // repeats on each segment.
    bool answerTogglesWrongly = false;  // every segment answer carries the other toggle
    bool silent = false;                // no answer at all

    std::vector<SCanFrame> Answer(const SCanFrame& request)
    {
        // Node 1 listens on 0x601 and answers on 0x581. The length check here lets the handlers
        // index q[0] to q[7] without checks of their own.
        if (silent || request.cobId != 0x600U + m_nodeId || request.data.size() != 8) {
            return {};
        }
        const std::vector<uint8_t>& q = request.data;
        switch (q[0] >> 5) {
        case 2:
            return InitiateUpload(q);
        case 3:
            return UploadSegment(q);
        case 1:
            return InitiateDownload(q);
        case 0:
            return DownloadSegment(q);
        case 4:
            // A client's abort ends the transfer and gets no answer.
            m_transfer.reset();
            return {};
        default:
            return {};
        }
    }

    static constexpr uint32_t k_NoObject = 0x06020000;
    static constexpr uint32_t k_Toggle = 0x05030000;

private:
    struct STransfer {
        std::pair<uint16_t, uint8_t> key;
        // For an upload, a copy of the object taken at the start; for a download, the data
        // gathered so far.
        std::vector<uint8_t> bytes;
        size_t position = 0;
        uint8_t toggle = 0;
        bool upload = true;
    };

    SCanFrame Frame(std::vector<uint8_t> data) const
    {
        data.resize(8, 0);
        return SCanFrame{0x580U + m_nodeId, data};
    }
    SCanFrame Abort(const std::vector<uint8_t>& q, uint32_t code)
    {
        // An abort also ends a running transfer, so the client has to begin again with an initiate
        // request.
        m_transfer.reset();
        return Frame({0x80, q[1], q[2], q[3], static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8),
                      static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(code >> 24)});
    }
    static std::pair<uint16_t, uint8_t> Key(const std::vector<uint8_t>& q)
    {
        // The index travels low byte first: 0x40, 0x60 gives 0x6040.
        return {static_cast<uint16_t>(q[1] | (q[2] << 8)), q[3]};
    }

    std::vector<SCanFrame> InitiateUpload(const std::vector<uint8_t>& q)
    {
        const auto found = objects.find(Key(q));
        if (found == objects.end()) {
            return {Abort(q, k_NoObject)};
        }
        const std::vector<uint8_t>& value = found->second;
        if (!value.empty() && value.size() <= 4) {
            // Bits 2 and 3 count the unused data bytes: a 2-byte value gives 0x43 | (2 << 2) =
            // 0x4B.
            std::vector<uint8_t> a{static_cast<uint8_t>(0x43 | ((4 - value.size()) << 2)), q[1], q[2], q[3]};
            a.insert(a.end(), value.begin(), value.end());
            return {Frame(a)};
        }
        // An empty value comes here too: it announces size 0 and is then served as one last
        // segment without data, 0x0F.
        m_transfer = STransfer{found->first, value, 0, 0, true};
        const auto size = static_cast<uint32_t>(value.size());
        return {Frame({0x41, q[1], q[2], q[3], static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                       static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)})};
    }
    std::vector<SCanFrame> UploadSegment(const std::vector<uint8_t>& q)
    {
        const uint8_t toggle = (q[0] >> 4) & 1U;
        if (!m_transfer || !m_transfer->upload || toggle != m_transfer->toggle) {
            // The abort names object 0, since a segment request carries no index.
            return {Abort({0, 0, 0, 0}, k_Toggle)};
        }
        STransfer& t = *m_transfer;
        // With 10 bytes the first segment takes 7 and the second 3, whose command byte is 0x10 |
        // (4 << 1) | 1 = 0x19.
        const size_t count = std::min<size_t>(7, t.bytes.size() - t.position);
        const bool last = t.position + count == t.bytes.size();
        const uint8_t answeredToggle = answerTogglesWrongly ? static_cast<uint8_t>(toggle ^ 1U) : toggle;
        std::vector<uint8_t> a{static_cast<uint8_t>((answeredToggle << 4) | ((7 - count) << 1) | (last ? 1 : 0))};
        a.insert(a.end(), t.bytes.begin() + static_cast<std::ptrdiff_t>(t.position),
                 t.bytes.begin() + static_cast<std::ptrdiff_t>(t.position + count));
        t.position += count;
        t.toggle ^= 1U;
        if (last) {
            // This destroys what t refers to, so the answer has to be built before it.
            m_transfer.reset();
        }
        return {Frame(a)};
    }
    std::vector<SCanFrame> InitiateDownload(const std::vector<uint8_t>& q)
    {
        const auto key = Key(q);
        if (objects.find(key) == objects.end()) {
            return {Abort(q, k_NoObject)};
        }
        if ((q[0] & 0x02) != 0) {
            // Without a size the entry keeps its own length, as a dictionary entry of fixed type does.
            std::vector<uint8_t>& entry = objects[key];
            const size_t kept = entry.empty() || entry.size() > 4 ? 4 : entry.size();
            // With the size bit set, 0x2B has 2 unused bytes and stores 2; 0x22 has no size, so a
            // 2-byte entry stays at 2 and an empty or longer one takes 4.
            const size_t length = (q[0] & 0x01) != 0 ? 4 - ((q[0] >> 2) & 3U) : kept;
            entry.assign(q.begin() + 4, q.begin() + 4 + static_cast<std::ptrdiff_t>(length));
        } else {
            // The announced size is not kept; the length follows from the segments received.
            m_transfer = STransfer{key, {}, 0, 0, false};
        }
        return {Frame({0x60, q[1], q[2], q[3]})};
    }
    std::vector<SCanFrame> DownloadSegment(const std::vector<uint8_t>& q)
    {
        const uint8_t toggle = (q[0] >> 4) & 1U;
        if (!m_transfer || m_transfer->upload || toggle != m_transfer->toggle) {
            return {Abort({0, 0, 0, 0}, k_Toggle)};
        }
        STransfer& t = *m_transfer;
        const size_t count = 7 - ((q[0] >> 1) & 7U);
        t.bytes.insert(t.bytes.end(), q.begin() + 1, q.begin() + 1 + static_cast<std::ptrdiff_t>(count));
        t.toggle ^= 1U;
        const uint8_t answeredToggle = answerTogglesWrongly ? static_cast<uint8_t>(toggle ^ 1U) : toggle;
        if ((q[0] & 1U) != 0) {
            // The object changes only with the last segment, so an aborted download leaves the old
            // value in place.
            objects[t.key] = t.bytes;
            m_transfer.reset();
        }
        return {Frame({static_cast<uint8_t>(0x20 | (answeredToggle << 4))})};
    }

    uint8_t m_nodeId;
    std::optional<STransfer> m_transfer;
};

}  // namespace arvo::testing
