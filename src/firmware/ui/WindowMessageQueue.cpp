// src/firmware/ui/WindowMessageQueue.cpp
#include "firmware/ui/WindowMessageQueue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace arvo {

struct CWindowMessageQueue::SState {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<SWindowMessage> messages;
};

namespace {

struct SRegistry {
    std::mutex lock;
    uint64_t lastHandle = 0;
    std::map<uint64_t, std::shared_ptr<CWindowMessageQueue::SState>> queues;
};

SRegistry& Registry()
{
    static SRegistry registry;
    return registry;
}

}  // namespace

CWindowMessageQueue::CWindowMessageQueue() : m_state(std::make_shared<SState>())
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    m_handle = ++registry.lastHandle;  // never reused, so a stale handle reaches nobody
    registry.queues.emplace(m_handle, m_state);
}

CWindowMessageQueue::~CWindowMessageQueue()
{
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.queues.erase(m_handle);
}

bool CWindowMessageQueue::Post(uint64_t handle, uint32_t message, uint64_t wParam, int64_t lParam)
{
    std::shared_ptr<SState> state;
    {
        SRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        const auto found = registry.queues.find(handle);
        if (found == registry.queues.end())
            return false;
        state = found->second;
    }
    std::lock_guard<std::mutex> guard(state->lock);
    state->messages.push_back({message, wParam, lParam});
    state->posted.notify_one();
    return true;
}

bool CWindowMessageQueue::Take(SWindowMessage& message)
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    if (m_state->messages.empty())
        return false;
    message = m_state->messages.front();
    m_state->messages.pop_front();
    return true;
}

bool CWindowMessageQueue::Wait(SWindowMessage& message, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    if (!m_state->posted.wait_for(guard, timeout, [this] { return !m_state->messages.empty(); }))
        return false;
    message = m_state->messages.front();
    m_state->messages.pop_front();
    return true;
}

}  // namespace arvo
