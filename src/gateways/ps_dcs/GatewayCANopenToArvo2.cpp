// src/gateways/ps_dcs/GatewayCANopenToArvo2.cpp
#include "gateways/ps_dcs/GatewayCANopenToArvo2.h"

#include "catalogue/Command_DCS_Arvo2.h"
#include "core/DeviceCommandIds.h"
#include "core/ProtocolStackCommandIds.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order.
constexpr std::array<uint32_t, 13> k_CANopenToArvo2RoleIds = {
    k_DcsGroup_Arvo2 | k_DcsArvo_WriteObject,
    k_DcsGroup_Arvo2 | k_DcsArvo_ReadObject,
    k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedWrite,
    k_DcsGroup_Arvo2 | k_DcsArvo_InitiateSegmentedRead,
    k_DcsGroup_Arvo2 | k_DcsArvo_SegmentWrite,
    k_DcsGroup_Arvo2 | k_DcsArvo_SegmentRead,
    k_DcsGroup_Arvo2 | k_DcsArvo_AbortSegmentedTransfer,
    k_DcsGroup_Arvo2 | k_DcsArvo_SendNMTService,
    k_DcsGroup_Arvo2 | k_DcsArvo_RequestCANFrame,
    k_DcsGroup_Arvo2 | k_DcsArvo_SendCANFrame,
    k_DcsGroup_Arvo2 | k_DcsArvo_SendLSSFrame,
    k_DcsGroup_Arvo2 | k_DcsArvo_ReadLSSFrame,
    0,  // no CAN-frame read with a timeout
};

constexpr uint32_t k_CANopenToArvo2HandledIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment, k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,   k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,      k_Command_CANopenSendCanFrame,       k_Command_CANopenRequestCanFrame,
    k_Command_CANopenSendLssFrame,        k_Command_CANopenReadLssFrame,       k_Command_CANopenCleanupCommunication};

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
