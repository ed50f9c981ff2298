// src/gateways/dcs_ps/GatewayDCStoCANopen.cpp
#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

#include "catalogue/Command_PS_CANopen.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr uint32_t k_DCStoCANopenClientToServer = 0x600;
constexpr uint32_t k_DCStoCANopenServerToClient = 0x580;
constexpr uint32_t k_AbortGeneral = 0x08000000;
constexpr uint32_t k_DCStoCANopenFrameBytes = 8;
constexpr uint32_t k_DCStoCANopenSegmentBytes = 7;
constexpr int32_t k_NodeFromSetting = -1;

// Protocol-stack command ids of the prebuilt set, in its order.
constexpr uint32_t k_CommandIds[] = {1, 2, 3, 4, 5, 16, 32, 34, 33, 48, 49};

// ARVO and ARVO2 control byte.
constexpr uint8_t k_CountedMore = 0x80;
constexpr uint8_t k_CountedToggle = 0x40;
constexpr uint8_t k_CountedCount = 0x3F;
// Control byte of the others.
constexpr uint8_t k_FlagToggle = 0x01;
constexpr uint8_t k_FlagLast = 0x02;

/// The first `count` bytes of `bytes` (zero-padded) as a fixed block.
template <size_t N>
std::array<uint8_t, N> Block(const std::vector<uint8_t>& bytes, size_t count)
{
    std::array<uint8_t, N> block{};
    std::copy_n(bytes.begin(), std::min({bytes.size(), count, N}), block.begin());
    return block;
}

}  // namespace

uint32_t CGatewayDCStoCANopen::Le32(const Data4& bytes)
{
    return static_cast<uint32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)) |
           (static_cast<uint32_t>(bytes[3]) << 24);
}

CGatewayDCStoCANopen::Data4 CGatewayDCStoCANopen::Le32Bytes(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

CGatewayDCStoCANopen::CGatewayDCStoCANopen(const SFamily& family) : m_family(family)
{
    CreateCANopenCommands();
    CGatewayDCStoCANopen::InitErrorHandling();
}

CGatewayDCStoCANopen::~CGatewayDCStoCANopen()
{
    DeleteCANopenCommands();
}

bool CGatewayDCStoCANopen::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, std::string(m_family.producerName));
}

void CGatewayDCStoCANopen::CreateCANopenCommands()
{
    DeleteCANopenCommands();
    for (size_t i = 0; i < kCommandCount; ++i) {
        m_commands[i] = std::make_unique<CCommand_PS_CANopen>();
        m_commands[i]->InitCommand(k_CommandIds[i]);
    }
}

void CGatewayDCStoCANopen::DeleteCANopenCommands()
{
    for (auto& command : m_commands) {
        command.reset();
    }
}

bool CGatewayDCStoCANopen::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command,
                                   {m_commands[0].get(), m_commands[1].get(), m_commands[2].get(), m_commands[3].get(),
                                    m_commands[4].get(), m_commands[5].get(), m_commands[6].get(), m_commands[7].get(),
                                    m_commands[8].get(), m_commands[9].get(), m_commands[10].get()});
}

bool CGatewayDCStoCANopen::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, m_family.className, false);
    const auto found = std::find_if(m_family.routes.begin(), m_family.routes.end(),
                                    [command](const SRoute& r) { return r.commandId == command->GetCommandId(); });
    bool result = false;
    if (found != m_family.routes.end()) {
        result = Run(found->handler, *command, SStepContext{lowerManager, lowerHandle, transactionHandle});
    }
    TraceCommand(*command, m_family.className, true);
    return result;
}

bool CGatewayDCStoCANopen::Run(EHandler handler, CCommandRoot& command, const SStepContext& step)
{
    switch (handler) {
    case EHandler::ReadObject:
        return ReadObject(command, step);
    case EHandler::WriteObject:
        return WriteObject(command, step);
    case EHandler::InitiateSegmentedRead:
        return InitiateSegmentedRead(command, step);
    case EHandler::InitiateSegmentedWrite:
        return InitiateSegmentedWrite(command, step);
    case EHandler::SegmentRead:
        return SegmentRead(command, step);
    case EHandler::SegmentWrite:
        return SegmentWrite(command, step);
    case EHandler::AbortTransfer:
        return AbortTransfer(command, step);
    case EHandler::SendNMTService:
        return SendNMTService(command, step);
    case EHandler::SendCANFrame:
        return SendCANFrame(command, step);
    case EHandler::RequestCANFrame:
        return ReadFrame(command, step, kRequestCanFrame);
    case EHandler::ReadCANFrame:
        return ReadFrame(command, step, kReadCanFrame);
    case EHandler::SendLSSFrame:
        return SendLSSFrame(command, step);
    case EHandler::ReadLSSFrame:
        return ReadFrame(command, step, kReadLssFrame);
    }
    return false;
}

// ---- SDO steps ----

bool CGatewayDCStoCANopen::InitiateSdoDownload(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId,
                                               uint32_t expedited, uint32_t sizeIndicated, uint16_t index,
                                               uint8_t subIndex, const Data4& data, uint32_t& abortCode,
                                               CErrorInfo& errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kInitiateDownload, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, clientCobId);
    Put(*command, 1, serverCobId);
    Put(*command, 2, expedited);
    Put(*command, 3, sizeIndicated);
    Put(*command, 4, uint8_t{0});  // the server takes the length from its dictionary
    Put(*command, 5, index);
    Put(*command, 6, subIndex);
    command->SetParameterData(7, data.data(), static_cast<uint32_t>(data.size()));
    const bool result = ExecuteFrameCommand(kInitiateDownload, step, errorInfo);
    abortCode = Returned<uint32_t>(*command, 3);
    return result;
}

bool CGatewayDCStoCANopen::DownloadSdoSegment(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId,
                                              uint32_t toggle, uint8_t unusedBytes, uint32_t noMoreSegments,
                                              const Data7& data, uint32_t& answeredToggle, uint32_t& abortCode,
                                              CErrorInfo& errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kDownloadSegment, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, clientCobId);
    Put(*command, 1, serverCobId);
    Put(*command, 2, toggle);
    Put(*command, 3, unusedBytes);
    Put(*command, 4, noMoreSegments);
    command->SetParameterData(5, data.data(), static_cast<uint32_t>(data.size()));
    const bool result = ExecuteFrameCommand(kDownloadSegment, step, errorInfo);
    answeredToggle = Returned<uint32_t>(*command, 1);
    abortCode = Returned<uint32_t>(*command, 2);
    return result;
}

bool CGatewayDCStoCANopen::InitiateSdoUpload(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId,
                                             uint16_t index, uint8_t subIndex, SUploadAnswer& answer,
                                             CErrorInfo& errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kInitiateUpload, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, clientCobId);
    Put(*command, 1, serverCobId);
    Put(*command, 2, index);
    Put(*command, 3, subIndex);
    const bool result = ExecuteFrameCommand(kInitiateUpload, step, errorInfo);
    answer.expedited = Returned<uint32_t>(*command, 1);
    answer.sizeIndicated = Returned<uint32_t>(*command, 2);
    answer.unusedBytes = Returned<uint8_t>(*command, 3);
    answer.data = Returned<Data4>(*command, 6);
    answer.abortCode = Returned<uint32_t>(*command, 7);
    return result;
}

bool CGatewayDCStoCANopen::UploadSdoSegment(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId,
                                            uint32_t toggle, SSegmentAnswer& answer, CErrorInfo& errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kUploadSegment, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, clientCobId);
    Put(*command, 1, serverCobId);
    Put(*command, 2, toggle);
    const bool result = ExecuteFrameCommand(kUploadSegment, step, errorInfo);
    answer.toggle = Returned<uint32_t>(*command, 1);
    answer.unusedBytes = Returned<uint8_t>(*command, 2);
    answer.noMoreSegments = Returned<uint32_t>(*command, 3);
    answer.data = Returned<Data7>(*command, 4);
    answer.abortCode = Returned<uint32_t>(*command, 5);
    return result;
}

bool CGatewayDCStoCANopen::AbortSdoTransfer(const SStepContext& step, uint32_t clientCobId, uint16_t index,
                                            uint8_t subIndex, uint32_t abortCode, CErrorInfo* errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kAbort, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, clientCobId);
    Put(*command, 1, index);
    Put(*command, 2, subIndex);
    Put(*command, 3, abortCode);
    const bool result = step.manager->ExecuteCommand(command, step.handle, step.transaction);
    if (errorInfo != nullptr) {
        command->GetErrorInfo(errorInfo);
    }
    return result;
}

bool CGatewayDCStoCANopen::RunNmtService(const SStepContext& step, uint8_t commandSpecifier, uint8_t node,
                                         CErrorInfo& errorInfo)
{
    if (CCommand_PS_CANopen* nmt = PrepareCommand(kNmt, step)) {
        Put(*nmt, 0, commandSpecifier);
        Put(*nmt, 1, node);
    }
    return ExecuteFrameCommand(kNmt, step, errorInfo);
}

bool CGatewayDCStoCANopen::RunSendCanFrame(const SStepContext& step, uint32_t cobId, const std::vector<uint8_t>& data,
                                           CErrorInfo& errorInfo)
{
    const auto length = static_cast<uint8_t>(std::min<size_t>(data.size(), k_DCStoCANopenFrameBytes));
    if (CCommand_PS_CANopen* frame = PrepareCommand(kSendCanFrame, step)) {
        Put(*frame, 0, cobId);
        Put(*frame, 1, length);
        frame->SetParameterData(2, data.data(), length);
    }
    return ExecuteFrameCommand(kSendCanFrame, step, errorInfo);
}

bool CGatewayDCStoCANopen::RunReceiveCanFrame(const SStepContext& step, bool request, uint32_t cobId, uint8_t length,
                                              uint32_t timeoutMs, std::array<uint8_t, 8>& data, CErrorInfo& errorInfo)
{
    const ECommand which = request ? kRequestCanFrame : kReadCanFrame;
    length = static_cast<uint8_t>(std::min<uint32_t>(length, k_DCStoCANopenFrameBytes));
    data.fill(0);
    CCommand_PS_CANopen* frame = PrepareCommand(which, step);
    if (frame != nullptr) {
        Put(*frame, 0, cobId);
        Put(*frame, 1, length);
        if (!request) {
            Put(*frame, 2, timeoutMs);
        }
    }
    const bool result = ExecuteFrameCommand(which, step, errorInfo);
    if (frame != nullptr) {
        const uint32_t received = std::min<uint32_t>(frame->GetReturnParameterLength(0), length);
        if (received > 0) {
            frame->GetReturnParameterData(0, data.data(), received);
        }
    }
    return result;
}

// ---- handler helpers ----

bool CGatewayDCStoCANopen::RunSendLssFrame(const SStepContext& step, const std::vector<uint8_t>& data,
                                           CErrorInfo& errorInfo)
{
    const auto length = static_cast<uint32_t>(std::min<size_t>(data.size(), k_DCStoCANopenFrameBytes));
    if (CCommand_PS_CANopen* frame = PrepareCommand(kSendLssFrame, step)) {
        frame->SetParameterData(0, data.data(), length);
    }
    return ExecuteFrameCommand(kSendLssFrame, step, errorInfo);
}

bool CGatewayDCStoCANopen::RunReadLssFrame(const SStepContext& step, uint16_t timeoutMs, std::array<uint8_t, 8>& data,
                                           CErrorInfo& errorInfo)
{
    data.fill(0);
    CCommand_PS_CANopen* frame = PrepareCommand(kReadLssFrame, step);
    if (frame != nullptr) {
        Put(*frame, 0, timeoutMs);
    }
    const bool result = ExecuteFrameCommand(kReadLssFrame, step, errorInfo);
    if (frame != nullptr) {
        const uint32_t received = std::min<uint32_t>(frame->GetReturnParameterLength(0), k_DCStoCANopenFrameBytes);
        if (received > 0) {
            frame->GetReturnParameterData(0, data.data(), received);
        }
    }
    return result;
}

uint8_t CGatewayDCStoCANopen::NodeOf(const CCommandRoot& command, int32_t nodeArgument) const
{
    if (nodeArgument != k_NodeFromSetting) {
        return Argument<uint8_t>(command, nodeArgument);  // of a 16-bit argument, its low byte
    }
    return NodeIdOrZero(command);
}

bool CGatewayDCStoCANopen::Conclude(CCommandRoot& command, SOutcome& outcome) const
{
    if (!outcome.stepOk) {
        if (outcome.error.GetErrorCode() == 0) {
            SetOwnError(outcome.error, k_Error_CommandFailed);  // a failure always says so
        }
    } else if (outcome.abortCode != 0) {
        outcome.error.SetErrorCode(outcome.abortCode);
    } else if (outcome.ownCode != 0) {
        SetOwnError(outcome.error, outcome.ownCode);
    } else {
        outcome.error.Reset();
        outcome.result = true;
    }
    command.SetStatus(outcome.result, &outcome.error);
    return outcome.result;
}

void CGatewayDCStoCANopen::CheckToggle(SOutcome& outcome, bool same, const SStepContext& step, uint8_t node,
                                       bool upload)
{
    if (!outcome.stepOk || outcome.abortCode != 0 || same) {
        return;
    }
    switch (m_family.toggleError) {
    case EToggleError::InternalError:
        outcome.ownCode = k_Error_Internal;
        break;
    case EToggleError::Report:
        outcome.ownCode = k_Error_SdoToggle;
        break;
    case EToggleError::AbortAndReport: {
        // The transfer's object is still in the initiate command that opened it.
        const CCommand_PS_CANopen& initiate = *m_commands[upload ? kInitiateUpload : kInitiateDownload];
        const auto index = Argument<uint16_t>(initiate, upload ? 2 : 5);
        const auto subIndex = Argument<uint8_t>(initiate, upload ? 3 : 6);
        static_cast<void>(AbortSdoTransfer(step, k_DCStoCANopenClientToServer + node, index, subIndex, k_Error_SdoToggle, nullptr));
        outcome.ownCode = k_Error_SdoToggle;
        outcome.errorCodeReturn = k_Error_SdoToggle;
        break;
    }
    }
}

CCommand_PS_CANopen* CGatewayDCStoCANopen::PrepareCommand(ECommand which, const SStepContext& step)
{
    CCommand_PS_CANopen* command = m_commands[which].get();
    if (step.manager == nullptr || command == nullptr) {
        return nullptr;
    }
    command->ResetStatus();
    return command;
}

bool CGatewayDCStoCANopen::ExecuteFrameCommand(ECommand which, const SStepContext& step, CErrorInfo& errorInfo)
{
    CCommand_PS_CANopen* command = m_commands[which].get();
    if (step.manager == nullptr || command == nullptr) {
        return false;
    }
    const bool result = step.manager->ExecuteCommand(command, step.handle, step.transaction);
    command->GetErrorInfo(&errorInfo);
    return result;
}

// ---- object access ----

bool CGatewayDCStoCANopen::ReadObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint8_t node = NodeOf(command, m_family.arvoLayout ? 2 : k_NodeFromSetting);
    const auto index = Argument<uint16_t>(command, 0);
    const auto subIndex = Argument<uint8_t>(command, 1);
    SUploadAnswer answer;
    SOutcome outcome;
    outcome.stepOk = InitiateSdoUpload(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, index, subIndex, answer,
                                       outcome.error);
    outcome.abortCode = answer.abortCode;
    outcome.errorCodeReturn = answer.abortCode;
    const uint32_t length = (answer.sizeIndicated & 1U) != 0 ? 4U - (answer.unusedBytes & 3U) : 4U;
    if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) == 0) {
        // The server opened a segmented transfer that this command does not follow: end it there.
        static_cast<void>(AbortSdoTransfer(step, k_DCStoCANopenClientToServer + node, index, subIndex, k_AbortGeneral, nullptr));
        outcome.ownCode = m_family.readAnsweredSegmented;
        outcome.errorCodeReturn = k_AbortGeneral;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    command.SetReturnParameterData(1, answer.data.data(), length);
    return outcome.result;
}

bool CGatewayDCStoCANopen::WriteObject(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const bool arvo = m_family.arvoLayout;
    const uint8_t node = NodeOf(command, arvo ? 2 : k_NodeFromSetting);
    const uint32_t length = std::min<uint32_t>(Argument<uint32_t>(command, arvo ? 4 : 3), 4);
    // Longer values go segmented; a shorter "data" is zero-padded to the length.
    const Data4 data = Block<4>(ArgumentBytes(command, arvo ? 3 : 2), length);
    SOutcome outcome;
    outcome.stepOk = InitiateSdoDownload(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, 1, 0,
                                         Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), data,
                                         outcome.abortCode, outcome.error);
    outcome.errorCodeReturn = outcome.abortCode;
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    return outcome.result;
}

bool CGatewayDCStoCANopen::InitiateSegmentedRead(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint8_t node = NodeOf(command, m_family.arvoLayout ? 2 : k_NodeFromSetting);
    SUploadAnswer answer;
    SOutcome outcome;
    outcome.stepOk =
        InitiateSdoUpload(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, Argument<uint16_t>(command, 0),
                          Argument<uint8_t>(command, 1), answer, outcome.error);
    outcome.abortCode = answer.abortCode;
    outcome.errorCodeReturn = answer.abortCode;
    if (outcome.stepOk && answer.abortCode == 0 && (answer.expedited & 1U) != 0) {
        outcome.ownCode = m_family.initiateAnsweredExpedited;
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    if (!m_family.arvoLayout) {
        // A size the server did not indicate is none: its bytes are reserved.
        SetReturn(command, 1, (answer.sizeIndicated & 1U) != 0 ? Le32(answer.data) : 0U);
    }
    if (outcome.result) {
        hold.Keep();  // the segment reads follow on this thread
    }
    return outcome.result;
}

bool CGatewayDCStoCANopen::InitiateSegmentedWrite(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const bool arvo = m_family.arvoLayout;
    const uint8_t node = NodeOf(command, arvo ? 2 : k_NodeFromSetting);
    const auto size = Argument<uint32_t>(command, arvo ? 3 : 2);
    const Data4 data{static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                     static_cast<uint8_t>(size >> 24)};
    SOutcome outcome;
    outcome.stepOk = InitiateSdoDownload(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, 0, 1,
                                         Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), data,
                                         outcome.abortCode, outcome.error);
    outcome.errorCodeReturn = outcome.abortCode;
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    if (outcome.result) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayDCStoCANopen::SegmentRead(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer: status Idle
    }
    CGatewayLockHold hold(*this, &command);
    const bool arvo = m_family.arvoLayout;
    const uint8_t node = NodeOf(command, arvo ? 0 : k_NodeFromSetting);
    const auto control = Argument<uint8_t>(command, arvo ? 1 : 0);
    const uint32_t toggle = arvo ? (control & k_CountedToggle) >> 6 : control & k_FlagToggle;
    SSegmentAnswer answer;
    SOutcome outcome;
    outcome.stepOk =
        UploadSdoSegment(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, toggle, answer, outcome.error);
    outcome.abortCode = answer.abortCode;
    outcome.errorCodeReturn = answer.abortCode;
    const bool answered = outcome.stepOk && answer.abortCode == 0;
    const auto count = static_cast<uint8_t>(answered ? k_DCStoCANopenSegmentBytes - std::min<uint8_t>(answer.unusedBytes, 7) : 0);
    const uint32_t answeredToggle = answer.toggle & 1U;
    const bool last = (answer.noMoreSegments & 1U) != 0;
    const auto returnedControl = arvo ? static_cast<uint8_t>((answeredToggle << 6) | count | (last ? 0 : k_CountedMore))
                                      : static_cast<uint8_t>(answeredToggle | (last ? k_FlagLast : 0));
    CheckToggle(outcome, answeredToggle == toggle, step, node, true);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    SetReturn(command, 1, returnedControl);
    if (!arvo) {
        SetReturn(command, 2, static_cast<uint32_t>(count));
    }
    command.SetReturnParameterData(arvo ? 2 : 3, answer.data.data(), count);
    if (outcome.result && !last) {
        hold.Keep();  // the next segment follows on this thread
    }
    return outcome.result;
}

bool CGatewayDCStoCANopen::SegmentWrite(CCommandRoot& command, const SStepContext& step)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const bool arvo = m_family.arvoLayout;
    const uint8_t node = NodeOf(command, arvo ? 0 : k_NodeFromSetting);
    auto control = Argument<uint8_t>(command, arvo ? 1 : 0);
    const std::vector<uint8_t> data = ArgumentBytes(command, arvo ? 2 : 1);
    uint32_t length = 0;
    bool last = false;
    if (arvo) {
        if ((control & k_CountedCount) > k_DCStoCANopenSegmentBytes) {
            control = static_cast<uint8_t>((control & 0xC7) | 0x87);  // 7 bytes, more follow, toggle kept
        }
        length = control & k_CountedCount;
        last = (control & k_CountedMore) == 0;
    } else {
        length = static_cast<uint32_t>(std::min<size_t>(data.size(), k_DCStoCANopenSegmentBytes));
        if (data.size() > k_DCStoCANopenSegmentBytes) {
            control = static_cast<uint8_t>(control & ~k_FlagLast);  // the rest follows in more segments
        }
        last = (control & k_FlagLast) != 0;
    }
    const uint32_t toggle = arvo ? (control & k_CountedToggle) >> 6 : control & k_FlagToggle;
    uint32_t answeredToggle = 0;
    SOutcome outcome;
    outcome.stepOk = DownloadSdoSegment(step, k_DCStoCANopenClientToServer + node, k_DCStoCANopenServerToClient + node, toggle,
                                        static_cast<uint8_t>(k_DCStoCANopenSegmentBytes - length), last ? 1 : 0,
                                        Block<7>(data, length), answeredToggle, outcome.abortCode, outcome.error);
    outcome.errorCodeReturn = outcome.abortCode;
    answeredToggle &= 1U;
    CheckToggle(outcome, answeredToggle == toggle, step, node, false);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.errorCodeReturn);
    SetReturn(command, 1,
              arvo ? static_cast<uint8_t>((answeredToggle << 6) | (control & k_CountedCount))
                   : static_cast<uint8_t>(answeredToggle | (control & k_FlagLast)));
    if (!arvo) {
        // The application gateway moves on by what was taken.
        SetReturn(command, 2, outcome.result ? length : 0U);
    }
    if (outcome.result && !last) {
        hold.Keep();
    }
    return outcome.result;
}

bool CGatewayDCStoCANopen::AbortTransfer(CCommandRoot& command, const SStepContext& step)
{
    // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
    const bool arvo = m_family.arvoLayout;
    const uint8_t node = NodeOf(command, arvo ? 0 : k_NodeFromSetting);
    SOutcome outcome;
    outcome.stepOk = AbortSdoTransfer(step, k_DCStoCANopenClientToServer + node, Argument<uint16_t>(command, arvo ? 1 : 0),
                                      Argument<uint8_t>(command, arvo ? 2 : 1), k_AbortGeneral, &outcome.error);
    outcome.abortCode = k_AbortGeneral;  // the command reports the abort it sent
    Conclude(command, outcome);
    Unlock();
    return false;
}

// ---- NMT, CAN and LSS frames ----

bool CGatewayDCStoCANopen::SendNMTService(CCommandRoot& command, const SStepContext& step)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint8_t specifier = 0;
    uint8_t node = 0;
    SOutcome outcome;
    if (m_family.nmtNodeFromArgument) {
        node = Argument<uint8_t>(command, 0);
        specifier = Argument<uint8_t>(command, 1);
    } else {
        specifier = Argument<uint8_t>(command, 0);
        if (!GetNodeId(&command, node)) {
            // Node 0 would reach every node on the bus: a command for one device never means that.
            SetOwnError(outcome.error, k_Error_BadAddressParameter);
            command.SetStatus(false, &outcome.error);
            return false;
        }
    }
    if (CCommand_PS_CANopen* nmt = PrepareCommand(kNmt, step)) {
        Put(*nmt, 0, specifier);
        Put(*nmt, 1, node);
    }
    outcome.stepOk = ExecuteFrameCommand(kNmt, step, outcome.error);
    return Conclude(command, outcome);
}

bool CGatewayDCStoCANopen::SendCANFrame(CCommandRoot& command, const SStepContext& step)
{
    if (step.manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint32_t cobId = Argument<uint16_t>(command, 0);
    const auto length = static_cast<uint8_t>(std::min<uint16_t>(Argument<uint16_t>(command, 1), k_DCStoCANopenFrameBytes));
    const std::array<uint8_t, 8> data = Block<8>(ArgumentBytes(command, 2), length);
    if (CCommand_PS_CANopen* frame = PrepareCommand(kSendCanFrame, step)) {
        Put(*frame, 0, cobId);
        Put(*frame, 1, length);
        frame->SetParameterData(2, data.data(), length);
    }
    SOutcome outcome;
    outcome.stepOk = ExecuteFrameCommand(kSendCanFrame, step, outcome.error);
    Conclude(command, outcome);
    if (m_family.sendCanFrameReturnsErrorCode) {
        SetReturn(command, 0, uint32_t{0});
    }
    return outcome.result;
}

bool CGatewayDCStoCANopen::SendLSSFrame(CCommandRoot& command, const SStepContext& step)
{
    if (step.manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> data = ArgumentBytes(command, 0);
    data.resize(std::min<size_t>(data.size(), k_DCStoCANopenFrameBytes));
    if (CCommand_PS_CANopen* frame = PrepareCommand(kSendLssFrame, step)) {
        frame->SetParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    }
    SOutcome outcome;
    outcome.stepOk = ExecuteFrameCommand(kSendLssFrame, step, outcome.error);
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.result ? 0U : outcome.error.GetErrorCode());
    return outcome.result;
}

bool CGatewayDCStoCANopen::ReadFrame(CCommandRoot& command, const SStepContext& step, ECommand which)
{
    if (step.manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const bool lss = which == kReadLssFrame;
    // An LSS answer is always 8 bytes; a CAN frame read gives as many as asked, at most 8.
    const uint32_t length = lss ? k_DCStoCANopenFrameBytes : std::min<uint32_t>(Argument<uint16_t>(command, 1), k_DCStoCANopenFrameBytes);
    CCommand_PS_CANopen* frame = PrepareCommand(which, step);
    if (frame != nullptr) {
        if (lss) {
            Put(*frame, 0, Argument<uint16_t>(command, 0));
        } else {
            Put(*frame, 0, static_cast<uint32_t>(Argument<uint16_t>(command, 0)));
            Put(*frame, 1, static_cast<uint8_t>(length));
            if (which == kReadCanFrame) {
                Put(*frame, 2, Argument<uint32_t>(command, 2));
            }
        }
    }
    SOutcome outcome;
    outcome.stepOk = ExecuteFrameCommand(which, step, outcome.error);
    std::array<uint8_t, 8> data{};
    if (frame != nullptr) {
        const uint32_t received = std::min(frame->GetReturnParameterLength(0), length);
        if (received > 0) {
            frame->GetReturnParameterData(0, data.data(), received);
        }
    }
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.result ? 0U : outcome.error.GetErrorCode());
    command.SetReturnParameterData(1, data.data(), length);
    return outcome.result;
}

}  // namespace arvo
