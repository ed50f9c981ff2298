// src/platform/WorkerThreadHooks.cpp
#include "platform/WorkerThreadHooks.h"

#include <mutex>
#include <utility>

namespace arvo {

namespace {

// Keeps one process-wide set of replaceable callbacks behind a mutex. The setters change them
// under the lock, while the callers run a copy, so a hook replaced meanwhile may still be running
// or about to run.
struct SHooks {
    std::mutex mutex;
    WorkerApartmentEnter enter;
    WorkerApartmentLeave leave;
    MessagePumpHook pump;
};

SHooks& Hooks()
{
    static SHooks hooks;
    return hooks;
}

// Copies out under the lock and calls outside it, so a hook may itself install hooks.
template <typename Function>
Function CopyOf(Function SHooks::*member)
{
    std::lock_guard<std::mutex> guard(Hooks().mutex);
    return Hooks().*member;
}

}  // namespace

void SetWorkerApartmentHooks(WorkerApartmentEnter enter, WorkerApartmentLeave leave)
{
    std::lock_guard<std::mutex> guard(Hooks().mutex);
    Hooks().enter = std::move(enter);
    Hooks().leave = std::move(leave);
}

bool EnterWorkerApartment()
{
    const WorkerApartmentEnter enter = CopyOf(&SHooks::enter);
    // With no hook installed, entering counts as success.
    return enter ? enter() : true;
}

void LeaveWorkerApartment()
{
    const WorkerApartmentLeave leave = CopyOf(&SHooks::leave);
    if (leave) {
        leave();
    }
}

MessagePumpHook SetMessagePumpHook(MessagePumpHook hook)
{
    std::lock_guard<std::mutex> guard(Hooks().mutex);
    return std::exchange(Hooks().pump, std::move(hook));
}

void AddMessagePump(MessagePumpHook hook)
{
    std::lock_guard<std::mutex> guard(Hooks().mutex);
    // The earlier pump moves into the new one, so each call adds a link to the chain;
    // SetMessagePumpHook replaces the whole chain.
    Hooks().pump = [added = std::move(hook), before = std::move(Hooks().pump)] {
        const bool pumped = added && added();
        // before() stands left of || so that it runs even when the added hook pumped something;
        // the other order would skip it.
        return (before && before()) || pumped;
    };
}

bool PumpMessagesOfCurrentThread()
{
    const MessagePumpHook pump = CopyOf(&SHooks::pump);
    return pump ? pump() : false;
}

}  // namespace arvo
