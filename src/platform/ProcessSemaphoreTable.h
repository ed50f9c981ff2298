// src/platform/ProcessSemaphoreTable.h
#pragma once

// The per-port semaphores of this process: one binary semaphore per port name, found by the
// same name by every layer that works on the port (the protocol stacks around each command, the
// interface layer when it re-opens a port after a plug event). The name carries the process id,
// so it never needs an operating-system object; port names hold "/", which is one more reason
// to keep them out of file and semaphore names.

#include "platform/QorSemaphore.h"

#include <cstddef>
#include <memory>
#include <string>

namespace arvo {

class CProcessSemaphoreTable {
public:
    /// "Process-0x%.8X_%s_%s": this process's id in eight upper-case hexadecimal digits, the
    /// interface name and the port name.
    static std::string FormatPortSemaphoreName(const std::string& interfaceName, const std::string& portName);

    /// The one semaphore of that name in this process (count 1), created on first use; it lives
    /// while somebody holds the returned pointer. An empty name gives a semaphore of its own.
    static std::shared_ptr<CQorSemaphore> Acquire(const std::string& name);

    /// The number of names that somebody still uses (for tests of the table's upkeep).
    static size_t GetNameCount();
};

}  // namespace arvo
