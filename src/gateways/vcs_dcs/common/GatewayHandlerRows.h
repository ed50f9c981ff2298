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
#include "gateways/vcs_dcs/common/HandlerTable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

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

/// The profile's handler of its row `I` (cia402_profile::kRows) as a handler of the gateway,
/// bound when the program is built.
template <class Gateway, size_t I>
bool RunsProfileRow(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    constexpr CCia402Profile::Handler handler = cia402_profile::kRows[I].handler;
    return handler(gateway, command, path);
}

/// The profile's handlers as handlers of the gateway, in the order of cia402_profile::kRows.
template <class Gateway, size_t... I>
constexpr std::array<Handler<Gateway>, sizeof...(I)> ProfileHandlersOf(std::index_sequence<I...> /*rows*/)
{
    return {&RunsProfileRow<Gateway, I>...};
}
template <class Gateway>
inline constexpr auto kProfileHandlersOf =
    ProfileHandlersOf<Gateway>(std::make_index_sequence<std::size(cia402_profile::kRows)>{});

/// Whether the family's table has a row of the id.
template <class Gateway, size_t N>
constexpr bool HasRow(const HandlerRow<Gateway> (&table)[N], uint32_t id)
{
    return std::any_of(std::begin(table), std::end(table),
                       [id](const HandlerRow<Gateway>& row) { return row.id == id; });
}

/// How many rows one gateway level dispatches over: the family's, and when `WithProfile` the
/// profile's of every id the family leaves.
template <class Gateway, size_t N>
constexpr size_t BoundRowCount(const HandlerRow<Gateway> (&table)[N], bool withProfile)
{
    size_t count = N;
    for (const cia402_profile::SProfileRow& row : cia402_profile::kRows) {
        count += withProfile && !HasRow(table, row.id) ? 1 : 0;
    }
    return count;
}

/// The rows one gateway level dispatches over, put together when the program is built: the
/// family's rows, then, when `WithProfile`, the profile's rows of every id the family leaves.
template <class Gateway, const auto& Table, bool WithProfile>
constexpr auto BoundRows()
{
    std::array<HandlerRow<Gateway>, BoundRowCount(Table, WithProfile)> rows{};
    size_t next = 0;
    for (const HandlerRow<Gateway>& row : Table) {
        rows[next++] = row;
    }
    for (size_t i = 0; WithProfile && i < std::size(cia402_profile::kRows); ++i) {
        if (!HasRow(Table, cia402_profile::kRows[i].id)) {
            rows[next++] = {cia402_profile::kRows[i].id, kProfileHandlersOf<Gateway>[i]};
        }
    }
    return rows;
}

/// A row of a family's table that runs the CiA 402 profile's handler of `Id`, bound when the
/// program is built (an id the profile does not serve does not compile).
template <class Gateway, uint32_t Id>
inline constexpr HandlerRow<Gateway> ProfileRow = {Id, &RunsProfile<Gateway, ProfileHandler<Id>>};

/// The dispatch of one gateway level over a table known when the program is built: under the
/// gateway lock, the layer parameters handed down and the id's handler run, found by one binary
/// search of the family's rows and (`WithProfile`, a drive level over the CiA 402 profile) the
/// profile's; an id without a row leaves the command Idle and gives false.
template <const auto& Table, bool WithProfile = false, class Gateway>
bool DispatchFromTable(Gateway& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    static constexpr CHandlerTable kBound(BoundRows<Gateway, Table, WithProfile>());
    static_assert(kBound.HasUniqueIds(), "a family's table has one row per id");
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(gateway, command);
    if (!hold.IsHeld()) {
        return false;
    }
    const HandlerRow<Gateway>* row = kBound.Find(command->GetCommandId());
    if (row == nullptr) {
        return false;
    }
    (void)gateway.InitLayerParameterStack(command);
    return row->handler(gateway, *command, path);
}

/// DispatchFromTable of a drive level, whose family is a CCia402Drive: every id the table leaves
/// runs the profile's handler.
template <const auto& Table, class Gateway>
bool DispatchOverProfile(Gateway& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return DispatchFromTable<Table, true>(gateway, command, path);
}

}  // namespace arvo::handler_rows
