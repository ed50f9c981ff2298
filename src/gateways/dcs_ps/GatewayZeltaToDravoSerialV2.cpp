// src/gateways/dcs_ps/GatewayZeltaToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h"

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_ClassName = "CGatewayZeltaToDravoSerialV2";
constexpr uint32_t k_AbortSegmentedTransfer = 0x40016;

constexpr uint8_t k_OpReadObject = 0x60;
constexpr uint8_t k_OpWriteObject = 0x68;
constexpr uint8_t k_OpInitiateSegmentedRead = 0x61;
constexpr uint8_t k_OpInitiateSegmentedWrite = 0x69;
constexpr uint8_t k_OpSegmentRead = 0x62;
constexpr uint8_t k_OpSegmentWrite = 0x6A;

// Code, length byte, control byte and at most 255 data bytes, padded to whole words.
constexpr uint32_t k_MaxSegmentAnswer = 4 + 2 + 255 + 1;

}  // namespace

const CGatewayZeltaToDravoSerialV2::SHandler CGatewayZeltaToDravoSerialV2::k_Handlers[] = {
    {0x40010, &CGatewayZeltaToDravoSerialV2::ReadObject},
    {0x40011, &CGatewayZeltaToDravoSerialV2::WriteObject},
    {0x40012, &CGatewayZeltaToDravoSerialV2::InitiateSegmentedRead},
    {0x40013, &CGatewayZeltaToDravoSerialV2::InitiateSegmentedWrite},
    {0x40014, &CGatewayZeltaToDravoSerialV2::SegmentRead},
    {0x40015, &CGatewayZeltaToDravoSerialV2::SegmentWrite},
};

CGatewayZeltaToDravoSerialV2::CGatewayZeltaToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_ClassName)
{
    CGatewayZeltaToDravoSerialV2::InitErrorHandling();
}

CGatewayZeltaToDravoSerialV2::~CGatewayZeltaToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayZeltaToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayZeltaToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayZeltaToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayZeltaToDravoSerialV2");
}

bool CGatewayZeltaToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_AbortSegmentedTransfer,
        [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); }, command, lowerManager, lowerHandle,
        transactionHandle);
}

bool CGatewayZeltaToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::vector<uint8_t> request =
        NodeObjectRequest(Argument<uint8_t>(command, 0), Argument<uint16_t>(command, 1), Argument<uint8_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_OpReadObject, request, 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayZeltaToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request =
        NodeObjectRequest(Argument<uint8_t>(command, 0), Argument<uint16_t>(command, 1), Argument<uint8_t>(command, 2));
    AppendExpeditedValue(request, ArgumentBytes(command, 3), Argument<uint32_t>(command, 4));
    SReply reply = Exchange(manager, handle, transaction, k_OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayZeltaToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::vector<uint8_t> request =
        NodeObjectRequest(Argument<uint8_t>(command, 0), Argument<uint16_t>(command, 1), Argument<uint8_t>(command, 2));
    // A refusing controller may answer with its code alone; a success must bring the length.
    SReply reply = Exchange(manager, handle, transaction, k_OpInitiateSegmentedRead, request, 1, 4, k_AnyLength);
    uint32_t objectLength = 0;
    if (reply.controllerCode == 0) {
        reply.TakeLittleEndian(objectLength);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, objectLength);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayZeltaToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request =
        NodeObjectRequest(Argument<uint8_t>(command, 0), Argument<uint16_t>(command, 1), Argument<uint8_t>(command, 2));
    AppendLittleEndian(request, Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, k_OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayZeltaToDravoSerialV2::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    // The application layer puts the segment's control byte into the second argument.
    const auto control = Argument<uint8_t>(command, 1);
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentRead, {control, 0}, 1, 4, k_MaxSegmentAnswer);
    uint8_t length = 0;
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    TakeLengthSegment(reply, control, length, answered, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, length);
    SetReturn(command, 2, answered);
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && (answered & k_LengthSegmentEnd) == 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayZeltaToDravoSerialV2::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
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
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentWrite, request, 1, 4, 6);
    uint8_t written = 0;
    uint8_t answered = 0;
    TakeSegmentHeader(reply, control, written, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, written);
    SetReturn(command, 2, answered);
    KeepOrEndTransfer(hold, reply.result && (control & k_LengthSegmentEnd) == 0, manager, handle, transaction);
    return reply.result;
}

}  // namespace arvo
