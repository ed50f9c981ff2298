// src/gateways/ps_dcs/GatewayCANopenToArvo4.cpp
#include "gateways/ps_dcs/GatewayCANopenToArvo4.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "constants/CiaObjects.h"
#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "core/ProtocolStackCommandIds.h"
#include "util/Log.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order; 0 for a role the family lacks.
constexpr std::array<uint32_t, 13> k_CANopenToArvo4RoleIds = {
    k_DcsGroup_Arvo4 | k_DcsDrive_WriteObject,
    k_DcsGroup_Arvo4 | k_DcsDrive_ReadObject,
    k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedWrite,
    k_DcsGroup_Arvo4 | k_DcsDrive_InitiateSegmentedRead,
    k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedWrite,
    k_DcsGroup_Arvo4 | k_DcsDrive_SegmentedRead,
    k_DcsGroup_Arvo4 | k_DcsDrive_AbortTransfer,
    k_DcsGroup_Arvo4 | k_DcsDrive_SendNMTService,
    0,  // no CAN-frame and no LSS commands through this gateway
    0,
    0,
    0,
    0,
};

constexpr uint32_t k_CANopenToArvo4HandledIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment,  k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,    k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,      k_Command_CANopenCleanupCommunication};
constexpr uint32_t k_SegmentBytes = 255;
constexpr uint8_t k_Toggle = 0x01;
constexpr uint8_t k_Last = 0x02;
constexpr uint32_t k_ToggleNotAlternated = 0x05030000;
constexpr uint32_t k_FirstSdoProtocolError = 0x05040000;
constexpr uint32_t k_LastSdoProtocolError = 0x05040004;

template <class Value>
void Put(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

template <class Value>
Value Returned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}

std::vector<uint8_t> ReturnedBytes(const CCommandRoot& command, int32_t index, size_t most)
{
    std::vector<uint8_t> bytes(std::min<size_t>(most, command.GetReturnParameterLength(index)), 0);
    if (!bytes.empty()) {
        command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

}  // namespace

CGatewayCANopenToArvo4::CGatewayCANopenToArvo4() : CGatewayCANopenToDeviceBase("CGatewayCANopenToArvo4", k_SegmentBytes)
{
    CreateCommands();
}

CGatewayCANopenToArvo4::~CGatewayCANopenToArvo4() = default;

std::unique_ptr<CGateway> CGatewayCANopenToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

std::unique_ptr<CCommandRoot> CGatewayCANopenToArvo4::MakeCommand(ERole role) const
{
    const uint32_t id = k_CANopenToArvo4RoleIds.at(static_cast<size_t>(role));
    return id == 0 ? nullptr : std::make_unique<CCommand_DCS_Arvo4>(id);
}

bool CGatewayCANopenToArvo4::Handles(uint32_t commandId) const
{
    return std::find(std::begin(k_CANopenToArvo4HandledIds), std::end(k_CANopenToArvo4HandledIds), commandId) != std::end(k_CANopenToArvo4HandledIds);
}

std::optional<uint16_t> CGatewayCANopenToArvo4::FrameTimeoutObject(const std::string& /*stackName*/,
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

void CGatewayCANopenToArvo4::Trace(const CCommandRoot& /*command*/, bool outputLine) const
{
    const CCommunicationMessageLevel level(k_Layer_Protocol);
    if (IsLogEnabled(LogMessageType::Info, level)) {
        WriteLog(LogMessageType::Info, level,
                 outputLine ? "CGatewayCANopenToArvo4-After" : "CGatewayCANopenToArvo4-Before");
    }
}

bool CGatewayCANopenToArvo4::ShouldTrySegmentedUpload(const CErrorInfo& readError) const
{
    const uint32_t code = readError.GetErrorCode();
    return code != 0 && code != k_ToggleNotAlternated && (code < k_FirstSdoProtocolError || code > k_LastSdoProtocolError);
}

void CGatewayCANopenToArvo4::SetNodeIdLayerParameter(CCommandRoot& command, uint8_t node)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter(k_NodeId, &node, sizeof node, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    command.SetLayerParameterStack(stack);
}

bool CGatewayCANopenToArvo4::DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                               uint8_t node, const std::vector<uint8_t>& data)
{
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, index);
    Put(command, 1, subIndex);
    command.SetParameterData(2, data.data(), static_cast<uint32_t>(data.size()));
    Put(command, 3, static_cast<uint32_t>(data.size()));
    return Run(call, command);
}

bool CGatewayCANopenToArvo4::DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                              uint8_t node, uint32_t length, std::vector<uint8_t>& data)
{
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, index);
    Put(command, 1, subIndex);
    Put(command, 2, length);
    const bool result = Run(call, command);
    data = ReturnedBytes(command, 1, length);
    return result;
}

bool CGatewayCANopenToArvo4::DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                          uint32_t size)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedWrite);
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, index);
    Put(command, 1, subIndex);
    Put(command, 2, size);
    return Run(call, command);
}

bool CGatewayCANopenToArvo4::DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                         SSegment& first)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedRead);
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, index);
    Put(command, 1, subIndex);
    const bool result = Run(call, command);
    // The ARVO4 answers the initiate with the object's first bytes already: they are part of the
    // object and must reach the caller before the segments that follow.
    const auto completeSize = Returned<uint32_t>(command, 1);
    const auto count = Returned<uint32_t>(command, 2);
    first.bytes = result ? ReturnedBytes(command, 3, count) : std::vector<uint8_t>{};
    first.last = result && first.bytes.size() >= completeSize;
    return result;
}

bool CGatewayCANopenToArvo4::DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk,
                                                bool last, uint32_t& taken)
{
    CCommandRoot& command = *Command(ERole::SegmentWrite);
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, static_cast<uint8_t>((last ? k_Last : 0) | (m_toggle & k_Toggle)));
    command.SetParameterData(1, chunk.data(), static_cast<uint32_t>(chunk.size()));
    const bool result = Run(call, command);
    taken = std::min(Returned<uint32_t>(command, 2), static_cast<uint32_t>(chunk.size()));
    return result;
}

bool CGatewayCANopenToArvo4::DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment)
{
    CCommandRoot& command = *Command(ERole::SegmentRead);
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, static_cast<uint8_t>(m_toggle & k_Toggle));
    Put(command, 1, uint32_t{0});
    const bool result = Run(call, command);
    segment.bytes = ReturnedBytes(command, 3, Returned<uint32_t>(command, 2));
    segment.last = (Returned<uint8_t>(command, 1) & k_Last) != 0;
    return result;
}

bool CGatewayCANopenToArvo4::DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node, uint16_t index,
                                                 uint8_t subIndex, uint32_t abortCode)
{
    SetNodeIdLayerParameter(command, node);
    Put(command, 0, index);
    Put(command, 1, subIndex);
    Put(command, 2, abortCode);
    return Run(call, command);
}

void CGatewayCANopenToArvo4::RecoverCanPassive(SCall& call, uint8_t gatewayNode)
{
    const std::unique_ptr<CCommandRoot> read = MakeCommand(ERole::ReadObject);
    const std::unique_ptr<CCommandRoot> write = MakeCommand(ERole::WriteObject);
    const std::unique_ptr<CCommandRoot> nmt = MakeCommand(ERole::NmtService);
    DeviceNmtService(call, *nmt, gatewayNode, k_Nmt_ResetCommunication);
    if (HasCanPassiveEntry(call, *read, gatewayNode)) {
        ResetDeviceFault(call, *read, *write, gatewayNode);
    }
}

}  // namespace arvo
