// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_Encoders.cpp
//
// Handlers of the settings of the single position sensors, in the device's units: the
// incremental encoder (0x3010), the Hall sensors (0x301A) and the SSI absolute encoder (0x3012).
// They work whichever sensor is selected.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

// Each handler turns one command into accesses to the sensor objects and records the outcome with
// SetCommandStatus before it returns. The accesses of a handler are chained with &&, so the first
// failure skips the rest, and nothing here undoes the writes that came before it. The get handlers
// fill their return values after a failure too, from locals that start at 0. Bit counts and
// polarity share words with other bits, so small helpers pack and unpack them.
constexpr uint16_t kIncEncoder = 0x3010;
constexpr uint8_t kIncResolutionSubIndex = 1;
constexpr uint8_t kIncConfigurationSubIndex = 2;
constexpr uint16_t kHallSensor = 0x301A;
constexpr uint8_t kHallConfigurationSubIndex = 1;
constexpr uint16_t kSsiEncoder = 0x3012;
constexpr uint8_t kSsiDataRateSubIndex = 1;
// One 32-bit word holds three counts: special bits in bits 0 to 7, single-turn bits in 8 to 15,
// multi-turn bits in 16 to 23. A change to one of them means writing the whole word.
constexpr uint8_t kSsiBitCountsSubIndex = 2;
constexpr uint8_t kSsiConfigurationSubIndex = 3;
constexpr uint8_t kSsiTimeoutSubIndex = 5;
constexpr uint8_t kSsiPowerupTimeSubIndex = 8;

constexpr uint32_t kPolarityShift = 4;  // bit 4 of the encoders' configuration words
// Must stay equal to 1 << kPolarityShift: the shift places the new bit, and the mask names it as
// the one to change.
constexpr uint16_t kPolarityMask = 0x10;
constexpr uint32_t kSpecialBitsMask = 0xFF;
// Bit counts written before the caller's: no multi-turn bits, six single-turn bits.
constexpr uint32_t kIntermediateBitCounts = 0x600;

// Only bit 0 of the argument counts: 1 gives 0x10 and 0 gives 0, but 2 also gives 0.
uint16_t PolarityBit(uint32_t invertedPolarity)
{
    return static_cast<uint16_t>((invertedPolarity & 1u) << kPolarityShift);
}

// Packs the three counts into the layout of subindex 2: 12 multi-turn, 13 single-turn and 1
// special bit give 0x000C0D01. Each count is cut to its low byte, so 256 would turn into 0; the
// set handlers therefore check the range first. The special argument may be a complete old word,
// because all but its low byte is masked away.
uint32_t BitCounts(uint16_t multiTurn, uint16_t singleTurn, uint32_t special)
{
    return (uint32_t{multiTurn} & 0xFFu) << 16 | (uint32_t{singleTurn} & 0xFFu) << 8 | (special & kSpecialBitsMask);
}

// The SSI settings as the Get handlers return them.
struct SsiSettings {
    uint16_t dataRate = 0;
    uint32_t bitCounts = 0;
    uint16_t configuration = 0;
    uint16_t timeout = 0;
    uint16_t powerupTime = 0;

    // The inverse of BitCounts: 0x000C0D01 gives 12 here, 13 for the single-turn bits and 1 for
    // the special bits. The results are widened to 16 bits because the command returns them in
    // that width.
    uint16_t MultiTurnBits() const { return static_cast<uint16_t>((bitCounts >> 16) & 0xFFu); }
    uint16_t SingleTurnBits() const { return static_cast<uint16_t>((bitCounts >> 8) & 0xFFu); }
    uint16_t SpecialBits() const { return static_cast<uint16_t>(bitCounts & kSpecialBitsMask); }
    // Every bit above bit 3; only bit 4 is in use, so this is 0 or 1 on a sound device.
    uint32_t InvertedPolarity() const { return configuration >> kPolarityShift; }
};

}  // namespace

bool CGatewayDriveToArvo4::GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t resolution = 0;
    uint16_t configuration = 0;
    const bool result =
        ReadSized(path, kIncEncoder, kIncResolutionSubIndex, &resolution, sizeof resolution, errorInfo) &&
        ReadSized(path, kIncEncoder, kIncConfigurationSubIndex, &configuration, sizeof configuration, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Reduces the masked bit to 0 or 1, as the caller would otherwise get 0x10 for an inverted
    // encoder.
    const uint32_t invertedPolarity = (configuration & kPolarityMask) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &resolution, sizeof resolution);
    command.SetReturnParameterData(1, &invertedPolarity, sizeof invertedPolarity);
    return result;
}

// The resolution goes first, and the configuration word is touched only once that write succeeded.
// The word is modified under a mask rather than written whole, since this command supplies no more
// than its polarity bit.
bool CGatewayDriveToArvo4::SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t resolution = 0;
    uint32_t invertedPolarity = 0;
    command.GetParameterData(0, &resolution, sizeof resolution);
    command.GetParameterData(1, &invertedPolarity, sizeof invertedPolarity);
    CErrorInfo errorInfo;
    const bool result = WriteObjectUInt32(path, kIncEncoder, kIncResolutionSubIndex, resolution, &errorInfo) &&
                        ModifyObjectUInt16(path, kIncEncoder, kIncConfigurationSubIndex, PolarityBit(invertedPolarity),
                                           kPolarityMask, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t configuration = 0;
    const bool result =
        ReadSized(path, kHallSensor, kHallConfigurationSubIndex, &configuration, sizeof configuration, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // The Hall sensors keep their polarity in bit 0, not in bit 4, so the encoders' shift and mask
    // do not apply here.
    const uint32_t invertedPolarity = configuration & 1u;
    command.SetReturnParameterData(0, &invertedPolarity, sizeof invertedPolarity);
    return result;
}

// Shared body of both SSI get handlers. The extended flag decides which objects are read and also
// how the answer is numbered, so a change to either layout has to be made here.
bool CGatewayDriveToArvo4::GetSsiSettings(CCommandRoot& command, const DeviceLayerPath& path, bool extended)
{
    CErrorInfo errorInfo;
    SsiSettings ssi;
    bool result =
        ReadSized(path, kSsiEncoder, kSsiDataRateSubIndex, &ssi.dataRate, sizeof ssi.dataRate, errorInfo) &&
        ReadSized(path, kSsiEncoder, kSsiBitCountsSubIndex, &ssi.bitCounts, sizeof ssi.bitCounts, errorInfo) &&
        ReadSized(path, kSsiEncoder, kSsiConfigurationSubIndex, &ssi.configuration, sizeof ssi.configuration,
                  errorInfo);
    // Starting with the earlier result keeps these two reads from running after a failure and from
    // hiding it. Without the flag, the timeout and the power-up time are not requested from the
    // device at all.
    if (extended) {
        result =
            result && ReadSized(path, kSsiEncoder, kSsiTimeoutSubIndex, &ssi.timeout, sizeof ssi.timeout, errorInfo) &&
            ReadSized(path, kSsiEncoder, kSsiPowerupTimeSubIndex, &ssi.powerupTime, sizeof ssi.powerupTime, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    const uint16_t multiTurn = ssi.MultiTurnBits();
    const uint16_t singleTurn = ssi.SingleTurnBits();
    const uint16_t special = ssi.SpecialBits();
    const uint32_t invertedPolarity = ssi.InvertedPolarity();
    command.SetReturnParameterData(0, &ssi.dataRate, sizeof ssi.dataRate);
    command.SetReturnParameterData(1, &multiTurn, sizeof multiTurn);
    command.SetReturnParameterData(2, &singleTurn, sizeof singleTurn);
    // The short answer has no special bits, so the polarity is value 3 here but value 4 in the
    // extended answer. Returning at this point keeps the two numberings apart.
    if (!extended) {
        command.SetReturnParameterData(3, &invertedPolarity, sizeof invertedPolarity);
        return result;
    }
    command.SetReturnParameterData(3, &special, sizeof special);
    command.SetReturnParameterData(4, &invertedPolarity, sizeof invertedPolarity);
    command.SetReturnParameterData(5, &ssi.timeout, sizeof ssi.timeout);
    command.SetReturnParameterData(6, &ssi.powerupTime, sizeof ssi.powerupTime);
    return result;
}

// The values come back in the positions and widths in which SetSsiAbsEncoderParameter takes them.
bool CGatewayDriveToArvo4::GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    return GetSsiSettings(command, path, false);
}

bool CGatewayDriveToArvo4::GetSsiAbsEncoderParameterEx(CCommandRoot& command, const DeviceLayerPath& path)
{
    return GetSsiSettings(command, path, true);
}

bool CGatewayDriveToArvo4::SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t dataRate = 0;
    uint16_t multiTurn = 0;
    uint16_t singleTurn = 0;
    uint32_t invertedPolarity = 0;
    command.GetParameterData(0, &dataRate, sizeof dataRate);
    command.GetParameterData(1, &multiTurn, sizeof multiTurn);
    command.GetParameterData(2, &singleTurn, sizeof singleTurn);
    command.GetParameterData(3, &invertedPolarity, sizeof invertedPolarity);
    CErrorInfo errorInfo;
    uint32_t bitCounts = 0;
    // The special data bits are not this command's: they are read and kept. The bit counts
    // pass through the intermediate value before the caller's are written.
    const bool fits = ArgumentsFitObject(command, {1, 2}, sizeof(uint8_t));
    // Values 1 and 2 arrive as 16 bits but have one byte each in the object. A count above 255 is
    // refused here, since BitCounts would silently cut it.
    if (!fits) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    // With fits in front, refused arguments cause no access to the device. The read must come
    // before both bit count writes, as each takes the special bits from it. If the device holds
    // 0x000C0D01 and the caller asks for 10 multi-turn and 12 single-turn bits, 0x00000601 is
    // written first and then 0x000A0C01.
    const bool result = fits && WriteObjectUInt16(path, kSsiEncoder, kSsiDataRateSubIndex, dataRate, &errorInfo) &&
                        ReadSized(path, kSsiEncoder, kSsiBitCountsSubIndex, &bitCounts, sizeof bitCounts, errorInfo) &&
                        WriteObjectUInt32(path, kSsiEncoder, kSsiBitCountsSubIndex,
                                          kIntermediateBitCounts | (bitCounts & kSpecialBitsMask), &errorInfo) &&
                        WriteObjectUInt32(path, kSsiEncoder, kSsiBitCountsSubIndex,
                                          BitCounts(multiTurn, singleTurn, bitCounts), &errorInfo) &&
                        ModifyObjectUInt16(path, kSsiEncoder, kSsiConfigurationSubIndex, PolarityBit(invertedPolarity),
                                           kPolarityMask, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Takes its seven values in the order in which GetSsiAbsEncoderParameterEx returns them.
bool CGatewayDriveToArvo4::SetSsiAbsEncoderParameterEx(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t dataRate = 0;
    uint16_t multiTurn = 0;
    uint16_t singleTurn = 0;
    uint16_t special = 0;
    uint32_t invertedPolarity = 0;
    uint16_t timeout = 0;
    uint16_t powerupTime = 0;
    command.GetParameterData(0, &dataRate, sizeof dataRate);
    command.GetParameterData(1, &multiTurn, sizeof multiTurn);
    command.GetParameterData(2, &singleTurn, sizeof singleTurn);
    command.GetParameterData(3, &special, sizeof special);
    command.GetParameterData(4, &invertedPolarity, sizeof invertedPolarity);
    command.GetParameterData(5, &timeout, sizeof timeout);
    command.GetParameterData(6, &powerupTime, sizeof powerupTime);
    CErrorInfo errorInfo;
    // Value 3, the special bits, is checked as well, because here it comes from the caller and not
    // from the device.
    const bool fits = ArgumentsFitObject(command, {1, 2, 3}, sizeof(uint8_t));
    if (!fits) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    // The caller supplies all three counts, so the word is built without reading the old one. The
    // polarity still goes through the mask, which leaves the other configuration bits out of the
    // change.
    const bool result = fits && WriteObjectUInt16(path, kSsiEncoder, kSsiDataRateSubIndex, dataRate, &errorInfo) &&
                        WriteObjectUInt32(path, kSsiEncoder, kSsiBitCountsSubIndex,
                                          BitCounts(multiTurn, singleTurn, special), &errorInfo) &&
                        ModifyObjectUInt16(path, kSsiEncoder, kSsiConfigurationSubIndex, PolarityBit(invertedPolarity),
                                           kPolarityMask, &errorInfo) &&
                        WriteObjectUInt16(path, kSsiEncoder, kSsiTimeoutSubIndex, timeout, &errorInfo) &&
                        WriteObjectUInt16(path, kSsiEncoder, kSsiPowerupTimeSubIndex, powerupTime, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
