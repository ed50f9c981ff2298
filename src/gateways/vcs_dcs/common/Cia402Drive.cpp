// src/gateways/vcs_dcs/common/Cia402Drive.cpp
#include "gateways/vcs_dcs/common/Cia402Drive.h"

namespace arvo {

bool CCia402Drive::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/,
                               const SObjectAddress& /*address*/, bool /*waitForReboot*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CCia402Drive::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/,
                                       const SObjectAddress& /*address*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

}  // namespace arvo
