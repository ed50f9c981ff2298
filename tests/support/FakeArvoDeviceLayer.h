// tests/support/FakeArvoDeviceLayer.h
#pragma once

// A scripted first-generation ARVO below the application layer: a device-layer manager that
// answers the ARVO device-layer commands (both object command sets, NMT, CAN frames) from a map
// of objects, with a controlword that shows in the statusword after a delay on the test clock,
// and records every command it ran.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "support/FakeArvo4DeviceLayer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arvo::test {

// Lets tests drive the code above the device layer by answering its commands from memory.
// ExecuteCommand hands each command to Run, which records it and picks the answer; reads and
// writes of objects end in ReadBytes and WriteBytes on m_objects. A controlword does not touch the
// statusword at once: ApplyControlword notes the next value, and ReadBytes puts it in place when
// the statusword is read late enough. Both command sets share m_transfer, the two buffers and the
// offset, so one transfer runs at a time, and its initiating command has to come before its
// segments.
class CFakeArvoDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30002;
    // Answered for commands the script switches off. An id that Run has no case for gets
    // k_Error_FunctionNotSupported instead, so a test can tell the two apart.
    static constexpr uint32_t kIllegalCommand = 0x0F00FFBF;

    // The clock has to outlast no one, as it is shared, but it must not be null once a controlword
    // starts a transition, because the due time is taken from it.
    explicit CFakeArvoDeviceLayer(std::shared_ptr<CTestWaitClock> clock)
        : CDeviceCommandSetManagerBase(0), m_clock(std::move(clock))
    {
        SetLayer(k_Layer_Device);
        // ApplyControlword derives the state from this object. Without it the state would read as
        // 0, and only controlword 0x0000 would lead anywhere.
        SetValue<uint16_t>(0x6041, 0, 0x0240);  // switch on disabled
    }

    // ---- the script ----
    std::string stack = "DRAVO_RS232";
    std::string interfaceName = "RS232";
    bool settingsReadable = true;
    uint32_t stackTimeoutMs = 500;
    // Left empty, it makes the NodeId lookup in GetParameterData fail.
    std::optional<uint8_t> nodeId = 1;
    bool knowsNewCommands = true;
    bool knowsOldCommands = true;
    uint32_t refusalTakesMs = 0;           // real time before a command the device does not know is refused
    bool segmentedTransfers = true;        // false: initiating one fails (a device of 4-byte objects)
    uint32_t oldSegmentBytes = 0xFFFF;     // bytes the older commands move per step
    uint16_t oldCountExtra = 0;            // bytes an older step claims beyond those it moved
    uint8_t segmentReadCount = 0xFF;       // 0xFF: the device's own count; else every segment claims it
    uint8_t segmentWriteTake = 0xFF;       // bytes the device takes per write segment at most
    uint32_t transitionDelayMs = 30;       // time a controlword takes to show in the statusword
    // Asked once per object write, with the complete data. In a segmented write that is at the
    // last step, so the earlier segments succeed even if this refuses the object. A return of 0
    // lets the write through; other values become the error code.
    std::function<uint32_t(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& data)> writeFault;
    // Looked up before the stored objects, so an entry here fails the read whether or not the
    // object exists. It covers plain reads and the start of segmented ones in both command sets.
    std::map<ObjectKey, uint32_t> readErrors;
    std::function<void(uint32_t id)> afterCommand;  // runs after each command, with its id

    // ---- what happened ----
    std::vector<DeviceCall> calls;
    // Run adds exactly one call on each of its paths, so timeouts[i] belongs to calls[i] as long
    // as a test clears both together.
    std::vector<uint32_t> timeouts;  // each command's own time-out, in order
    std::vector<std::pair<uint32_t, uint32_t>> settingsChanges;

    // The type of the argument sets the length of the object: a uint16_t gives two bytes, while a
    // bare literal such as 6 is an int and gives four. The value goes straight into the store,
    // past writeFault and without acting as a controlword.
    template <class T>
    void SetValue(uint16_t index, uint8_t subIndex, T value)
    {
        std::vector<uint8_t> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        m_objects[{index, subIndex}] = std::move(bytes);
    }
    void SetObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t> bytes)
    {
        m_objects[{index, subIndex}] = std::move(bytes);
    }
    // A missing object and one stored with no bytes both come back empty.
    std::vector<uint8_t> Object(uint16_t index, uint8_t subIndex) const
    {
        auto found = m_objects.find({index, subIndex});
        return found != m_objects.end() ? found->second : std::vector<uint8_t>{};
    }
    // Copies at most the bytes the object has, so a missing object reads as 0 and a short one
    // keeps zeros in the rest of the value.
    template <class T>
    T Value(uint16_t index, uint8_t subIndex) const
    {
        T value{};
        const std::vector<uint8_t> bytes = Object(index, subIndex);
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        return value;
    }
    std::vector<uint32_t> CallIds() const
    {
        std::vector<uint32_t> ids;
        for (const DeviceCall& call : calls) {
            ids.push_back(call.id);
        }
        return ids;
    }
    /// Control bytes of the segment commands, in order.
    std::vector<uint32_t> ControlBytes(uint32_t id) const
    {
        std::vector<uint32_t> bytes;
        for (const DeviceCall& call : calls) {
            if (call.id == id) {
                bytes.push_back(call.value);
            }
        }
        return bytes;
    }
    /// The values written to an object, in order (first four bytes, little-endian).
    std::vector<uint32_t> WritesTo(uint16_t index, uint8_t subIndex) const
    {
        std::vector<uint32_t> values;
        for (const DeviceCall& call : calls) {
            if ((call.id == 17 || call.id == 12) && call.index == index && call.subIndex == subIndex) {
                values.push_back(call.value);
            }
        }
        return values;
    }

    // ---- layer manager ----
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t transaction) override
    {
        m_lastTransaction = transaction;
        timeouts.push_back(command->GetTimeout());
        CErrorInfo errorInfo;
        const bool result = Run(*command, errorInfo);
        command->SetStatus(result, &errorInfo);
        // Runs after the status is set and the call is recorded, so the hook sees the finished
        // command in calls and can change the script for the next one.
        if (afterCommand) {
            afterCommand(command->GetCommandId());
        }
        return result;
    }
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        if (layer != k_Layer_Device || name != "NodeId" || size != 1 || !nodeId) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadParameter);
            }
            return false;
        }
        *static_cast<uint8_t*>(buffer) = *nodeId;
        return true;
    }
    // The outputs are filled even when settingsReadable is false and the call fails. The rate is
    // fixed, while the time-out follows the last SetProtocolStackSettings.
    bool GetProtocolStackSettings(uint64_t, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        rate = 1000000;
        timeoutMs = stackTimeoutMs;
        return settingsReadable;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t rate, uint32_t timeoutMs, int32_t, CErrorInfo*) override
    {
        settingsChanges.emplace_back(rate, timeoutMs);
        // Kept so that a later read gives the new time-out; a caller that raises it and then
        // restores the old one leaves two entries in settingsChanges.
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
    uint64_t LastTransaction() const { return m_lastTransaction; }

private:
    template <class T>
    static T Argument(const CCommandRoot& command, int32_t index)
    {
        // Zeroed first because the result of GetParameterData is not looked at: an argument it
        // leaves unwritten then reads as 0.
        T value{};
        command.GetParameterData(index, &value, sizeof value);
        return value;
    }
    static std::vector<uint8_t> Bytes(const CCommandRoot& command, int32_t index)
    {
        std::vector<uint8_t> bytes(command.GetParameterLength(index));
        if (!bytes.empty()) {
            command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        }
        return bytes;
    }
    // Data shorter than four bytes leaves the upper bytes 0, so the two bytes 06 00 are recorded
    // as 6 on a little-endian host.
    static uint32_t First4(const std::vector<uint8_t>& bytes)
    {
        uint32_t value = 0;
        if (!bytes.empty()) {
            std::memcpy(&value, bytes.data(), std::min<size_t>(bytes.size(), sizeof value));
        }
        return value;
    }
    static bool Fail(CErrorInfo& errorInfo, uint32_t code)
    {
        errorInfo.SetErrorCode(code);
        return false;
    }

    bool ReadBytes(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes, CErrorInfo& errorInfo)
    {
        if (auto error = readErrors.find({index, subIndex}); error != readErrors.end()) {
            return Fail(errorInfo, error->second);
        }
        // The transition is completed by the read itself, not by a timer. With the default delay
        // of 30, a controlword written at clock 100 shows in reads from 130 on; a read at 129
        // still gives the old statusword.
        if (index == 0x6041 && m_pendingStatusword && m_clock->Now() >= m_pendingAt) {
            SetValue<uint16_t>(0x6041, 0, *m_pendingStatusword);
            m_pendingStatusword.reset();
        }
        auto found = m_objects.find({index, subIndex});
        if (found == m_objects.end()) {
            return Fail(errorInfo, 0x06020000);
        }
        bytes = found->second;
        return true;
    }
    bool WriteBytes(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& bytes, CErrorInfo& errorInfo)
    {
        // The fault is asked before the store changes, so a refused write leaves the old object in
        // place and a refused controlword starts no transition.
        if (writeFault) {
            if (const uint32_t code = writeFault(index, subIndex, bytes); code != 0) {
                return Fail(errorInfo, code);
            }
        }
        m_objects[{index, subIndex}] = bytes;
        if (index == 0x6040 && bytes.size() >= 2) {
            // The controlword is put together from its low byte first: 0F 00 gives 0x000F. A write
            // of fewer than two bytes is stored but not acted on.
            ApplyControlword(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
        }
        return true;
    }
    // Shutdown, switch on + enable, quick stop, disable voltage and fault reset, as CiA 402 has them.
    void ApplyControlword(uint16_t controlword)
    {
        // The mask 0x6F leaves the state bits: 0x0240 gives 0x40, 0x0221 gives 0x21, 0x0237 gives
        // 0x27 and 0x0217 gives 0x07. The stored statusword counts, not a pending one, so 0x0006
        // followed by 0x000F with no statusword read between them leaves the state at 0x40, and
        // the second controlword does nothing.
        const auto state = static_cast<uint8_t>(Value<uint16_t>(0x6041, 0) & 0x6F);
        std::optional<uint16_t> next;
        if (controlword == 0x0000 || (controlword == 0x0080 && state == 0x08)) {
            next = 0x0240;
        } else if ((controlword & 0x0F) == 0x06 && state == 0x40) {
            next = 0x0221;
        } else if ((controlword & 0x0F) == 0x0F && (state == 0x21 || state == 0x23 || state == 0x07)) {
            next = 0x0237;
        } else if (controlword == 0x0002 && state == 0x27) {
            next = 0x0217;
        }
        // A controlword that fits no transition from the present state is ignored and leaves an
        // earlier pending transition as it was. One that fits replaces it and starts the delay
        // anew.
        if (next) {
            m_pendingStatusword = next;
            m_pendingAt = m_clock->Now() + transitionDelayMs;
        }
    }

    bool Run(CCommandRoot& command, CErrorInfo& errorInfo)
    {
        const uint32_t id = command.GetCommandId();
        const bool isNew = id >= 16 && id <= 21;  // the abort ends a transfer of either set
        const bool isOld = id >= 10 && id <= 13;
        // With segmentedTransfers off, only the two initiating commands of the newer set are
        // refused; the older set still moves long objects. The refused call is recorded with its
        // id and zeros, before the wait.
        if ((isNew && !knowsNewCommands) || (isOld && !knowsOldCommands) ||
            (!segmentedTransfers && (id == 18 || id == 19))) {
            calls.push_back({id, 0, 0, 0, {}});
            std::this_thread::sleep_for(std::chrono::milliseconds(refusalTakesMs));
            return Fail(errorInfo, kIllegalCommand);
        }
        switch (id) {
        case 16: {  // ReadObject
            const auto index = Argument<uint16_t>(command, 0);
            const auto subIndex = Argument<uint8_t>(command, 1);
            calls.push_back({id, index, subIndex, Argument<uint32_t>(command, 3), {}});
            std::vector<uint8_t> bytes;
            if (!ReadBytes(index, subIndex, bytes, errorInfo)) {
                return false;
            }
            // At most four bytes go back, so a longer object comes out cut, with success.
            command.SetReturnParameterData(1, bytes.data(), static_cast<uint32_t>(std::min<size_t>(bytes.size(), 4)));
            return true;
        }
        case 17: {  // WriteObject
            const auto index = Argument<uint16_t>(command, 0);
            const auto subIndex = Argument<uint8_t>(command, 1);
            const std::vector<uint8_t> data = Bytes(command, 3);
            calls.push_back({id, index, subIndex, First4(data), data});
            return WriteBytes(index, subIndex, data, errorInfo);
        }
        case 18: {  // InitiateSegmentedRead
            m_transfer = {Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            calls.push_back({id, m_transfer.first, m_transfer.second, 0, {}});
            m_offset = 0;
            // Copies the object into m_upload, so a write to it during the transfer does not
            // change the segments still to come.
            return ReadBytes(m_transfer.first, m_transfer.second, m_upload, errorInfo);
        }
        case 20: {  // SegmentRead
            const auto control = Argument<uint8_t>(command, 1);
            calls.push_back({id, m_transfer.first, m_transfer.second, control, {}});
            // A segment carries at most 63 bytes because its length has to fit the low six bits of
            // the answer.
            const size_t count = std::min<size_t>(m_upload.size() - m_offset, 63);
            const bool more = m_offset + count < m_upload.size();
            const uint8_t claimed = segmentReadCount == 0xFF ? static_cast<uint8_t>(count) : segmentReadCount;
            // Bit 0x80 says more follows, 0x40 returns the toggle and the rest is the length. A
            // 100-byte object gives 0xBF (63 bytes, more) for toggle 0, then 0x65 (37 bytes, last)
            // for toggle 1. A scripted segmentReadCount keeps the more bit set for good and
            // changes only the claim, not the bytes handed over; above 0x3F it would run into the
            // flag bits.
            const auto answer = static_cast<uint8_t>((more || segmentReadCount != 0xFF ? 0x80 : 0) | (control & 0x40) |
                                                     claimed);
            command.SetReturnParameterData(1, &answer, 1);
            command.SetReturnParameterData(2, m_upload.data() + m_offset, static_cast<uint32_t>(count));
            m_offset += count;
            return true;
        }
        case 19: {  // InitiateSegmentedWrite
            m_transfer = {Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            calls.push_back({id, m_transfer.first, m_transfer.second, Argument<uint32_t>(command, 3), {}});
            m_download.clear();
            return true;
        }
        case 21: {  // SegmentWrite
            const auto control = Argument<uint8_t>(command, 1);
            std::vector<uint8_t> data = Bytes(command, 2);
            calls.push_back({id, m_transfer.first, m_transfer.second, control, data});
            // Takes the smallest of the bytes sent, the length in the control byte and the
            // scripted limit. With segmentWriteTake at 10, control 0xBF and 63 bytes are answered
            // with 0x0A, and the sender has to offer the other 53 again.
            const size_t taken = std::min<size_t>({data.size(), size_t{control & 0x3Fu}, size_t{segmentWriteTake}});
            m_download.insert(m_download.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(taken));
            const auto answer = static_cast<uint8_t>((control & 0x40) | taken);
            command.SetReturnParameterData(1, &answer, 1);
            // A clear more bit ends the transfer; only now does the object change, and only now
            // can writeFault refuse it.
            if ((control & 0x80) == 0) {
                return WriteBytes(m_transfer.first, m_transfer.second, m_download, errorInfo);
            }
            return true;
        }
        // Recorded only. The transfer state stays as it is, and the command is answered even when
        // both command sets are switched off.
        case 22:  // AbortSegmentedTransfer
            calls.push_back({id, Argument<uint16_t>(command, 1), Argument<uint8_t>(command, 2),
                             Argument<uint32_t>(command, 3), {}});
            return true;
        case 10:
        case 11: {  // ReadODObject, ReadODObjectNextSegment
            if (id == 10) {
                m_transfer = {Argument<uint16_t>(command, 1), static_cast<uint8_t>(Argument<uint16_t>(command, 2))};
                m_offset = 0;
                // A failed read is recorded here with value 0, because the record further down,
                // with the asked length, is not reached.
                if (!ReadBytes(m_transfer.first, m_transfer.second, m_upload, errorInfo)) {
                    calls.push_back({id, m_transfer.first, m_transfer.second, 0, {}});
                    return false;
                }
            }
            const auto asked = Argument<uint16_t>(command, id == 10 ? 3 : 1);
            calls.push_back({id, m_transfer.first, m_transfer.second, asked, {}});
            // A 10-byte object asked for 4 bytes at a time moves 4, 4 and 2, with the segmented
            // flag at 1, 1 and 0. oldCountExtra raises only the claimed count; the data returned
            // and the offset follow the real one.
            const auto count = static_cast<uint16_t>(std::min<size_t>({m_upload.size() - m_offset, asked, oldSegmentBytes}));
            const uint16_t segmented = m_offset + count < m_upload.size() ? 1 : 0;
            const auto claimed = static_cast<uint16_t>(count + oldCountExtra);
            command.SetReturnParameterData(1, &segmented, 2);
            command.SetReturnParameterData(2, &claimed, 2);
            command.SetReturnParameterData(3, m_upload.data() + m_offset, count);
            m_offset += count;
            return true;
        }
        case 12:
        case 13: {  // WriteODObject, WriteODObjectNextSegment
            if (id == 12) {
                m_transfer = {Argument<uint16_t>(command, 1), static_cast<uint8_t>(Argument<uint16_t>(command, 2))};
                m_download.clear();
                // The announced total decides when the write is complete, as the older steps carry
                // no last flag.
                m_downloadTotal = Argument<uint16_t>(command, 3);
            }
            const std::vector<uint8_t> data = Bytes(command, id == 12 ? 5 : 2);
            calls.push_back({id, m_transfer.first, m_transfer.second, First4(data), data});
            const auto count = static_cast<uint16_t>(std::min<size_t>(data.size(), oldSegmentBytes));
            m_download.insert(m_download.end(), data.begin(), data.begin() + count);
            const uint16_t segmented = m_download.size() < m_downloadTotal ? 1 : 0;
            const auto claimed = static_cast<uint16_t>(count + oldCountExtra);
            command.SetReturnParameterData(1, &segmented, 2);
            command.SetReturnParameterData(2, &claimed, 2);
            // While bytes are missing the step succeeds without touching the object. For a total
            // of 10 at 4 bytes per step, the third step brings m_download to 10, clears the flag
            // and writes the object, so its result is the result of the write.
            return segmented != 0 || WriteBytes(m_transfer.first, m_transfer.second, m_download, errorInfo);
        }
        case 14:  // SendNMTService
            calls.push_back({id, Argument<uint16_t>(command, 0), 0, Argument<uint16_t>(command, 1), {}});
            return true;
        default:
            calls.push_back({id, 0, 0, 0, {}});
            return Fail(errorInfo, k_Error_FunctionNotSupported);
        }
    }

    std::shared_ptr<CTestWaitClock> m_clock;
    std::map<ObjectKey, std::vector<uint8_t>> m_objects;
    // Set from a fitting controlword until a read of the statusword at or after m_pendingAt.
    std::optional<uint16_t> m_pendingStatusword;
    uint32_t m_pendingAt = 0;
    ObjectKey m_transfer{};
    std::vector<uint8_t> m_upload;
    std::vector<uint8_t> m_download;
    size_t m_downloadTotal = 0;
    size_t m_offset = 0;
    uint64_t m_lastTransaction = 0;
};

}  // namespace arvo::test
