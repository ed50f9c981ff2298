// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Sensors.cpp
//
// Handlers of the sensor type code, written into and read back from the device's three sensor
// slots, and of the main and auxiliary sensor's increments per turn.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo4/Arvo4SensorKinds.h"

namespace arvo {

namespace {

constexpr uint16_t kAxisConfiguration = 0x3000;
constexpr uint8_t kSensorKindsSubIndex = 1;
constexpr uint8_t kSensorSelectionSubIndex = 2;
constexpr uint8_t kCommutationSubIndex = 3;
constexpr uint8_t kMainSensorResolutionSubIndex = 5;

constexpr uint32_t kMainSensorShift = 16;
constexpr uint32_t kSelectionMask = 0xFC000;           // bits 14..19: flags and main sensor number
constexpr uint32_t kSensorFlagsOfSensor1 = 0x3000000;  // bits 24..25, two bits further per sensor
constexpr uint16_t kMotorTypeSinusoidal = 10;
constexpr uint8_t kHallSensorNumber = 3;
constexpr uint32_t kHallCommutation = 0x30;  // high nibble of 0x3000/3
constexpr uint32_t kHallCommutationMask = 0xF0;
constexpr uint32_t kSensorCommutationMask = 0x0F;

}  // namespace

bool CGatewayDriveToArvo4::WriteSensorKind(const DeviceLayerPath& path, uint8_t sensorNumber, uint8_t kind,
                                           CErrorInfo& errorInfo)
{
    // Only the kind's two low bits are written; higher bits of the byte stay as they are.
    const uint32_t shift = 8u * (sensorNumber - 1u);
    const uint32_t mask = uint32_t{3} << shift;
    return ModifyObjectUInt32(path, kAxisConfiguration, kSensorKindsSubIndex, (uint32_t{kind} << shift) & mask, mask,
                              &errorInfo);
}

bool CGatewayDriveToArvo4::SelectMainSensor(const DeviceLayerPath& path, uint8_t sensorNumber, CErrorInfo& errorInfo)
{
    uint32_t mask = kSelectionMask;
    if (sensorNumber != 0) {
        mask |= kSensorFlagsOfSensor1 << (2u * (sensorNumber - 1u));
    }
    const uint32_t value = uint32_t{sensorNumber & 0xFu} << kMainSensorShift;
    return ModifyObjectUInt32(path, kAxisConfiguration, kSensorSelectionSubIndex, value, mask, &errorInfo);
}

bool CGatewayDriveToArvo4::SetSensorType(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t code = 0;
    command.GetParameterData(0, &code, sizeof code);
    CErrorInfo errorInfo;
    bool result = false;
    if (code > k_Arvo4SensorTypeLast) {
        ReportError(&errorInfo, k_Error_SensorConfigurationNotSupported);
    } else if (code == k_Arvo4SensorTypeNone) {
        uint32_t selection = 0;
        result =
            ReadSized(path, kAxisConfiguration, kSensorSelectionSubIndex, &selection, sizeof selection, errorInfo) &&
            WriteObjectUInt32(path, kAxisConfiguration, kSensorSelectionSubIndex, selection & ~kSelectionMask,
                              &errorInfo);
    } else if (const std::optional<Arvo4SensorEncoding> encoding = EncodeArvo4SensorType(code)) {
        const Arvo4SensorKind& kind = encoding->kind;
        uint16_t motorType = 0;
        result = ReadSized(path, k_Cia402_MotorType, 0, &motorType, sizeof motorType, errorInfo) &&
                 WriteSensorKind(path, kind.sensor, kind.kind, errorInfo) &&
                 SelectMainSensor(path, kind.sensor, errorInfo);
        if (result && motorType == kMotorTypeSinusoidal) {
            // A sinusoidally commutated motor also commutates by the main sensor: Hall sensors
            // in the high nibble, any other sensor's number in the low one.
            const bool hall = kind.sensor == kHallSensorNumber;
            result = ModifyObjectUInt32(path, kAxisConfiguration, kCommutationSubIndex,
                                        hall ? kHallCommutation : kind.sensor,
                                        hall ? kHallCommutationMask : kSensorCommutationMask, &errorInfo);
        }
        if (result && kind.bitIndex != 0) {
            result = ModifyObjectUInt16(path, kind.bitIndex, kind.bitSubIndex, encoding->bitSet ? 1 : 0, 1, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetSensorType(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The decoding reports no error of its own: a failure ends as "Command failed".
    CErrorInfo errorInfo;
    uint16_t code = 0;
    const bool result = GetMainSensorType(path, code);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

bool CGatewayDriveToArvo4::DeriveSensorResolution(const DeviceLayerPath& path, uint8_t sensorNumber,
                                                  uint32_t& resolution)
{
    uint16_t code = 0;
    return sensorNumber != 0 && GetNumberedSensorType(path, sensorNumber, code) &&
           GetSensorResolution(path, code, resolution);
}

bool CGatewayDriveToArvo4::GetMainSensorResolution(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t resolution = 0;
    bool result =
        ReadSized(path, kAxisConfiguration, kMainSensorResolutionSubIndex, &resolution, sizeof resolution, errorInfo);
    if (!result) {
        // A device without the direct entry: derive it from the main sensor's configuration. When
        // that works the failed read was only a probe and is not reported.
        resolution = 0;
        uint8_t number = 0;
        result = ReadMainSensorNumber(path, number) && DeriveSensorResolution(path, number, resolution);
        if (result) {
            errorInfo.Reset();
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &resolution, sizeof resolution);
    return result;
}

bool CGatewayDriveToArvo4::GetAuxiliarySensorResolution(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t resolution = 0;
    uint8_t number = 0;
    const bool result = ReadAuxiliarySensorNumber(path, number) && DeriveSensorResolution(path, number, resolution);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &resolution, sizeof resolution);
    return result;
}

}  // namespace arvo
