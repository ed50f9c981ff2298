// src/ps/InterfacePlugInManager.cpp
#include "ps/InterfacePlugInManager.h"

namespace arvo {

CInterfacePlugInManager::CInterfacePlugInManager(CProtocolStackBase& owner, SSeams seams)
    : CStackPlugInManager(owner), m_seams(std::move(seams))
{
    CreateThread();
}

CInterfacePlugInManager::~CInterfacePlugInManager()
{
    CInterfacePlugInManager::StopMonitor();
    m_thread.reset();
}

bool CInterfacePlugInManager::CreateThread()
{
    if (m_thread) {
        StopMonitor();
        m_thread.reset();
    }
    m_thread = std::make_unique<CInterfacePlugInThread>(*this, m_seams.makeEvents, m_seams.ticks);
    return true;
}

bool CInterfacePlugInManager::StartMonitor()
{
    if (!m_thread) {
        return false;
    }
    if (!HasWatchedInterfaces()) {
        return StopMonitor();
    }
    if (m_thread->IsActive()) {
        return true;
    }
    // A thread that cannot start, or whose monitor is late, leaves the names watched; the next
    // added name tries again.
    return m_thread->Start() && m_thread->WaitForMonitor(k_MonitorStartTime);
}

bool CInterfacePlugInManager::StopMonitor()
{
    if (!m_thread) {
        return false;
    }
    if (!m_thread->IsActive()) {
        return true;
    }
    return m_thread->Stop() && !m_thread->HasMonitor();
}

uint32_t CInterfacePlugInManager::GetSettleTime() const
{
    return CStackPlugInManager::GetSettleTime();
}

bool CInterfacePlugInManager::UpdateAfterPlugEvent(int32_t kind)
{
    return RunUnderUpdateSemaphore([&] {
        CInterfacePlugInMonitor::LogPlugEvent(kind);
        return Update();
    });
}

}  // namespace arvo
