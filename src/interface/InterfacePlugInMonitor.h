// src/interface/InterfacePlugInMonitor.h
#pragma once

// The hot-plug thread's watch on device changes: it keeps the first plug event of a burst with
// its kind and time, and once the settle time has passed since then it has the hot-plug manager
// run one update. Marking and processing run on the one hot-plug thread, so the pending event
// needs no lock.

#include "interface/InterfacePlugInEventSource.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace arvo {

// What the monitor asks of the hot-plug manager it reports to.
class CInterfacePlugInUpdater {
public:
    virtual ~CInterfacePlugInUpdater();
    /// Milliseconds that must pass after the first event of a burst before the update.
    virtual uint32_t GetSettleTime() const = 0;
    /// The update after a settled event of that kind (1 plug-in, 0 plug-out), on the hot-plug thread.
    virtual bool UpdateAfterPlugEvent(int32_t kind) = 0;
};

// The operations of a device-change monitor, in their order.
class CInterfacePlugInMonitorDef {
public:
    virtual ~CInterfacePlugInMonitorDef();
    virtual bool SetManager(CInterfacePlugInUpdater* manager) = 0;
    virtual bool IsWindowAlive() = 0;
    virtual bool PumpMessage() = 0;
    virtual bool ProcessPendingEvent() = 0;
};

class CInterfacePlugInMonitor : public CInterfacePlugInMonitorDef {
public:
    using TickSource = std::function<uint32_t()>;
    /// Longest wait of one pass for an event.
    static constexpr std::chrono::milliseconds k_PassTime{100};

    /// Reads the events of the source (not owned); the tick source is the monotonic tick count
    /// unless given.
    explicit CInterfacePlugInMonitor(CInterfacePlugInEventSource& events, TickSource ticks = {});

    bool SetManager(CInterfacePlugInUpdater* manager) override;
    /// The monitor is up; its source may still deliver nothing (no netlink socket here).
    bool IsWindowAlive() override;
    /// Waits for at most one event (no longer than the pending event needs to settle) and marks it.
    bool PumpMessage() override;
    /// Runs the update once the pending event has settled; true when it ran.
    bool ProcessPendingEvent() override;

    /// The device-change handler: plug-ins and plug-outs are marked, everything else ignored.
    bool OnDeviceChange(EPlugEvent event);
    bool MarkPlugIn();
    bool MarkPlugOut();
    bool IsPending() const { return m_pending != 0; }

    /// "Event PlugIn" (kind 1) or "Event PlugOut" (kind 0) under "HotPlugIn".
    static void LogPlugEvent(int32_t kind);

private:
    bool Mark(int32_t kind);
    std::chrono::milliseconds TimeToWait() const;

    CInterfacePlugInEventSource& m_events;
    TickSource m_ticks;
    CInterfacePlugInUpdater* m_manager = nullptr;  // not owned
    int32_t m_pending = 0;
    int32_t m_kind = 0;    // 1 plug-in, 0 plug-out
    uint32_t m_stamp = 0;  // tick of the pending event
};

}  // namespace arvo
