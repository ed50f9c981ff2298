// src/gateways/vcs_dcs/common/ScopedStackTimeout.cpp
#include "gateways/vcs_dcs/common/ScopedStackTimeout.h"

#include "dcs/DeviceCommandSetManagerBase.h"

namespace arvo {

CScopedStackTimeout::CScopedStackTimeout(const DeviceLayerPath& path, uint32_t timeoutMs)
    : m_manager(dynamic_cast<CDeviceCommandSetManagerBase*>(path.manager)), m_handle(path.handle)
{
    m_saved = m_manager != nullptr && m_manager->GetProtocolStackSettings(m_handle, m_baudrate, m_timeoutMs, nullptr);
    if (m_saved) {
        (void)m_manager->SetProtocolStackSettings(m_handle, m_baudrate, timeoutMs, 1, nullptr);
    }
}

CScopedStackTimeout::~CScopedStackTimeout()
{
    if (m_saved) {
        (void)m_manager->SetProtocolStackSettings(m_handle, m_baudrate, m_timeoutMs, 1, nullptr);
    }
}

}  // namespace arvo
