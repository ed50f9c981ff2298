// tests/support/Cia301CanNode.h
#pragma once

// An SDO server on the virtual CAN bus that behaves as common CiA 301 servers do, whatever a
// controller family of the library expects: the length of a download is the request's (4 bytes
// when an expedited request indicates none) and is checked against the object (0x06070010
// "length mismatch" for a number of another width, or a text longer than its largest), and every
// object of one to four bytes is answered expedited with its size, however the upload was asked
// for. It records each SDO request it gets, in order, for the tests to pin the wire.
// Its PDOs change as common CiA 301 stacks let them (support/Cia301PdoRules.h).

#include "sim/CanVirtualBus.h"
#include "support/Cia301PdoRules.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace arvo::test {

class CCia301CanNode {
public:
    using Frame8 = std::array<uint8_t, 8>;
    static constexpr uint32_t k_NoObject = 0x06020000;
    static constexpr uint32_t k_LengthMismatch = 0x06070010;
    static constexpr uint32_t k_Toggle = 0x05030000;
    static constexpr uint32_t k_CommandUnknown = 0x05040001;
    static constexpr uint32_t k_UnsupportedAccess = k_Cia301PdoUnsupportedAccess;
    static constexpr uint32_t k_InvalidValue = k_Cia301PdoInvalidValue;

    explicit CCia301CanNode(uint8_t nodeId) : m_nodeId(nodeId) {}
    CCia301CanNode(const CCia301CanNode&) = delete;
    CCia301CanNode& operator=(const CCia301CanNode&) = delete;
    ~CCia301CanNode() { Stop(); }

    /// A number (or any entry of fixed width): a write must bring exactly its width.
    void DefineFixed(uint16_t index, uint8_t subIndex, std::vector<uint8_t> value)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_objects[{index, subIndex}] = SObject{std::move(value), false, 0};
    }
    /// A text or domain: a write of up to `largest` bytes is stored as it came.
    void DefineVariable(uint16_t index, uint8_t subIndex, std::vector<uint8_t> value, size_t largest)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_objects[{index, subIndex}] = SObject{std::move(value), true, largest};
    }
    std::vector<uint8_t> Value(uint16_t index, uint8_t subIndex) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_objects.find({index, subIndex});
        return found == m_objects.end() ? std::vector<uint8_t>{} : found->second.value;
    }
    /// Every download segment is answered with the other toggle.
    void AnswerDownloadTogglesWrongly(bool wrongly) { m_wrongDownloadToggle = wrongly; }
    /// Expedited upload answers leave their size out (s = 0), the value zero-padded to four
    /// bytes, as CiA 301 allows.
    void AnswerExpeditedWithoutSize(bool without) { m_expeditedWithoutSize = without; }

    bool Start(const std::string& bus)
    {
        if (!m_member.Join(bus) || !m_marker.Join(bus)) {
            return false;
        }
        m_running = true;
        m_thread = std::thread([this] { Serve(); });
        return true;
    }
    void Stop()
    {
        if (m_thread.joinable()) {
            m_running = false;
            m_member.Interrupt();
            m_thread.join();
        }
    }

    /// The SDO requests received since the last call. A marker frame sent now reaches the node
    /// after every frame the library sent before: the wait for it sees them all.
    std::vector<Frame8> Requests()
    {
        arvosim::SCanBusFrame marker;
        marker.identifier = k_Marker;
        marker.dataLengthCode = 1;
        marker.data[0] = ++m_markerCount;
        static_cast<void>(m_marker.Send(marker));
        std::unique_lock<std::mutex> lock(m_mutex);
        m_markerSeen.wait_for(lock, std::chrono::seconds(20), [&] { return m_lastMarker == m_markerCount; });
        return std::exchange(m_requests, {});
    }

private:
    static constexpr uint32_t k_Marker = 0x7F0;  // no COB-ID of the node's

    struct SObject {
        std::vector<uint8_t> value;
        bool variable = false;
        size_t largest = 0;
    };
    struct STransfer {
        std::pair<uint16_t, uint8_t> key;
        bool upload = true;
        std::vector<uint8_t> bytes;
        size_t position = 0;
        uint8_t toggle = 0;
        std::optional<uint32_t> size;
    };

    void Serve()
    {
        while (m_running) {
            arvosim::SCanBusFrame frame;
            if (!m_member.Receive(frame, std::chrono::milliseconds(200))) {
                continue;
            }
            std::optional<Frame8> answer;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (frame.identifier == k_Marker && frame.dataLengthCode == 1) {
                    m_lastMarker = frame.data[0];
                    m_markerSeen.notify_all();
                    continue;
                }
                if (frame.identifier != 0x600U + m_nodeId || frame.dataLengthCode != 8) {
                    continue;
                }
                Frame8 request{};
                std::copy(frame.data, frame.data + 8, request.begin());
                m_requests.push_back(request);
                answer = Answer(request);
            }
            if (answer) {
                arvosim::SCanBusFrame reply;
                reply.identifier = 0x580U + m_nodeId;
                reply.dataLengthCode = 8;
                std::copy(answer->begin(), answer->end(), reply.data);
                static_cast<void>(m_member.Send(reply));
            }
        }
    }

    static std::pair<uint16_t, uint8_t> Key(const Frame8& q) { return {static_cast<uint16_t>(q[1] | (q[2] << 8)), q[3]}; }
    Frame8 Abort(const Frame8& q, uint32_t code)
    {
        m_transfer.reset();
        return {0x80, q[1], q[2], q[3], static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8),
                static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(code >> 24)};
    }
    static bool Fits(const SObject& object, size_t length)
    {
        return object.variable ? length <= object.largest : length == object.value.size();
    }
    // The abort code the PDO rules give a write of `value` to the object; none when it may go in.
    std::optional<uint32_t> PdoRefusal(std::pair<uint16_t, uint8_t> key, const std::vector<uint8_t>& value) const
    {
        return Cia301PdoRefusal(key, value, [this](uint16_t index, uint8_t subIndex) -> const std::vector<uint8_t>* {
            const auto found = m_objects.find({index, subIndex});
            return found == m_objects.end() ? nullptr : &found->second.value;
        });
    }

    std::optional<Frame8> Answer(const Frame8& q)
    {
        switch (q[0] >> 5) {
        case 1: return InitiateDownload(q);
        case 0: return DownloadSegment(q);
        case 2: return InitiateUpload(q);
        case 3: return UploadSegment(q);
        case 4: m_transfer.reset(); return std::nullopt;  // the client's abort is not answered
        default: return Abort(q, k_CommandUnknown);
        }
    }
    Frame8 InitiateDownload(const Frame8& q)
    {
        m_transfer.reset();
        const auto found = m_objects.find(Key(q));
        if (found == m_objects.end()) {
            return Abort(q, k_NoObject);
        }
        const bool expedited = (q[0] & 0x02) != 0;
        const bool sized = (q[0] & 0x01) != 0;
        if (expedited) {
            const size_t length = sized ? 4U - ((q[0] >> 2) & 3U) : 4U;
            if (!Fits(found->second, length)) {
                return Abort(q, k_LengthMismatch);
            }
            const std::vector<uint8_t> value(q.begin() + 4, q.begin() + 4 + static_cast<std::ptrdiff_t>(length));
            if (const std::optional<uint32_t> refusal = PdoRefusal(found->first, value)) {
                return Abort(q, *refusal);
            }
            found->second.value = value;
        } else {
            STransfer transfer{found->first, false, {}, 0, 0, std::nullopt};
            if (sized) {
                transfer.size = static_cast<uint32_t>(q[4] | (q[5] << 8) | (q[6] << 16)) | (uint32_t(q[7]) << 24);
                if (!Fits(found->second, *transfer.size)) {
                    return Abort(q, k_LengthMismatch);
                }
            }
            m_transfer = transfer;
        }
        return {0x60, q[1], q[2], q[3], 0, 0, 0, 0};
    }
    Frame8 DownloadSegment(const Frame8& q)
    {
        const uint8_t toggle = (q[0] >> 4) & 1U;
        if (!m_transfer || m_transfer->upload || toggle != m_transfer->toggle) {
            return Abort({0, 0, 0, 0, 0, 0, 0, 0}, k_Toggle);
        }
        STransfer& t = *m_transfer;
        const size_t count = 7U - ((q[0] >> 1) & 7U);
        t.bytes.insert(t.bytes.end(), q.begin() + 1, q.begin() + 1 + static_cast<std::ptrdiff_t>(count));
        t.toggle ^= 1U;
        const auto answered = static_cast<uint8_t>(m_wrongDownloadToggle ? toggle ^ 1U : toggle);
        if ((q[0] & 1U) != 0) {
            SObject& object = m_objects[t.key];
            const Frame8 at{0, static_cast<uint8_t>(t.key.first), static_cast<uint8_t>(t.key.first >> 8), t.key.second};
            if ((t.size && *t.size != t.bytes.size()) || !Fits(object, t.bytes.size())) {
                return Abort(at, k_LengthMismatch);
            }
            if (const std::optional<uint32_t> refusal = PdoRefusal(t.key, t.bytes)) {
                return Abort(at, *refusal);
            }
            object.value = t.bytes;
            m_transfer.reset();
        }
        return {static_cast<uint8_t>(0x20 | (answered << 4)), 0, 0, 0, 0, 0, 0, 0};
    }
    Frame8 InitiateUpload(const Frame8& q)
    {
        m_transfer.reset();
        const auto found = m_objects.find(Key(q));
        if (found == m_objects.end()) {
            return Abort(q, k_NoObject);
        }
        const std::vector<uint8_t>& value = found->second.value;
        if (!value.empty() && value.size() <= 4) {
            const auto command =
                static_cast<uint8_t>(m_expeditedWithoutSize ? 0x42 : (0x43 | ((4 - value.size()) << 2)));
            Frame8 a{command, q[1], q[2], q[3], 0, 0, 0, 0};
            std::copy(value.begin(), value.end(), a.begin() + 4);
            return a;
        }
        m_transfer = STransfer{found->first, true, value, 0, 0, std::nullopt};
        const auto size = static_cast<uint32_t>(value.size());
        return {0x41, q[1], q[2], q[3], static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
    }
    Frame8 UploadSegment(const Frame8& q)
    {
        const uint8_t toggle = (q[0] >> 4) & 1U;
        if (!m_transfer || !m_transfer->upload || toggle != m_transfer->toggle) {
            return Abort({0, 0, 0, 0, 0, 0, 0, 0}, k_Toggle);
        }
        STransfer& t = *m_transfer;
        const size_t count = std::min<size_t>(7, t.bytes.size() - t.position);
        const bool last = t.position + count == t.bytes.size();
        Frame8 a{static_cast<uint8_t>((toggle << 4) | ((7 - count) << 1) | (last ? 1 : 0)), 0, 0, 0, 0, 0, 0, 0};
        std::copy_n(t.bytes.begin() + static_cast<std::ptrdiff_t>(t.position), count, a.begin() + 1);
        t.position += count;
        t.toggle ^= 1U;
        if (last) {
            m_transfer.reset();
        }
        return a;
    }

    const uint8_t m_nodeId;
    arvosim::CCanBusMember m_member;
    arvosim::CCanBusMember m_marker;
    mutable std::mutex m_mutex;
    std::condition_variable m_markerSeen;
    std::map<std::pair<uint16_t, uint8_t>, SObject> m_objects;
    std::optional<STransfer> m_transfer;
    std::vector<Frame8> m_requests;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_wrongDownloadToggle{false};
    std::atomic<bool> m_expeditedWithoutSize{false};
    std::thread m_thread;
    uint8_t m_markerCount = 0;
    uint8_t m_lastMarker = 0;
};

}  // namespace arvo::test
