// src/gateways/dcs_ps/GatewayArvoToDravoSerialV1.cpp
#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"

#include "catalogue/Command_PS_DravoSerialV1.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "gateways/dcs_ps/SerialReply.h"

#include <algorithm>
#include <limits>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr size_t k_AnyLength = std::numeric_limits<size_t>::max();
constexpr uint32_t k_FirstGenerationCodeBase = 0x0F000000;
constexpr uint8_t k_MoreSegments = 0x80;
constexpr uint8_t k_ArvoToDravoSerialV1Toggle = 0x40;
constexpr uint8_t k_SegmentLength = 0x3F;
constexpr size_t k_MaxFirstSegmentBytes = 54;  // 27 words beside the request's five head words
constexpr uint16_t k_MaxCanBytes = 8;

/// Index, subindex and node id: the head of every 32-bit object request.
std::vector<uint8_t> ObjectAddress(const CCommandRoot& command)
{
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    request.push_back(Argument<uint8_t>(command, 1));
    request.push_back(Argument<uint8_t>(command, 2));
    return request;
}

/// The pad byte of an odd write: a signed value's sign continues into it.
uint8_t PadByte(int32_t signedDataType, uint8_t lastByte)
{
    return signedDataType != 0 && (lastByte & 0x80) != 0 ? 0xFF : 0x00;
}

}  // namespace

// The answer of one exchange, with the controller's code as far as it was read, and the stack it
// came through, which Finish tells of an answer refused here.
struct CGatewayArvoToDravoSerialV1::SReply : SSerialReply {
    CLayerManagerBase* manager = nullptr;
    uint64_t handle = 0;
    uint64_t transaction = 0;
};

struct CGatewayArvoToDravoSerialV1::SHandler {
    uint32_t id;  // within the family's group
    uint8_t families;
    bool (CGatewayArvoToDravoSerialV1::*run)(CCommandRoot&, CLayerManagerBase*, uint64_t, uint64_t);
};

namespace {
constexpr uint8_t k_ArvoToDravoSerialV1Arvo = 1;
constexpr uint8_t k_ArvoToDravoSerialV1Arvo2 = 2;
constexpr uint8_t k_Both = k_ArvoToDravoSerialV1Arvo | k_ArvoToDravoSerialV1Arvo2;
}  // namespace

// The rows both generations serve are named by the ARVO set's ids, which the first ARVO's own agree with.
static_assert(k_DcsArvoV1_SendNMTService == k_DcsArvo_SendNMTService &&
              k_DcsArvoV1_ReadObject == k_DcsArvo_ReadObject && k_DcsArvoV1_WriteObject == k_DcsArvo_WriteObject &&
              k_DcsArvoV1_InitiateSegmentedRead == k_DcsArvo_InitiateSegmentedRead &&
              k_DcsArvoV1_InitiateSegmentedWrite == k_DcsArvo_InitiateSegmentedWrite &&
              k_DcsArvoV1_SegmentRead == k_DcsArvo_SegmentRead && k_DcsArvoV1_SegmentWrite == k_DcsArvo_SegmentWrite &&
              k_DcsArvoV1_AbortSegmentedTransfer == k_DcsArvo_AbortSegmentedTransfer &&
              k_DcsArvoV1_SendCANFrame == k_DcsArvo_SendCANFrame &&
              k_DcsArvoV1_RequestCANFrame == k_DcsArvo_RequestCANFrame &&
              k_DcsArvoV1_ReadCANFrame == k_DcsArvo_ReadCANFrame);

const CGatewayArvoToDravoSerialV1::SHandler CGatewayArvoToDravoSerialV1::k_Handlers[] = {
    {k_DcsArvoV1_ReadODObject, k_ArvoToDravoSerialV1Arvo, &CGatewayArvoToDravoSerialV1::ReadODObject},
    {k_DcsArvoV1_ReadODObjectNextSegment, k_ArvoToDravoSerialV1Arvo,
     &CGatewayArvoToDravoSerialV1::ReadODObjectNextSegment},
    {k_DcsArvoV1_WriteODObject, k_ArvoToDravoSerialV1Arvo, &CGatewayArvoToDravoSerialV1::WriteODObject},
    {k_DcsArvoV1_WriteODObjectNextSegment, k_ArvoToDravoSerialV1Arvo,
     &CGatewayArvoToDravoSerialV1::WriteODObjectNextSegment},
    {k_DcsArvo_SendNMTService, k_Both, &CGatewayArvoToDravoSerialV1::SendNMTService},
    {k_DcsArvo_ReadObject, k_Both, &CGatewayArvoToDravoSerialV1::ReadObject},
    {k_DcsArvo_WriteObject, k_Both, &CGatewayArvoToDravoSerialV1::WriteObject},
    {k_DcsArvo_InitiateSegmentedRead, k_Both, &CGatewayArvoToDravoSerialV1::InitiateSegmentedRead},
    {k_DcsArvo_InitiateSegmentedWrite, k_Both, &CGatewayArvoToDravoSerialV1::InitiateSegmentedWrite},
    {k_DcsArvo_SegmentRead, k_Both, &CGatewayArvoToDravoSerialV1::SegmentRead},
    {k_DcsArvo_SegmentWrite, k_Both, &CGatewayArvoToDravoSerialV1::SegmentWrite},
    {k_DcsArvo_SendCANFrame, k_Both, &CGatewayArvoToDravoSerialV1::SendCANFrame},
    {k_DcsArvo_RequestCANFrame, k_Both, &CGatewayArvoToDravoSerialV1::RequestCANFrame},
    // ReadCANFrame is served as RequestCANFrame: its timeout does not enter the request.
    {k_DcsArvo_ReadCANFrame, k_Both, &CGatewayArvoToDravoSerialV1::RequestCANFrame},
    {k_DcsArvo_SendLSSFrame, k_ArvoToDravoSerialV1Arvo2, &CGatewayArvoToDravoSerialV1::SendLSSFrame},
    {k_DcsArvo_ReadLSSFrame, k_ArvoToDravoSerialV1Arvo2, &CGatewayArvoToDravoSerialV1::ReadLSSFrame},
};

CGatewayArvoToDravoSerialV1::CGatewayArvoToDravoSerialV1()
    : CGatewayArvoToDravoSerialV1(EFamily::Arvo, "CGatewayArvoToDravoSerialV1")
{}

CGatewayArvoToDravoSerialV1::CGatewayArvoToDravoSerialV1(EFamily family, std::string_view className)
    : m_family(family), m_className(className), m_commands(CreateSerialV1Commands())
{
    CGatewayArvoToDravoSerialV1::InitErrorHandling();
}

bool CGatewayArvoToDravoSerialV1::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, std::string(m_className.substr(1)));
}

bool CGatewayArvoToDravoSerialV1::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command,
                                   {m_commands.protocol.get(), m_commands.sendFrame.get(), m_commands.abort.get()});
}

bool CGatewayArvoToDravoSerialV1::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                 uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, m_className, false);
    // A device command that names a time-out of its own (what remains of its caller's) has its
    // exchanges bounded by it; one that names none leaves the stack's default to them.
    m_commands.protocol->SetTimeout(command->GetTimeout());
    m_commands.sendFrame->SetTimeout(command->GetTimeout());
    const uint32_t group = m_family == EFamily::Arvo2 ? k_DcsGroup_Arvo2 : 0;
    const uint32_t id = command->GetCommandId();
    const bool inGroup = id >= group && id - group <= 0xFF;
    const uint32_t localId = id - group;
    bool result = false;
    if (inGroup && localId == k_DcsArvo_AbortSegmentedTransfer) {
        // Ends a segmented transfer: nothing goes to the controller and no status is set.
        result = ExecuteSerialV1AbortProtocol(m_commands.abort.get(), lowerManager, lowerHandle, transactionHandle);
        Unlock();
    } else if (inGroup) {
        const auto family = static_cast<uint8_t>(m_family);
        const auto found = std::find_if(std::begin(k_Handlers), std::end(k_Handlers), [&](const SHandler& handler) {
            return handler.id == localId && (handler.families & family) != 0;
        });
        if (found != std::end(k_Handlers)) {
            result = (this->*found->run)(*command, lowerManager, lowerHandle, transactionHandle);
        }
    }
    TraceCommand(*command, m_className, true);
    return result;
}

CGatewayArvoToDravoSerialV1::SReply CGatewayArvoToDravoSerialV1::Exchange(CLayerManagerBase* manager, uint64_t handle,
                                                                          uint64_t transaction, uint8_t opCode,
                                                                          const std::vector<uint8_t>& request,
                                                                          uint8_t keepLock, size_t minLength,
                                                                          size_t maxLength)
{
    SReply reply;
    const CErrorHandling* handling = GetErrorHandling();
    reply.producer = handling != nullptr ? handling->GetErrorProducer() : nullptr;
    reply.badDataCode = k_Error_SerialV1BadData;
    reply.manager = manager;
    reply.handle = handle;
    reply.transaction = transaction;
    reply.result = ExecuteSerialV1Request(m_commands.protocol.get(), manager, handle, transaction, opCode, request,
                                          keepLock, reply.bytes, reply.error);
    reply.CheckLength(minLength, maxLength);
    return reply;
}

bool CGatewayArvoToDravoSerialV1::SendOnly(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                           uint64_t transaction, uint8_t opCode, const std::vector<uint8_t>& request,
                                           bool succeedAnyway)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo error;
    bool result = SendSerialV1Frame(m_commands.sendFrame.get(), manager, handle, transaction, opCode, request, error);
    if (succeedAnyway) {
        result = true;  // a controller that resets may not acknowledge at all
        error.Reset();
    }
    command.SetStatus(result, &error);
    return result;
}

void CGatewayArvoToDravoSerialV1::Finish(CCommandRoot& command, SReply& reply, uint32_t deviceCodeBase) const
{
    if (reply.refused) [[unlikely]] {
        // Before the transfer ends: its end lets other exchanges on the port in.
        RefuseAnswer(m_commands.refuse.get(), reply.manager, reply.handle, reply.transaction);
    }
    if (reply.result && reply.controllerCode != 0) {
        reply.error.SetError(deviceCodeBase + reply.controllerCode, nullptr);  // the controller's own code
        reply.result = false;
    }
    command.SetStatus(reply.result, &reply.error);
}

void CGatewayArvoToDravoSerialV1::KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager,
                                                    uint64_t handle, uint64_t transaction)
{
    if (!hold.KeepIf(more)) {
        static_cast<void>(ExecuteSerialV1AbortProtocol(m_commands.abort.get(), manager, handle, transaction));
    }
}

// 32-bit object commands.

bool CGatewayArvoToDravoSerialV1::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                             uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, 0x10, ObjectAddress(command), 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    if (reply.TakeLittleEndian(reply.controllerCode)) {
        reply.TakeBytes(4, data);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectAddress(command);
    const size_t used = std::min<size_t>({Argument<uint32_t>(command, 4), 4, command.GetParameterLength(3)});
    const std::vector<uint8_t> data = ArgumentBytes(command, 3, used);
    request.insert(request.end(), data.begin(), data.end());
    request.resize(8, 0);
    SReply reply = Exchange(manager, handle, transaction, 0x11, request, 0, 4, 4);
    reply.TakeLittleEndian(reply.controllerCode);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                        uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, 0x12, ObjectAddress(command), 1, 4, 4);
    reply.TakeLittleEndian(reply.controllerCode);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    // The segments follow on this thread.
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectAddress(command);
    AppendLittleEndian(request, Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, 0x13, request, 1, 4, 4);
    reply.TakeLittleEndian(reply.controllerCode);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 1);
    SReply reply = Exchange(manager, handle, transaction, 0x14, {control, 0}, 1, 5, 68);
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    if (reply.TakeLittleEndian(reply.controllerCode) && reply.Take(&answered, 1)) {
        // The length bits never claim more than the answer carries.
        const auto count = static_cast<uint8_t>(std::min<size_t>(answered & k_SegmentLength, reply.Remaining()));
        answered = static_cast<uint8_t>((answered & ~k_SegmentLength) | count);
        reply.TakeBytes(count, data);
    }
    reply.CheckToggle(k_ArvoToDravoSerialV1Toggle, control, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    SetReturnBytes(command, 2, data);
    KeepOrEndTransfer(hold, reply.result && (answered & k_MoreSegments) != 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 1);
    std::vector<uint8_t> request{control};
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, control & k_SegmentLength);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, 0x15, request, 1, 6, 6);
    uint8_t answered = 0;
    if (reply.TakeLittleEndian(reply.controllerCode)) {
        reply.Take(&answered, 1);
    }
    reply.CheckToggle(k_ArvoToDravoSerialV1Toggle, control, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    KeepOrEndTransfer(hold, reply.result && (control & k_MoreSegments) != 0, manager, handle, transaction);
    return reply.result;
}

// First-generation object commands: 16-bit words, 16-bit device codes.

bool CGatewayArvoToDravoSerialV1::ReadODObjectStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                   uint64_t transaction, uint8_t opCode,
                                                   const std::vector<uint8_t>& request, uint16_t bytesToRead)
{
    CGatewayLockHold hold(*this, &command);  // re-entrant: a next segment finds it held
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, opCode, request, 1, 0, k_AnyLength);
    uint16_t deviceCode = 0;
    uint16_t segmented = 0;
    uint16_t words = 0;
    std::vector<uint8_t> data;
    if (reply.TakeLittleEndian(deviceCode) && reply.TakeLittleEndian(segmented) && reply.TakeLittleEndian(words)) {
        const size_t count = std::min<size_t>({2u * size_t{words}, reply.Remaining(), bytesToRead});
        reply.TakeBytes(count, data);
    }
    reply.controllerCode = deviceCode;
    Finish(command, reply, k_FirstGenerationCodeBase);
    SetReturn(command, 0, deviceCode);
    SetReturn(command, 1, segmented);
    SetReturn(command, 2, static_cast<uint16_t>(data.size()));
    SetReturnBytes(command, 3, data);
    // The next segment follows on this thread.
    KeepOrEndTransfer(hold, reply.result && segmented != 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::ReadODObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    std::vector<uint8_t> request;
    for (const int32_t index : {0, 1, 2}) {
        AppendLittleEndian(request, Argument<uint16_t>(command, index));
    }
    return ReadODObjectStep(command, manager, handle, transaction, 0x0A, request, Argument<uint16_t>(command, 3));
}

bool CGatewayArvoToDravoSerialV1::ReadODObjectNextSegment(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    return ReadODObjectStep(command, manager, handle, transaction, 0x0B, {0, 0}, Argument<uint16_t>(command, 1));
}

bool CGatewayArvoToDravoSerialV1::WriteODObjectStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                    uint64_t transaction, uint8_t opCode, std::vector<uint8_t> request,
                                                    std::vector<uint8_t> data, int32_t signedDataType)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const bool padded = data.size() % 2 != 0;
    if (padded) {
        data.push_back(PadByte(signedDataType, data.back()));
    }
    AppendLittleEndian(request, static_cast<uint16_t>(data.size() / 2));
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, opCode, request, 1, 0, k_AnyLength);
    uint16_t deviceCode = 0;
    uint16_t segmented = 0;
    uint16_t words = 0;
    if (reply.TakeLittleEndian(deviceCode) && reply.TakeLittleEndian(segmented)) {
        reply.TakeLittleEndian(words);
    }
    reply.controllerCode = deviceCode;
    Finish(command, reply, k_FirstGenerationCodeBase);
    const int written = 2 * words - (padded && words > 0 ? 1 : 0);
    SetReturn(command, 0, deviceCode);
    SetReturn(command, 1, segmented);
    SetReturn(command, 2, static_cast<uint16_t>(written));
    KeepOrEndTransfer(hold, reply.result && segmented != 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::WriteODObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    const auto total = Argument<uint16_t>(command, 3);
    std::vector<uint8_t> data = ArgumentBytes(command, 5, total);
    data.resize(std::min(data.size(), k_MaxFirstSegmentBytes));
    std::vector<uint8_t> request;
    for (const int32_t index : {0, 1, 2}) {
        AppendLittleEndian(request, Argument<uint16_t>(command, index));
    }
    AppendLittleEndian(request, static_cast<uint16_t>((total + 1u) / 2u));
    return WriteODObjectStep(command, manager, handle, transaction, 0x0C, std::move(request), std::move(data),
                             Argument<int32_t>(command, 6));
}

bool CGatewayArvoToDravoSerialV1::WriteODObjectNextSegment(CCommandRoot& command, CLayerManagerBase* manager,
                                                           uint64_t handle, uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    std::vector<uint8_t> data = ArgumentBytes(command, 2, Argument<uint16_t>(command, 1));
    return WriteODObjectStep(command, manager, handle, transaction, 0x0D, {}, std::move(data),
                             Argument<int32_t>(command, 3));
}

// Send-only and frame commands.

bool CGatewayArvoToDravoSerialV1::SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transaction)
{
    const auto specifier = Argument<uint16_t>(command, 1);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, specifier);
    return SendOnly(command, manager, handle, transaction, 0x0E, request,
                    specifier == k_Nmt_ResetNode || specifier == k_Nmt_ResetCommunication);
}

bool CGatewayArvoToDravoSerialV1::SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    const auto length = std::min(Argument<uint16_t>(command, 1), k_MaxCanBytes);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    std::vector<uint8_t> data = ArgumentBytes(command, 2, length);
    data.resize(k_MaxCanBytes, 0);
    request.insert(request.end(), data.begin(), data.end());
    return SendOnly(command, manager, handle, transaction, 0x20, request);
}

bool CGatewayArvoToDravoSerialV1::RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = std::min(Argument<uint16_t>(command, 1), k_MaxCanBytes);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    SReply reply = Exchange(manager, handle, transaction, 0x21, request, 0, 0, k_AnyLength);
    std::vector<uint8_t> data(length, 0);
    if (reply.TakeLittleEndian(reply.controllerCode) && !reply.TakeBytes(length, data)) {
        data.assign(length, 0);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvoToDravoSerialV1::SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    const size_t given = std::min<size_t>(command.GetParameterLength(0), 8);
    std::vector<uint8_t> request = ArgumentBytes(command, 0, given);
    request.resize(8, 0);
    return SendOnly(command, manager, handle, transaction, 0x30, request);
}

bool CGatewayArvoToDravoSerialV1::ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    SReply reply = Exchange(manager, handle, transaction, 0x31, request, 0, 0, k_AnyLength);
    std::vector<uint8_t> data(8, 0);
    if (reply.TakeLittleEndian(reply.controllerCode) && !reply.TakeBytes(8, data)) {
        data.assign(8, 0);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

}  // namespace arvo
