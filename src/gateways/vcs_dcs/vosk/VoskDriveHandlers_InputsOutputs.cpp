// src/gateways/vcs_dcs/vosk/VoskDriveHandlers_InputsOutputs.cpp
//
// Digital and analog input and output configuration, the analog input value and the position
// marker. The bit words of 0x2071, 0x2078 and 0x207D are indexed by configuration value, not by
// input or output number.
#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo::vosk {

namespace {

constexpr uint16_t kDigitalInputConfiguration = 0x3142;
constexpr uint16_t kVoskDriveHandlersInputsOutputsDigitalOutputConfiguration = 0x3151;
constexpr uint16_t kAnalogInputConfiguration = 0x3161;
constexpr uint16_t kAnalogInputs = 0x3160;
using manufacturer_rows::kCapturedPosition;
using manufacturer_rows::kDigitalInputs;
using manufacturer_rows::kDigitalOutputs;
using manufacturer_rows::kExecutionMask;
using manufacturer_rows::kMask;
using manufacturer_rows::kOutputState;
using manufacturer_rows::kPolarity;
using manufacturer_rows::kPositionMarker;
using manufacturer_rows::kPositionMarkerFunctionality;
// The analog inputs' execution mask is the analog set points' enable word.
constexpr uint16_t kAnalogInputExecutionMask = manufacturer_rows::kAnalogSetpointEnable;
constexpr uint8_t kHistoryBeforeFirst = 4;  // entry k of the history is subindex k + 4

// Every word read of this group must bring exactly its two bytes.
constexpr bool kVoskDriveHandlersInputsOutputsExactRead = true;

// What the three configuration commands have in common once read from the host: which input or
// output, which configuration value, and up to three flags. Filled by ReadConfigurationInputs and
// consumed by Configure.
struct SConfigurationInputs {
    uint8_t number = 0;      // the subindex
    bool addresses = false;  // whether the host's number has one ("Bad parameter" if not)
    uint16_t configuration = 0;
    // One flag per bit word, at the same position as in the caller's kWords table. The size caps
    // flagCount at 3 for both helpers.
    uint32_t flags[3] = {};
};

// Reads the host parameters in their fixed layout: 0 the number, 1 the configuration, 2 onwards
// the flags. It goes on reading after a bad number; the verdict is kept in `addresses`, and
// Configure acts on it.
SConfigurationInputs ReadConfigurationInputs(const G& gateway, const CCommandRoot& command, int flagCount,
                                             CErrorInfo& errorInfo)
{
    SConfigurationInputs inputs;
    // Has to judge the number as the host gave it, because the cast below keeps only eight bits:
    // 257 would otherwise address entry 1.
    inputs.addresses = AddressesEntry(gateway, command, 0, 0, errorInfo);
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    inputs.number = static_cast<uint8_t>(number);
    command.GetParameterData(1, &inputs.configuration, sizeof inputs.configuration);
    for (int i = 0; i < flagCount; ++i) {
        command.GetParameterData(2 + i, &inputs.flags[i], sizeof inputs.flags[i]);
    }
    return inputs;
}

// Writes the configuration, then bit `configuration` of each word from its flag, in order.
bool Configure(G& gateway, const DeviceLayerPath& path, uint16_t configurationObject, uint16_t wordObject,
               const uint8_t* wordSubIndexes, int flagCount, const SConfigurationInputs& inputs, CErrorInfo& errorInfo)
{
    // A number without an entry ends the work here, with the error already recorded in errorInfo
    // and nothing sent to the drive.
    bool result = inputs.addresses && gateway.WriteObjectValue(path, k_DeviceObjects, configurationObject,
                                                               inputs.number, 2, inputs.configuration, errorInfo);
    // The configuration value doubles as the bit number. For input 2, configuration 3 and flags 1,
    // 0, 1, the value 3 goes to subindex 2, then bit 3 is set in the first word, cleared in the
    // second and set in the third. The first failure stops the loop and leaves the remaining words
    // as they were.
    for (int i = 0; i < flagCount && result; ++i) {
        result = gateway.UpdateBitOfWord(path, wordObject, wordSubIndexes[i], inputs.configuration,
                                         inputs.flags[i] != 0, kVoskDriveHandlersInputsOutputsExactRead, errorInfo);
    }
    return result;
}

}  // namespace

// Assigns a function to a digital input and sets that function's bit in three words. kWords ties
// the host's flags to mask, polarity and execution mask in this order, so the execution bit
// changes only after the other two are in place.
bool DigitalInputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    static constexpr uint8_t kWords[] = {kMask, kPolarity, kExecutionMask};
    CErrorInfo errorInfo;
    const SConfigurationInputs inputs = ReadConfigurationInputs(gateway, command, 3, errorInfo);
    const bool result =
        Configure(gateway, path, kDigitalInputConfiguration, kDigitalInputs, kWords, 3, inputs, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Same procedure as for the inputs, but with other words: the flags stand for output state, mask
// and polarity. The state bit is written before the mask bit.
bool DigitalOutputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    static constexpr uint8_t kWords[] = {kOutputState, kMask, kPolarity};
    CErrorInfo errorInfo;
    const SConfigurationInputs inputs = ReadConfigurationInputs(gateway, command, 3, errorInfo);
    const bool result = Configure(gateway, path, kVoskDriveHandlersInputsOutputsDigitalOutputConfiguration,
                                  kDigitalOutputs, kWords, 3, inputs, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Has a single flag, which goes into the word at subindex 0. That word is also the enable word of
// the analog set points, so this command and ChangeAnalogSetpointEnable act on the same bits.
bool AnalogInputConfiguration(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    static constexpr uint8_t kWords[] = {0};
    CErrorInfo errorInfo;
    const SConfigurationInputs inputs = ReadConfigurationInputs(gateway, command, 1, errorInfo);
    const bool result =
        Configure(gateway, path, kAnalogInputConfiguration, kAnalogInputExecutionMask, kWords, 1, inputs, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Uses the input number directly as the subindex, after AddressesEntry has accepted it. A refused
// number skips the read and the value returned is 0.
bool GetAnalogInput(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    CErrorInfo errorInfo;
    uint32_t value = 0;
    const bool result = AddressesEntry(gateway, command, 0, 0, errorInfo) &&
                        gateway.ReadObjectValue(path, k_DeviceObjects, kAnalogInputs, static_cast<uint8_t>(number), 2,
                                                value, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    // Only two bytes belong to the host's parameter, although the value is held in 32 bits; on a
    // little-endian host these are the low ones.
    command.SetReturnParameterData(0, &value, 2);
    return result;
}

// Works like DigitalInputConfiguration with the configuration fixed to the position marker. The
// host chooses only the input and the polarity; mask and execution bits are always set.
bool ActivatePositionMarker(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t input = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &input, sizeof input);
    command.GetParameterData(1, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    // The order matters: the input gets its function first, then mask and polarity are set, and
    // the execution bit comes last. A failure on the way ends the chain before the execution bit
    // is written.
    const bool result =
        AddressesEntry(gateway, command, 0, 0, errorInfo) &&
        gateway.WriteObjectValue(path, k_DeviceObjects, kDigitalInputConfiguration, static_cast<uint8_t>(input), 2,
                                 kPositionMarkerFunctionality, errorInfo) &&
        gateway.UpdateBitOfWord(path, kDigitalInputs, kMask, kPositionMarkerFunctionality, true,
                                kVoskDriveHandlersInputsOutputsExactRead, errorInfo) &&
        gateway.UpdateBitOfWord(path, kDigitalInputs, kPolarity, kPositionMarkerFunctionality, polarity != 0,
                                kVoskDriveHandlersInputsOutputsExactRead, errorInfo) &&
        gateway.UpdateBitOfWord(path, kDigitalInputs, kExecutionMask, kPositionMarkerFunctionality, true,
                                kVoskDriveHandlersInputsOutputsExactRead, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Takes the marker function off the input by way of WriteHighestConfiguration, which is told the
// functionality concerned, and then clears its mask bit. The polarity and execution bits are not
// touched here; the next activation writes both again.
bool DeactivatePositionMarker(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t input = 0;
    command.GetParameterData(0, &input, sizeof input);
    CErrorInfo errorInfo;
    const bool result = AddressesEntry(gateway, command, 0, 0, errorInfo) &&
                        gateway.WriteHighestConfiguration(path, kDigitalInputConfiguration, static_cast<uint8_t>(input),
                                                          errorInfo, kPositionMarkerFunctionality) &&
                        gateway.UpdateBitOfWord(path, kDigitalInputs, kMask, kPositionMarkerFunctionality, false,
                                                kVoskDriveHandlersInputsOutputsExactRead, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Index 0 selects the latest captured position under its own subindex, and a higher index selects
// a history entry shifted by 4: index 1 reads subindex 5, index 2 subindex 6.
bool ReadPositionMarkerCapturedPosition(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t counterIndex = 0;
    command.GetParameterData(0, &counterIndex, sizeof counterIndex);
    const uint8_t subIndex =
        counterIndex == 0 ? kCapturedPosition : static_cast<uint8_t>(counterIndex + kHistoryBeforeFirst);
    CErrorInfo errorInfo;
    uint32_t position = 0;
    uint32_t count = 0;
    // AddressesEntry is given the same shift of 4, because the sum has to fit the eight-bit
    // subindex: 251 still gives 255, while 252 would wrap to 0. The subindex computed above is
    // used only after this check.
    bool result = AddressesEntry(gateway, command, 0, kHistoryBeforeFirst, errorInfo) &&
                  gateway.ReadObjectBytes(path, k_DeviceObjects, kPositionMarker, subIndex, &position, sizeof position,
                                          count, errorInfo);
    // A shorter answer would leave part of the position at its initial zero and look like a valid
    // value, so anything but four bytes turns the command into a failure.
    if (result && count != sizeof position) {
        gateway.ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        result = false;
    }
    G::SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &position, sizeof position);
    return result;
}

}  // namespace arvo::vosk
