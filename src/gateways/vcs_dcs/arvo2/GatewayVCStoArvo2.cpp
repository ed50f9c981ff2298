// src/gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.cpp
//
// The family base's commands and its object transfers: expedited up to 4 bytes, segmented above.
#include "gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.h"

#include "catalogue/Command_DCS_Arvo2.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/dcs_ps/SegmentedReadRule.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr uint32_t kExpeditedLimit = 4;
constexpr uint32_t kMaxSegmentBytes = 59;  // what a segment carries, below the 63 its count could say
constexpr uint32_t kAbortCode = 0xFFFFFFFF;
constexpr uint8_t kSegmentMore = 0x80;
constexpr uint8_t kSegmentCount = 0x3F;

template <class Value>
Value Returned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof value);
    return value;
}

}  // namespace

CGatewayVCStoArvo2::CGatewayVCStoArvo2()
    : CGatewayVCStoDeviceCommands(ArvoNumberedDeviceCommands(k_DcsGroup_Arvo2), &MakeDeviceCommand<CCommand_DCS_Arvo2>)
{}

CGatewayVCStoArvo2::~CGatewayVCStoArvo2() = default;

// ---- object access ----

bool CGatewayVCStoArvo2::ReadObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                             uint8_t subIndex, void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.readObject, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    Put(*command, 3, size);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    CopyReturnedBytes(*command, 1, static_cast<uint8_t*>(buffer), size);
    return result;
}

bool CGatewayVCStoArvo2::WriteObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                              uint8_t subIndex, const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.writeObject, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    command->SetParameterData(3, data, size);
    Put(*command, 4, size);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt8(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                    uint8_t value, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, &value, sizeof value, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt16(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     uint16_t value, CErrorInfo* errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, bytes, sizeof bytes, errorInfo);
}

bool CGatewayVCStoArvo2::WriteUInt32(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     uint32_t value, CErrorInfo* errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, nodeId, index, subIndex, bytes, sizeof bytes, errorInfo);
}

bool CGatewayVCStoArvo2::InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                               uint8_t subIndex, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedRead, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                uint8_t subIndex, uint32_t size, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.initiateSegmentedWrite, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, index);
    Put(*command, 1, subIndex);
    Put(*command, 2, nodeId);
    Put(*command, 3, size);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                uint8_t subIndex)
{
    CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.abortSegmentedTransfer, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, static_cast<uint16_t>(nodeId));
    Put(*command, 1, index);
    Put(*command, 2, subIndex);
    Put(*command, 3, kAbortCode);
    return RunDeviceCommand(*command, path, nullptr);
}

bool CGatewayVCStoArvo2::AbortedByUser(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                       CErrorInfo* errorInfo)
{
    // The locking mode is read before each segment: another thread may set it while a long
    // transfer runs. A failed abort lets the segment go, as the transfer is still open.
    if (GetLockingMode() == 0 || !AbortSegmentedTransfer(path, nodeId, index, subIndex)) {
        return false;
    }
    ReportError(errorInfo, k_Error_CommandAbortedByUser);
    return true;
}

bool CGatewayVCStoArvo2::ReadObject(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                    void* buffer, uint32_t size, uint32_t* bytesRead, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if (size <= kExpeditedLimit) {
        const bool result = ReadObjectExpedited(path, nodeId, index, subIndex, buffer, size, errorInfo);
        if (result && bytesRead != nullptr) {
            *bytesRead = expedited_read::Count(*m_objectCommands.readObject, 1, size);
        }
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    return InitiateSegmentedRead(path, nodeId, index, subIndex, errorInfo) &&
           ReadObjectSegmented(path, nodeId, index, subIndex, static_cast<uint8_t*>(buffer), size, bytesRead,
                               errorInfo);
}

bool CGatewayVCStoArvo2::ReadObjectSegmented(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                             uint8_t subIndex, uint8_t* buffer, uint32_t size, uint32_t* bytesRead,
                                             CErrorInfo* errorInfo)
{
    uint8_t toggle = 0;
    bool more = true;
    uint32_t remaining = size;
    uint32_t total = 0;
    uint8_t* position = buffer;
    const auto finish = [&](bool result) {
        if (bytesRead != nullptr) {
            *bytesRead = total;
        }
        return result;
    };
    while (more && remaining > 0) {
        if (AbortedByUser(path, nodeId, index, subIndex, errorInfo)) {
            return false;  // bytesRead stays 0
        }
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentRead, path);
        if (command == nullptr) {
            return finish(false);
        }
        Put(*command, 0, static_cast<uint16_t>(nodeId));
        Put(*command, 1, static_cast<uint8_t>(toggle << 6));
        Put(*command, 2, uint8_t{0});
        const bool result = RunDeviceCommand(*command, path, errorInfo);
        const auto control = Returned<uint8_t>(*command, 1);
        CopyReturnedBytes(*command, 2, position, remaining);
        if (!result) {
            return finish(false);
        }
        const uint32_t count = control & kSegmentCount;
        more = (control & kSegmentMore) != 0;
        if (count == 0 && more) {
            // A segment without data that announces more would repeat for ever: end the transfer.
            static_cast<void>(AbortSegmentedTransfer(path, nodeId, index, subIndex));
            ReportError(errorInfo, k_Error_Internal);
            return finish(false);
        }
        if (segmented_read::ExceedsBuffer(0, count, remaining)) {
            // The segment holds more than the buffer has room for: the object does not fit.
            return finish(FailBufferTooSmall(path, nodeId, index, subIndex, more, errorInfo));
        }
        total += count;
        position += count;
        toggle ^= 1;
        remaining -= count;
    }
    if (!segmented_read::HoldsWholeObject(0, total, more)) {
        // The buffer is full while the device has more: what it holds is only the object's start.
        return finish(FailBufferTooSmall(path, nodeId, index, subIndex, true, errorInfo));
    }
    return finish(true);
}

bool CGatewayVCStoArvo2::FailBufferTooSmall(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                            uint8_t subIndex, bool open, CErrorInfo* errorInfo)
{
    if (open) {
        static_cast<void>(AbortSegmentedTransfer(path, nodeId, index, subIndex));
    }
    ReportError(errorInfo, k_Error_BufferTooSmall);
    return false;
}

bool CGatewayVCStoArvo2::WriteObject(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     const void* data, uint32_t size, uint32_t* bytesWritten, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (bytesWritten != nullptr) {
        *bytesWritten = 0;
    }
    if (size <= kExpeditedLimit) {
        const bool result = WriteObjectExpedited(path, nodeId, index, subIndex, data, size, errorInfo);
        if (result && bytesWritten != nullptr) {
            *bytesWritten = size;
        }
        return result;
    }
    if (GetLockingMode() != 0) {
        ReportError(errorInfo, k_Error_CommandAbortedByUser);
        return false;
    }
    return InitiateSegmentedWrite(path, nodeId, index, subIndex, size, errorInfo) &&
           WriteObjectSegmented(path, nodeId, index, subIndex, static_cast<const uint8_t*>(data), size, bytesWritten,
                                errorInfo);
}

bool CGatewayVCStoArvo2::WriteObjectSegmented(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                              uint8_t subIndex, const uint8_t* data, uint32_t size,
                                              uint32_t* bytesWritten, CErrorInfo* errorInfo)
{
    uint32_t chunk = std::min(size, kMaxSegmentBytes);
    bool more = size > chunk;
    uint8_t toggle = 0;
    uint32_t total = 0;
    uint32_t remaining = size;
    const uint8_t* position = data;
    const auto finish = [&](bool result) {
        if (bytesWritten != nullptr) {
            *bytesWritten = total;
        }
        return result;
    };
    for (;;) {
        if (AbortedByUser(path, nodeId, index, subIndex, errorInfo)) {
            return false;  // bytesWritten stays 0
        }
        CCommandRoot* command = PrepareDeviceCommand(m_objectCommands.segmentWrite, path);
        if (command == nullptr) {
            return finish(false);
        }
        Put(*command, 0, static_cast<uint16_t>(nodeId));
        Put(*command, 1, static_cast<uint8_t>((more ? kSegmentMore : 0) | (toggle << 6) | (chunk & kSegmentCount)));
        command->SetParameterData(2, position, chunk);
        const bool result = RunDeviceCommand(*command, path, errorInfo);
        const uint32_t accepted = std::min<uint32_t>(Returned<uint8_t>(*command, 1) & kSegmentCount, remaining);
        if (!result) {
            return finish(false);
        }
        if (accepted == 0) {
            // A device that takes nothing would be sent empty segments for ever: end the transfer.
            static_cast<void>(AbortSegmentedTransfer(path, nodeId, index, subIndex));
            ReportError(errorInfo, k_Error_Internal);
            return finish(false);
        }
        total += accepted;
        remaining -= accepted;
        position += accepted;
        toggle ^= 1;
        chunk = std::min({accepted, remaining, kMaxSegmentBytes});
        more = remaining > chunk;
        if (total >= size) {
            return finish(true);
        }
    }
}

// ---- NMT and LSS ----

bool CGatewayVCStoArvo2::SendNMTService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                                        CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_nmtCommand, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, nodeIdentifier);
    Put(*command, 1, commandSpecifier);
    return RunDeviceCommand(*command, path, errorInfo);
}

bool CGatewayVCStoArvo2::SendLSSFrame(const DeviceLayerPath& path, const void* data, uint32_t length,
                                      CErrorInfo* errorInfo)
{
    return ::arvo::SendLssFrame(m_sendLssCommand.get(), path, data, length, errorInfo);
}

bool CGatewayVCStoArvo2::ReadLSSFrame(const DeviceLayerPath& path, uint16_t timeoutMs, std::array<uint8_t, 8>& data,
                                      CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareDeviceCommand(m_readLssCommand, path);
    if (command == nullptr) {
        return false;
    }
    Put(*command, 0, timeoutMs);
    const bool result = RunDeviceCommand(*command, path, errorInfo);
    CopyReturnedBytes(*command, 1, data.data(), static_cast<uint32_t>(data.size()));
    return result;
}

}  // namespace arvo
