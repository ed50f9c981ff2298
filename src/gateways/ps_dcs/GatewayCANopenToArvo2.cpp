// src/gateways/ps_dcs/GatewayCANopenToArvo2.cpp
#include "gateways/ps_dcs/GatewayCANopenToArvo2.h"

#include "catalogue/Command_DCS_Arvo2.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order.
constexpr std::array<uint32_t, 13> k_CANopenToArvo2RoleIds = {
    0x20011,  // WriteObject
    0x20010,  // ReadObject
    0x20013,  // InitiateSegmentedWrite
    0x20012,  // InitiateSegmentedRead
    0x20015,  // SegmentWrite
    0x20014,  // SegmentRead
    0x20016,  // AbortSegmentedTransfer
    0x2000E,  // SendNMTService
    0x20021,  // RequestCANFrame
    0x20020,  // SendCANFrame
    0x20030,  // SendLSSFrame
    0x20031,  // ReadLSSFrame
    0,        // no CAN-frame read with a timeout
};

constexpr uint32_t k_CANopenToArvo2HandledIds[] = {1, 2, 3, 4, 5, 6, 16, 32, 33, 48, 49, 64};

}  // namespace

CGatewayCANopenToArvo2::CGatewayCANopenToArvo2() : CGatewayCANopenToDeviceBase("CGatewayCANopenToArvo2", 7)
{
    CreateCommands();
}

CGatewayCANopenToArvo2::~CGatewayCANopenToArvo2() = default;

std::unique_ptr<CGateway> CGatewayCANopenToArvo2::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToArvo2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

std::unique_ptr<CCommandRoot> CGatewayCANopenToArvo2::MakeCommand(ERole role) const
{
    const uint32_t id = k_CANopenToArvo2RoleIds.at(static_cast<size_t>(role));
    return id == 0 ? nullptr : std::make_unique<CCommand_DCS_Arvo2>(id);
}

bool CGatewayCANopenToArvo2::Handles(uint32_t commandId) const
{
    return std::find(std::begin(k_CANopenToArvo2HandledIds), std::end(k_CANopenToArvo2HandledIds), commandId) != std::end(k_CANopenToArvo2HandledIds);
}

std::optional<uint16_t> CGatewayCANopenToArvo2::FrameTimeoutObject(const std::string& /*stackName*/,
                                                                   const std::string& interfaceName) const
{
    if (interfaceName == "RS232") {
        return 0x2005;
    }
    if (interfaceName == "USB") {
        return 0x2006;
    }
    return std::nullopt;
}

}  // namespace arvo
