// src/gateways/dcs_ps/GatewayBrelToCANopen.cpp
#include "gateways/dcs_ps/GatewayBrelToCANopen.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr uint32_t k_ClientToServer = 0x600;
constexpr uint32_t k_ServerToClient = 0x580;
constexpr uint8_t k_SegmentBytes = 7;
constexpr uint8_t k_LastSegment = 0x80;
constexpr uint8_t k_SegmentCount = 0x7F;

// Argument positions of the family's object commands: port, index, subindex, node.
constexpr int32_t k_ArgIndex = 1;
constexpr int32_t k_ArgSubIndex = 2;
constexpr int32_t k_ArgNode = 3;

const CGatewayDCStoCANopen::SFamily k_Brel{"CGatewayBrelToCANopen",
                                            "GatewayBrelToCANopen",
                                            false,
                                            true,
                                            k_Error_Internal,
                                            k_Error_Internal,
                                            CGatewayDCStoCANopen::EToggleError::InternalError,
                                            true,
                                            {}};

}  // namespace

CGatewayBrelToCANopen::CGatewayBrelToCANopen() : CGatewayFamilyToCANopen(k_Brel)
{}

bool CGatewayBrelToCANopen::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, k_Brel.className, false);
    const bool result = Dispatch(*command, SStepContext{lowerManager, lowerHandle, transactionHandle});
    TraceCommand(*command, k_Brel.className, true);
    return result;
}

bool CGatewayBrelToCANopen::Dispatch(CCommandRoot& command, const SStepContext& step)
{
    switch (command.GetCommandId()) {
    case 0x1000E:
        return SendNMTService(command, step);
    case 0x10010:
        return ReadObject(command, step);
    case 0x10011:
        return WriteObject(command, step);
    case 0x10012:
        return InitiateSegmentedRead(command, step);
    case 0x10013:
        return InitiateSegmentedWrite(command, step);
    case 0x10014:
        return SegmentRead(command, step);
    case 0x10015:
        return SegmentWrite(command, step);
    case 0x10016:
        return AbortSegmentedTransfer(command, step);
    case 0x10020:
        return SendCANFrame(command, step);
    case 0x10021:
        return ReceiveCANFrame(command, step, true);
    case 0x10022:
        return ReceiveCANFrame(command, step, false);
    default:
        return false;  // LSS, login, logout and state are not served on this stack
    }
}

void CGatewayBrelToCANopen::BeginTransfer(const CCommandRoot& command)
{
    m_transfer.node = Argument<uint8_t>(command, k_ArgNode);
    m_transfer.index = Argument<uint16_t>(command, k_ArgIndex);
    m_transfer.subIndex = Argument<uint8_t>(command, k_ArgSubIndex);
    m_transfer.toggle = 0;
}

void CGatewayBrelToCANopen::AbortOnServer(const SStepContext& step)
{
    // An abort code of 0 would tell the server nothing: the general one names the cause.
    static_cast<void>(AbortSdoTransfer(step, k_ClientToServer + m_transfer.node, m_transfer.index, m_transfer.subIndex,
                                       k_Error_SdoGeneral, nullptr));
}

// ---- NMT and CAN frames ----

bool CGatewayBrelToCANopen::SendNMTService(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SOutcome outcome;
    outcome.stepOk =
        RunNmtService(step, Argument<uint8_t>(command, 2), Argument<uint8_t>(command, 1), outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.error.GetErrorCode());
    return outcome.result;
}

bool CGatewayBrelToCANopen::SendCANFrame(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint32_t length = std::min<uint32_t>(Argument<uint16_t>(command, 2), 8);
    SOutcome outcome;
    outcome.stepOk = RunSendCanFrame(step, Argument<uint16_t>(command, 1), ArgumentBytes(command, 3, length),
                                     outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.error.GetErrorCode());
    return outcome.result;
}

bool CGatewayBrelToCANopen::ReceiveCANFrame(CCommandRoot& command, const SStepContext& step, bool request)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = static_cast<uint8_t>(std::min<uint16_t>(Argument<uint16_t>(command, 2), 8));
    std::array<uint8_t, 8> data{};
    SOutcome outcome;
    outcome.stepOk = RunReceiveCanFrame(step, request, Argument<uint16_t>(command, 1), length,
                                        request ? 0 : Argument<uint32_t>(command, 3), data, outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.error.GetErrorCode());
    command.SetReturnParameterData(1, data.data(), length);
    return outcome.result;
}

// ---- expedited object access ----

bool CGatewayBrelToCANopen::ReadObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto node = Argument<uint8_t>(command, k_ArgNode);
    const auto index = Argument<uint16_t>(command, k_ArgIndex);
    const auto subIndex = Argument<uint8_t>(command, k_ArgSubIndex);
    SUploadAnswer answer;
    SOutcome outcome;
    outcome.stepOk = InitiateSdoUpload(step, k_ClientToServer + node, k_ServerToClient + node, index, subIndex, answer,
                                       outcome.error);
    outcome.abortCode = answer.abortCode;
    if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) == 0) {
        // The server opened a segmented transfer that this command does not follow: end it there.
        static_cast<void>(
            AbortSdoTransfer(step, k_ClientToServer + node, index, subIndex, k_Error_SdoGeneral, nullptr));
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, answer.abortCode);
    command.SetReturnParameterData(1, answer.data.data(), static_cast<uint32_t>(answer.data.size()));
    return outcome.result;
}

bool CGatewayBrelToCANopen::WriteObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto node = Argument<uint8_t>(command, k_ArgNode);
    const std::vector<uint8_t> bytes = ArgumentBytes(command, 4, 4);
    Data4 data{};
    std::copy_n(bytes.begin(), data.size(), data.begin());
    SOutcome outcome;
    outcome.stepOk = InitiateSdoDownload(step, k_ClientToServer + node, k_ServerToClient + node, 1, 0,
                                         Argument<uint16_t>(command, k_ArgIndex),
                                         Argument<uint8_t>(command, k_ArgSubIndex), data, outcome.abortCode,
                                         outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    return outcome.result;
}

// ---- segmented transfers ----

bool CGatewayBrelToCANopen::InitiateSegmentedRead(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    BeginTransfer(command);
    const uint8_t node = m_transfer.node;
    SUploadAnswer answer;
    SOutcome outcome;
    outcome.stepOk = InitiateSdoUpload(step, k_ClientToServer + node, k_ServerToClient + node, m_transfer.index,
                                       m_transfer.subIndex, answer, outcome.error);
    outcome.abortCode = answer.abortCode;
    if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) != 0) {
        AbortOnServer(step);
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, answer.abortCode);
    SetReturn(command, 1, Le32(answer.data));
    if (outcome.result) {
        hold.Keep();  // the segment reads follow on this thread
    }
    return outcome.result;
}

bool CGatewayBrelToCANopen::InitiateSegmentedWrite(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    BeginTransfer(command);
    const uint8_t node = m_transfer.node;
    SOutcome outcome;
    outcome.stepOk = InitiateSdoDownload(step, k_ClientToServer + node, k_ServerToClient + node, 0, 1,
                                         m_transfer.index, m_transfer.subIndex,
                                         Le32Bytes(Argument<uint32_t>(command, 4)), outcome.abortCode, outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    if (outcome.result) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayBrelToCANopen::SegmentRead(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer: status Idle
    }
    CGatewayLockHold hold(*this, &command);
    const uint8_t node = m_transfer.node;
    const uint32_t toggle = m_transfer.toggle;
    m_transfer.toggle ^= 1U;
    SSegmentAnswer answer;
    SOutcome outcome;
    outcome.stepOk =
        UploadSdoSegment(step, k_ClientToServer + node, k_ServerToClient + node, toggle, answer, outcome.error);
    outcome.abortCode = answer.abortCode;
    const bool answered = outcome.stepOk && answer.abortCode == 0;
    const auto count = static_cast<uint8_t>(answered ? k_SegmentBytes - std::min<uint8_t>(answer.unusedBytes, 7) : 0);
    const bool last = (answer.noMoreSegments & 1U) != 0;
    if (answered && (answer.toggle & 1U) != toggle) {
        AbortOnServer(step);
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, answer.abortCode);
    SetReturn(command, 1, static_cast<uint8_t>(count | (last ? k_LastSegment : 0)));
    command.SetReturnParameterData(2, answer.data.data(), count);
    if (outcome.result && !last) {
        hold.Keep();  // the next segment follows on this thread
    }
    return outcome.result;
}

bool CGatewayBrelToCANopen::SegmentWrite(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    auto control = Argument<uint8_t>(command, 1);
    if ((control & k_SegmentCount) > k_SegmentBytes) {
        control = k_SegmentBytes;  // seven bytes go in this segment, the rest in the next ones
    }
    const uint8_t count = control & k_SegmentCount;
    const bool last = (control & k_LastSegment) != 0;
    const std::vector<uint8_t> bytes = ArgumentBytes(command, 2, count);
    Data7 data{};
    std::copy_n(bytes.begin(), count, data.begin());
    const uint8_t node = m_transfer.node;
    const uint32_t toggle = m_transfer.toggle;
    m_transfer.toggle ^= 1U;
    uint32_t answeredToggle = 0;
    SOutcome outcome;
    outcome.stepOk = DownloadSdoSegment(step, k_ClientToServer + node, k_ServerToClient + node, toggle,
                                        static_cast<uint8_t>(k_SegmentBytes - count), last ? 1 : 0, data,
                                        answeredToggle, outcome.abortCode, outcome.error);
    if (outcome.stepOk && outcome.abortCode == 0 && (answeredToggle & 1U) != toggle) {
        AbortOnServer(step);
        outcome.ownCode = k_Error_Internal;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.abortCode);
    if (outcome.result && !last) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayBrelToCANopen::AbortSegmentedTransfer(CCommandRoot& command, const SStepContext& step)
{
    // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
    static_cast<void>(InitLayerParameterStack(&command));
    const auto node = Argument<uint8_t>(command, 0);  // the low byte of the 16-bit node
    SOutcome outcome;
    outcome.stepOk = AbortSdoTransfer(step, k_ClientToServer + node, Argument<uint16_t>(command, 1),
                                      Argument<uint8_t>(command, 2), k_Error_SdoGeneral, &outcome.error);
    outcome.abortCode = k_Error_SdoGeneral;  // the command reports the abort it sent
    Conclude(command, outcome);
    static_cast<void>(Unlock());
    return false;
}

}  // namespace arvo
