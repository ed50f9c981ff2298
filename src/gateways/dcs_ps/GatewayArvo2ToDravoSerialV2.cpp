// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h"

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_ClassName = "CGatewayArvo2ToDravoSerialV2";
constexpr uint32_t k_AbortSegmentedTransfer = 0x20016;
constexpr uint16_t k_MaxCanLength = 8;
constexpr size_t k_FrameBytes = 8;
constexpr uint16_t k_ResetNode = 0x81;
constexpr uint16_t k_ResetCommunication = 0x82;

constexpr uint8_t k_OpSendNMTService = 0x0E;
constexpr uint8_t k_OpReadObject = 0x10;
constexpr uint8_t k_OpWriteObject = 0x11;
constexpr uint8_t k_OpInitiateSegmentedRead = 0x12;
constexpr uint8_t k_OpInitiateSegmentedWrite = 0x13;
constexpr uint8_t k_OpSegmentRead = 0x14;
constexpr uint8_t k_OpSegmentWrite = 0x15;
constexpr uint8_t k_OpSendCANFrame = 0x20;
constexpr uint8_t k_OpRequestCANFrame = 0x21;
constexpr uint8_t k_OpSendLSSFrame = 0x30;
constexpr uint8_t k_OpReadLSSFrame = 0x31;

/// Index, subindex and the command's node id: the head of every object request.
std::vector<uint8_t> AddressedObject(const CCommandRoot& command)
{
    return {static_cast<uint8_t>(Argument<uint16_t>(command, 0)),
            static_cast<uint8_t>(Argument<uint16_t>(command, 0) >> 8), Argument<uint8_t>(command, 1),
            Argument<uint8_t>(command, 2)};
}

}  // namespace

const CGatewayArvo2ToDravoSerialV2::SHandler CGatewayArvo2ToDravoSerialV2::k_Handlers[] = {
    {0x2000E, &CGatewayArvo2ToDravoSerialV2::SendNMTService},
    {0x20010, &CGatewayArvo2ToDravoSerialV2::ReadObject},
    {0x20011, &CGatewayArvo2ToDravoSerialV2::WriteObject},
    {0x20012, &CGatewayArvo2ToDravoSerialV2::InitiateSegmentedRead},
    {0x20013, &CGatewayArvo2ToDravoSerialV2::InitiateSegmentedWrite},
    {0x20014, &CGatewayArvo2ToDravoSerialV2::SegmentRead},
    {0x20015, &CGatewayArvo2ToDravoSerialV2::SegmentWrite},
    {0x20020, &CGatewayArvo2ToDravoSerialV2::SendCANFrame},
    {0x20021, &CGatewayArvo2ToDravoSerialV2::RequestCANFrame},
    {0x20022, &CGatewayArvo2ToDravoSerialV2::RequestCANFrame},
    {0x20030, &CGatewayArvo2ToDravoSerialV2::SendLSSFrame},
    {0x20031, &CGatewayArvo2ToDravoSerialV2::ReadLSSFrame},
};

CGatewayArvo2ToDravoSerialV2::CGatewayArvo2ToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_ClassName)
{
    CGatewayArvo2ToDravoSerialV2::InitErrorHandling();
}

CGatewayArvo2ToDravoSerialV2::~CGatewayArvo2ToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayArvo2ToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayArvo2ToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayArvo2ToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayArvo2ToDravoSerialV2");
}

bool CGatewayArvo2ToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_AbortSegmentedTransfer,
        [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); }, command, lowerManager, lowerHandle,
        transactionHandle);
}

bool CGatewayArvo2ToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, k_OpReadObject, AddressedObject(command), 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = AddressedObject(command);
    AppendExpeditedValue(request, ArgumentBytes(command, 3), Argument<uint32_t>(command, 4));
    SReply reply = Exchange(manager, handle, transaction, k_OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SReply reply = Exchange(manager, handle, transaction, k_OpInitiateSegmentedRead, AddressedObject(command), 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = AddressedObject(command);
    AppendLittleEndian(request, Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, k_OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 1);
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentRead, {control, 0}, 1, 5, 68);
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    TakeReadSegment(reply, control, answered, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    SetReturnBytes(command, 2, data);
    KeepOrEndTransfer(hold, reply.result && (answered & k_SegmentMore) != 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 1);
    std::vector<uint8_t> request{control};
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, control & k_SegmentCount);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_OpSegmentWrite, request, 1, 6, 6);
    uint8_t answered = 0;
    TakeWrittenSegment(reply, control, answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, answered);
    KeepOrEndTransfer(hold, reply.result && (answered & k_SegmentMore) != 0, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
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
    SReply reply = Exchange(manager, handle, transaction, k_OpSendNMTService, request, 0, 0, k_AnyLength);
    if (specifier == k_ResetNode || specifier == k_ResetCommunication) {
        // A controller that resets may not answer at all.
        reply.result = true;
        reply.error.Reset();
    }
    command.SetStatus(reply.result, &reply.error);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = std::min(Argument<uint16_t>(command, 1), k_MaxCanLength);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    std::vector<uint8_t> data = ArgumentBytes(command, 2);
    data.resize(std::min<size_t>(data.size(), length));
    data.resize(k_FrameBytes, 0);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_OpSendCANFrame, request, 0, 4, k_AnyLength);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                   uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = std::min(Argument<uint16_t>(command, 1), k_MaxCanLength);
    std::vector<uint8_t> request;
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    AppendLittleEndian(request, length);
    SReply reply = Exchange(manager, handle, transaction, k_OpRequestCANFrame, request, 0, 4, k_AnyLength);
    std::vector<uint8_t> data;
    if (reply.controllerCode == 0 && !reply.TakeBytes(length, data)) {
        data.clear();
    }
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvo2ToDravoSerialV2::SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    return SendLssFrameBy(k_OpSendLSSFrame, command, manager, handle, transaction);
}

bool CGatewayArvo2ToDravoSerialV2::ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    return ReadLssFrameBy(k_OpReadLSSFrame, command, manager, handle, transaction);
}

}  // namespace arvo
