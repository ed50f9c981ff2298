// src/gateways/vcs_dcs/common/DeviceLayerServices.cpp
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace arvo {

namespace {

constexpr uint16_t kMinimumFrameTimeoutMs = 50;

}  // namespace

uint8_t DeviceStateFromStatusword(uint16_t statusword)
{
    uint8_t state = static_cast<uint8_t>(statusword & 0xFF);
    const uint8_t lowBits = static_cast<uint8_t>(statusword & 0x4F);
    if (lowBits == 0x00 || lowBits == 0x08 || lowBits == 0x0F || lowBits == 0x40) {
        state = static_cast<uint8_t>(state & ~0x20);
    }
    return static_cast<uint8_t>(state & 0x6F);
}

uint32_t CanBitRateIndexToBaudrate(uint16_t index)
{
    switch (index) {
    case 1:
        return 800000;
    case 2:
        return 500000;
    case 3:
        return 250000;
    case 4:
        return 125000;
    case 5:
        return 0;
    case 6:
        return 50000;
    case 7:
        return 20000;
    case 9:
        return 0xFFFFFFFF;
    default:
        return 1000000;
    }
}

uint32_t OlderCanBitRateIndexToBaudrate(uint16_t index)
{
    switch (index) {
    case 5:
        return 50000;
    case 6:
        return 20000;
    case 9:
        return 0xFFFFFFFF;
    default:
        return 1000000;
    }
}

uint16_t CanBitRateToIndex(uint32_t rate, bool extendedTable)
{
    if (rate >= 125000 || extendedTable) {
        switch (rate) {
        case 800000:
            return 1;
        case 0xFFFFFFFF:
            return 9;
        case 500000:
            return 2;
        case 250000:
            return 3;
        case 125000:
            return 4;
        case 50000:
            return 6;
        case 20000:
            return 7;
        default:
            return 0;
        }
    }
    switch (rate) {
    case 50000:
        return 5;
    case 20000:
        return 6;
    default:
        return 0;
    }
}

bool IsListedCanBitRate(uint32_t rate)
{
    constexpr uint32_t kRates[] = {1000000, 800000, 500000, 250000, 125000, 50000, 20000, 0xFFFFFFFF};
    return std::find(std::begin(kRates), std::end(kRates), rate) != std::end(kRates);
}

std::optional<uint16_t> ListedCanBitRateIndex(uint32_t rate)
{
    if (!IsListedCanBitRate(rate)) {
        return std::nullopt;
    }
    return CanBitRateToIndex(rate, true);
}

std::optional<uint16_t> SerialBitRateIndex(uint32_t rate)
{
    constexpr uint32_t kRates[] = {9600, 14400, 19200, 38400, 57600, 115200};
    const auto* found = std::find(std::begin(kRates), std::end(kRates), rate);
    if (found == std::end(kRates)) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(found - std::begin(kRates));
}

int32_t AnalogSetpointCodeOfDeactivation(uint32_t commandId)
{
    switch (commandId) {
    case k_Vcs_DeactivateAnalogCurrentSetpoint:
        return 0;
    case k_Vcs_DeactivateAnalogVelocitySetpoint:
        return 1;
    case k_Vcs_DeactivateAnalogPositionSetpoint:
        return 2;
    default:
        return -1;
    }
}

bool IsSerialStack(const std::string& stack)
{
    return stack == "DRAVO_RS232" || stack == "DRAVO SERIAL V2";
}

ESafeStateStep SafeStateStepFor(uint8_t state)
{
    switch (state) {
    case k_State_QuickStopActive:
    case k_State_ReadyToSwitchOn:
    case k_State_SwitchedOn:
    case k_State_OperationEnabled:
        return ESafeStateStep::DisableVoltage;
    case k_State_Fault:
    case k_State_SwitchOnDisabled:
        return ESafeStateStep::Done;
    default:
        return ESafeStateStep::Refuse;
    }
}

CDeviceCommandSetManagerBase* DeviceManagerOf(const DeviceLayerPath& path)
{
    return dynamic_cast<CDeviceCommandSetManagerBase*>(path.manager);
}

bool IsNoAnswerError(uint32_t code)
{
    switch (code) {
    case k_Error_SdoTimeout:
    case k_Error_Timeout:
    case k_Error_SerialV2FrameNotReceived:
    case k_Error_CanOpenSdoResponseNotReceived:
    case k_Error_CanReceiveFrame:
    case k_Error_Rs232ReadData:
    case k_Error_UsbReadData:
    case k_Error_HidReadData:
    case k_Error_NamedPipeRead:
    case k_Error_EtherCatReadFrame:
    case k_Error_AdsReadFrame:
        return true;
    default:
        return false;
    }
}

bool HasProtocolStackName(const DeviceLayerPath& path, const std::string& wanted)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string name;
    return manager != nullptr && manager->GetProtocolStackName(path.handle, name, nullptr) && name == wanted;
}

bool IsEtherCatProtocolStack(const DeviceLayerPath& path)
{
    return HasProtocolStackName(path, "EtherCAT-CoE");
}

bool IsCanOpenProtocolStack(const DeviceLayerPath& path)
{
    return HasProtocolStackName(path, "CANopen");
}

uint16_t FrameTimeoutForStackTimeout(uint32_t stackTimeoutMs)
{
    // 95 % of the stack's timeout, so that the device gives up on a broken frame before the host
    // does. Saturated: a long stack timeout must not wrap to a short frame timeout.
    const float scaled = static_cast<float>(stackTimeoutMs) * 0.95f;
    const uint16_t frameTimeoutMs = scaled >= 65535.0f ? uint16_t{0xFFFF} : static_cast<uint16_t>(scaled);
    return std::max(frameTimeoutMs, kMinimumFrameTimeoutMs);
}

bool SendLssFrame(CCommandRoot* lssCommand, const DeviceLayerPath& path, const void* data, uint32_t length,
                  CErrorInfo* errorInfo)
{
    if (lssCommand == nullptr || path.manager == nullptr) {
        return false;
    }
    lssCommand->ResetStatus();
    lssCommand->SetParameterData(0, data, length);
    const bool result = path.manager->ExecuteCommand(lssCommand, path.handle, path.transaction);
    if (errorInfo != nullptr) {
        lssCommand->GetErrorInfo(errorInfo);
    }
    return result;
}

CScopedStackTimeout::CScopedStackTimeout(const DeviceLayerPath& path, uint32_t timeoutMs)
    : m_manager(DeviceManagerOf(path)), m_handle(path.handle)
{
    m_saved = m_manager != nullptr && m_manager->GetProtocolStackSettings(m_handle, m_baudrate, m_timeoutMs, nullptr);
    if (m_saved) {
        (void)m_manager->SetProtocolStackSettings(m_handle, m_baudrate, timeoutMs, 1, nullptr);
    }
}

CScopedStackTimeout::~CScopedStackTimeout()
{
    if (m_saved) {
        (void)m_manager->SetProtocolStackSettings(m_handle, m_baudrate, m_timeoutMs, 1, nullptr);
    }
}

std::string FormatAnalogScaling(double value)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    if (error != std::errc() || !std::isfinite(value)) {
        return {};
    }
    return std::string(text, end);
}

CCommandRoot* PrepareDeviceCommand(const std::unique_ptr<CCommandRoot>& command, const DeviceLayerPath& path)
{
    if (command == nullptr || path.manager == nullptr) {
        return nullptr;
    }
    command->ResetStatus();
    return command.get();
}

bool RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const bool result = path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    if (errorInfo != nullptr) {
        command.GetErrorInfo(errorInfo);
    }
    return result;
}

void CopyReturnedBytes(const CCommandRoot& command, int32_t index, void* buffer, uint32_t size)
{
    if (buffer != nullptr && size > 0) {
        std::memset(buffer, 0, size);
        command.GetReturnParameterData(index, buffer, size);
    }
}

}  // namespace arvo
