// tests/support/ObjectWireDeviceLayer.h
#pragma once

// A device layer of any controller family that writes down what each device-layer command puts
// on the wire, in the words of the command reference: "read 0x5003/0x02 2" (with " complete"
// for a complete access), "write 0x6040/0x00 2 := 0x010F", other commands by name with their
// arguments ("WriteRegister address=0x0010 length=0x0002 data={34 12}"). The families name
// their object commands alike ("ReadObject", "WriteObject" with "index", "subIndex" and "data"),
// so one recorder serves them all. A read answers the object's bytes when the test gave them,
// else fails as a missing object.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/ParameterTypes.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

// Each command handed to ExecuteCommand goes through Run, which appends one line to `wire` and
// answers from `objects`. A write stores its bytes in `objects`, so a later read of the same index
// and sub-index returns them. The layer manager's getters answer from the public fields, which a
// test may set before or between calls. The private helpers look parameters up by name and turn
// their bytes into numbers or text.
class CObjectWireDeviceLayer final : public CDeviceCommandSetManagerBase {
public:
    static constexpr uint64_t kHandle = 0x30009;
    // The CANopen SDO abort code for an object that is not in the object dictionary.
    static constexpr uint32_t kObjectDoesNotExist = 0x06020000;

    CObjectWireDeviceLayer() : CDeviceCommandSetManagerBase(0) { SetLayer(k_Layer_Device); }

    // ---- the script ----
    std::map<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>> objects;
    // One byte for each name. Erasing an entry makes GetParameterData fail for that name.
    std::map<std::string, uint8_t> layerParameters = {{"NodeId", 1}, {"PortNumber", 1}};
    std::string stack = "CANopen";
    std::string interfaceName = "USB";
    // SetProtocolStackSettings overwrites this, so it shows the last timeout set.
    uint32_t stackTimeoutMs = 500;

    // ---- what happened ----
    std::vector<std::string> wire;

    /// The object of a "read" line, answering a value made of its index and sub-index
    /// ((index << 8 | subIndex), cut to the size), so that a getter shows which object it returns.
    static std::optional<std::pair<std::pair<uint16_t, uint8_t>, std::vector<uint8_t>>> ReadOfLine(
        const std::string& line)
    {
        unsigned index = 0;
        unsigned subIndex = 0;
        unsigned size = 0;
        // The literal "read 0x" rejects write lines and commands listed by name. Scanning ends
        // after the size, so a line with " complete" parses as well.
        if (std::sscanf(line.c_str(), "read 0x%x/0x%x %u", &index, &subIndex, &size) != 3) {
            return std::nullopt;
        }
        const uint64_t value = uint64_t{index} << 8 | subIndex;
        // The zero fill matters for sizes above 8, where the copy covers only the first eight
        // bytes. "read 0x5003/0x02 2" gives the value 0x500302, cut to the bytes 02 03; with size
        // 4 they are 02 03 50 00.
        std::vector<uint8_t> bytes(size, 0);
        std::memcpy(bytes.data(), &value, std::min<size_t>(size, sizeof value));
        return std::make_pair(std::make_pair(static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)), bytes);
    }

    // ---- layer manager ----
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        // Starts fresh for each command, so an error code from an earlier one cannot reach this
        // status. The caller gets the result twice, as the return value and in the command's
        // status.
        CErrorInfo errorInfo;
        const bool result = Run(*command, errorInfo);
        command->SetStatus(result, &errorInfo);
        return result;
    }
    bool GetParameterData(int32_t layer, uint64_t, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        const auto found = layerParameters.find(name);
        // Size 0 is refused because one byte is written below in any case.
        if (layer != k_Layer_Device || found == layerParameters.end() || size == 0) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadParameter);
            }
            return false;
        }
        // Clears the whole buffer first, so a caller that reads a wider integer gets the same
        // number: NodeId 1 asked with size 4 gives 01 00 00 00.
        std::memset(buffer, 0, size);
        *static_cast<uint8_t*>(buffer) = found->second;
        return true;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t& rate, uint32_t& timeoutMs, CErrorInfo*) override
    {
        rate = 1000000;
        timeoutMs = stackTimeoutMs;
        return true;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t, uint32_t timeoutMs, int32_t, CErrorInfo*) override
    {
        // Only the timeout is kept; the rate passed in is dropped, and GetProtocolStackSettings
        // goes on reporting 1000000.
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
    // Null when the command has no parameter of that name. The pointer refers to an element of the
    // command's own list, so use it only while that list stays unchanged.
    static const CParameter* Named(const CCommandRoot& command, const char* name)
    {
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            if (parameter.GetName() == name) {
                return &parameter;
            }
        }
        return nullptr;
    }
    // A missing parameter counts as 0, so a command without "subIndex" addresses sub-index 0 and
    // one without "completeAccess" is a plain read. Values shorter than eight bytes are widened
    // with zeros, longer ones cut to eight.
    static uint64_t Scalar(const CParameter* parameter)
    {
        uint64_t value = 0;
        if (parameter != nullptr) {
            const std::span<const uint8_t> bytes = parameter->GetValueBytes();
            std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        }
        return value;
    }
    // "objectLength" wins when a command has both names. With neither, the caller falls back on
    // the length of the data at hand.
    static std::optional<uint32_t> SizeAsked(const CCommandRoot& command)
    {
        for (const char* name : {"objectLength", "dataSize"}) {
            if (const CParameter* parameter = Named(command, name)) {
                return static_cast<uint32_t>(Scalar(parameter));
            }
        }
        return std::nullopt;
    }
    // Does nothing when the command declares no return parameter of that name.
    static void SetReturn(CCommandRoot& command, const char* name, const void* data, uint32_t length)
    {
        for (const CReturnParameter& parameter : command.GetParameterInfo().GetReturnParameters()) {
            if (parameter.GetName() == name) {
                command.SetReturnParameterData(parameter.GetIndex(), data, length);
            }
        }
    }
    static std::string Object(const char* verb, uint64_t index, uint64_t subIndex, size_t size)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%s 0x%04X/0x%02X %zu", verb, static_cast<unsigned>(index),
                      static_cast<unsigned>(subIndex), size);
        return text;
    }
    // Two digits a byte, so the text also shows the width: 5 is "0x05" in one byte and "0x0005" in
    // two. An empty value gives a bare "0x".
    static std::string Hex(std::span<const uint8_t> bytes)
    {
        std::string text = "0x";
        for (size_t i = bytes.size(); i-- > 0;) {  // the value as it lies in memory, least significant byte first
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
            text += digits;
        }
        return text;
    }

    static std::string Bytes(std::span<const uint8_t> bytes)  // in their order
    {
        std::string text = "{";
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Room for the separating space, two digits and the terminating null.
            char digits[4];
            std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", bytes[i]);
            text += digits;
        }
        return text + "}";
    }

    bool Run(CCommandRoot& command, CErrorInfo& errorInfo)
    {
        const std::string& name = command.GetName();
        const uint64_t index = Scalar(Named(command, "index"));
        const uint64_t subIndex = Scalar(Named(command, "subIndex"));
        if (name == "ReadObject") {
            const auto found = objects.find({static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)});
            const std::vector<uint8_t> bytes = found != objects.end() ? found->second : std::vector<uint8_t>{};
            const bool complete = Scalar(Named(command, "completeAccess")) != 0;
            // Recorded before the lookup is judged, so a failed read leaves its line too. The size
            // is the one the command asks for, else that of the stored bytes, which is 0 for a
            // missing object.
            wire.push_back(Object("read", index, subIndex, SizeAsked(command).value_or(bytes.size())) +
                           (complete ? " complete" : ""));
            if (found == objects.end()) {
                errorInfo.SetErrorCode(kObjectDoesNotExist);
                return false;
            }
            SetReturn(command, "data", bytes.data(), static_cast<uint32_t>(bytes.size()));
            return true;
        }
        if (name == "WriteObject") {
            const CParameter* data = Named(command, "data");
            std::vector<uint8_t> bytes;
            if (data != nullptr) {
                bytes.assign(data->GetValueBytes().begin(), data->GetValueBytes().end());
            }
            // Cuts or zero-pads the data to the size asked, for the line and the stored object
            // alike: data 0F 01 00 00 with size 2 becomes "2 := 0x010F".
            bytes.resize(SizeAsked(command).value_or(bytes.size()), 0);
            wire.push_back(Object("write", index, subIndex, bytes.size()) + " := " + Hex(bytes));
            // Creates the object if the test gave none, and replaces its former bytes and length
            // otherwise.
            objects[{static_cast<uint16_t>(index), static_cast<uint8_t>(subIndex)}] = bytes;
            const auto written = static_cast<uint32_t>(bytes.size());
            SetReturn(command, "dataSize", &written, sizeof written);
            return true;
        }
        // Any other command succeeds and leaves its return parameters untouched. Fixed-size
        // parameters longer than four bytes are left out of the line.
        std::string line = name;
        for (const CParameter& parameter : command.GetParameterInfo().GetParameters()) {
            if (IsVariableLengthType(parameter.GetType())) {
                line += " " + parameter.GetName() + "=" + Bytes(parameter.GetValueBytes());
            } else if (parameter.GetValueLength() <= 4) {
                line += " " + parameter.GetName() + "=" + Hex(parameter.GetValueBytes());
            }
        }
        wire.push_back(line);
        return true;
    }
};

}  // namespace arvo::test
