// src/ethercat/dcs_ps/GatewayArvo3ToEtherCAT.cpp
#include "ethercat/dcs_ps/GatewayArvo3ToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

const SEtherCatHandlerId k_Handlers[] = {
    {0x50010, EEtherCatHandler::ReadObject},
    {0x50011, EEtherCatHandler::WriteObject},
    {0x50012, EEtherCatHandler::InitiateSegmentedRead},
    {0x50013, EEtherCatHandler::InitiateSegmentedWrite},
    {0x50014, EEtherCatHandler::SegmentRead},
    {0x50015, EEtherCatHandler::SegmentWrite},
    {0x50016, EEtherCatHandler::AbortTransfer},
    {0x50020, EEtherCatHandler::ReadRegister},
    {0x50021, EEtherCatHandler::WriteRegister},
    {0x50030, EEtherCatHandler::InitEsm},
    {0x50031, EEtherCatHandler::ChangeEsmState},
};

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
    auto clone = std::make_unique<CGatewayArvo3ToEtherCAT>();
    clone->CopyFrom(*this);
    return clone;
}

}  // namespace arvo
