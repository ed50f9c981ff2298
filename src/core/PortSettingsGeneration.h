// src/core/PortSettingsGeneration.h
#pragma once

// One count for the whole process that moves on after every change that can change what a key
// handle's protocol stack settings read: a port's settings, a stack's time-out, a key handle
// registered or freed on the interface or the protocol stack layer. A caller that keeps the
// settings of a key handle between its commands reads the count before it looks them up, keeps
// both, and looks them up again once the count has moved: the settings change far less often
// than a command runs.

#include <atomic>
#include <cstdint>

namespace arvo {

namespace port_settings_generation {
inline std::atomic<uint64_t> g_count{0};
}  // namespace port_settings_generation

/// The count as it stands; read before the look-up whose answer is kept.
inline uint64_t PortSettingsGeneration()
{
    return port_settings_generation::g_count.load(std::memory_order_acquire);
}

/// Moves the count on; called after the change is made, so that a reader that sees the new count
/// sees the change too.
inline void NotePortSettingsChange()
{
    port_settings_generation::g_count.fetch_add(1, std::memory_order_acq_rel);
}

/// Moves the count on when it goes, on every way out of an operation that may change settings.
class CPortSettingsChange {
public:
    CPortSettingsChange() = default;
    CPortSettingsChange(const CPortSettingsChange&) = delete;
    CPortSettingsChange& operator=(const CPortSettingsChange&) = delete;
    ~CPortSettingsChange() { NotePortSettingsChange(); }
};

}  // namespace arvo
