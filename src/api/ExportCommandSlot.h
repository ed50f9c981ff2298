// src/api/ExportCommandSlot.h
#pragma once

// The application command of one export, built once and reused by its calls. The slot keeps a
// pristine command (built for the id, never run) and at most one idle command. A call takes the
// idle command, or builds a new one while another thread runs the export, and hands it back
// reset to the pristine state: every call starts from exactly what a fresh command holds, and
// nothing of a call stays in the kept command but its buffers. A call that sets every argument
// of the command by its index (as the export frame does with its inputs) says so: its arguments
// are then left as it set them, the next call setting each again before anything reads it. The
// slot frees both commands when it ends (at unload); nothing else keeps a pointer to them.

#include "core/CommandRoot.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace arvo {

template <typename Group>
class CExportCommandSlot {
public:
    /// The command of one call, handed back to its slot at the end of the scope.
    class CLease {
    public:
        CLease(CExportCommandSlot& slot, std::unique_ptr<Group> command, CCommandRoot::ReuseValues values)
            : m_slot(slot), m_command(std::move(command)), m_values(values)
        {}
        CLease(const CLease&) = delete;
        CLease& operator=(const CLease&) = delete;
        // Always inline: every export call ends one, and out of line it cost a call of its own.
        [[gnu::always_inline]] ~CLease() { m_slot.PutBack(std::move(m_command), m_values); }

        Group& operator*() const { return *m_command; }
        Group* operator->() const { return m_command.get(); }

    private:
        CExportCommandSlot& m_slot;
        std::unique_ptr<Group> m_command;
        const CCommandRoot::ReuseValues m_values;
    };

    // Out of line and cold: built once, on an export's first call, it would otherwise stand inline
    // in every export, which runs its frame inline around the take.
    [[gnu::noinline, gnu::cold]] explicit CExportCommandSlot(uint32_t commandId)
        : m_commandId(commandId), m_pristine(commandId), m_argumentCount(CountArgumentsByIndex(m_pristine))
    {}
    CExportCommandSlot(const CExportCommandSlot&) = delete;
    CExportCommandSlot& operator=(const CExportCommandSlot&) = delete;
    ~CExportCommandSlot() { std::unique_ptr<Group> idle(m_idle.exchange(nullptr, std::memory_order_acquire)); }

    /// The idle command, or a new one when another call holds it. `argumentsSet` is the count
    /// of arguments the call sets by index, 0 to count - 1, before it runs the command (0 when it
    /// sets none this way).
    CLease Take(size_t argumentsSet = 0)
    {
        std::unique_ptr<Group> command(m_idle.exchange(nullptr, std::memory_order_acquire));
        if (!command) [[unlikely]] {
            command = MakeCommand();
        }
        const bool setsEveryArgument = argumentsSet != 0 && argumentsSet == m_argumentCount;
        return CLease(*this, std::move(command),
                      setsEveryArgument ? CCommandRoot::ReuseValues::kReturnValues : CCommandRoot::ReuseValues::kAll);
    }

private:
    // A command of the id for a call that found none idle (the first, or one beside another
    // thread's). Out of line and cold, as the constructor.
    [[gnu::noinline, gnu::cold]] std::unique_ptr<Group> MakeCommand() const
    {
        return std::make_unique<Group>(m_commandId);
    }

    // n when the command's arguments are indexed 0 to n - 1, each index once (then setting each
    // index sets every argument); 0 otherwise.
    static size_t CountArgumentsByIndex(const Group& command)
    {
        const auto arguments = command.GetParameterInfo().GetParameters();
        std::vector<bool> seen(arguments.size(), false);
        for (const auto& argument : arguments) {
            const auto index = static_cast<size_t>(argument.GetIndex());
            if (argument.GetIndex() < 0 || index >= seen.size() || seen[index]) {
                return 0;
            }
            seen[index] = true;
        }
        return arguments.size();
    }

    // Reset, the command becomes the idle one; it is freed when another is idle already or the
    // reset fails.
    void PutBack(std::unique_ptr<Group> command, CCommandRoot::ReuseValues values) noexcept
    {
        try {
            command->ResetForReuse(m_pristine, values);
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
    const size_t m_argumentCount;  // CountArgumentsByIndex of the pristine
    std::atomic<Group*> m_idle{nullptr};
};

}  // namespace arvo
