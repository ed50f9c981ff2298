// src/gateways/ps_dcs/GatewayCANopenToArvo.cpp
#include "gateways/ps_dcs/GatewayCANopenToArvo.h"

#include "catalogue/Command_DCS_Arvo.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order; 0 for a role the family lacks.
constexpr std::array<uint32_t, 13> k_RoleIds = {
    17,  // WriteObject
    16,  // ReadObject
    19,  // InitiateSegmentedWrite
    18,  // InitiateSegmentedRead
    21,  // SegmentWrite
    20,  // SegmentRead
    22,  // AbortSegmentedTransfer
    14,  // SendNMTService
    33,  // RequestCANFrame
    32,  // SendCANFrame
    0,   // no LSS
    0,
    0,   // no CAN-frame read with a timeout
};

constexpr uint32_t k_HandledIds[] = {1, 2, 3, 4, 5, 6, 16, 32, 33};

}  // namespace

CGatewayCANopenToArvo::CGatewayCANopenToArvo() : CGatewayCANopenToDeviceBase("CGatewayCANopenToArvo", 7)
{
    m_gatewayNodeIdRequired = true;
    CreateCommands();
}

CGatewayCANopenToArvo::~CGatewayCANopenToArvo() = default;

std::unique_ptr<CGateway> CGatewayCANopenToArvo::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToArvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

std::unique_ptr<CCommandRoot> CGatewayCANopenToArvo::MakeCommand(ERole role) const
{
    const uint32_t id = k_RoleIds.at(static_cast<size_t>(role));
    return id == 0 ? nullptr : std::make_unique<CCommand_DCS_Arvo>(id);
}

bool CGatewayCANopenToArvo::Handles(uint32_t commandId) const
{
    return std::find(std::begin(k_HandledIds), std::end(k_HandledIds), commandId) != std::end(k_HandledIds);
}

std::optional<uint16_t> CGatewayCANopenToArvo::FrameTimeoutObject(const std::string& /*stackName*/,
                                                                  const std::string& interfaceName) const
{
    if (interfaceName == "RS232") {
        return 0x2005;
    }
    return std::nullopt;
}

}  // namespace arvo
