// tests/support/FakeBrel2DeviceLayer.h
#pragma once

// A scripted ARVO2 P below the protocol layer: a device-layer manager that answers the ARVO2 P
// gateway commands (object access with network and node, segments with toggle and last bits,
// NMT, CAN and LSS frames) from an object store of the nodes behind the controller, and records
// every command it ran.

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace arvo::testing {

// Answers gateway commands from memory, with one object store for all nodes. ExecuteCommand takes
// the lock, lets Answer work out a code and fill in the record, then appends the record and sets
// the status; code 0 means success. Segments name no object, so m_transfer carries the target and
// data from the command that opened the transfer to the last segment. The lock covers commands and
// Ids, but not the public fields, which a test should touch only while no command runs.
class CFakeBrel2DeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30007;
    static constexpr uint32_t kObjectMissing = 0x06020000;
    // Comes back as a failure from ReadObject although the upload is then already open.
    static constexpr uint32_t kSegmentedTransferRequired = 0x0F00FFC2;

    using Bytes = std::vector<uint8_t>;
    using Key = std::tuple<uint16_t, uint8_t, uint16_t, uint8_t>;  // network, node, index, subindex

    // One command as the fake saw it.
    struct SCall {
        // Segment commands leave network and node at 0, as their arguments do not include them.
        uint32_t id = 0;
        uint16_t network = 0;
        uint8_t node = 0;
        uint8_t control = 0;  // control byte of a segment, command specifier of NMT
        Bytes data;
    };

    CFakeBrel2DeviceLayer() { SetLayer(k_Layer_Device); }

    std::map<Key, Bytes> objects;
    std::optional<uint16_t> remoteNetworkId;
    bool readOpensSegmentedUpload = false;  // a long object's read answers "segmented transfer required"
    uint32_t takeAtMost = 255;              // bytes the device takes of one segment write
    // Has to be 1 to 255: the length goes back in one byte, and with 0 the offset would not move,
    // so a non-empty object would never reach its last segment.
    size_t uploadSegmentBytes = 100;
    std::vector<SCall> calls;

    std::vector<uint32_t> Ids() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<uint32_t> ids;
        for (const SCall& call : calls) {
            ids.push_back(call.id);
        }
        return ids;
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t /*handle*/, uint64_t /*transaction*/) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        SCall call{command->GetCommandId(), 0, 0, 0, {}};
        const uint32_t code = Answer(*command, call);
        // Appended after Answer, which fills in the network, node, control byte and data; failed
        // commands are recorded as well.
        calls.push_back(call);
        CErrorInfo error;
        if (code != 0) {
            error.SetError(code, nullptr);
        }
        command->SetStatus(code == 0, code != 0 ? &error : nullptr);
        return code == 0;
    }

    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo*) override
    {
        // Without a remoteNetworkId, or with a buffer size other than 2, the lookup fails and the
        // buffer is left alone.
        if (layer == k_Layer_Device && name == "RemoteNetworkId" && size == 2 && remoteNetworkId) {
            std::memcpy(buffer, &*remoteNetworkId, 2);
            return true;
        }
        return false;
    }

private:
    struct STransfer {
        bool open = false;
        Key key{};
        Bytes data;
        uint32_t size = 0;
        size_t offset = 0;
    };

    // Also notes network and node in the call, so the abort uses it for that effect alone and
    // drops the key.
    static Key ObjectKey(const CCommandRoot& command, SCall& call)
    {
        call.network = Argument<uint16_t>(command, 0);
        call.node = Argument<uint8_t>(command, 1);
        return {call.network, call.node, Argument<uint16_t>(command, 2), Argument<uint8_t>(command, 3)};
    }
    template <class Value>
    static Value Argument(const CCommandRoot& command, int32_t index)
    {
        Value value{};
        command.GetParameterData(index, &value, sizeof(value));
        return value;
    }
    static Bytes ArgumentBytes(const CCommandRoot& command, int32_t index)
    {
        Bytes bytes(command.GetParameterLength(index));
        if (!bytes.empty()) {
            command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }
    // The width of the returned parameter is that of Value, which is why callers cast to the exact
    // type first.
    template <class Value>
    static void Return(CCommandRoot& command, int32_t index, Value value)
    {
        command.SetReturnParameterData(index, &value, sizeof(value));
    }
    static void ReturnBytes(CCommandRoot& command, int32_t index, const Bytes& bytes)
    {
        command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    static Bytes Le32(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}; }

    uint32_t Answer(CCommandRoot& command, SCall& call)
    {
        switch (command.GetCommandId()) {
        case 0x30010: {  // ReadObject
            const auto found = objects.find(ObjectKey(command, call));
            if (found == objects.end()) {
                return kObjectMissing;
            }
            if (found->second.size() > 4 && readOpensSegmentedUpload) {
                // Opens the upload at once, so segments can follow without InitiateSegmentedRead.
                // A 10-byte object returns its size as 0A 00 00 00 together with the error code.
                // With the option off, the same read succeeds with the first four bytes.
                m_transfer = {true, found->first, found->second, 0, 0};
                ReturnBytes(command, 1, Le32(static_cast<uint32_t>(found->second.size())));
                return kSegmentedTransferRequired;
            }
            ReturnBytes(command, 1, Bytes(found->second.begin(), found->second.begin() + std::min<size_t>(4, found->second.size())));
            return 0;
        }
        case 0x30011:  // WriteObject
            // Creates the object if it is missing, so a write does not fail with kObjectMissing as
            // a read does.
            objects[ObjectKey(command, call)] = call.data = ArgumentBytes(command, 4);
            return 0;
        case 0x30012: {  // InitiateSegmentedRead
            const auto found = objects.find(ObjectKey(command, call));
            if (found == objects.end()) {
                return kObjectMissing;
            }
            m_transfer = {true, found->first, found->second, 0, 0};
            Return(command, 1, static_cast<uint32_t>(found->second.size()));
            return 0;
        }
        case 0x30013:  // InitiateSegmentedWrite
            m_transfer = {true, ObjectKey(command, call), {}, Argument<uint32_t>(command, 4), 0};
            return 0;
        case 0x30014: {  // SegmentRead
            call.control = Argument<uint8_t>(command, 0);
            const size_t count = std::min(uploadSegmentBytes, m_transfer.data.size() - m_transfer.offset);
            const auto from = m_transfer.data.begin() + static_cast<std::ptrdiff_t>(m_transfer.offset);
            m_transfer.offset += count;
            // Tested after the offset has moved, so the segment that empties the data carries bit
            // 0x02 itself. 250 bytes at 100 per segment go out as 100, 100 and 50; with toggles 0,
            // 1, 0 the answers are 0x00, 0x01 and 0x02. An empty object gives one last segment of
            // length 0.
            const bool last = m_transfer.offset >= m_transfer.data.size();
            Return(command, 1, static_cast<uint8_t>(count));
            Return(command, 2, static_cast<uint8_t>((last ? 0x02 : 0) | (call.control & 0x01)));
            ReturnBytes(command, 3, Bytes(from, from + static_cast<std::ptrdiff_t>(count)));
            return 0;
        }
        case 0x30015: {  // SegmentWrite
            call.control = Argument<uint8_t>(command, 1);
            call.data = ArgumentBytes(command, 2);
            // The length argument is one byte, so the smallest of the three fits the cast.
            const auto taken = static_cast<uint8_t>(std::min<size_t>({Argument<uint8_t>(command, 0), takeAtMost, call.data.size()}));
            m_transfer.data.insert(m_transfer.data.end(), call.data.begin(), call.data.begin() + taken);
            Return(command, 1, taken);
            // The last bit alone does not store the object: the whole segment must have been
            // taken. With takeAtMost at 100, a last segment of 150 bytes is taken in part, and the
            // object is stored once the other 50 arrive, again with the last bit.
            if ((call.control & 0x02) != 0 && taken == call.data.size()) {
                objects[m_transfer.key] = m_transfer.data;
            }
            return 0;
        }
        case 0x30016:  // AbortSegmentedTransfer
            ObjectKey(command, call);
            // Drops the bytes collected so far, so the aborted write leaves the stored object as
            // it was.
            m_transfer = {};
            return 0;
        case 0x3000E:  // SendNMTService
            call.network = Argument<uint16_t>(command, 0);
            call.node = Argument<uint8_t>(command, 1);
            call.control = Argument<uint8_t>(command, 2);
            return 0;
        case 0x30020:  // SendCANFrame
        case 0x30021:  // RequestCANFrame
        case 0x30022:  // ReadCANFrame
        case 0x30030:  // SendLSSFrame
        case 0x30031:  // ReadLSSFrame
            // Frame commands leave only their id and network in the record and return no data, so
            // the reading ones succeed with no frame.
            call.network = Argument<uint16_t>(command, 0);
            return 0;
        default:
            return 0x10000010;
        }
    }

    mutable std::mutex m_mutex;
    STransfer m_transfer;
};

}  // namespace arvo::testing
