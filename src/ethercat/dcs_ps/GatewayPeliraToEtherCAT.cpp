// src/ethercat/dcs_ps/GatewayPeliraToEtherCAT.cpp
#include "ethercat/dcs_ps/GatewayPeliraToEtherCAT.h"

#include <iterator>

namespace arvo {

namespace {

const SEtherCatHandlerId k_PeliraToEtherCATHandlers[] = {
    {0x60010, EEtherCatHandler::ReadObject},
    {0x60011, EEtherCatHandler::WriteObject},
    {0x60012, EEtherCatHandler::InitiateSegmentedRead},
    {0x60013, EEtherCatHandler::InitiateSegmentedWrite},
    {0x60014, EEtherCatHandler::SegmentRead},
    {0x60015, EEtherCatHandler::SegmentWrite},
    {0x60016, EEtherCatHandler::AbortTransfer},
    {0x60020, EEtherCatHandler::ReadRegister},
    {0x60021, EEtherCatHandler::WriteRegister},
    {0x60030, EEtherCatHandler::InitEsm},
    {0x60031, EEtherCatHandler::ChangeEsmState},
    {0x60040, EEtherCatHandler::ReadFile},
    {0x60041, EEtherCatHandler::WriteFile},
    {0x60042, EEtherCatHandler::InitiateSegmentedWriteFile},
    {0x60043, EEtherCatHandler::InitiateSegmentedReadFile},
    {0x60044, EEtherCatHandler::SegmentWriteFile},
    {0x60045, EEtherCatHandler::SegmentReadFile},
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
