// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3_Sii.cpp
//
// Reads of the slave-information EEPROM through the slave controller's EEPROM registers.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>

namespace arvo {

namespace {

constexpr uint16_t kSiiControlRegister = 0x0502;  // control/status word, then the 32-bit address
constexpr uint16_t kSiiDataRegister = 0x0508;
constexpr uint16_t kSiiReadCommand = 0x0100;
constexpr uint16_t kSiiErrorBits = 0x3800;      // bits 11..13
constexpr uint16_t kSiiBusyOrReading = 0x8100;  // bit 15 busy, bit 8 read command
constexpr uint32_t kSiiBusyLimitMs = 100;
constexpr uint32_t kSiiChunk = 4;

}  // namespace

bool CGatewayVCStoArvo3::WaitForSiiReady(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint16_t status = 0;
        uint16_t lengthRead = 0;
        if (!ReadRegister(path, kSiiControlRegister, sizeof status, &status, &lengthRead, errorInfo)) {
            return false;
        }
        if (lengthRead != sizeof status || (status & kSiiErrorBits) != 0) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        if ((status & kSiiBusyOrReading) == 0) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > kSiiBusyLimitMs) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
    }
}

bool CGatewayVCStoArvo3::ReadSii(const DeviceLayerPath& path, uint32_t wordAddress, void* buffer, uint32_t length,
                                 CErrorInfo* errorInfo)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t done = 0; done < length;) {
        const uint16_t idle = 0;
        uint16_t lengthWritten = 0;
        if (!WriteRegister(path, kSiiControlRegister, sizeof idle, &idle, &lengthWritten, errorInfo)) {
            return false;
        }
        if (lengthWritten != sizeof idle) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        const uint32_t chunk = std::min(length - done, kSiiChunk);
        const uint32_t address = wordAddress + done / 2;
        const std::array<uint8_t, 6> request = {
            static_cast<uint8_t>(kSiiReadCommand & 0xFF), static_cast<uint8_t>(kSiiReadCommand >> 8),
            static_cast<uint8_t>(address),                static_cast<uint8_t>(address >> 8),
            static_cast<uint8_t>(address >> 16),          static_cast<uint8_t>(address >> 24)};
        if (!WriteRegister(path, kSiiControlRegister, request.size(), request.data(), &lengthWritten, errorInfo)) {
            return false;
        }
        if (lengthWritten != request.size()) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        if (!WaitForSiiReady(path, errorInfo) ||
            !ReadRegisterExact(path, kSiiDataRegister, static_cast<uint16_t>(chunk), bytes + done, errorInfo)) {
            return false;
        }
        done += chunk;
    }
    return true;
}

}  // namespace arvo
