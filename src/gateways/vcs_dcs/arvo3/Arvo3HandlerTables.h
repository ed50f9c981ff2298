// src/gateways/vcs_dcs/arvo3/Arvo3HandlerTables.h
#pragma once

// The building blocks of the ARVO3 gateways' dispatch tables: rows that name a command id and
// its handler, and handler templates for the commands that only move values between their
// parameters and objects, write constants, or run one member. Only the gateways' own sources
// include it.

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace arvo::arvo3 {

template <class Gateway>
using Handler = bool (*)(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path);

template <class Gateway>
struct HandlerRow {
    uint32_t id;
    Handler<Gateway> handler;
};

template <class Gateway, const auto& Slots>
bool Reads(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadObjectsToReturns(command, path, Slots);
}

template <class Gateway, const auto& Slots>
bool Writes(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.WriteParametersToObjects(command, path, Slots);
}

template <class Gateway, const auto& Values>
bool Constants(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.WriteFixedValues(command, path, Values);
}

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
/// and the id's handler run; an id the table lacks leaves the command Idle and gives false.
template <class Gateway, size_t N>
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
    const Handler<Gateway> handler = FindInTable(table, command->GetCommandId());
    if (handler == nullptr) {
        return false;
    }
    (void)gateway.InitLayerParameterStack(command);
    return handler(gateway, *command, path);
}

}  // namespace arvo::arvo3
