// src/interface/InterfacePlugInEventSource.h
#pragma once

// Where the hot-plug thread learns that a device came or went. The system's source reads the
// kernel's device events (uevents) from a netlink socket; tests put in a source of their own.

#include "platform/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace arvo {

enum class EPlugEvent {
    None,     // nothing within the wait, or the source was interrupted
    PlugIn,   // a USB device, serial port or HID device arrived
    PlugOut,  // one of those went away
    Other,    // a device event of another kind, which changes nothing
};

class CInterfacePlugInEventSource {
public:
    virtual ~CInterfacePlugInEventSource();

    /// False when the source cannot deliver events (the hot-plug thread then only waits).
    virtual bool IsOpen() const = 0;
    /// Waits at most the timeout for one device event.
    virtual EPlugEvent WaitForEvent(std::chrono::milliseconds timeout) = 0;
    /// Makes the waits of any thread return None at once from now on (the thread is stopping).
    virtual void Interrupt() = 0;
};

// The kernel's device events on a NETLINK_KOBJECT_UEVENT socket.
class CUeventPlugInEventSource : public CInterfacePlugInEventSource {
public:
    CUeventPlugInEventSource();
    ~CUeventPlugInEventSource() override;

    bool IsOpen() const override;
    EPlugEvent WaitForEvent(std::chrono::milliseconds timeout) override;
    void Interrupt() override;

    /// The event one uevent message stands for: "add" or "remove" of a USB device, a tty or a
    /// HID device; every other message is Other.
    static EPlugEvent ParseUevent(const char* message, size_t length);

private:
    CUniqueFd m_socket;
    CUniqueFd m_interrupt;  // an eventfd that stays readable once written
};

/// Makes the source a hot-plug thread reads while it runs.
using PlugInEventSourceMaker = std::function<std::unique_ptr<CInterfacePlugInEventSource>()>;

}  // namespace arvo
