// src/ethercat/dcs_ps/GatewayPeliraToEtherCAT.cpp
#include "core/DeviceCommandIds.h"
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

const SEtherCatHandlerId k_PeliraToEtherCATHandlers[] = {
    {k_DcsGroup_Pelira | k_DcsEsc_ReadObject, EEtherCatHandler::ReadObject},
    {k_DcsGroup_Pelira | k_DcsEsc_WriteObject, EEtherCatHandler::WriteObject},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedRead, EEtherCatHandler::InitiateSegmentedRead},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedWrite, EEtherCatHandler::InitiateSegmentedWrite},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentRead, EEtherCatHandler::SegmentRead},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentWrite, EEtherCatHandler::SegmentWrite},
    {k_DcsGroup_Pelira | k_DcsEsc_AbortTransfer, EEtherCatHandler::AbortTransfer},
    {k_DcsGroup_Pelira | k_DcsEsc_ReadRegister, EEtherCatHandler::ReadRegister},
    {k_DcsGroup_Pelira | k_DcsEsc_WriteRegister, EEtherCatHandler::WriteRegister},
    {k_DcsGroup_Pelira | k_DcsEsc_InitEsm, EEtherCatHandler::InitEsm},
    {k_DcsGroup_Pelira | k_DcsEsc_ChangeEsmState, EEtherCatHandler::ChangeEsmState},
    {k_DcsGroup_Pelira | k_DcsEsc_ReadFile, EEtherCatHandler::ReadFile},
    {k_DcsGroup_Pelira | k_DcsEsc_WriteFile, EEtherCatHandler::WriteFile},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedWriteFile, EEtherCatHandler::InitiateSegmentedWriteFile},
    {k_DcsGroup_Pelira | k_DcsEsc_InitiateSegmentedReadFile, EEtherCatHandler::InitiateSegmentedReadFile},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentWriteFile, EEtherCatHandler::SegmentWriteFile},
    {k_DcsGroup_Pelira | k_DcsEsc_SegmentReadFile, EEtherCatHandler::SegmentReadFile},
};

const SEtherCatFamily k_PeliraToEtherCATFamily{
    EtherCatGatewayKind::Pelira,
    "CGatewayPeliraToEtherCAT",
    "GatewayPeliraToEtherCAT",
    k_PeliraToEtherCATHandlers,
    std::size(k_PeliraToEtherCATHandlers),
    true,   // FoE commands
    true,  // unlock service journalled
    false,  // mailbox type always CoE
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

CGatewayPeliraToEtherCAT::CGatewayPeliraToEtherCAT() : CGatewayDCStoEtherCAT(k_PeliraToEtherCATFamily) {}

CGatewayPeliraToEtherCAT::~CGatewayPeliraToEtherCAT() = default;

std::unique_ptr<CGateway> CGatewayPeliraToEtherCAT::Clone() const
{
    auto clone = std::make_unique<CGatewayPeliraToEtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

}  // namespace arvo
