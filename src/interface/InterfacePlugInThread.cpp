// src/interface/InterfacePlugInThread.cpp
#include "interface/InterfacePlugInThread.h"

namespace arvo {

CInterfacePlugInThread::CInterfacePlugInThread(CInterfacePlugInUpdater& manager, PlugInEventSourceMaker makeEvents,
                                               CInterfacePlugInMonitor::TickSource ticks)
    : m_manager(manager),
      m_makeEvents(makeEvents ? std::move(makeEvents)
                              : PlugInEventSourceMaker([] { return std::make_unique<CUeventPlugInEventSource>(); })),
      m_ticks(std::move(ticks))
{}

CInterfacePlugInThread::~CInterfacePlugInThread()
{
    CInterfacePlugInThread::Stop();
}

bool CInterfacePlugInThread::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_monitorMutex);
        if (m_events) {
            m_events->Interrupt();
        }
    }
    return CQorThread::Stop();
}

uint32_t CInterfacePlugInThread::Run()
{
    SetState(ThreadState::Running);
    std::unique_ptr<CInterfacePlugInEventSource> events = m_makeEvents();
    if (events) {
        auto monitor = std::make_unique<CInterfacePlugInMonitor>(*events, m_ticks);
        monitor->SetManager(&m_manager);
        CInterfacePlugInMonitor& watch = *monitor;
        // Published before the first stop test, so that a Stop from now on reaches the wait.
        SetMonitor(std::move(events), std::move(monitor));
        while (!IsStopRequested()) {
            watch.PumpMessage();
            if (!IsStopRequested()) {
                watch.ProcessPendingEvent();
            }
        }
    }
    SetMonitor(nullptr, nullptr);
    SetState(ThreadState::Stopped);
    return 0;
}

void CInterfacePlugInThread::SetMonitor(std::unique_ptr<CInterfacePlugInEventSource> events,
                                        std::unique_ptr<CInterfacePlugInMonitor> monitor)
{
    std::unique_ptr<CInterfacePlugInEventSource> oldEvents;
    std::unique_ptr<CInterfacePlugInMonitor> oldMonitor;
    {
        std::lock_guard<std::mutex> guard(m_monitorMutex);
        oldMonitor = std::exchange(m_monitor, std::move(monitor));
        oldEvents = std::exchange(m_events, std::move(events));
    }
    m_monitorChanged.notify_all();
}

bool CInterfacePlugInThread::WaitForMonitor(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard(m_monitorMutex);
    return m_monitorChanged.wait_for(guard, timeout, [this] { return m_monitor != nullptr || !IsActive(); }) &&
           m_monitor != nullptr;
}

bool CInterfacePlugInThread::HasMonitor() const
{
    std::lock_guard<std::mutex> guard(m_monitorMutex);
    return m_monitor != nullptr;
}

}  // namespace arvo
