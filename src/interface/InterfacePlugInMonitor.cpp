// src/interface/InterfacePlugInMonitor.cpp
#include "interface/InterfacePlugInMonitor.h"

#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <algorithm>

namespace arvo {

CInterfacePlugInUpdater::~CInterfacePlugInUpdater() = default;

CInterfacePlugInMonitorDef::~CInterfacePlugInMonitorDef() = default;

CInterfacePlugInMonitor::CInterfacePlugInMonitor(CInterfacePlugInEventSource& events, TickSource ticks)
    : m_events(events), m_ticks(ticks ? std::move(ticks) : TickSource(&QorGetTickCount))
{}

bool CInterfacePlugInMonitor::SetManager(CInterfacePlugInUpdater* manager)
{
    m_manager = manager;
    return true;
}

bool CInterfacePlugInMonitor::IsWindowAlive()
{
    return true;
}

bool CInterfacePlugInMonitor::PumpMessage()
{
    const EPlugEvent event = m_events.WaitForEvent(TimeToWait());
    if (event == EPlugEvent::None) {
        return false;
    }
    OnDeviceChange(event);
    return true;
}

std::chrono::milliseconds CInterfacePlugInMonitor::TimeToWait() const
{
    if (m_manager == nullptr || m_pending == 0) {
        return k_PassTime;
    }
    const uint32_t waited = m_ticks() - m_stamp;
    const uint32_t settle = m_manager->GetSettleTime();
    const auto left = std::chrono::milliseconds(waited > settle ? 0 : settle - waited + 1);
    return std::min(left, k_PassTime);
}

bool CInterfacePlugInMonitor::OnDeviceChange(EPlugEvent event)
{
    switch (event) {
    case EPlugEvent::PlugIn:
        return MarkPlugIn();
    case EPlugEvent::PlugOut:
        return MarkPlugOut();
    default:
        return false;
    }
}

bool CInterfacePlugInMonitor::MarkPlugIn()
{
    return Mark(1);
}

bool CInterfacePlugInMonitor::MarkPlugOut()
{
    return Mark(0);
}

// Only the first event of a burst counts, with its kind and time.
bool CInterfacePlugInMonitor::Mark(int32_t kind)
{
    if (m_manager == nullptr) {
        return false;
    }
    if (m_pending != 0) {
        return true;
    }
    m_pending = 1;
    m_kind = kind;
    m_stamp = m_ticks();
    return true;
}

bool CInterfacePlugInMonitor::ProcessPendingEvent()
{
    if (m_manager == nullptr || m_pending == 0) {
        return false;
    }
    // Unsigned arithmetic: the tick count may wrap between the event and now.
    if (m_manager->GetSettleTime() >= m_ticks() - m_stamp) {
        return false;
    }
    m_manager->UpdateAfterPlugEvent(m_kind);
    m_pending = 0;
    m_stamp = 0;
    return true;
}

void CInterfacePlugInMonitor::LogPlugEvent(int32_t kind)
{
    const CUserDefinedMessageLevel level("HotPlugIn");
    if (IsLogEnabled(LogMessageType::Info, level)) {
        WriteLog(LogMessageType::Info, level, kind == 1 ? "Event PlugIn" : "Event PlugOut");
    }
}

}  // namespace arvo
