// src/gateways/vcs_dcs/common/ObjectAccess.cpp
#include "gateways/vcs_dcs/common/ObjectAccess.h"

namespace arvo {

bool CObjectAccess::AddressObjects(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/,
                                   SObjectAddress& address, CErrorInfo& /*errorInfo*/) const
{
    address = SObjectAddress{};
    return true;
}

}  // namespace arvo
