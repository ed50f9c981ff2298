// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_OperationModes.cpp
//
// The operation-mode commands of the ARVO3's own with more than value transfers: the analog set
// points.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "util/QorDataConversion.h"

#include <string>

namespace arvo {

namespace {

// The sub-index is the analog input number, the value its functionality; activation and
// deactivation of a set point both write it.
constexpr uint16_t kAnalogInputFunctionality = 0x207B;
using manufacturer_rows::kAnalogSetpointEnable;
using manufacturer_rows::kOffset;
using manufacturer_rows::kScalingExponent;
using manufacturer_rows::kScalingNumerator;

}  // namespace

// Assigns the functionality to an analog input and then writes scaling and offset to
// parameterObject. The caller supplies what differs between set points: the object, the
// functionality and the width of the offset. The scaling travels as a 16-bit numerator and a
// power-of-ten exponent, since the object takes no floating-point value.
bool CGatewayDriveToArvo3::ActivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path,
                                                  uint16_t parameterObject, uint16_t functionality, uint8_t offsetSize)
{
    uint16_t analogInput = 0;
    float scaling = 0.0f;
    uint32_t offset = 0;
    command.GetParameterData(0, &analogInput, sizeof analogInput);
    command.GetParameterData(1, &scaling, sizeof scaling);
    // Only offsetSize bytes are fetched into the zeroed variable, and the same number is written
    // to the device further down. It must be at most 4, the size of the variable.
    command.GetParameterData(2, &offset, offsetSize);
    CErrorInfo errorInfo;
    bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                  WriteObjectChecked(path, kAnalogInputFunctionality, static_cast<uint8_t>(analogInput), &functionality,
                                     sizeof functionality, &errorInfo);
    if (result) {
        uint16_t numerator = 0;
        uint16_t denominator = 1;
        // The fraction is derived from decimal text, not from the binary float, which is what
        // makes a power-of-ten denominator possible. An empty text means the value could not be
        // formatted and ends the command as failed.
        const std::string text = FormatAnalogScaling(static_cast<double>(scaling));
        // Negative, not finite, or a numerator above 65535 after reduction: refused.
        result = !text.empty() && CQorDataConversion().DecimalStringToFraction(text, &numerator, &denominator, true) &&
                 denominator != 0;
        if (result) {
            // The denominator is a power of ten: the exponent is minus its number of zeros.
            int8_t scalingExponent = 0;
            // Counts the zeros by dividing: 1000 goes to 100, 10 and 1, giving -3, while a
            // denominator of 1 skips the loop and gives 0. A value of 25 over 100 is thus sent as
            // numerator 25 with exponent -2. The largest power of ten in 16 bits is 10000, so the
            // exponent never falls below -4.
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

// Serves more than one deactivation command: the command id tells which set point code is handed
// to WriteHighestFunctionality for the input. The scaling and offset written at activation are not
// touched.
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

// Changes one enable bit by reading the 16-bit word, altering it and writing it back. The write
// replaces the whole word, so it is only attempted after a successful read; otherwise the bits of
// the other set points would be overwritten from a mask of 0.
bool CGatewayDriveToArvo3::ChangeAnalogSetpointEnable(CCommandRoot& command, const DeviceLayerPath& path, uint8_t bit,
                                                      bool enable, bool countedRead)
{
    CErrorInfo errorInfo;
    uint16_t mask = 0;
    bool result = false;
    // The two branches read the same object with the same length; they differ in the call used,
    // and only this one yields a byte count.
    if (countedRead) {
        uint32_t bytesRead = 0;
        result =
            ReadObjectBytes(path, k_DeviceObjects, kAnalogSetpointEnable, 0, &mask, sizeof mask, bytesRead, errorInfo);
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

}  // namespace arvo
