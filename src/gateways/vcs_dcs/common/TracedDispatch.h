// src/gateways/vcs_dcs/common/TracedDispatch.h
#pragma once

// The processing frame of a gateway in a built-up family (a Drive gateway, the Drive2 on it, the
// Drive3 on that): the command's "IN" and "OUT" trace lines around its dispatch, and the hand-down
// of a command the gateway's own table leaves Idle to the gateway it is built on.

#include "core/CommandRoot.h"
#include "core/GatewayVCStoDCS.h"

#include <string>

namespace arvo {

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

/// Runs `own()`, the gateway's own table; a command it left Idle (no handler there) goes on to
/// `below()`, the gateway it is built on. Returns the result of the last of the two that ran.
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
