// src/drivers/UsbTree.h
#pragma once

// The process's model of the USB topology, rebuilt on demand at most once per 100 ms (the hot-plug
// handling invalidates it on arrival and removal), and at once below another device root. The
// FTDI and HID handles ask it which port chains carry a device of given ids, and what path, ids
// and serial number the device of one port chain has.

#include "drivers/UsbTreeFactory.h"
#include "platform/QorCriticalSectionEx.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {

class CUserDefinedMessageLevel;

class CUsbTree {
public:
    /// A tree younger than this is reused.
    static constexpr uint32_t k_ReuseMs = 100;
    using TickSource = std::function<uint32_t()>;

    /// The tree of the buses below sysfsRoot (empty: the system's, below the device root at each
    /// build); the tick source is the monotonic tick count unless given.
    explicit CUsbTree(std::string sysfsRoot = {}, TickSource ticks = {});
    CUsbTree(const CUsbTree&) = delete;
    CUsbTree& operator=(const CUsbTree&) = delete;
    /// Deletes every node under the lock.
    virtual ~CUsbTree();

    /// Builds unless the last build is younger than 100 ms and of the same root (the device root
    /// is read on every call); false when the build failed.
    bool Refresh();
    /// Makes the next Refresh build.
    void Invalidate();
    /// The port chains of the devices with these ids, in pre-order (the list emptied first).
    bool FindPortChains(uint16_t vendorId, uint16_t productId, std::vector<std::string>& chains);
    /// The device of one port chain, looked up under the lock; false when no device has it.
    bool FindByPortChain(const std::string& portChain, std::string& path, uint16_t& vendorId, uint16_t& productId,
                         std::string& serialNumber);

    void Lock() { m_lock.Lock("UsbTree"); }
    void Unlock() { m_lock.Unlock("UsbTree"); }
    /// Only while locked.
    const CUsbHostControllers& GetRootNodes() const { return m_roots; }

    /// Another sysfs root (tests point it at a fixture tree); the next Refresh builds.
    void SetSysfsRoot(std::string sysfsRoot);

private:
    void DeleteAllNodes() { m_roots.clear(); }

    CQorCriticalSectionEx m_lock;
    CUsbHostControllers m_roots;
    std::string m_sysfsRoot;  // under the lock; empty: the system's
    std::string m_builtRoot;  // under the lock; the folder the tree was built from
    TickSource m_ticks;
    std::atomic<uint32_t> m_buildStamp{0};  // tick of the last build; 0: no valid tree
};

/// The tree of the loaded library (the library globals' member), or null while none is set.
CUsbTree* GetGlobalUsbTree();
/// Sets the tree that GetGlobalUsbTree answers; returns the previous one.
CUsbTree* SetGlobalUsbTree(CUsbTree* tree);

/// The log level of the USB enumeration messages of the FTDI and HID handles ("UsbEnum").
const CUserDefinedMessageLevel& UsbEnumLevel();

}  // namespace arvo
