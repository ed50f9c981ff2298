// src/gateways/dcs_ps/GatewayDCStoCANopen.cpp
#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

#include "catalogue/Command_PS_CANopen.h"
#include "catalogue/SdoExpedited.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "util/Log.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr uint32_t k_DCStoCANopenFrameBytes = 8;
constexpr int32_t k_NodeFromSetting = -1;

// Protocol-stack command ids of the prebuilt set, in its order.
constexpr uint32_t k_CommandIds[] = {
    k_Command_CANopenInitiateSdoDownload, k_Command_CANopenDownloadSdoSegment, k_Command_CANopenInitiateSdoUpload,
    k_Command_CANopenUploadSdoSegment,    k_Command_CANopenAbortSdoTransfer,   k_Command_CANopenSendNmtService,
    k_Command_CANopenSendCanFrame,        k_Command_CANopenReadCanFrame,       k_Command_CANopenRequestCanFrame,
    k_Command_CANopenSendLssFrame,        k_Command_CANopenReadLssFrame};

// ARVO and ARVO2 control byte.
constexpr uint8_t k_CountedMore = 0x80;
constexpr uint8_t k_CountedToggle = 0x40;
constexpr uint8_t k_CountedCount = 0x3F;
// Control byte of the others.
constexpr uint8_t k_FlagToggle = 0x01;
constexpr uint8_t k_FlagLast = 0x02;

using H = CGatewayDCStoCANopen::EHandler;
using Route = CGatewayDCStoCANopen::SRoute;

// Each handler's id in the ARVO command set (ARVO, ARVO2, BREL, BREL2) and in the drive command
// set (ARVO4, VOSK, YELVO), within the family's group; LSS frames last (BREL has none).
struct SCommandSetIds {
    H handler;
    uint32_t arvo;
    uint32_t drive;
};
// clang-format off
constexpr SCommandSetIds k_CommandSets[] = {
    {H::SendNMTService, 0x0E, 0x20},         {H::ReadObject, 0x10, 0x10},
    {H::WriteObject, 0x11, 0x13},            {H::InitiateSegmentedRead, 0x12, 0x11},
    {H::InitiateSegmentedWrite, 0x13, 0x14}, {H::SegmentRead, 0x14, 0x12},
    {H::SegmentWrite, 0x15, 0x15},           {H::AbortTransfer, 0x16, 0x16},
    {H::SendCANFrame, 0x20, 0x30},           {H::RequestCANFrame, 0x21, 0x31},
    {H::ReadCANFrame, 0x22, 0x32},           {H::SendLSSFrame, 0x30, 0x40},
    {H::ReadLSSFrame, 0x31, 0x41},
};
// clang-format on

template <bool Drive>
constexpr std::array<Route, std::size(k_CommandSets)> RoutesOf()
{
    std::array<Route, std::size(k_CommandSets)> routes{};
    for (size_t i = 0; i < routes.size(); ++i) {
        routes[i] = {Drive ? k_CommandSets[i].drive : k_CommandSets[i].arvo, k_CommandSets[i].handler};
    }
    return routes;
}
constexpr auto k_ArvoRoutes = RoutesOf<false>();
constexpr auto k_DriveRoutes = RoutesOf<true>();

/// The first `count` bytes of `bytes` (zero-padded) as a fixed block.
template <size_t N>
std::array<uint8_t, N> Block(const std::vector<uint8_t>& bytes, size_t count)
{
    std::array<uint8_t, N> block{};
    std::copy_n(bytes.begin(), std::min({bytes.size(), count, N}), block.begin());
    return block;
}

}  // namespace

std::span<const CGatewayDCStoCANopen::SRoute> CGatewayDCStoCANopen::ArvoRoutes()
{
    return k_ArvoRoutes;
}

std::span<const CGatewayDCStoCANopen::SRoute> CGatewayDCStoCANopen::DriveRoutes()
{
    return k_DriveRoutes;
}

CGatewayDCStoCANopen::SFamily CGatewayDCStoCANopen::OwnHandlers(std::string_view className, uint32_t group,
                                                                std::span<const SRoute> routes)
{
    return {.className = className,
            .producerName = className.substr(1),
            .toggleError = EToggleError::AbortAndFail,
            .group = group,
            .routes = routes};
}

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

CGatewayDCStoCANopen::Data4 CGatewayDCStoCANopen::InitiateData(const CCommandRoot& command, int32_t argument,
                                                               bool segmented, size_t count)
{
    return segmented ? Le32Bytes(Argument<uint32_t>(command, argument))
                     : Block<4>(ArgumentBytes(command, argument), count);
}

CGatewayDCStoCANopen::CGatewayDCStoCANopen(const SFamily& family) : m_family(family)
{
    IndexRoutes();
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
        m_lowerCommands[i] = m_commands[i].get();
    }
}

void CGatewayDCStoCANopen::DeleteCANopenCommands()
{
    for (auto& command : m_commands) {
        command.reset();
    }
    m_lowerCommands.fill(nullptr);
    m_kept.fill(SKeptArguments{});  // commands made anew hold none of the values written before
}

bool CGatewayDCStoCANopen::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, m_lowerCommands);
}

bool CGatewayDCStoCANopen::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const SStepContext step{lowerManager, lowerHandle, transactionHandle, command->GetTimeout()};
    if (!IsGlobalLogClosed()) [[unlikely]] {
        return DispatchTraced(*command, step);
    }
    // No trace lines to write: nothing of this frame but the step is needed around the handler.
    return Dispatch(*command, step);
}

bool CGatewayDCStoCANopen::DispatchTraced(CCommandRoot& command, const SStepContext& step)
{
    TraceCommand(command, m_family.className, false);
    const bool result = Dispatch(command, step);
    TraceCommand(command, m_family.className, true);
    return result;
}

void CGatewayDCStoCANopen::IndexRoutes()
{
    m_routeOfId.fill(0);
    const size_t indexable = std::min<size_t>(m_family.routes.size(), 0xFF);
    for (size_t i = indexable; i-- > 0;) {  // last to first: the first route of an id stays
        const uint32_t id = m_family.routes[i].commandId;
        if (id < k_IndexedIds) {
            m_routeOfId[id] = static_cast<uint8_t>(i + 1);
        }
    }
}

// Dispatch, NodeOf, ExecuteFrameCommand and ExecutePrepared are always inline: every command of
// the device layer passes the first, every object access the others.
[[gnu::always_inline]] inline bool CGatewayDCStoCANopen::Dispatch(CCommandRoot& command, const SStepContext& step)
{
    // The id within the family's group, as a route names it (a route of group + id).
    const uint32_t id = command.GetCommandId() - m_family.group;
    if (id < k_IndexedIds && m_family.routes.size() <= 0xFF) [[likely]] {
        const uint8_t slot = m_routeOfId[id];
        return slot != 0 && Run(m_family.routes[slot - 1U].handler, command, step);
    }
    const auto found = std::find_if(m_family.routes.begin(), m_family.routes.end(),
                                    [&](const SRoute& route) { return route.commandId == id; });
    return found != m_family.routes.end() && Run(found->handler, command, step);
}

bool CGatewayDCStoCANopen::Run(EHandler handler, CCommandRoot& command, const SStepContext& step)
{
    switch (handler) {
    case EHandler::ReadObject:
        return Upload(command, step, false);
    case EHandler::WriteObject:
        return Download(command, step, false);
    case EHandler::InitiateSegmentedRead:
        return Upload(command, step, true);
    case EHandler::InitiateSegmentedWrite:
        return Download(command, step, true);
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
        return FrameCommand(command, step, kRequestCanFrame);
    case EHandler::ReadCANFrame:
        return FrameCommand(command, step, kReadCanFrame);
    case EHandler::SendLSSFrame:
        return FrameCommand(command, step, kSendLssFrame);
    case EHandler::ReadLSSFrame:
        return FrameCommand(command, step, kReadLssFrame);
    }
    return false;
}

bool CGatewayDCStoCANopen::AbortTransfer(CCommandRoot& command, const SStepContext& step)
{
    // No lock: the abort goes out at once and ends this thread's transfer, if it has one.
    const bool arvo = m_family.arvoLayout;
    SOutcome outcome;
    return EndWithAbort(command, step, NodeOf(command, arvo ? 0 : k_NodeFromSetting), ObjectAt(command, arvo ? 1 : 0),
                        outcome);
}

// ---- SDO steps ----

bool CGatewayDCStoCANopen::InitiateSdoDownload(const SStepContext& step, uint8_t node, uint32_t expedited,
                                               uint32_t sizeIndicated, uint8_t unusedBytes, SObject object,
                                               const Data4& data, uint32_t& abortCode, CErrorInfo& errorInfo)
{
    m_keptAnswer.reset();  // a new transfer ends the one before
    m_downloadSegments.Begin(expedited == 0 && sizeIndicated != 0 ? std::optional<uint32_t>(Le32(data)) : std::nullopt);
    CCommand_PS_CANopen* command = PrepareCommand(kInitiateDownload, step);
    if (command == nullptr) {
        return false;
    }
    PutKept(kInitiateDownload, 0, k_SdoClientToServer + node);
    PutKept(kInitiateDownload, 1, k_SdoServerToClient + node);
    PutKept(kInitiateDownload, 2, expedited);
    PutKept(kInitiateDownload, 3, sizeIndicated);
    PutKept(kInitiateDownload, 4, unusedBytes);
    PutKept(kInitiateDownload, 5, object.index);
    PutKept(kInitiateDownload, 6, object.subIndex);
    command->SetParameterData(7, data.data(), static_cast<uint32_t>(data.size()));
    const bool result = ExecutePrepared(*command, step, errorInfo);
    abortCode = Returned<uint32_t>(*command, 3);
    return result;
}

bool CGatewayDCStoCANopen::InitiateExpeditedDownload(const SStepContext& step, uint8_t node, SObject object,
                                                     const Data4& data, uint32_t count, uint32_t& abortCode,
                                                     CErrorInfo& errorInfo)
{
    // The bytes past the value go as zeros, and the size tells the server they are none of it.
    Data4 value{};
    std::copy_n(data.begin(), std::min<uint32_t>(count, sdo::k_ExpeditedMostBytes), value.begin());
    return InitiateSdoDownload(step, node, 1, 1, sdo::ExpeditedUnusedBytes(count), object, value, abortCode,
                               errorInfo);
}

void CGatewayDCStoCANopen::StartDownload(const SStepContext& step, uint8_t node, bool expedited, SObject object,
                                         const Data4& data, uint32_t count, SOutcome& outcome)
{
    if (expedited && !sdo::FitsExpedited(count)) {
        // No server can store what this would send: nothing of a longer value's end, and a size
        // of 0 cannot be told.
        m_keptAnswer.reset();
        outcome.stepOk = true;
        outcome.ownCode = k_Error_BadParameter;
        return;
    }
    outcome.stepOk = expedited ? InitiateExpeditedDownload(step, node, object, data, count, outcome.abortCode,
                                                           outcome.error)
                               : InitiateSdoDownload(step, node, 0, 1, 0, object, data, outcome.abortCode,
                                                     outcome.error);
    outcome.errorCodeReturn = outcome.abortCode;
}

uint32_t CGatewayDCStoCANopen::WriteSegment(const SStepContext& step, uint8_t node,
                                            const CSdoDownloadSegments::SPiece& piece, SOutcome& outcome)
{
    CCommand_PS_CANopen* command = PrepareCommand(kDownloadSegment, step);
    if (command == nullptr) {
        outcome.stepOk = false;
        return 0;
    }
    PutKept(kDownloadSegment, 0, k_SdoClientToServer + node);
    PutKept(kDownloadSegment, 1, k_SdoServerToClient + node);
    PutKept(kDownloadSegment, 2, piece.toggle);
    PutKept(kDownloadSegment, 3, static_cast<uint8_t>(k_SdoSegmentBytes - piece.count));
    PutKept(kDownloadSegment, 4, uint32_t{piece.last ? 1U : 0U});
    command->SetParameterData(5, piece.data.data(), static_cast<uint32_t>(piece.data.size()));
    outcome.stepOk = ExecutePrepared(*command, step, outcome.error);
    outcome.abortCode = Returned<uint32_t>(*command, 2);
    outcome.errorCodeReturn = outcome.abortCode;
    return Returned<uint32_t>(*command, 1) & 1U;
}

CSdoDownloadSegments::SCarried CGatewayDCStoCANopen::WriteDeviceSegment(const SStepContext& step, uint8_t node,
                                                                        uint32_t deviceToggle,
                                                                        const std::vector<uint8_t>& bytes,
                                                                        uint32_t count, bool deviceLast,
                                                                        CSdoDownloadSegments::ETail tail,
                                                                        SOutcome& outcome)
{
    outcome.stepOk = true;  // where every byte is held for the next segment, no step runs
    return m_downloadSegments.Carry(bytes, count, deviceToggle, deviceLast, tail,
                                    [&](const CSdoDownloadSegments::SPiece& piece) {
                                        const uint32_t toggle = WriteSegment(step, node, piece, outcome);
                                        return CSdoDownloadSegments::SAnswer{Answered(outcome), toggle};
                                    });
}

void CGatewayDCStoCANopen::StartUpload(const SStepContext& step, uint8_t node, SObject object, SUploadAnswer& answer,
                                       SOutcome& outcome)
{
    RunInitiateUpload(step, node, object, answer, outcome, true);
}

[[gnu::always_inline]] inline void CGatewayDCStoCANopen::RunInitiateUpload(const SStepContext& step, uint8_t node,
                                                                           SObject object, SUploadAnswer& answer,
                                                                           SOutcome& outcome, bool errorOfSuccess)
{
    m_keptAnswer.reset();  // a new transfer ends the one before
    m_downloadSegments.Begin(std::nullopt);
    CCommand_PS_CANopen* command = PrepareCommand(kInitiateUpload, step);
    if (command == nullptr) {
        return;
    }
    PutKept(kInitiateUpload, 0, k_SdoClientToServer + node);
    PutKept(kInitiateUpload, 1, k_SdoServerToClient + node);
    PutKept(kInitiateUpload, 2, object.index);
    PutKept(kInitiateUpload, 3, object.subIndex);
    outcome.stepOk = ExecutePrepared(*command, step, outcome.error, errorOfSuccess);
    // Read in place, each of a width known here (a value the command lacks stays 0): every
    // object read runs these.
    command->GetReturnParameterData(1, &answer.expedited, sizeof answer.expedited);
    command->GetReturnParameterData(2, &answer.sizeIndicated, sizeof answer.sizeIndicated);
    command->GetReturnParameterData(3, &answer.unusedBytes, sizeof answer.unusedBytes);
    command->GetReturnParameterData(6, answer.data.data(), static_cast<uint32_t>(answer.data.size()));
    command->GetReturnParameterData(7, &answer.abortCode, sizeof answer.abortCode);
    outcome.abortCode = answer.abortCode;
    outcome.errorCodeReturn = answer.abortCode;
}

uint32_t CGatewayDCStoCANopen::AnsweredCount(const SUploadAnswer& answer)
{
    return sdo::ExpeditedCount((answer.sizeIndicated & 1U) != 0, answer.unusedBytes);
}

uint32_t CGatewayDCStoCANopen::KeepExpeditedAnswer(const SUploadAnswer& answer)
{
    SKeptAnswer kept;
    kept.count = static_cast<uint8_t>(AnsweredCount(answer));
    std::copy_n(answer.data.begin(), kept.count, kept.data.begin());
    m_keptAnswer = kept;
    return kept.count;
}

bool CGatewayDCStoCANopen::ServeKeptAnswer(uint32_t toggle, SSegment& segment, SOutcome& outcome)
{
    if (!m_keptAnswer) {
        return false;
    }
    segment = SSegment{};
    segment.toggle = toggle;
    segment.count = m_keptAnswer->count;
    segment.unusedBytes = static_cast<uint8_t>(k_SdoSegmentBytes - segment.count);
    segment.noMoreSegments = 1;
    segment.last = true;
    segment.data = m_keptAnswer->data;
    m_keptAnswer.reset();
    outcome.stepOk = true;
    return true;
}

void CGatewayDCStoCANopen::ReadSegment(const SStepContext& step, uint8_t node, uint32_t toggle, SSegment& segment,
                                       SOutcome& outcome)
{
    if (ServeKeptAnswer(toggle, segment, outcome)) {
        return;  // the initiate's expedited answer held the whole object
    }
    CCommand_PS_CANopen* command = PrepareCommand(kUploadSegment, step);
    if (command == nullptr) {
        return;
    }
    PutKept(kUploadSegment, 0, k_SdoClientToServer + node);
    PutKept(kUploadSegment, 1, k_SdoServerToClient + node);
    PutKept(kUploadSegment, 2, toggle);
    outcome.stepOk = ExecutePrepared(*command, step, outcome.error);
    segment.toggle = Returned<uint32_t>(*command, 1) & 1U;
    segment.unusedBytes = Returned<uint8_t>(*command, 2);
    segment.noMoreSegments = Returned<uint32_t>(*command, 3);
    segment.data = Returned<Data7>(*command, 4);
    segment.abortCode = Returned<uint32_t>(*command, 5);
    segment.last = (segment.noMoreSegments & 1U) != 0;
    outcome.abortCode = segment.abortCode;
    outcome.errorCodeReturn = segment.abortCode;
    if (Answered(outcome)) {
        segment.count = static_cast<uint8_t>(k_SdoSegmentBytes - std::min<uint8_t>(segment.unusedBytes, 7));
    }
}

bool CGatewayDCStoCANopen::AbortSdoTransfer(const SStepContext& step, uint8_t node, SObject object, uint32_t abortCode,
                                            CErrorInfo* errorInfo)
{
    CCommand_PS_CANopen* command = PrepareCommand(kAbort, step);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, k_SdoClientToServer + node);
    Put(*command, 1, object.index);
    Put(*command, 2, object.subIndex);
    Put(*command, 3, abortCode);
    const bool result = step.manager->ExecuteCommand(command, step.handle, step.transaction);
    if (errorInfo != nullptr) {
        command->GetErrorInfo(errorInfo);
    }
    return result;
}

void CGatewayDCStoCANopen::Refuse(const SStepContext& step, SOutcome& outcome, uint8_t node, SObject object,
                                  uint32_t abortCode, uint32_t ownCode)
{
    static_cast<void>(AbortSdoTransfer(step, node, object, abortCode, nullptr));
    outcome.ownCode = ownCode;
}

bool CGatewayDCStoCANopen::EndWithAbort(CCommandRoot& command, const SStepContext& step, std::optional<uint8_t> node,
                                        SObject object, SOutcome& outcome)
{
    m_keptAnswer.reset();
    if (node.has_value()) {
        outcome.stepOk = AbortSdoTransfer(step, *node, object, k_SdoAbortGeneral, &outcome.error);
    }
    outcome.abortCode = k_SdoAbortGeneral;  // the command reports the abort it sent
    Conclude(command, outcome);
    static_cast<void>(Unlock());
    return false;
}

// ---- NMT, CAN and LSS frame steps ----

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

bool CGatewayDCStoCANopen::ReceiveCanFrame(CCommandRoot& command, const SStepContext& step, bool request, int32_t first)
{
    const auto length =
        static_cast<uint8_t>(std::min<uint32_t>(Argument<uint16_t>(command, first + 1), k_DCStoCANopenFrameBytes));
    std::array<uint8_t, 8> data{};
    SOutcome outcome;
    outcome.stepOk = RunReceiveCanFrame(step, request, Argument<uint16_t>(command, first), length,
                                        request ? 0 : Argument<uint32_t>(command, first + 2), data, outcome.error);
    const bool result = FinishFrame(command, outcome);
    command.SetReturnParameterData(1, data.data(), length);
    return result;
}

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

// ---- handler helpers ----

[[gnu::always_inline]] inline uint8_t CGatewayDCStoCANopen::NodeOf(const CCommandRoot& command,
                                                                   int32_t nodeArgument) const
{
    if (nodeArgument != k_NodeFromSetting) {
        return Argument<uint8_t>(command, nodeArgument);  // of a 16-bit argument, its low byte
    }
    return NodeIdOrZero(command);
}

CGatewayDCStoCANopen::SObject CGatewayDCStoCANopen::InitiatedObject(bool upload) const
{
    // The transfer's object is still in the initiate command that opened it.
    const CCommand_PS_CANopen& initiate = *m_commands[upload ? kInitiateUpload : kInitiateDownload];
    return ObjectAt(initiate, upload ? 2 : 5);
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

bool CGatewayDCStoCANopen::FinishFrame(CCommandRoot& command, SOutcome& outcome) const
{
    Conclude(command, outcome);
    SetReturn(command, 0, outcome.result || outcome.ownCode != 0 ? 0U : outcome.error.GetErrorCode());
    return outcome.result;
}

void CGatewayDCStoCANopen::CheckToggle(SOutcome& outcome, bool same, const SStepContext& step, uint8_t node,
                                       SObject open)
{
    if (!Answered(outcome) || same) {
        return;
    }
    switch (m_family.toggleError) {
    case EToggleError::InternalError:
        outcome.ownCode = k_Error_Internal;
        break;
    case EToggleError::Report:
        outcome.ownCode = k_Error_SdoToggle;
        break;
    case EToggleError::AbortAndReport:
        Refuse(step, outcome, node, open, k_Error_SdoToggle, k_Error_SdoToggle);
        outcome.errorCodeReturn = k_Error_SdoToggle;
        break;
    case EToggleError::AbortAndFail:
        Refuse(step, outcome, node, open, k_SdoAbortWithoutCode, k_Error_Internal);
        break;
    }
}

void CGatewayDCStoCANopen::WriteKept(ECommand which, int32_t index, const void* value, uint32_t size, uint32_t held)
{
    SKeptArguments& kept = m_kept[which];
    const auto bit = static_cast<uint8_t>(1U << index);
    kept.known = static_cast<uint8_t>(kept.known & ~bit);
    if (m_commands[which]->SetParameterData(index, value, size)) {
        kept.values[static_cast<size_t>(index)] = held;
        kept.known = static_cast<uint8_t>(kept.known | bit);
    }
}

CCommand_PS_CANopen* CGatewayDCStoCANopen::PrepareCommand(ECommand which, const SStepContext& step)
{
    CCommand_PS_CANopen* command = m_commands[which].get();
    if (step.manager == nullptr || command == nullptr) {
        return nullptr;
    }
    command->ResetStatus();
    // A device command that names a time-out of its own bounds each exchange of its steps by it;
    // one that names none leaves the stack's default to them.
    command->SetTimeout(step.timeoutMs);
    return command;
}

[[gnu::always_inline]] inline bool CGatewayDCStoCANopen::ExecuteFrameCommand(ECommand which, const SStepContext& step,
                                                                             CErrorInfo& errorInfo, bool errorOfSuccess)
{
    CCommand_PS_CANopen* command = m_commands[which].get();
    if (step.manager == nullptr || command == nullptr) {
        return false;
    }
    return ExecutePrepared(*command, step, errorInfo, errorOfSuccess);
}

[[gnu::always_inline]] inline bool CGatewayDCStoCANopen::ExecutePrepared(CCommand_PS_CANopen& command,
                                                                         const SStepContext& step, CErrorInfo& errorInfo,
                                                                         bool errorOfSuccess)
{
    const bool result = step.manager->ExecuteCommand(&command, step.handle, step.transaction);
    if (!result || errorOfSuccess) {
        command.GetErrorInfo(&errorInfo);
    }
    return result;
}

// ---- object access of the families that run these handlers ----

bool CGatewayDCStoCANopen::Upload(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        const uint8_t node = NodeOf(command, m_family.arvoLayout ? 2 : k_NodeFromSetting);
        const SObject object = ObjectAt(command, 0);
        SUploadAnswer answer;
        SOutcome outcome;
        // Nothing reads the outcome's error before the result rule, which replaces that of a
        // step that worked.
        RunInitiateUpload(step, node, object, answer, outcome, false);
        const bool expedited = (answer.expedited & 1U) != 0;
        const bool sizeIndicated = (answer.sizeIndicated & 1U) != 0;
        uint32_t objectLength = sizeIndicated ? Le32(answer.data) : 0U;  // none the server did not indicate
        if (segmented && Answered(outcome) && expedited) {
            objectLength = KeepExpeditedAnswer(answer);
        } else if (!segmented && Answered(outcome) && !expedited) {
            // The server opened a segmented transfer that this command does not follow: end it there.
            Refuse(step, outcome, node, object, k_SdoAbortGeneral, m_family.readAnsweredSegmented);
            outcome.errorCodeReturn = k_SdoAbortGeneral;
        }
        const bool result = Finish(command, outcome);
        if (!segmented) {
            command.SetReturnParameterData(1, answer.data.data(), AnsweredCount(answer));
        } else if (!m_family.arvoLayout) {
            SetReturn(command, 1, objectLength);
        }
        keep = segmented && result;  // the segment reads follow on this thread
        return result;
    });
}

bool CGatewayDCStoCANopen::Download(CCommandRoot& command, const SStepContext& step, bool segmented)
{
    return RunLocked(command, false, [&](bool& keep) {
        const bool arvo = m_family.arvoLayout;
        const uint8_t node = NodeOf(command, arvo ? 2 : k_NodeFromSetting);
        // A shorter "data" is zero-padded to the length.
        const int32_t value = arvo ? 3 : 2;
        const auto length = Argument<uint32_t>(command, value + 1);
        SOutcome outcome;
        StartDownload(step, node, !segmented, ObjectAt(command, 0),
                      InitiateData(command, value, segmented, std::min(length, sdo::k_ExpeditedMostBytes)), length,
                      outcome);
        const bool result = Finish(command, outcome);
        keep = segmented && result;
        return result;
    });
}

bool CGatewayDCStoCANopen::SegmentRead(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, true, [&](bool& keep) {
        const bool arvo = m_family.arvoLayout;
        const uint8_t node = NodeOf(command, arvo ? 0 : k_NodeFromSetting);
        const auto control = Argument<uint8_t>(command, arvo ? 1 : 0);
        const uint32_t toggle = arvo ? (control & k_CountedToggle) >> 6 : control & k_FlagToggle;
        SSegment segment;
        SOutcome outcome;
        ReadSegment(step, node, toggle, segment, outcome);
        const auto returnedControl =
            arvo ? static_cast<uint8_t>((segment.toggle << 6) | segment.count | (segment.last ? 0 : k_CountedMore))
                 : static_cast<uint8_t>(segment.toggle | (segment.last ? k_FlagLast : 0));
        CheckToggle(outcome, segment.toggle == toggle, step, node, InitiatedObject(true));
        const bool result = Finish(command, outcome);
        SetReturn(command, 1, returnedControl);
        if (!arvo) {
            SetReturn(command, 2, static_cast<uint32_t>(segment.count));
        }
        command.SetReturnParameterData(arvo ? 2 : 3, segment.data.data(), segment.count);
        keep = result && !segment.last;  // the next segment follows on this thread
        return result;
    });
}

bool CGatewayDCStoCANopen::SegmentWrite(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, true, [&](bool& keep) {
        const bool arvo = m_family.arvoLayout;
        const uint8_t node = NodeOf(command, arvo ? 0 : k_NodeFromSetting);
        const auto control = Argument<uint8_t>(command, arvo ? 1 : 0);
        const std::vector<uint8_t> data = ArgumentBytes(command, arvo ? 2 : 1);
        // The counted control byte says how many bytes the segment holds, the other one's data does.
        const uint32_t length = arvo ? control & k_CountedCount : static_cast<uint32_t>(data.size());
        const bool last = arvo ? (control & k_CountedMore) == 0 : (control & k_FlagLast) != 0;
        const uint32_t toggle = arvo ? (control & k_CountedToggle) >> 6 : control & k_FlagToggle;
        SOutcome outcome;
        // Told what was taken, the application sends again what was not.
        const CSdoDownloadSegments::SCarried carried = WriteDeviceSegment(
            step, node, toggle, data, length, last, CSdoDownloadSegments::ETail::LeftToTheDevice, outcome);
        CheckToggle(outcome, carried.toggleMatched, step, node, InitiatedObject(false));
        const bool result = Finish(command, outcome);
        SetReturn(command, 1,
                  arvo ? static_cast<uint8_t>((carried.toggle << 6) | carried.count)
                       : static_cast<uint8_t>(carried.toggle | (carried.last ? k_FlagLast : 0)));
        if (!arvo) {
            // The application gateway moves on by what was taken.
            SetReturn(command, 2, result ? carried.count : 0U);
        }
        keep = result && !carried.last;
        return result;
    });
}

// ---- NMT, CAN and LSS frames ----

bool CGatewayDCStoCANopen::SendNMTService(CCommandRoot& command, const SStepContext& step)
{
    return RunLocked(command, false, [&] {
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
        outcome.stepOk = RunNmtService(step, specifier, node, outcome.error);
        return Conclude(command, outcome);
    });
}

bool CGatewayDCStoCANopen::SendCANFrame(CCommandRoot& command, const SStepContext& step)
{
    if (step.manager == nullptr) {
        return false;
    }
    return RunLocked(command, false, [&] {
        const auto length = std::min<uint32_t>(Argument<uint16_t>(command, 1), k_DCStoCANopenFrameBytes);
        SOutcome outcome;
        outcome.stepOk =
            RunSendCanFrame(step, Argument<uint16_t>(command, 0), ArgumentBytes(command, 2, length), outcome.error);
        Conclude(command, outcome);
        if (m_family.sendCanFrameReturnsErrorCode) {
            SetReturn(command, 0, uint32_t{0});
        }
        return outcome.result;
    });
}

bool CGatewayDCStoCANopen::FrameCommand(CCommandRoot& command, const SStepContext& step, ECommand which)
{
    if (step.manager == nullptr) {
        return false;
    }
    return RunLocked(command, false, [&] {
        if (which == kRequestCanFrame || which == kReadCanFrame) {
            return ReceiveCanFrame(command, step, which == kRequestCanFrame, 0);
        }
        SOutcome outcome;
        std::array<uint8_t, 8> data{};
        if (which == kSendLssFrame) {
            outcome.stepOk = RunSendLssFrame(step, ArgumentBytes(command, 0), outcome.error);
            return FinishFrame(command, outcome);
        }
        outcome.stepOk = RunReadLssFrame(step, Argument<uint16_t>(command, 0), data, outcome.error);
        const bool result = FinishFrame(command, outcome);
        command.SetReturnParameterData(1, data.data(), static_cast<uint32_t>(data.size()));
        return result;
    });
}

}  // namespace arvo
