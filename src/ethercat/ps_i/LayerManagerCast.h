// src/ethercat/ps_i/LayerManagerCast.h
#pragma once

// The lower manager of an EtherCAT gateway as the manager class it must be, cast once per
// class of manager: a dynamic_cast walks the class tree and compares type names on every call,
// and a gateway meets the same manager class on every command. A manager of the class cast
// before, seen at the start of its object as before, takes the same cast without the walk.

#include "core/LayerManagerBase.h"

#include <atomic>
#include <typeinfo>

namespace arvo::ethercat {

template <class Manager>
class CLayerManagerCast {
public:
    CLayerManagerCast() = default;
    CLayerManagerCast(const CLayerManagerCast&) = delete;
    CLayerManagerCast& operator=(const CLayerManagerCast&) = delete;

    /// The manager as a Manager; null when it is none (or null).
    Manager* operator()(CLayerManagerBase* manager)
    {
        if (manager == nullptr) {
            return nullptr;
        }
        const std::type_info* type = &typeid(*manager);
        // Seen at the start of its object, the base part is the only one of its class there:
        // every object of that class holds the Manager part at that same place.
        const bool atStart = dynamic_cast<void*>(manager) == static_cast<void*>(manager);
        if (atStart && type == m_castClass.load(std::memory_order_relaxed)) {
            return static_cast<Manager*>(manager);
        }
        Manager* cast = dynamic_cast<Manager*>(manager);
        if (cast != nullptr && atStart && static_cast<void*>(cast) == static_cast<void*>(manager)) {
            m_castClass.store(type, std::memory_order_relaxed);
        }
        return cast;
    }

private:
    // The class last cast with its Manager part at the start of the object; the cast of such a
    // class is a static one. One word, so that threads of one gateway may share it.
    std::atomic<const std::type_info*> m_castClass{nullptr};
};

}  // namespace arvo::ethercat
