// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk_Tables.cpp
//
// The runners of the table-driven VOSK and YELVO handlers: values moved between a command's
// parameters and the drive's objects, constants written, bits of one word updated or reported.
#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

constexpr uint16_t kSerialNumberIndex = 0x2004;
constexpr uint8_t kSerialNumberSubIndex = 0;
constexpr int kHighestConfigurationValue = 15;

}  // namespace

void CGatewayVCStoVosk::SerialNumberObject(uint16_t& index, uint8_t& subIndex) const
{
    index = kSerialNumberIndex;
    subIndex = kSerialNumberSubIndex;
}

bool CGatewayVCStoVosk::ReadValue(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t size,
                                  uint32_t& value, CErrorInfo& errorInfo)
{
    value = 0;
    return ReadObjectSized(path, index, subIndex, &value, size, &errorInfo);
}

bool CGatewayVCStoVosk::WriteValue(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t size,
                                   uint32_t value, CErrorInfo& errorInfo)
{
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    // Little-endian host: the value's low bytes come first.
    return WriteObjectExpedited(path, index, subIndex, &value, size, &errorInfo);
}

bool CGatewayVCStoVosk::ReadObjectsToReturns(CCommandRoot& command, const DeviceLayerPath& path,
                                             std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    std::array<uint32_t, 8> values{};
    bool result = true;
    for (size_t i = 0; i < slots.size() && i < values.size() && result; ++i) {
        result = ReadValue(path, slots[i].index, slots[i].subIndex, slots[i].size, values[i], errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < slots.size() && i < values.size(); ++i) {
        // A return value wider than its object (a 2-byte count returned as UInt32) is zero-extended.
        const uint32_t width =
            std::clamp<uint32_t>(command.GetReturnParameterLength(slots[i].parameter), slots[i].size, sizeof values[i]);
        command.SetReturnParameterData(slots[i].parameter, &values[i], width);
    }
    return result;
}

bool CGatewayVCStoVosk::WriteParametersToObjects(CCommandRoot& command, const DeviceLayerPath& path,
                                                 std::span<const ObjectSlot> slots)
{
    CErrorInfo errorInfo;
    bool result = ArgumentsFitSlots(command, slots);
    if (!result) {
        ReportError(&errorInfo, k_Error_BadParameter);
    }
    for (auto slot = slots.begin(); result && slot != slots.end(); ++slot) {
        uint32_t value = 0;
        command.GetParameterData(slot->parameter, &value, slot->size);
        result = WriteValue(path, slot->index, slot->subIndex, slot->size, value, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoVosk::WriteFixedValues(CCommandRoot& command, const DeviceLayerPath& path,
                                         std::span<const FixedWrite> writes)
{
    CErrorInfo errorInfo;
    bool result = true;
    for (const FixedWrite& write : writes) {
        result = WriteValue(path, write.index, write.subIndex, write.size, write.value, errorInfo);
        if (!result) {
            break;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayVCStoVosk::ReadBitsToReturns(CCommandRoot& command, const DeviceLayerPath& path, uint16_t index,
                                          uint8_t subIndex, std::span<const uint8_t> bits)
{
    CErrorInfo errorInfo;
    uint32_t word = 0;
    const bool result = ReadValue(path, index, subIndex, 2, word, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < bits.size(); ++i) {
        const uint32_t flag = (word >> bits[i]) & 1;
        command.SetReturnParameterData(static_cast<int32_t>(i), &flag, sizeof flag);
    }
    return result;
}

bool CGatewayVCStoVosk::UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit,
                                        bool flag, bool exactRead, CErrorInfo& errorInfo)
{
    uint16_t word = 0;
    uint32_t bytesRead = 0;
    if (!ReadObject(path, index, subIndex, &word, sizeof word, &bytesRead, &errorInfo)) {
        return false;
    }
    if (bytesRead != sizeof word) {
        ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        if (exactRead) {
            return false;
        }
    }
    word = SetBitInWord(bit, word, flag ? 1 : 0);
    return WriteValue(path, index, subIndex, sizeof word, word, errorInfo);
}

bool CGatewayVCStoVosk::WriteHighestConfiguration(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                  CErrorInfo& errorInfo, int32_t skipped)
{
    for (int value = kHighestConfigurationValue; value >= 0; --value) {
        if (value == skipped) {
            continue;  // settling on it would leave the function active
        }
        errorInfo.Reset();
        if (WriteValue(path, index, subIndex, 2, static_cast<uint32_t>(value), errorInfo)) {
            return true;
        }
        if (path.manager == nullptr) {
            return false;  // no device to ask again
        }
    }
    return false;
}

}  // namespace arvo
