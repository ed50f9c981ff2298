// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_InputsOutputs.cpp
//
// Digital and analog inputs and outputs, the position marker, the device error list and the
// reset of the device: the commands that are more than a list of fixed object accesses.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <array>

namespace arvo {

namespace {

using arvo2::Argument;
using arvo2::SetReturn;

constexpr uint16_t kInputFunction = 0x2070;  // sub-index n: function code of digital input n
// Holds the values of the analog inputs, input n at sub-index n, unlike the outputs in the next
// object.
constexpr uint16_t kAnalogInputValue = 0x207C;
constexpr uint16_t kAnalogOutputValue = 0x207E;  // output n at sub-index n - 1
// Sub-indices of k_Arvo2_InputWords. DigitalOutputConfiguration reuses two of them as plain
// numbers for the output words, where the places are shifted by one.
constexpr uint8_t kMaskWord = 2;
constexpr uint8_t kPolarityWord = 3;
constexpr uint8_t kExecutionMaskWord = 4;
// Serves twice: as the code written to the input's function entry and as the bit number in the
// mask, polarity and execution mask words.
constexpr uint16_t kPositionMarkerFunction = 3;
constexpr uint32_t kAnalogInputs = 2;
// Configuration codes 8 to 15 are not tied to a set-point object. GetAnalogInputState has to
// search the inputs for the one that carries the code.
constexpr uint16_t kFirstAnalogInputConfiguration = 8;
constexpr uint16_t kLastAnalogInputConfiguration = 15;

// Where the analog input state of the set-point configurations 0 to 2 is kept.
struct SAnalogState {
    uint16_t index;
    // In bytes. It also decides whether the value read needs its sign extended.
    uint32_t size;
};
// The position in the array is the configuration code, so the order must stay current 0, velocity
// 1, position 2.
constexpr SAnalogState kSetpointStates[] = {
    {k_Arvo2_AnalogCurrentSetpoint, 2}, {k_Arvo2_AnalogVelocitySetpoint, 4}, {k_Arvo2_AnalogPositionSetpoint, 4}};
constexpr uint8_t kSetpointStateSubIndex = 4;

// Keeps the low 16 bits and reads them as a signed number: 0xFFFF gives -1 and 0x7FFF gives 32767.
// Without the step over int16_t a negative value would come out as a large positive one.
int32_t SignExtend16(uint32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace

// Common part of the digital input and output configuration. The code in argument 1 is written to
// the entry of the given input or output, then serves as the bit number in each listed word.
// Example for input 2, code 3 and flags 1, 0, 1: writes 3 to 0x2070 sub-index 2, then sets bit 3
// in word 2, clears it in word 3 and sets it in word 4.
bool CGatewayDriveToArvo2::RunFunctionConfiguration(CCommandRoot& command, const DeviceLayerPath& path,
                                                    uint16_t functionObject, uint16_t wordsObject,
                                                    std::initializer_list<uint8_t> wordSubIndices)
{
    const auto number = Argument<uint16_t>(command, 0);
    const auto configuration = Argument<uint16_t>(command, 1);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    // The entry check stands before the write because the cast keeps the low byte alone: number
    // 258 would address sub-index 2.
    bool result = FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), functionObject, static_cast<uint8_t>(number), 2,
                                   configuration, errorInfo);
    // One flag per word, from argument 2 on; a code of 16 or more has no bit and the words go
    // back unchanged.
    int32_t flagIndex = 2;
    for (const uint8_t subIndex : wordSubIndices) {
        // Fetched outside the condition below, so each word stays paired with its own argument.
        const bool flag = Argument<uint32_t>(command, flagIndex++) != 0;
        // Testing the result first stops further device accesses after a failure; words changed
        // before that keep their new bit.
        result = result && ModifyBit(path, nodeId, wordsObject, subIndex, configuration, flag, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Arguments 2, 3 and 4 are the mask, polarity and execution mask flags, in the order of the list.
bool CGatewayDriveToArvo2::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunFunctionConfiguration(command, path, kInputFunction, k_Arvo2_InputWords,
                                    {kMaskWord, kPolarityWord, kExecutionMaskWord});
}

bool CGatewayDriveToArvo2::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Here the flags go to sub-indices 1, 2 and 3. The two named constants stand for their numbers
    // 2 and 3, not for the meaning they have in the input words.
    return RunFunctionConfiguration(command, path, k_Arvo2_OutputFunction, k_Arvo2_OutputWords,
                                    {1, kMaskWord, kPolarityWord});
}

// Like the digital case, the code is both the stored value and a bit number, but there is one flag
// and its word is the execution mask at sub-index 0. Code 9 on input 1 writes 9 to that input's
// entry and then changes bit 9 of the mask.
bool CGatewayDriveToArvo2::AnalogInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto number = Argument<uint16_t>(command, 0);
    const auto configuration = Argument<uint16_t>(command, 1);
    const bool executionMask = Argument<uint32_t>(command, 2) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputConfiguration, static_cast<uint8_t>(number), 2,
                         configuration, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_AnalogInputExecutionMask, 0, configuration, executionMask, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Serves more than one command id. The device access is the same for all of them and the id
// decides how the 16 bits are returned.
bool CGatewayDriveToArvo2::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto number = Argument<uint16_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t value = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        ReadObjectValue(path, ObjectsOfNode(nodeId), kAnalogInputValue, static_cast<uint8_t>(number), 2,
                                        value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // The same word 0xFF38 is -200 as a voltage and 65336 for the other commands.
    if (command.GetCommandId() == k_Vcs_GetAnalogInputVoltage) {
        SetReturn(command, 0, SignExtend16(value));  // the voltage: the raw value is signed
    } else {
        SetReturn(command, 0, static_cast<uint16_t>(value));
    }
    return result;
}

// Takes a configuration code, not an input number. Codes 0 to 2 have their state in a set-point
// object, codes 8 to 15 are found by searching the inputs, and the others are refused.
bool CGatewayDriveToArvo2::GetAnalogInputState(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto configuration = Argument<uint16_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    int32_t state = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    // Each branch tests the result first, so a failed node lookup passes through all of them and
    // keeps its own error instead of getting the unsupported configuration code.
    if (result && configuration < std::size(kSetpointStates)) {
        const SAnalogState& setpoint = kSetpointStates[configuration];
        uint32_t value = 0;
        result = ReadObjectValue(path, ObjectsOfNode(nodeId), setpoint.index, kSetpointStateSubIndex, setpoint.size,
                                 value, errorInfo);
        // A 2-byte state fills half of the word and needs its sign extended; a 4-byte state
        // already has its sign in the top bit.
        state = setpoint.size == 2 ? SignExtend16(value) : static_cast<int32_t>(value);
    } else if (result && configuration >= kFirstAnalogInputConfiguration &&
               configuration <= kLastAnalogInputConfiguration) {
        // The first analog input that carries the configuration gives its value.
        bool found = false;
        // Inputs count from 1. Example for code 9: if input 1 carries 8 and input 2 carries 9, the
        // value comes from sub-index 2. A failed read ends the search, even if a later input might
        // have matched.
        for (uint8_t input = 1; result && !found && input <= kAnalogInputs; ++input) {
            uint32_t carried = 0;
            result = ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputConfiguration, input, 2, carried,
                                     errorInfo);
            found = result && carried == configuration;
            uint32_t value = 0;
            if (found) {
                result = ReadObjectValue(path, ObjectsOfNode(nodeId), kAnalogInputValue, input, 2, value, errorInfo);
                state = SignExtend16(value);
            }
        }
        // Separates two ways of finding nothing: after a failed read the read's error stays, and
        // the unsupported code is set when both inputs answered without a match.
        if (result && !found) {
            errorInfo.SetErrorCode(k_Error_ConfigurationNotSupported);
            result = false;
        }
    } else if (result) {
        // Reached by codes 3 to 7 and from 16 on, without reading an object.
        errorInfo.SetErrorCode(k_Error_ConfigurationNotSupported);
        result = false;
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, state);
    return result;
}

bool CGatewayDriveToArvo2::SetAnalogOutput(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Output n is sub-index n - 1: output 0 has none.
    const auto subIndex = static_cast<uint8_t>(Argument<uint16_t>(command, 0) - 1);
    // Cut to the object's width here; the check further down looks at the argument itself, so a
    // value that lost bits is not sent.
    const auto value = static_cast<uint16_t>(Argument<uint32_t>(command, 1));
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    // The -1 is the distance from output number to sub-index. The check must come before the write
    // because output 0 wraps to sub-index 255 in the cast above.
    bool result = FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, -1, errorInfo);
    // The object takes two bytes. An argument of 70000 is refused here instead of being written as
    // 4464.
    if (result && !ArgumentFitsObject(command, 1, sizeof value)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    result = result && WriteObjectValue(path, ObjectsOfNode(nodeId), kAnalogOutputValue, subIndex, 2, value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Gives the input the marker function and then sets up bit 3 in the three input words. Mask and
// execution mask are switched on in any case, while the polarity follows argument 1. The execution
// mask comes last, after the polarity is in place.
bool CGatewayDriveToArvo2::ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto number = Argument<uint16_t>(command, 0);
    const bool polarity = Argument<uint32_t>(command, 1) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), kInputFunction, static_cast<uint8_t>(number), 2,
                         kPositionMarkerFunction, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_InputWords, kMaskWord, kPositionMarkerFunction, true, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_InputWords, kPolarityWord, kPositionMarkerFunction, polarity, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_InputWords, kExecutionMaskWord, kPositionMarkerFunction, true, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Frees an input by trying codes until the device accepts one. With activeCode 3 the order is 15
// down to 4, then 2, 1, 0, so up to 15 writes may be made.
bool CGatewayDriveToArvo2::WriteInactiveFunction(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index,
                                                 uint8_t subIndex, uint16_t activeCode, CErrorInfo& errorInfo)
{
    // The highest function code the device takes, from 15 down. The code being taken back is
    // skipped: settling on it would leave the function active and report success.
    constexpr int kHighestFunction = 15;
    for (int code = kHighestFunction; code >= 0; --code) {
        if (code == activeCode) {
            continue;
        }
        // Drops the error of the previous refusal, so that a later success does not return with an
        // old error.
        errorInfo.Reset();
        if (WriteObjectValue(path, ObjectsOfNode(nodeId), index, subIndex, 2, static_cast<uint32_t>(code), errorInfo)) {
            return true;
        }
    }
    return false;  // with the error of the last refusal
}

// Replaces the marker function on the input first and clears its mask bit after that worked. The
// polarity and execution mask bits stay as they are; ActivatePositionMarker writes them anew.
bool CGatewayDriveToArvo2::DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto number = Argument<uint16_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        WriteInactiveFunction(path, nodeId, kInputFunction, static_cast<uint8_t>(number), kPositionMarkerFunction,
                              errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_InputWords, kMaskWord, kPositionMarkerFunction, false, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Counter index 0 reads sub-index 1, index 1 reads 5 and index 2 reads 6. The 4 given to the entry
// check is the offset of the older captures.
bool CGatewayDriveToArvo2::ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto counterIndex = Argument<uint16_t>(command, 0);
    // The newest capture sits at sub-index 1, the older ones from sub-index 5 on.
    const auto subIndex = static_cast<uint8_t>(counterIndex == 0 ? 1 : counterIndex + 4);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t position = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 4, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_PositionMarker, subIndex, 4, position, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Positions are signed: 0xFFFFFFFF read from the object is returned as -1.
    SetReturn(command, 0, static_cast<int32_t>(position));
    return result;
}

// The error number is used directly as the sub-index of the CiA 301 error history. There,
// sub-index 1 is the newest error and sub-index 0 holds the number of entries, so error number 0
// returns that count.
bool CGatewayDriveToArvo2::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto errorNumber = Argument<uint8_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t code = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Cia301_ErrorHistory, errorNumber, 4, code, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, code);
    return result;
}

}  // namespace arvo
