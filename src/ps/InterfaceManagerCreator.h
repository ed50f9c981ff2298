// src/ps/InterfaceManagerCreator.h
#pragma once

// Makes the interface-layer manager a protocol stack owns for its interfaces: the real manager of
// the stack's instance id, unless a replacement creator is installed (tests install stand-ins).

#include <cstdint>
#include <functional>
#include <memory>

namespace arvo {

class CInterfaceManagerBase;

class CInterfaceManagerCreator {
public:
    /// Makes a manager for an instance id; null when it cannot.
    using Creator = std::function<std::unique_ptr<CInterfaceManagerBase>(int32_t instanceId)>;

    /// A new manager of that id from the installed replacement, else a real one; null when
    /// neither can be made.
    static std::unique_ptr<CInterfaceManagerBase> Create(int32_t instanceId);
    /// Installs a replacement creator (none restores the real manager) and returns the one it
    /// replaces.
    static Creator SetCreator(Creator creator);
    /// A new real interface manager of that id; null when memory runs out.
    static std::unique_ptr<CInterfaceManagerBase> CreateRealManager(int32_t instanceId);
};

}  // namespace arvo
