// src/api/SelectionState.h
#pragma once

// The process-wide state of one selection export: the list the model gave at the last start call
// and the position of the next entry to hand out. A host walks a selection one call per entry;
// the state's own lock keeps the list and position whole when hosts call from several threads.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace arvo {

template <typename Entry>
class CSelectionState {
public:
    /// Fills the list in place; false when the model failed (the list keeps what it left).
    using Fill = std::function<bool(std::vector<Entry>& list)>;

    /// What one call takes out of the selection.
    struct Step {
        bool listed = true;          // false: the start call's fill failed
        std::optional<Entry> entry;  // none when the position is at or past the end
        bool reachedEnd = false;     // the position, after this step, is at the end
    };

    /// With a fill (a start call) replaces the list, emptied first when clearFirst, and rewinds;
    /// then takes the entry at the position, advancing past it when advance is set.
    Step Next(const Fill* fill, bool clearFirst, bool advance)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        Step step;
        if (fill != nullptr) {
            if (clearFirst) {
                m_list.clear();
            }
            m_position = 0;
            if (!(*fill)(m_list)) {
                step.listed = false;
                return step;
            }
        }
        if (m_position < m_list.size()) {
            step.entry = m_list[m_position];
            if (advance) {
                ++m_position;
            }
        }
        step.reachedEnd = m_position >= m_list.size();
        return step;
    }

private:
    std::mutex m_mutex;
    std::vector<Entry> m_list;
    size_t m_position = 0;
};

}  // namespace arvo
