// src/firmware/ui/WindowMessageQueue.h
#pragma once

// The posted window messages of one dialog: worker threads post by the dialog's handle, the
// dialog's modal loop takes them in order. A handle is registered while its queue lives; a post
// to a handle that is gone is dropped.

#include <chrono>
#include <cstdint>
#include <memory>

namespace arvo {

struct SWindowMessage {
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

class CWindowMessageQueue {
public:
    /// Registers a new handle.
    CWindowMessageQueue();
    CWindowMessageQueue(const CWindowMessageQueue&) = delete;
    CWindowMessageQueue& operator=(const CWindowMessageQueue&) = delete;
    /// Unregisters the handle; later posts to it are dropped.
    ~CWindowMessageQueue();

    uint64_t GetHandle() const { return m_handle; }
    /// Appends the message to the queue of the handle; false when no queue has it.
    static bool Post(uint64_t handle, uint32_t message, uint64_t wParam, int64_t lParam = 0);
    /// The oldest message without waiting; false when there is none.
    bool Take(SWindowMessage& message);
    /// The oldest message, waiting at most the timeout for one.
    bool Wait(SWindowMessage& message, std::chrono::milliseconds timeout);

    struct SState;

private:
    uint64_t m_handle = 0;
    std::shared_ptr<SState> m_state;  // shared with posts that are under way
};

}  // namespace arvo
