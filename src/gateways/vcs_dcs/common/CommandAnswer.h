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

}  // namespace arvo
