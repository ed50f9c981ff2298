// src/gateways/dcs_ps/GatewayPeliraToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_PeliraToDravoSerialV2ClassName = "CGatewayPeliraToDravoSerialV2";
constexpr uint32_t k_AbortTransfer = 0x60016;

constexpr uint8_t k_PeliraToDravoSerialV2OpReadObject = 0x60;
constexpr uint8_t k_PeliraToDravoSerialV2OpWriteObject = 0x68;
constexpr uint8_t k_PeliraToDravoSerialV2OpInitiateSegmentedRead = 0x61;
constexpr uint8_t k_PeliraToDravoSerialV2OpInitiateSegmentedWrite = 0x69;
constexpr uint8_t k_PeliraToDravoSerialV2OpSegmentRead = 0x62;
constexpr uint8_t k_PeliraToDravoSerialV2OpSegmentWrite = 0x6A;

// Code, length byte, control byte and at most 255 data bytes, padded to whole words.
constexpr uint32_t k_MaxSegmentBytes = 255;
constexpr uint32_t k_MaxSegmentAnswer = 4 + 2 + k_MaxSegmentBytes + 1;

}  // namespace

const CGatewayPeliraToDravoSerialV2::SHandler CGatewayPeliraToDravoSerialV2::k_Handlers[] = {
    {0x60010, &CGatewayPeliraToDravoSerialV2::ReadObject},
    {0x60011, &CGatewayPeliraToDravoSerialV2::WriteObject},
    {0x60012, &CGatewayPeliraToDravoSerialV2::InitiateSegmentedRead},
    {0x60013, &CGatewayPeliraToDravoSerialV2::InitiateSegmentedWrite},
    {0x60014, &CGatewayPeliraToDravoSerialV2::SegmentRead},
    {0x60015, &CGatewayPeliraToDravoSerialV2::SegmentWrite},
};

CGatewayPeliraToDravoSerialV2::CGatewayPeliraToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_PeliraToDravoSerialV2ClassName)
{
    CGatewayPeliraToDravoSerialV2::InitErrorHandling();
}

CGatewayPeliraToDravoSerialV2::~CGatewayPeliraToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayPeliraToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayPeliraToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayPeliraToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayPeliraToDravoSerialV2");
}

bool CGatewayPeliraToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                   uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_AbortTransfer, [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); },
        command, lowerManager, lowerHandle, transactionHandle);
}

bool CGatewayPeliraToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply =
        Argument<uint8_t>(command, 3) != 0
            ? Refused(k_Error_FunctionNotSupported)
            : Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpReadObject,
                       NodeObjectRequest(0, Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)), 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayPeliraToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = NodeObjectRequest(0, Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1));
    AppendExpeditedValue(request, ArgumentBytes(command, 2), Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayPeliraToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // A refusing controller may answer with its code alone; a success brings the complete size,
    // then optionally a count byte and the object's first data.
    SReply reply = Argument<uint8_t>(command, 3) != 0
                       ? Refused(k_Error_FunctionNotSupported)
                       : Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpInitiateSegmentedRead,
                                  NodeObjectRequest(1, Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)),
                                  1, 4, k_AnyLength);
    uint32_t completeSize = 0;
    uint8_t count = 0;
    std::vector<uint8_t> data;
    if (reply.controllerCode == 0 && reply.TakeLittleEndian(completeSize) && reply.Remaining() > 0) {
        reply.Take(&count, 1);
        count = static_cast<uint8_t>(std::min<size_t>(count, reply.Remaining()));  // only the bytes that came
        reply.TakeBytes(count, data);
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, completeSize);
    SetReturn(command, 2, uint32_t{count});
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && count < completeSize, manager, handle, transaction);
    return reply.result;
}

bool CGatewayPeliraToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                           uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = NodeObjectRequest(0, Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1));
    AppendLittleEndian(request, Argument<uint32_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, k_MaxSegmentBytes);
    SetReturn(command, 2, uint32_t{0});
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayPeliraToDravoSerialV2::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = static_cast<uint8_t>(Argument<uint8_t>(command, 0) & k_LengthSegmentToggle);
    SReply reply = Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpSegmentRead, {control, 0}, 1, 4, k_MaxSegmentAnswer);
    uint8_t length = 0;
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    TakeLengthSegment(reply, control, length, answered, data);
    Finish(command, reply);
    const bool more = (answered & k_LengthSegmentEnd) == 0;
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, static_cast<uint8_t>(more));
    SetReturn(command, 2, uint32_t{length});
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && more, manager, handle, transaction);
    return reply.result;
}

bool CGatewayPeliraToDravoSerialV2::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const bool more = (Argument<uint8_t>(command, 1) & 1) != 0;
    const auto toggle = static_cast<uint8_t>(Argument<uint8_t>(command, 0) & k_LengthSegmentToggle);
    const auto length = static_cast<uint8_t>(std::min<uint32_t>(Argument<uint32_t>(command, 2), k_MaxSegmentBytes));
    // Bit 1 carries the more-segments flag, as this controller reads it in a written segment.
    const auto control = static_cast<uint8_t>((more ? k_LengthSegmentEnd : 0) | toggle);
    std::vector<uint8_t> request{length, control};
    const std::vector<uint8_t> data = ArgumentBytes(command, 3, length);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_PeliraToDravoSerialV2OpSegmentWrite, request, 1, 4, 6);
    uint8_t written = 0;
    uint8_t answered = 0;
    TakeSegmentHeader(reply, control, written, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, uint32_t{written});
    KeepOrEndTransfer(hold, reply.result && more, manager, handle, transaction);
    return reply.result;
}

}  // namespace arvo
