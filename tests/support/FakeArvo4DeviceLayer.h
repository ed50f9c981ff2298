// tests/support/FakeArvo4DeviceLayer.h
#pragma once

// A scripted ARVO4 below the application layer: a device-layer manager that answers the ARVO4
// device-layer commands from an object dictionary with a CiA 402 state machine, ESC registers
// with an SII EEPROM, NMT and LSS, and records every command it ran. Its time is a test clock
// that the gateways' waits move on, so a wait of seconds ends at once.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// Time that passes only when a wait sleeps (and a millisecond per look at the clock, so that a
// poll without pause ends as well).
class CTestWaitClock final : public CGatewayWaitClock {
public:
    uint32_t GetTickCount() override { return ++m_now; }
    void Sleep(uint32_t milliseconds) override
    {
        m_now += milliseconds;
        m_slept += milliseconds;
    }
    uint32_t Now() const { return m_now; }
    uint64_t Slept() const { return m_slept; }

private:
    uint32_t m_now = 1000;
    uint64_t m_slept = 0;
};

// One device-layer command as the fake saw it.
struct DeviceCall {
    uint32_t id = 0;
    uint16_t index = 0;  // object, register address or NMT node
    uint8_t subIndex = 0;
    uint32_t value = 0;  // control byte, command specifier, length asked or first data bytes
    std::vector<uint8_t> data;
};

using ObjectKey = std::pair<uint16_t, uint8_t>;

class CFakeArvo4DeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30001;

    explicit CFakeArvo4DeviceLayer(std::shared_ptr<CTestWaitClock> clock = std::make_shared<CTestWaitClock>(),
                                   int32_t managerId = 0)
        : CDeviceCommandSetManagerBase(managerId), m_clock(std::move(clock))
    {
        SetLayer(k_Layer_Device);
        SetStatusword(0x0240);  // switch on disabled
    }

    // ---- the script ----
    std::string stack = "DRAVO SERIAL V2";
    std::string interfaceName = "USB";
    uint32_t baudrate = 1000000;
    uint32_t stackTimeoutMs = 500;
    std::optional<uint8_t> nodeId = 1;
    std::optional<uint8_t> gatewayNodeId = 0;
    std::vector<std::vector<uint8_t>> lssAnswers;  // frames that ReadLSSFrame delivers, first first
    bool lssAnswersWithoutEnd = false;             // every read delivers a frame
    std::optional<uint8_t> lssSelectiveAnswer;     // queued after the last switch-state-selective frame
    std::map<ObjectKey, uint32_t> readErrors;      // failing reads and their codes
    std::map<ObjectKey, uint32_t> writeErrors;     // failing writes and their codes
    std::vector<ObjectKey> segmentedOnly;          // expedited reads answer "segmented transfer required"
    uint32_t segmentReadLimit = 0xFFFFFFFF;        // bytes the device gives per read segment
    uint32_t segmentWriteLimit = 0xFFFFFFFF;       // bytes the device takes per write segment
    uint32_t nmtError = 0;
    bool answers = true;                // false: every object read times out (rebooting)
    uint32_t transitionDelayMs = 30;    // time a controlword takes to show in the statusword
    std::optional<uint8_t> stuckState;  // a state the drive never leaves
    std::map<uint16_t, std::vector<uint8_t>> registers;
    std::vector<uint8_t> siiEeprom = std::vector<uint8_t>(256, 0);
    uint16_t esmState = 1;
    uint16_t registerReadLimit = 0xFFFF;     // bytes a register read delivers at most
    std::function<void()> onRegisterAccess;  // runs inside every register read and write
    std::function<void()> onSegment;         // runs inside every segment read and write

    // ---- what happened ----
    std::vector<DeviceCall> calls;
    std::vector<std::pair<uint32_t, uint32_t>> settingsChanges;  // baud rate, timeout
    std::vector<uint8_t> nodeIdChanges;                          // every "NodeId" set

    void SetObject(uint16_t index, uint8_t subIndex, std::vector<uint8_t> bytes)
    {
        m_objects[{index, subIndex}] = std::move(bytes);
    }
    template <class T>
    void SetValue(uint16_t index, uint8_t subIndex, T value)
    {
        std::vector<uint8_t> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        SetObject(index, subIndex, std::move(bytes));
    }
    std::vector<uint8_t> Object(uint16_t index, uint8_t subIndex) const
    {
        auto found = m_objects.find({index, subIndex});
        return found != m_objects.end() ? found->second : std::vector<uint8_t>{};
    }
    template <class T>
    T Value(uint16_t index, uint8_t subIndex) const
    {
        T value{};
        const std::vector<uint8_t> bytes = Object(index, subIndex);
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        return value;
    }
    bool HasObject(uint16_t index, uint8_t subIndex) const { return m_objects.count({index, subIndex}) != 0; }
    void SetStatusword(uint16_t statusword)
    {
        SetValue<uint16_t>(0x6041, 0, statusword);
        m_pendingStatusword.reset();
    }
    std::vector<DeviceCall> CallsOf(uint32_t id) const
    {
        std::vector<DeviceCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [id](const DeviceCall& c) { return c.id == id; });
        return found;
    }
    std::vector<DeviceCall> WritesTo(uint16_t index, uint8_t subIndex) const
    {
        std::vector<DeviceCall> found;
        for (const DeviceCall& call : CallsOf(0x70013)) {
            if (call.index == index && call.subIndex == subIndex)
                found.push_back(call);
        }
        return found;
    }

    // ---- layer manager ----
    bool ExecuteCommand(CCommandRoot* command, uint64_t /*handle*/, uint64_t /*transactionHandle*/) override
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        CErrorInfo errorInfo;
        const bool result = Run(*command, errorInfo);
        command->SetStatus(result, &errorInfo);
        return result;
    }
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size, CErrorInfo*) override
    {
        const std::optional<uint8_t>& value = name == "GatewayNodeId" ? gatewayNodeId : nodeId;
        if (layer != k_Layer_Device || (name != "NodeId" && name != "GatewayNodeId") || size != 1 || !value)
            return false;
        *static_cast<uint8_t*>(buffer) = *value;
        return true;
    }
    bool SetParameterData(int32_t, uint64_t, std::string name, const void* data, uint32_t size, CErrorInfo*) override
    {
        if (name == "NodeId" && size == 1) {
            nodeId = *static_cast<const uint8_t*>(data);
            nodeIdChanges.push_back(*nodeId);
        }
        return true;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        rate = baudrate;
        timeoutMs = stackTimeoutMs;
        return true;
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
    bool GetDeviceName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = "ARVO4";
        return true;
    }
    bool GetPortName(uint64_t, std::string& name, CErrorInfo*) override
    {
        name = "USB0";
        return true;
    }

    // ---- paths, enough for the application layer to open the device ----
    bool InitDevicePort(std::string, std::string, std::string, std::string, CErrorInfo*) override { return true; }
    bool InitDeviceInterface(std::string, std::string, std::string, CErrorInfo*) override { return true; }
    bool InitDeviceProtocolStack(std::string, std::string, CErrorInfo*) override { return true; }
    bool InitDevice(std::string, CErrorInfo*) override { return true; }
    bool InitDeviceOverGateway(std::string, std::string, std::string, std::string, CErrorInfo*) override
    {
        return true;
    }
    bool InitBaudrateSelection(std::string, std::string, std::string, const std::vector<uint32_t>&,
                               CErrorInfo*) override
    {
        return true;
    }
    bool SetDefaultProtocolStackSettings(std::string, std::string, std::string, uint32_t, uint32_t,
                                         CErrorInfo*) override
    {
        return true;
    }
    bool ContainsDevice(std::string) override { return true; }
    bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = {"ARVO4", "ORBIK"};
        return true;
    }
    uint64_t OpenDevice(std::string, std::string protocolStack, std::string interface, std::string,
                        CErrorInfo*) override
    {
        stack = protocolStack;
        interfaceName = interface;
        m_open = true;
        return kHandle;
    }
    bool CloseDevice(uint64_t, CErrorInfo*) override
    {
        m_open = false;
        return true;
    }
    bool UnregisterKeyHandle(uint64_t, int32_t, CErrorInfo*) override { return true; }
    bool CloseAllDevices(CErrorInfo*) override
    {
        m_open = false;
        return true;
    }
    bool AreAllDevicesClosed() override { return !m_open; }
    bool GetProtocolStackKeyHandle(uint64_t, uint64_t& stackHandle, CErrorInfo*) override
    {
        stackHandle = 0x20001;
        return true;
    }
    void InitJournal(CCommandJournal*) override {}
    void ResetJournal() override {}

private:
    template <class T>
    T Argument(const CCommandRoot& command, int32_t index) const
    {
        T value{};
        command.GetParameterData(index, &value, sizeof value);
        return value;
    }
    std::vector<uint8_t> Bytes(const CCommandRoot& command, int32_t index) const
    {
        std::vector<uint8_t> bytes(command.GetParameterLength(index));
        if (!bytes.empty())
            command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }
    static bool Fail(CErrorInfo& errorInfo, uint32_t code)
    {
        errorInfo.SetErrorCode(code);
        return false;
    }
    void Record(uint32_t id, uint16_t index, uint8_t subIndex, uint32_t value, std::vector<uint8_t> data = {})
    {
        calls.push_back({id, index, subIndex, value, std::move(data)});
    }

    // The CiA 402 state machine: a controlword shows in the statusword after the transition time.
    // Disable voltage and fault reset lead to switch on disabled; the commands of the table below
    // act only on the low nibble and only from the states listed.
    void ApplyControlword(uint16_t controlword)
    {
        struct Transition {
            uint8_t command;  // low nibble of the controlword
            uint8_t from;     // state codes 0x40, 0x21, 0x23, 0x27, 0x07
            uint16_t statusword;
        };
        static constexpr Transition kTransitions[] = {
            {0x6, 0x40, 0x0221}, {0xF, 0x21, 0x0237}, {0xF, 0x23, 0x0237}, {0xF, 0x07, 0x0237}, {0x2, 0x27, 0x0217},
        };
        const uint16_t statusword = Value<uint16_t>(0x6041, 0);
        const uint8_t state = static_cast<uint8_t>(statusword & 0x6F);
        uint16_t next = statusword;
        if (controlword == 0x0000) {
            next = 0x0240;
        } else if (controlword == 0x0080 && (state & 0x08) != 0) {
            next = 0x0240;
        } else if ((controlword & 0x0080) == 0) {
            for (const Transition& t : kTransitions) {
                if (t.command == (controlword & 0x0F) && t.from == state)
                    next = t.statusword;
            }
        }
        m_pendingStatusword = next;
        m_pendingAt = m_clock->Now() + transitionDelayMs;
    }
    void UpdateStatusword()
    {
        if (m_pendingStatusword && !stuckState && m_clock->Now() >= m_pendingAt) {
            SetValue<uint16_t>(0x6041, 0, *m_pendingStatusword);
            m_pendingStatusword.reset();
        }
    }

    bool ReadObject(const ObjectKey& key, CErrorInfo& errorInfo, std::vector<uint8_t>& data)
    {
        if (!answers)
            return Fail(errorInfo, k_Error_SerialV2FrameNotReceived);
        if (auto error = readErrors.find(key); error != readErrors.end())
            return Fail(errorInfo, error->second);
        if (key == ObjectKey{0x6041, 0})
            UpdateStatusword();
        auto found = m_objects.find(key);
        if (found == m_objects.end())
            return Fail(errorInfo, k_Error_SdoObjectDoesNotExist);
        data = found->second;
        return true;
    }
    bool WriteObject(const ObjectKey& key, const std::vector<uint8_t>& data, CErrorInfo& errorInfo)
    {
        if (auto error = writeErrors.find(key); error != writeErrors.end())
            return Fail(errorInfo, error->second);
        m_objects[key] = data;
        if (key == ObjectKey{0x6040, 0} && data.size() >= 2)
            ApplyControlword(static_cast<uint16_t>(data[0] | data[1] << 8));
        return true;
    }

    bool Run(CCommandRoot& command, CErrorInfo& errorInfo)
    {
        const uint32_t id = command.GetCommandId();
        switch (id) {
        case 0x70010: {  // ReadObject
            const ObjectKey key{Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            Record(id, key.first, key.second, Argument<uint32_t>(command, 2));
            if (std::find(segmentedOnly.begin(), segmentedOnly.end(), key) != segmentedOnly.end()) {
                return Fail(errorInfo, k_Error_SegmentedTransferRequired);
            }
            std::vector<uint8_t> data;
            if (!ReadObject(key, errorInfo, data))
                return false;
            command.SetReturnParameterData(1, data.data(), static_cast<uint32_t>(data.size()));
            return true;
        }
        case 0x70011: {  // InitiateSegmentedRead
            const ObjectKey key{Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            Record(id, key.first, key.second, Argument<uint32_t>(command, 2));
            m_upload.clear();
            if (!ReadObject(key, errorInfo, m_upload))
                return false;
            m_uploadPosition = 0;
            const uint32_t complete = static_cast<uint32_t>(m_upload.size());
            const uint32_t zero = 0;
            command.SetReturnParameterData(1, &complete, sizeof complete);
            command.SetReturnParameterData(2, &zero, sizeof zero);
            return true;
        }
        case 0x70012: {  // SegmentedRead
            const uint32_t asked = Argument<uint32_t>(command, 1);
            Record(id, 0, 0, Argument<uint8_t>(command, 0), {});
            if (onSegment) {
                onSegment();
            }
            const uint32_t left = static_cast<uint32_t>(m_upload.size() - m_uploadPosition);
            const uint32_t count = std::min({asked, left, segmentReadLimit});
            const uint8_t control =
                (m_uploadPosition + count >= m_upload.size() && segmentReadLimit != 0) ? 0x02 : 0x00;
            command.SetReturnParameterData(1, &control, sizeof control);
            command.SetReturnParameterData(2, &count, sizeof count);
            command.SetReturnParameterData(3, m_upload.data() + m_uploadPosition, count);
            m_uploadPosition += count;
            return true;
        }
        case 0x70013: {  // WriteObject
            const ObjectKey key{Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            std::vector<uint8_t> data = Bytes(command, 2);
            uint32_t first = 0;
            std::memcpy(&first, data.data(), std::min<size_t>(data.size(), 4));
            Record(id, key.first, key.second, first, data);
            return WriteObject(key, data, errorInfo);
        }
        case 0x70014:  // InitiateSegmentedWrite
            m_download = {Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)};
            m_downloadData.clear();
            Record(id, m_download.first, m_download.second, Argument<uint32_t>(command, 2));
            return true;
        case 0x70015: {  // SegmentedWrite
            const uint8_t control = Argument<uint8_t>(command, 0);
            std::vector<uint8_t> data = Bytes(command, 1);
            Record(id, 0, 0, control, data);
            if (onSegment) {
                onSegment();
            }
            const uint32_t taken = std::min(static_cast<uint32_t>(data.size()), segmentWriteLimit);
            m_downloadData.insert(m_downloadData.end(), data.begin(), data.begin() + taken);
            command.SetReturnParameterData(2, &taken, sizeof taken);
            if ((control & 0x02) != 0 && taken == data.size())
                m_objects[m_download] = m_downloadData;
            return true;
        }
        case 0x70016:  // AbortTransfer
            Record(id, Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), Argument<uint32_t>(command, 2));
            return true;
        case 0x70020:  // SendNMTService
            Record(id, Argument<uint16_t>(command, 0), 0, Argument<uint16_t>(command, 1));
            return nmtError == 0 || Fail(errorInfo, nmtError);
        case 0x70040:  // SendLSSFrame
            Record(id, 0, 0, 0, Bytes(command, 0));
            if (lssSelectiveAnswer && !calls.back().data.empty() && calls.back().data[0] == 0x43) {
                lssAnswers.push_back({*lssSelectiveAnswer, 0, 0, 0, 0, 0, 0, 0});
            }
            return true;
        case 0x70041: {  // ReadLSSFrame
            Record(id, 0, 0, Argument<uint16_t>(command, 0));
            if (lssAnswersWithoutEnd) {
                const std::vector<uint8_t> frame(8, 0x5E);
                command.SetReturnParameterData(1, frame.data(), 8);
                return true;
            }
            if (lssAnswers.empty())
                return Fail(errorInfo, k_Error_CanOpenFrameNotReceived);
            command.SetReturnParameterData(1, lssAnswers.front().data(),
                                           static_cast<uint32_t>(lssAnswers.front().size()));
            lssAnswers.erase(lssAnswers.begin());
            return true;
        }
        case 0x70050: {  // ReadRegister
            if (onRegisterAccess)
                onRegisterAccess();
            const uint16_t address = Argument<uint16_t>(command, 0);
            const uint16_t length = Argument<uint16_t>(command, 1);
            Record(id, address, 0, length);
            std::vector<uint8_t> data(length, 0);
            if (address == 0x0508) {
                for (uint16_t i = 0; i < length && m_siiAddress * 2u + i < siiEeprom.size(); ++i) {
                    data[i] = siiEeprom[m_siiAddress * 2u + i];
                }
            } else if (auto found = registers.find(address); found != registers.end()) {
                std::copy_n(found->second.begin(), std::min<size_t>(length, found->second.size()), data.begin());
            }
            const uint16_t delivered = std::min(length, registerReadLimit);
            data.resize(delivered);
            command.SetReturnParameterData(1, &delivered, sizeof delivered);
            command.SetReturnParameterData(2, data.data(), delivered);
            return true;
        }
        case 0x70051: {  // WriteRegister
            if (onRegisterAccess)
                onRegisterAccess();
            const uint16_t address = Argument<uint16_t>(command, 0);
            const uint16_t length = Argument<uint16_t>(command, 1);
            std::vector<uint8_t> data = Bytes(command, 2);
            data.resize(length);
            Record(id, address, 0, length, data);
            if (address == 0x0502 && length == 6 && data[1] == 0x01) {
                m_siiAddress = data[2] | data[3] << 8 | data[4] << 16 | static_cast<uint32_t>(data[5]) << 24;
            }
            // The EEPROM interface is ready again at once: its control register reads idle.
            registers[address] = address == 0x0502 ? std::vector<uint8_t>{0x00, 0x00} : data;
            command.SetReturnParameterData(1, &length, sizeof length);
            return true;
        }
        case 0x70060:  // Init ESM
            Record(id, 0, 0, Argument<uint32_t>(command, 0));
            return true;
        case 0x70061:  // Change ESM State
            esmState = Argument<uint16_t>(command, 0);
            Record(id, 0, 0, esmState);
            return true;
        case 0x70062:  // Get ESM State
            Record(id, 0, 0, 0);
            command.SetReturnParameterData(0, &esmState, sizeof esmState);
            return true;
        default:
            Record(id, 0, 0, 0);
            return Fail(errorInfo, k_Error_FunctionNotSupported);
        }
    }

    std::shared_ptr<CTestWaitClock> m_clock;
    std::recursive_mutex m_mutex;
    std::map<ObjectKey, std::vector<uint8_t>> m_objects;
    std::optional<uint16_t> m_pendingStatusword;
    uint32_t m_pendingAt = 0;
    std::vector<uint8_t> m_upload;
    size_t m_uploadPosition = 0;
    ObjectKey m_download{};
    std::vector<uint8_t> m_downloadData;
    uint32_t m_siiAddress = 0;
    bool m_open = false;
};

}  // namespace arvo::test
