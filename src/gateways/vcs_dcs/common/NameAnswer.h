// src/gateways/vcs_dcs/common/NameAnswer.h
#pragma once

// How a command that reads a name (a device name, a product name) ends, alike in every family.

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <cstdint>
#include <string>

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

}  // namespace arvo
