// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_ProfileMotion.cpp
//
// Handlers of profile position and profile velocity: the start of a movement through the
// controlword. The profile values, targets and halts are the CiA 402 profile's; the mode itself is
// selected beforehand with SetOperationMode.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint32_t kAcknowledgePollMs = 1;

// Enable operation with bit 4 (new set-point), bit 5 (change immediately) and bit 6 (relative).
uint16_t NewSetPointControlword(bool absolute, bool immediately)
{
    uint16_t controlword = k_Controlword_EnableOperation | 0x0010;
    if (immediately) {
        controlword |= 0x0020;
    }
    if (!absolute) {
        controlword |= 0x0040;
    }
    return controlword;
}

}  // namespace

// Not the profile's: a quick stop or halt is lifted first, and the set-point acknowledge is awaited.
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
    bool result = WriteExpedited(path, k_Cia402_TargetPosition, 0, &targetPosition, sizeof targetPosition, errorInfo) &&
                  ReadStatusword(path, statusword, &errorInfo) &&
                  ((statusword & k_Statusword_QuickStop) != 0 ||
                   WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo)) &&
                  ReadSized(path, k_Cia402_Controlword, 0, &controlword, sizeof controlword, errorInfo) &&
                  ((controlword & k_Controlword_HaltBit) == 0 ||
                   WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo)) &&
                  WriteObjectUInt16(path, k_Cia402_Controlword, 0,
                                    NewSetPointControlword(absolute != 0, immediately != 0), &errorInfo);
    if (result) {
        // A set-point acknowledge that does not show is not a failure: devices that never set
        // bit 12 have always been moved this way, and the drive got the set-point all the same.
        CErrorInfo ignored;
        (void)WaitForSetPointAcknowledge(path, ignored);
        result = WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo);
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
        if ((statusword & k_Statusword_SetPointAcknowledge) != 0) {
            return true;
        }
        if (clock.GetTickCount() - start >= timeoutMs) {
            return false;
        }
        clock.Sleep(kAcknowledgePollMs);
    }
}

// Not the profile's: a quick stop is lifted by an enable-operation write before the one that starts.
bool CGatewayDriveToArvo4::MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t targetVelocity = 0;
    command.GetParameterData(0, &targetVelocity, sizeof targetVelocity);
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    const uint16_t enableOperation = k_Controlword_EnableOperation;
    // With halt bit 0 the enable-operation controlword starts the movement in profile velocity.
    const bool result =
        WriteExpedited(path, k_Cia402_TargetVelocity, 0, &targetVelocity, sizeof targetVelocity, errorInfo) &&
        ReadStatusword(path, statusword, &errorInfo) &&
        (DeviceStateFromStatusword(statusword) != k_State_QuickStopActive ||
         WriteExpedited(path, k_Cia402_Controlword, 0, &enableOperation, sizeof enableOperation, errorInfo)) &&
        WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
