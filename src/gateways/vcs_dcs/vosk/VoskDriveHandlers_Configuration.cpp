// src/gateways/vcs_dcs/vosk/VoskDriveHandlers_Configuration.cpp
//
// The sensor commands that change or report one bit of the sensor polarity word: incremental
// encoder, Hall sensors and SSI absolute encoder. The other configuration commands only move
// values and are tables of the dispatch.
#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo::vosk {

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

// A read of the polarity word has the count checked as every typed read: recorded, not failed.
constexpr bool kCountRecordedOnly = false;

// Fetches the two-byte polarity word and hands one bit of it back as a 32-bit 0 or 1: a word of
// 0x0010 with bit 4 asked for gives 1, any other bit gives 0. The bit must lie below 16, since
// only the low two bytes are read.
bool ReadInverted(G& gateway, CCommandRoot& command, const DeviceLayerPath& path, uint32_t bit)
{
    CErrorInfo errorInfo;
    // Starts at 0, so a failed read that leaves it untouched answers "not inverted" while the
    // command status carries the failure.
    uint32_t polarity = 0;
    const bool result =
        gateway.ReadObjectValue(path, k_DeviceObjects, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint32_t inverted = (polarity >> bit) & 1;
    command.SetReturnParameterData(0, &inverted, sizeof inverted);
    return result;
}

}  // namespace

// Writes the resolution first and the polarity bit second. The && chain ends at the first failure:
// a refused pulse count leaves the polarity word alone, while a failed polarity update comes after
// the new resolution has already been written.
bool SetIncEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t resolution = 0;
    uint32_t inverted = 0;
    command.GetParameterData(0, &resolution, sizeof resolution);
    command.GetParameterData(1, &inverted, sizeof inverted);
    CErrorInfo errorInfo;
    // The pulse count has an object entry to itself and is written whole. The polarity word is
    // shared with the Hall and SSI sensors, so it goes through UpdateBitOfWord with this encoder's
    // bit number instead of a plain write.
    const bool result =
        gateway.WriteObjectValue(path, k_DeviceObjects, kSensorConfiguration, kPulseCount, 4, resolution, errorInfo) &&
        gateway.UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kIncEncoderBit, inverted != 0,
                                kCountRecordedOnly, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Counterpart of SetIncEncoderParameter, returning the resolution as parameter 0 and the inversion
// flag as parameter 1. Both are set whether or not the reads succeed, so the host has to look at
// the status before it uses them.
bool GetIncEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t resolution = 0;
    uint32_t polarity = 0;
    const bool result =
        gateway.ReadObjectValue(path, k_DeviceObjects, kSensorConfiguration, kPulseCount, 4, resolution, errorInfo) &&
        gateway.ReadObjectValue(path, k_DeviceObjects, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint32_t inverted = (polarity >> kIncEncoderBit) & 1;
    command.SetReturnParameterData(0, &resolution, sizeof resolution);
    command.SetReturnParameterData(1, &inverted, sizeof inverted);
    return result;
}

// Needs no value object of its own: the whole command is one bit in the shared polarity word. Any
// non-zero host value counts as inverted.
bool SetHallSensorParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t inverted = 0;
    command.GetParameterData(0, &inverted, sizeof inverted);
    CErrorInfo errorInfo;
    const bool result = gateway.UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kHallSensorBit,
                                                inverted != 0, kCountRecordedOnly, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool GetHallSensorParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadInverted(gateway, command, path, kHallSensorBit);
}

// Takes data rate, multi-turn bits, single-turn bits and inversion, in that parameter order, and
// spreads them over three writes. The two bit counts share one object: 12 multi-turn and 13
// single-turn bits are packed as 0x0C0D.
bool SetSsiAbsEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t dataRate = 0;
    uint16_t multiTurnBits = 0;
    uint16_t singleTurnBits = 0;
    uint32_t inverted = 0;
    command.GetParameterData(0, &dataRate, sizeof dataRate);
    command.GetParameterData(1, &multiTurnBits, sizeof multiTurnBits);
    command.GetParameterData(2, &singleTurnBits, sizeof singleTurnBits);
    command.GetParameterData(3, &inverted, sizeof inverted);
    // One byte for each count: multi-turn bits high, single-turn bits low.
    const uint32_t dataBits = ((multiTurnBits & 0xFFu) << 8) | (singleTurnBits & 0xFFu);
    CErrorInfo errorInfo;
    // The packing above masks each count to eight bits, so 300 would turn into 44 without notice.
    // Checking parameters 1 and 2 against one byte refuses such a command before anything is sent
    // to the drive.
    const bool fits = ArgumentsFitObject(command, {1, 2}, sizeof(uint8_t));
    if (!fits) {
        gateway.ReportError(&errorInfo, k_Error_BadParameter);
    }
    // With fits false the chain ends at once, so the packed word built from masked counts is never
    // written.
    const bool result =
        fits &&
        gateway.WriteObjectValue(path, k_DeviceObjects, kSsiConfiguration, kSsiDataRate, 2, dataRate, errorInfo) &&
        gateway.WriteObjectValue(path, k_DeviceObjects, kSsiConfiguration, kSsiDataBits, 2, dataBits, errorInfo) &&
        gateway.UpdateBitOfWord(path, kSensorConfiguration, kSensorPolarity, kSsiEncoderBit, inverted != 0,
                                kCountRecordedOnly, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// Reads the three objects the setter writes and stops at the first failure. Later values then keep
// their initial 0 and are returned like that.
bool GetSsiAbsEncoderParameter(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t dataRate = 0;
    uint32_t dataBits = 0;
    uint32_t polarity = 0;
    const bool result =
        gateway.ReadObjectValue(path, k_DeviceObjects, kSsiConfiguration, kSsiDataRate, 2, dataRate, errorInfo) &&
        gateway.ReadObjectValue(path, k_DeviceObjects, kSsiConfiguration, kSsiDataBits, 2, dataBits, errorInfo) &&
        gateway.ReadObjectValue(path, k_DeviceObjects, kSensorConfiguration, kSensorPolarity, 2, polarity, errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    // Undoes the packing of the setter: 0x0C0D gives 0x0C = 12 multi-turn bits and 0x0D = 13
    // single-turn bits.
    const uint16_t multiTurnBits = static_cast<uint16_t>((dataBits >> 8) & 0xFF);
    const uint16_t singleTurnBits = static_cast<uint16_t>(dataBits & 0xFF);
    const uint32_t inverted = (polarity >> kSsiEncoderBit) & 1;
    // The variable has 32 bits because ReadObjectValue fills that type, but the host's parameter
    // is two bytes wide. The explicit 2 passes the low half on a little-endian host; sizeof would
    // hand over four bytes.
    command.SetReturnParameterData(0, &dataRate, 2);
    command.SetReturnParameterData(1, &multiTurnBits, sizeof multiTurnBits);
    command.SetReturnParameterData(2, &singleTurnBits, sizeof singleTurnBits);
    command.SetReturnParameterData(3, &inverted, sizeof inverted);
    return result;
}

}  // namespace arvo::vosk
