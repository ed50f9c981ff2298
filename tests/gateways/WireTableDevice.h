// tests/gateways/WireTableDevice.h
#pragma once

// The device layer every wire-table row runs over: the recorder of ObjectWireDeviceLayer.h writes
// each access down and keeps the objects; in front of it the row's script plays the device's side
// (answers by object, in turn; answers of other commands by name, in turn; reads and writes that
// fail, once or every time; failures by wire line; an object dictionary for the families whose
// reads name no size), and for every access it notes whether the gateway held its lock. The stack
// timeouts the command sets are kept in order, and on the wire too where the row says so.

#include "WireRow.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/ParameterTypes.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "support/ObjectWireDeviceLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

using WireObjectKey = std::pair<uint16_t, uint8_t>;
using WireObjectSizes = std::map<WireObjectKey, uint8_t>;  // the object -> its size

class CWireTableDevice : public CDeviceCommandSetManagerBase {
public:
    /// The return values a command answers with, and the code it fails with (0: none).
    struct SNamedAnswer {
        std::vector<std::pair<std::string, WireBytes>> returns;
        uint32_t failure = 0;
    };

    CWireTableDevice() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    CObjectWireDeviceLayer recorder;           // writes down the wire and keeps the objects
    const CGateway* gateway = nullptr;         // whose lock every access must find held
    std::vector<std::string> unlocked;         // the accesses made without it
    std::vector<uint32_t> stackTimeoutsSet;    // in order
    bool stackTimeoutsOnWire = false;          // each one a wire line "stack timeout := N" too
    bool linesNameOtherNodes = false;          // see SWireRow
    bool linesNameWideArguments = false;       // see SWireRow
    WireObjectSizes objectSizes;               // an object read without an answer answers in its size
    std::map<std::string, uint32_t> failures;  // wire line -> code, every time
    std::map<std::string, std::deque<SNamedAnswer>> namedAnswers;  // by command name, in turn

    /// Takes the row's stack, interface, answers and failures; every "read" line of its wire
    /// answers as in ObjectWireDeviceLayer.h unless the script answers that object.
    void Script(const SWireRow& row)
    {
        recorder.stack = row.stack;
        recorder.interfaceName = row.interfaceName;
        recorder.stackTimeoutMs = row.stackTimeoutMs;
        stackTimeoutsOnWire = row.stackTimeoutsOnWire;
        linesNameOtherNodes = row.linesNameOtherNodes;
        linesNameWideArguments = row.linesNameWideArguments;
        for (const std::string& line : row.wire) {
            unsigned index = 0;
            unsigned subIndex = 0;
            unsigned size = 0;
            if (std::sscanf(line.c_str(), "read 0x%x/0x%x %u", &index, &subIndex, &size) == 3 && size == 0) {
                // An empty answer, unless the dictionary knows the object's size.
                if (objectSizes.find(Key(index, subIndex)) == objectSizes.end()) {
                    recorder.objects.insert({Key(index, subIndex), {}});
                }
            } else if (auto read = CObjectWireDeviceLayer::ReadOfLine(line)) {
                recorder.objects.insert(*read);  // the first answer of an object read twice stands
            }
        }
        for (const std::string& line : row.script) {
            EXPECT_TRUE(ScriptLine(line)) << "script line not understood: " << line;
        }
        std::map<std::string, SNamedAnswer> byName;
        for (const SWireAnswer& answer : row.answers) {
            if (const std::optional<WireObjectKey> key = ObjectOf(answer.what)) {
                m_values[*key].push_back(answer.bytes);
            } else {
                byName[answer.what].returns.emplace_back(answer.returnName, answer.bytes);
            }
        }
        for (auto& [name, answer] : byName) {
            namedAnswers[name].push_back(std::move(answer));
        }
        for (const auto& [line, code] : row.failures) {
            failures[line] = code;
        }
        for (const auto& [key, values] : m_values) {
            TakeNextValue(key);
        }
    }

    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t transaction) override
    {
        const bool locked = gateway == nullptr || gateway->IsLocked();
        const std::string name = command->GetName();
        const bool addressed = Named(*command, "index") != nullptr && Named(*command, "subIndex") != nullptr;
        const WireObjectKey key = Key(Scalar(*command, "index"), Scalar(*command, "subIndex"));
        std::optional<uint32_t> failure;
        bool result = false;
        const auto named = namedAnswers.find(name);
        if (name == "ReadObject") {
            AnswerFromDictionary(key);
            failure = PlayReadAnswer(key);
            result = recorder.ExecuteCommand(command, handle, transaction);
            TakeNextValue(key);
        } else if (named != namedAnswers.end() && !named->second.empty()) {
            result = PlayNamedAnswer(*command, named->second, handle, transaction);
        } else {
            if (name == "WriteObject") {
                failure = NextWriteFailure(key);
            }
            result = recorder.ExecuteCommand(command, handle, transaction);
        }
        if (linesNameWideArguments) {
            AddWideArguments(*command);
        }
        if (linesNameOtherNodes) {
            MarkOtherNode(*command);
        }
        const bool isRead = name.find("Read") != std::string::npos;
        const bool isWrite = name.find("Write") != std::string::npos;
        const auto everyAccess = m_everyAccessFailures.find({isWrite, key});
        if (addressed && (isRead || isWrite) && everyAccess != m_everyAccessFailures.end()) {
            failure = everyAccess->second;
        }
        const auto byLine = failures.find(recorder.wire.back());
        if (byLine != failures.end()) {
            failure = byLine->second;
        }
        if (!locked) {
            unlocked.push_back(recorder.wire.back());
        }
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
    bool SetProtocolStackSettings(uint64_t handle, uint32_t rate, uint32_t timeoutMs, int32_t flag,
                                  CErrorInfo* errorInfo) override
    {
        stackTimeoutsSet.push_back(timeoutMs);
        if (stackTimeoutsOnWire) {
            recorder.wire.push_back("stack timeout := " + std::to_string(timeoutMs));  // where it lies between accesses
        }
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

private:
    // One line of a script:
    //   "0xIIII/0xSS N = 0xVALUE" or "0xIIII/0xSS N := 0xVALUE": the next read of the object answers
    //       the value in N bytes, whatever was written (the last answer stands for every read after it);
    //   "0xIIII/0xSS fails 0xCODE": the next read fails with the code;
    //   "write 0xIIII/0xSS fails 0xCODE": the next write fails with the code;
    //   "read 0xIIII/0xSS ! 0xCODE", "write 0xIIII/0xSS ! 0xCODE": every such access fails, in
    //       either set of object commands;
    //   "answer Name key=0xVALUE key={01 02} ... [fails 0xCODE]": the next call of the command
    //       ("Change_ESM_State" for a name with blanks) answers those return values.
    // False for a line of another form.
    bool ScriptLine(const std::string& line)
    {
        if (line.rfind("answer ", 0) == 0) {
            return ScriptNamedAnswer(line.substr(7));
        }
        char verb[8] = {};
        unsigned index = 0;
        unsigned subIndex = 0;
        unsigned size = 0;
        unsigned long long value = 0;
        unsigned code = 0;
        if (std::sscanf(line.c_str(), "write 0x%x/0x%x fails 0x%x", &index, &subIndex, &code) == 3) {
            m_writeFailures[Key(index, subIndex)].push_back(code);
            return true;
        }
        if (std::sscanf(line.c_str(), "%7s 0x%x/0x%x ! 0x%x", verb, &index, &subIndex, &code) == 4) {
            m_everyAccessFailures[{std::string(verb) == "write", Key(index, subIndex)}] = code;
            return std::string(verb) == "write" || std::string(verb) == "read";
        }
        if (std::sscanf(line.c_str(), "0x%x/0x%x fails 0x%x", &index, &subIndex, &code) == 3) {
            m_reads[Key(index, subIndex)].push_back(SReadAnswer{{}, code});
            return true;
        }
        if (std::sscanf(line.c_str(), "0x%x/0x%x %u = 0x%llx", &index, &subIndex, &size, &value) == 4 ||
            std::sscanf(line.c_str(), "0x%x/0x%x %u := 0x%llx", &index, &subIndex, &size, &value) == 4) {
            WireBytes bytes(size, 0);
            if (size != 0) {
                std::memcpy(bytes.data(), &value, std::min<size_t>(size, sizeof value));
            }
            m_reads[Key(index, subIndex)].push_back(SReadAnswer{bytes, 0});
            return true;
        }
        return false;
    }

    struct SReadAnswer {
        WireBytes bytes;
        uint32_t failure = 0;  // 0: answers the bytes
    };

    static WireObjectKey Key(uint64_t index, uint64_t subIndex)
    {
        return {static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)};
    }
    static std::optional<WireObjectKey> ObjectOf(const std::string& text)
    {
        unsigned index = 0;
        unsigned subIndex = 0;
        if (std::sscanf(text.c_str(), "0x%x/0x%x", &index, &subIndex) != 2) {
            return std::nullopt;
        }
        return Key(index, subIndex);
    }
    static const CParameter* Named(const CCommandRoot& command, const char* name)
    {
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            if (parameter.GetName() == name) {
                return &parameter;
            }
        }
        return nullptr;
    }
    static uint64_t Scalar(const CCommandRoot& command, const char* name)
    {
        uint64_t value = 0;
        if (const CParameter* parameter = Named(command, name)) {
            const std::span<const uint8_t> bytes = parameter->GetValueBytes();
            std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        }
        return value;
    }

    // The object's next value (an `SWireAnswer`) takes its place.
    void TakeNextValue(const WireObjectKey& key)
    {
        const auto found = m_values.find(key);
        if (found != m_values.end() && !found->second.empty()) {
            recorder.objects[key] = found->second.front();
            found->second.pop_front();
        }
    }
    // Puts the next scripted answer of a read in place, the last one for every read after it; the
    // code it fails with, if it fails (the object is then gone for the recorder too).
    std::optional<uint32_t> PlayReadAnswer(const WireObjectKey& key)
    {
        const auto found = m_reads.find(key);
        if (found == m_reads.end() || found->second.empty()) {
            return std::nullopt;
        }
        const SReadAnswer answer = found->second.front();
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
    std::optional<uint32_t> NextWriteFailure(const WireObjectKey& key)
    {
        const auto found = m_writeFailures.find(key);
        if (found == m_writeFailures.end() || found->second.empty()) {
            return std::nullopt;
        }
        const uint32_t code = found->second.front();
        found->second.pop_front();
        return code;
    }
    // An object the dictionary knows and nothing answers answers its index and sub-index in its size.
    void AnswerFromDictionary(const WireObjectKey& key)
    {
        const auto size = objectSizes.find(key);
        if (size != objectSizes.end() && recorder.objects.find(key) == recorder.objects.end()) {
            char line[32];
            std::snprintf(line, sizeof line, "read 0x%04X/0x%02X %u", key.first, key.second, unsigned{size->second});
            recorder.objects.insert(*CObjectWireDeviceLayer::ReadOfLine(line));
        }
    }

    bool ScriptNamedAnswer(const std::string& text)
    {
        std::istringstream words(text);
        std::string name;
        words >> name;
        std::replace(name.begin(), name.end(), '_', ' ');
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
            WireBytes bytes;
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
        namedAnswers[name].push_back(answer);
        return true;
    }

    bool PlayNamedAnswer(CCommandRoot& command, std::deque<SNamedAnswer>& queue, uint64_t handle, uint64_t transaction)
    {
        const SNamedAnswer answer = queue.front();
        if (queue.size() > 1) {
            queue.pop_front();
        }
        recorder.ExecuteCommand(&command, handle, transaction);  // writes the line down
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

    // The recorder names the arguments of up to 4 bytes; the wider ones (the 64-bit values of
    // "Init ESM") go on the line too, so that two of them traded show.
    void AddWideArguments(const CCommandRoot& command)
    {
        if (command.GetName() == "ReadObject" || command.GetName() == "WriteObject") {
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
    // An access addressed to another node than the handle's (1) says so on its line.
    void MarkOtherNode(const CCommandRoot& command)
    {
        if (Named(command, "nodeId") == nullptr) {
            return;
        }
        const uint64_t node = Scalar(command, "nodeId");
        if (node != 1) {
            recorder.wire.back() += " @node " + std::to_string(node);
        }
    }

    std::map<WireObjectKey, std::deque<SReadAnswer>> m_reads;  // what each read answers, in turn
    std::map<WireObjectKey, std::deque<WireBytes>> m_values;   // the object's values still to come
    std::map<WireObjectKey, std::deque<uint32_t>> m_writeFailures;
    std::map<std::pair<bool, WireObjectKey>, uint32_t> m_everyAccessFailures;  // (write?, object) -> code
};

}  // namespace arvo::test
