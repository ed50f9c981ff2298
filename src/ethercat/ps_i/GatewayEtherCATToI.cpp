// src/ethercat/ps_i/GatewayEtherCATToI.cpp
#include "ethercat/ps_i/GatewayEtherCATToI.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/ProtocolStackCommandIds.h"
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "interface/InterfaceManagerBase.h"

namespace arvo {

namespace {

// Both leaves trace under the base's name.
constexpr std::string_view k_TraceName = "CGatewayEtherCATToI";

}  // namespace

CGatewayEtherCATToI::CGatewayEtherCATToI()
{
    // Fixes the two ends of the gateway once for every leaf: commands of the protocol layer above,
    // a manager of the interface layer below.
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
}

// Nothing is released here: the manager and carrier pointers the class keeps are borrowed for the
// length of one run and are not owned.
CGatewayEtherCATToI::~CGatewayEtherCATToI() = default;

bool CGatewayEtherCATToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                         uint64_t lowerHandle, uint64_t transactionHandle)
{
    // The null test has to come first, as everything after it dereferences the command. A command
    // refused here returns before the first trace line, so this method writes neither of its two
    // lines for it.
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    // A device gateway's mailbox transfer writes no lines of its own: its steps do, each as it runs.
    if (CEtherCatMailboxTransfer* transfer = CEtherCatMailboxTransfer::From(*command)) {
        // Leaves before m_runningCarrier is touched. Each step enters ProcessCommand again as a
        // command of its own, and sets and clears the carrier for itself.
        return RunTransfer(*transfer, lowerManager, lowerHandle, transactionHandle);
    }
    // A device gateway's SDO command shows its message as parameters only where a trace line or
    // the journal reads them: before each trace line, the journal's after the second. Whether
    // the log is open is read once for each line and the showing before it.
    CEtherCatSdoCommand* carrier = CEtherCatSdoCommand::From(*command);
    // The input line is written before the operation runs, so it shows the command as the caller
    // passed it. For a command that is no SDO carrier the pointer is null, and only the trace line
    // is left to do.
    TraceShowingParameters(*command, carrier, transactionHandle, false);
    // Cleared after the run: a nested run clears it too, and its caller then asks the type again.
    m_runningCarrier = carrier;
    // The result is held rather than returned at once, so that the carrier is cleared and the
    // output line written for a failed operation as well.
    const bool result = RunOperation(*command, lowerManager, lowerHandle, transactionHandle);
    // The pointer must not outlive the run: SdoCarrierOf compares addresses, and a later command
    // could sit at the same one. While it is null no command matches, and SdoCarrierOf falls back
    // to the type test.
    m_runningCarrier = nullptr;
    TraceShowingParameters(*command, carrier, transactionHandle, true);
    return result;
}

void CGatewayEtherCATToI::TraceShowingParameters(CCommandRoot& command, CEtherCatSdoCommand* carrier,
                                                 uint64_t transactionHandle, bool outputLine)
{
    // One reading serves both the showing and the line. With two, a log opened in between would
    // get a line whose parameters had not been shown.
    const bool logOpen = !IsGlobalLogClosed();
    if (carrier != nullptr) {
        // Called with the log closed too, because the journal can need the parameters without any
        // trace line; the carrier decides from the flag and the transaction handle.
        carrier->ShowParametersIfSeen(logOpen, transactionHandle);
    }
    if (logOpen) {
        TraceCommandToOpenLog(command, k_TraceName, outputLine);
    }
}

bool CGatewayEtherCATToI::RunTransfer(CEtherCatMailboxTransfer& transfer, CLayerManagerBase* lowerManager,
                                      uint64_t lowerHandle, uint64_t transactionHandle)
{
    // The steps all run on this lower manager: its interface is looked up once for all of them.
    CLayerManagerBase* const outerLowerManager = m_transferLowerManager;
    // The outer values are kept and put back, not just cleared, so a transfer started within
    // another one hands the outer transfer its own manager again for its remaining steps. After
    // the outermost transfer both fields are null once more.
    CInterfaceManagerBase* const outerInterfaceManager = m_transferInterfaceManager;
    m_transferLowerManager = lowerManager;
    // May be null for a manager that is no interface manager. That answer is kept as well: each
    // step on this manager then fails in RunOperation without a second lookup.
    m_transferInterfaceManager = AsInterfaceManager(lowerManager);
    // Both fields must be set before this call, since the steps reach RunOperation from inside it
    // and compare their lower manager with the stored one.
    const bool result = transfer.RunSteps(*this, lowerManager, lowerHandle, transactionHandle);
    m_transferLowerManager = outerLowerManager;
    m_transferInterfaceManager = outerInterfaceManager;
    return result;
}

bool CGatewayEtherCATToI::RunOperation(CCommandRoot& command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                       uint64_t transactionHandle)
{
    const uint32_t id = command.GetCommandId();
    // Tested ahead of the manager lookup because the unlock needs no interface: a kept lock can be
    // released even where the lookup would give null.
    if (id == k_Command_EtherCatUnlockMailbox) {
        return UnlockMailboxService(&command);
    }
    // The stored interface counts only for the very manager the transfer was started with; a
    // command on another manager gets its own lookup. The null test matters outside a transfer,
    // when the stored manager is null and a null lowerManager would otherwise match it.
    CInterfaceManagerBase* const manager = lowerManager != nullptr && lowerManager == m_transferLowerManager
                                               ? m_transferInterfaceManager
                                               : AsInterfaceManager(lowerManager);
    // From here on the operations can rely on a manager that is not null when they are reached
    // through ProcessCommand.
    if (manager == nullptr) {
        return false;
    }
    // The operation of each protocol-layer id, by one jump.
    CCommandRoot* const run = &command;
    const uint64_t handle = lowerHandle;
    // clang-format off
    switch (id) {
    // Each case is a virtual call, so a leaf's override runs where there is one. For example, on a
    // leaf without its own BroadcastRead that id reaches the base version, which returns false;
    // ProcessCommand still writes the output line and passes the false on.
    case k_Command_EtherCatSdoDownloadExpeditedRequest: return SdoDownloadExpeditedRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoDownloadExpeditedResponse: return SdoDownloadExpeditedResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadExpeditedRequest: return SdoUploadExpeditedRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadExpeditedResponse: return SdoUploadExpeditedResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoDownloadNormalRequest: return SdoDownloadNormalRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoDownloadNormalResponse: return SdoDownloadNormalResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoDownloadSegmentRequest: return SdoDownloadSegmentRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoDownloadSegmentResponse: return SdoDownloadSegmentResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadNormalRequest: return SdoUploadNormalRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadNormalResponse: return SdoUploadNormalResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadSegmentRequest: return SdoUploadSegmentRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatSdoUploadSegmentResponse: return SdoUploadSegmentResponse(run, manager, handle, transactionHandle);
    case k_Command_EtherCatAbortSdoTransferRequest: return AbortSdoTransferRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatAutoIncrementPhysicalRead: return AutoIncrementPhysicalRead(run, manager, handle, transactionHandle);
    case k_Command_EtherCatAutoIncrementPhysicalWrite: return AutoIncrementPhysicalWrite(run, manager, handle, transactionHandle);
    case k_Command_EtherCatConfiguredAddressPhysicalRead: return ConfiguredAddressPhysicalRead(run, manager, handle, transactionHandle);
    case k_Command_EtherCatConfiguredAddressPhysicalWrite: return ConfiguredAddressPhysicalWrite(run, manager, handle, transactionHandle);
    case k_Command_EtherCatBroadcastRead: return BroadcastRead(run, manager, handle, transactionHandle);
    case k_Command_EtherCatBroadcastWrite: return BroadcastWrite(run, manager, handle, transactionHandle);
    case k_Command_EtherCatLogicalRead: return LogicalRead(run, manager, handle, transactionHandle);
    case k_Command_EtherCatLogicalWrite: return LogicalWrite(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeWriteRequest: return FoeWriteRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeReadRequest: return FoeReadRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeDataRequest: return FoeDataRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeAckRequest: return FoeAckRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeErrorRequest: return FoeErrorRequest(run, manager, handle, transactionHandle);
    case k_Command_EtherCatFoeBusyRequest: return FoeBusyRequest(run, manager, handle, transactionHandle);
    // The same answer as an operation that is not carried out, so the caller cannot tell an
    // unknown id from an unsupported one by the result.
    default: return false;
    }
    // clang-format on
}

// RunOperation always passes a real command; the null test serves direct callers of this public
// method, and it keeps the lock untouched for them.
bool CGatewayEtherCATToI::UnlockMailboxService(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    Unlock();
    // Success is set without asking whether the thread held a lock, and with no error info to hand
    // over.
    command->SetStatus(true, nullptr);
    return true;
}

bool CGatewayEtherCATToI::InitProducer(const char* producerName)
{
    // The layer is fixed here, so a leaf chooses only the name its errors are reported under.
    return InitErrorProducer(k_Layer_Protocol, producerName);
}

// Operations this base does not carry out: false, the command left Idle.
#define ARVO_ETHERCAT_NOT_CARRIED(Operation)                                                                \
    bool CGatewayEtherCATToI::Operation(CCommandRoot* /*command*/, CInterfaceManagerBase* /*manager*/,      \
                                        uint64_t /*handle*/, uint64_t /*transactionHandle*/)                \
    {                                                                                                        \
        return false;                                                                                        \
    }

// Each line defines one virtual operation declared in the header. A new operation needs its
// declaration, a case in RunOperation and a line here: without the case it is never dispatched,
// and without a definition the program does not link.
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadExpeditedRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadExpeditedResponse)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadExpeditedRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadExpeditedResponse)
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadNormalRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadNormalResponse)
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadSegmentRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoDownloadSegmentResponse)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadNormalRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadNormalResponse)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadSegmentRequest)
ARVO_ETHERCAT_NOT_CARRIED(SdoUploadSegmentResponse)
ARVO_ETHERCAT_NOT_CARRIED(AbortSdoTransferRequest)
ARVO_ETHERCAT_NOT_CARRIED(AutoIncrementPhysicalRead)
ARVO_ETHERCAT_NOT_CARRIED(AutoIncrementPhysicalWrite)
ARVO_ETHERCAT_NOT_CARRIED(ConfiguredAddressPhysicalRead)
ARVO_ETHERCAT_NOT_CARRIED(ConfiguredAddressPhysicalWrite)
ARVO_ETHERCAT_NOT_CARRIED(BroadcastRead)
ARVO_ETHERCAT_NOT_CARRIED(BroadcastWrite)
ARVO_ETHERCAT_NOT_CARRIED(LogicalRead)
ARVO_ETHERCAT_NOT_CARRIED(LogicalWrite)
ARVO_ETHERCAT_NOT_CARRIED(FoeWriteRequest)
ARVO_ETHERCAT_NOT_CARRIED(FoeReadRequest)
ARVO_ETHERCAT_NOT_CARRIED(FoeDataRequest)
ARVO_ETHERCAT_NOT_CARRIED(FoeAckRequest)
ARVO_ETHERCAT_NOT_CARRIED(FoeErrorRequest)
ARVO_ETHERCAT_NOT_CARRIED(FoeBusyRequest)

#undef ARVO_ETHERCAT_NOT_CARRIED

}  // namespace arvo
