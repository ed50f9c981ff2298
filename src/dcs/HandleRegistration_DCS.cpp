// src/dcs/HandleRegistration_DCS.cpp
#include "dcs/HandleRegistration_DCS.h"

#include "dcs/DeviceBase.h"
#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CHandleRegistration_DCS::CHandleRegistration_DCS() : m_lock(std::make_unique<CQorCriticalSectionEx>())
{}

CHandleRegistration_DCS::~CHandleRegistration_DCS() = default;

bool CHandleRegistration_DCS::Lock()
{
    return m_lock && m_lock->Lock();
}

bool CHandleRegistration_DCS::Unlock()
{
    return m_lock && m_lock->Unlock();
}

bool CHandleRegistration_DCS::IsLocked() const
{
    return m_lock && m_lock->IsLocked();
}

void CHandleRegistration_DCS::SetLockingModeFlag(bool flag)
{
    if (m_lock) {
        m_lock->SetLockingModeFlag(flag);
    }
}

bool CHandleRegistration_DCS::GetLockingModeFlag() const
{
    return m_lock && m_lock->GetLockingModeFlag();
}

void CHandleRegistration_DCS::Clear()
{
    m_device.reset();
    m_manager = nullptr;
    m_keyHandle = 0;
    m_protocolStackHandle = 0;
    m_deviceName.clear();
}

}  // namespace arvo
