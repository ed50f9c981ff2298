// src/gateways/vcs_dcs/common/ObjectAccess.cpp
#include "gateways/vcs_dcs/common/ObjectAccess.h"

namespace arvo {

bool CObjectAccess::AddressObjects(const CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/,
                                   SObjectAddress& address, CErrorInfo& /*errorInfo*/) const
{
    address = SObjectAddress{};
    return true;
}

bool CObjectAccess::WriteRowValue(const DeviceLayerPath& path, const SObjectAddress& address, const SObjectRow& row,
                                  uint32_t value, CErrorInfo& errorInfo)
{
    return WriteObjectValue(path, address, row.index, row.subIndex, row.size, value, errorInfo);
}

bool CObjectAccess::TakesObjectBufferFirst() const
{
    return false;
}

}  // namespace arvo
