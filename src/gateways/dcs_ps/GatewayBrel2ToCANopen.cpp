// src/gateways/dcs_ps/GatewayBrel2ToCANopen.cpp
#include "gateways/dcs_ps/GatewayBrel2ToCANopen.h"

#include "catalogue/Command_PS_CANopen.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/ParameterSet.h"
#include "core/ProtocolStackCommandIds.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "ps/ProtocolStackManagerBase.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr uint8_t k_Brel2ToCANopenToggle = 0x01;
constexpr uint8_t k_Brel2ToCANopenLastSegment = 0x02;
constexpr uint16_t k_NmtRequest = 0x1F82;
constexpr uint8_t k_AllNodesSubIndex = 128;
constexpr uint8_t k_NoRemoteNode = 127;
constexpr uint32_t k_ResetTimeoutMs = 600;

// Arguments of the object commands: network, node, index, subindex.
constexpr int32_t k_ArgNetwork = 0;
constexpr int32_t k_ArgNode = 1;
constexpr int32_t k_ArgIndex = 2;

const CGatewayDCStoCANopen::SFamily k_Brel2 =
    CGatewayDCStoCANopen::OwnHandlers("CGatewayBrel2ToCANopen", k_DcsGroup_Brel2, CGatewayDCStoCANopen::ArvoRoutes());

// The value written to the NMT request object for a command specifier; 0 for one not served.
uint32_t NmtRequestValue(uint8_t specifier)
{
    switch (specifier) {
    case k_Nmt_StartRemoteNode: return 5;
    case k_Nmt_StopRemoteNode: return 4;
    case k_Nmt_EnterPreOperational: return 127;
    case k_Nmt_ResetNode: return 6;
    case k_Nmt_ResetCommunication: return 7;
    default: return 0;
    }
}

}  // namespace

CGatewayBrel2ToCANopen::CGatewayBrel2ToCANopen()
    : CGatewayCloneOf(k_Brel2), m_networkIndication(std::make_unique<CCommand_PS_CANopen>())
{
    m_networkIndication->InitCommand(k_Command_CANopenNetworkIndication);
}

CGatewayBrel2ToCANopen::~CGatewayBrel2ToCANopen() = default;

bool CGatewayBrel2ToCANopen::InitLayerParameterStack(CCommandRoot* command)
{
    return CGatewayDCStoCANopen::InitLayerParameterStack(command) &&
           HandDownLayerParameters(command, {m_networkIndication.get()});
}

bool CGatewayBrel2ToCANopen::Run(EHandler handler, CCommandRoot& command, const SStepContext& step)
{
    // clang-format off
    switch (handler) {
    case EHandler::SendNMTService: return SendNMTService(command, step);
    case EHandler::ReadObject: return Upload(command, step, false);
    case EHandler::InitiateSegmentedRead: return Upload(command, step, true);
    case EHandler::WriteObject: return Download(command, step, false);
    case EHandler::InitiateSegmentedWrite: return Download(command, step, true);
    case EHandler::SegmentRead: return SegmentRead(command, step);
    case EHandler::SegmentWrite: return SegmentWrite(command, step);
    // clang-format on
    case EHandler::AbortTransfer: {
        // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
        SOutcome outcome;
        uint8_t n = 0;
        const bool found = LookUpNodeId(command, n, &outcome.error);
        return EndWithAbort(command, step, found ? std::optional<uint8_t>(n) : std::nullopt,
                            ObjectAt(command, k_ArgIndex), outcome);
    }
    default:
        return FrameCommand(command, step, handler);  // the history commands are served on the serial line only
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
    Put(*m_networkIndication, 0, k_SdoClientToServer + controller);
    Put(*m_networkIndication, 1, k_SdoServerToClient + controller);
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
    const bool sent = SendNetworkIndication(step, controller, network, Argument<uint8_t>(command, k_ArgNode),
                                            outcome.abortCode, outcome.error);
    outcome.errorCodeReturn = outcome.abortCode;
    return sent;
}

// ---- object access and segmented transfers ----

bool CGatewayBrel2ToCANopen::Upload(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        // A read that the server answers segmented may open the transfer too.
        m_transfer = ObjectAt(command, k_ArgIndex);
        SOutcome outcome;
        SUploadAnswer answer;
        std::optional<uint32_t> objectLength;  // the answer's bytes, unless it answered expedited
        uint8_t n = 0;
        const bool found = LookUpNodeId(command, n, &outcome.error);
        if (found && Route(command, step, n, outcome)) {
            StartUpload(step, n, m_transfer, answer, outcome);
            const bool expedited = (answer.expedited & 1U) != 0;
            if (segmented && Answered(outcome) && expedited) {
                objectLength = KeepExpeditedAnswer(answer);
            } else if (!segmented && Answered(outcome) && !expedited) {
                // The server answered segmented: with the size the upload stays open for the segments.
                keep = (answer.sizeIndicated & 1U) != 0;
                outcome.abortCode = keep ? k_Error_DeviceSegmentedTransferRequired : k_Error_CommandFailed;
                outcome.errorCodeReturn = outcome.abortCode;
            }
        }
        const bool result = Finish(command, outcome);
        if (segmented) {
            SetReturn(command, 1, objectLength.value_or(Le32(answer.data)));
            keep = result;  // the segment reads follow on this thread
        } else if (found) {
            command.SetReturnParameterData(1, answer.data.data(), AnsweredCount(answer));
        }
        return result;
    });
}

bool CGatewayBrel2ToCANopen::Download(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        m_transfer = ObjectAt(command, k_ArgIndex);
        SOutcome outcome;
        uint8_t n = 0;
        if (LookUpNodeId(command, n, &outcome.error) && Route(command, step, n, outcome)) {
            StartDownload(step, n, !segmented, m_transfer, InitiateData(command, 4, segmented),
                          command.GetParameterLength(4), outcome);
        }
        const bool result = Finish(command, outcome);
        keep = segmented && result;
        return result;
    });
}

bool CGatewayBrel2ToCANopen::SegmentRead(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, true, [&](bool& keep) {
        const uint32_t toggle = Argument<uint8_t>(command, 0) & k_Brel2ToCANopenToggle;
        SOutcome outcome;
        SSegment segment;
        uint8_t n = 0;
        if (LookUpNodeId(command, n, &outcome.error)) {
            ReadSegment(step, n, toggle, segment, outcome);
        }
        CheckToggle(outcome, segment.toggle == toggle, step, n, m_transfer);
        const bool result = Finish(command, outcome);
        SetReturn(command, 1, segment.count);
        SetReturn(command, 2, static_cast<uint8_t>(segment.toggle | (segment.last ? k_Brel2ToCANopenLastSegment : 0)));
        command.SetReturnParameterData(3, segment.data.data(), segment.count);
        keep = result && !segment.last;  // the next segment follows on this thread
        return result;
    });
}

bool CGatewayBrel2ToCANopen::SegmentWrite(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, true, [&](bool& keep) {
        const auto length = Argument<uint8_t>(command, 0);
        const auto control = Argument<uint8_t>(command, 1);
        SOutcome outcome;
        CSdoDownloadSegments::SCarried carried;
        uint8_t n = 0;
        if (LookUpNodeId(command, n, &outcome.error)) {
            carried = WriteDeviceSegment(step, n, control & k_Brel2ToCANopenToggle, ArgumentBytes(command, 2), length,
                                         (control & k_Brel2ToCANopenLastSegment) != 0,
                                         CSdoDownloadSegments::ETail::LeftToTheDevice, outcome);
        }
        CheckToggle(outcome, carried.toggleMatched, step, n, m_transfer);
        const bool result = Finish(command, outcome);
        SetReturn(command, 1, static_cast<uint8_t>(carried.count));  // the application goes on by what was taken
        SetReturn(command, 2, static_cast<uint8_t>(carried.toggle));
        keep = result && !carried.last;
        return result;
    });
}

// ---- NMT ----

bool CGatewayBrel2ToCANopen::SendNMTService(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, false, [&] {
        const auto network = Argument<uint16_t>(command, 0);
        if (network != 0) {
            return SendRemoteNMTService(command, step, network);
        }
        SOutcome outcome;
        outcome.stepOk = RunNmtService(step, static_cast<uint8_t>(Argument<uint16_t>(command, 2)),
                                       static_cast<uint8_t>(Argument<uint16_t>(command, 1)), outcome.error);
        return FinishFrame(command, outcome);
    });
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
        const bool resets = specifier == k_Nmt_ResetNode || specifier == k_Nmt_ResetCommunication;
        const bool saved = resets && stack != nullptr &&
                           stack->GetProtocolStackSettings(step.handle, &baudrate, &timeoutMs, nullptr) && baudrate != 0;
        if (saved) {
            static_cast<void>(stack->SetProtocolStackSettings(step.handle, baudrate, k_ResetTimeoutMs, true, nullptr));
        }
        outcome.stepOk = SendNetworkIndication(step, n, network, remote, lastAbortCode, outcome.error);
        if (outcome.stepOk) {
            // The request object holds one byte.
            outcome.stepOk = InitiateExpeditedDownload(step, n, {k_NmtRequest, subIndex}, Le32Bytes(value), 1,
                                                       lastAbortCode, outcome.error);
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

bool CGatewayBrel2ToCANopen::FrameCommand(CCommandRoot& command, const SStepContext& step, EHandler handler)
{
    const bool lss = handler == EHandler::SendLSSFrame || handler == EHandler::ReadLSSFrame;
    if (lss && step.manager == nullptr) {
        return false;
    }
    return RunLocked(command, false, [&] {
        SOutcome outcome;
        uint8_t n = 0;
        std::array<uint8_t, 8> data{};
        uint32_t length = 8;
        if (!LookUpNodeId(command, n, &outcome.error)) {
            outcome.stepOk = false;
        } else if (Argument<uint16_t>(command, 0) != 0) {
            outcome.stepOk = true;
            outcome.ownCode = k_Error_FunctionNotSupported;  // frames exist on network 0 only
        } else if (handler == EHandler::SendCANFrame) {
            length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
            outcome.stepOk =
                RunSendCanFrame(step, Argument<uint16_t>(command, 1), ArgumentBytes(command, 3, length), outcome.error);
        } else if (!lss) {
            length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
            outcome.stepOk =
                RunReceiveCanFrame(step, handler == EHandler::RequestCANFrame, Argument<uint16_t>(command, 1),
                                   static_cast<uint8_t>(length), Argument<uint32_t>(command, 3), data, outcome.error);
        } else if (handler == EHandler::SendLSSFrame) {
            outcome.stepOk = RunSendLssFrame(step, ArgumentBytes(command, 1), outcome.error);
        } else {
            outcome.stepOk = RunReadLssFrame(step, Argument<uint16_t>(command, 1), data, outcome.error);
        }
        const bool result = FinishFrame(command, outcome);
        if (handler != EHandler::SendCANFrame && handler != EHandler::SendLSSFrame) {
            command.SetReturnParameterData(1, data.data(), length);
        }
        return result;
    });
}

}  // namespace arvo
