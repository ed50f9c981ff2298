// src/platform/WorkerThreadHooks.h
#pragma once

#include <functional>

namespace arvo {

// Two services of the host's desktop that worker threads lean on and that Linux does without:
// the per-thread component apartment a worker body enters before its work, and the pump of
// window messages that keeps a window thread responsive while it waits for a worker to stop.
// Both do nothing until a user-interface layer installs its own.

// Entered at the start of a worker body; false makes the body end at once.
using WorkerApartmentEnter = std::function<bool()>;
// Left at the end of a body whose Enter succeeded.
using WorkerApartmentLeave = std::function<void()>;
// Dispatches the calling thread's pending window messages; false when the calling thread has
// no windows, so its waits need not wake up for messages.
using MessagePumpHook = std::function<bool()>;

// Installs the apartment pair (empty functions restore the default: nothing to enter).
void SetWorkerApartmentHooks(WorkerApartmentEnter enter, WorkerApartmentLeave leave);
bool EnterWorkerApartment();
void LeaveWorkerApartment();

// Installs the pump (an empty one removes it) and returns the one it replaces.
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook);
// Adds a pump beside the one installed: both run, and the thread has windows when either says so.
void AddMessagePump(MessagePumpHook hook);
// Runs the pump once; false when none is installed or the thread has no windows.
bool PumpMessagesOfCurrentThread();

}  // namespace arvo
