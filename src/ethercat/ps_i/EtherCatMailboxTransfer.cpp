// src/ethercat/ps_i/EtherCatMailboxTransfer.cpp
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/LayerManagerBase.h"

#include <typeinfo>

namespace arvo {

CEtherCatMailboxTransfer::CEtherCatMailboxTransfer()
{
    SetCommand("EtherCAT Mailbox Transfer", k_CommandId);
    // Its steps are journaled one by one; the transfer that carries them is not.
    SetRecordFlag(false);
}

CEtherCatMailboxTransfer* CEtherCatMailboxTransfer::From(CCommandRoot& command)
{
    return command.GetCommandId() == k_CommandId && typeid(command) == typeid(CEtherCatMailboxTransfer)
               ? static_cast<CEtherCatMailboxTransfer*>(&command)
               : nullptr;
}

bool CEtherCatMailboxTransfer::ExecuteStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle)
{
    if (m_gateway == nullptr) {
        return manager != nullptr && manager->ExecuteCommand(&command, handle, transactionHandle);
    }
    // As the stack gives a command that names no time-out its own.
    const bool takesDefaultTimeout = command.GetTimeout() == k_Timeout_Default;
    if (takesDefaultTimeout) {
        command.SetTimeout(m_stepTimeout);
    }
    const bool result =
        command.ExecuteThrough(m_gateway, m_stepJournal, m_lowerManager, m_lowerHandle, m_transactionHandle);
    if (takesDefaultTimeout) {
        command.SetTimeout(k_Timeout_Default);
    }
    return result;
}

bool CEtherCatMailboxTransfer::RunSteps(CGateway& gateway, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    if (m_invoke == nullptr || m_gateway != nullptr) {
        return false;  // no steps given, or already running: the caller runs them itself
    }
    m_gateway = &gateway;
    m_lowerManager = lowerManager;
    m_lowerHandle = lowerHandle;
    m_transactionHandle = transactionHandle;
    m_stepJournal = GetJournal();
    m_stepTimeout = GetTimeout();
    m_ran = true;
    m_invoke(m_steps);
    m_gateway = nullptr;
    m_lowerManager = nullptr;
    m_stepJournal = nullptr;
    SetStatus(true, nullptr);
    return true;
}

}  // namespace arvo
