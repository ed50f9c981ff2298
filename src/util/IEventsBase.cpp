// src/util/IEventsBase.cpp
#include "util/IEventsBase.h"

#include "util/EventsSourceBase.h"

#include <algorithm>

namespace arvo {

CIEventsBase::~CIEventsBase()
{
    std::vector<CEventsSourceBase*> sources;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        sources = m_sources;
    }
    // Outside our own mutex: the source takes its lock first and then calls RemoveSource.
    for (CEventsSourceBase* source : sources) {
        source->UnregisterSink(this);
    }
}

bool CIEventsBase::AddSource(CEventsSourceBase* source)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) {
        m_sources.push_back(source);
    }
    return true;
}

bool CIEventsBase::RemoveSource(CEventsSourceBase* source)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::erase(m_sources, source);
    return true;
}

bool CIEventsBase::HasSource(const CEventsSourceBase* source) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
}

size_t CIEventsBase::GetSourceCount() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_sources.size();
}

}  // namespace arvo
