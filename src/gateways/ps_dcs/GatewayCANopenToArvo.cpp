// src/gateways/ps_dcs/GatewayCANopenToArvo.cpp
#include "gateways/ps_dcs/GatewayCANopenToArvo.h"

#include "catalogue/Command_DCS_Arvo.h"
#include "core/DeviceCommandIds.h"
#include "core/ProtocolStackCommandIds.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order; 0 for a role the family lacks.
constexpr std::array<uint32_t, 13> k_RoleIds = {
    k_DcsArvoV1_WriteObject,
    k_DcsArvoV1_ReadObject,
    k_DcsArvoV1_InitiateSegmentedWrite,
    k_DcsArvoV1_InitiateSegmentedRead,
    k_DcsArvoV1_SegmentWrite,
    k_DcsArvoV1_SegmentRead,
    k_DcsArvoV1_AbortSegmentedTransfer,
    k_DcsArvoV1_SendNMTService,
    k_DcsArvoV1_RequestCANFrame,
    k_DcsArvoV1_SendCANFrame,
    0,  // no LSS
    0,
    0,  // no CAN-frame read with a timeout
};

constexpr uint32_t k_HandledIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment, k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,   k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,      k_Command_CANopenSendCanFrame,       k_Command_CANopenRequestCanFrame};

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
