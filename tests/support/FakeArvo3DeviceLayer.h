// tests/support/FakeArvo3DeviceLayer.h
#pragma once

// A scripted ARVO3 below the application layer: a device-layer manager that answers the ARVO3
// device-layer commands from an object map with a CiA 402 state machine that follows each
// controlword at once, serves segmented transfers in segments of at most 63 bytes, lets a test
// refuse accesses or bend segment answers, and records every command it ran.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// One device-layer command as the fake saw it.
struct Arvo3Call {
    uint32_t id = 0;
    uint16_t index = 0;  // object or register address
    uint8_t subIndex = 0;
    std::vector<uint8_t> data;  // bytes written
    uint32_t value = 0;         // the size a segment read asked for
};

// A segment answer the test puts in place of the real one.
struct Arvo3SegmentAnswer {
    uint32_t count;  // bytes the device claims
    bool more;
};

class CFakeArvo3DeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30003;
    using Key = std::pair<uint16_t, uint8_t>;

    CFakeArvo3DeviceLayer() : CDeviceCommandSetManagerBase(0)
    {
        SetLayer(k_Layer_Device);
        SetValue<uint16_t>(0x6041, 0, 0x0240);  // switch on disabled
    }

    // ---- the script ----
    std::string stack = "DRAVO SERIAL V2";
    std::string interfaceName = "RS232";
    uint32_t baudrate = 115200;
    uint32_t stackTimeoutMs = 500;
    bool settingsReadable = true;
    // Decides a write: 0 takes it, any other value is the device's refusal.
    std::function<uint32_t(Key key, const std::vector<uint8_t>& bytes)> refuseWrite;
    std::map<Key, uint32_t> readErrors;
    std::optional<uint8_t> stuckState;             // the drive does not follow controlwords
    uint32_t initiateReadClaim = 0;                // "dataRead" of the initiate answer
    std::vector<Arvo3SegmentAnswer> segmentReads;  // bent read segments, first first
    std::vector<uint32_t> segmentWritesTaken;      // bent write segment counts, first first
    std::function<void()> afterSegment;            // runs once each read or write segment is answered
    uint32_t segmentSizeMax = 63;
    std::vector<uint8_t> siiEeprom;                      // the slave information behind registers 0x0502..0x0508
    std::map<uint16_t, std::vector<uint8_t>> registers;  // other registers, by address
    std::optional<uint16_t> registerReadLength;          // "lengthRead" in place of the asked length
    // The catalogue group of the family below: another family with the same command layout
    // (the PELIRA's 0x60000) is answered alike; calls are recorded under the ARVO3 ids.
    uint32_t commandGroup = 0x50000;

    // ---- what happened ----
    std::vector<Arvo3Call> calls;
    std::vector<std::pair<uint32_t, uint32_t>> settingsChanges;  // baud rate, timeout

    template <class T>
    void SetValue(uint16_t index, uint8_t subIndex, T value)
    {
        std::vector<uint8_t> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        m_objects[{index, subIndex}] = std::move(bytes);
    }
    void SetBytes(uint16_t index, uint8_t subIndex, std::vector<uint8_t> bytes)
    {
        m_objects[{index, subIndex}] = std::move(bytes);
    }
    std::vector<uint8_t> Bytes(uint16_t index, uint8_t subIndex) const
    {
        const auto found = m_objects.find({index, subIndex});
        if (found == m_objects.end()) {
            return {};
        }
        return found->second;
    }
    // Reads the stored bytes in place: a copy that is freed again on one path confuses GCC 12's
    // heap analysis in optimised builds.
    template <class T>
    T Value(uint16_t index, uint8_t subIndex) const
    {
        T value{};
        const auto found = m_objects.find({index, subIndex});
        if (found != m_objects.end() && !found->second.empty()) {
            std::memcpy(&value, found->second.data(), std::min(found->second.size(), sizeof value));
        }
        return value;
    }
    std::vector<Arvo3Call> CallsOf(uint32_t id) const
    {
        std::vector<Arvo3Call> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [id](const Arvo3Call& call) { return call.id == id; });
        return found;
    }
    // The objects and values of every expedited write, in order, as (index, subindex, value).
    std::vector<std::tuple<uint16_t, uint8_t, uint32_t>> Writes() const
    {
        std::vector<std::tuple<uint16_t, uint8_t, uint32_t>> writes;
        for (const Arvo3Call& call : CallsOf(0x50011)) {
            uint32_t value = 0;
            if (!call.data.empty()) {
                std::memcpy(&value, call.data.data(), std::min<size_t>(call.data.size(), 4));
            }
            writes.emplace_back(call.index, call.subIndex, value);
        }
        return writes;
    }
    std::vector<uint16_t> Controlwords() const
    {
        std::vector<uint16_t> words;
        for (const auto& [index, subIndex, value] : Writes()) {
            if (index == 0x6040) {
                words.push_back(static_cast<uint16_t>(value));
            }
        }
        return words;
    }

    // ---- layer manager ----
    bool ExecuteCommand(CCommandRoot* command, uint64_t /*handle*/, uint64_t /*transactionHandle*/) override
    {
        CErrorInfo errorInfo;
        const uint32_t code = Run(*command);
        if (code != 0) {
            errorInfo.SetErrorCode(code);
        }
        command->SetStatus(code == 0, &errorInfo);
        return code == 0;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        rate = baudrate;
        timeoutMs = stackTimeoutMs;
        return settingsReadable;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t rate, uint32_t timeoutMs, int32_t, CErrorInfo*) override
    {
        settingsChanges.emplace_back(rate, timeoutMs);
        baudrate = rate;
        stackTimeoutMs = timeoutMs;
        return true;
    }
    bool GetProtocolStackName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = stack;
        return true;
    }
    bool GetInterfaceName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = interfaceName;
        return true;
    }

private:
    template <class T>
    static T Argument(const CCommandRoot& command, int32_t index)
    {
        T value{};
        command.GetParameterData(index, &value, sizeof value);
        return value;
    }
    static std::vector<uint8_t> BytesArgument(const CCommandRoot& command, int32_t index)
    {
        std::vector<uint8_t> bytes(command.GetParameterLength(index));
        if (!bytes.empty()) {
            command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }
    template <class T>
    static void Answer(CCommandRoot& command, int32_t index, T value)
    {
        command.SetReturnParameterData(index, &value, sizeof value);
    }

    uint32_t Run(CCommandRoot& command)
    {
        Arvo3Call call;
        call.id = command.GetCommandId() - commandGroup + 0x50000;
        switch (call.id) {
        case 0x50010: {  // ReadObject
            call.index = Argument<uint16_t>(command, 0);
            call.subIndex = Argument<uint8_t>(command, 1);
            calls.push_back(call);
            if (const auto error = readErrors.find({call.index, call.subIndex}); error != readErrors.end()) {
                return error->second;
            }
            const auto found = m_objects.find({call.index, call.subIndex});
            if (found == m_objects.end()) {
                return 0x06020000;  // object does not exist
            }
            std::vector<uint8_t> value = found->second;
            value.resize(4, 0);
            command.SetReturnParameterData(1, value.data(), 4);
            return 0;
        }
        case 0x50011: {  // WriteObject
            call.index = Argument<uint16_t>(command, 0);
            call.subIndex = Argument<uint8_t>(command, 1);
            call.data = BytesArgument(command, 2);
            calls.push_back(call);
            return Store({call.index, call.subIndex}, call.data);
        }
        case 0x50012: {  // InitiateSegmentedRead
            call.index = Argument<uint16_t>(command, 0);
            call.subIndex = Argument<uint8_t>(command, 1);
            calls.push_back(call);
            m_reading = Bytes(call.index, call.subIndex);
            m_readOffset = 0;
            Answer<uint32_t>(command, 1, 0);
            Answer<uint32_t>(command, 2, initiateReadClaim);
            return 0;
        }
        case 0x50014: {  // SegmentRead
            const uint32_t asked = Argument<uint32_t>(command, 1);
            call.value = asked;
            calls.push_back(call);
            size_t count = std::min<size_t>({m_reading.size() - m_readOffset, 63, asked});
            std::vector<uint8_t> data(m_reading.begin() + static_cast<std::ptrdiff_t>(m_readOffset),
                                      m_reading.begin() + static_cast<std::ptrdiff_t>(m_readOffset + count));
            m_readOffset += count;
            uint32_t claimed = static_cast<uint32_t>(count);
            bool more = m_readOffset < m_reading.size();
            if (!segmentReads.empty()) {
                claimed = segmentReads.front().count;
                more = segmentReads.front().more;
                segmentReads.erase(segmentReads.begin());
                data.resize(std::max<size_t>(claimed, data.size()), 0xEE);
            }
            Answer<uint8_t>(command, 1, more ? 1 : 0);
            Answer<uint32_t>(command, 2, claimed);
            command.SetReturnParameterData(3, data.data(), static_cast<uint32_t>(data.size()));
            if (afterSegment) {
                afterSegment();
            }
            return 0;
        }
        case 0x50013: {  // InitiateSegmentedWrite
            call.index = Argument<uint16_t>(command, 0);
            call.subIndex = Argument<uint8_t>(command, 1);
            calls.push_back(call);
            m_writeKey = {call.index, call.subIndex};
            m_writing.clear();
            Answer<uint32_t>(command, 1, segmentSizeMax);
            Answer<uint32_t>(command, 2, 0);
            return 0;
        }
        case 0x50015: {  // SegmentWrite
            const uint32_t size = Argument<uint32_t>(command, 2);
            std::vector<uint8_t> data = BytesArgument(command, 3);
            data.resize(std::min<size_t>(data.size(), size));
            call.data = data;
            calls.push_back(call);
            uint32_t taken = static_cast<uint32_t>(std::min<size_t>(data.size(), segmentSizeMax));
            if (!segmentWritesTaken.empty()) {
                taken = segmentWritesTaken.front();
                segmentWritesTaken.erase(segmentWritesTaken.begin());
            }
            m_writing.insert(m_writing.end(), data.begin(), data.begin() + std::min<size_t>(taken, data.size()));
            if (Argument<uint8_t>(command, 1) == 0) {
                m_objects[m_writeKey] = m_writing;
            }
            Answer<uint32_t>(command, 1, taken);
            if (afterSegment) {
                afterSegment();
            }
            return 0;
        }
        case 0x50020: {  // ReadRegister
            call.index = Argument<uint16_t>(command, 0);
            const uint16_t length = Argument<uint16_t>(command, 1);
            call.value = length;
            calls.push_back(call);
            std::vector<uint8_t> data(length, 0);
            if (call.index == 0x0508) {
                for (uint16_t i = 0; i < length && m_siiAddress * 2 + i < siiEeprom.size(); ++i) {
                    data[i] = siiEeprom[m_siiAddress * 2 + i];
                }
            } else if (call.index != 0x0502) {
                const std::vector<uint8_t>& stored = registers[call.index];
                std::copy_n(stored.begin(), std::min<size_t>(stored.size(), length), data.begin());
            }
            Answer<uint16_t>(command, 1, registerReadLength.value_or(length));
            command.SetReturnParameterData(2, data.data(), length);
            return 0;
        }
        case 0x50021: {  // WriteRegister
            call.index = Argument<uint16_t>(command, 0);
            call.data = BytesArgument(command, 2);
            calls.push_back(call);
            if (call.index == 0x0502 && call.data.size() == 6) {
                m_siiAddress = uint32_t(call.data[2]) | uint32_t(call.data[3]) << 8 | uint32_t(call.data[4]) << 16 |
                               uint32_t(call.data[5]) << 24;
            } else if (call.index != 0x0502) {
                registers[call.index] = call.data;
            }
            Answer<uint16_t>(command, 1, static_cast<uint16_t>(call.data.size()));
            return 0;
        }
        case 0x50030:  // Init ESM
        case 0x50031:  // Change ESM State
            call.data = BytesArgument(command, 0);
            calls.push_back(call);
            return 0;
        case 0x50016:  // AbortTransfer
            call.index = Argument<uint16_t>(command, 0);
            call.subIndex = Argument<uint8_t>(command, 1);
            calls.push_back(call);
            return 0;
        default:
            calls.push_back(call);
            return k_Error_FunctionNotSupported;
        }
    }

    uint32_t Store(Key key, const std::vector<uint8_t>& bytes)
    {
        if (refuseWrite) {
            if (const uint32_t code = refuseWrite(key, bytes); code != 0) {
                return code;
            }
        }
        m_objects[key] = bytes;
        if (key == Key{0x6040, 0}) {
            FollowControlword(Value<uint16_t>(0x6040, 0));
        }
        return 0;
    }

    void FollowControlword(uint16_t controlword)
    {
        if (stuckState) {
            return;
        }
        const uint16_t state = Value<uint16_t>(0x6041, 0) & 0x6F;
        uint16_t next = state;
        if (controlword == 0x0080 && (state & 0x4F) == 0x08) {
            next = 0x40;
        } else if ((controlword & 0x0082) == 0x0000) {
            next = 0x40;  // disable voltage
        } else if ((controlword & 0x0087) == 0x0006) {
            next = 0x21;  // shutdown
        } else if ((controlword & 0x000F) == 0x000F &&
                   (state == 0x21 || state == 0x23 || state == 0x07 || state == 0x27)) {
            next = 0x27;  // switch on and enable operation
        } else if ((controlword & 0x0086) == 0x0002 && state == 0x27) {
            next = 0x07;  // quick stop
        }
        SetValue<uint16_t>(0x6041, 0, static_cast<uint16_t>(0x0200 | next));
    }

    std::map<Key, std::vector<uint8_t>> m_objects;
    uint32_t m_siiAddress = 0;
    std::vector<uint8_t> m_reading;
    size_t m_readOffset = 0;
    Key m_writeKey{};
    std::vector<uint8_t> m_writing;
};

}  // namespace arvo::test
