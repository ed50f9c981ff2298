// tests/gateways/ArvoScriptedWireTable.h
#pragma once

// The table form of a command whose device answers matter: beside the wire lines of a
// `SWireRow`, a row scripts what the device answers (a value, a short answer, a run of answers
// one after the other) and which accesses fail with which code, and it pins the command's
// outcome and error code. One recording device layer (CObjectWireDeviceLayer) writes the wire
// down; a thin layer in front of it plays the answers and the failures, and marks an access
// addressed to another node than the handle's with " @node N". Every access must find the
// gateway's lock held by the thread that runs the command.

#include "GatewayWireTable.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "support/CommandValues.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

struct SScriptedWireRow {
    uint32_t id;
    std::vector<uint64_t> arguments = {};  // by index, each in its parameter's width
    // "0x6041/0x00 2 := 0x0237": what a read of the object answers (size bytes); lines of one
    // object answer in turn, the last one for every later read. Objects without a line answer
    // as in a `SWireRow` (their index and sub-index).
    std::vector<std::string> answers = {};
    // "read 0x2081/0x00 ! 0x0F00FFF5": every such access fails with that code, in either set of
    // object commands.
    std::vector<std::string> failures = {};
    std::vector<std::string> wire = {};
    uint32_t error = 0;  // 0: the command succeeds
    std::vector<uint64_t> returned = {};  // the first return values by index, zero-extended
    const char* stack = "CANopen";
    uint32_t stackTimeoutMs = 500;
    const char* interfaceName = "USB";
    // The protocol-stack timeouts the command sets, in order (a longer one for a store, the old
    // one back after it).
    std::vector<uint32_t> stackTimeoutsSet = {};
};

struct SArvoScriptedFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    std::vector<SScriptedWireRow> rows;
};

inline void PrintTo(const SArvoScriptedFamily& family, std::ostream* out)
{
    *out << family.name;
}

/// Plays a row's answers and failures in front of the recording device layer.
class CScriptedWireDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    using Key = std::pair<uint16_t, uint8_t>;

    CScriptedWireDeviceLayer() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    CObjectWireDeviceLayer recorder;
    const CGateway* gateway = nullptr;  // whose lock every access must find held
    std::vector<std::string> unlocked;  // the accesses made without it
    std::map<Key, std::deque<std::vector<uint8_t>>> answers;
    std::map<std::pair<bool, Key>, uint32_t> failures;  // (write?, object) -> code

    void Script(const SScriptedWireRow& row)
    {
        recorder.stack = row.stack;
        recorder.stackTimeoutMs = row.stackTimeoutMs;
        recorder.interfaceName = row.interfaceName;
        for (const std::string& line : row.wire) {
            if (auto read = CObjectWireDeviceLayer::ReadOfLine(line)) {
                recorder.objects.insert(*read);
            }
        }
        for (const std::string& line : row.answers) {
            unsigned index = 0;
            unsigned subIndex = 0;
            unsigned size = 0;
            unsigned long long value = 0;
            if (std::sscanf(line.c_str(), "0x%x/0x%x %u := 0x%llx", &index, &subIndex, &size, &value) != 4) {
                ADD_FAILURE() << "answer line not understood: " << line;
                continue;
            }
            std::vector<uint8_t> bytes(size, 0);
            std::memcpy(bytes.data(), &value, std::min<size_t>(size, sizeof value));
            answers[{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}].push_back(bytes);
        }
        for (const std::string& line : row.failures) {
            char verb[8] = {};
            unsigned index = 0;
            unsigned subIndex = 0;
            unsigned code = 0;
            if (std::sscanf(line.c_str(), "%7s 0x%x/0x%x ! 0x%x", verb, &index, &subIndex, &code) != 4) {
                ADD_FAILURE() << "failure line not understood: " << line;
                continue;
            }
            failures[{std::string(verb) == "write", {static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}}] =
                code;
        }
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t transaction) override
    {
        const std::string& name = command->GetName();
        const bool isRead = name.find("Read") != std::string::npos;
        const bool isWrite = name.find("Write") != std::string::npos;
        const Key key{static_cast<uint16_t>(Scalar(*command, "index")), static_cast<uint8_t>(Scalar(*command, "subIndex"))};
        const bool addressed = Has(*command, "index") && Has(*command, "subIndex");
        if (addressed && isRead) {
            PlayAnswer(key);
        }
        const size_t before = recorder.wire.size();
        const bool result = recorder.ExecuteCommand(command, handle, transaction);
        MarkOtherNode(*command, before);
        if (gateway != nullptr && !gateway->IsLocked() && recorder.wire.size() > before) {
            unlocked.push_back(recorder.wire.back());
        }
        const auto failure = failures.find({isWrite, key});
        if (addressed && (isRead || isWrite) && failure != failures.end()) {
            CErrorInfo errorInfo;
            errorInfo.SetErrorCode(failure->second);
            command->SetStatus(false, &errorInfo);
            return false;
        }
        return result;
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
    bool SetProtocolStackSettings(uint64_t handle, uint32_t rate, uint32_t timeoutMs, int32_t flag,
                                  CErrorInfo* errorInfo) override
    {
        settingsSet.push_back(timeoutMs);
        return recorder.SetProtocolStackSettings(handle, rate, timeoutMs, flag, errorInfo);
    }
    bool GetProtocolStackName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetProtocolStackName(handle, name, errorInfo);
    }
    bool GetInterfaceName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetInterfaceName(handle, name, errorInfo);
    }

    std::vector<uint32_t> settingsSet;  // the stack timeouts set, in order

private:
    static const CParameter* Named(const CCommandRoot& command, const char* name)
    {
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            if (parameter.GetName() == name) {
                return &parameter;
            }
        }
        return nullptr;
    }
    static bool Has(const CCommandRoot& command, const char* name) { return Named(command, name) != nullptr; }
    static uint64_t Scalar(const CCommandRoot& command, const char* name)
    {
        uint64_t value = 0;
        if (const CParameter* parameter = Named(command, name)) {
            const std::span<const uint8_t> bytes = parameter->GetValueBytes();
            std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        }
        return value;
    }
    // An access addressed to another node than the handle's (1) says so on its line.
    void MarkOtherNode(const CCommandRoot& command, size_t before)
    {
        if (recorder.wire.size() == before || !Has(command, "nodeId")) {
            return;
        }
        const uint64_t node = Scalar(command, "nodeId");
        if (node != 1) {
            recorder.wire.back() += " @node " + std::to_string(node);
        }
    }
    void PlayAnswer(const Key& key)
    {
        const auto found = answers.find(key);
        if (found == answers.end() || found->second.empty()) {
            return;
        }
        recorder.objects[key] = found->second.front();
        if (found->second.size() > 1) {
            found->second.pop_front();
        }
    }
};

inline void SetWideArgument(CCommandRoot& command, int32_t index, uint64_t value)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index), 0);
    if (bytes.empty()) {
        return;
    }
    std::memcpy(bytes.data(), &value, std::min(bytes.size(), sizeof value));
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

inline uint64_t WideReturnValue(const CCommandRoot& command, int32_t index)
{
    uint64_t value = 0;
    const std::span<const uint8_t> bytes = command.GetReturnParameterBytes(index);
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

class ArvoScriptedWire : public ::testing::TestWithParam<SArvoScriptedFamily> {
protected:
    /// Runs one row on a fresh gateway and checks its wire, outcome, error code and returns.
    static void RunRow(const SArvoScriptedFamily& family, const SScriptedWireRow& row)
    {
        auto clock = std::make_shared<CTestWaitClock>();
        const std::unique_ptr<CGateway> gateway = family.make(clock);
        CScriptedWireDeviceLayer device;
        device.Script(row);
        device.gateway = gateway.get();
        auto command = MakeVcsCommand(row.id);
        ASSERT_NE(command, nullptr);
        AddAxis(*command);
        for (size_t i = 0; i < row.arguments.size(); ++i) {
            SetWideArgument(*command, static_cast<int32_t>(i), row.arguments[i]);
        }
        const bool result =
            command->ExecuteThrough(gateway.get(), nullptr, &device, CObjectWireDeviceLayer::kHandle, 0);
        EXPECT_EQ(result, row.error == 0);
        EXPECT_EQ(arvo::testing::ErrorCode(*command), row.error) << std::hex << arvo::testing::ErrorCode(*command);
        EXPECT_EQ(device.recorder.wire, row.wire);
        EXPECT_EQ(device.unlocked, std::vector<std::string>{}) << "accesses made without the gateway lock";
        EXPECT_EQ(device.settingsSet, row.stackTimeoutsSet) << "stack timeouts set";
        for (size_t i = 0; i < row.returned.size(); ++i) {
            EXPECT_EQ(WideReturnValue(*command, static_cast<int32_t>(i)), row.returned[i]) << "return value " << i;
        }
    }
};

}  // namespace arvo::test
