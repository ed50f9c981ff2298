// src/gateways/vcs_dcs/brel/GatewayVCStoBrel_Services.cpp
//
// The controller services of the family base: store and restore, reset and the wait for the
// reboot, and the family's values of the CiA 402 profile.
#include "gateways/vcs_dcs/brel/GatewayVCStoBrel.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

bool CGatewayVCStoBrel::WriteSignature(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                       uint32_t signature, CErrorInfo* errorInfo)
{
    // Storing takes the device a while: the stack waits longer for this one answer. Settings
    // that could not be read are left alone.
    CScopedStackTimeout timeout(path, k_Brel_StoreTimeoutMs);
    CErrorInfo dropped;
    return WriteObjectValue(path, PortNodeAddress(port, node), index, 1, sizeof signature, signature,
                            errorInfo != nullptr ? *errorInfo : dropped);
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
    if (!SendNmtService(path, port, uint16_t{node}, uint16_t{k_Nmt_ResetNode}, errorInfo)) {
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
        GetWaitClock().Sleep(k_Brel_RebootPollMs);
        if (now - start >= k_Brel_RebootWaitMs) {
            return false;
        }
    }
}

const SCia402Values& CGatewayVCStoBrel::Cia402Values() const
{
    return k_BrelCia402Values;
}

CGatewayWaitClock& CGatewayVCStoBrel::Cia402Clock() const
{
    return GetWaitClock();
}

bool CGatewayVCStoBrel::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                    const SObjectAddress& address, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetNode(path, PortOf(address), address.node, waitForReboot, errorInfo);
}

bool CGatewayVCStoBrel::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                            const SObjectAddress& address, CErrorInfo* errorInfo)
{
    CErrorInfo pollError;
    return WaitForReboot(path, PortOf(address), address.node, errorInfo != nullptr ? *errorInfo : pollError);
}

}  // namespace arvo
