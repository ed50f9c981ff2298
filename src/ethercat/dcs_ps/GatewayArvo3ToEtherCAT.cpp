// src/ethercat/dcs_ps/GatewayArvo3ToEtherCAT.cpp
#include "core/DeviceCommandIds.h"
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

// Describes the ARVO3 family to the shared gateway base as constant data: which device command id
// runs which handler, and the family's switches, mailbox areas and trace texts. The constructor
// hands the family record to the base, whose ProcessCommand searches the handler table from the
// top and fails an id it does not find. Clone builds a second gateway on the same record and then
// copies this one's settings into it.
const SEtherCatHandlerId k_Handlers[] = {
    {k_DcsGroup_Arvo3 | k_DcsEsc_ReadObject, EEtherCatHandler::ReadObject},
    {k_DcsGroup_Arvo3 | k_DcsEsc_WriteObject, EEtherCatHandler::WriteObject},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedRead, EEtherCatHandler::InitiateSegmentedRead},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitiateSegmentedWrite, EEtherCatHandler::InitiateSegmentedWrite},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentRead, EEtherCatHandler::SegmentRead},
    {k_DcsGroup_Arvo3 | k_DcsEsc_SegmentWrite, EEtherCatHandler::SegmentWrite},
    {k_DcsGroup_Arvo3 | k_DcsEsc_AbortTransfer, EEtherCatHandler::AbortTransfer},
    {k_DcsGroup_Arvo3 | k_DcsEsc_ReadRegister, EEtherCatHandler::ReadRegister},
    {k_DcsGroup_Arvo3 | k_DcsEsc_WriteRegister, EEtherCatHandler::WriteRegister},
    {k_DcsGroup_Arvo3 | k_DcsEsc_InitEsm, EEtherCatHandler::InitEsm},
    {k_DcsGroup_Arvo3 | k_DcsEsc_ChangeEsmState, EEtherCatHandler::ChangeEsmState},
};

// The values are matched to the fields by position alone, so a field added to the struct has to be
// filled at the same place in each family's record.
const SEtherCatFamily k_Family{
    EtherCatGatewayKind::Arvo3,
    "CGatewayArvo3ToEtherCAT",
    "GatewayArvo3ToEtherCAT",
    k_Handlers,
    std::size(k_Handlers),
    false,   // FoE commands
    false,  // unlock service journalled
    true,  // mailbox type always CoE
    false,  // header length raised to the minimum
    false,  // mailbox areas from the state machine
    {0x1400, 1024},
    {0x1000, 1024},
    "Begin Command: WriteEscRegister- Station Id\n",
    "End Command: WriteEscRegister",
    "Begin Command: ReadEscRegister\n",
    "End Command: ReadEscRegister",
};

}  // namespace

CGatewayArvo3ToEtherCAT::CGatewayArvo3ToEtherCAT() : CGatewayDCStoEtherCAT(k_Family) {}

CGatewayArvo3ToEtherCAT::~CGatewayArvo3ToEtherCAT() = default;

std::unique_ptr<CGateway> CGatewayArvo3ToEtherCAT::Clone() const
{
    // The constructor builds the clone's own set of protocol commands, so the two gateways do not
    // share argument or return buffers.
    auto clone = std::make_unique<CGatewayArvo3ToEtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

}  // namespace arvo
