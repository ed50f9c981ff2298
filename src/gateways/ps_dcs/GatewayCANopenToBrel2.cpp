// src/gateways/ps_dcs/GatewayCANopenToBrel2.cpp
#include "gateways/ps_dcs/GatewayCANopenToBrel2.h"

#include "catalogue/Command_DCS_Brel2.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayCANopenToI.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

// Device-layer command id of each role, in role order.
constexpr std::array<uint32_t, 13> k_CANopenToBrel2RoleIds = {
    k_DcsGroup_Brel2 | k_DcsArvo_WriteObject,
    k_DcsGroup_Brel2 | k_DcsArvo_ReadObject,
    k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedWrite,
    k_DcsGroup_Brel2 | k_DcsArvo_InitiateSegmentedRead,
    k_DcsGroup_Brel2 | k_DcsArvo_SegmentWrite,
    k_DcsGroup_Brel2 | k_DcsArvo_SegmentRead,
    k_DcsGroup_Brel2 | k_DcsArvo_AbortSegmentedTransfer,
    k_DcsGroup_Brel2 | k_DcsArvo_SendNMTService,
    k_DcsGroup_Brel2 | k_DcsArvo_RequestCANFrame,
    k_DcsGroup_Brel2 | k_DcsArvo_SendCANFrame,
    k_DcsGroup_Brel2 | k_DcsArvo_SendLSSFrame,
    k_DcsGroup_Brel2 | k_DcsArvo_ReadLSSFrame,
    k_DcsGroup_Brel2 | k_DcsArvo_ReadCANFrame,
};

constexpr uint32_t k_CANopenToBrel2HandledIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment, k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,   k_Command_CANopenNetworkIndication,
    k_Command_CANopenSendNmtService,      k_Command_CANopenSendCanFrame,       k_Command_CANopenRequestCanFrame,
    k_Command_CANopenReadCanFrame,        k_Command_CANopenSendLssFrame,       k_Command_CANopenReadLssFrame};
constexpr uint32_t k_CANopenToBrel2SegmentBytes = 255;
constexpr uint8_t k_CANopenToBrel2Toggle = 0x01;
constexpr uint8_t k_CANopenToBrel2Last = 0x02;
constexpr uint32_t k_SegmentedTransferRequired = 0x0F00FFC2;
constexpr const char* k_RemoteNetworkId = "RemoteNetworkId";

template <class Value>
void CANopenToBrel2Put(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

template <class Value>
Value CANopenToBrel2Returned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof(value));
}

std::vector<uint8_t> CANopenToBrel2ReturnedBytes(const CCommandRoot& command, int32_t index, size_t most)
{
    std::vector<uint8_t> bytes(std::min<size_t>(most, command.GetReturnParameterLength(index)), 0);
    if (!bytes.empty()) {
        command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

// The address part of the object commands: network, node, index, subindex.
void PutObject(CCommandRoot& command, uint16_t network, uint8_t node, uint16_t index, uint8_t subIndex)
{
    CANopenToBrel2Put(command, 0, network);
    CANopenToBrel2Put(command, 1, node);
    CANopenToBrel2Put(command, 2, index);
    CANopenToBrel2Put(command, 3, subIndex);
}

// "RemoteNetworkId" of the command's layer-3 set, else of the gateway device's handle.
bool GetRemoteNetworkId(const CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                        uint16_t& network, CErrorInfo& error)
{
    if (command.GetLayerParameter(k_Layer_Device, k_RemoteNetworkId, &network, sizeof network, nullptr)) {
        return true;
    }
    if (manager == nullptr) {
        return false;
    }
    CErrorInfo lookUp;
    if (manager->GetParameterData(k_Layer_Device, handle, k_RemoteNetworkId, &network, sizeof network, &lookUp)) {
        return true;
    }
    // A handle's "RemoteNetworkId" holds no value until one is set: the nodes then sit on the
    // controller's own network, the setting's default 0. (A bad handle fails with the device
    // command that follows.)
    if (lookUp.GetErrorCode() == k_Error_BadParameter) {
        network = 0;
        return true;
    }
    error.Assign(lookUp);
    return false;
}

}  // namespace

CGatewayCANopenToBrel2::CGatewayCANopenToBrel2()
    : CGatewayCANopenToDeviceBase("CGatewayCANopenToBrel2", k_CANopenToBrel2SegmentBytes)
{
    CreateCommands();
}

CGatewayCANopenToBrel2::~CGatewayCANopenToBrel2() = default;

std::unique_ptr<CGateway> CGatewayCANopenToBrel2::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToBrel2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

std::unique_ptr<CCommandRoot> CGatewayCANopenToBrel2::MakeCommand(ERole role) const
{
    return std::make_unique<CCommand_DCS_Brel2>(k_CANopenToBrel2RoleIds.at(static_cast<size_t>(role)));
}

bool CGatewayCANopenToBrel2::Handles(uint32_t commandId) const
{
    return std::find(std::begin(k_CANopenToBrel2HandledIds), std::end(k_CANopenToBrel2HandledIds), commandId) != std::end(k_CANopenToBrel2HandledIds);
}

std::optional<uint16_t> CGatewayCANopenToBrel2::FrameTimeoutObject(const std::string& stackName,
                                                                   const std::string& interfaceName) const
{
    if (stackName == "CANopen") {
        return 0x2007;
    }
    if (stackName == "DRAVO SERIAL V2" && interfaceName == "RS232") {
        return 0x2005;
    }
    if (stackName == "DRAVO SERIAL V2" && interfaceName == "USB") {
        return 0x2006;
    }
    return std::nullopt;
}

bool CGatewayCANopenToBrel2::ReadOpenedSegmentedUpload(const CErrorInfo& readError) const
{
    return readError.GetErrorCode() == k_SegmentedTransferRequired;
}

bool CGatewayCANopenToBrel2::LookUpRoute(uint32_t commandId, const CCommandRoot& command, SCall& call)
{
    call.route = 0;
    switch (commandId) {
    case k_Command_CANopenDownloadSdoSegment:
    case k_Command_CANopenUploadSdoSegment:
        return true;  // the segments carry no address
    case k_Command_CANopenInitiateSdoDownload:
    case k_Command_CANopenInitiateSdoUpload:
    case k_Command_CANopenAbortSdoTransfer:
    case k_Command_CANopenSendNmtService:
        if (IndicationOfThisThread()) {
            call.route = m_remoteNetworkId;
            return true;
        }
        break;
    case k_Command_CANopenRequestCanFrame:
    case k_Command_CANopenReadCanFrame:
    case k_Command_CANopenReadLssFrame: {
        CErrorInfo ignored;
        if (!GetRemoteNetworkId(command, call.manager, call.handle, call.route, ignored)) {
            call.route = 0;  // the network the controller reaches first
        }
        return true;
    }
    default:
        break;
    }
    CErrorInfo error;
    if (!GetRemoteNetworkId(command, call.manager, call.handle, call.route, error)) {
        call.error.Assign(error);
        return false;
    }
    return true;
}

int32_t CGatewayCANopenToBrel2::PutRoute(CCommandRoot& target, const SCall& call) const
{
    CANopenToBrel2Put(target, 0, call.route);
    return 1;
}

std::optional<uint8_t> CGatewayCANopenToBrel2::TransferNode(uint32_t cobId) const
{
    if (IndicationOfThisThread()) {
        return m_remoteNodeId;
    }
    return GetNodeIdFromCobId(cobId);
}

bool CGatewayCANopenToBrel2::NetworkIndication(CCommandRoot& command, SCall& call)
{
    if (!Lock()) {
        return false;
    }
    InitLayerParameterStack(&command);
    m_remoteNetworkId = Argument<uint16_t>(command, 2);
    m_remoteNodeId = Argument<uint8_t>(command, 3);
    m_indicationThread = std::this_thread::get_id();
    call.error.Reset();
    command.SetStatus(true, nullptr);
    SetReturn(command, 0, Argument<uint32_t>(command, 1));
    SetReturn(command, 1, m_remoteNetworkId);
    SetReturn(command, 2, m_remoteNodeId);
    SetReturn(command, 3, uint32_t{0});
    return true;  // the hold stays: the transfer that follows runs under it
}

void CGatewayCANopenToBrel2::TransferHoldEnds()
{
    if (IndicationOfThisThread()) {
        m_indicationThread = std::thread::id{};
        m_remoteNetworkId = 0;
        m_remoteNodeId = 0;
    }
}

bool CGatewayCANopenToBrel2::DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                               uint8_t node, const std::vector<uint8_t>& data)
{
    PutObject(command, call.route, node, index, subIndex);
    command.SetParameterData(4, data.data(), static_cast<uint32_t>(data.size()));
    return Run(call, command);
}

bool CGatewayCANopenToBrel2::DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex,
                                              uint8_t node, uint32_t length, std::vector<uint8_t>& data)
{
    PutObject(command, call.route, node, index, subIndex);
    const bool result = Run(call, command);
    data = CANopenToBrel2ReturnedBytes(command, 1, length);
    return result;
}

bool CGatewayCANopenToBrel2::DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                          uint32_t size)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedWrite);
    PutObject(command, call.route, node, index, subIndex);
    CANopenToBrel2Put(command, 4, size);
    return Run(call, command);
}

bool CGatewayCANopenToBrel2::DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                                         SSegment& first)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedRead);
    PutObject(command, call.route, node, index, subIndex);
    first = {};
    const bool result = Run(call, command);
    if (result) {
        first.objectSize = CANopenToBrel2Returned<uint32_t>(command, 1);
    }
    return result;
}

bool CGatewayCANopenToBrel2::DeviceSegmentWrite(SCall& call, uint8_t /*node*/, const std::vector<uint8_t>& chunk,
                                                bool last, uint32_t& taken)
{
    CCommandRoot& command = *Command(ERole::SegmentWrite);
    const auto count = static_cast<uint8_t>(std::min<size_t>(chunk.size(), k_CANopenToBrel2SegmentBytes));
    CANopenToBrel2Put(command, 0, count);
    CANopenToBrel2Put(command, 1, static_cast<uint8_t>((last ? k_CANopenToBrel2Last : 0) | (m_toggle & k_CANopenToBrel2Toggle)));
    command.SetParameterData(2, chunk.data(), count);
    const bool result = Run(call, command);
    taken = std::min<uint32_t>(CANopenToBrel2Returned<uint8_t>(command, 1), count);
    return result;
}

bool CGatewayCANopenToBrel2::DeviceSegmentRead(SCall& call, uint8_t /*node*/, SSegment& segment)
{
    CCommandRoot& command = *Command(ERole::SegmentRead);
    CANopenToBrel2Put(command, 0, static_cast<uint8_t>(m_toggle & k_CANopenToBrel2Toggle));
    CANopenToBrel2Put(command, 1, uint8_t{0});
    const bool result = Run(call, command);
    segment.bytes = CANopenToBrel2ReturnedBytes(command, 3, CANopenToBrel2Returned<uint8_t>(command, 1));
    segment.last = (CANopenToBrel2Returned<uint8_t>(command, 2) & k_CANopenToBrel2Last) != 0;
    return result;
}

bool CGatewayCANopenToBrel2::DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node, uint16_t index,
                                                 uint8_t subIndex, uint32_t abortCode)
{
    PutObject(command, call.route, node, index, subIndex);
    CANopenToBrel2Put(command, 4, abortCode);
    return Run(call, command);
}

bool CGatewayCANopenToBrel2::DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node,
                                              uint8_t commandSpecifier)
{
    CANopenToBrel2Put(command, 0, call.route);
    CANopenToBrel2Put(command, 1, node);
    CANopenToBrel2Put(command, 2, commandSpecifier);
    return Run(call, command);
}

}  // namespace arvo
