// src/gateways/vcs_dcs/common/LockedDispatch.h
#pragma once

// The dispatch the families' application-to-device gateways share: under the gateway's lock, the
// handler found for the command's id runs with the device-layer path the gateway was given.

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <cstdint>

namespace arvo {

/// False without a command, without the gateway's lock, or when `findHandler` gives no handler
/// (a null member pointer) for the command's id; otherwise the handler's result. Always inline:
/// a family's dispatch is this, and it runs for every command.
template <class Gateway, class FindHandler>
[[gnu::always_inline]] inline bool RunLockedHandler(Gateway& gateway, CCommandRoot* command,
                                                    const DeviceLayerPath& path, FindHandler&& findHandler)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(gateway, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto handler = findHandler(command->GetCommandId());
    if (handler == nullptr) {
        return false;
    }
    return (gateway.*handler)(*command, path);
}

}  // namespace arvo
