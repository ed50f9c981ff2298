// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo_Configuration.cpp
//
// The configuration commands that are more than a list of object accesses: the sensor polarity
// bits, the controller gain by number, and the profile position move.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <optional>

namespace arvo {

namespace {

// Carries out the sensor, controller gain and position move commands as short sequences of object
// reads and writes on one node. The set handlers copy their arguments out of the command first,
// then pass a lambda to CObjectCommandEngine::RunAddressed, which hands it the address and the
// error info to fill. Accesses inside a lambda are chained with &&, so the first failure skips the
// rest, but a write already made is not undone. The get handlers fill their return values after
// RunAddressed whether or not it succeeded, so the values mean something only when the result is
// true. The encoder and Hall sensor handlers share one polarity word, in which each owns a single
// bit.
constexpr uint8_t kEncoderResolution = 0x01;
constexpr uint8_t kSensorPolarity = 0x04;
// Bit positions, not masks: the getters shift by them and ModifyBit takes them as its bit number.
constexpr uint32_t kEncoderPolarityBit = 0;
constexpr uint32_t kHallPolarityBit = 1;

struct SGainObject {
    uint16_t index;
    uint8_t subIndex;
};

// "EController" selects the regulator's object, "EGain" the sub-index.
std::optional<SGainObject> FindGainObject(uint16_t controller, uint16_t gain)
{
    struct SGainRow {
        uint16_t controller;
        uint16_t gain;
        SGainObject object;
    };
    // The gain number is not always the sub-index: controller 20 with gain 10 lands on sub-index
    // 0x04, and gain 11 on 0x05. Each pair appears once, so the row order does not matter.
    static constexpr SGainRow kGains[] = {
        {1, 1, {k_Cia402_CurrentControlParameters, 0x01}},    {1, 2, {k_Cia402_CurrentControlParameters, 0x02}},
        {10, 1, {k_Cia402_VelocityControlParameters, 0x01}},  {10, 2, {k_Cia402_VelocityControlParameters, 0x02}},
        {20, 1, {k_Cia402_PositionControlParameters, 0x01}},  {20, 2, {k_Cia402_PositionControlParameters, 0x02}},
        {20, 3, {k_Cia402_PositionControlParameters, 0x03}},  {20, 10, {k_Cia402_PositionControlParameters, 0x04}},
        {20, 11, {k_Cia402_PositionControlParameters, 0x05}},
    };
    for (const SGainRow& row : kGains) {
        if (row.controller == controller && row.gain == gain) {
            return row.object;
        }
    }
    // A pair outside the table, such as controller 10 with gain 3, has no object; both callers
    // turn this into k_Error_ControllerGainNotSupported without accessing a gain object.
    return std::nullopt;
}

}  // namespace

bool CGatewayDriveToArvo::ModifyBit(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                    uint32_t bit, bool set, CErrorInfo& errorInfo)
{
    uint16_t word = 0;
    // The whole word has to be written back, so it is read first to keep the neighbouring bits:
    // setting bit 0 in 0x0002 gives 0x0003, and the Hall bit survives. When the read fails nothing
    // is written, since the zero in the local would wipe the other bits.
    return ReadUInt16(path, node, index, subIndex, word, &errorInfo) &&
           WriteUInt16(path, node, index, subIndex, SetBitInWord(bit, word, set ? 1 : 0), &errorInfo);
}

bool CGatewayDriveToArvo::SetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t resolution = 0;
    uint32_t inverted = 0;
    command.GetParameterData(0, &resolution, sizeof resolution);
    command.GetParameterData(1, &inverted, sizeof inverted);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The resolution goes first; if the polarity step then fails, the command fails with
            // the new resolution already in the device.
            return WriteUInt32(path, node, k_Arvo_Sensor, kEncoderResolution, resolution, &errorInfo) &&
                   ModifyBit(path, node, k_Arvo_Sensor, kSensorPolarity, kEncoderPolarityBit, inverted != 0, errorInfo);
        });
}

bool CGatewayDriveToArvo::GetIncEncoderParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint64_t resolution = 0;
    uint16_t polarity = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return ReadValue(path, address.node, k_Arvo_Sensor, kEncoderResolution, resolution, 4, &errorInfo) &&
                   ReadUInt16(path, address.node, k_Arvo_Sensor, kSensorPolarity, polarity, &errorInfo);
        });
    const auto resolution32 = static_cast<uint32_t>(resolution);
    // Gives exactly 0 or 1 whatever the other bits hold. If the resolution read failed, the
    // polarity was never read and this is 0.
    const uint32_t inverted = (polarity >> kEncoderPolarityBit) & 1;
    command.SetReturnParameterData(0, &resolution32, sizeof resolution32);
    command.SetReturnParameterData(1, &inverted, sizeof inverted);
    return result;
}

bool CGatewayDriveToArvo::SetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t inverted = 0;
    command.GetParameterData(0, &inverted, sizeof inverted);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // Any nonzero argument counts as inverted; the encoder's bit in the same word is kept.
            return ModifyBit(path, node, k_Arvo_Sensor, kSensorPolarity, kHallPolarityBit, inverted != 0, errorInfo);
        });
}

bool CGatewayDriveToArvo::GetHallSensorParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t polarity = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return ReadUInt16(path, address.node, k_Arvo_Sensor, kSensorPolarity, polarity, &errorInfo);
        });
    // A word of 0x0002 gives 1, while 0x0001, where just the encoder bit is set, gives 0.
    const uint32_t inverted = (polarity >> kHallPolarityBit) & 1;
    command.SetReturnParameterData(0, &inverted, sizeof inverted);
    return result;
}

bool CGatewayDriveToArvo::SetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t controller = 0;
    uint16_t gain = 0;
    uint64_t value = 0;
    command.GetParameterData(0, &controller, sizeof controller);
    command.GetParameterData(1, &gain, sizeof gain);
    command.GetParameterData(2, &value, sizeof value);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            const std::optional<SGainObject> object = FindGainObject(controller, gain);
            bool result = false;
            // The pair is checked before the value, so an unknown pair with an oversized value
            // reports the unsupported gain.
            if (!object) {
                errorInfo.SetErrorCode(k_Error_ControllerGainNotSupported);
            } else if (!FitsUnsignedObject(value, sizeof(uint16_t))) {
                ReportError(&errorInfo, k_Error_BadParameter);
            } else {
                result =
                    WriteUInt16(path, node, object->index, object->subIndex, static_cast<uint16_t>(value), &errorInfo);
            }
            return result;
        });
}

bool CGatewayDriveToArvo::GetControllerGain(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t controller = 0;
    uint16_t gain = 0;
    command.GetParameterData(0, &controller, sizeof controller);
    command.GetParameterData(1, &gain, sizeof gain);
    uint64_t value = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const std::optional<SGainObject> object = FindGainObject(controller, gain);
            if (!object) {
                errorInfo.SetErrorCode(k_Error_ControllerGainNotSupported);
                return false;
            }
            // Reads the 2-byte object into the 64-bit value that the command returns in full
            // width; for an unsupported pair that value stays 0.
            return ReadValue(path, address.node, object->index, object->subIndex, value, 2, &errorInfo);
        });
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

bool CGatewayDriveToArvo::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t target = 0;
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(0, &target, sizeof target);
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The target must be in place before the controlword starts the move, and a failed
            // target write stops the start from being sent. The cast keeps the bit pattern, so -1
            // travels as 0xFFFFFFFF, and the true argument marks the four bytes as signed data.
            return WriteValue(path, node, k_Cia402_TargetPosition, 0, static_cast<uint32_t>(target), 4, true,
                              &errorInfo) &&
                   WriteUInt16(path, node, k_Cia402_Controlword, 0,
                               CCia402Profile::PositionStartControlword(absolute != 0, immediately != 0), &errorInfo);
        });
}

}  // namespace arvo
