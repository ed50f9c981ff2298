// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo_InputsOutputs.cpp
//
// Digital and analog inputs and outputs, the position marker and the device error list.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <array>

namespace arvo {

namespace {

// The number serves twice: it is the value written to the input configuration object, and it is
// the bit position that ModifyBit changes in the function words. With 3, the bit concerned is
// 0x0008 of each word.
constexpr uint16_t kPositionMarkerFunction = 3;
// Function numbers double as bit positions in 16-bit words, so 15 is the last one with a bit of
// its own. The search in DeactivatePositionMarker starts here and counts down.
constexpr uint16_t kHighestInputFunction = 15;

}  // namespace

bool CGatewayDriveToArvo::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunFunctionConfiguration(command, path, k_Arvo_InputConfiguration, k_Arvo_InputFunctions, {2, 3, 4});
}

bool CGatewayDriveToArvo::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunFunctionConfiguration(command, path, k_Arvo_OutputConfiguration, k_Arvo_OutputFunctions, {1, 2, 3});
}

// Shared by the input and output commands, which differ only in the two objects and the three
// sub-indices. Parameters 2, 3 and 4 are flags for the three words, in the order of
// wordSubIndices. With function 5 and flags 1, 0, 1, the input or output is given function 5, then
// bit 5 is set in the first word, cleared in the second and set in the third.
bool CGatewayDriveToArvo::RunFunctionConfiguration(CCommandRoot& command, const DeviceLayerPath& path,
                                                   uint16_t configurationObject, uint16_t wordsObject,
                                                   std::array<uint8_t, 3> wordSubIndices)
{
    uint16_t number = 0;
    uint16_t configuration = 0;
    std::array<uint32_t, 3> flags{};
    command.GetParameterData(0, &number, sizeof number);
    command.GetParameterData(1, &configuration, sizeof configuration);
    for (size_t i = 0; i < flags.size(); ++i) {
        command.GetParameterData(static_cast<int32_t>(i + 2), &flags[i], sizeof flags[i]);
    }
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            // The function is assigned before its bits are touched, so a refused assignment leaves
            // the words as they were. A later failure ends the sequence but does not take back the
            // writes already made.
            bool result = AddressesEntry(*this, command, 0, 0, errorInfo) &&
                          WriteUInt16(path, address.node, configurationObject, static_cast<uint8_t>(number),
                                      configuration, &errorInfo);
            // A function number of 16 or more has no bit: the words are written back unchanged.
            for (size_t i = 0; result && i < flags.size(); ++i) {
                result = ModifyBit(path, address.node, wordsObject, wordSubIndices[i], configuration, flags[i] != 0,
                                   errorInfo);
            }
            return result;
        });
}

// Common part of both analog input commands. If the entry check fails, value is not touched, so
// the callers set it to zero first; if the read itself fails, ReadUInt16 overwrites it with zero.
bool CGatewayDriveToArvo::ReadAnalogInput(CCommandRoot& command, const DeviceLayerPath& path, uint16_t& value)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return AddressesEntry(*this, command, 0, 0, errorInfo) &&
                   ReadUInt16(path, address.node, k_Arvo_AnalogInputs, static_cast<uint8_t>(number), value, &errorInfo);
        });
    return result;
}

bool CGatewayDriveToArvo::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t value = 0;
    const bool result = ReadAnalogInput(command, path, value);
    // The return value is filled in even after a failure and is then zero, so the caller has to go
    // by the result and not by the value.
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

bool CGatewayDriveToArvo::GetAnalogInputVoltage(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t value = 0;
    const bool result = ReadAnalogInput(command, path, value);
    // The step through int16_t extends the sign; a direct conversion from uint16_t would not. A
    // word of 0xFF38 becomes -200, where the direct way would give 65336.
    const int32_t voltage = static_cast<int16_t>(value);  // the word taken as a signed number
    command.SetReturnParameterData(0, &voltage, sizeof voltage);
    return result;
}

// Gives the input the position marker function and then sets up that function's bit in three
// words. The bits at sub-indices 2 and 4 are set whatever the arguments are; only the one at
// sub-index 3 depends on the caller, where polarity 0 clears it and another value sets it. The
// first step that fails ends the chain and leaves the earlier writes in place.
bool CGatewayDriveToArvo::ActivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &number, sizeof number);
    command.GetParameterData(1, &polarity, sizeof polarity);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            return AddressesEntry(*this, command, 0, 0, errorInfo) &&
                   WriteUInt16(path, node, k_Arvo_InputConfiguration, static_cast<uint8_t>(number),
                               kPositionMarkerFunction, &errorInfo) &&
                   ModifyBit(path, node, k_Arvo_InputFunctions, 2, kPositionMarkerFunction, true, errorInfo) &&
                   ModifyBit(path, node, k_Arvo_InputFunctions, 3, kPositionMarkerFunction, polarity != 0, errorInfo) &&
                   ModifyBit(path, node, k_Arvo_InputFunctions, 4, kPositionMarkerFunction, true, errorInfo);
        });
}

bool CGatewayDriveToArvo::DeactivatePositionMarker(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The highest input function the controller accepts for the input, from 15 down; the
            // position-marker function itself is skipped, or the search could settle on it and leave the
            // marker active.
            const bool addresses = AddressesEntry(*this, command, 0, 0, errorInfo);
            bool result = false;
            // The loop tries 15 down to 4, then 2, 1 and 0, and stops at the first write that
            // succeeds. If the entry check failed, no write is made and its error stands. The
            // counter is signed because it has to fall to -1 to end the loop after function 0.
            for (int32_t value = kHighestInputFunction; addresses && value >= 0 && !result; --value) {
                if (value == kPositionMarkerFunction) {
                    continue;
                }
                // Without the reset, the error of a refused function would still be there when a
                // later one is accepted. If all are refused, the error of the last try, function
                // 0, remains for the command.
                errorInfo.Reset();
                result = WriteUInt16(path, node, k_Arvo_InputConfiguration, static_cast<uint8_t>(number),
                                     static_cast<uint16_t>(value), &errorInfo);
            }
            // The marker's bit is cleared only once the input has another function; if none was
            // accepted, the bit stays set and the command fails.
            if (result) {
                result = ModifyBit(path, node, k_Arvo_InputFunctions, 2, kPositionMarkerFunction, false, errorInfo);
            }
            return result;
        });
}

bool CGatewayDriveToArvo::ReadPositionMarkerCapturedPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t counterIndex = 0;
    command.GetParameterData(0, &counterIndex, sizeof counterIndex);
    // Index 0 is kept at sub-index 1, while the further ones follow from sub-index 5 on: index 1
    // gives 5 and index 2 gives 6. The 4 handed to AddressesEntry below is the same offset and has
    // to change together with this one.
    const auto subIndex = static_cast<uint8_t>(counterIndex == 0 ? 1 : counterIndex + 4);
    uint64_t position = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return AddressesEntry(*this, command, 0, 4, errorInfo) &&
                   ReadValue(path, address.node, k_Arvo_PositionMarker, subIndex, position, 4, &errorInfo);
        });
    // ReadValue works on 64 bits, but only four bytes were asked for, so the cast loses nothing.
    // After a failed transfer the position is still the zero set above.
    const auto captured = static_cast<uint32_t>(position);
    command.SetReturnParameterData(0, &captured, sizeof captured);
    return result;
}

bool CGatewayDriveToArvo::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    uint64_t code = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            // The error number is already one byte wide and is used directly as the sub-index of
            // the error history, so no narrowing cast is needed here.
            return ReadValue(path, address.node, k_Cia301_ErrorHistory, errorNumber, code, 4, &errorInfo);
        });
    const auto code32 = static_cast<uint32_t>(code);
    command.SetReturnParameterData(0, &code32, sizeof code32);
    return result;
}

}  // namespace arvo
