// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_AnalogOutputs.cpp
//
// Handlers that set an analog output. The device has one set value per analog output
// configuration (0 and 1); an output number selects the set value through that output's
// configuration, a configuration selects it directly.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

namespace arvo {

namespace {

constexpr uint16_t kAnalogOutputConfiguration = 0x3181;
constexpr uint8_t kNumberOfAnalogOutputsSubIndex = 0;
constexpr uint16_t kAnalogOutputSetValue = 0x3182;

// The set value subindex of configuration 0 or 1; 0 for every other configuration.
uint8_t SetValueSubIndex(uint32_t configuration)
{
    return configuration <= 1 ? static_cast<uint8_t>(configuration + 1) : uint8_t{0};
}

}  // namespace

bool CGatewayDriveToArvo4::SetAnalogOutputValue(const DeviceLayerPath& path, uint16_t number, uint32_t value,
                                                CErrorInfo& errorInfo)
{
    uint8_t outputs = 0;
    if (!ReadSized(path, kAnalogOutputConfiguration, kNumberOfAnalogOutputsSubIndex, &outputs, sizeof outputs,
                   errorInfo)) {
        return false;
    }
    if (outputs == 0) {
        errorInfo.Reset();  // the device has no analog output: a failure without an error code
        return false;
    }
    if (number == 0 || number > outputs) {
        ReportError(&errorInfo, k_Error_SdoObjectSubIndex);
        return false;
    }
    uint8_t configuration = 0;
    if (!ReadSized(path, kAnalogOutputConfiguration, static_cast<uint8_t>(number), &configuration, sizeof configuration,
                   errorInfo)) {
        return false;
    }
    const uint8_t subIndex = SetValueSubIndex(configuration);
    if (subIndex == 0) {
        ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
        return false;
    }
    return WriteObjectUInt32(path, kAnalogOutputSetValue, subIndex, value, &errorInfo);
}

bool CGatewayDriveToArvo4::SetAnalogOutput(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    uint16_t outputValue = 0;
    command.GetParameterData(0, &number, sizeof number);
    command.GetParameterData(1, &outputValue, sizeof outputValue);
    CErrorInfo errorInfo;
    const bool result = SetAnalogOutputValue(path, number, outputValue, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetAnalogOutputVoltage(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    int32_t voltageValue = 0;
    command.GetParameterData(0, &number, sizeof number);
    command.GetParameterData(1, &voltageValue, sizeof voltageValue);
    CErrorInfo errorInfo;
    const bool result = SetAnalogOutputValue(path, number, static_cast<uint32_t>(voltageValue), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetAnalogOutputState(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t configuration = 0;
    int32_t stateValue = 0;
    command.GetParameterData(0, &configuration, sizeof configuration);
    command.GetParameterData(1, &stateValue, sizeof stateValue);
    CErrorInfo errorInfo;
    bool result = false;
    const uint8_t subIndex = SetValueSubIndex(configuration);
    if (subIndex == 0) {
        ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
    } else {
        result =
            WriteObjectUInt32(path, kAnalogOutputSetValue, subIndex, static_cast<uint32_t>(stateValue), &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
