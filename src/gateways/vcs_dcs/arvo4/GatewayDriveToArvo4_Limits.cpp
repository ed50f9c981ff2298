// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Limits.cpp
//
// Handlers of the velocity unit, which the library accepts in exactly one dimension: revolutions
// per minute with a power-of-ten prefix. The motion limits are the CiA 402 profile's.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

namespace arvo {

namespace {

constexpr uint8_t kVelocityDimensionIndex = 0xA4;
constexpr uint32_t kVelocityUnitCode = 0xB4;         // bits 16..23: revolutions
constexpr uint32_t kVelocityDenominatorCode = 0x47;  // bits 8..15: per minute
constexpr uint32_t kVelocityUnitPattern = kVelocityUnitCode << 16 | kVelocityDenominatorCode << 8;
constexpr uint32_t kVelocityUnitMask = 0x00FFFF00;
constexpr uint32_t kNotationShift = 24;

}  // namespace

bool CGatewayDriveToArvo4::SetVelocityUnits(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t dimension = 0;
    uint8_t notation = 0;  // the signed prefix as its byte pattern
    command.GetParameterData(0, &dimension, sizeof dimension);
    command.GetParameterData(1, &notation, sizeof notation);
    CErrorInfo errorInfo;
    bool result = false;
    if (dimension != kVelocityDimensionIndex) {
        ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
    } else {
        const uint32_t unit = uint32_t{notation} << kNotationShift | kVelocityUnitPattern;
        result = WriteObjectUInt32(path, k_Cia402_SiUnitVelocity, 0, unit, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetVelocityUnits(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t unit = 0;
    uint8_t dimension = 0;
    uint8_t notation = 0;
    bool result = ReadSized(path, k_Cia402_SiUnitVelocity, 0, &unit, sizeof unit, errorInfo);
    if (result) {
        notation = static_cast<uint8_t>(unit >> kNotationShift);
        if ((unit & kVelocityUnitMask) == kVelocityUnitPattern) {
            dimension = kVelocityDimensionIndex;
        } else {
            ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
            result = false;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &dimension, sizeof dimension);
    command.SetReturnParameterData(1, &notation, sizeof notation);
    return result;
}

}  // namespace arvo
