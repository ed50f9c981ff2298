// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk_Tables.cpp
//
// The VOSK and YELVO object access of the CiA 402 profile and the helpers of the family's own
// handlers: one value read or written, bits of one word updated, the highest configuration taken.
#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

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

// ---- the object access of the CiA 402 profile ----

bool CGatewayVCStoVosk::ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                        uint8_t subIndex, uint8_t size, uint32_t& value, CErrorInfo& errorInfo)
{
    return ReadValue(path, index, subIndex, size, value, errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, uint8_t size, uint32_t value, CErrorInfo& errorInfo)
{
    return WriteValue(path, index, subIndex, size, value, errorInfo);
}

bool CGatewayVCStoVosk::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                        uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                        CErrorInfo& errorInfo)
{
    return ReadObject(path, index, subIndex, buffer, length, &bytesRead, &errorInfo);
}

bool CGatewayVCStoVosk::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/, uint16_t index,
                                         uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                         CErrorInfo& errorInfo)
{
    return WriteObject(path, index, subIndex, data, length, &bytesWritten, &errorInfo);
}

void CGatewayVCStoVosk::ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const
{
    ReportError(&errorInfo, code);
}

// ---- helpers of the family's handlers ----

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
