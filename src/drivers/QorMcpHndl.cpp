// src/drivers/QorMcpHndl.cpp
#include "drivers/QorMcpHndl.h"

#include "drivers/deviceinfo/UsbDeviceInfo.h"

namespace arvo {

CQorMcpHndlDef::~CQorMcpHndlDef() = default;

CQorMcpHndlBase::~CQorMcpHndlBase() = default;

CQorMcpHndl::~CQorMcpHndl() = default;

std::string CQorMcpHndlBase::GetDeviceInfoTypeName() const
{
    return CMcpDeviceInfo().DeviceInfoTypeName();
}

bool CQorMcpHndlBase::GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                                     bool isHid)
{
    DeviceInfoList<CUsbDeviceInfo> found;
    if (!CQorHidHndlBase::GetDeviceInfos(found, vendorId, productId, isHid)) {
        return false;
    }
    for (const std::unique_ptr<CUsbDeviceInfo>& record : found) {
        std::unique_ptr<CUsbDeviceInfo> bridge =
            isHid ? std::make_unique<CMcpDeviceInfo>() : std::make_unique<CUsbDeviceInfo>();
        bridge->CopyDeviceData(*record);
        records.push_back(std::move(bridge));
    }
    return true;
}

}  // namespace arvo
