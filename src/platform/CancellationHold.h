// src/platform/CancellationHold.h
#pragma once

// Holds the calling thread's cancellation off for one scope, and gives back the state it found.
// A host may cancel a thread while it is inside the library: acted on at a wait down the layers,
// the cancel would unwind the thread through held locks and half-done exchanges, into the catch
// of everything at the export, which cannot swallow it and ends the process. Held off, the cancel
// stays pending and acts at the thread's next cancellation point after the call.

#include <pthread.h>

namespace arvo {

class CCancellationHold {
public:
    CCancellationHold() noexcept { ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &m_previous); }
    ~CCancellationHold() { ::pthread_setcancelstate(m_previous, nullptr); }
    CCancellationHold(const CCancellationHold&) = delete;
    CCancellationHold& operator=(const CCancellationHold&) = delete;

private:
    int m_previous = PTHREAD_CANCEL_ENABLE;
};

}  // namespace arvo
