// src/ethercat/ps_i/EtherCatMailboxTransfer.cpp
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"

namespace arvo {

CEtherCatMailboxTransfer::CEtherCatMailboxTransfer()
{
    SetCommand("EtherCAT Mailbox Transfer", k_Command_EtherCatMailboxTransfer);
    // Its steps are journaled one by one; the transfer that carries them is not.
    SetRecordFlag(false);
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
