// src/gateways/ps_dcs/GatewayCANopenToBrel.cpp
#include "gateways/ps_dcs/GatewayCANopenToBrel.h"

#include "catalogue/Command_DCS_Brel.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/GatewayVCStoDCS.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayCANopenToI.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order; 0 for a role the gateway does not use.
constexpr std::array<uint32_t, 13> k_CANopenToBrelRoleIds = {
    k_DcsGroup_Brel | k_DcsArvo_WriteObject,
    k_DcsGroup_Brel | k_DcsArvo_ReadObject,
    k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedWrite,
    k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedRead,
    k_DcsGroup_Brel | k_DcsArvo_SegmentWrite,
    k_DcsGroup_Brel | k_DcsArvo_SegmentRead,
    k_DcsGroup_Brel | k_DcsArvo_AbortSegmentedTransfer,
    k_DcsGroup_Brel | k_DcsArvo_SendNMTService,
    k_DcsGroup_Brel | k_DcsArvo_RequestCANFrame,
    k_DcsGroup_Brel | k_DcsArvo_SendCANFrame,
    k_DcsGroup_Brel | k_DcsArvo_SendLSSFrame,
    k_DcsGroup_Brel | k_DcsArvo_ReadLSSFrame,
    0,  // the controller's CAN-frame read with a timeout is not offered here
};

constexpr uint32_t k_CANopenToBrelHandledIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment, k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,   k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,      k_Command_CANopenSendCanFrame,       k_Command_CANopenRequestCanFrame,
    k_Command_CANopenSendLssFrame,        k_Command_CANopenReadLssFrame};
constexpr uint32_t k_CANopenToBrelSegmentBytes = 63;
constexpr uint8_t k_SegmentCount = 0x7F;
constexpr uint8_t k_LastSegment = 0x80;

template <class Value>
void CANopenToBrelPut(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

void PutBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

template <class Value>
Value CANopenToBrelReturned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}

std::vector<uint8_t> CANopenToBrelReturnedBytes(const CCommandRoot& command, int32_t index, size_t most)
{
    std::vector<uint8_t> bytes(std::min<size_t>(most, command.GetReturnParameterLength(index)), 0);
    if (!bytes.empty()) {
        command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

// The object part of the object commands: port, index, subindex, node.
void PutObject(CCommandRoot& command, uint8_t port, uint16_t index, uint8_t subIndex, uint8_t node)
{
    CANopenToBrelPut(command, 0, port);
    CANopenToBrelPut(command, 1, index);
    CANopenToBrelPut(command, 2, subIndex);
    CANopenToBrelPut(command, 3, node);
}

}  // namespace

CGatewayCANopenToBrel::CGatewayCANopenToBrel() : CGatewayCANopenToDeviceBase("CGatewayCANopenToBrel", k_CANopenToBrelSegmentBytes)
{
    CreateCommands();
}

CGatewayCANopenToBrel::~CGatewayCANopenToBrel() = default;

std::unique_ptr<CGateway> CGatewayCANopenToBrel::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToBrel>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

std::unique_ptr<CCommandRoot> CGatewayCANopenToBrel::MakeCommand(ERole role) const
{
    const uint32_t id = k_CANopenToBrelRoleIds.at(static_cast<size_t>(role));
    return id == 0 ? nullptr : std::make_unique<CCommand_DCS_Brel>(id);
}

bool CGatewayCANopenToBrel::Handles(uint32_t commandId) const
{
    return std::find(std::begin(k_CANopenToBrelHandledIds), std::end(k_CANopenToBrelHandledIds), commandId) != std::end(k_CANopenToBrelHandledIds);
}

std::optional<uint16_t> CGatewayCANopenToBrel::FrameTimeoutObject(const std::string& /*stackName*/,
                                                                  const std::string& interfaceName) const
{
    if (interfaceName == "RS232") {
        return 0x5005;
    }
    return std::nullopt;
}

bool CGatewayCANopenToBrel::LookUpRoute(uint32_t commandId, const CCommandRoot& command, SCall& call)
{
    call.route = 0;
    if (commandId == k_Command_CANopenAbortSdoTransfer) {
        return true;  // the abort names the node only
    }
    uint8_t port = 0;
    CErrorInfo error;
    if (CGatewayVCStoDCS::GetPortNumber(&command, call.manager, call.handle, &port, &error)) {
        call.route = port;
        return true;
    }
    if (commandId == k_Command_CANopenUploadSdoSegment) {
        return true;  // the segment is read from port 0
    }
    call.error.Assign(error);
    return false;
}

int32_t CGatewayCANopenToBrel::PutRoute(CCommandRoot& target, const SCall& call) const
{
    CANopenToBrelPut(target, 0, static_cast<uint8_t>(call.route));
    return 1;
}

bool CGatewayCANopenToBrel::DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                              uint8_t node, const std::vector<uint8_t>& data)
{
    PutObject(command, static_cast<uint8_t>(call.route), index, subIndex, node);
    PutBytes(command, 4, data);
    return Run(call, command);
}

bool CGatewayCANopenToBrel::DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                             uint8_t node, uint32_t length, std::vector<uint8_t>& data)
{
    PutObject(command, static_cast<uint8_t>(call.route), index, subIndex, node);
    const bool result = Run(call, command);
    data = CANopenToBrelReturnedBytes(command, 1, length);
    return result;
}

bool CGatewayCANopenToBrel::DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                         uint32_t size)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedWrite);
    PutObject(command, static_cast<uint8_t>(call.route), index, subIndex, node);
    CANopenToBrelPut(command, 4, size);
    return Run(call, command);
}

bool CGatewayCANopenToBrel::DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                        SSegment& first)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedRead);
    PutObject(command, static_cast<uint8_t>(call.route), index, subIndex, node);
    first = {};
    const bool result = Run(call, command);
    if (result) {
        first.objectSize = CANopenToBrelReturned<uint32_t>(command, 1);
    }
    return result;
}

bool CGatewayCANopenToBrel::DeviceSegmentWrite(SCall& call, uint8_t /*node*/, const std::vector<uint8_t>& chunk,
                                               bool /*last*/, uint32_t& taken)
{
    CCommandRoot& command = *Command(ERole::SegmentWrite);
    const auto count = static_cast<uint8_t>(std::min<size_t>(chunk.size(), k_CANopenToBrelSegmentBytes));
    CANopenToBrelPut(command, 0, static_cast<uint8_t>(call.route));
    CANopenToBrelPut(command, 1, count);  // bit 7 stays clear: the device counts the bytes it was announced
    command.SetParameterData(2, chunk.data(), count);
    const bool result = Run(call, command);
    taken = result ? count : 0;
    return result;
}

bool CGatewayCANopenToBrel::DeviceSegmentRead(SCall& call, uint8_t /*node*/, SSegment& segment)
{
    CCommandRoot& command = *Command(ERole::SegmentRead);
    CANopenToBrelPut(command, 0, static_cast<uint8_t>(call.route));
    const bool result = Run(call, command);
    const auto control = CANopenToBrelReturned<uint8_t>(command, 1);
    segment.bytes = CANopenToBrelReturnedBytes(command, 2, control & k_SegmentCount);
    segment.last = (control & k_LastSegment) != 0;
    return result;
}

bool CGatewayCANopenToBrel::DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node,
                                             uint8_t commandSpecifier)
{
    CANopenToBrelPut(command, 0, static_cast<uint8_t>(call.route));
    CANopenToBrelPut(command, 1, uint16_t{node});
    CANopenToBrelPut(command, 2, uint16_t{commandSpecifier});
    return Run(call, command);
}

}  // namespace arvo
