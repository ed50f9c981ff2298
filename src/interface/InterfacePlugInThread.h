// src/interface/InterfacePlugInThread.h
#pragma once

// The hot-plug worker of one protocol stack: while it runs it owns a monitor and the event
// source the monitor reads, passes each device change to the monitor and lets it run the
// manager's update once the burst has settled.

#include "interface/InterfacePlugInEventSource.h"
#include "interface/InterfacePlugInMonitor.h"
#include "util/QorThread.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace arvo {

class CInterfacePlugInThread : public CQorThread {
public:
    /// For the manager (not owned); events from the maker's source (the kernel's device events
    /// when none is given), time from the tick source (the monotonic tick count when none).
    CInterfacePlugInThread(CInterfacePlugInUpdater& manager, PlugInEventSourceMaker makeEvents = {},
                           CInterfacePlugInMonitor::TickSource ticks = {});
    ~CInterfacePlugInThread() override;

    /// Interrupts the event wait, then stops as every worker does.
    bool Stop() override;
    uint32_t Run() override;

    /// True while a monitor is up; waits for it at most the timeout.
    bool WaitForMonitor(std::chrono::milliseconds timeout);
    bool HasMonitor() const;

private:
    void SetMonitor(std::unique_ptr<CInterfacePlugInEventSource> events,
                    std::unique_ptr<CInterfacePlugInMonitor> monitor);

    CInterfacePlugInUpdater& m_manager;
    PlugInEventSourceMaker m_makeEvents;
    CInterfacePlugInMonitor::TickSource m_ticks;
    mutable std::mutex m_monitorMutex;  // the monitor's presence, asked by the host's threads
    std::condition_variable m_monitorChanged;
    std::unique_ptr<CInterfacePlugInEventSource> m_events;  // null while the thread does not run
    std::unique_ptr<CInterfacePlugInMonitor> m_monitor;
};

}  // namespace arvo
