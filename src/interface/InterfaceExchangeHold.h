// src/interface/InterfaceExchangeHold.h
#pragma once

// The calling thread's hold of a key handle across one exchange of a protocol (see
// CInterfaceManagerBase::BeginExchange); without it, the operations work as they do alone.

#include "interface/InterfaceManagerBase.h"

#include <cstdint>

namespace arvo {

class CInterfaceExchangeHold {
public:
    CInterfaceExchangeHold(CInterfaceManagerBase& manager, uint64_t keyHandle)
        : m_manager(manager), m_begun(manager.BeginExchange(keyHandle))
    {}
    CInterfaceExchangeHold(const CInterfaceExchangeHold&) = delete;
    CInterfaceExchangeHold& operator=(const CInterfaceExchangeHold&) = delete;
    // Always inline: a handler that runs one exchange ends its hold on every call, and GCC
    // otherwise calls the end out of line in the larger handlers.
    [[gnu::always_inline]] ~CInterfaceExchangeHold()
    {
        if (m_begun) {
            m_manager.EndExchange();
        }
    }

private:
    CInterfaceManagerBase& m_manager;
    bool m_begun;
};

}  // namespace arvo
