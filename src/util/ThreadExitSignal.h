// src/util/ThreadExitSignal.h
#pragma once

#include <condition_variable>
#include <mutex>

namespace arvo {

// Raised by a worker's entry function after its body has returned. The worker holds its own
// share of it, so raising it touches nothing of the thread object, which may already be gone.
class CThreadExitSignal {
public:
    void MarkFinished();
    bool IsFinished() const;
    // Waits without limit for the end; on a window thread it pumps messages every 10 ms.
    void Wait();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_finishedChanged;
    bool m_finished = false;
};

}  // namespace arvo
