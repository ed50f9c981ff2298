// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_InputsOutputs.cpp
//
// Handlers of the digital inputs and outputs and the analog inputs. The application numbers the
// functions of an input or output with its configuration numbers and packs their states into a
// 16-bit word, bit n for configuration n; the device numbers the same functions with its own
// function codes and reports their states in 32-bit words, bit k for code k. The tables below
// map one numbering onto the other.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"

#include <algorithm>
#include <optional>
#include <span>

namespace arvo {

namespace {

constexpr uint16_t kInputPolarity = 0x3141;
constexpr uint8_t kPolaritySubIndex = 2;
constexpr uint16_t kInputFunction = 0x3142;
constexpr uint16_t kOutputPolarity = 0x3150;
constexpr uint16_t kOutputFunction = 0x3151;
constexpr uint16_t kAnalogOutputConfiguration = 0x3181;
constexpr uint16_t kAnalogInputValue = 0x3160;
constexpr uint8_t kDigitalOutputsSubIndex = 1;
constexpr uint16_t kHighestPinNumber = 32;

// One digital input configuration: its function code with and without the execution mask.
struct InputFunction {
    uint16_t configuration;
    uint8_t codeMasked;
    uint8_t codeUnmasked;
};

constexpr InputFunction kInputFunctions[] = {
    {0, 0, 24},   {1, 1, 25},   {2, 2, 2},    {6, 26, 26},  {8, 23, 23},  {9, 22, 22},     {10, 21, 21},
    {11, 20, 20}, {12, 19, 19}, {13, 18, 18}, {14, 17, 17}, {15, 16, 16}, {255, 255, 255},
};

// The bit of the application word and the device bits that set it; 0xFF marks no second bit.
struct StateBit {
    uint8_t wordBit;
    uint8_t deviceBit;
    uint8_t alternativeBit;
};

constexpr uint8_t kNone = 0xFF;

constexpr StateBit kInputBits[] = {
    {0, 0, 24},      {1, 1, 25},      {2, 2, kNone},   {6, 26, kNone},  {8, 23, kNone},  {9, 22, kNone},
    {10, 21, kNone}, {11, 20, kNone}, {12, 19, kNone}, {13, 18, kNone}, {14, 17, kNone}, {15, 16, kNone},
};

// Digital outputs: configuration n is application bit n, its function code the device bit.
constexpr StateBit kOutputBits[] = {{0, 25, kNone}, {13, 18, kNone}, {14, 17, kNone}, {15, 16, kNone}};

std::optional<uint8_t> InputFunctionCode(uint16_t configuration, bool executionMask)
{
    const auto* end = std::end(kInputFunctions);
    const auto* row = std::find_if(std::begin(kInputFunctions), end, [configuration](const InputFunction& f) {
        return f.configuration == configuration;
    });
    if (row == end)
        return std::nullopt;
    return executionMask ? row->codeMasked : row->codeUnmasked;
}

std::optional<uint8_t> OutputFunctionCode(uint16_t configuration)
{
    const auto* end = std::end(kOutputBits);
    const auto* row = std::find_if(std::begin(kOutputBits), end,
                                   [configuration](const StateBit& b) { return b.wordBit == configuration; });
    if (row == end)
        return std::nullopt;
    return row->deviceBit;
}

bool HasBit(uint32_t word, uint8_t bit)
{
    return bit < 32 && (word >> bit & 1u) != 0;
}

uint16_t ApplicationWord(uint32_t deviceWord, std::span<const StateBit> bits)
{
    uint16_t word = 0;
    for (const StateBit& bit : bits) {
        if (HasBit(deviceWord, bit.deviceBit) || HasBit(deviceWord, bit.alternativeBit)) {
            word = static_cast<uint16_t>(word | 1u << bit.wordBit);
        }
    }
    return word;
}

uint32_t DeviceOutputWord(uint16_t outputs)
{
    uint32_t word = 0;
    for (const StateBit& bit : kOutputBits) {
        if ((outputs >> bit.wordBit & 1u) != 0)
            word |= 1u << bit.deviceBit;
    }
    return word;
}

bool IsPinNumber(uint16_t number)
{
    return number >= 1 && number <= kHighestPinNumber;
}

// The polarity bit of pin n within the 16-bit polarity word; pins above 16 have none.
uint16_t PolarityMask(uint16_t number)
{
    return number <= 16 ? static_cast<uint16_t>(1u << (number - 1)) : uint16_t{0};
}

}  // namespace

bool CGatewayDriveToArvo4::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t inputNb = 0;
    uint16_t configuration = 0;
    uint32_t mask = 0;
    uint32_t polarity = 0;
    uint32_t executionMask = 0;
    command.GetParameterData(0, &inputNb, sizeof inputNb);
    command.GetParameterData(1, &configuration, sizeof configuration);
    command.GetParameterData(2, &mask, sizeof mask);
    command.GetParameterData(3, &polarity, sizeof polarity);
    command.GetParameterData(4, &executionMask, sizeof executionMask);
    CErrorInfo errorInfo;
    bool result = false;
    const std::optional<uint8_t> code = InputFunctionCode(configuration, executionMask == 1);
    if (!IsPinNumber(inputNb)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else if (!code) {
        ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
    } else if (mask != 1) {
        ReportError(&errorInfo, k_Error_DigitalInputMaskNotSupported);
    } else {
        const uint16_t bit = PolarityMask(inputNb);
        const uint16_t value = (polarity & 1u) != 0 ? bit : uint16_t{0};
        result = ModifyObjectUInt16(path, kInputPolarity, kPolaritySubIndex, value, bit, &errorInfo) &&
                 WriteExpedited(path, kInputFunction, static_cast<uint8_t>(inputNb), &*code, 1, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t outputNb = 0;
    uint16_t configuration = 0;
    uint32_t state = 0;
    uint32_t polarity = 0;
    command.GetParameterData(0, &outputNb, sizeof outputNb);
    command.GetParameterData(1, &configuration, sizeof configuration);
    command.GetParameterData(2, &state, sizeof state);
    command.GetParameterData(4, &polarity, sizeof polarity);
    CErrorInfo errorInfo;
    bool result = false;
    const std::optional<uint8_t> code = OutputFunctionCode(configuration);
    if (!IsPinNumber(outputNb)) {
        ReportError(&errorInfo, k_Error_BadParameter);
    } else if (!code) {
        ReportError(&errorInfo, k_Error_ConfigurationNotSupported);
    } else {
        const uint16_t bit = PolarityMask(outputNb);
        const uint16_t value = (polarity & 1u) != 0 ? bit : uint16_t{0};
        const uint32_t stateBit = 1u << *code;
        result = ModifyObjectUInt16(path, kOutputPolarity, kPolaritySubIndex, value, bit, &errorInfo) &&
                 WriteExpedited(path, kOutputFunction, static_cast<uint8_t>(outputNb), &*code, 1, errorInfo) &&
                 ModifyObjectUInt32(path, k_Cia402_DigitalOutputs, kDigitalOutputsSubIndex,
                                    (state & 1u) != 0 ? stateBit : 0, stateBit, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::AnalogOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t outputNb = 0;
    uint16_t configuration = 0;
    command.GetParameterData(0, &outputNb, sizeof outputNb);
    command.GetParameterData(1, &configuration, sizeof configuration);
    const auto code = static_cast<uint8_t>(configuration);
    CErrorInfo errorInfo;
    bool fits = AddressesEntry(*this, command, 0, 0, errorInfo);
    if (fits && !ArgumentFitsObject(command, 1, sizeof code)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        fits = false;
    }
    const bool result =
        fits && WriteExpedited(path, kAnalogOutputConfiguration, static_cast<uint8_t>(outputNb), &code, 1, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetAllDigitalInputs(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t deviceInputs = 0;
    const bool result = ReadSized(path, k_Cia402_DigitalInputs, 0, &deviceInputs, sizeof deviceInputs, errorInfo);
    return AnswerWithValue(command, result, ApplicationWord(deviceInputs, kInputBits), errorInfo);
}

bool CGatewayDriveToArvo4::GetAllDigitalOutputs(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t deviceOutputs = 0;
    const bool result = ReadSized(path, k_Cia402_DigitalOutputs, kDigitalOutputsSubIndex, &deviceOutputs,
                                  sizeof deviceOutputs, errorInfo);
    return AnswerWithValue(command, result, ApplicationWord(deviceOutputs, kOutputBits), errorInfo);
}

bool CGatewayDriveToArvo4::SetAllDigitalOutputs(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t outputs = 0;
    command.GetParameterData(0, &outputs, sizeof outputs);
    // A plain write: the states of functions the word has no bit for are cleared.
    const uint32_t deviceOutputs = DeviceOutputWord(outputs);
    CErrorInfo errorInfo;
    const bool result = WriteExpedited(path, k_Cia402_DigitalOutputs, kDigitalOutputsSubIndex, &deviceOutputs,
                                       sizeof deviceOutputs, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    CErrorInfo errorInfo;
    uint16_t analog = 0;
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        ReadSized(path, kAnalogInputValue, static_cast<uint8_t>(number), &analog, sizeof analog, errorInfo);
    if (!result)
        analog = 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &analog, sizeof analog);
    return result;
}

bool CGatewayDriveToArvo4::GetAnalogInputVoltage(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t number = 0;
    command.GetParameterData(0, &number, sizeof number);
    CErrorInfo errorInfo;
    int16_t analog = 0;
    const bool result =
        AddressesEntry(*this, command, 0, 0, errorInfo) &&
        ReadSized(path, kAnalogInputValue, static_cast<uint8_t>(number), &analog, sizeof analog, errorInfo);
    return AnswerWithValue(command, result, int32_t{analog}, errorInfo);
}

}  // namespace arvo
