// src/ethercat/ps_i/GatewayEtherCATToI.h
#pragma once

// Base of the gateways of the stack "EtherCAT-CoE" down to an interface: takes each EtherCAT
// protocol-layer command to its command operation, and serves the mailbox unlock service that
// releases a lock a mailbox transfer kept. The operations fail here (leaving the command Idle,
// so that it ends "Function not supported"); each interface's leaf carries out what it can.

#include "core/ProtocolStackCommandIds.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "ps/GatewayPStoI.h"

#include <cstdint>

namespace arvo {

class CEtherCatMailboxTransfer;
class CInterfaceManagerBase;

class CGatewayEtherCATToI : public CGatewayPStoI {
public:
    CGatewayEtherCATToI();
    ~CGatewayEtherCATToI() override;

    /// Refuses commands and managers of other layers; runs the command's operation, or for
    /// `k_Command_EtherCatUnlockMailbox` releases the calling thread's lock; traces both lines as
    /// "CGatewayEtherCATToI".
    /// A device gateway's mailbox transfer runs its steps here, each a command of this gateway.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// The interface commands take no layer parameters: true, nothing handed down. Final and
    /// inline: every command that takes the gateway lock asks it.
    bool InitLayerParameterStack(CCommandRoot* /*command*/) final { return true; }

    // One operation per protocol-layer command; each takes what ProcessCommand got.
    virtual bool SdoDownloadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle);
    virtual bool SdoDownloadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle);
    virtual bool SdoUploadExpeditedRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle);
    virtual bool SdoUploadExpeditedResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle);
    virtual bool SdoDownloadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                          uint64_t transactionHandle);
    virtual bool SdoDownloadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle);
    virtual bool SdoDownloadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle);
    virtual bool SdoDownloadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle);
    virtual bool SdoUploadNormalRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                        uint64_t transactionHandle);
    virtual bool SdoUploadNormalResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                         uint64_t transactionHandle);
    virtual bool SdoUploadSegmentRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                         uint64_t transactionHandle);
    virtual bool SdoUploadSegmentResponse(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                          uint64_t transactionHandle);
    virtual bool AbortSdoTransferRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                         uint64_t transactionHandle);
    virtual bool AutoIncrementPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle);
    virtual bool AutoIncrementPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle);
    virtual bool ConfiguredAddressPhysicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle);
    virtual bool ConfiguredAddressPhysicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager,
                                                uint64_t handle, uint64_t transactionHandle);
    virtual bool BroadcastRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                               uint64_t transactionHandle);
    virtual bool BroadcastWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle);
    virtual bool LogicalRead(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                             uint64_t transactionHandle);
    virtual bool LogicalWrite(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                              uint64_t transactionHandle);
    virtual bool FoeWriteRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle);
    virtual bool FoeReadRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle);
    virtual bool FoeDataRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle);
    virtual bool FoeAckRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                               uint64_t transactionHandle);
    virtual bool FoeErrorRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle);
    virtual bool FoeBusyRequest(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle);
    /// Releases the calling thread's hold on the lock and succeeds; false for a null command.
    virtual bool UnlockMailboxService(CCommandRoot* command);

protected:
    /// Replaces the producer of the error handling by one of the protocol layer with the name.
    bool InitProducer(const char* producerName);
    /// The command as CEtherCatSdoCommand::From gives it: for the operation ProcessCommand runs,
    /// what it found already, without the type's test again.
    CEtherCatSdoCommand* SdoCarrierOf(CCommandRoot& command) const
    {
        return &command == m_runningCarrier ? m_runningCarrier : CEtherCatSdoCommand::From(command);
    }

private:
    /// Runs a device gateway's mailbox transfer: its steps, each a command of this gateway.
    bool RunTransfer(CEtherCatMailboxTransfer& transfer, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                     uint64_t transactionHandle);
    /// A carrier's parameters shown where seen, then the command's trace line. Inline in
    /// ProcessCommand, its one caller (twice).
    [[gnu::always_inline]] inline static void TraceShowingParameters(CCommandRoot& command,
                                                                     CEtherCatSdoCommand* carrier,
                                                                     uint64_t transactionHandle, bool outputLine);
    /// The command's operation, or the unlock service for `k_Command_EtherCatUnlockMailbox`; false
    /// for another id (the command left Idle) or without an interface manager. Inline in ProcessCommand, its one
    /// caller.
    [[gnu::always_inline]] inline bool RunOperation(CCommandRoot& command, CLayerManagerBase* lowerManager,
                                                    uint64_t lowerHandle, uint64_t transactionHandle);

    // While a transfer runs its steps (under the stack's port semaphore, one at a time): the
    // lower manager it runs on and that manager's interface.
    CLayerManagerBase* m_transferLowerManager = nullptr;
    CInterfaceManagerBase* m_transferInterfaceManager = nullptr;
    // While ProcessCommand runs an operation (under the same semaphore): its command as the
    // device gateway's SDO command, null for another command.
    CEtherCatSdoCommand* m_runningCarrier = nullptr;
};

}  // namespace arvo
