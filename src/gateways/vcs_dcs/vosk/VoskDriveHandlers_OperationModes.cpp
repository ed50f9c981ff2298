// src/gateways/vcs_dcs/vosk/VoskDriveHandlers_OperationModes.cpp
//
// The operation-mode commands with more than value transfers: analog set points, homing start
// and state, and the moves of profile position and velocity.
#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "util/QorDataConversion.h"

#include <string>

namespace arvo::vosk {

namespace {

constexpr uint16_t kVoskDriveHandlersOperationModesAnalogInputConfiguration = 0x3161;
constexpr uint16_t kAnalogSetpointEnable = 0x207D;
constexpr uint8_t kScalingNumerator = 1;
constexpr uint8_t kOffset = 2;
constexpr uint8_t kScalingExponent = 3;
constexpr uint32_t kVoskDriveHandlersOperationModesControlwordEnableOperation = 0x000F;
constexpr uint32_t kControlwordStart = 0x001F;  // rising bit 4: new set point, homing start
constexpr uint32_t kControlwordImmediately = 0x0020;
constexpr uint32_t kControlwordRelative = 0x0040;
constexpr uint32_t kHomingAttainedBit = 0x1000;

}  // namespace

bool ActivateAnalogSetpoint(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint16_t parameterObject,
                            uint16_t configuration, uint8_t offsetSize)
{
    uint16_t analogInput = 0;
    float scaling = 0.0f;
    uint32_t offset = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    command.GetParameterData(1, &scaling, sizeof scaling);
    command.GetParameterData(2, &offset, offsetSize);
    CErrorInfo errorInfo;
    bool result = AddressesEntry(gateway, command, 0, 0, errorInfo) &&
                  gateway.WriteValue(path, kVoskDriveHandlersOperationModesAnalogInputConfiguration,
                                     static_cast<uint8_t>(analogInput), 2, configuration, errorInfo);
    if (result) {
        uint16_t numerator = 0;
        uint16_t denominator = 1;
        const std::string text = FormatAnalogScaling(static_cast<double>(scaling));
        // Negative, not finite, or a part of 65536 or more after reduction: refused.
        result = !text.empty() && CQorDataConversion().DecimalStringToFraction(text, &numerator, &denominator, true) &&
                 denominator != 0;
        if (result) {
            // The denominator is a power of ten: the exponent is minus its number of zeros.
            int8_t scalingExponent = 0;
            for (uint16_t rest = denominator; rest >= 10; rest = static_cast<uint16_t>(rest / 10)) {
                --scalingExponent;
            }
            result = gateway.WriteValue(path, parameterObject, kScalingExponent, 1,
                                        static_cast<uint8_t>(scalingExponent), errorInfo) &&
                     gateway.WriteValue(path, parameterObject, kScalingNumerator, 2, numerator, errorInfo) &&
                     gateway.WriteValue(path, parameterObject, kOffset, offsetSize, offset, errorInfo);
        }
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool DeactivateAnalogSetpoint(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t analogInput = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    CErrorInfo errorInfo;
    const bool result =
        AddressesEntry(gateway, command, 0, 0, errorInfo) &&
        gateway.WriteHighestConfiguration(path, kVoskDriveHandlersOperationModesAnalogInputConfiguration,
                                          static_cast<uint8_t>(analogInput), errorInfo,
                                          AnalogSetpointCodeOfDeactivation(command.GetCommandId()));
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool ChangeAnalogSetpointEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit,
                                bool enable)
{
    CErrorInfo errorInfo;
    uint32_t mask = 0;
    bool result = gateway.ReadValue(path, kAnalogSetpointEnable, 0, 2, mask, errorInfo);
    if (result) {
        mask = SetBitInWord(bit, static_cast<uint16_t>(mask), enable ? 1 : 0);
        result = gateway.WriteValue(path, kAnalogSetpointEnable, 0, 2, mask, errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool FindHome(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    CErrorInfo errorInfo;
    const bool result = gateway.WriteValue(path, k_Cia402_HomingMethod, 0, 1, method, errorInfo) &&
                        gateway.WriteValue(path, k_Cia402_Controlword, 0, 2,
                                           kVoskDriveHandlersOperationModesControlwordEnableOperation, errorInfo) &&
                        gateway.WriteValue(path, k_Cia402_Controlword, 0, 2, kControlwordStart, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool GetHomingState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t statusword = 0;
    const bool result = gateway.ReadValue(path, k_Cia402_Statusword, 0, 2, statusword, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    // The drive's homing error bit is not reported: the drive kind never did.
    const uint32_t attained = (statusword & kHomingAttainedBit) != 0 ? 1 : 0;
    const uint32_t homingError = 0;
    command.SetReturnParameterData(0, &attained, sizeof attained);
    command.SetReturnParameterData(1, &homingError, sizeof homingError);
    return result;
}

bool MoveToPosition(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t target = 0;
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(0, &target, sizeof target);
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);
    uint32_t start = kControlwordStart;
    if (absolute == 0) {
        start |= kControlwordRelative;
    }
    if (immediately != 0) {
        start |= kControlwordImmediately;
    }
    CErrorInfo errorInfo;
    const bool result = gateway.WriteValue(path, k_Cia402_TargetPosition, 0, 4, target, errorInfo) &&
                        gateway.WriteValue(path, k_Cia402_Controlword, 0, 2,
                                           kVoskDriveHandlersOperationModesControlwordEnableOperation, errorInfo) &&
                        gateway.WriteValue(path, k_Cia402_Controlword, 0, 2, start, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool MoveWithVelocity(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t target = 0;
    command.GetParameterData(0, &target, sizeof target);
    CErrorInfo errorInfo;
    const bool result = gateway.WriteValue(path, k_Cia402_TargetVelocity, 0, 4, target, errorInfo) &&
                        gateway.WriteValue(path, k_Cia402_Controlword, 0, 2,
                                           kVoskDriveHandlersOperationModesControlwordEnableOperation, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo::vosk
