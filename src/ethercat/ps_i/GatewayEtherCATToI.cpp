// src/ethercat/ps_i/GatewayEtherCATToI.cpp
#include "ethercat/ps_i/GatewayEtherCATToI.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "interface/InterfaceManagerBase.h"

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

// Both leaves trace under the base's name.
constexpr std::string_view k_TraceName = "CGatewayEtherCATToI";

using Operation = bool (CGatewayEtherCATToI::*)(CCommandRoot*, CInterfaceManagerBase*, uint64_t, uint64_t);

struct SOperation {
    uint32_t commandId;
    Operation run;
};

const SOperation k_Operations[] = {
    {0x40010, &CGatewayEtherCATToI::SdoDownloadExpeditedRequest},
    {0x40011, &CGatewayEtherCATToI::SdoDownloadExpeditedResponse},
    {0x40012, &CGatewayEtherCATToI::SdoUploadExpeditedRequest},
    {0x40013, &CGatewayEtherCATToI::SdoUploadExpeditedResponse},
    {0x40015, &CGatewayEtherCATToI::SdoDownloadNormalRequest},
    {0x40016, &CGatewayEtherCATToI::SdoDownloadNormalResponse},
    {0x40017, &CGatewayEtherCATToI::SdoDownloadSegmentRequest},
    {0x40018, &CGatewayEtherCATToI::SdoDownloadSegmentResponse},
    {0x40019, &CGatewayEtherCATToI::SdoUploadNormalRequest},
    {0x40020, &CGatewayEtherCATToI::SdoUploadNormalResponse},
    {0x40021, &CGatewayEtherCATToI::SdoUploadSegmentRequest},
    {0x40022, &CGatewayEtherCATToI::SdoUploadSegmentResponse},
    {0x40023, &CGatewayEtherCATToI::AbortSdoTransferRequest},
    {0x40001, &CGatewayEtherCATToI::AutoIncrementPhysicalRead},
    {0x40002, &CGatewayEtherCATToI::AutoIncrementPhysicalWrite},
    {0x40004, &CGatewayEtherCATToI::ConfiguredAddressPhysicalRead},
    {0x40005, &CGatewayEtherCATToI::ConfiguredAddressPhysicalWrite},
    {0x40007, &CGatewayEtherCATToI::BroadcastRead},
    {0x40008, &CGatewayEtherCATToI::BroadcastWrite},
    {0x4000A, &CGatewayEtherCATToI::LogicalRead},
    {0x4000B, &CGatewayEtherCATToI::LogicalWrite},
    {0x40031, &CGatewayEtherCATToI::FoeWriteRequest},
    {0x40030, &CGatewayEtherCATToI::FoeReadRequest},
    {0x40032, &CGatewayEtherCATToI::FoeDataRequest},
    {0x40033, &CGatewayEtherCATToI::FoeAckRequest},
    {0x40034, &CGatewayEtherCATToI::FoeErrorRequest},
    {0x40035, &CGatewayEtherCATToI::FoeBusyRequest},
};

}  // namespace

CGatewayEtherCATToI::CGatewayEtherCATToI()
{
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
}

CGatewayEtherCATToI::~CGatewayEtherCATToI() = default;

bool CGatewayEtherCATToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                         uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    // A device gateway's mailbox transfer writes no lines of its own: its steps do, each as it runs.
    if (CEtherCatMailboxTransfer* transfer = CEtherCatMailboxTransfer::From(*command)) {
        return transfer->RunSteps(*this, lowerManager, lowerHandle, transactionHandle);
    }
    // A device gateway's SDO command shows its message as parameters only where a trace line or
    // the journal reads them: before each trace line, the journal's after the second.
    CEtherCatSdoCommand* carrier = CEtherCatSdoCommand::From(*command);
    if (carrier != nullptr) {
        carrier->ShowParametersIfSeen(transactionHandle);
    }
    TraceCommand(*command, k_TraceName, false);
    bool result = false;
    const uint32_t id = command->GetCommandId();
    if (id == k_Command_EtherCatUnlockMailbox) {
        result = UnlockMailboxService(command);
    } else {
        const auto found = std::find_if(std::begin(k_Operations), std::end(k_Operations),
                                        [id](const SOperation& operation) { return operation.commandId == id; });
        CInterfaceManagerBase* interfaceManager = AsInterfaceManager(lowerManager);
        if (found != std::end(k_Operations) && interfaceManager != nullptr) {
            result = (this->*found->run)(command, interfaceManager, lowerHandle, transactionHandle);
        }
    }
    if (carrier != nullptr) {
        carrier->ShowParametersIfSeen(transactionHandle);
    }
    TraceCommand(*command, k_TraceName, true);
    return result;
}

bool CGatewayEtherCATToI::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

bool CGatewayEtherCATToI::UnlockMailboxService(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    Unlock();
    command->SetStatus(true, nullptr);
    return true;
}

bool CGatewayEtherCATToI::InitProducer(const char* producerName)
{
    return InitErrorProducer(k_Layer_Protocol, producerName);
}

// Operations this base does not carry out: false, the command left Idle.
#define ARVO_ETHERCAT_NOT_CARRIED(Operation)                                                                \
    bool CGatewayEtherCATToI::Operation(CCommandRoot* /*command*/, CInterfaceManagerBase* /*manager*/,      \
                                        uint64_t /*handle*/, uint64_t /*transactionHandle*/)                \
    {                                                                                                        \
        return false;                                                                                        \
    }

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
