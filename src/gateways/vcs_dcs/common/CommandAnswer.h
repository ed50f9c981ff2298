// src/gateways/vcs_dcs/common/CommandAnswer.h
#pragma once

// How a command that reads one name or one value ends, alike in every family: its status, then
// what it read as return 0, nothing of it after a failure.

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace arvo {

/// Ends a name command: sets its status from `result` and `errorInfo` (a failure without a code
/// gets "Command failed", as SetHandledCommandStatus) and returns `name` as return 0, cleared
/// first after a failure so that no part of a name is handed out. Gives back `result`.
inline bool AnswerWithName(CCommandRoot& command, bool result, std::string& name, CErrorInfo& errorInfo)
{
    if (!result) {
        name.clear();
    }
    SetHandledCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

/// Ends a command that reads one value: sets its status from `result` and `errorInfo` (as
/// AnswerWithName) and returns `value` as return 0, zero after a failure. Gives back `result`.
template <class Value>
bool AnswerWithValue(CCommandRoot& command, bool result, Value value, CErrorInfo& errorInfo)
{
    static_assert(std::is_trivially_copyable_v<Value>, "a return value is sent as its bytes");
    if (!result) {
        value = Value{};
    }
    SetHandledCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

/// Ends "GetVersion" of a drive that holds its versions in the CiA 301 identity: sets its status
/// (as AnswerWithName) and returns the four 16-bit halves, whatever the result: the hardware
/// version (product code, high half), the software version (revision number, high half), the
/// application number and the application version (their low halves). Gives back `result`.
inline bool AnswerWithVersions(CCommandRoot& command, bool result, uint32_t productCode, uint32_t revisionNumber,
                               CErrorInfo& errorInfo)
{
    SetHandledCommandStatus(command, result, errorInfo);
    const auto high = [](uint32_t value) { return static_cast<uint16_t>(value >> 16); };
    const auto low = [](uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); };
    const uint16_t versions[] = {high(productCode), high(revisionNumber), low(productCode), low(revisionNumber)};
    for (int32_t i = 0; i < 4; ++i) {
        command.SetReturnParameterData(i, &versions[i], sizeof versions[i]);
    }
    return result;
}

}  // namespace arvo
