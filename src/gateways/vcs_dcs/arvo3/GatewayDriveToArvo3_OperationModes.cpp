// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_OperationModes.cpp
//
// The operation-mode commands with more than value transfers: analog set points, homing start
// and state, and the moves of profile position and velocity.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "util/QorDataConversion.h"

#include <string>

namespace arvo {

namespace {

constexpr uint16_t kAnalogInputFunctionality = 0x207B;
constexpr uint16_t kAnalogSetpointEnable = 0x207D;
constexpr uint8_t kScalingNumerator = 1;
constexpr uint8_t kOffset = 2;
constexpr uint8_t kScalingExponent = 3;
constexpr uint16_t kHomingAttainedBit = 0x1000;

}  // namespace

bool CGatewayDriveToArvo3::ActivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path,
                                                  uint16_t parameterObject, uint16_t functionality, uint8_t offsetSize)
{
    uint16_t analogInput = 0;
    float scaling = 0.0f;
    uint32_t offset = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    command.GetParameterData(1, &scaling, sizeof scaling);
    command.GetParameterData(2, &offset, offsetSize);
    CErrorInfo errorInfo;
    bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                  WriteObjectChecked(path, kAnalogInputFunctionality, static_cast<uint8_t>(analogInput), &functionality,
                                     sizeof functionality, &errorInfo);
    if (result) {
        uint16_t numerator = 0;
        uint16_t denominator = 1;
        const std::string text = FormatAnalogScaling(static_cast<double>(scaling));
        // Negative, not finite, or a numerator above 65535 after reduction: refused.
        result = !text.empty() && CQorDataConversion().DecimalStringToFraction(text, &numerator, &denominator, true) &&
                 denominator != 0;
        if (result) {
            // The denominator is a power of ten: the exponent is minus its number of zeros.
            int8_t scalingExponent = 0;
            for (uint16_t rest = denominator; rest >= 10; rest = static_cast<uint16_t>(rest / 10)) {
                --scalingExponent;
            }
            result = WriteObjectChecked(path, parameterObject, kScalingExponent, &scalingExponent,
                                        sizeof scalingExponent, &errorInfo) &&
                     WriteObjectChecked(path, parameterObject, kScalingNumerator, &numerator, sizeof numerator,
                                        &errorInfo) &&
                     WriteObjectChecked(path, parameterObject, kOffset, &offset, offsetSize, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::DeactivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t analogInput = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    CErrorInfo errorInfo;
    const bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        WriteHighestFunctionality(path, kAnalogInputFunctionality, static_cast<uint8_t>(analogInput),
                                                  errorInfo, AnalogSetpointCodeOfDeactivation(command.GetCommandId()));
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::ChangeAnalogSetpointEnable(CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit,
                                                      bool enable, bool countedRead)
{
    CErrorInfo errorInfo;
    uint16_t mask = 0;
    bool result = false;
    if (countedRead) {
        uint32_t bytesRead = 0;
        result = ReadObject(path, kAnalogSetpointEnable, 0, &mask, sizeof mask, &bytesRead, &errorInfo);
        if (result && bytesRead != sizeof mask) {
            ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        }
    } else {
        result = ReadObjectChecked(path, kAnalogSetpointEnable, 0, &mask, sizeof mask, &errorInfo);
    }
    if (result) {
        mask = SetBitInWord(bit, mask, enable ? 1 : 0);
        result = WriteObjectChecked(path, kAnalogSetpointEnable, 0, &mask, sizeof mask, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    int8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectChecked(path, k_Cia402_HomingMethod, 0, &method, sizeof method, &errorInfo) &&
        WriteObjectChecked(path, k_Cia402_Controlword, 0, &k_Controlword_EnableOperation, sizeof(uint16_t),
                           &errorInfo) &&
        WriteObjectChecked(path, k_Cia402_Controlword, 0, &k_Controlword_Start, sizeof(uint16_t), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::GetHomingState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t statusword = 0;
    const bool result = ReadValue(path, k_Cia402_Statusword, 0, 2, statusword, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // The controller's homing error bit is not reported: the drive kind never did.
    const uint32_t attained = (statusword & kHomingAttainedBit) != 0 ? 1 : 0;
    const uint32_t homingError = 0;
    command.SetReturnParameterData(0, &attained, sizeof attained);
    command.SetReturnParameterData(1, &homingError, sizeof homingError);
    return result;
}

bool CGatewayDriveToArvo3::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t target = 0;
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(0, &target, sizeof target);
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);
    uint16_t start = k_Controlword_Start;
    if (absolute == 0) {
        start |= k_Controlword_Relative;
    }
    if (immediately != 0) {
        start |= k_Controlword_Immediately;
    }
    CErrorInfo errorInfo;
    const bool result = WriteObjectChecked(path, k_Cia402_TargetPosition, 0, &target, sizeof target, &errorInfo) &&
                        WriteObjectChecked(path, k_Cia402_Controlword, 0, &k_Controlword_EnableOperation,
                                           sizeof(uint16_t), &errorInfo) &&
                        WriteObjectChecked(path, k_Cia402_Controlword, 0, &start, sizeof start, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t target = 0;
    command.GetParameterData(0, &target, sizeof target);
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectChecked(path, k_Cia402_TargetVelocity, 0, &target, sizeof target, &errorInfo) &&
        WriteObjectChecked(path, k_Cia402_Controlword, 0, &k_Controlword_EnableOperation, sizeof(uint16_t), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
