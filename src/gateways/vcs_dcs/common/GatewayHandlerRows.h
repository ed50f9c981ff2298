// src/gateways/vcs_dcs/common/GatewayHandlerRows.h
#pragma once

// The one dispatch form of the families' application-to-device gateways. A gateway level's
// commands are a table of rows, each a command id and its handler, a free function of the gateway
// (a member of it through Runs; the CiA 402 profile's by its id through ProfileRow,
// Cia402Profile.h). The table is put in id order when the program is built, so a command's row is
// found by a binary search; DispatchFromTable runs it under the gateway lock, and a level's
// processing frame (RunTracedCommand, DispatchOrHandDown) gives the trace lines around it and the
// hand-down to the level it is built on. A command's route is its id's row in its level's table.
// The rows of the commands that only move values are the object-command engine's
// (ObjectCommandEngine.h).

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "core/GatewayVCStoDCS.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>

namespace arvo {

/// Rows of command ids put in id order when the program is built, found by binary search. A row
/// is any aggregate with a uint32_t `id`.
template <class Row, std::size_t N>
class CHandlerTable {
public:
    explicit constexpr CHandlerTable(const Row (&rows)[N])
    {
        std::copy(std::begin(rows), std::end(rows), m_rows.begin());
        std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    }

    /// The row of the id, or null.
    constexpr const Row* Find(uint32_t id) const
    {
        const auto row = std::lower_bound(m_rows.begin(), m_rows.end(), id,
                                          [](const Row& candidate, uint32_t wanted) { return candidate.id < wanted; });
        return row != m_rows.end() && row->id == id ? &*row : nullptr;
    }
    /// The row at a place of the id order.
    constexpr const Row* RowAt(std::size_t place) const { return &m_rows[place]; }
    /// True when no id has two rows (a table with two would leave it open which one is found).
    constexpr bool HasUniqueIds() const
    {
        return std::adjacent_find(m_rows.begin(), m_rows.end(),
                                  [](const Row& a, const Row& b) { return a.id == b.id; }) == m_rows.end();
    }

private:
    std::array<Row, N> m_rows{};
};

namespace handler_rows {

/// The one handler signature: the gateway, the command, the device-layer path it was given.
template <class Gateway>
using Handler = bool (*)(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path);

/// The one row type: a command id and its handler.
template <class Gateway>
struct HandlerRow {
    uint32_t id;
    Handler<Gateway> handler;
};

/// A member handler's type, to pick it out of a name's overloads: Runs<static_cast<HandlerMember<G>>(&G::Name)>.
template <class Gateway>
using HandlerMember = bool (Gateway::*)(CCommandRoot& command, const DeviceLayerPath& path);

/// A member of the gateway (or of a base class) as a handler.
template <class Gateway, auto Member>
bool Runs(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return (gateway.*Member)(command, path);
}

/// The rows of a table in id order; a table with two rows of one id does not compile.
template <const auto& Rows>
inline constexpr CHandlerTable kById(Rows);
template <const auto& Rows>
inline constexpr bool kHasUniqueIds = kById<Rows>.HasUniqueIds();

/// The row of the id in the table, or null. A host mostly repeats one command on a device, and
/// a command passes the levels above the one with its row: the table remembers the row it found
/// last and the id it last found no row for, so that a repeat is one compare instead of the
/// search. Each memo is right on its own whatever another thread wrote last: a row holds its id,
/// so one found for another command is seen to be none of this one's, and an id without a row
/// has none for good.
template <const auto& Rows>
[[gnu::always_inline]] inline const auto* FindRow(uint32_t commandId)
{
    static_assert(kHasUniqueIds<Rows>, "a table has one row per id");
    static constexpr const auto& kRows = kById<Rows>;
    static_assert(kRows.Find(0) == nullptr, "no command has id 0: the first answers are those of none");
    using Row = std::remove_cvref_t<decltype(*kRows.RowAt(0))>;
    static std::atomic<const Row*> lastFound{kRows.RowAt(0)};
    static std::atomic<uint32_t> lastMissing{0};
    const Row* row = lastFound.load(std::memory_order_relaxed);
    if (row->id == commandId) [[likely]] {
        return row;
    }
    if (lastMissing.load(std::memory_order_relaxed) == commandId) {
        return static_cast<const Row*>(nullptr);
    }
    row = kRows.Find(commandId);
    if (row != nullptr) {
        lastFound.store(row, std::memory_order_relaxed);
    } else {
        lastMissing.store(commandId, std::memory_order_relaxed);
    }
    return row;
}

/// The handler of the id in the table, or null.
template <const auto& Rows>
auto FindInTable(uint32_t commandId) -> decltype(Rows[0].handler)
{
    const auto* row = FindRow<Rows>(commandId);
    return row != nullptr ? row->handler : nullptr;
}

/// Runs the command's handler from the first of the tables that has a row of its id (a family's
/// own rows, then the CiA 402 profile's, cia402_profile::kRows, for a level that takes the profile
/// whole); false with the command left Idle for an id none of them has. With `TakeLock` under a
/// hold of the gateway lock taken once the row is found (so that a command a level has no row for
/// goes on to the level below without a lock of this one); without it the caller holds the lock.
template <bool TakeLock, const auto& Rows, const auto&... Then, class Gateway>
[[gnu::always_inline]] inline bool RunFirstRow(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    if (const auto* row = FindRow<Rows>(command.GetCommandId())) {
        if constexpr (TakeLock) {
            // The hold hands the layer parameters down (CGateway::LockAndPrepareCommand).
            CGatewayLockHold hold(gateway, &command);
            if (!hold.IsHeld()) [[unlikely]] {
                return false;
            }
            return row->handler(gateway, command, path);
        } else {
            return row->handler(gateway, command, path);
        }
    }
    if constexpr (sizeof...(Then) > 0) {
        return RunFirstRow<TakeLock, Then...>(gateway, command, path);
    } else {
        return false;
    }
}

/// RunFirstRow for a caller that holds the gateway lock.
template <const auto& Rows, const auto&... Then, class Gateway>
bool RunRowOf(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunFirstRow<false, Rows, Then...>(gateway, command, path);
}

/// The dispatch of one gateway level: RunFirstRow of the tables under the gateway lock. False
/// without a command, without the lock, or without a row. Always inline, as RunFirstRow: it runs
/// for every command on every level it passes.
template <const auto& Rows, const auto&... Then, class Gateway>
[[gnu::always_inline]] inline bool DispatchFromTable(Gateway& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    if (command == nullptr) [[unlikely]] {
        return false;
    }
    return RunFirstRow<true, Rows, Then...>(gateway, *command, path);
}

}  // namespace handler_rows

/// Runs `dispatch()` between the command's "IN" and "OUT" trace lines under `traceName`, written
/// only while the command's trace flag is set (TraceCommandBegin/TraceCommandEnd). Takes a null
/// command too (no lines then: `dispatch` decides). Returns the dispatch's result; no code of its own.
template <class Dispatch>
bool RunTracedCommand(CCommandRoot* command, const std::string& traceName, Dispatch&& dispatch)
{
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, traceName);
    const bool result = dispatch();
    TraceCommandEnd(command, traceFlag, traceName);
    return result;
}

/// Runs `own()`, the gateway level's own table; a command it left Idle (no row there) goes on to
/// `below()`, the level it is built on. Returns the result of the last of the two that ran.
template <class Own, class Below>
bool DispatchOrHandDown(CCommandRoot* command, Own&& own, Below&& below)
{
    const bool result = own();
    if (command != nullptr && command->GetStatus() == k_CommandStatus_Idle) {
        return below();
    }
    return result;
}

}  // namespace arvo
