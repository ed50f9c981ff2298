// src/gateways/vcs_dcs/vosk/VoskDriveHandlers_OperationModes.cpp
//
// The operation-mode commands of the VOSK's own with more than value transfers: the analog set
// points.
#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "util/QorDataConversion.h"

#include <string>

namespace arvo::vosk {

namespace {

constexpr uint16_t kVoskDriveHandlersOperationModesAnalogInputConfiguration = 0x3161;
using manufacturer_rows::kAnalogSetpointEnable;
using manufacturer_rows::kOffset;
using manufacturer_rows::kScalingExponent;
using manufacturer_rows::kScalingNumerator;

}  // namespace

// Works in two stages: the analog input is assigned to the set point kind, then the scaling is
// converted and written with the offset. The float is sent as an integer numerator and a decimal
// exponent, so numerator 25 with denominator 100 goes out as 25 and -2, meaning 0.25.
bool ActivateAnalogSetpoint(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint16_t parameterObject,
                            uint16_t configuration, uint8_t offsetSize)
{
    uint16_t analogInput = 0;
    float scaling = 0.0f;
    uint32_t offset = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    command.GetParameterData(1, &scaling, sizeof scaling);
    // Reads only as many bytes as the offset object has. The variable starts at 0, so the bytes
    // above offsetSize stay zero; the size must not exceed 4.
    command.GetParameterData(2, &offset, offsetSize);
    CErrorInfo errorInfo;
    bool result =
        AddressesEntry(gateway, command, 0, 0, errorInfo) &&
        gateway.WriteObjectValue(path, k_DeviceObjects, kVoskDriveHandlersOperationModesAnalogInputConfiguration,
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
            // Each division by ten takes one zero off: 100 becomes 10, then 1, which gives -2. A
            // denominator of 1 skips the loop and leaves the exponent at 0.
            for (uint16_t rest = denominator; rest >= 10; rest = static_cast<uint16_t>(rest / 10)) {
                --scalingExponent;
            }
            // The exponent travels as one byte in two's complement, so -2 is sent as 0xFE. The
            // cast to uint8_t keeps the sign from spreading into the wider value parameter.
            result = gateway.WriteObjectValue(path, k_DeviceObjects, parameterObject, kScalingExponent, 1,
                                              static_cast<uint8_t>(scalingExponent), errorInfo) &&
                     gateway.WriteObjectValue(path, k_DeviceObjects, parameterObject, kScalingNumerator, 2, numerator,
                                              errorInfo) &&
                     gateway.WriteObjectValue(path, k_DeviceObjects, parameterObject, kOffset, offsetSize, offset,
                                              errorInfo);
        }
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// One body serves the deactivation of several set point kinds: the code handed to
// WriteHighestConfiguration is derived from the command's own id. An id added to this handler
// needs its code in AnalogSetpointCodeOfDeactivation as well.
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

// Changes one bit by reading the word, altering it and writing it back. With a mask of 0x0001,
// enabling bit 2 writes 0x0005, so the other set points keep their state.
bool ChangeAnalogSetpointEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit,
                                bool enable)
{
    CErrorInfo errorInfo;
    uint32_t mask = 0;
    bool result = gateway.ReadObjectValue(path, k_DeviceObjects, kAnalogSetpointEnable, 0, 2, mask, errorInfo);
    // Without a word read from the drive, mask would still be 0 and writing it back would clear
    // the other enable bits.
    if (result) {
        mask = SetBitInWord(bit, static_cast<uint16_t>(mask), enable ? 1 : 0);
        result = gateway.WriteObjectValue(path, k_DeviceObjects, kAnalogSetpointEnable, 0, 2, mask, errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo::vosk
