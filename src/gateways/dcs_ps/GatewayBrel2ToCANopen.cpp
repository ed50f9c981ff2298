// src/gateways/dcs_ps/GatewayBrel2ToCANopen.cpp
#include "gateways/dcs_ps/GatewayBrel2ToCANopen.h"

#include "catalogue/Command_PS_CANopen.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "ps/ProtocolStackManagerBase.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr uint32_t k_ClientToServer = 0x600;
constexpr uint32_t k_ServerToClient = 0x580;
constexpr uint32_t k_NetworkIndicationId = 6;
constexpr uint8_t k_SegmentBytes = 7;
constexpr uint8_t k_Brel2ToCANopenToggle = 0x01;
constexpr uint8_t k_Brel2ToCANopenLastSegment = 0x02;
constexpr uint16_t k_NmtRequest = 0x1F82;
constexpr uint8_t k_AllNodesSubIndex = 128;
constexpr uint8_t k_NoRemoteNode = 127;
constexpr uint32_t k_ResetTimeoutMs = 600;

// Argument positions of the object commands: network, node, index, subindex.
constexpr int32_t k_ArgNetwork = 0;
constexpr int32_t k_ArgNode = 1;
constexpr int32_t k_ArgIndex = 2;
constexpr int32_t k_ArgSubIndex = 3;

const CGatewayDCStoCANopen::SFamily k_Brel2{"CGatewayBrel2ToCANopen",
                                             "GatewayBrel2ToCANopen",
                                             false,
                                             false,
                                             k_Error_DeviceSegmentedTransferRequired,
                                             k_Error_Internal,
                                             CGatewayDCStoCANopen::EToggleError::InternalError,
                                             true,
                                             {}};

// The value written to the NMT request object for a command specifier; 0 for one not served.
uint32_t NmtRequestValue(uint8_t specifier)
{
    switch (specifier) {
    case 1: return 5;     // start remote node
    case 2: return 4;     // stop remote node
    case 128: return 127; // enter pre-operational
    case 129: return 6;   // reset node
    case 130: return 7;   // reset communication
    default: return 0;
    }
}

}  // namespace

CGatewayBrel2ToCANopen::CGatewayBrel2ToCANopen()
    : CGatewayFamilyToCANopen(k_Brel2), m_networkIndication(std::make_unique<CCommand_PS_CANopen>())
{
    m_networkIndication->InitCommand(k_NetworkIndicationId);
}

CGatewayBrel2ToCANopen::~CGatewayBrel2ToCANopen() = default;

bool CGatewayBrel2ToCANopen::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, k_Brel2.className, false);
    const bool result = Dispatch(*command, SStepContext{lowerManager, lowerHandle, transactionHandle});
    TraceCommand(*command, k_Brel2.className, true);
    return result;
}

bool CGatewayBrel2ToCANopen::InitLayerParameterStack(CCommandRoot* command)
{
    return CGatewayFamilyToCANopen::InitLayerParameterStack(command) &&
           HandDownLayerParameters(command, {m_networkIndication.get()});
}

bool CGatewayBrel2ToCANopen::Dispatch(CCommandRoot& command, const SStepContext& step)
{
    switch (command.GetCommandId()) {
    case 0x3000E: return SendNMTService(command, step);
    case 0x30010: return ReadObject(command, step);
    case 0x30011: return WriteObject(command, step);
    case 0x30012: return InitiateSegmentedRead(command, step);
    case 0x30013: return InitiateSegmentedWrite(command, step);
    case 0x30014: return SegmentRead(command, step);
    case 0x30015: return SegmentWrite(command, step);
    case 0x30016: return AbortSegmentedTransfer(command, step);
    case 0x30020:
    case 0x30021:
    case 0x30022:
    case 0x30030:
    case 0x30031: return FrameCommand(command, step);
    default: return false;  // the history commands are served on the serial line only
    }
}

bool CGatewayBrel2ToCANopen::LookUpByte(const CCommandRoot& command, const char* name, uint8_t& value,
                                        CErrorInfo* errorInfo) const
{
    return command.GetLayerParameter(k_Layer_Device, name, &value, 1, nullptr) ||
           GetParameterData(name, &value, 1, errorInfo);
}

bool CGatewayBrel2ToCANopen::LookUpNodeId(const CCommandRoot& command, uint8_t& nodeId, CErrorInfo* errorInfo) const
{
    // The device's settings are defined with their defaults but hold no value until one is set:
    // a controller nobody gave a node id answers at the default one.
    return command.GetLayerParameter(k_Layer_Device, "NodeId", &nodeId, 1, nullptr) ||
           GetParameterDataOrInitial("NodeId", &nodeId, 1, errorInfo);
}

bool CGatewayBrel2ToCANopen::SendNetworkIndication(const SStepContext& step, uint8_t controller, uint16_t network,
                                                   uint8_t node, uint32_t& abortCode, CErrorInfo& errorInfo)
{
    abortCode = 0;
    if (step.manager == nullptr) {
        return false;
    }
    m_networkIndication->ResetStatus();
    Put(*m_networkIndication, 0, k_ClientToServer + controller);
    Put(*m_networkIndication, 1, k_ServerToClient + controller);
    Put(*m_networkIndication, 2, network);
    Put(*m_networkIndication, 3, node);
    const bool result = step.manager->ExecuteCommand(m_networkIndication.get(), step.handle, step.transaction);
    abortCode = Returned<uint32_t>(*m_networkIndication, 3);
    m_networkIndication->GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayBrel2ToCANopen::Route(const CCommandRoot& command, const SStepContext& step, uint8_t controller,
                                   SOutcome& outcome)
{
    const auto network = Argument<uint16_t>(command, k_ArgNetwork);
    if (network == 0) {
        return true;
    }
    // An abort code in the indication's answer does not stop the transfer: it reports its own.
    return SendNetworkIndication(step, controller, network, Argument<uint8_t>(command, k_ArgNode), outcome.abortCode,
                                 outcome.error);
}

void CGatewayBrel2ToCANopen::AbortOnServer(const SStepContext& step, uint8_t controller)
{
    // An abort code of 0 would tell the server nothing: the general one names the cause.
    static_cast<void>(AbortSdoTransfer(step, k_ClientToServer + controller, m_transferIndex, m_transferSubIndex,
                                       k_Error_SdoGeneral, nullptr));
}

// ---- expedited object access ----

bool CGatewayBrel2ToCANopen::ReadObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SOutcome outcome;
    SUploadAnswer answer;
    uint8_t n = 0;
    if (!LookUpNodeId(command, n, &outcome.error)) {
        Conclude(command, outcome);
        SetReturn(command, 0, 0U);
        return false;
    }
    bool keep = false;
    uint32_t errorCode = 0;
    if (!Route(command, step, n, outcome)) {
        errorCode = outcome.abortCode;
    } else {
        const auto index = Argument<uint16_t>(command, k_ArgIndex);
        const auto subIndex = Argument<uint8_t>(command, k_ArgSubIndex);
        m_transferIndex = index;
        m_transferSubIndex = subIndex;
        outcome.stepOk = InitiateSdoUpload(step, k_ClientToServer + n, k_ServerToClient + n, index, subIndex, answer,
                                           outcome.error);
        outcome.abortCode = answer.abortCode;
        if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) == 0) {
            // The server answered segmented: with the size the upload stays open for the segments.
            keep = (answer.sizeIndicated & 1U) != 0;
            outcome.abortCode = keep ? k_Error_DeviceSegmentedTransferRequired : k_Error_CommandFailed;
        }
        errorCode = outcome.abortCode;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, errorCode);
    command.SetReturnParameterData(1, answer.data.data(), static_cast<uint32_t>(answer.data.size()));
    if (keep) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::WriteObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SOutcome outcome;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error) && Route(command, step, n, outcome)) {
        const std::vector<uint8_t> bytes = ArgumentBytes(command, 4, 4);
        Data4 data{};
        std::copy_n(bytes.begin(), data.size(), data.begin());
        outcome.stepOk = InitiateSdoDownload(step, k_ClientToServer + n, k_ServerToClient + n, 1, 0,
                                             Argument<uint16_t>(command, k_ArgIndex),
                                             Argument<uint8_t>(command, k_ArgSubIndex), data, outcome.abortCode,
                                             outcome.error);
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    return outcome.result;
}

// ---- segmented transfers ----

bool CGatewayBrel2ToCANopen::InitiateSegmentedRead(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    m_transferIndex = Argument<uint16_t>(command, k_ArgIndex);
    m_transferSubIndex = Argument<uint8_t>(command, k_ArgSubIndex);
    SOutcome outcome;
    SUploadAnswer answer;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error) && Route(command, step, n, outcome)) {
        outcome.stepOk = InitiateSdoUpload(step, k_ClientToServer + n, k_ServerToClient + n, m_transferIndex,
                                           m_transferSubIndex, answer, outcome.error);
        outcome.abortCode = answer.abortCode;
        if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) != 0) {
            AbortOnServer(step, n);
            outcome.ownCode = k_Error_Internal;
        }
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    SetReturn(command, 1, Le32(answer.data));
    if (outcome.result) {
        hold.Keep();  // the segment reads follow on this thread
    }
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::InitiateSegmentedWrite(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    m_transferIndex = Argument<uint16_t>(command, k_ArgIndex);
    m_transferSubIndex = Argument<uint8_t>(command, k_ArgSubIndex);
    SOutcome outcome;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error) && Route(command, step, n, outcome)) {
        outcome.stepOk = InitiateSdoDownload(step, k_ClientToServer + n, k_ServerToClient + n, 0, 1, m_transferIndex,
                                             m_transferSubIndex, Le32Bytes(Argument<uint32_t>(command, 4)),
                                             outcome.abortCode, outcome.error);
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    if (outcome.result) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::SegmentRead(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer: status Idle
    }
    CGatewayLockHold hold(*this, &command);
    const uint32_t toggle = Argument<uint8_t>(command, 0) & k_Brel2ToCANopenToggle;
    SOutcome outcome;
    SSegmentAnswer answer;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error)) {
        outcome.stepOk =
            UploadSdoSegment(step, k_ClientToServer + n, k_ServerToClient + n, toggle, answer, outcome.error);
    }
    outcome.abortCode = answer.abortCode;
    const bool answered = outcome.stepOk && answer.abortCode == 0;
    const auto length =
        static_cast<uint8_t>(answered ? k_SegmentBytes - std::min<uint8_t>(answer.unusedBytes, k_SegmentBytes) : 0);
    const bool last = (answer.noMoreSegments & 1U) != 0;
    if (answered && (answer.toggle & 1U) != toggle) {
        AbortOnServer(step, n);
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, answer.abortCode);
    SetReturn(command, 1, length);
    SetReturn(command, 2, static_cast<uint8_t>((answer.toggle & 1U) | (last ? k_Brel2ToCANopenLastSegment : 0)));
    command.SetReturnParameterData(3, answer.data.data(), length);
    if (outcome.result && !last) {
        hold.Keep();  // the next segment follows on this thread
    }
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::SegmentWrite(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    auto length = Argument<uint8_t>(command, 0);
    auto control = Argument<uint8_t>(command, 1);
    if (length > k_SegmentBytes) {
        // Seven bytes go in this segment; the caller sends the rest in the next ones.
        length = k_SegmentBytes;
        control = static_cast<uint8_t>(control & ~k_Brel2ToCANopenLastSegment);
    }
    const bool last = (control & k_Brel2ToCANopenLastSegment) != 0;
    const uint32_t toggle = control & k_Brel2ToCANopenToggle;
    const std::vector<uint8_t> bytes = ArgumentBytes(command, 2, length);
    Data7 data{};
    std::copy_n(bytes.begin(), length, data.begin());
    SOutcome outcome;
    uint32_t answeredToggle = 0;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error)) {
        outcome.stepOk = DownloadSdoSegment(step, k_ClientToServer + n, k_ServerToClient + n, toggle,
                                            static_cast<uint8_t>(k_SegmentBytes - length), last ? 1 : 0, data,
                                            answeredToggle, outcome.abortCode, outcome.error);
    }
    if (outcome.stepOk && outcome.abortCode == 0 && (answeredToggle & 1U) != toggle) {
        AbortOnServer(step, n);
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    SetReturn(command, 1, length);
    SetReturn(command, 2, static_cast<uint8_t>(answeredToggle & 1U));
    if (outcome.result && !last) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::AbortSegmentedTransfer(CCommandRoot& command, const SStepContext& step)
{
    // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
    SOutcome outcome;
    uint8_t n = 0;
    if (LookUpNodeId(command, n, &outcome.error)) {
        outcome.stepOk = AbortSdoTransfer(step, k_ClientToServer + n, Argument<uint16_t>(command, k_ArgIndex),
                                          Argument<uint8_t>(command, k_ArgSubIndex), k_Error_SdoGeneral,
                                          &outcome.error);
    }
    outcome.abortCode = k_Error_SdoGeneral;  // the command reports the abort it sent
    Conclude(command, outcome);
    static_cast<void>(Unlock());
    return false;
}

// ---- NMT ----

bool CGatewayBrel2ToCANopen::SendNMTService(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto network = Argument<uint16_t>(command, 0);
    if (network != 0) {
        return SendRemoteNMTService(command, step, network);
    }
    SOutcome outcome;
    outcome.stepOk = RunNmtService(step, static_cast<uint8_t>(Argument<uint16_t>(command, 2)),
                                   static_cast<uint8_t>(Argument<uint16_t>(command, 1)), outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.error.GetErrorCode());
    return outcome.result;
}

bool CGatewayBrel2ToCANopen::SendRemoteNMTService(CCommandRoot& command, const SStepContext& step, uint16_t network)
{
    const auto nodeIdentifier = Argument<uint16_t>(command, 1);
    const auto specifier = static_cast<uint8_t>(Argument<uint16_t>(command, 2));
    const uint32_t value = Argument<uint16_t>(command, 2) <= 0xFF ? NmtRequestValue(specifier) : 0;
    SOutcome outcome;
    uint32_t lastAbortCode = 0;
    uint8_t n = 0;
    uint8_t remote = k_NoRemoteNode;
    if (nodeIdentifier > 127 || value == 0) {
        outcome.stepOk = true;
        outcome.ownCode = k_Error_FunctionNotSupported;  // nothing is sent
    } else if (!LookUpNodeId(command, n, nullptr)) {
        outcome.stepOk = true;
        outcome.ownCode = k_Error_BadAddressParameter;
    } else {
        if (!LookUpByte(command, "RemoteNodeId", remote, nullptr)) {
            remote = k_NoRemoteNode;
        }
        const auto subIndex = static_cast<uint8_t>(nodeIdentifier == 0 ? k_AllNodesSubIndex : nodeIdentifier);
        // A node that resets answers late: the stack waits longer for this one request.
        auto* stack = dynamic_cast<CProtocolStackManagerBase*>(step.manager);
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
        const bool resets = specifier == 129 || specifier == 130;
        const bool saved = resets && stack != nullptr &&
                           stack->GetProtocolStackSettings(step.handle, &baudrate, &timeoutMs, nullptr) && baudrate != 0;
        if (saved) {
            static_cast<void>(stack->SetProtocolStackSettings(step.handle, baudrate, k_ResetTimeoutMs, true, nullptr));
        }
        outcome.stepOk = SendNetworkIndication(step, n, network, remote, lastAbortCode, outcome.error);
        if (outcome.stepOk) {
            outcome.stepOk = InitiateSdoDownload(step, k_ClientToServer + n, k_ServerToClient + n, 1, 0, k_NmtRequest,
                                                 subIndex, Le32Bytes(value), lastAbortCode, outcome.error);
        }
        if (saved) {
            static_cast<void>(stack->SetProtocolStackSettings(step.handle, baudrate, timeoutMs, true, nullptr));
        }
    }
    Conclude(command, outcome);
    SetReturn(command, 0, lastAbortCode);
    return outcome.result;
}

// ---- CAN and LSS frames, on the controller's own network only ----

bool CGatewayBrel2ToCANopen::FrameCommand(CCommandRoot& command, const SStepContext& step)
{
    const uint32_t id = command.GetCommandId();
    const bool lss = id == 0x30030 || id == 0x30031;
    if (lss && step.manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SOutcome outcome;
    uint8_t n = 0;
    std::array<uint8_t, 8> data{};
    uint32_t length = 8;
    if (!LookUpNodeId(command, n, &outcome.error)) {
        outcome.stepOk = false;
    } else if (Argument<uint16_t>(command, 0) != 0) {
        outcome.stepOk = true;
        outcome.ownCode = k_Error_FunctionNotSupported;  // frames exist on network 0 only
    } else if (id == 0x30020) {
        length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
        outcome.stepOk = RunSendCanFrame(step, Argument<uint16_t>(command, 1), ArgumentBytes(command, 3, length),
                                         outcome.error);
    } else if (id == 0x30021 || id == 0x30022) {
        length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
        outcome.stepOk = RunReceiveCanFrame(step, id == 0x30021, Argument<uint16_t>(command, 1),
                                            static_cast<uint8_t>(length), Argument<uint32_t>(command, 3), data,
                                            outcome.error);
    } else if (id == 0x30030) {
        outcome.stepOk = RunSendLssFrame(step, ArgumentBytes(command, 1), outcome.error);
    } else {
        outcome.stepOk = RunReadLssFrame(step, Argument<uint16_t>(command, 1), data, outcome.error);
    }
    const bool refused = outcome.ownCode != 0;
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.result || refused ? 0U : outcome.error.GetErrorCode());
    if (id != 0x30020 && id != 0x30030) {
        command.SetReturnParameterData(1, data.data(), length);
    }
    return outcome.result;
}

}  // namespace arvo
