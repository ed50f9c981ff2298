// src/util/EventsSourceBase.h
#pragma once

#include "platform/QorCriticalSectionEx.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace arvo {

class CIEventsBase;

// The sending side of the events mechanism: a list of registered sinks, not owned, in order of
// registration, guarded by a per-thread lock. Sinks are told in that order on the thread that
// causes the event, while it holds the lock.
class CEventsSourceBase {
public:
    CEventsSourceBase() = default;
    CEventsSourceBase(const CEventsSourceBase&) = delete;
    CEventsSourceBase& operator=(const CEventsSourceBase&) = delete;
    // Tells every sink still registered to forget this source; the sinks stay alive.
    virtual ~CEventsSourceBase();

    // Adds the sink once (a second registration changes nothing); true.
    virtual bool RegisterSink(CIEventsBase* sink);
    // Removes the sink and tells it so; true also for a sink that was never registered.
    virtual bool UnregisterSink(CIEventsBase* sink);

    bool IsSinkRegistered(const CIEventsBase* sink);
    // The lock that guards the sinks; a caller may hold it to keep its own change and the
    // telling of it in one step.
    CQorCriticalSectionEx& GetLock() { return m_lock; }
    size_t GetSinkCount();

protected:
    // Calls tell for each sink registered when it starts and still registered when its turn
    // comes (a sink may unregister another from its callback). The caller holds the lock.
    void ForEachSink(const std::function<void(CIEventsBase*)>& tell);

    CQorCriticalSectionEx m_lock;

private:
    std::vector<CIEventsBase*> m_sinks;
};

}  // namespace arvo
