// src/platform/HookSlot.h
#pragma once

// One replaceable handler that a user interface installs and library code calls: installing and
// fetching are guarded, calling happens on a copy outside the lock (a dialog may run long and may
// show another one).

#include <mutex>
#include <utility>

namespace arvo {

template <class Handler>
class CHookSlot {
public:
    /// Installs the handler (an empty one removes it) and returns the one it replaces.
    Handler Set(Handler handler)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::exchange(m_handler, std::move(handler));
    }

    Handler Get() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_handler;
    }

private:
    mutable std::mutex m_lock;
    Handler m_handler;
};

}  // namespace arvo
