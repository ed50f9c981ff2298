// src/gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "gateways/dcs_ps/SerialReply.h"
#include "util/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_Arvo4ToDravoSerialV2ClassName = "CGatewayArvo4ToDravoSerialV2";
constexpr uint32_t k_Arvo4ToDravoSerialV2AbortTransfer = 0x70016;
constexpr uint32_t k_Arvo4ToDravoSerialV2MaxSegmentBytes = 255;  // the segment's count is one byte
constexpr uint8_t k_Toggle = 0x01;
constexpr uint8_t k_LastSegment = 0x02;
constexpr uint16_t k_Arvo4ToDravoSerialV2ResetNode = 0x81;
constexpr uint16_t k_Arvo4ToDravoSerialV2ResetCommunication = 0x82;

// Opcodes of the requests.
constexpr uint8_t k_Arvo4ToDravoSerialV2OpReadObject = 0x60;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpInitiateSegmentedRead = 0x81;
constexpr uint8_t k_OpSegmentedRead = 0x62;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpWriteObject = 0x68;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpInitiateSegmentedWrite = 0x69;
constexpr uint8_t k_OpSegmentedWrite = 0x6A;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpSendNMTService = 0x70;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpSendLSSFrame = 0x7A;
constexpr uint8_t k_Arvo4ToDravoSerialV2OpReadLSSFrame = 0x7B;

/// Node id, index and subindex: the head of every object request.
std::vector<uint8_t> ObjectAddress(uint8_t nodeId, const CCommandRoot& command)
{
    std::vector<uint8_t> request{nodeId};
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    request.push_back(Argument<uint8_t>(command, 1));
    return request;
}

}  // namespace

const CGatewayArvo4ToDravoSerialV2::SHandler CGatewayArvo4ToDravoSerialV2::k_Handlers[] = {
    {0x70010, &CGatewayArvo4ToDravoSerialV2::ReadObject},
    {0x70011, &CGatewayArvo4ToDravoSerialV2::InitiateSegmentedRead},
    {0x70012, &CGatewayArvo4ToDravoSerialV2::SegmentedRead},
    {0x70013, &CGatewayArvo4ToDravoSerialV2::WriteObject},
    {0x70014, &CGatewayArvo4ToDravoSerialV2::InitiateSegmentedWrite},
    {0x70015, &CGatewayArvo4ToDravoSerialV2::SegmentedWrite},
    {0x70020, &CGatewayArvo4ToDravoSerialV2::SendNMTService},
    {0x70040, &CGatewayArvo4ToDravoSerialV2::SendLSSFrame},
    {0x70041, &CGatewayArvo4ToDravoSerialV2::ReadLSSFrame},
};

CGatewayArvo4ToDravoSerialV2::CGatewayArvo4ToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_Arvo4ToDravoSerialV2ClassName)
{
    CGatewayArvo4ToDravoSerialV2::InitErrorHandling();
}

CGatewayArvo4ToDravoSerialV2::~CGatewayArvo4ToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayArvo4ToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayArvo4ToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayArvo4ToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayArvo4ToDravoSerialV2");
}

bool CGatewayArvo4ToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_Arvo4ToDravoSerialV2AbortTransfer,
        [&] {
            // Ends a segmented transfer: nothing goes to the controller and no status is set.
            const bool ended =
                ExecuteAbortProtocol(m_commands.abort.get(), lowerManager, lowerHandle, transactionHandle);
            Unlock();
            return ended;
        },
        command, lowerManager, lowerHandle, transactionHandle);
}

bool CGatewayArvo4ToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply =
        Exchange(manager, handle, transaction, k_Arvo4ToDravoSerialV2OpReadObject, ObjectAddress(NodeIdOrZero(command), command), 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectAddress(NodeIdOrZero(command), command);
    const std::vector<uint8_t> data = ArgumentBytes(command, 2);
    const size_t used = std::min<size_t>({Argument<uint32_t>(command, 3), 4, data.size()});
    request.insert(request.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(used));
    request.resize(8, 0);
    SReply reply = Exchange(manager, handle, transaction, k_Arvo4ToDravoSerialV2OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, k_Arvo4ToDravoSerialV2OpInitiateSegmentedRead,
                            ObjectAddress(NodeIdOrZero(command), command), 1, 8, k_AnyLength);
    uint32_t completeSize = 0;
    uint8_t count = 0;
    std::vector<uint8_t> data;
    if (reply.TakeLittleEndian(completeSize) && reply.Take(&count, 1)) {
        reply.TakeBytes(count, data);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, completeSize);
    SetReturn(command, 2, static_cast<uint32_t>(count));
    SetReturnBytes(command, 3, data);
    // The rest of the object comes in segments on this thread.
    KeepOrEndTransfer(hold, reply.result && count < completeSize, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::SegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 0);
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentedRead, {control, 0}, 1, 6, 262);
    uint8_t count = 0;
    uint8_t answeredControl = 0;
    std::vector<uint8_t> data;
    if (reply.Take(&count, 1) && reply.Take(&answeredControl, 1)) {
        reply.TakeBytes(count, data);
    }
    reply.CheckToggle(k_Toggle, control, answeredControl);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answeredControl);
    SetReturn(command, 2, static_cast<uint32_t>(count));
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && (answeredControl & k_LastSegment) == 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectAddress(NodeIdOrZero(command), command);
    AppendLittleEndian(request, Argument<uint32_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_Arvo4ToDravoSerialV2OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::SegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 0);
    const std::vector<uint8_t> data = ArgumentBytes(command, 1);
    // A longer segment is cut, not wrapped: the count byte must tell the truth.
    const auto count = static_cast<uint8_t>(std::min<size_t>(data.size(), k_Arvo4ToDravoSerialV2MaxSegmentBytes));
    std::vector<uint8_t> request(size_t{2} + count);
    request[0] = count;
    request[1] = control;
    std::copy_n(data.begin(), count, request.begin() + 2);
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentedWrite, request, 1, 4, 6);
    if (reply.result && reply.bytes.size() != 4 && reply.bytes.size() != 6) {
        reply.Fail(k_Error_SerialV2BadDataSizeReceived);
    }
    uint8_t taken = 0;
    uint8_t answeredControl = 0;
    if (reply.bytes.size() == 6 && reply.Take(&taken, 1)) {
        reply.Take(&answeredControl, 1);
    }
    reply.CheckToggle(k_Toggle, control, answeredControl);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answeredControl);
    SetReturn(command, 2, static_cast<uint32_t>(taken));
    KeepOrEndTransfer(hold, reply.result && (control & k_LastSegment) == 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto specifier = Argument<uint16_t>(command, 1);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, specifier);
    SReply reply = Exchange(manager, handle, transaction, k_Arvo4ToDravoSerialV2OpSendNMTService, request, 0, 0, k_AnyLength);
    if (specifier == k_Arvo4ToDravoSerialV2ResetNode || specifier == k_Arvo4ToDravoSerialV2ResetCommunication) {
        // A controller that resets may not answer at all.
        reply.result = true;
        reply.error.Reset();
    }
    command.SetStatus(reply.result, &reply.error);
    return reply.result;
}

bool CGatewayArvo4ToDravoSerialV2::SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    return SendLssFrameBy(k_Arvo4ToDravoSerialV2OpSendLSSFrame, command, manager, handle, transaction);
}

bool CGatewayArvo4ToDravoSerialV2::ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    return ReadLssFrameBy(k_Arvo4ToDravoSerialV2OpReadLSSFrame, command, manager, handle, transaction);
}

}  // namespace arvo
