// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Homing.cpp
//
// Handlers of homing: its parameters, starting it, the home position and the homing state. The
// application selects homing mode beforehand with SetOperationMode 6. Some devices lack the
// current threshold (0x30B2); the parameter handlers then go on without it.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <iterator>

namespace arvo {

namespace {

constexpr uint8_t kSpeedSwitchSubIndex = 1;
constexpr uint8_t kSpeedIndexSubIndex = 2;
constexpr uint16_t kHomePosition = 0x30B0;
constexpr uint16_t kHomeOffset = 0x30B1;
constexpr uint16_t kCurrentThreshold = 0x30B2;

constexpr uint16_t kStatuswordHomingError = 0x2000;
constexpr int8_t kModeHoming = 6;

// The homing on the actual position that the define-position export asks for, and the method
// number under which this device family runs it.
constexpr int8_t kHomingOnActualPosition = 35;
constexpr int8_t kDeviceHomingOnActualPosition = 37;

struct HomingObject {
    uint16_t index;
    uint8_t subIndex;
    uint32_t width;
};

// The homing parameters in the order of the command's values.
constexpr HomingObject kHomingParameters[] = {
    {k_Cia402_HomingAcceleration, 0, 4},
    {k_Cia402_HomingSpeeds, kSpeedSwitchSubIndex, 4},
    {k_Cia402_HomingSpeeds, kSpeedIndexSubIndex, 4},
    {kHomeOffset, 0, 4},
    {kCurrentThreshold, 0, 2},
    {kHomePosition, 0, 4},
};
constexpr size_t kParameterCount = std::size(kHomingParameters);

bool IsCurrentThreshold(const HomingObject& object)
{
    return object.index == kCurrentThreshold;
}

}  // namespace

// Not the profile's: the application's homing on the actual position (35) is the device's 37.
bool CGatewayDriveToArvo4::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    int8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    if (method == kHomingOnActualPosition) {
        method = kDeviceHomingOnActualPosition;
    }
    CErrorInfo errorInfo;
    const uint16_t enableOperation = k_Controlword_EnableOperation;
    // Bit 4 starts the homing on its rising edge: first 0x000F, then 0x001F. No wait for its end.
    const bool result =
        WriteExpedited(path, k_Cia402_HomingMethod, 0, &method, sizeof method, errorInfo) &&
        WriteExpedited(path, k_Cia402_Controlword, 0, &enableOperation, sizeof enableOperation, errorInfo) &&
        WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_Start, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t values[kParameterCount] = {};
    bool result = true;
    for (size_t i = 0; i < kParameterCount && result; ++i) {
        const HomingObject& object = kHomingParameters[i];
        result = ReadSized(path, object.index, object.subIndex, &values[i], object.width, errorInfo);
        if (!result) {
            values[i] = 0;
            if (IsCurrentThreshold(object)) {
                result = IgnoreObjectNotExisting(&errorInfo, result);
            }
        }
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < kParameterCount; ++i) {
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i], kHomingParameters[i].width);
    }
    return result;
}

bool CGatewayDriveToArvo4::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    bool result = true;
    for (size_t i = 0; i < kParameterCount && result; ++i) {
        const HomingObject& object = kHomingParameters[i];
        uint32_t value = 0;
        command.GetParameterData(static_cast<int32_t>(i), &value, object.width);
        result = object.width == 2
                     ? WriteObjectUInt16(path, object.index, object.subIndex, static_cast<uint16_t>(value), &errorInfo)
                     : WriteObjectUInt32(path, object.index, object.subIndex, value, &errorInfo);
        if (!result && IsCurrentThreshold(object)) {
            result = IgnoreObjectNotExisting(&errorInfo, result);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::DefinePosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Only the home position: the homing on the actual position is started by the caller.
    int32_t homePosition = 0;
    command.GetParameterData(0, &homePosition, sizeof homePosition);
    CErrorInfo errorInfo;
    const bool result = WriteExpedited(path, kHomePosition, 0, &homePosition, sizeof homePosition, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Not the profile's: the ARVO4 reports statusword bit 13 as the homing error, in homing mode.
bool CGatewayDriveToArvo4::GetHomingState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    bool result = ReadStatusword(path, statusword, &errorInfo);
    uint32_t attained = 0;
    uint32_t homingError = 0;
    if (result) {
        attained = (statusword & k_Statusword_SetPointAcknowledge) != 0 ? 1 : 0;
        // Bit 13 means homing error only in homing mode; in the other modes it has meanings of its own.
        if ((statusword & kStatuswordHomingError) != 0) {
            int8_t mode = 0;
            result = ReadSized(path, k_Cia402_ModesOfOperationDisplay, 0, &mode, sizeof mode, errorInfo);
            homingError = result && mode == kModeHoming ? 1 : 0;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    if (!result) {
        attained = 0;
    }
    command.SetReturnParameterData(0, &attained, sizeof attained);
    command.SetReturnParameterData(1, &homingError, sizeof homingError);
    return result;
}

}  // namespace arvo
