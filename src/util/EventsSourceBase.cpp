// src/util/EventsSourceBase.cpp
#include "util/EventsSourceBase.h"

#include "platform/KeptLockHold.h"
#include "util/IEventsBase.h"

#include <algorithm>

namespace arvo {

CEventsSourceBase::~CEventsSourceBase()
{
    CKeptLockHold guard(m_lock);
    for (CIEventsBase* sink : m_sinks) {
        if (!sink->RemoveSource(this)) {
            break;
        }
    }
    m_sinks.clear();
}

bool CEventsSourceBase::RegisterSink(CIEventsBase* sink)
{
    if (sink == nullptr) {
        return false;
    }
    CKeptLockHold guard(m_lock);
    if (!guard.IsHeld()) {
        return false;
    }
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end()) {
        sink->AddSource(this);
        m_sinks.push_back(sink);
    }
    return true;
}

bool CEventsSourceBase::UnregisterSink(CIEventsBase* sink)
{
    CKeptLockHold guard(m_lock);
    if (!guard.IsHeld()) {
        return false;
    }
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end()) {
        sink->RemoveSource(this);
        std::erase(m_sinks, sink);
    }
    return true;
}

bool CEventsSourceBase::IsSinkRegistered(const CIEventsBase* sink)
{
    CKeptLockHold guard(m_lock);
    return std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end();
}

size_t CEventsSourceBase::GetSinkCount()
{
    CKeptLockHold guard(m_lock);
    return m_sinks.size();
}

void CEventsSourceBase::ForEachSink(const std::function<void(CIEventsBase*)>& tell)
{
    const std::vector<CIEventsBase*> snapshot = m_sinks;
    for (CIEventsBase* sink : snapshot) {
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) != m_sinks.end()) {
            tell(sink);
        }
    }
}

}  // namespace arvo
