// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_MotionInfo.cpp
//
// Handlers of the set values of the position, velocity and current modes and of the drive's
// own actual currents and averaged velocity (the actual position and velocity are the CiA 402
// profile's). The current set value is in the unit of the motor's nominal current, the
// device's target torque in thousandths of the rated torque.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace arvo {

namespace {

constexpr uint16_t kMotorData = 0x3001;
constexpr uint8_t kNominalCurrentSubIndex = 1;

// A value outside 16 bits would wrap into a set value of the other sign.
int16_t SaturateToInt16(int64_t value)
{
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

bool CGatewayDriveToArvo4::ReadSized(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* value,
                                     uint32_t width, CErrorInfo& errorInfo)
{
    return RunSizedRead(path, index, subIndex, value, width, errorInfo);
}

bool CGatewayDriveToArvo4::WriteExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                          const void* data, uint32_t length, CErrorInfo& errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    return WriteObjectExpedited(path, index, subIndex, data, length, &errorInfo);
}

bool CGatewayDriveToArvo4::GetCurrentMust(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    int16_t torque = 0;
    uint16_t nominalCurrent = 0;
    const bool result =
        ReadSized(path, k_Cia402_TargetTorque, 0, &torque, sizeof torque, errorInfo) &&
        ReadSized(path, kMotorData, kNominalCurrentSubIndex, &nominalCurrent, sizeof nominalCurrent, errorInfo);
    return AnswerWithValue(command, result, SaturateToInt16(int64_t{torque} * nominalCurrent / 1000), errorInfo);
}

bool CGatewayDriveToArvo4::SetCurrentMust(CCommandRoot& command, const DeviceLayerPath& path)
{
    int16_t currentMust = 0;
    command.GetParameterData(0, &currentMust, sizeof currentMust);
    CErrorInfo errorInfo;
    uint16_t nominalCurrent = 0;
    bool result =
        ReadSized(path, kMotorData, kNominalCurrentSubIndex, &nominalCurrent, sizeof nominalCurrent, errorInfo);
    if (result) {
        int64_t perMille = 0;
        if (nominalCurrent != 0) {
            // Per mille of the nominal current, rounded half away from zero.
            const int64_t tenths = int64_t{currentMust} * 10000 / nominalCurrent;
            perMille = currentMust >= 0 ? (tenths + 5) / 10 : (tenths - 5) / 10;
        }
        if (!FitsSignedObject(perMille, sizeof(int16_t))) {
            ReportError(&errorInfo, k_Error_BadParameter);
            result = false;
        } else {
            const auto torque = static_cast<int16_t>(perMille);
            result = WriteObjectExpedited(path, k_Cia402_TargetTorque, 0, &torque, sizeof torque, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
