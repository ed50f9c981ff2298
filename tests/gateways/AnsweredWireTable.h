// tests/gateways/AnsweredWireTable.h
#pragma once

// The wire table of GatewayWireTable.h with a device that can also fail and answer: a row gives
// each argument by value or by its bytes, the answers the device gives (an object's bytes, or
// the "data" and other return values of a command such as "RequestCANFrame"), the wire lines on
// which the device fails and with which code, and then what the command must return: its result,
// its error code and each return value (by value or by its bytes). So a row pins the way there
// and back: the arguments each in its own place, the answer each in its own return value, and
// the code of each check that fails.

#include "GatewayWireTable.h"

#include "support/ObjectWireDeviceLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

using WireBytes = std::vector<uint8_t>;

/// An argument or a return value: a number in its parameter's width, or the exact bytes.
struct SWireValue {
    SWireValue(uint32_t number) : value(number) {}  // NOLINT(google-explicit-constructor): table rows
    SWireValue(WireBytes raw) : bytes(std::move(raw)), isBytes(true) {}  // NOLINT(google-explicit-constructor)
    uint32_t value = 0;
    WireBytes bytes;
    bool isBytes = false;
};

/// What the device answers: to a read of "0xIIII/0xSS" the object's bytes, to a command by
/// its name the named return values. An object given more than once answers its values one read
/// after the other, the last for every read after it.
struct SWireAnswer {
    std::string what;  // "0x6041/0x00", or a command name such as "RequestCANFrame"
    std::string returnName = "data";
    WireBytes bytes;
};

struct SAnsweredWireRow {
    uint32_t id;
    std::vector<SWireValue> arguments;
    std::vector<std::string> wire;
    std::vector<SWireValue> returned;
    std::vector<SWireAnswer> answers = {};
    std::map<std::string, uint32_t> failures = {};  // wire line -> the device's error code
    bool result = true;
    uint32_t errorCode = 0;
    const char* stack = "CANopen";
    const char* interfaceName = "USB";
    uint32_t stackTimeoutMs = 500;
};

using WireObjectSizes = std::map<std::pair<uint16_t, uint8_t>, uint8_t>;

struct SAnsweredFamily {
    const char* name;
    std::function<std::unique_ptr<CGateway>(std::shared_ptr<CTestWaitClock>)> make;
    std::vector<SAnsweredWireRow> rows;
    // The device's object dictionary, for the families whose reads do not name a size: an object
    // the row gives no answer for answers (index << 8 | sub-index) in its own size.
    WireObjectSizes objectSizes = {};
};

inline void PrintTo(const SAnsweredFamily& family, std::ostream* out)
{
    *out << family.name;
}

/// The recording device of ObjectWireDeviceLayer.h, with the answers and failures of a row.
class CAnsweredWireDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    CAnsweredWireDeviceLayer() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    CObjectWireDeviceLayer recorder;
    std::map<std::string, std::vector<std::pair<std::string, WireBytes>>> commandAnswers;
    std::map<std::string, uint32_t> failures;
    std::map<std::pair<uint16_t, uint8_t>, std::vector<WireBytes>> laterAnswers;  // each read takes the next

    WireObjectSizes objectSizes;

    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t transaction) override
    {
        AnswerFromDictionary(*command);
        bool result = recorder.ExecuteCommand(command, handle, transaction);
        AddWideArguments(*command);
        unsigned index = 0;
        unsigned subIndex = 0;
        if (!recorder.wire.empty() && std::sscanf(recorder.wire.back().c_str(), "read 0x%x/0x%x", &index, &subIndex) == 2) {
            auto later = laterAnswers.find({static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)});
            if (later != laterAnswers.end() && !later->second.empty()) {
                recorder.objects[later->first] = later->second.front();
                later->second.erase(later->second.begin());
            }
        }
        const auto answers = commandAnswers.find(command->GetName());
        if (result && answers != commandAnswers.end()) {
            for (const auto& [name, bytes] : answers->second) {
                for (const CReturnParameter& parameter : command->GetParameterInfo().GetReturnParameters()) {
                    if (parameter.GetName() == name) {
                        command->SetReturnParameterData(parameter.GetIndex(), bytes.data(),
                                                        static_cast<uint32_t>(bytes.size()));
                    }
                }
            }
        }
        const auto failure = recorder.wire.empty() ? failures.end() : failures.find(recorder.wire.back());
        if (failure != failures.end()) {
            CErrorInfo errorInfo;
            errorInfo.SetErrorCode(failure->second);
            command->SetStatus(false, &errorInfo);
            result = false;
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
    bool SetProtocolStackSettings(uint64_t handle, uint32_t rate, uint32_t timeoutMs, int32_t reserved,
                                  CErrorInfo* errorInfo) override
    {
        // A change of the stack's timeout goes on the wire's record too, where it lies between accesses.
        recorder.wire.push_back("stack timeout := " + std::to_string(timeoutMs));
        return recorder.SetProtocolStackSettings(handle, rate, timeoutMs, reserved, errorInfo);
    }
    bool GetProtocolStackName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetProtocolStackName(handle, name, errorInfo);
    }
    bool GetInterfaceName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return recorder.GetInterfaceName(handle, name, errorInfo);
    }

    // The recorder names the arguments of up to 4 bytes; the wider ones (the 64-bit values of
    // "Init ESM") go on the line too, so that two of them traded show.
    void AddWideArguments(const CCommandRoot& command)
    {
        if (recorder.wire.empty() || command.GetName() == "ReadObject" || command.GetName() == "WriteObject") {
            return;
        }
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            const std::span<const uint8_t> bytes = parameter.GetValueBytes();
            if (!IsVariableLengthType(parameter.GetType()) && bytes.size() > 4) {
                std::string text = " " + parameter.GetName() + "=0x";
                for (size_t i = bytes.size(); i-- > 0;) {
                    char digits[3];
                    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
                    text += digits;
                }
                recorder.wire.back() += text;
            }
        }
    }

    void AnswerFromDictionary(const CCommandRoot& command)
    {
        if (command.GetName() != "ReadObject") {
            return;
        }
        uint64_t index = 0;
        uint64_t subIndex = 0;
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            const std::span<const uint8_t> bytes = parameter.GetValueBytes();
            uint64_t* target = parameter.GetName() == "index" ? &index : parameter.GetName() == "subIndex" ? &subIndex : nullptr;
            if (target != nullptr) {
                std::memcpy(target, bytes.data(), std::min(bytes.size(), sizeof *target));
            }
        }
        const std::pair<uint16_t, uint8_t> key{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)};
        const auto size = objectSizes.find(key);
        if (size != objectSizes.end() && recorder.objects.find(key) == recorder.objects.end()) {
            char line[32];
            std::snprintf(line, sizeof line, "read 0x%04X/0x%02X %u", key.first, key.second, unsigned{size->second});
            recorder.objects.insert(*CObjectWireDeviceLayer::ReadOfLine(line));
        }
    }

    void Script(const SAnsweredWireRow& row)
    {
        recorder.stack = row.stack;
        recorder.interfaceName = row.interfaceName;
        recorder.stackTimeoutMs = row.stackTimeoutMs;
        for (const std::string& line : row.wire) {
            unsigned index = 0;
            unsigned subIndex = 0;
            unsigned size = 0;
            if (std::sscanf(line.c_str(), "read 0x%x/0x%x %u", &index, &subIndex, &size) == 3 && size == 0) {
                // An empty answer, unless the dictionary knows the object's size.
                const std::pair<uint16_t, uint8_t> key{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)};
                if (objectSizes.find(key) == objectSizes.end()) {
                    recorder.objects.insert({key, {}});
                }
            } else if (auto read = CObjectWireDeviceLayer::ReadOfLine(line)) {
                recorder.objects.insert(*read);  // the first answer of an object read twice stands
            }
        }
        std::set<std::pair<uint16_t, uint8_t>> answered;
        for (const SWireAnswer& answer : row.answers) {
            unsigned index = 0;
            unsigned subIndex = 0;
            if (std::sscanf(answer.what.c_str(), "0x%x/0x%x", &index, &subIndex) == 2) {
                const std::pair<uint16_t, uint8_t> key{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)};
                if (answered.insert(key).second) {
                    recorder.objects[key] = answer.bytes;
                } else {
                    laterAnswers[key].push_back(answer.bytes);
                }
            } else {
                commandAnswers[answer.what].emplace_back(answer.returnName, answer.bytes);
            }
        }
        failures = row.failures;
    }
};

class AnsweredWire : public ::testing::TestWithParam<SAnsweredFamily> {};

}  // namespace arvo::test
