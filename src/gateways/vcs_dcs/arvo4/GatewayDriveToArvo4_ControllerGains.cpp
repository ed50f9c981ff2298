// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_ControllerGains.cpp
//
// Handlers of single controller gains: the pair of controller and gain identifiers names one
// entry of the regulator objects; the value travels as 64 bits, the device keeps 32 or 16, and a
// value wider than its entry is refused.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/ParameterTypes.h"
#include "gateways/vcs_dcs/arvo4/ControllerGainsArvo4.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

uint32_t WidthOf(uint32_t dataType)
{
    return dataType == kTypeUInt16 ? 2 : 4;
}

}  // namespace

bool CGatewayDriveToArvo4::GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t controller = 0;
    uint16_t gain = 0;
    command.GetParameterData(0, &controller, sizeof controller);
    command.GetParameterData(1, &gain, sizeof gain);
    CErrorInfo errorInfo;
    const CControllerGainsArvo4 gains;
    uint16_t index = 0;
    uint16_t subIndex = 0;
    uint32_t dataType = 0;
    uint32_t read = 0;
    const bool result = gains.GetGainObject(controller, gain, index, subIndex, dataType, &errorInfo) &&
                        ReadSized(path, index, static_cast<uint8_t>(subIndex), &read, WidthOf(dataType), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint64_t value = result ? read : 0;  // zero-extended, never sign-extended
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

bool CGatewayDriveToArvo4::SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t controller = 0;
    uint16_t gain = 0;
    uint64_t value = 0;
    command.GetParameterData(0, &controller, sizeof controller);
    command.GetParameterData(1, &gain, sizeof gain);
    command.GetParameterData(2, &value, sizeof value);
    CErrorInfo errorInfo;
    const CControllerGainsArvo4 gains;
    uint16_t index = 0;
    uint16_t subIndex = 0;
    uint32_t dataType = 0;
    bool result = gains.GetGainObject(controller, gain, index, subIndex, dataType, &errorInfo);
    if (result && !FitsUnsignedObject(value, WidthOf(dataType))) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    if (result) {
        const auto entry = static_cast<uint8_t>(subIndex);
        result = dataType == kTypeUInt16
                     ? WriteObjectUInt16(path, index, entry, static_cast<uint16_t>(value), &errorInfo)
                     : WriteObjectUInt32(path, index, entry, static_cast<uint32_t>(value), &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
