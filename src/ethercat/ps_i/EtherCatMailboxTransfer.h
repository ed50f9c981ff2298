// src/ethercat/ps_i/EtherCatMailboxTransfer.h
#pragma once

// One mailbox transfer of a device gateway (an expedited read or write: the request, the polls
// of its answer and the unlock service) as one command of the stack "EtherCAT-CoE". Each of
// those stays a protocol-layer command of its own, traced and journaled as before, but they run
// inside this one, under the one registration hold and port semaphore hold that the stack's
// manager takes for it, instead of each passing through the managers again. The transfer itself
// is neither traced nor journaled. A stack that does not run it leaves the device gateway to run
// the same steps command by command through its manager.

#include "catalogue/Command_PS_EtherCAT.h"
#include "core/Gateway.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"

#include <cstdint>
#include <typeinfo>

namespace arvo {

class CCommandJournal;
class CGateway;

class CEtherCatMailboxTransfer final : public CCommand_PS_EtherCAT {
public:
    CEtherCatMailboxTransfer();

    /// The transfer, or null for any other command (the id first, as CEtherCatSdoCommand::From).
    /// Inline: the stack's gateway asks it of every command it runs.
    static CEtherCatMailboxTransfer* From(CCommandRoot& command)
    {
        return command.GetCommandId() == k_Command_EtherCatMailboxTransfer &&
                       typeid(command) == typeid(CEtherCatMailboxTransfer)
                   ? static_cast<CEtherCatMailboxTransfer*>(&command)
                   : nullptr;
    }

    /// The device gateway's side: runs `steps` (callable without arguments) as one command
    /// through the manager; where the stack did not run it (a closed handle, a stack that does
    /// not know it), the steps run anyway, each command through the manager as ExecuteStep says.
    template <class Steps>
    void Run(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, Steps& steps)
    {
        if (m_gateway != nullptr) {
            steps();  // inside a running transfer: its commands are steps of that one already
            return;
        }
        m_steps = &steps;
        m_invoke = [](void* context) { (*static_cast<Steps*>(context))(); };
        m_ran = false;
        if (!ExecuteThroughManager(manager, handle, transactionHandle)) {
            steps();
        }
        m_steps = nullptr;
        m_invoke = nullptr;
    }
    /// One protocol-layer command of the steps: on the stack's gateway while the stack runs the
    /// transfer, else through the manager. Inline: every step of every transfer.
    [[gnu::always_inline]] bool ExecuteStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle)
    {
        if (m_gateway == nullptr) {
            return manager != nullptr && manager->ExecuteCommand(&command, handle, transactionHandle);
        }
        // As the stack gives a command that names no time-out its own.
        return command.ExecuteThroughWithDefaultTimeout(m_gateway, m_stepJournal, m_lowerManager, m_lowerHandle,
                                                        m_transactionHandle, m_stepTimeout);
    }
    /// Whether the stack runs the steps now: a step then always runs on the stack's gateway,
    /// which resets the command's status first.
    bool RunsSteps() const { return m_gateway != nullptr; }

    /// The stack gateway's side: runs the steps with this gateway, lower manager and handle, and
    /// the journal and time-out the stack gave the transfer; true.
    bool RunSteps(CGateway& gateway, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                  uint64_t transactionHandle);

private:
    /// The transfer through the manager; false when the stack did not run its steps. Inline in
    /// Run, whose every transfer takes it.
    bool ExecuteThroughManager(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle)
    {
        if (manager != nullptr) {
            ResetStatus();
            (void)manager->ExecuteCommand(this, handle, transactionHandle);
        }
        return m_ran;
    }

    void* m_steps = nullptr;
    void (*m_invoke)(void*) = nullptr;
    bool m_ran = false;  // the stack ran the steps
    // While the stack runs the steps: where their commands go.
    CGateway* m_gateway = nullptr;
    CLayerManagerBase* m_lowerManager = nullptr;
    uint64_t m_lowerHandle = 0;
    uint64_t m_transactionHandle = 0;
    CCommandJournal* m_stepJournal = nullptr;
    uint32_t m_stepTimeout = 0;
};

}  // namespace arvo
