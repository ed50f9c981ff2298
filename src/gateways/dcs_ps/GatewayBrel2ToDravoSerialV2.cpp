// src/gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_Brel2ToDravoSerialV2ClassName = "CGatewayBrel2ToDravoSerialV2";
constexpr uint32_t k_Brel2ToDravoSerialV2AbortSegmentedTransfer = 0x30016;
constexpr uint16_t k_Brel2ToDravoSerialV2MaxCanLength = 8;
constexpr size_t k_Brel2ToDravoSerialV2FrameBytes = 8;
constexpr uint8_t k_Brel2ToDravoSerialV2ResetNode = 0x81;
constexpr uint8_t k_Brel2ToDravoSerialV2ResetCommunication = 0x82;

constexpr uint8_t k_Brel2ToDravoSerialV2OpReadObject = 0x40;
constexpr uint8_t k_Brel2ToDravoSerialV2OpInitiateSegmentedRead = 0x41;
constexpr uint8_t k_Brel2ToDravoSerialV2OpSegmentRead = 0x42;
constexpr uint8_t k_Brel2ToDravoSerialV2OpWriteObject = 0x48;
constexpr uint8_t k_Brel2ToDravoSerialV2OpInitiateSegmentedWrite = 0x49;
constexpr uint8_t k_Brel2ToDravoSerialV2OpSegmentWrite = 0x4A;
constexpr uint8_t k_Brel2ToDravoSerialV2OpSendNMTService = 0x4B;
constexpr uint8_t k_Brel2ToDravoSerialV2OpSendCANFrame = 0x50;
constexpr uint8_t k_OpReadCANFrame = 0x51;
constexpr uint8_t k_Brel2ToDravoSerialV2OpSendLSSFrame = 0x54;
constexpr uint8_t k_Brel2ToDravoSerialV2OpReadLSSFrame = 0x55;
constexpr uint8_t k_OpHistGetRange = 0x80;
constexpr uint8_t k_OpHistGetRangeResult = 0x81;

/// Network, node, index and subindex: the head of every object request.
std::vector<uint8_t> Brel2ToDravoSerialV2AddressedObject(const CCommandRoot& command)
{
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    request.push_back(Argument<uint8_t>(command, 1));
    AppendLittleEndian(request, Argument<uint16_t>(command, 2));
    request.push_back(Argument<uint8_t>(command, 3));
    return request;
}

/// The network, the COB-ID and the length (at most 8) of a CAN-frame request.
std::vector<uint8_t> CanFrameRequest(const CCommandRoot& command, uint16_t length)
{
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    AppendLittleEndian(request, length);
    return request;
}

}  // namespace

const CGatewayBrel2ToDravoSerialV2::SHandler CGatewayBrel2ToDravoSerialV2::k_Handlers[] = {
    {0x3000E, &CGatewayBrel2ToDravoSerialV2::SendNMTService},
    {0x30010, &CGatewayBrel2ToDravoSerialV2::ReadObject},
    {0x30011, &CGatewayBrel2ToDravoSerialV2::WriteObject},
    {0x30012, &CGatewayBrel2ToDravoSerialV2::InitiateSegmentedRead},
    {0x30013, &CGatewayBrel2ToDravoSerialV2::InitiateSegmentedWrite},
    {0x30014, &CGatewayBrel2ToDravoSerialV2::SegmentRead},
    {0x30015, &CGatewayBrel2ToDravoSerialV2::SegmentWrite},
    {0x30020, &CGatewayBrel2ToDravoSerialV2::SendCANFrame},
    {0x30021, &CGatewayBrel2ToDravoSerialV2::RequestCANFrame},
    {0x30022, &CGatewayBrel2ToDravoSerialV2::RequestCANFrame},
    {0x30030, &CGatewayBrel2ToDravoSerialV2::SendLSSFrame},
    {0x30031, &CGatewayBrel2ToDravoSerialV2::ReadLSSFrame},
    {0x30040, &CGatewayBrel2ToDravoSerialV2::OpcsHistGetRange},
    {0x30041, &CGatewayBrel2ToDravoSerialV2::OpcsHistGetRangeResult},
};

CGatewayBrel2ToDravoSerialV2::CGatewayBrel2ToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_Brel2ToDravoSerialV2ClassName)
{
    CGatewayBrel2ToDravoSerialV2::InitErrorHandling();
}

CGatewayBrel2ToDravoSerialV2::~CGatewayBrel2ToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayBrel2ToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayBrel2ToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayBrel2ToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayBrel2ToDravoSerialV2");
}

bool CGatewayBrel2ToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_Brel2ToDravoSerialV2AbortSegmentedTransfer,
        [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); }, command, lowerManager,
        lowerHandle, transactionHandle);
}

// ---- object access ----

bool CGatewayBrel2ToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpReadObject, Brel2ToDravoSerialV2AddressedObject(command), 1, 8, 8);
    std::vector<uint8_t> data(4, 0);
    const bool parsed = reply.TakeBytes(4, data);
    if (!parsed) {
        data.assign(4, 0);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    // "Segmented transfer required": the upload is open, its segments follow on this thread.
    KeepOrEndTransfer(hold, reply.controllerCode == k_Error_DeviceSegmentedTransferRequired && parsed, manager,
                      handle, transaction);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = Brel2ToDravoSerialV2AddressedObject(command);
    const std::vector<uint8_t> data = ArgumentBytes(command, 4, 4);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply =
        Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpInitiateSegmentedRead, Brel2ToDravoSerialV2AddressedObject(command), 1, 8, 8);
    uint32_t objectLength = 0;
    reply.TakeLittleEndian(objectLength);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, objectLength);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = Brel2ToDravoSerialV2AddressedObject(command);
    AppendLittleEndian(request, Argument<uint32_t>(command, 4));
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left a transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 0);
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpSegmentRead, {control, 0}, 1, 6, 262);
    uint8_t length = 0;
    uint8_t answeredControl = 0;
    std::vector<uint8_t> data;
    TakeLengthSegment(reply, control, length, answeredControl, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, length);
    SetReturn(command, 2, answeredControl);
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && (answeredControl & k_LengthSegmentEnd) == 0, manager, handle,
                      transaction);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto length = Argument<uint8_t>(command, 0);
    const auto control = Argument<uint8_t>(command, 1);
    std::vector<uint8_t> request{length, control};
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, length);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpSegmentWrite, request, 1, 6, 6);
    uint8_t written = 0;
    uint8_t answeredControl = 0;
    TakeSegmentHeader(reply, control, written, answeredControl);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, written);
    SetReturn(command, 2, answeredControl);
    KeepOrEndTransfer(hold, reply.result && (control & k_LengthSegmentEnd) == 0, manager, handle, transaction);
    return reply.result;
}

// ---- NMT, CAN and LSS ----

bool CGatewayBrel2ToDravoSerialV2::SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto specifier = Argument<uint8_t>(command, 2);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    request.push_back(Argument<uint8_t>(command, 1));
    request.push_back(specifier);
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpSendNMTService, request, 0, 0, k_AnyLength);
    if (specifier == k_Brel2ToDravoSerialV2ResetNode || specifier == k_Brel2ToDravoSerialV2ResetCommunication) {
        // A node that resets may not answer at all.
        reply.result = true;
        reply.error.Reset();
    }
    command.SetStatus(reply.result, &reply.error);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = std::min(Argument<uint16_t>(command, 2), k_Brel2ToDravoSerialV2MaxCanLength);
    std::vector<uint8_t> request = CanFrameRequest(command, length);
    std::vector<uint8_t> data = ArgumentBytes(command, 3, length);
    data.resize(k_Brel2ToDravoSerialV2FrameBytes, 0);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpSendCANFrame, request, 0, 4, k_AnyLength);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager,
                                                   uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // Both the request and the read of a frame go by one opcode; the read's timeout is the stack's.
    const auto length = std::min(Argument<uint16_t>(command, 2), k_Brel2ToDravoSerialV2MaxCanLength);
    SReply reply = Exchange(manager, handle, transaction, k_OpReadCANFrame, CanFrameRequest(command, length), 0,
                            4u + length, k_AnyLength);
    std::vector<uint8_t> data;
    reply.TakeBytes(length, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    if (length > 0) {
        SetReturnBytes(command, 1, data);
    }
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    const std::vector<uint8_t> data = ArgumentBytes(command, 1, k_Brel2ToDravoSerialV2FrameBytes);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpSendLSSFrame, request, 0, 4, k_AnyLength);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    SReply reply = Exchange(manager, handle, transaction, k_Brel2ToDravoSerialV2OpReadLSSFrame, request, 0, 12, k_AnyLength);
    std::vector<uint8_t> data;
    if (!reply.TakeBytes(k_Brel2ToDravoSerialV2FrameBytes, data)) {
        data.assign(k_Brel2ToDravoSerialV2FrameBytes, 0);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

// ---- history ----

bool CGatewayBrel2ToDravoSerialV2::OpcsHistGetRange(CCommandRoot& command, CLayerManagerBase* manager,
                                                    uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto count = Argument<uint16_t>(command, 0);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, count);
    const std::vector<uint8_t> ids = ArgumentBytes(command, 1, size_t{2} * count);
    request.insert(request.end(), ids.begin(), ids.end());
    SReply reply = Exchange(manager, handle, transaction, k_OpHistGetRange, request, 0, 8, k_AnyLength);
    uint32_t size = 0;
    reply.TakeLittleEndian(size);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, size);
    return reply.result;
}

bool CGatewayBrel2ToDravoSerialV2::OpcsHistGetRangeResult(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto size = Argument<uint16_t>(command, 1);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint32_t>(command, 0));
    AppendLittleEndian(request, size);
    request.push_back(Argument<uint8_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_OpHistGetRangeResult, request, 0, 0, k_AnyLength);
    // The answer is cut or padded to the code and the history data asked for.
    std::vector<uint8_t> data;
    if (reply.result) {
        reply.bytes.resize(size_t{4} + size, 0);
        reply.TakeLittleEndian(reply.controllerCode);
        reply.TakeBytes(size, data);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.result || reply.controllerCode != 0 ? reply.controllerCode : 0U);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

}  // namespace arvo
