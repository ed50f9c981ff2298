// src/ethercat/dcs_ps/GatewayArvo4ToEtherCAT.cpp
#include "ethercat/dcs_ps/GatewayArvo4ToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

const SEtherCatHandlerId k_Arvo4ToEtherCATHandlers[] = {
    {0x70010, EEtherCatHandler::ReadObject},
    {0x70011, EEtherCatHandler::InitiateSegmentedRead},
    {0x70012, EEtherCatHandler::SegmentedRead},
    {0x70013, EEtherCatHandler::WriteObject},
    {0x70014, EEtherCatHandler::InitiateSegmentedWrite},
    {0x70015, EEtherCatHandler::SegmentWrite},
    {0x70016, EEtherCatHandler::AbortTransfer},
    {0x70050, EEtherCatHandler::ReadRegister},
    {0x70051, EEtherCatHandler::WriteRegister},
    {0x70060, EEtherCatHandler::InitEsm},
    {0x70061, EEtherCatHandler::ChangeEsmState},
    {0x70062, EEtherCatHandler::GetEsmState},
    {0x70070, EEtherCatHandler::ReadFile},
    {0x70071, EEtherCatHandler::WriteFile},
    {0x70072, EEtherCatHandler::InitiateSegmentedWriteFile},
    {0x70073, EEtherCatHandler::InitiateSegmentedReadFile},
    {0x70074, EEtherCatHandler::SegmentWriteFile},
    {0x70075, EEtherCatHandler::SegmentReadFile},
};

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
    auto clone = std::make_unique<CGatewayArvo4ToEtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

}  // namespace arvo
