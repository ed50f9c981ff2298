// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk_Tables.cpp
//
// The helpers of the VOSK and YELVO family's own handlers: where the serial number is, bits of one
// word updated, the highest configuration taken.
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

// ---- helpers of the family's handlers ----

bool CGatewayVCStoVosk::UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit,
                                        bool flag, bool exactRead, CErrorInfo& errorInfo)
{
    uint16_t word = 0;
    uint32_t bytesRead = 0;
    if (!ReadObjectBytes(path, k_DeviceObjects, index, subIndex, &word, sizeof word, bytesRead, errorInfo)) {
        return false;
    }
    if (bytesRead != sizeof word) {
        ReportError(&errorInfo, k_Error_BadDataSizeReceived);
        if (exactRead) {
            return false;
        }
    }
    word = SetBitInWord(bit, word, flag ? 1 : 0);
    return WriteObjectValue(path, k_DeviceObjects, index, subIndex, sizeof word, word, errorInfo);
}

bool CGatewayVCStoVosk::WriteHighestConfiguration(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                  CErrorInfo& errorInfo, int32_t skipped)
{
    for (int value = kHighestConfigurationValue; value >= 0; --value) {
        if (value == skipped) {
            continue;  // settling on it would leave the function active
        }
        errorInfo.Reset();
        if (WriteObjectValue(path, k_DeviceObjects, index, subIndex, 2, static_cast<uint32_t>(value), errorInfo)) {
            return true;
        }
        if (path.manager == nullptr) {
            return false;  // no device to ask again
        }
    }
    return false;
}

}  // namespace arvo
