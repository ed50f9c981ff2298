// src/gateways/vcs_dcs/brel/BrelFunctionConfiguration.h
#pragma once

// The configuration of an input's or output's function on the ARVO P of both generations, as
// data and one handler: the function object (its sub-index the input or output number) takes
// the function, then each bit field named gets the function's bit set or cleared by its flag
// argument, read and written back.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayVCStoDCS.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <array>
#include <cstdint>

namespace arvo {

/// The objects of one configuration command: the function object, then the bit field object
/// with the sub-index of each flag argument's field, in argument order.
struct SBrelFunctionConfiguration {
    uint16_t functionIndex;
    uint16_t bitFieldIndex;
    std::array<uint8_t, 3> flagSubIndices;
    uint8_t flagCount;
};

/// The configuration command of `Objects` on a family gateway (a CGateway and a CObjectAccess):
/// arguments 0 the input or output number (its low byte the sub-index, "Bad parameter" beyond
/// it), 1 the function (the bit number), 2 on the flags. Sets the command's status: "Internal
/// error" without a device path, else the first failed access's code; a failure leaves the
/// fields written before it as written. Returns whether every access worked.
template <class Gateway, const SBrelFunctionConfiguration& Objects>
bool ConfiguresFunction(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    uint16_t function = 0;
    command.GetParameterData(0, &number, sizeof number);
    command.GetParameterData(1, &function, sizeof function);
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = gateway.AddressObjects(command, path, address, errorInfo);
    if (result && path.manager == nullptr) {
        gateway.ReportObjectError(errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && AddressesEntry(gateway, command, 0, 0, errorInfo) &&
             gateway.WriteObjectValue(path, address, Objects.functionIndex, static_cast<uint8_t>(number), 2, function,
                                      errorInfo);
    for (uint8_t i = 0; result && i < Objects.flagCount; ++i) {
        int32_t flag = 0;
        command.GetParameterData(2 + i, &flag, sizeof flag);
        const uint8_t subIndex = Objects.flagSubIndices[i];
        uint32_t bits = 0;
        result = gateway.ReadObjectValue(path, address, Objects.bitFieldIndex, subIndex, 2, bits, errorInfo) &&
                 gateway.WriteObjectValue(path, address, Objects.bitFieldIndex, subIndex, 2,
                                          SetBitInWord(function, static_cast<uint16_t>(bits), flag), errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

/// Both generations' digital inputs and outputs.
inline constexpr SBrelFunctionConfiguration k_BrelDigitalInputConfiguration = {
    k_Brel_DigitalInputConfiguration, k_Brel_DigitalInputs, {0x02, 0x03, 0x04}, 3};
inline constexpr SBrelFunctionConfiguration k_BrelDigitalOutputConfiguration = {
    k_Brel_DigitalOutputConfiguration, k_Brel_DigitalOutputs, {0x01, 0x02, 0x03}, 3};

}  // namespace arvo
