// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_Configuration.cpp
//
// The configuration commands that are more than a list of object accesses: the sensor type, the
// polarity bits of the position sensors, the SSI encoder and the controller gain by number.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "catalogue/ControllerGainsArvo2.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

namespace arvo {

namespace {

using arvo2::Argument;
using arvo2::SetReturn;

// These three are sub-indices of k_Arvo2_Sensor, while the kSsi ones further down belong to object
// 0x2211.
constexpr uint8_t kResolution = 1;
constexpr uint8_t kSensorType = 2;
constexpr uint8_t kPolarity = 4;
constexpr uint16_t kSsiEncoder = 0x2211;  // 1 data rate, 2 data bits, 4 variant
constexpr uint8_t kSsiDataRate = 1;
constexpr uint8_t kSsiDataBits = 2;
constexpr uint8_t kSsiVariant = 4;
// Bit numbers, not masks, in the one polarity word that the incremental encoder, the Hall sensor
// and the SSI encoder share. The setters go through ModifyBit for this reason: writing the whole
// word for one sensor would overwrite the polarity of the other two.
constexpr uint32_t kIncEncoderBit = 0;
constexpr uint32_t kHallSensorBit = 1;
constexpr uint32_t kSsiEncoderBit = 2;
// The device holds 4 in the sensor type for both variants, so the type alone does not tell them
// apart; the variant sub-index of the SSI object does.
constexpr uint16_t kSsiSensorType = 4;      // the type both SSI variants are stored as
constexpr uint16_t kSsiGraySensorType = 5;  // the second variant

}  // namespace

// Reads the 16-bit word, changes one bit and writes the word back, so that the other bits keep
// what the device holds. If the read fails, nothing is written, since a word built on the initial
// zero would clear the neighbouring bits. Example: setting bit 2 in 0x0001 writes 0x0005. The
// digital and analog input and output commands use it too, with a function code as the bit number.
bool CGatewayDriveToArvo2::ModifyBit(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                     uint32_t bit, bool set, CErrorInfo& errorInfo)
{
    uint32_t word = 0;
    return ReadObjectValue(path, ObjectsOfNode(nodeId), index, subIndex, 2, word, errorInfo) &&
           WriteObjectValue(path, ObjectsOfNode(nodeId), index, subIndex, 2,
                            SetBitInWord(bit, static_cast<uint16_t>(word), set ? 1 : 0), errorInfo);
}

// Splits the caller's sensor type over two objects where needed. Type 5 is written as type 4
// followed by variant 1, and type 4 as type 4 followed by variant 0. Any other type goes to the
// device as it is.
bool CGatewayDriveToArvo2::SetSensorType(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto sensorType = Argument<uint16_t>(command, 0);
    const bool ssi = sensorType == kSsiSensorType || sensorType == kSsiGraySensorType;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kSensorType, 2,
                                   ssi ? kSsiSensorType : sensorType, errorInfo);
    // The variant has a meaning just for the SSI types, so other types leave it as it stands.
    // Writing 0 for type 4 matters as well: it takes back a 1 left by an earlier type 5.
    if (result && ssi) {
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), kSsiEncoder, kSsiVariant, 2,
                                  sensorType == kSsiGraySensorType ? 1 : 0, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Argument 0 is the resolution, written with all 32 bits, and any nonzero argument 1 means
// inverted. The polarity bit follows after the resolution was accepted, so a refused resolution
// leaves the polarity word alone.
bool CGatewayDriveToArvo2::SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto resolution = Argument<uint32_t>(command, 0);
    const bool inverted = Argument<uint32_t>(command, 1) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kResolution, 4, resolution, errorInfo) &&
        ModifyBit(path, nodeId, k_Arvo2_Sensor, kPolarity, kIncEncoderBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Reads back what SetIncEncoderParameter writes. Both values start at zero and the return values
// are set on failure too, so an object that was not reached because an earlier step failed comes
// back as 0; the status tells this from a real 0.
bool CGatewayDriveToArvo2::GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t resolution = 0;
    uint32_t polarity = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kResolution, 4, resolution, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, resolution);
    // Reduces the shared word to this sensor's flag: 0x0005 gives 1 here, whatever the bits of the
    // other sensors are.
    SetReturn(command, 1, (polarity >> kIncEncoderBit) & 1);
    return result;
}

// The Hall sensor has no setting here besides its polarity, so the command comes down to one bit
// change in the shared word.
bool CGatewayDriveToArvo2::SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    const bool inverted = Argument<uint32_t>(command, 0) != 0;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        ModifyBit(path, nodeId, k_Arvo2_Sensor, kPolarity, kHallSensorBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t polarity = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Bit 1 is moved to the lowest place before masking, so the caller gets 0 or 1 and not the
    // mask value 2: a word of 0x0002 returns 1.
    SetReturn(command, 0, (polarity >> kHallSensorBit) & 1);
    return result;
}

// Takes the data rate, the multi-turn bits, the single-turn bits and the inverted flag, in that
// order. The two bit counts share one object, the flag goes to the polarity word of the sensor
// object, and each write waits for the success of the one before.
bool CGatewayDriveToArvo2::SetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto dataRate = Argument<uint16_t>(command, 0);
    const auto multiTurnBits = Argument<uint16_t>(command, 1);
    const auto singleTurnBits = Argument<uint16_t>(command, 2);
    const bool inverted = Argument<uint32_t>(command, 3) != 0;
    // Multi-turn count in the high byte, single-turn count in the low byte: 12 and 13 give 0x0C0D.
    // The masks keep a count from spilling into the other's byte.
    const uint32_t dataBits = ((multiTurnBits & 0xFFu) << 8) | (singleTurnBits & 0xFFu);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    // Checked before the first write, so a bad count leaves the device as it was. Without the
    // check the masks above would turn a count of 256 into 0 and the command would write that.
    if (result && !ArgumentsFitObject(command, {1, 2}, sizeof(uint8_t))) {  // one byte for each count
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    result = result &&
             WriteObjectValue(path, ObjectsOfNode(nodeId), kSsiEncoder, kSsiDataRate, 2, dataRate, errorInfo) &&
             WriteObjectValue(path, ObjectsOfNode(nodeId), kSsiEncoder, kSsiDataBits, 2, dataBits, errorInfo) &&
             ModifyBit(path, nodeId, k_Arvo2_Sensor, kPolarity, kSsiEncoderBit, inverted, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Gathers three words, two from the SSI object and the shared polarity word, and takes them apart
// into the four values in the argument order of SetSsiAbsEncoderParameter.
bool CGatewayDriveToArvo2::GetSsiAbsEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t dataRate = 0;
    uint32_t dataBits = 0;
    uint32_t polarity = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kSsiEncoder, kSsiDataRate, 2, dataRate, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), kSsiEncoder, kSsiDataBits, 2, dataBits, errorInfo) &&
        ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_Sensor, kPolarity, 2, polarity, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, static_cast<uint16_t>(dataRate));
    // Undoes the packing of the setter: 0x0C0D gives 12 multi-turn bits here and 13 single-turn
    // bits in the next value.
    SetReturn(command, 1, static_cast<uint16_t>((dataBits >> 8) & 0xFF));
    SetReturn(command, 2, static_cast<uint16_t>(dataBits & 0xFF));
    SetReturn(command, 3, (polarity >> kSsiEncoderBit) & 1);
    return result;
}

// Translates a controller and gain number into the object that holds the gain. Index and sub-index
// may be used after a true result; on false the error code is set, and both callers stop before
// they access a gain object.
bool CGatewayDriveToArvo2::FindGainObject(uint16_t controller, uint16_t gain, uint16_t& index, uint8_t& subIndex,
                                          CErrorInfo& errorInfo)
{
    if (!CControllerGainsArvo2().GetGainObject(controller, gain, index, subIndex)) {
        errorInfo.SetErrorCode(k_Error_ControllerGainNotSupported);
        return false;
    }
    return true;
}

// The object to write is not fixed but looked up from arguments 0 and 1. The value arrives with 64
// bits and has to fit the gain object's size before it is sent.
bool CGatewayDriveToArvo2::SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto controller = Argument<uint16_t>(command, 0);
    const auto gain = Argument<uint16_t>(command, 1);
    const auto value = Argument<uint64_t>(command, 2);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && FindGainObject(controller, gain, index, subIndex, errorInfo);
    // Tests the full 64-bit value, because the cast in the write below drops the upper half:
    // 0x100000001 would arrive as 1. As the lookup runs first, an unsupported gain is reported as
    // such even when the value is too large as well.
    if (result && !FitsUnsignedObject(value, CControllerGainsArvo2::kGainObjectSize)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    result =
        result && WriteObjectValue(path, ObjectsOfNode(nodeId), index, subIndex, CControllerGainsArvo2::kGainObjectSize,
                                   static_cast<uint32_t>(value), errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Uses the same lookup as SetControllerGain, so a pair without an object ends with the same error
// code and no gain is read.
bool CGatewayDriveToArvo2::GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto controller = Argument<uint16_t>(command, 0);
    const auto gain = Argument<uint16_t>(command, 1);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t value = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        FindGainObject(controller, gain, index, subIndex, errorInfo) &&
                        ReadObjectValue(path, ObjectsOfNode(nodeId), index, subIndex,
                                        CControllerGainsArvo2::kGainObjectSize, value, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    // Widened to 64 bits to match the width in which SetControllerGain takes the value.
    SetReturn(command, 0, uint64_t{value});
    return result;
}

}  // namespace arvo
