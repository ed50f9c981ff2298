// src/gateways/vcs_dcs/arvo2/GatewayVCStoArvo2_Services.cpp
//
// The ARVO2's controller services: the CiA 402 state helpers, store, reset and the wait for
// the reboot, and its communication settings (frame timeout, CAN bit rate, RS232 baud rate).
#include "gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.h"

#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace arvo {

namespace {

constexpr uint16_t kRs232BaudRateObject = 0x2002;
constexpr uint16_t kRs232FrameTimeoutObject = 0x2005;
constexpr uint16_t kUsbFrameTimeoutObject = 0x2006;

constexpr uint8_t kSave[] = {'s', 'a', 'v', 'e'};
constexpr uint16_t kProbeBitRateIndex = 7;

constexpr uint32_t kResetTimeoutMs = 100;
constexpr uint32_t kResetPauseMs = 100;
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollMs = 10;
constexpr int kNmtFramesPerPoll = 10;

constexpr std::array<uint32_t, 6> kRs232BaudRates = {9600, 14400, 19200, 38400, 57600, 115200};

bool ReadNames(const DeviceLayerPath& path, std::string& stack, std::string& interfaceName, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    return manager != nullptr && manager->GetProtocolStackName(path.handle, stack, errorInfo) &&
           manager->GetInterfaceName(path.handle, interfaceName, errorInfo);
}

uint32_t Rs232BaudRate(uint16_t index)
{
    return index < kRs232BaudRates.size() ? kRs232BaudRates[index] : kRs232BaudRates.back();
}

}  // namespace

bool CGatewayVCStoArvo2::ReadUInt16Checked(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                           uint8_t subIndex, uint16_t& value, CErrorInfo* errorInfo)
{
    CErrorInfo dropped;
    uint32_t word = 0;
    if (!ReadObjectValue(path, ObjectsOfNode(nodeId), index, subIndex, 2, word,
                         errorInfo != nullptr ? *errorInfo : dropped)) {
        return false;
    }
    value = static_cast<uint16_t>(word);
    return true;
}

bool CGatewayVCStoArvo2::StoreParameters(const DeviceLayerPath& path, uint8_t nodeId, CErrorInfo* errorInfo)
{
    const CScopedStackTimeout storeTimeout(path, k_StoreTimeoutMs);  // storing takes the device a while
    return WriteObjectExpedited(path, nodeId, k_Cia301_StoreParameters, 1, kSave, sizeof kSave, errorInfo);
}

bool CGatewayVCStoArvo2::ResetNode(const DeviceLayerPath& path, uint8_t nodeId, bool waitForReboot,
                                   CErrorInfo* errorInfo)
{
    bool result = false;
    {
        // A resetting node does not answer: the short timeout keeps the host from waiting long.
        const CScopedStackTimeout resetTimeout(path, kResetTimeoutMs);
        result = SendNMTService(path, nodeId, k_Nmt_ResetNode, errorInfo);
        GetWaitClock().Sleep(kResetPauseMs);
    }
    if (result && waitForReboot) {
        static_cast<void>(WaitForReboot(path, nodeId, nullptr));
    }
    return result;
}

bool CGatewayVCStoArvo2::WaitForReboot(const DeviceLayerPath& path, uint8_t nodeId, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    uint32_t elapsed = 0;
    do {
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
        uint8_t errorRegister = 0;
        if (ReadObjectExpedited(path, nodeId, k_Cia301_ErrorRegister, 0, &errorRegister, 1, errorInfo)) {
            return true;
        }
        if (path.manager == nullptr) {
            return false;  // nothing to poll
        }
        // A node that came back in another NMT state is brought to pre-operational, where it answers.
        for (int frame = 0; frame < kNmtFramesPerPoll; ++frame) {
            static_cast<void>(SendNMTService(path, nodeId, k_Nmt_EnterPreOperational, nullptr));
        }
        elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollMs);
    } while (elapsed < kRebootWaitMs);
    return false;
}

bool CGatewayVCStoArvo2::FrameTimeoutObject(const DeviceLayerPath& path, uint16_t& index) const
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNames(path, stack, interfaceName, nullptr) || !IsSerialStack(stack)) {
        return false;
    }
    if (interfaceName == "RS232") {
        index = kRs232FrameTimeoutObject;
        return true;
    }
    if (interfaceName == "USB") {
        index = kUsbFrameTimeoutObject;
        return true;
    }
    return false;
}

bool CGatewayVCStoArvo2::ReadFrameTimeout(const DeviceLayerPath& path, uint8_t nodeId, uint32_t& timeoutMs)
{
    uint16_t index = 0;
    uint16_t value = 0;
    if (!FrameTimeoutObject(path, index) || !ReadUInt16Checked(path, nodeId, index, 0, value, nullptr)) {
        return false;
    }
    timeoutMs = value;
    return true;
}

bool CGatewayVCStoArvo2::WriteFrameTimeout(const DeviceLayerPath& path, uint8_t nodeId, uint32_t timeoutMs)
{
    uint16_t index = 0;
    return FrameTimeoutObject(path, index) &&
           WriteUInt16(path, nodeId, index, 0, static_cast<uint16_t>(timeoutMs), nullptr);
}

bool CGatewayVCStoArvo2::WriteFrameTimeoutFromStack(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    std::string stack;
    std::string interfaceName;
    if (manager == nullptr || !manager->GetProtocolStackSettings(path.handle, baudrate, timeoutMs, errorInfo) ||
        !ReadNames(path, stack, interfaceName, errorInfo)) {
        return false;
    }
    if (!IsSerialStack(stack)) {
        return true;
    }
    const uint16_t frameTimeoutMs = FrameTimeoutForStackTimeout(timeoutMs);
    if (interfaceName == "RS232") {
        return WriteUInt16(path, 0, kRs232FrameTimeoutObject, 0, frameTimeoutMs, errorInfo);
    }
    if (interfaceName == "USB") {
        return WriteUInt16(path, 0, kUsbFrameTimeoutObject, 0, frameTimeoutMs, errorInfo);
    }
    return true;
}

bool CGatewayVCStoArvo2::AcceptsBitRateIndex7(const DeviceLayerPath& path, uint8_t nodeId, bool& accepted,
                                              CErrorInfo* errorInfo)
{
    accepted = false;
    uint16_t previous = 0;
    if (!ReadUInt16Checked(path, nodeId, k_Arvo2_CanBitRate, 0, previous, nullptr)) {
        return true;  // no answer to probe with: the older table
    }
    const uint16_t probe = kProbeBitRateIndex;
    accepted = WriteObjectExpedited(path, nodeId, k_Arvo2_CanBitRate, 0, &probe, sizeof probe, nullptr);
    // The probe changed the live bit rate: a failed write-back leaves the node on the wrong rate.
    return WriteObjectExpedited(path, nodeId, k_Arvo2_CanBitRate, 0, &previous, sizeof previous, errorInfo);
}

bool CGatewayVCStoArvo2::ReadTransferRate(const DeviceLayerPath& path, uint8_t nodeId, uint32_t& bitRate,
                                          CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNames(path, stack, interfaceName, nullptr)) {
        return false;
    }
    uint16_t index = 0;
    if (stack == "CANopen") {
        if (!ReadUInt16Checked(path, nodeId, k_Arvo2_CanBitRate, 0, index, errorInfo)) {
            return false;
        }
        bool extended = true;
        if (index >= 5 && !AcceptsBitRateIndex7(path, nodeId, extended, errorInfo)) {
            return false;
        }
        bitRate = extended ? CanBitRateIndexToBaudrate(index) : OlderCanBitRateIndexToBaudrate(index);
        return true;
    }
    if (interfaceName == "RS232") {
        if (!ReadUInt16Checked(path, nodeId, kRs232BaudRateObject, 0, index, errorInfo)) {
            return false;
        }
        bitRate = Rs232BaudRate(index);
        return true;
    }
    return false;
}

bool CGatewayVCStoArvo2::WriteTransferRate(const DeviceLayerPath& path, uint8_t nodeId, uint32_t bitRate,
                                           CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!ReadNames(path, stack, interfaceName, nullptr)) {
        return false;
    }
    if (stack == "CANopen") {
        // A rate without index would silently become 1 Mbit/s on the device.
        if (!IsListedCanBitRate(bitRate)) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        bool extended = true;
        if (bitRate < 125000 && !AcceptsBitRateIndex7(path, nodeId, extended, errorInfo)) {
            return false;
        }
        return WriteUInt16(path, nodeId, k_Arvo2_CanBitRate, 0, CanBitRateToIndex(bitRate, extended), errorInfo);
    }
    if (interfaceName == "RS232") {
        // Likewise a serial rate the device does not know would become 9600 bit/s.
        const std::optional<uint16_t> index = SerialBitRateIndex(bitRate);
        if (!index) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        return WriteUInt16(path, nodeId, kRs232BaudRateObject, 0, *index, errorInfo);
    }
    return false;
}

}  // namespace arvo
