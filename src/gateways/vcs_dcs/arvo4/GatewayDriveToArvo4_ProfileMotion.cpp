// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_ProfileMotion.cpp
//
// Handlers of profile position and profile velocity: the motion profile, the targets, and the
// start of a movement through the controlword. The mode itself is selected beforehand with
// SetOperationMode.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kTargetPosition = 0x607A;
constexpr uint16_t kTargetVelocity = 0x60FF;
constexpr uint16_t kProfileVelocity = 0x6081;
constexpr uint16_t kProfileAcceleration = 0x6083;
constexpr uint16_t kProfileDeceleration = 0x6084;

constexpr uint16_t kControlwordEnableOperation = 0x000F;
constexpr uint16_t kControlwordHaltBit = 0x0100;
constexpr uint16_t kStatuswordQuickStopBit = 0x0020;  // 0 while a quick stop is active
constexpr uint16_t kStatuswordSetPointAcknowledge = 0x1000;
constexpr uint32_t kAcknowledgePollMs = 1;

constexpr uint16_t kPositionProfile[] = {kProfileVelocity, kProfileAcceleration, kProfileDeceleration};
constexpr uint16_t kVelocityProfile[] = {kProfileAcceleration, kProfileDeceleration};
constexpr uint16_t kTargetPositionOnly[] = {kTargetPosition};
constexpr uint16_t kTargetVelocityOnly[] = {kTargetVelocity};

// Enable operation with bit 4 (new set-point), bit 5 (change immediately) and bit 6 (relative).
uint16_t NewSetPointControlword(bool absolute, bool immediately)
{
    uint16_t controlword = kControlwordEnableOperation | 0x0010;
    if (immediately) {
        controlword |= 0x0020;
    }
    if (!absolute) {
        controlword |= 0x0040;
    }
    return controlword;
}

}  // namespace

bool CGatewayDriveToArvo4::ReadProfileValues(CCommandRoot& command, const DeviceLayerPath& path,
                                             std::span<const uint16_t> objects)
{
    CErrorInfo errorInfo;
    std::array<uint32_t, 3> values{};  // the longest row: the position profile
    const size_t count = std::min(objects.size(), values.size());
    bool result = true;
    for (size_t i = 0; i < count && result; ++i) {
        result = ReadSized(path, objects[i], 0, &values[i], sizeof values[i], errorInfo);
        if (!result) {
            values[i] = 0;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < count; ++i) {
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i], sizeof values[i]);
    }
    return result;
}

bool CGatewayDriveToArvo4::WriteProfileValues(CCommandRoot& command, const DeviceLayerPath& path,
                                              std::span<const uint16_t> objects)
{
    CErrorInfo errorInfo;
    bool result = true;
    for (size_t i = 0; i < objects.size() && result; ++i) {
        uint32_t value = 0;
        command.GetParameterData(static_cast<int32_t>(i), &value, sizeof value);
        result = WriteObjectUInt32(path, objects[i], 0, value, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetPositionProfile(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadProfileValues(command, path, kPositionProfile);
}

bool CGatewayDriveToArvo4::GetTargetPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadProfileValues(command, path, kTargetPositionOnly);
}

bool CGatewayDriveToArvo4::GetTargetVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadProfileValues(command, path, kTargetVelocityOnly);
}

bool CGatewayDriveToArvo4::GetVelocityProfile(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadProfileValues(command, path, kVelocityProfile);
}

bool CGatewayDriveToArvo4::SetPositionProfile(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteProfileValues(command, path, kPositionProfile);
}

bool CGatewayDriveToArvo4::SetVelocityProfile(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteProfileValues(command, path, kVelocityProfile);
}

bool CGatewayDriveToArvo4::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t targetPosition = 0;
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(0, &targetPosition, sizeof targetPosition);
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);

    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    uint16_t controlword = 0;
    // A quick stop or a halt is lifted first, or the new set-point would not move the drive.
    bool result =
        WriteExpedited(path, kTargetPosition, 0, &targetPosition, sizeof targetPosition, errorInfo) &&
        ReadStatusword(path, statusword, &errorInfo) &&
        ((statusword & kStatuswordQuickStopBit) != 0 ||
         WriteObjectUInt16(path, kControlword, 0, kControlwordEnableOperation, &errorInfo)) &&
        ReadSized(path, kControlword, 0, &controlword, sizeof controlword, errorInfo) &&
        ((controlword & kControlwordHaltBit) == 0 ||
         WriteObjectUInt16(path, kControlword, 0, kControlwordEnableOperation, &errorInfo)) &&
        WriteObjectUInt16(path, kControlword, 0, NewSetPointControlword(absolute != 0, immediately != 0), &errorInfo);
    if (result) {
        // A set-point acknowledge that does not show is not a failure: devices that never set
        // bit 12 have always been moved this way, and the drive got the set-point all the same.
        CErrorInfo ignored;
        (void)WaitForSetPointAcknowledge(path, ignored);
        result = WriteObjectUInt16(path, kControlword, 0, kControlwordEnableOperation, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WaitForSetPointAcknowledge(const DeviceLayerPath& path, CErrorInfo& errorInfo)
{
    auto* manager = dynamic_cast<CDeviceCommandSetManagerBase*>(path.manager);
    if (manager == nullptr || path.handle == 0) {
        return false;
    }
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    if (!manager->GetProtocolStackSettings(path.handle, baudrate, timeoutMs, nullptr)) {
        timeoutMs = 0;
    }
    CGatewayWaitClock& clock = GetWaitClock();
    const uint32_t start = clock.GetTickCount();
    for (;;) {
        uint16_t statusword = 0;
        if (!ReadStatusword(path, statusword, &errorInfo)) {
            return false;
        }
        // Looked at before the time: an acknowledge read at the deadline still counts.
        if ((statusword & kStatuswordSetPointAcknowledge) != 0) {
            return true;
        }
        if (clock.GetTickCount() - start >= timeoutMs) {
            return false;
        }
        clock.Sleep(kAcknowledgePollMs);
    }
}

bool CGatewayDriveToArvo4::MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t targetVelocity = 0;
    command.GetParameterData(0, &targetVelocity, sizeof targetVelocity);
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    const uint16_t enableOperation = kControlwordEnableOperation;
    // With halt bit 0 the enable-operation controlword starts the movement in profile velocity.
    const bool result = WriteExpedited(path, kTargetVelocity, 0, &targetVelocity, sizeof targetVelocity, errorInfo) &&
                        ReadStatusword(path, statusword, &errorInfo) &&
                        (DeviceStateFromStatusword(statusword) != k_State_QuickStopActive ||
                         WriteExpedited(path, kControlword, 0, &enableOperation, sizeof enableOperation, errorInfo)) &&
                        WriteObjectUInt16(path, kControlword, 0, kControlwordEnableOperation, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
