// src/util/IThreadBaseEvents.h
#pragma once

#include "util/IEventsBase.h"
#include "util/ThreadState.h"

#include <cstdint>

namespace arvo {

class CQorThreadBase;

// Sink of a worker thread's events. Callbacks run on the thread that made the change, in the
// order of the changes; a callback may stop the thread, but must not destroy it.
class CIThreadBaseEvents : public CIEventsBase {
public:
    virtual void OnStateChanged(CQorThreadBase* thread, ThreadState oldState, ThreadState newState) = 0;
    virtual void OnPriorityChanged(CQorThreadBase* thread, int32_t oldPriority, int32_t newPriority) = 0;
};

}  // namespace arvo
