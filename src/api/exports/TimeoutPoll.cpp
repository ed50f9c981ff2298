// src/api/exports/TimeoutPoll.cpp
// A table laid out by hand.
// clang-format off

#include "api/exports/TimeoutPoll.h"

#include "platform/QorTickCount.h"

#include <sched.h>

namespace arvo {

EPollOutcome PollWithTimeout(uint32_t timeoutMs, const std::function<EPollAnswer()>& query)
{
    const uint32_t start = QorGetTickCount();
    for (;;) {
        const EPollAnswer answer = query();
        const uint32_t elapsed = QorGetTickCount() - start;
        switch (answer) {
        case EPollAnswer::Failed:
            return EPollOutcome::Failed;
        case EPollAnswer::Done:
            return EPollOutcome::Done;
        case EPollAnswer::GiveUp:
            return EPollOutcome::GaveUp;
        case EPollAnswer::Pending:
            break;
        }
        if (elapsed > timeoutMs) {
            return EPollOutcome::TimedOut;
        }
        ::sched_yield();
    }
}

}  // namespace arvo
