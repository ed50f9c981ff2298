// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_InputsOutputs.cpp
//
// Digital input and output configuration, the analog input and the position marker. The bit
// words of 0x2071 and 0x2078 are indexed by functionality number, not by input or output number.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

// The sub-index of this object is the input number and the 16-bit value stored there is the
// functionality the input serves. Configuration and position marker commands both write it first,
// before any bit of the 0x2071 words changes.
constexpr uint16_t kDigitalInputFunctionality = 0x2070;
// Counterpart of 0x2070 for outputs: the sub-index is the output number, the value its
// functionality.
constexpr uint16_t kDriveToArvo3InputsOutputsDigitalOutputFunctionality = 0x2079;
constexpr uint16_t kAnalogInputs = 0x207C;
using manufacturer_rows::kCapturedPosition;
using manufacturer_rows::kDigitalInputs;
using manufacturer_rows::kDigitalOutputs;
using manufacturer_rows::kExecutionMask;
using manufacturer_rows::kMask;
using manufacturer_rows::kOutputState;
using manufacturer_rows::kPolarity;
using manufacturer_rows::kPositionMarker;
using manufacturer_rows::kPositionMarkerFunctionality;
// Sub-index of the first earlier position in the marker object; counter index 1 maps here and
// higher indexes follow on upwards.
constexpr uint8_t kFirstEarlierPosition = 5;

// Reduces a 32-bit command parameter to the 0 or 1 handed to UpdateBitOfWord. Any non-zero value
// counts as set, so 1 and 0x80 both give 1.
int32_t Flag(uint32_t value)
{
    return value != 0 ? 1 : 0;
}

}  // namespace

// Assigns a functionality to a digital input and then sets that functionality's mask, polarity and
// execution mask bits. The five parameters are fetched up front, while the device is only touched
// inside the && chain, so the first step that fails ends the sequence and its error is the one
// reported. Steps already done are not undone here.
bool CGatewayDriveToArvo3::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t input = 0;
    uint16_t functionality = 0;
    uint32_t mask = 0;
    uint32_t polarity = 0;
    uint32_t executionMask = 0;
    command.GetParameterData(0, &input, sizeof input);
    command.GetParameterData(1, &functionality, sizeof functionality);
    command.GetParameterData(2, &mask, sizeof mask);
    command.GetParameterData(3, &polarity, sizeof polarity);
    command.GetParameterData(4, &executionMask, sizeof executionMask);
    CErrorInfo errorInfo;
    // The input number selects the sub-index of 0x2070, but the functionality number selects the
    // bit in the three words. Input 2 with functionality 4 writes 4 to sub-index 2, then updates
    // bit 4, not bit 2, in each word.
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectChecked(path, kDigitalInputFunctionality, static_cast<uint8_t>(input), &functionality,
                           sizeof functionality, &errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kMask, functionality, Flag(mask), errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kPolarity, functionality, Flag(polarity), errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kExecutionMask, functionality, Flag(executionMask), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Works like DigitalInputConfiguration, but on the output objects and with an output state in
// place of the execution mask. Note the parameter order: state comes before mask and polarity, and
// the bits are updated in that same order.
bool CGatewayDriveToArvo3::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t output = 0;
    uint16_t functionality = 0;
    uint32_t state = 0;
    uint32_t mask = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &output, sizeof output);
    command.GetParameterData(1, &functionality, sizeof functionality);
    command.GetParameterData(2, &state, sizeof state);
    command.GetParameterData(3, &mask, sizeof mask);
    command.GetParameterData(4, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    // The state bit is updated before the mask and polarity bits, so a failure at the mask leaves
    // the new state already written. As for inputs, the bit position is the functionality number
    // and not the output number.
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectChecked(path, kDriveToArvo3InputsOutputsDigitalOutputFunctionality, static_cast<uint8_t>(output),
                           &functionality, sizeof functionality, &errorInfo) &&
        UpdateBitOfWord(path, kDigitalOutputs, kOutputState, functionality, Flag(state), errorInfo) &&
        UpdateBitOfWord(path, kDigitalOutputs, kMask, functionality, Flag(mask), errorInfo) &&
        UpdateBitOfWord(path, kDigitalOutputs, kPolarity, functionality, Flag(polarity), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Reads one analog input, whose number is the sub-index of 0x207C. The object is two bytes wide
// although the local value has four.
bool CGatewayDriveToArvo3::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    CErrorInfo errorInfo;
    uint32_t value = 0;
    const bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        ReadValue(path, kAnalogInputs, static_cast<uint8_t>(number), 2, value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Two bytes are returned, matching the width that was read, not the four of the local
    // variable. The value is handed over whatever the result; it is still 0 when AddressesEntry
    // stopped the read.
    command.SetReturnParameterData(0, &value, 2);
    return result;
}

// Configures an input for the position marker. It takes the same steps as
// DigitalInputConfiguration, except that the functionality is fixed and the mask and execution
// mask bits are always set to 1; only the polarity comes from the command.
bool CGatewayDriveToArvo3::ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t input = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &input, sizeof input);
    command.GetParameterData(1, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    // The functionality constant is used twice over: as the value written to the input's sub-index
    // and as the bit position in the three words. Both uses have to stay the same number, or the
    // bits would belong to another functionality.
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectChecked(path, kDigitalInputFunctionality, static_cast<uint8_t>(input), &kPositionMarkerFunctionality,
                           sizeof kPositionMarkerFunctionality, &errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kMask, kPositionMarkerFunctionality, 1, errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kPolarity, kPositionMarkerFunctionality, Flag(polarity), errorInfo) &&
        UpdateBitOfWord(path, kDigitalInputs, kExecutionMask, kPositionMarkerFunctionality, 1, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Takes the input off the position marker by writing another functionality to it, then clears the
// marker's mask bit. The polarity and execution mask bits are left as they were. If the
// functionality cannot be written, the mask bit is not touched.
bool CGatewayDriveToArvo3::DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t input = 0;
    command.GetParameterData(0, &input, sizeof input);
    CErrorInfo errorInfo;
    const bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        WriteHighestFunctionality(path, kDigitalInputFunctionality, static_cast<uint8_t>(input),
                                                  errorInfo, kPositionMarkerFunctionality) &&
                        UpdateBitOfWord(path, kDigitalInputs, kMask, kPositionMarkerFunctionality, 0, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Returns one captured position, the latest index being a special case because its sub-index does
// not adjoin those of the earlier ones.
bool CGatewayDriveToArvo3::ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t counterIndex = 0;
    command.GetParameterData(0, &counterIndex, sizeof counterIndex);
    // Counter index 0 selects kCapturedPosition. From 1 on, the sub-index is the index plus 4: 1
    // gives 5, 2 gives 6.
    const uint8_t subIndex =
        counterIndex == 0 ? kCapturedPosition : static_cast<uint8_t>(counterIndex + kFirstEarlierPosition - 1);
    CErrorInfo errorInfo;
    uint32_t position = 0;
    const bool result = AddressesEntry(*this, command, 0, kFirstEarlierPosition - 1, errorInfo) &&
                        ReadValue(path, kPositionMarker, subIndex, 4, position, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &position, sizeof position);
    return result;
}

}  // namespace arvo
