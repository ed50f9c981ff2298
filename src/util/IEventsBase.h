// src/util/IEventsBase.h
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace arvo {

class CEventsSourceBase;

// Base of every events sink: remembers the sources it is registered with, so that either side
// can go first. A sink that is destroyed unregisters itself from each of them, so no source
// is left calling a dead sink.
class CIEventsBase {
public:
    CIEventsBase() = default;
    CIEventsBase(const CIEventsBase&) = delete;
    CIEventsBase& operator=(const CIEventsBase&) = delete;
    virtual ~CIEventsBase();

    // Records the source unless it is recorded already; true.
    bool AddSource(CEventsSourceBase* source);
    // Forgets every entry of the source; true. Called by a source that lets the sink go.
    bool RemoveSource(CEventsSourceBase* source);

    bool HasSource(const CEventsSourceBase* source) const;
    size_t GetSourceCount() const;

private:
    mutable std::mutex m_mutex;                 // sources of several threads register at once
    std::vector<CEventsSourceBase*> m_sources;  // not owned
};

}  // namespace arvo
