// src/api/ExportCommandSlot.h
#pragma once

// The application command of one export, built once and reused by its calls. The slot keeps a
// pristine command (built for the id, never run) and at most one idle command. A call takes the
// idle command, or builds a new one while another thread runs the export, and hands it back
// reset to the pristine state: every call starts from exactly what a fresh command holds, and
// nothing of a call stays in the kept command but its buffers. The slot frees both commands when
// it ends (at unload); nothing else keeps a pointer to them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace arvo {

template <typename Group>
class CExportCommandSlot {
public:
    /// The command of one call, handed back to its slot at the end of the scope.
    class CLease {
    public:
        CLease(CExportCommandSlot& slot, std::unique_ptr<Group> command)
            : m_slot(slot), m_command(std::move(command))
        {}
        CLease(const CLease&) = delete;
        CLease& operator=(const CLease&) = delete;
        ~CLease() { m_slot.PutBack(std::move(m_command)); }

        Group& operator*() const { return *m_command; }
        Group* operator->() const { return m_command.get(); }

    private:
        CExportCommandSlot& m_slot;
        std::unique_ptr<Group> m_command;
    };

    explicit CExportCommandSlot(uint32_t commandId) : m_commandId(commandId), m_pristine(commandId) {}
    CExportCommandSlot(const CExportCommandSlot&) = delete;
    CExportCommandSlot& operator=(const CExportCommandSlot&) = delete;
    ~CExportCommandSlot() { std::unique_ptr<Group> idle(m_idle.exchange(nullptr, std::memory_order_acquire)); }

    /// The idle command, or a new one when another call holds it.
    CLease Take()
    {
        std::unique_ptr<Group> command(m_idle.exchange(nullptr, std::memory_order_acquire));
        if (!command) {
            command = std::make_unique<Group>(m_commandId);
        }
        return CLease(*this, std::move(command));
    }

private:
    // Reset, the command becomes the idle one; it is freed when another is idle already or the
    // reset fails.
    void PutBack(std::unique_ptr<Group> command) noexcept
    {
        try {
            command->ResetForReuse(m_pristine);
        } catch (...) {
            return;
        }
        Group* expected = nullptr;
        if (m_idle.compare_exchange_strong(expected, command.get(), std::memory_order_release,
                                           std::memory_order_relaxed)) {
            static_cast<void>(command.release());
        }
    }

    const uint32_t m_commandId;
    const Group m_pristine;
    std::atomic<Group*> m_idle{nullptr};
};

}  // namespace arvo
