// src/core/GatewayLockHold.cpp
#include "core/GatewayLockHold.h"

#include "core/Gateway.h"

namespace arvo {

CGatewayLockHold::CGatewayLockHold(CGateway& gateway, CCommandRoot* command) : m_gateway(gateway)
{
    m_held = command ? gateway.LockAndPrepareCommand(command) : gateway.Lock();
}

CGatewayLockHold::~CGatewayLockHold()
{
    Release();
}

bool CGatewayLockHold::Release()
{
    if (!m_held) {
        return false;
    }
    m_held = false;
    return m_gateway.Unlock();
}

}  // namespace arvo
