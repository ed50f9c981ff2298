// src/gateways/vcs_dcs/common/ScopedStackTimeout.h
#pragma once

// The protocol-stack timeout of a device-layer handle, changed for the span of one operation
// (store, restore, reset) and set back after it. Settings that cannot be read are left alone:
// writing back guessed ones would break the path.

#include "core/DeviceLayerPath.h"

#include <cstdint>

namespace arvo {

class CDeviceCommandSetManagerBase;

class CScopedStackTimeout {
public:
    CScopedStackTimeout(const DeviceLayerPath& path, uint32_t timeoutMs);
    ~CScopedStackTimeout();
    CScopedStackTimeout(const CScopedStackTimeout&) = delete;
    CScopedStackTimeout& operator=(const CScopedStackTimeout&) = delete;

    /// Whether the settings were read (and so changed and put back).
    bool IsSaved() const { return m_saved; }

private:
    CDeviceCommandSetManagerBase* m_manager;
    uint64_t m_handle;
    uint32_t m_baudrate = 0;
    uint32_t m_timeoutMs = 0;
    bool m_saved = false;
};

}  // namespace arvo
