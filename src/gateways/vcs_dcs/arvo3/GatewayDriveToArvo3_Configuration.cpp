// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_Configuration.cpp
//
// The sensor commands that change or report one bit of the sensor polarity word: incremental
// encoder, Hall sensors and SSI absolute encoder. The other configuration commands only move
// values and are tables of the dispatch.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

using manufacturer_rows::kHallSensorBit;
using manufacturer_rows::kIncEncoderBit;
using manufacturer_rows::kPulseCount;
using manufacturer_rows::kSensorConfiguration;
using manufacturer_rows::kSensorPolarity;
using manufacturer_rows::kSsiConfiguration;
using manufacturer_rows::kSsiDataBits;
using manufacturer_rows::kSsiDataRate;
using manufacturer_rows::kSsiEncoderBit;

}  // namespace

// Writes the pulse count first and the polarity bit second. If the count is refused, the && chain
// stops and the polarity word is not touched; if only the polarity step fails, the new count stays
// in the device and the command reports the error.
bool CGatewayDriveToArvo3::SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t resolution = 0;
    int32_t inverted = 0;
    command.GetParameterData(0, &resolution, sizeof resolution);
    command.GetParameterData(1, &inverted, sizeof inverted);
    CErrorInfo errorInfo;
    const bool result =
        WriteObjectChecked(path, kSensorConfiguration, kPulseCount, &resolution, sizeof resolution, &errorInfo) &&
        UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kIncEncoderBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t resolution = 0;
    uint32_t polarity = 0;
    // The count is a 4-byte object and the polarity a 2-byte word, both read into 32-bit
    // variables. A failed first read skips the second.
    const bool result = ReadValue(path, kSensorConfiguration, kPulseCount, 4, resolution, errorInfo) &&
                        ReadValue(path, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Reduces the polarity word to 0 or 1 for this encoder. The return values are set after a
    // failure too; if the count could not be read, polarity is still 0 and inverted comes back as
    // 0, so callers must look at the status.
    const uint32_t inverted = (polarity >> kIncEncoderBit) & 1;
    command.SetReturnParameterData(0, &resolution, sizeof resolution);
    command.SetReturnParameterData(1, &inverted, sizeof inverted);
    return result;
}

// The only Hall setting is its bit in the shared polarity word, so the read and write back in
// UpdateBitOfWord keep the bits of the other encoders. Any nonzero input sets the bit.
bool CGatewayDriveToArvo3::SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t inverted = 0;
    command.GetParameterData(0, &inverted, sizeof inverted);
    CErrorInfo errorInfo;
    const bool result =
        UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kHallSensorBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t polarity = 0;
    const bool result = ReadValue(path, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t inverted = (polarity >> kHallSensorBit) & 1;
    command.SetReturnParameterData(0, &inverted, sizeof inverted);
    return result;
}

// The range check comes before the first transfer, so a bad bit count leaves the device unchanged.
// After that, data rate, data bits and polarity are written in this order and the first failure
// ends the chain; values already written stay.
bool CGatewayDriveToArvo3::SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t dataRate = 0;
    uint16_t multiTurnBits = 0;
    uint16_t singleTurnBits = 0;
    int32_t inverted = 0;
    command.GetParameterData(0, &dataRate, sizeof dataRate);
    command.GetParameterData(1, &multiTurnBits, sizeof multiTurnBits);
    command.GetParameterData(2, &singleTurnBits, sizeof singleTurnBits);
    command.GetParameterData(3, &inverted, sizeof inverted);
    // Multi-turn bits go into the high byte and single-turn bits into the low byte: 12 and 13 give
    // 0x0C0D. The masks alone would turn a count of 300 into 44, so the word may be written only
    // once the check below has passed.
    const uint16_t dataBits = static_cast<uint16_t>(((multiTurnBits & 0xFF) << 8) | (singleTurnBits & 0xFF));
    CErrorInfo errorInfo;
    // Each count has one byte of the data-bits word.
    const bool fits = ArgumentsFitObject(command, {1, 2}, sizeof(uint8_t));
    // No transfer takes place in this case, so the error has to be entered here for the command
    // status to carry a reason.
    if (!fits) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    const bool result =
        fits && WriteObjectChecked(path, kSsiConfiguration, kSsiDataRate, &dataRate, sizeof dataRate, &errorInfo) &&
        WriteObjectChecked(path, kSsiConfiguration, kSsiDataBits, &dataBits, sizeof dataBits, &errorInfo) &&
        UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kSsiEncoderBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t dataRate = 0;
    uint32_t dataBits = 0;
    uint32_t polarity = 0;
    // Three reads in a chain. Those after a failed one are skipped, and their variables keep the
    // initial 0 that is then returned.
    const bool result = ReadValue(path, kSsiConfiguration, kSsiDataRate, 2, dataRate, errorInfo) &&
                        ReadValue(path, kSsiConfiguration, kSsiDataBits, 2, dataBits, errorInfo) &&
                        ReadValue(path, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Undoes the packing of the set command: 0x0C0D gives 12 multi-turn and 13 single-turn bits.
    const uint16_t multiTurnBits = static_cast<uint16_t>((dataBits >> 8) & 0xFF);
    const uint16_t singleTurnBits = static_cast<uint16_t>(dataBits & 0xFF);
    const uint32_t inverted = (polarity >> kSsiEncoderBit) & 1;
    // The return value is 16 bits wide although the variable has 32. Passing 2 bytes from its
    // address hands over the low half, which relies on a little-endian host.
    command.SetReturnParameterData(0, &dataRate, 2);
    command.SetReturnParameterData(1, &multiTurnBits, sizeof multiTurnBits);
    command.SetReturnParameterData(2, &singleTurnBits, sizeof singleTurnBits);
    command.SetReturnParameterData(3, &inverted, sizeof inverted);
    return result;
}

}  // namespace arvo
