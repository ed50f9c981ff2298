// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_StateMachine.cpp
//
// The entries of the ARVO3's device error history.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"

namespace arvo {

namespace {

constexpr uint16_t kErrorHistoryEntry = 0x2F04;

}  // namespace

// Reads one entry of the error history. The error number from the command is used directly as the
// sub-index of 0x2F04, so number 3 reads sub-index 3. The code is returned with its full four
// bytes even when the read fails.
bool CGatewayDriveToArvo3::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    CErrorInfo errorInfo;
    uint32_t code = 0;
    const bool result = ReadValue(path, kErrorHistoryEntry, errorNumber, sizeof code, code, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

}  // namespace arvo
