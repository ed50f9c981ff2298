// src/gateways/vcs_dcs/brel/GatewayVCStoBrel_Services.cpp
//
// The controller services of the family base: the reduced device state and the waits for it,
// switch on disabled, store and restore, reset and the wait for the reboot.
#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint32_t k_StoreTimeoutMs = 5000;
constexpr uint32_t k_StateWaitMs = 1000;
constexpr uint32_t k_RebootWaitMs = 8000;
constexpr uint32_t k_RebootPollMs = 10;
constexpr uint8_t k_NmtResetNode = 0x81;

}  // namespace

bool CGatewayVCStoBrel::ReadDeviceState(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint8_t& state,
                                        CErrorInfo* errorInfo)
{
    uint16_t statusword = 0;
    if (!ReadUInt16(path, port, node, k_Cia402_Statusword, 0, statusword, errorInfo)) {
        return false;
    }
    state = DeviceStateFromStatusword(statusword);
    return true;
}

bool CGatewayVCStoBrel::WaitForDeviceState(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint8_t target,
                                           CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    while (true) {
        uint8_t state = 0;
        if (!ReadDeviceState(path, port, node, state, errorInfo)) {
            return false;
        }
        // A state reached on the last poll counts, however late that poll was.
        if (state == target) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > k_StateWaitMs) {
            ReportError(errorInfo, k_Error_Timeout);
            return false;
        }
    }
}

bool CGatewayVCStoBrel::SetDisableState(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo* errorInfo)
{
    uint8_t state = 0;
    if (!ReadDeviceState(path, port, node, state, errorInfo)) {
        return false;
    }
    switch (SafeStateStepFor(state)) {
    case ESafeStateStep::DisableVoltage:
        return WriteUInt16(path, port, node, k_Cia402_Controlword, 0, k_Controlword_DisableVoltage, errorInfo) &&
               WaitForDeviceState(path, port, node, k_State_SwitchOnDisabled, errorInfo);
    case ESafeStateStep::Done:
        return true;
    case ESafeStateStep::Refuse:
        break;
    }
    return false;
}

bool CGatewayVCStoBrel::WriteSignature(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                       uint32_t signature, CErrorInfo* errorInfo)
{
    // Storing takes the device a while: the stack waits longer for this one answer. Settings
    // that could not be read are left alone.
    CScopedStackTimeout timeout(path, k_StoreTimeoutMs);
    return WriteUInt32(path, port, node, index, 1, signature, errorInfo);
}

bool CGatewayVCStoBrel::StoreParameters(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo* errorInfo)
{
    return WriteSignature(path, port, node, k_Cia301_StoreParameters, k_Cia301_SaveSignature, errorInfo);
}

bool CGatewayVCStoBrel::RestoreParameters(const DeviceLayerPath& path, uint8_t port, uint8_t node,
                                          CErrorInfo* errorInfo)
{
    return WriteSignature(path, port, node, k_Cia301_RestoreDefaultParameters, k_Cia301_LoadSignature, errorInfo);
}

bool CGatewayVCStoBrel::ResetNode(const DeviceLayerPath& path, uint8_t port, uint8_t node, bool waitForReboot,
                                  CErrorInfo* errorInfo)
{
    if (!SendNMTService(path, port, node, k_NmtResetNode, errorInfo)) {
        return false;
    }
    if (waitForReboot) {
        // The reset was sent; a node that stays silent afterwards does not undo that.
        CErrorInfo pollError;
        static_cast<void>(WaitForReboot(DeviceLayerPath{path.manager, path.handle, 0}, port, node, pollError));
    }
    return true;
}

bool CGatewayVCStoBrel::WaitForReboot(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo& errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    while (true) {
        errorInfo.Reset();
        if (path.manager == nullptr) {
            ReportError(&errorInfo, k_Error_Internal);
        } else if (HasReadCommand()) {
            uint8_t value = 0;
            uint32_t read = 0;
            if (ReadObject(path, port, node, k_Cia301_ErrorRegister, 0, &value, sizeof value, read, &errorInfo)) {
                if (read == sizeof value) {
                    return true;
                }
                ReportError(&errorInfo, k_Error_Internal);
            }
        }
        const uint32_t now = GetWaitClock().GetTickCount();
        GetWaitClock().Sleep(k_RebootPollMs);
        if (now - start >= k_RebootWaitMs) {
            return false;
        }
    }
}

}  // namespace arvo
