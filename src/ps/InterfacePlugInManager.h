// src/ps/InterfacePlugInManager.h
#pragma once

// The hot-plug manager that listens: a worker thread watches the device changes and, once a
// burst of them has settled, refreshes the watched interfaces of the owner stack under the
// update semaphore, which reopens the registered ports whose device came back.

#include "interface/InterfacePlugInMonitor.h"
#include "interface/InterfacePlugInThread.h"
#include "ps/StackPlugInManager.h"

#include <chrono>
#include <memory>

namespace arvo {

class CInterfacePlugInManager : public CStackPlugInManager, public CInterfacePlugInUpdater {
public:
    // Where the manager's thread takes its events and its time from (the system's by default).
    struct SSeams {
        PlugInEventSourceMaker makeEvents;
        CInterfacePlugInMonitor::TickSource ticks;
    };
    /// How long StartMonitor waits for the thread's monitor to come up.
    static constexpr std::chrono::milliseconds k_MonitorStartTime{100};

    explicit CInterfacePlugInManager(CProtocolStackBase& owner, SSeams seams = {});
    ~CInterfacePlugInManager() override;

    /// Stops and replaces the thread by a new, stopped one; true.
    bool CreateThread();
    /// False without thread; with no watched interface it stops the thread. True when the
    /// thread runs (already, or its monitor came up within the start time).
    bool StartMonitor() override;
    /// True when the thread is not running or has stopped.
    bool StopMonitor() override;

    uint32_t GetSettleTime() const override;
    /// Takes the update semaphore (bounded), logs the event and runs Update.
    bool UpdateAfterPlugEvent(int32_t kind) override;

    CInterfacePlugInThread* GetThread() const { return m_thread.get(); }

private:
    SSeams m_seams;
    std::unique_ptr<CInterfacePlugInThread> m_thread;
};

}  // namespace arvo
