// src/gateways/ps_dcs/GatewayCANopenToDeviceBase.cpp
#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

#include "catalogue/SdoExpedited.h"
#include "constants/CiaObjects.h"
#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayCANopenToI.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/Log.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr uint32_t k_SdoClientToServer = 0x600;
constexpr uint32_t k_SdoNodeCount = 0x80;
constexpr size_t k_CanSegmentBytes = 7;
constexpr uint16_t k_CanPassive = 0x8120;
constexpr uint8_t k_MaxErrorFieldEntries = 254;  // the error field's largest subindex
constexpr uint16_t k_StatuswordFault = 0x0008;
constexpr uint16_t k_FaultReset = 0x0080;

template <class Value>
Value CANopenToDeviceBaseArgument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index));
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

template <class Value>
void CANopenToDeviceBasePut(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

void CANopenToDeviceBasePutBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

template <class Value>
void CANopenToDeviceBaseSetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof(value));
}

void SetReturnBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < std::min(count, bytes.size()); ++i) {
        value |= uint32_t(bytes[i]) << (8 * i);
    }
    return value;
}

std::vector<uint8_t> Word(uint16_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// Holds the gateway lock for one handler; a thread already inside a segmented transfer keeps its
// hold when the handler ends, so that an NMT or CAN-frame command between segments does not end it.
class CHandlerLock {
public:
    explicit CHandlerLock(CGateway& gateway) : m_gateway(gateway), m_heldBefore(gateway.IsLocked())
    {
        m_gateway.Lock();
    }
    ~CHandlerLock()
    {
        if (!m_heldBefore && !m_kept) {
            m_gateway.Unlock();
        }
    }
    CHandlerLock(const CHandlerLock&) = delete;
    CHandlerLock& operator=(const CHandlerLock&) = delete;

    // The transfer goes on with the next command of this thread.
    void Keep() { m_kept = true; }
    // The transfer is over: the lock goes, also when the thread held it before.
    void End()
    {
        m_gateway.Unlock();
        m_kept = true;
    }

private:
    CGateway& m_gateway;
    bool m_heldBefore;
    bool m_kept = false;
};

}  // namespace

CGatewayCANopenToDeviceBase::CGatewayCANopenToDeviceBase(std::string_view className, uint32_t chunkSize)
    : m_className(className), m_initialChunkSize(chunkSize), m_chunkSize(chunkSize)
{
    SetLayers(k_Layer_Protocol, k_Layer_Device);
}

CGatewayCANopenToDeviceBase::~CGatewayCANopenToDeviceBase() = default;

void CGatewayCANopenToDeviceBase::CreateCommands()
{
    for (size_t role = 0; role < m_commands.size(); ++role) {
        m_commands[role] = MakeCommand(static_cast<ERole>(role));
    }
}

std::optional<uint8_t> CGatewayCANopenToDeviceBase::GetNodeIdFromCobId(uint32_t cobId)
{
    if (cobId < k_SdoClientToServer || cobId - k_SdoClientToServer >= k_SdoNodeCount) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(cobId - k_SdoClientToServer);
}

bool CGatewayCANopenToDeviceBase::ProcessCommand(CCommandRoot* command, CLayerManagerBase* deviceManager,
                                                 uint64_t deviceHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, deviceManager)) {
        return false;
    }
    const uint32_t id = command->GetCommandId();
    Trace(*command, false);
    SCall call{deviceManager, deviceHandle, transactionHandle, {}};
    bool result = false;
    if (Handles(id)) {
        switch (id) {
        case k_Command_CANopenInitiateSdoDownload:
            result = InitiateSdoDownload(*command, call);
            break;
        case k_Command_CANopenDownloadSdoSegment:
            result = DownloadSdoSegment(*command, call);
            break;
        case k_Command_CANopenInitiateSdoUpload:
            result = InitiateSdoUpload(*command, call);
            break;
        case k_Command_CANopenUploadSdoSegment:
            result = UploadSdoSegment(*command, call);
            break;
        case k_Command_CANopenAbortSdoTransfer:
            result = AbortSdoTransfer(*command, call);
            break;
        case k_Command_CANopenNetworkIndication:
            result = NetworkIndication(*command, call);
            break;
        case k_Command_CANopenSendNmtService:
            result = SendNmtService(*command, call);
            break;
        case k_Command_CANopenSendCanFrame:
            result = SendCanFrame(*command, call);
            break;
        case k_Command_CANopenRequestCanFrame:
            result = RequestCanFrame(*command, call);
            break;
        case k_Command_CANopenSendLssFrame:
            result = SendLssFrame(*command, call);
            break;
        case k_Command_CANopenReadLssFrame:
            result = ReadLssFrame(*command, call);
            break;
        case k_Command_CANopenReadCanFrame:
            result = ReadCanFrame(*command, call);
            break;
        case k_Command_CANopenCleanupCommunication:
            result = CleanupCommunication(*command, call);
            break;
        default: break;
        }
    }
    Trace(*command, true);
    return result;
}

void CGatewayCANopenToDeviceBase::Trace(const CCommandRoot& command, bool outputLine) const
{
    command.WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_Layer_Protocol), m_className,
                       outputLine);
}

bool CGatewayCANopenToDeviceBase::ShouldTrySegmentedUpload(const CErrorInfo& /*readError*/) const
{
    return true;
}

bool CGatewayCANopenToDeviceBase::ReadOpenedSegmentedUpload(const CErrorInfo& /*readError*/) const
{
    return false;
}

bool CGatewayCANopenToDeviceBase::LookUpRoute(uint32_t /*commandId*/, const CCommandRoot& /*command*/, SCall& /*call*/)
{
    return true;
}

int32_t CGatewayCANopenToDeviceBase::PutRoute(CCommandRoot& /*target*/, const SCall& /*call*/) const
{
    return 0;
}

std::optional<uint8_t> CGatewayCANopenToDeviceBase::TransferNode(uint32_t cobId) const
{
    return GetNodeIdFromCobId(cobId);
}

bool CGatewayCANopenToDeviceBase::NetworkIndication(CCommandRoot& /*command*/, SCall& /*call*/)
{
    return true;
}

bool CGatewayCANopenToDeviceBase::InitLayerParameterStack(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    for (const auto& lower : m_commands) {
        if (lower != nullptr) {
            HandDownLayerParameters(*command, *lower);
        }
    }
    return true;
}

void CGatewayCANopenToDeviceBase::HandDownLayerParameters(const CCommandRoot& command, CCommandRoot& target) const
{
    target.SetLowerLayerParameterStack(command.GetLayerParameterStack(), k_Layer_Protocol);
}

bool CGatewayCANopenToDeviceBase::Run(SCall& call, CCommandRoot& command) const
{
    if (call.manager == nullptr) {
        call.error.Reset();
        return false;
    }
    command.ResetStatus();
    const bool result = call.manager->ExecuteCommand(&command, call.handle, call.transaction);
    if (const CErrorInfo* stored = command.GetStoredErrorInfo(); stored != nullptr && stored->HasError()) {
        call.error.Assign(*stored);
    } else {
        call.error.Reset();
    }
    return result;
}

void CGatewayCANopenToDeviceBase::SetOwnError(SCall& call, uint32_t code) const
{
    call.error.SetError(code, nullptr);
}

void CGatewayCANopenToDeviceBase::Finish(CCommandRoot& command, bool result, const SCall& call) const
{
    command.SetStatus(result, call.error.HasError() ? &call.error : nullptr);
}

void CGatewayCANopenToDeviceBase::RefuseCobId(CCommandRoot& command, SCall& call) const
{
    SetOwnError(call, k_Error_BadParameter);
    Finish(command, false, call);
}

bool CGatewayCANopenToDeviceBase::RefuseRoute(CCommandRoot& command, const SCall& call) const
{
    Finish(command, false, call);
    return false;
}

uint8_t CGatewayCANopenToDeviceBase::GetGatewayNodeId(const SCall& call)
{
    uint8_t node = 0;
    if (call.manager == nullptr ||
        !call.manager->GetParameterData(k_Layer_Device, call.handle, k_NodeId, &node, sizeof node, nullptr)) {
        return 0;
    }
    return node;
}

// ---- transfer buffer ----

void CGatewayCANopenToDeviceBase::ClearTransferBuffer()
{
    m_transfer.clear();
    m_transfer.shrink_to_fit();
    m_readPosition = 0;
    m_finished = false;
}

bool CGatewayCANopenToDeviceBase::AppendTransferData(const uint8_t* bytes, size_t count, bool finished)
{
    if (count == 0) {
        return false;
    }
    m_transfer.insert(m_transfer.end(), bytes, bytes + count);
    m_finished = finished;
    return true;
}

// ---- SDO download ----

bool CGatewayCANopenToDeviceBase::InitiateSdoDownload(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    const auto cobId = CANopenToDeviceBaseArgument<uint32_t>(command, 0);
    const auto answerCobId = CANopenToDeviceBaseArgument<uint32_t>(command, 1);
    const bool expedited = CANopenToDeviceBaseArgument<uint8_t>(command, 2) != 0;
    const bool sizeIndicated = CANopenToDeviceBaseArgument<uint8_t>(command, 3) != 0;
    const auto nonValid = std::min<size_t>(CANopenToDeviceBaseArgument<uint8_t>(command, 4), 4);
    const auto index = CANopenToDeviceBaseArgument<uint16_t>(command, 5);
    const auto subIndex = CANopenToDeviceBaseArgument<uint8_t>(command, 6);
    std::vector<uint8_t> data = ArgumentBytes(command, 7);

    CANopenToDeviceBaseSetReturn(command, 0, answerCobId);
    CANopenToDeviceBaseSetReturn(command, 1, index);
    CANopenToDeviceBaseSetReturn(command, 2, subIndex);
    ClearTransferBuffer();
    const bool routed = LookUpRoute(k_Command_CANopenInitiateSdoDownload, command, call);
    const std::optional<uint8_t> node = routed ? TransferNode(cobId) : std::nullopt;
    if (!node) {
        if (routed) {
            RefuseCobId(command, call);
        } else {
            RefuseRoute(command, call);
        }
        CANopenToDeviceBaseSetReturn(command, 3, call.error.GetErrorCode());
        TransferHoldEnds();
        lock.End();
        return false;
    }
    const size_t count = sizeIndicated ? std::min(4 - nonValid, data.size()) : std::min<size_t>(data.size(), 4);
    bool result = false;
    bool segmented = false;
    if (expedited && !sdo::FitsExpedited(count)) {
        SetOwnError(call, k_Error_BadParameter);  // no size of 0 reaches the device: it would store none or zeros
    } else if (expedited) {
        data.resize(count);
        result = DeviceWriteObject(call, *Command(ERole::WriteObject), index, subIndex, *node, data);
    } else if (sizeIndicated && count >= 4) {
        result = DeviceInitiateSegmentedWrite(call, index, subIndex, *node, LittleEndian(data, 4));
        m_toggle = 0;
        m_chunkSize = m_initialChunkSize;
        m_transferNode = *node;
        segmented = result;
    } else {
        SetOwnError(call, k_Error_Internal);
    }
    CANopenToDeviceBaseSetReturn(command, 3, call.error.GetErrorCode());
    Finish(command, result, call);
    if (segmented) {
        lock.Keep();
    } else {
        TransferHoldEnds();
        lock.End();
    }
    return result;
}

bool CGatewayCANopenToDeviceBase::DownloadSdoSegment(CCommandRoot& command, SCall& call)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer
    }
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    const auto cobId = CANopenToDeviceBaseArgument<uint32_t>(command, 0);
    const auto nonValid = std::min<size_t>(CANopenToDeviceBaseArgument<uint8_t>(command, 3), k_CanSegmentBytes);
    const bool noMoreSegments = CANopenToDeviceBaseArgument<uint8_t>(command, 4) != 0;
    const std::vector<uint8_t> segment = ArgumentBytes(command, 5);
    CANopenToDeviceBaseSetReturn(command, 0, CANopenToDeviceBaseArgument<uint32_t>(command, 1));
    CANopenToDeviceBaseSetReturn(command, 1, CANopenToDeviceBaseArgument<uint8_t>(command, 2));  // the caller's toggle, unchanged

    bool result = false;
    bool complete = false;
    if (!LookUpRoute(k_Command_CANopenDownloadSdoSegment, command, call)) {
        // the lookup's error stands
    } else if (!TransferNode(cobId)) {
        SetOwnError(call, k_Error_BadParameter);
    } else if (!AppendTransferData(segment.data(), std::min(k_CanSegmentBytes - nonValid, segment.size()),
                                   noMoreSegments)) {
        SetOwnError(call, k_Error_BadParameter);  // a segment without data bytes
    } else {
        result = PassOnChunks(call, m_transferNode, complete);
    }
    CANopenToDeviceBaseSetReturn(command, 2, call.error.GetErrorCode());
    Finish(command, result, call);
    if (!result || complete) {
        ClearTransferBuffer();
        TransferHoldEnds();
        lock.End();
    }
    return result;
}

bool CGatewayCANopenToDeviceBase::PassOnChunks(SCall& call, uint8_t node, bool& complete)
{
    complete = false;
    while (m_readPosition < m_transfer.size()) {
        const size_t remaining = m_transfer.size() - m_readPosition;
        size_t count = 0;
        bool last = false;
        if (remaining > m_chunkSize) {
            count = m_chunkSize;
        } else if (remaining == m_chunkSize) {
            count = m_chunkSize;
            last = m_finished;
        } else if (m_finished) {
            count = remaining;
            last = true;
        } else {
            return true;  // wait for the next CAN segment
        }
        const auto from = m_transfer.begin() + static_cast<std::ptrdiff_t>(m_readPosition);
        const std::vector<uint8_t> chunk(from, from + static_cast<std::ptrdiff_t>(count));
        m_readPosition += count;
        if (GetLockingMode() != 0) {
            SetOwnError(call, k_Error_CommandAbortedByUser);
            return false;
        }
        uint32_t taken = 0;
        const bool written = DeviceSegmentWrite(call, node, chunk, last, taken);
        m_toggle ^= 1;
        if (!written) {
            return false;
        }
        if (taken == 0) {
            // Nothing would ever move again: end the transfer instead of buffering forever.
            SetOwnError(call, k_Error_CommandFailed);
            return false;
        }
        if (taken < count) {
            // The device took less: the rest goes again first, in chunks it can take. A last
            // chunk taken in part is not the end yet.
            m_readPosition -= count - taken;
            m_chunkSize = taken;
            continue;
        }
        if (last) {
            complete = true;
            return true;
        }
    }
    return true;
}

// ---- SDO upload ----

bool CGatewayCANopenToDeviceBase::InitiateSdoUpload(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    const auto cobId = CANopenToDeviceBaseArgument<uint32_t>(command, 0);
    const auto index = CANopenToDeviceBaseArgument<uint16_t>(command, 2);
    const auto subIndex = CANopenToDeviceBaseArgument<uint8_t>(command, 3);
    CANopenToDeviceBaseSetReturn(command, 0, CANopenToDeviceBaseArgument<uint32_t>(command, 1));
    CANopenToDeviceBaseSetReturn(command, 2, uint8_t{0});
    CANopenToDeviceBaseSetReturn(command, 3, uint8_t{0});
    CANopenToDeviceBaseSetReturn(command, 4, index);
    CANopenToDeviceBaseSetReturn(command, 5, subIndex);
    ClearTransferBuffer();

    std::vector<uint8_t> data;
    bool expedited = false;
    bool sizeIndicated = false;
    bool result = false;
    const bool routed = LookUpRoute(k_Command_CANopenInitiateSdoUpload, command, call);
    const std::optional<uint8_t> node = routed ? TransferNode(cobId) : std::nullopt;
    if (!routed) {
        // the lookup's error stands
    } else if (!node) {
        SetOwnError(call, k_Error_BadParameter);
    } else if (DeviceReadObject(call, *Command(ERole::ReadObject), index, subIndex, *node, 4, data)) {
        expedited = true;
        result = true;
    } else if (ReadOpenedSegmentedUpload(call.error)) {
        // The device opened the segmented read itself; the read's bytes announce the size. The
        // answer is a success, so no error goes with it.
        call.error.Reset();
        result = true;
        sizeIndicated = true;
        m_toggle = 0;
        m_transferNode = *node;
    } else if (ShouldTrySegmentedUpload(call.error)) {
        SSegment first;
        result = DeviceInitiateSegmentedRead(call, index, subIndex, *node, first);
        data.clear();
        if (result) {
            call.error.Reset();
            m_toggle = 0;
            m_transferNode = *node;
            if (!AppendTransferData(first.bytes.data(), first.bytes.size(), first.last)) {
                m_finished = first.last;
            }
            if (first.objectSize) {
                sizeIndicated = true;
                for (size_t i = 0; i < 4; ++i) {
                    data.push_back(static_cast<uint8_t>(*first.objectSize >> (8 * i)));
                }
            }
        }
    }
    data.resize(4, 0);
    CANopenToDeviceBaseSetReturn(command, 1, uint8_t{expedited});
    CANopenToDeviceBaseSetReturn(command, 2, uint8_t{sizeIndicated});
    SetReturnBytes(command, 6, data);
    CANopenToDeviceBaseSetReturn(command, 7, call.error.GetErrorCode());
    Finish(command, result, call);
    if (result && !expedited) {
        lock.Keep();
    } else {
        ClearTransferBuffer();
        TransferHoldEnds();
        lock.End();
    }
    return result;
}

bool CGatewayCANopenToDeviceBase::ServeUploadSegment(std::vector<uint8_t>& served, bool& last)
{
    const size_t remaining = m_transfer.size() - m_readPosition;
    size_t count = 0;
    if (remaining > k_CanSegmentBytes) {
        count = k_CanSegmentBytes;
        last = false;
    } else if (remaining == k_CanSegmentBytes) {
        count = k_CanSegmentBytes;
        last = m_finished;
    } else if (m_finished) {
        count = remaining;  // also none: an object whose last segment came without data
        last = true;
    } else {
        return false;
    }
    const auto from = m_transfer.begin() + static_cast<std::ptrdiff_t>(m_readPosition);
    served.assign(from, from + static_cast<std::ptrdiff_t>(count));
    m_readPosition += count;
    return true;
}

bool CGatewayCANopenToDeviceBase::UploadSdoSegment(CCommandRoot& command, SCall& call)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer
    }
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    CANopenToDeviceBaseSetReturn(command, 0, CANopenToDeviceBaseArgument<uint32_t>(command, 1));
    CANopenToDeviceBaseSetReturn(command, 1, CANopenToDeviceBaseArgument<uint8_t>(command, 2));  // the caller's toggle, unchanged

    std::vector<uint8_t> served;
    bool last = false;
    bool result = ServeUploadSegment(served, last);
    if (!result && !LookUpRoute(k_Command_CANopenUploadSdoSegment, command, call)) {
        CANopenToDeviceBaseSetReturn(command, 2, static_cast<uint8_t>(k_CanSegmentBytes));
        CANopenToDeviceBaseSetReturn(command, 3, uint8_t{0});
        SetReturnBytes(command, 4, {});
        CANopenToDeviceBaseSetReturn(command, 5, call.error.GetErrorCode());
        RefuseRoute(command, call);
        ClearTransferBuffer();
        TransferHoldEnds();
        lock.End();
        return false;
    }
    while (!result) {
        // Device segments until seven bytes or the end are there; one that brings nothing
        // new ends the loop, so a device that keeps sending empty segments cannot hold us.
        SSegment segment;
        if (!DeviceSegmentRead(call, m_transferNode, segment)) {
            break;
        }
        m_toggle ^= 1;
        const bool grew = AppendTransferData(segment.bytes.data(), segment.bytes.size(), segment.last);
        if (!grew && segment.last) {
            m_finished = true;
        }
        result = ServeUploadSegment(served, last);
        if (!result && !grew) {
            SetOwnError(call, k_Error_CommandFailed);
            break;
        }
    }
    if (!result) {
        served.clear();
        last = false;
    }
    CANopenToDeviceBaseSetReturn(command, 2, static_cast<uint8_t>(k_CanSegmentBytes - served.size()));
    CANopenToDeviceBaseSetReturn(command, 3, uint8_t{last});
    SetReturnBytes(command, 4, served);
    CANopenToDeviceBaseSetReturn(command, 5, call.error.GetErrorCode());
    Finish(command, result, call);
    if (!result || last) {
        ClearTransferBuffer();
        TransferHoldEnds();
        lock.End();
    }
    return result;
}

bool CGatewayCANopenToDeviceBase::AbortSdoTransfer(CCommandRoot& command, SCall& call)
{
    // No lock and no pre-built command: an abort must not wait for, nor disturb, a handler that
    // another thread runs at the same time.
    const bool routed = LookUpRoute(k_Command_CANopenAbortSdoTransfer, command, call);
    const std::optional<uint8_t> node = routed ? TransferNode(CANopenToDeviceBaseArgument<uint32_t>(command, 0)) : std::nullopt;
    bool result = false;
    if (!routed) {
        RefuseRoute(command, call);
    } else if (!node) {
        RefuseCobId(command, call);
    } else if (std::unique_ptr<CCommandRoot> abort = MakeCommand(ERole::AbortTransfer); abort != nullptr) {
        HandDownLayerParameters(command, *abort);
        result = DeviceAbortTransfer(call, *abort, *node, CANopenToDeviceBaseArgument<uint16_t>(command, 1), CANopenToDeviceBaseArgument<uint8_t>(command, 2),
                                     CANopenToDeviceBaseArgument<uint32_t>(command, 3));
        Finish(command, result, call);
    }
    if (IsLocked()) {
        TransferHoldEnds();
        Unlock();  // ends this thread's transfer; the buffer is cleared by the next initiate
    }
    return result;
}

// ---- NMT, CAN and LSS frames ----

bool CGatewayCANopenToDeviceBase::SendNmtService(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenSendNmtService, command, call)) {
        return RefuseRoute(command, call);
    }
    const bool result = DeviceNmtService(call, *Command(ERole::NmtService), CANopenToDeviceBaseArgument<uint8_t>(command, 1),
                                         CANopenToDeviceBaseArgument<uint8_t>(command, 0));
    Finish(command, result, call);
    return result;
}

bool CGatewayCANopenToDeviceBase::SendCanFrame(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenSendCanFrame, command, call)) {
        return RefuseRoute(command, call);
    }
    CCommandRoot& send = *Command(ERole::SendCanFrame);
    std::vector<uint8_t> data = ArgumentBytes(command, 2);
    data.resize(std::min<size_t>(data.size(), CANopenToDeviceBaseArgument<uint8_t>(command, 1)));
    const int32_t at = PutRoute(send, call);
    CANopenToDeviceBasePut(send, at, static_cast<uint16_t>(CANopenToDeviceBaseArgument<uint32_t>(command, 0)));
    CANopenToDeviceBasePut(send, at + 1, static_cast<uint16_t>(data.size()));
    CANopenToDeviceBasePutBytes(send, at + 2, data);
    const bool result = Run(call, send);
    Finish(command, result, call);
    return result;
}

bool CGatewayCANopenToDeviceBase::RequestCanFrame(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenRequestCanFrame, command, call)) {
        return RefuseRoute(command, call);
    }
    CCommandRoot& request = *Command(ERole::RequestCanFrame);
    const auto length = CANopenToDeviceBaseArgument<uint8_t>(command, 1);
    const int32_t at = PutRoute(request, call);
    CANopenToDeviceBasePut(request, at, static_cast<uint16_t>(CANopenToDeviceBaseArgument<uint32_t>(command, 0)));
    CANopenToDeviceBasePut(request, at + 1, uint16_t{length});
    const bool result = Run(call, request);
    std::vector<uint8_t> data(length, 0);
    request.GetReturnParameterData(1, data.data(),
                                   std::min<uint32_t>(length, request.GetReturnParameterLength(1)));
    Finish(command, result, call);
    SetReturnBytes(command, 0, data);
    return result;
}

bool CGatewayCANopenToDeviceBase::SendLssFrame(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenSendLssFrame, command, call)) {
        return RefuseRoute(command, call);
    }
    CCommandRoot& send = *Command(ERole::SendLssFrame);
    CANopenToDeviceBasePutBytes(send, PutRoute(send, call), ArgumentBytes(command, 0));
    const bool result = Run(call, send);
    Finish(command, result, call);
    return result;
}

bool CGatewayCANopenToDeviceBase::ReadLssFrame(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenReadLssFrame, command, call)) {
        return RefuseRoute(command, call);
    }
    CCommandRoot& read = *Command(ERole::ReadLssFrame);
    CANopenToDeviceBasePut(read, PutRoute(read, call), CANopenToDeviceBaseArgument<uint16_t>(command, 0));
    const bool result = Run(call, read);
    std::vector<uint8_t> data(8, 0);
    read.GetReturnParameterData(1, data.data(), std::min<uint32_t>(8, read.GetReturnParameterLength(1)));
    Finish(command, result, call);
    SetReturnBytes(command, 0, data);
    return result;
}

bool CGatewayCANopenToDeviceBase::ReadCanFrame(CCommandRoot& command, SCall& call)
{
    CHandlerLock lock(*this);
    InitLayerParameterStack(&command);
    if (!LookUpRoute(k_Command_CANopenReadCanFrame, command, call)) {
        return RefuseRoute(command, call);
    }
    CCommandRoot& read = *Command(ERole::ReadCanFrame);
    const auto length = CANopenToDeviceBaseArgument<uint8_t>(command, 1);
    const int32_t at = PutRoute(read, call);
    CANopenToDeviceBasePut(read, at, static_cast<uint16_t>(CANopenToDeviceBaseArgument<uint32_t>(command, 0)));
    CANopenToDeviceBasePut(read, at + 1, uint16_t{length});
    CANopenToDeviceBasePut(read, at + 2, CANopenToDeviceBaseArgument<uint32_t>(command, 2));
    const bool result = Run(call, read);
    std::vector<uint8_t> data(length, 0);
    read.GetReturnParameterData(1, data.data(), std::min<uint32_t>(length, read.GetReturnParameterLength(1)));
    Finish(command, result, call);
    SetReturnBytes(command, 0, data);
    return result;
}

// ---- cleanup ----

bool CGatewayCANopenToDeviceBase::CleanupCommunication(CCommandRoot& command, SCall& call)
{
    if (CANopenToDeviceBaseArgument<uint8_t>(command, 0) == 0) {
        return true;
    }
    // Runs beside a transfer that another thread may hold: per-call commands, no lock, and the
    // errors of the recovery steps are dropped.
    SCall own{call.manager, call.handle, 0, {}};
    RecoverCanPassive(own, GetGatewayNodeId(own));
    return true;
}

void CGatewayCANopenToDeviceBase::RecoverCanPassive(SCall& call, uint8_t gatewayNode)
{
    const std::unique_ptr<CCommandRoot> read = MakeCommand(ERole::ReadObject);
    const std::unique_ptr<CCommandRoot> write = MakeCommand(ERole::WriteObject);
    const std::unique_ptr<CCommandRoot> nmt = MakeCommand(ERole::NmtService);
    if (read == nullptr || write == nullptr || nmt == nullptr || !HasCanPassiveEntry(call, *read, gatewayNode)) {
        return;
    }
    DeviceNmtService(call, *nmt, gatewayNode, k_Nmt_ResetCommunication);
    ResetDeviceFault(call, *read, *write, gatewayNode);
}

bool CGatewayCANopenToDeviceBase::HasCanPassiveEntry(SCall& call, CCommandRoot& read, uint8_t gatewayNode)
{
    std::vector<uint8_t> bytes;
    if (!DeviceReadObject(call, read, k_Cia301_ErrorHistory, 0, gatewayNode, 1, bytes) || bytes.empty()) {
        return false;
    }
    const uint8_t entries = std::min(bytes[0], k_MaxErrorFieldEntries);
    for (uint8_t subIndex = 1; subIndex <= entries; ++subIndex) {
        // The low word is the error code; the high word may carry the maker's extra information.
        if (DeviceReadObject(call, read, k_Cia301_ErrorHistory, subIndex, gatewayNode, 4, bytes) &&
            (LittleEndian(bytes, 4) & 0xFFFF) == k_CanPassive) {
            return true;
        }
    }
    return false;
}

void CGatewayCANopenToDeviceBase::ResetDeviceFault(SCall& call, CCommandRoot& read, CCommandRoot& write,
                                                   uint8_t gatewayNode)
{
    std::vector<uint8_t> status;
    if (!DeviceReadObject(call, read, k_Cia402_Statusword, 0, gatewayNode, 2, status) ||
        (LittleEndian(status, 2) & k_StatuswordFault) == 0) {
        return;
    }
    if (DeviceWriteObject(call, write, k_Cia402_Controlword, 0, gatewayNode, Word(0))) {
        DeviceWriteObject(call, write, k_Cia402_Controlword, 0, gatewayNode, Word(k_FaultReset));
    }
}

// ---- frame timeout ----

bool CGatewayCANopenToDeviceBase::UpdateFrameTimeout(CLayerManagerBase* deviceManager, uint64_t deviceHandle,
                                                     uint32_t timeoutMs)
{
    CLayerManagerBase* stackManager = nullptr;
    uint64_t stackHandle = 0;
    if (deviceManager == nullptr ||
        !deviceManager->GetLayerManager(deviceHandle, k_Layer_Protocol, stackManager, stackHandle)) {
        return false;
    }
    auto* stacks = dynamic_cast<CProtocolStackManagerBase*>(stackManager);
    std::string interfaceName;
    if (stacks == nullptr || !stacks->GetInterfaceName(stackHandle, interfaceName, nullptr)) {
        return false;
    }
    std::string stackName;
    if (!stacks->GetProtocolStackName(stackHandle, stackName, nullptr)) {
        stackName.clear();  // the families that choose by interface only do without it
    }
    const std::optional<uint16_t> object = FrameTimeoutObject(stackName, interfaceName);
    SCall call{deviceManager, deviceHandle, 0, {}};
    uint8_t node = 0;
    if (!object || (m_gatewayNodeIdRequired &&
                    !deviceManager->GetParameterData(k_Layer_Device, deviceHandle, k_NodeId, &node, 1, nullptr))) {
        return false;
    }
    if (!m_gatewayNodeIdRequired) {
        node = GetGatewayNodeId(call);
    }
    // A command of its own: the update may come while another thread runs a transfer.
    const std::unique_ptr<CCommandRoot> write = MakeCommand(ERole::WriteObject);
    return write != nullptr &&
           DeviceWriteObject(call, *write, *object, 0, node, Word(static_cast<uint16_t>(timeoutMs)));
}

// ---- device steps in the ARVO2 forms ----

bool CGatewayCANopenToDeviceBase::DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index,
                                                    uint8_t subIndex, uint8_t node, const std::vector<uint8_t>& data)
{
    CANopenToDeviceBasePut(command, 0, index);
    CANopenToDeviceBasePut(command, 1, subIndex);
    CANopenToDeviceBasePut(command, 2, node);
    CANopenToDeviceBasePutBytes(command, 3, data);
    CANopenToDeviceBasePut(command, 4, static_cast<uint32_t>(data.size()));
    return Run(call, command);
}

bool CGatewayCANopenToDeviceBase::DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index,
                                                   uint8_t subIndex, uint8_t node, uint32_t length,
                                                   std::vector<uint8_t>& data)
{
    CANopenToDeviceBasePut(command, 0, index);
    CANopenToDeviceBasePut(command, 1, subIndex);
    CANopenToDeviceBasePut(command, 2, node);
    CANopenToDeviceBasePut(command, 3, length);
    const bool result = Run(call, command);
    data.assign(std::min(length, command.GetReturnParameterLength(1)), 0);
    if (!data.empty()) {
        command.GetReturnParameterData(1, data.data(), static_cast<uint32_t>(data.size()));
    }
    return result;
}

bool CGatewayCANopenToDeviceBase::DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex,
                                                               uint8_t node, uint32_t size)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedWrite);
    CANopenToDeviceBasePut(command, 0, index);
    CANopenToDeviceBasePut(command, 1, subIndex);
    CANopenToDeviceBasePut(command, 2, node);
    CANopenToDeviceBasePut(command, 3, size);
    return Run(call, command);
}

bool CGatewayCANopenToDeviceBase::DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex,
                                                              uint8_t node, SSegment& first)
{
    CCommandRoot& command = *Command(ERole::InitiateSegmentedRead);
    CANopenToDeviceBasePut(command, 0, index);
    CANopenToDeviceBasePut(command, 1, subIndex);
    CANopenToDeviceBasePut(command, 2, node);
    first = {};
    return Run(call, command);
}

bool CGatewayCANopenToDeviceBase::DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk,
                                                     bool last, uint32_t& taken)
{
    CCommandRoot& command = *Command(ERole::SegmentWrite);
    const auto control = static_cast<uint8_t>((last ? 0x00 : 0x80) | (m_toggle << 6) | (chunk.size() & 0x3F));
    CANopenToDeviceBasePut(command, 0, uint16_t{node});
    CANopenToDeviceBasePut(command, 1, control);
    CANopenToDeviceBasePutBytes(command, 2, chunk);
    const bool result = Run(call, command);
    uint8_t answer = 0;
    command.GetReturnParameterData(1, &answer, sizeof answer);
    taken = std::min<uint32_t>(answer & 0x3F, static_cast<uint32_t>(chunk.size()));
    return result;
}

bool CGatewayCANopenToDeviceBase::DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment)
{
    CCommandRoot& command = *Command(ERole::SegmentRead);
    CANopenToDeviceBasePut(command, 0, uint16_t{node});
    CANopenToDeviceBasePut(command, 1, static_cast<uint8_t>(m_toggle << 6));
    CANopenToDeviceBasePut(command, 2, uint8_t{0});
    const bool result = Run(call, command);
    uint8_t answer = 0;
    command.GetReturnParameterData(1, &answer, sizeof answer);
    segment.bytes.assign(std::min<uint32_t>(command.GetReturnParameterLength(2), answer & 0x3F), 0);
    if (!segment.bytes.empty()) {
        command.GetReturnParameterData(2, segment.bytes.data(), static_cast<uint32_t>(segment.bytes.size()));
    }
    segment.last = (answer & 0x80) == 0;
    return result;
}

bool CGatewayCANopenToDeviceBase::DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node,
                                                      uint16_t index, uint8_t subIndex, uint32_t abortCode)
{
    CANopenToDeviceBasePut(command, 0, uint16_t{node});
    CANopenToDeviceBasePut(command, 1, index);
    CANopenToDeviceBasePut(command, 2, subIndex);
    CANopenToDeviceBasePut(command, 3, abortCode);
    return Run(call, command);
}

bool CGatewayCANopenToDeviceBase::DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node,
                                                   uint8_t commandSpecifier)
{
    CANopenToDeviceBasePut(command, 0, uint16_t{node});
    CANopenToDeviceBasePut(command, 1, uint16_t{commandSpecifier});
    return Run(call, command);
}

}  // namespace arvo
