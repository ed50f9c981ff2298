// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_ProfileAccess.cpp
//
// The ARVO4 drive as the object access of the CiA 402 profile and of its own rows: every object on
// the device itself, read by the family's sized read (a count other than the size recorded, the
// value kept) and written expedited with its count unchecked, as its value commands always were;
// the store order among its values; the reset and the reboot wait of the family base, each for the
// node its command's NMT frames wake.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"

namespace arvo {

bool CGatewayDriveToArvo4::Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path,
                                       const SObjectAddress& /*address*/, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetDeviceOfNode(path, RebootNode(&command, path), false, waitForReboot, errorInfo);
}

bool CGatewayDriveToArvo4::Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path,
                                               const SObjectAddress& /*address*/, CErrorInfo* errorInfo)
{
    return WaitForRebootOfNode(path, RebootNode(&command, path), errorInfo);
}

bool CGatewayDriveToArvo4::ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                           uint16_t index, uint8_t subIndex, uint8_t size, uint32_t& value,
                                           CErrorInfo& errorInfo)
{
    value = 0;
    if (!RunSizedRead(path, index, subIndex, &value, size, errorInfo)) {
        value = 0;
        return false;
    }
    return true;
}

bool CGatewayDriveToArvo4::WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                            uint16_t index, uint8_t subIndex, uint8_t size, uint32_t value,
                                            CErrorInfo& errorInfo)
{
    return WriteExpedited(path, index, subIndex, &value, size, errorInfo);
}

bool CGatewayDriveToArvo4::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                           uint16_t index, uint8_t subIndex, void* buffer, uint32_t length,
                                           uint32_t& bytesRead, CErrorInfo& errorInfo)
{
    return RunObjectRead(path, index, subIndex, buffer, length, &bytesRead, errorInfo);
}

bool CGatewayDriveToArvo4::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& /*address*/,
                                            uint16_t index, uint8_t subIndex, const void* data, uint32_t length,
                                            uint32_t& bytesWritten, CErrorInfo& errorInfo)
{
    return WriteObject(path, index, subIndex, data, length, &bytesWritten, &errorInfo);
}

void CGatewayDriveToArvo4::ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const
{
    ReportError(&errorInfo, code);
}

const SCia402Values& CGatewayDriveToArvo4::Cia402Values() const
{
    static constexpr SCia402Values kValues = {.storeIndex = k_Cia301_StoreParameters,
                                              .storeSubIndex = 1,
                                              .storeSignature = k_Cia301_SaveSignature,
                                              .storeStackTimeoutMs = k_Arvo4_StoreStackTimeoutMs,
                                              .storeIdleWithoutPath = true};
    return kValues;
}

CGatewayWaitClock& CGatewayDriveToArvo4::Cia402Clock() const
{
    return GetWaitClock();
}

}  // namespace arvo
