// src/gateways/vcs_dcs/common/GatewayHandlerRows.h
#pragma once

// The building blocks of the dispatch tables of the families whose handlers are free functions of
// the gateway (ARVO3, PELIRA, VOSK, YELVO): rows that name a command id and its handler, a handler
// that runs one member, and the locked dispatch of one gateway level, a drive level over the
// CiA 402 profile. The rows of the commands that only move values are the object-command
// engine's (ObjectCommandEngine.h). Only the gateways' own sources include it.

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace arvo::handler_rows {

template <class Gateway>
using Handler = bool (*)(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path);

template <class Gateway>
struct HandlerRow {
    uint32_t id;
    Handler<Gateway> handler;
};

// Member may be one of the gateway's own or of a base class.
template <class Gateway, auto Member>
bool Runs(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return (gateway.*Member)(command, path);
}

/// The handler of the id in the table, or null.
template <class Gateway, size_t N>
Handler<Gateway> FindInTable(const HandlerRow<Gateway> (&table)[N], uint32_t commandId)
{
    const auto* row = std::find_if(std::begin(table), std::end(table),
                                   [commandId](const HandlerRow<Gateway>& r) { return r.id == commandId; });
    return row != std::end(table) ? row->handler : nullptr;
}

/// The dispatch of one gateway level: under the gateway lock, the layer parameters handed down
/// and the id's handler run; an id the table lacks runs the CiA 402 profile's handler when
/// `WithProfile` (a drive level), else it leaves the command Idle and gives false.
template <bool WithProfile = false, class Gateway, size_t N>
bool DispatchFromTable(Gateway& gateway, const HandlerRow<Gateway> (&table)[N], CCommandRoot* command,
                       const DeviceLayerPath& path)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(gateway, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint32_t id = command->GetCommandId();
    if (const Handler<Gateway> handler = FindInTable(table, id)) {
        (void)gateway.InitLayerParameterStack(command);
        return handler(gateway, *command, path);
    }
    if constexpr (WithProfile) {
        if (const CCia402Profile::Handler handler = CCia402Profile::FindHandler(id)) {
            (void)gateway.InitLayerParameterStack(command);
            return handler(gateway, *command, path);
        }
    }
    return false;
}

/// DispatchFromTable of a drive level, whose family is a CCia402Drive.
template <class Gateway, size_t N>
bool DispatchOverProfile(Gateway& gateway, const HandlerRow<Gateway> (&table)[N], CCommandRoot* command,
                         const DeviceLayerPath& path)
{
    return DispatchFromTable<true>(gateway, table, command, path);
}

}  // namespace arvo::handler_rows
