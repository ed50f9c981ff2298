// tests/support/ScriptedPlugInEvents.h
#pragma once

// Device changes and time for hot-plug tests: the test pushes events and moves a clock; the
// hot-plug thread reads the events through a source made by Maker(). WaitUntilIdle returns once
// the thread has handled everything pushed and waits for more, so tests need no sleeps.

#include "interface/InterfacePlugInEventSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace arvo::testing {

class CScriptedPlugInEvents {
public:
    void Push(EPlugEvent event)
    {
        {
            std::lock_guard<std::mutex> guard(m_shared->mutex);
            m_shared->queue.push_back(event);
        }
        m_shared->changed.notify_all();
    }

    /// True when the thread took every pushed event and waits again within the timeout.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> guard(m_shared->mutex);
        return m_shared->changed.wait_for(guard, timeout,
                                          [&] { return m_shared->queue.empty() && m_shared->waiting; });
    }

    PlugInEventSourceMaker Maker() const
    {
        return [shared = m_shared] { return std::make_unique<CSource>(shared); };
    }

    /// The test's clock, in milliseconds.
    std::function<uint32_t()> Ticks() const
    {
        return [shared = m_shared] { return shared->now.load(); };
    }
    void SetNow(uint32_t now) { m_shared->now = now; }
    void Advance(uint32_t ms) { m_shared->now += ms; }

private:
    struct SShared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<EPlugEvent> queue;
        bool waiting = false;
        bool interrupted = false;
        std::atomic<uint32_t> now{1000};
    };

    class CSource : public CInterfacePlugInEventSource {
    public:
        explicit CSource(std::shared_ptr<SShared> shared) : m_shared(std::move(shared))
        {
            std::lock_guard<std::mutex> guard(m_shared->mutex);
            m_shared->interrupted = false;
        }
        bool IsOpen() const override { return true; }
        EPlugEvent WaitForEvent(std::chrono::milliseconds timeout) override
        {
            std::unique_lock<std::mutex> guard(m_shared->mutex);
            m_shared->waiting = true;
            m_shared->changed.notify_all();
            m_shared->changed.wait_for(guard, timeout,
                                       [&] { return !m_shared->queue.empty() || m_shared->interrupted; });
            m_shared->waiting = false;
            if (m_shared->interrupted || m_shared->queue.empty()) {
                return EPlugEvent::None;
            }
            const EPlugEvent event = m_shared->queue.front();
            m_shared->queue.pop_front();
            return event;
        }
        void Interrupt() override
        {
            {
                std::lock_guard<std::mutex> guard(m_shared->mutex);
                m_shared->interrupted = true;
            }
            m_shared->changed.notify_all();
        }

    private:
        std::shared_ptr<SShared> m_shared;
    };

    std::shared_ptr<SShared> m_shared = std::make_shared<SShared>();
};

}  // namespace arvo::testing
