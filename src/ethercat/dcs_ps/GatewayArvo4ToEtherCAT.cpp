// src/ethercat/dcs_ps/GatewayArvo4ToEtherCAT.cpp
#include "core/DeviceCommandIds.h"
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

// Describes the ARVO4 family to the shared gateway base as constant data: the table from device
// command id to handler, and the record of switches, mailbox areas and trace texts. The
// constructor passes the record to the base, which dispatches by the table and consults the
// switches while it builds messages. Beyond the object, register and state commands the table
// lists file transfers, which need the FoE commands that the base builds when the record asks for
// them. Clone makes a new gateway on the same record and copies the settings over.
const SEtherCatHandlerId k_Arvo4ToEtherCATHandlers[] = {
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadObject, EEtherCatHandler::ReadObject},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedRead, EEtherCatHandler::InitiateSegmentedRead},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedRead, EEtherCatHandler::SegmentedRead},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteObject, EEtherCatHandler::WriteObject},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWrite, EEtherCatHandler::InitiateSegmentedWrite},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedWrite, EEtherCatHandler::SegmentWrite},
    {k_DcsGroup_Arvo4 | k_DcsDrive_AbortTransfer, EEtherCatHandler::AbortTransfer},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadRegister, EEtherCatHandler::ReadRegister},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteRegister, EEtherCatHandler::WriteRegister},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitEsm, EEtherCatHandler::InitEsm},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ChangeEsmState, EEtherCatHandler::ChangeEsmState},
    {k_DcsGroup_Arvo4 | k_DcsDrive_GetEsmState, EEtherCatHandler::GetEsmState},
    {k_DcsGroup_Arvo4 | k_DcsDrive_ReadFile, EEtherCatHandler::ReadFile},
    {k_DcsGroup_Arvo4 | k_DcsDrive_WriteFile, EEtherCatHandler::WriteFile},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWriteFile, EEtherCatHandler::InitiateSegmentedWriteFile},
    {k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedReadFile, EEtherCatHandler::InitiateSegmentedReadFile},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentWriteFile, EEtherCatHandler::SegmentWriteFile},
    {k_DcsGroup_Arvo4 | k_DcsDrive_SegmentReadFile, EEtherCatHandler::SegmentReadFile},
};

// The mailbox areas here serve until a state machine exists; from then on the base takes them from
// that machine, because this family selects its areas by state. The handler count comes from
// std::size, so a new table row needs no second edit.
const SEtherCatFamily k_Arvo4ToEtherCATFamily{
    EtherCatGatewayKind::Arvo4,
    "CGatewayArvo4ToEtherCAT",
    "GatewayArvo4ToEtherCAT",
    k_Arvo4ToEtherCATHandlers,
    std::size(k_Arvo4ToEtherCATHandlers),
    true,   // FoE commands
    true,  // unlock service journalled
    false,  // mailbox type always CoE
    true,  // header length raised to the minimum
    true,  // mailbox areas from the state machine
    {0x1080, 16},
    {0x1000, 16},
    "Begin Command: WriteEscRegister - Station Id\n",
    "End Command: WriteEscRegister - Station Id",
    "Begin Command: ReadEscRegister - Station Id\n",
    "End Command: ReadEscRegister - Station Id",
};

}  // namespace

CGatewayArvo4ToEtherCAT::CGatewayArvo4ToEtherCAT() : CGatewayDCStoEtherCAT(k_Arvo4ToEtherCATFamily) {}

CGatewayArvo4ToEtherCAT::~CGatewayArvo4ToEtherCAT() = default;

std::unique_ptr<CGateway> CGatewayArvo4ToEtherCAT::Clone() const
{
    // The new gateway gets protocol commands of its own from the constructor before the settings
    // are copied in.
    auto clone = std::make_unique<CGatewayArvo4ToEtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

}  // namespace arvo
