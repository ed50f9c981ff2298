// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Motor.cpp
//
// Handlers of the motor type (0x6402, with the sensor and commutation entries of 0x3000 that
// follow from it) and of the motor data in 0x3001, in the device's units. The currents are
// 16-bit in the commands and 32-bit in the device.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <optional>

namespace arvo {

namespace {

constexpr uint16_t kAxisConfiguration = 0x3000;
constexpr uint8_t kSensorKindsSubIndex = 1;
constexpr uint8_t kCommutationSubIndex = 3;
constexpr uint16_t kDriveToArvo4MotorMotorData = 0x3001;
constexpr uint8_t kDriveToArvo4MotorNominalCurrentSubIndex = 1;
constexpr uint8_t kMaxOutputCurrentSubIndex = 2;
constexpr uint8_t kPolePairsSubIndex = 3;
constexpr uint8_t kThermalTimeConstantSubIndex = 4;

constexpr uint16_t kMotorTypeDc = 1;
constexpr uint32_t kHallSensorKindOfSensor3 = 0x100000;  // kind 0x10 in bits 16..23
constexpr uint32_t kSensor3KindMask = 0xFF0000;
constexpr uint32_t kCommutationByteMask = 0xFF;

struct MotorTypeRow {
    uint16_t motorType;
    uint8_t commutationByte;  // bits 0..7 of 0x3000/3
};

constexpr MotorTypeRow kMotorTypes[] = {
    {1, 0x00},   // brushed DC motor
    {10, 0x31},  // sinusoidally commutated brushless motor
    {11, 0x30},  // trapezoidally commutated brushless motor
};

std::optional<uint8_t> CommutationByteOf(uint16_t motorType)
{
    for (const MotorTypeRow& row : kMotorTypes) {
        if (row.motorType == motorType) {
            return row.commutationByte;
        }
    }
    return std::nullopt;
}

struct MotorData {
    uint32_t nominalCurrent = 0;
    uint32_t maxOutputCurrent = 0;
    uint16_t thermalTimeConstant = 0;
    uint8_t polePairs = 0;
};

}  // namespace

bool CGatewayDriveToArvo4::SetMotorType(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t motorType = 0;
    command.GetParameterData(0, &motorType, sizeof motorType);
    CErrorInfo errorInfo;
    bool result = false;
    // An unknown type is refused before anything is written, so that the device is never left
    // with a new motor type but the old commutation.
    const std::optional<uint8_t> commutation = CommutationByteOf(motorType);
    if (!commutation) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else if (WriteObjectUInt16(path, k_Cia402_MotorType, 0, motorType, &errorInfo)) {
        if (motorType != kMotorTypeDc) {
            // Brushless motors have Hall sensors on sensor 3. The result of this step does not
            // decide the command's: the commutation entry below does.
            CErrorInfo ignored;
            static_cast<void>(ModifyObjectUInt32(path, kAxisConfiguration, kSensorKindsSubIndex,
                                                 kHallSensorKindOfSensor3, kSensor3KindMask, &ignored));
        }
        result = ModifyObjectUInt32(path, kAxisConfiguration, kCommutationSubIndex, *commutation, kCommutationByteMask,
                                    &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetMotorParameter(CCommandRoot& command, const DeviceLayerPath& path, bool withPolePairs)
{
    CErrorInfo errorInfo;
    MotorData data;
    bool result =
        ReadSized(path, kDriveToArvo4MotorMotorData, kDriveToArvo4MotorNominalCurrentSubIndex, &data.nominalCurrent, 4,
                  errorInfo) &&
        ReadSized(path, kDriveToArvo4MotorMotorData, kMaxOutputCurrentSubIndex, &data.maxOutputCurrent, 4, errorInfo) &&
        ReadSized(path, kDriveToArvo4MotorMotorData, kThermalTimeConstantSubIndex, &data.thermalTimeConstant, 2,
                  errorInfo);
    if (withPolePairs) {
        result =
            result && ReadSized(path, kDriveToArvo4MotorMotorData, kPolePairsSubIndex, &data.polePairs, 1, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    const auto nominalCurrent = static_cast<uint16_t>(data.nominalCurrent);
    const auto maxOutputCurrent = static_cast<uint16_t>(data.maxOutputCurrent);
    command.SetReturnParameterData(0, &nominalCurrent, sizeof nominalCurrent);
    command.SetReturnParameterData(1, &maxOutputCurrent, sizeof maxOutputCurrent);
    command.SetReturnParameterData(2, &data.thermalTimeConstant, sizeof data.thermalTimeConstant);
    if (withPolePairs) {
        command.SetReturnParameterData(3, &data.polePairs, sizeof data.polePairs);
    }
    return result;
}

bool CGatewayDriveToArvo4::GetDcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    return GetMotorParameter(command, path, false);
}

bool CGatewayDriveToArvo4::GetEcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    return GetMotorParameter(command, path, true);
}

bool CGatewayDriveToArvo4::SetDcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t nominalCurrent = 0;
    uint16_t maxOutputCurrent = 0;
    uint16_t thermalTimeConstant = 0;
    command.GetParameterData(0, &nominalCurrent, sizeof nominalCurrent);
    command.GetParameterData(1, &maxOutputCurrent, sizeof maxOutputCurrent);
    command.GetParameterData(2, &thermalTimeConstant, sizeof thermalTimeConstant);
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectUInt32(path, kDriveToArvo4MotorMotorData, kDriveToArvo4MotorNominalCurrentSubIndex, nominalCurrent,
                          &errorInfo) &&
        WriteObjectUInt32(path, kDriveToArvo4MotorMotorData, kMaxOutputCurrentSubIndex, maxOutputCurrent, &errorInfo) &&
        WriteObjectUInt16(path, kDriveToArvo4MotorMotorData, kThermalTimeConstantSubIndex, thermalTimeConstant,
                          &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetEcMotorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t nominalCurrent = 0;
    uint16_t maxOutputCurrent = 0;
    uint16_t thermalTimeConstant = 0;
    uint8_t polePairs = 0;
    command.GetParameterData(0, &nominalCurrent, sizeof nominalCurrent);
    command.GetParameterData(1, &maxOutputCurrent, sizeof maxOutputCurrent);
    command.GetParameterData(2, &thermalTimeConstant, sizeof thermalTimeConstant);
    command.GetParameterData(3, &polePairs, sizeof polePairs);
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectUInt32(path, kDriveToArvo4MotorMotorData, kDriveToArvo4MotorNominalCurrentSubIndex, nominalCurrent,
                          &errorInfo) &&
        WriteObjectUInt32(path, kDriveToArvo4MotorMotorData, kMaxOutputCurrentSubIndex, maxOutputCurrent, &errorInfo) &&
        WriteObjectUInt16(path, kDriveToArvo4MotorMotorData, kThermalTimeConstantSubIndex, thermalTimeConstant,
                          &errorInfo) &&
        WriteObjectUInt8(path, kDriveToArvo4MotorMotorData, kPolePairsSubIndex, polePairs, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
