// src/gateways/dcs_ps/GatewayVoskToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_VoskToDravoSerialV2ClassName = "CGatewayVoskToDravoSerialV2";
constexpr uint32_t k_VoskToDravoSerialV2AbortTransfer = 0x80016;
constexpr size_t k_VoskToDravoSerialV2MaxSegmentBytes = 255;  // the segment's count is one byte
// Code, count, control byte and the data, rounded up to the whole 16-bit words a frame carries.
constexpr uint32_t k_VoskToDravoSerialV2MaxSegmentAnswer = 6 + k_VoskToDravoSerialV2MaxSegmentBytes + 1;
constexpr size_t k_MaxCanBytes = 8;
constexpr uint16_t k_ResetNode = 0x81;
constexpr uint16_t k_ResetCommunication = 0x82;

// Opcodes of the requests.
constexpr uint8_t k_VoskToDravoSerialV2OpReadObject = 0x60;
constexpr uint8_t k_VoskToDravoSerialV2OpInitiateSegmentedRead = 0x81;
constexpr uint8_t k_OpSegmentedRead = 0x62;
constexpr uint8_t k_VoskToDravoSerialV2OpWriteObject = 0x68;
constexpr uint8_t k_VoskToDravoSerialV2OpInitiateSegmentedWrite = 0x69;
constexpr uint8_t k_OpSegmentedWrite = 0x6A;
constexpr uint8_t k_OpSendNMTService = 0x70;
constexpr uint8_t k_OpSendCANFrame = 0x71;
constexpr uint8_t k_OpRequestCANFrame = 0x72;
constexpr uint8_t k_OpSendLSSFrame = 0x7A;
constexpr uint8_t k_OpReadLSSFrame = 0x7B;

}  // namespace

const CGatewayVoskToDravoSerialV2::SHandler CGatewayVoskToDravoSerialV2::k_Handlers[] = {
    {0x80010, &CGatewayVoskToDravoSerialV2::ReadObject},
    {0x80011, &CGatewayVoskToDravoSerialV2::InitiateSegmentedRead},
    {0x80012, &CGatewayVoskToDravoSerialV2::SegmentedRead},
    {0x80013, &CGatewayVoskToDravoSerialV2::WriteObject},
    {0x80014, &CGatewayVoskToDravoSerialV2::InitiateSegmentedWrite},
    {0x80015, &CGatewayVoskToDravoSerialV2::SegmentedWrite},
    {0x80020, &CGatewayVoskToDravoSerialV2::SendNMTService},
    {0x80030, &CGatewayVoskToDravoSerialV2::SendCANFrame},
    {0x80031, &CGatewayVoskToDravoSerialV2::RequestCANFrame},
    {0x80032, &CGatewayVoskToDravoSerialV2::RequestCANFrame},
    {0x80040, &CGatewayVoskToDravoSerialV2::SendLSSFrame},
    {0x80041, &CGatewayVoskToDravoSerialV2::ReadLSSFrame},
};

CGatewayVoskToDravoSerialV2::CGatewayVoskToDravoSerialV2() : CGatewayVoskToDravoSerialV2(k_VoskToDravoSerialV2ClassName)
{}

CGatewayVoskToDravoSerialV2::CGatewayVoskToDravoSerialV2(std::string_view className)
    : CGatewayDCStoDravoSerialV2(className)
{
    CGatewayVoskToDravoSerialV2::InitErrorHandling();
}

CGatewayVoskToDravoSerialV2::~CGatewayVoskToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayVoskToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayVoskToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayVoskToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayVoskToDravoSerialV2");
}

uint8_t CGatewayVoskToDravoSerialV2::RequestNodeId(const CCommandRoot& command) const
{
    return NodeIdOrZero(command);
}

bool CGatewayVoskToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                 uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_VoskToDravoSerialV2AbortTransfer, [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); },
        command, lowerManager, lowerHandle, transactionHandle);
}

bool CGatewayVoskToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                             uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(
        manager, handle, transaction, k_VoskToDravoSerialV2OpReadObject,
        NodeObjectRequest(RequestNodeId(command), Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)), 0, 8,
        8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request =
        NodeObjectRequest(RequestNodeId(command), Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1));
    AppendExpeditedValue(request, ArgumentBytes(command, 2), Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, k_VoskToDravoSerialV2OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                        uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(
        manager, handle, transaction, k_VoskToDravoSerialV2OpInitiateSegmentedRead,
        NodeObjectRequest(RequestNodeId(command), Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1)), 1, 8,
        k_AnyLength);
    uint32_t completeSize = 0;
    uint8_t count = 0;
    std::vector<uint8_t> data;
    // A count past the answer's end fails the step instead of reading beyond it.
    if (reply.TakeLittleEndian(completeSize) && reply.controllerCode == 0 && reply.Take(&count, 1)) {
        reply.TakeBytes(count, data);
    }
    Finish(command, reply);
    if (!reply.result) {
        count = 0;
        data.clear();
    }
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, completeSize);
    SetReturn(command, 2, uint32_t{count});
    SetReturnBytes(command, 3, data);
    // The rest of the object comes in segments on this thread.
    KeepOrEndTransfer(hold, reply.result && count < completeSize, manager, handle, transaction);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::SegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 0);
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentedRead, {control, 0}, 1, 6, k_VoskToDravoSerialV2MaxSegmentAnswer);
    uint8_t count = 0;
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    if (reply.Take(&count, 1) && reply.Take(&answered, 1) && reply.controllerCode == 0) {
        reply.TakeBytes(count, data);
    }
    reply.CheckToggle(k_LengthSegmentToggle, control, answered);
    Finish(command, reply);
    if (!reply.result) {
        count = 0;
        data.clear();
    }
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    SetReturn(command, 2, uint32_t{count});
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && (answered & k_LengthSegmentEnd) == 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request =
        NodeObjectRequest(RequestNodeId(command), Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1));
    AppendLittleEndian(request, Argument<uint32_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_VoskToDravoSerialV2OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::SegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 0);
    const std::vector<uint8_t> data = ArgumentBytes(command, 1);
    // A longer segment is cut, not wrapped: the count byte must tell the truth.
    const auto count = static_cast<uint8_t>(std::min(data.size(), k_VoskToDravoSerialV2MaxSegmentBytes));
    std::vector<uint8_t> request{count, control};
    request.insert(request.end(), data.begin(), data.begin() + count);
    // The answer is always the code, the count taken and the control byte.
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentedWrite, request, 1, 6, 6);
    uint8_t taken = 0;
    uint8_t answered = 0;
    if (reply.Take(&taken, 1)) {
        reply.Take(&answered, 1);
    }
    reply.CheckToggle(k_LengthSegmentToggle, control, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    SetReturn(command, 2, uint32_t{reply.result ? taken : uint8_t{0}});
    KeepOrEndTransfer(hold, reply.result && (control & k_LengthSegmentEnd) == 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto specifier = Argument<uint16_t>(command, 0);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, uint16_t{RequestNodeId(command)});
    AppendLittleEndian(request, specifier);
    SReply reply = Exchange(manager, handle, transaction, k_OpSendNMTService, request, 0, 0, k_AnyLength);
    if (specifier == k_ResetNode || specifier == k_ResetCommunication) {
        // A drive that resets may not answer at all.
        reply.result = true;
        reply.error.Reset();
    }
    command.SetStatus(reply.result, &reply.error);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = static_cast<uint16_t>(std::min<size_t>(Argument<uint16_t>(command, 1), k_MaxCanBytes));
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    std::vector<uint8_t> data = ArgumentBytes(command, 2);
    data.resize(std::min<size_t>(data.size(), length));
    data.resize(k_MaxCanBytes, 0);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_OpSendCANFrame, request, 0, 4, k_AnyLength);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // "ReadCANFrame" has a "timeout" as well; the request carries none.
    const auto length = static_cast<uint16_t>(std::min<size_t>(Argument<uint16_t>(command, 1), k_MaxCanBytes));
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    SReply reply = Exchange(manager, handle, transaction, k_OpRequestCANFrame, request, 0, 4, k_AnyLength);
    std::vector<uint8_t> data;
    if (reply.controllerCode == 0) {
        reply.TakeBytes(length, data);  // a frame shorter than asked fails with the short-answer code
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    if (length > 0 && reply.result) {
        SetReturnBytes(command, 1, data);
    }
    return reply.result;
}

bool CGatewayVoskToDravoSerialV2::SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    return SendLssFrameBy(k_OpSendLSSFrame, command, manager, handle, transaction);
}

bool CGatewayVoskToDravoSerialV2::ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    return ReadLssFrameBy(k_OpReadLSSFrame, command, manager, handle, transaction);
}

}  // namespace arvo
