// src/gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h"

#include "core/CommandRoot.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_Arvo3ToDravoSerialV2ClassName = "CGatewayArvo3ToDravoSerialV2";
constexpr uint32_t k_AbortTransfer = 0x50016;
constexpr uint32_t k_MaxSegmentBytes = 63;

constexpr uint8_t k_Arvo3ToDravoSerialV2OpReadObject = 0x10;
constexpr uint8_t k_Arvo3ToDravoSerialV2OpWriteObject = 0x11;
constexpr uint8_t k_Arvo3ToDravoSerialV2OpInitiateSegmentedRead = 0x12;
constexpr uint8_t k_Arvo3ToDravoSerialV2OpInitiateSegmentedWrite = 0x13;
constexpr uint8_t k_Arvo3ToDravoSerialV2OpSegmentRead = 0x14;
constexpr uint8_t k_Arvo3ToDravoSerialV2OpSegmentWrite = 0x15;

}  // namespace

const CGatewayArvo3ToDravoSerialV2::SHandler CGatewayArvo3ToDravoSerialV2::k_Handlers[] = {
    {0x50010, &CGatewayArvo3ToDravoSerialV2::ReadObject},
    {0x50011, &CGatewayArvo3ToDravoSerialV2::WriteObject},
    {0x50012, &CGatewayArvo3ToDravoSerialV2::InitiateSegmentedRead},
    {0x50013, &CGatewayArvo3ToDravoSerialV2::InitiateSegmentedWrite},
    {0x50014, &CGatewayArvo3ToDravoSerialV2::SegmentRead},
    {0x50015, &CGatewayArvo3ToDravoSerialV2::SegmentWrite},
};

CGatewayArvo3ToDravoSerialV2::CGatewayArvo3ToDravoSerialV2() : CGatewayDCStoDravoSerialV2(k_Arvo3ToDravoSerialV2ClassName)
{
    CGatewayArvo3ToDravoSerialV2::InitErrorHandling();
}

CGatewayArvo3ToDravoSerialV2::~CGatewayArvo3ToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayArvo3ToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayArvo3ToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayArvo3ToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayArvo3ToDravoSerialV2");
}

bool CGatewayArvo3ToDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    return Dispatch(
        *this, k_Handlers, k_AbortTransfer, [&] { return AbortTransfer(lowerManager, lowerHandle, transactionHandle); },
        command, lowerManager, lowerHandle, transactionHandle);
}

bool CGatewayArvo3ToDravoSerialV2::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::vector<uint8_t> request =
        ObjectRequest(Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), 0);
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpReadObject, request, 0, 8, 8);
    std::vector<uint8_t> data(4, 0);
    reply.TakeBytes(4, data);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturnBytes(command, 1, data);
    return reply.result;
}

bool CGatewayArvo3ToDravoSerialV2::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectRequest(Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), 0);
    AppendExpeditedValue(request, ArgumentBytes(command, 2), Argument<uint32_t>(command, 3));
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpWriteObject, request, 0, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayArvo3ToDravoSerialV2::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager,
                                                         uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::vector<uint8_t> request =
        ObjectRequest(Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), 0);
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpInitiateSegmentedRead, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, uint32_t{0});  // the size comes with the segments
    SetReturn(command, 2, uint32_t{0});
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo3ToDravoSerialV2::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectRequest(Argument<uint16_t>(command, 0), Argument<uint8_t>(command, 1), 0);
    AppendLittleEndian(request, Argument<uint32_t>(command, 2));
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpInitiateSegmentedWrite, request, 1, 4, 4);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, k_MaxSegmentBytes);
    SetReturn(command, 2, uint32_t{0});
    KeepOrEndTransfer(hold, reply.result, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo3ToDravoSerialV2::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transaction)
{
    if (!IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    const auto toggle = static_cast<uint8_t>(Argument<uint8_t>(command, 0) & 1);
    const auto control = static_cast<uint8_t>((toggle << 6) | (Argument<uint32_t>(command, 1) & k_SegmentCount));
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpSegmentRead, {control, 0}, 1, 5, 68);
    uint8_t answered = 0;
    std::vector<uint8_t> data;
    TakeReadSegment(reply, control, answered, data);
    Finish(command, reply);
    const bool more = (answered & k_SegmentMore) != 0;
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, static_cast<uint8_t>(more));
    SetReturn(command, 2, static_cast<uint32_t>(data.size()));
    SetReturnBytes(command, 3, data);
    KeepOrEndTransfer(hold, reply.result && more, manager, handle, transaction);
    return reply.result;
}

bool CGatewayArvo3ToDravoSerialV2::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                uint64_t transaction)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const bool more = (Argument<uint8_t>(command, 1) & 1) != 0;
    const auto toggle = static_cast<uint8_t>(Argument<uint8_t>(command, 0) & 1);
    const auto count = static_cast<uint8_t>(Argument<uint32_t>(command, 2) & k_SegmentCount);
    std::vector<uint8_t> request{static_cast<uint8_t>((more ? k_SegmentMore : 0) | (toggle << 6) | count)};
    const std::vector<uint8_t> data = ArgumentBytes(command, 3, count);
    request.insert(request.end(), data.begin(), data.end());
    SReply reply = Exchange(manager, handle, transaction, k_Arvo3ToDravoSerialV2OpSegmentWrite, request, 1, 6, 6);
    uint8_t answered = 0;
    TakeWrittenSegment(reply, request[0], answered);
    Finish(command, reply);
    SetReturn(command, 0, reply.controllerCode);
    SetReturn(command, 1, static_cast<uint32_t>(answered & k_SegmentCount));
    KeepOrEndTransfer(hold, reply.result && more, manager, handle, transaction);
    return reply.result;
}

}  // namespace arvo
