// tests/gateways/ScriptedWireDevice.h
#pragma once

// The recording device layer of the wire tables with a script in front of it: the answers an
// object read gives one after the other ("0x6041/0x00 2 = 0x0237", the last one standing for every
// read after it), reads and writes that fail with a code of their own ("0x6041/0x00 fails
// 0x06040043", "write 0x6040/0x00 fails 0x06010002"), the return values of other device-layer
// commands one after the other ("answer ReadRegister lengthRead=0x0002 data={01 10}", "answer
// Change_ESM_State fails 0x05030005"), and, for every device-layer access, whether
// the gateway held its lock while it ran. A row of `SScriptedRow` runs one application command
// over it and pins its wire, its result, its error code and its return values.

#include "GatewayWireTable.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "support/CommandValues.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

class CScriptedWireDevice final : public CDeviceCommandSetManagerBase {
public:
    using Key = std::pair<uint16_t, uint8_t>;

    CScriptedWireDevice() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    CObjectWireDeviceLayer recorder;  // writes down the wire and keeps the objects
    const CGateway* gateway = nullptr;
    std::vector<bool> lockedAtAccess;  // one per device-layer command, in order

    /// A script line: "0xIIII/0xSS N = 0xVALUE", "0xIIII/0xSS fails 0xCODE" or
    /// "write 0xIIII/0xSS fails 0xCODE". False for a line of another form.
    bool Script(const std::string& line)
    {
        if (line.rfind("answer ", 0) == 0) {
            return ScriptAnswer(line.substr(7));
        }
        unsigned index = 0;
        unsigned subIndex = 0;
        unsigned size = 0;
        unsigned long long value = 0;
        unsigned code = 0;
        if (std::sscanf(line.c_str(), "write 0x%x/0x%x fails 0x%x", &index, &subIndex, &code) == 3) {
            m_writeFailures[{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}].push_back(code);
            return true;
        }
        if (std::sscanf(line.c_str(), "0x%x/0x%x fails 0x%x", &index, &subIndex, &code) == 3) {
            m_reads[{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}].push_back(SAnswer{{}, code});
            return true;
        }
        if (std::sscanf(line.c_str(), "0x%x/0x%x %u = 0x%llx", &index, &subIndex, &size, &value) == 4) {
            std::vector<uint8_t> bytes(size, 0);
            std::memcpy(bytes.data(), &value, std::min<size_t>(size, sizeof value));
            m_reads[{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}].push_back(SAnswer{bytes, 0});
            return true;
        }
        return false;
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t transactionHandle) override
    {
        lockedAtAccess.push_back(gateway != nullptr && gateway->IsLocked());
        const Key key = KeyOf(*command);
        std::optional<uint32_t> failure;
        if (command->GetName() == "ReadObject") {
            failure = NextReadAnswer(key);
        } else if (m_answers.count(command->GetName()) != 0) {
            return Answer(*command, handle, transactionHandle);
        } else if (command->GetName() == "WriteObject") {
            const auto found = m_writeFailures.find(key);
            if (found != m_writeFailures.end() && !found->second.empty()) {
                failure = found->second.front();
                found->second.pop_front();
            }
        }
        const bool result = recorder.ExecuteCommand(command, handle, transactionHandle);
        if (!failure) {
            return result;
        }
        CErrorInfo errorInfo;
        errorInfo.SetErrorCode(*failure);
        command->SetStatus(false, &errorInfo);
        return false;
    }
    bool GetParameterData(int32_t layer, uint64_t handle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        return recorder.GetParameterData(layer, handle, std::move(name), buffer, size, errorInfo);
    }
    bool GetProtocolStackSettings(uint64_t handle, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo* errorInfo) override
    {
        return recorder.GetProtocolStackSettings(handle, rate, timeoutMs, errorInfo);
    }
    bool SetProtocolStackSettings(uint64_t handle, uint32_t rate, uint32_t timeoutMs, int32_t open,
                                  CErrorInfo* errorInfo) override
    {
        return recorder.SetProtocolStackSettings(handle, rate, timeoutMs, open, errorInfo);
    }
    bool GetProtocolStackName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetProtocolStackName(handle, name, errorInfo);
    }
    bool GetInterfaceName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetInterfaceName(handle, name, errorInfo);
    }

private:
    // The return values a named command answers with, or the code it fails with.
    struct SNamedAnswer {
        std::vector<std::pair<std::string, std::vector<uint8_t>>> returns;
        uint32_t failure = 0;
    };

    bool ScriptAnswer(const std::string& text)
    {
        std::istringstream words(text);
        std::string name;
        words >> name;
        std::replace(name.begin(), name.end(), '_', ' ');  // "Change_ESM_State": a name with blanks
        SNamedAnswer answer;
        std::string word;
        while (words >> word) {
            if (word == "fails") {
                words >> std::hex >> answer.failure;
                continue;
            }
            const size_t equals = word.find('=');
            if (equals == std::string::npos) {
                return false;
            }
            const std::string returnName = word.substr(0, equals);
            std::string value = word.substr(equals + 1);
            std::vector<uint8_t> bytes;
            if (value.front() == '{') {
                while (value.back() != '}' && words >> word) {
                    value += " " + word;
                }
                std::istringstream hex(value.substr(1, value.size() - 2));
                unsigned byte = 0;
                while (hex >> std::hex >> byte) {
                    bytes.push_back(static_cast<uint8_t>(byte));
                }
            } else {
                const uint64_t number = std::stoull(value, nullptr, 0);
                bytes.resize(number > 0xFFFFFFFFu ? 8 : 4);
                std::memcpy(bytes.data(), &number, bytes.size());
            }
            answer.returns.emplace_back(returnName, bytes);
        }
        m_answers[name].push_back(answer);
        return true;
    }

    bool Answer(CCommandRoot& command, uint64_t handle, uint64_t transactionHandle)
    {
        auto& queue = m_answers[command.GetName()];
        const SNamedAnswer answer = queue.front();
        if (queue.size() > 1) {
            queue.pop_front();
        }
        recorder.ExecuteCommand(&command, handle, transactionHandle);  // writes the line down
        for (const auto& [name, bytes] : answer.returns) {
            for (const CReturnParameter& parameter : command.GetParameterInfo().GetReturnParameters()) {
                if (parameter.GetName() == name) {
                    command.SetReturnParameterData(parameter.GetIndex(), bytes.data(),
                                                   static_cast<uint32_t>(bytes.size()));
                }
            }
        }
        CErrorInfo errorInfo;
        if (answer.failure != 0) {
            errorInfo.SetErrorCode(answer.failure);
        }
        command.SetStatus(answer.failure == 0, &errorInfo);
        return answer.failure == 0;
    }

    struct SAnswer {
        std::vector<uint8_t> bytes;
        uint32_t failure = 0;  // 0: answers the bytes
    };

    static Key KeyOf(const CCommandRoot& command)
    {
        uint16_t index = 0;
        uint8_t subIndex = 0;
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            const auto bytes = parameter.GetValueBytes();
            if (parameter.GetName() == "index") {
                std::memcpy(&index, bytes.data(), std::min(bytes.size(), sizeof index));
            } else if (parameter.GetName() == "subIndex") {
                std::memcpy(&subIndex, bytes.data(), std::min(bytes.size(), sizeof subIndex));
            }
        }
        return {index, subIndex};
    }

    // Puts the scripted answer of the read in place; the code it fails with, if it fails.
    std::optional<uint32_t> NextReadAnswer(const Key& key)
    {
        const auto found = m_reads.find(key);
        if (found == m_reads.end() || found->second.empty()) {
            return std::nullopt;
        }
        const SAnswer answer = found->second.front();
        if (found->second.size() > 1) {
            found->second.pop_front();
        }
        if (answer.failure != 0) {
            recorder.objects.erase(key);
            return answer.failure;
        }
        recorder.objects[key] = answer.bytes;
        return std::nullopt;
    }

    std::map<Key, std::deque<SAnswer>> m_reads;
    std::map<Key, std::deque<uint32_t>> m_writeFailures;
    std::map<std::string, std::deque<SNamedAnswer>> m_answers;
};

// One application command over a scripted device: what it sends, whether it succeeds, the code
// it fails with (0: none) and its return values.
struct SScriptedRow {
    const char* what;
    uint32_t id;
    std::vector<uint32_t> arguments;
    std::vector<std::string> script;
    std::vector<std::string> wire;
    bool succeeds = true;
    uint32_t errorCode = 0;
    std::vector<uint32_t> returned;
    const char* stack = "CANopen";
};

struct SScriptedFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    std::vector<SScriptedRow> rows;
};

inline void PrintTo(const SScriptedFamily& family, std::ostream* out)
{
    *out << family.name;
}

// As SetArgument, but a parameter of variable length (a "data" of any size) takes the value's
// four bytes, so that what a command writes from it shows on the wire.
inline void SetScriptedArgument(CCommandRoot& command, int32_t index, uint32_t value)
{
    if (command.GetParameterLength(index) == 0) {
        command.SetParameterData(index, &value, sizeof value);
        return;
    }
    SetArgument(command, index, value);
}

// A return value by index, zero-extended; 0 for one that holds no bytes.
inline uint32_t ScriptedReturnValue(const CCommandRoot& command, int32_t index)
{
    uint32_t value = 0;
    const std::span<const uint8_t> bytes = command.GetReturnParameterBytes(index);
    if (!bytes.empty()) {
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    }
    return value;
}

// Runs the row; every read line of its wire without a scripted answer answers as in the wire
// tables (its index and sub-index), and every access must find the gateway locked.
inline void RunScriptedRow(const SScriptedFamily& family, const SScriptedRow& row)
{
    SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << row.id << ": " << row.what);
    auto clock = std::make_shared<CTestWaitClock>();
    const std::unique_ptr<CGateway> gateway = family.make(clock);
    CScriptedWireDevice device;
    device.gateway = gateway.get();
    device.recorder.stack = row.stack;
    for (const std::string& line : row.wire) {
        if (auto read = CObjectWireDeviceLayer::ReadOfLine(line)) {
            device.recorder.objects.insert(*read);
        }
    }
    for (const std::string& line : row.script) {
        ASSERT_TRUE(device.Script(line)) << line;
    }
    auto command = MakeVcsCommand(row.id);
    AddAxis(*command);
    for (size_t i = 0; i < row.arguments.size(); ++i) {
        SetScriptedArgument(*command, static_cast<int32_t>(i), row.arguments[i]);
    }
    const bool result = command->ExecuteThrough(gateway.get(), nullptr, &device, CObjectWireDeviceLayer::kHandle, 0);
    EXPECT_EQ(result, row.succeeds) << std::hex << arvo::testing::ErrorCode(*command);
    EXPECT_EQ(arvo::testing::ErrorCode(*command), row.errorCode);
    EXPECT_EQ(device.recorder.wire, row.wire);
    for (size_t i = 0; i < row.returned.size(); ++i) {
        EXPECT_EQ(ScriptedReturnValue(*command, static_cast<int32_t>(i)), row.returned[i]) << "return value " << i;
    }
    for (size_t i = 0; i < device.lockedAtAccess.size(); ++i) {
        EXPECT_TRUE(device.lockedAtAccess[i]) << "access " << i << " ran without the gateway's lock";
    }
    EXPECT_FALSE(gateway->IsLocked()) << "the command left the gateway locked";
}

// Whether one of the row's arguments is of variable length, which the plain tables leave empty.
inline bool HasVariableLengthArgument(const SScriptedRow& row)
{
    const auto command = MakeVcsCommand(row.id);
    for (size_t i = 0; i < row.arguments.size(); ++i) {
        if (command->GetParameterLength(static_cast<int32_t>(i)) == 0) {
            return true;
        }
    }
    return false;
}

// The rows without a script that succeed, in the form of the plain wire tables.
inline std::vector<SWireRow> PlainWireRows(const std::vector<SScriptedRow>& rows)
{
    std::vector<SWireRow> plain;
    for (const SScriptedRow& row : rows) {
        if (row.script.empty() && row.succeeds && !HasVariableLengthArgument(row)) {
            plain.push_back({row.id, row.arguments, row.wire, {}, row.stack});  // the returns: see RunScriptedRow
        }
    }
    return plain;
}

class GatewayScriptedWire : public ::testing::TestWithParam<SScriptedFamily> {};

}  // namespace arvo::test
