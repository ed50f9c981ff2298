// src/ui/model/DialogMessageQueue.h
#pragma once

// The messages a worker posts to its dialog: posting never blocks, and the dialog takes them in
// order on its own thread. A taker stops waiting once nothing is left and the sender has gone, so
// a lost last message cannot hang the dialog.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace arvo {

class CDialogMessageQueue {
public:
    struct SMessage {
        uint32_t id = 0;
        uint64_t wParam = 0;
        int64_t lParam = 0;
    };

    void Post(uint32_t id, uint64_t wParam, int64_t lParam)
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_queue.push_back({id, wParam, lParam});
        }
        m_changed.notify_all();
    }

    /// The next message; false when none is left and `senderAlive` answers false.
    bool Take(SMessage& message, const std::function<bool()>& senderAlive)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (m_queue.empty()) {
            if (!senderAlive())
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(50));
        }
        message = m_queue.front();
        m_queue.pop_front();
        return true;
    }

    /// The next message without waiting, when there is one and `accept` takes it; else false and
    /// the message stays first.
    bool TryTake(SMessage& message, const std::function<bool(const SMessage&)>& accept)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_queue.empty() || !accept(m_queue.front()))
            return false;
        message = m_queue.front();
        m_queue.pop_front();
        return true;
    }

    bool IsEmpty()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_queue.empty();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SMessage> m_queue;
};

}  // namespace arvo
