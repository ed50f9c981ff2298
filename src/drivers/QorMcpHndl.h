// src/drivers/QorMcpHndl.h
#pragma once

// The driver handle of a USB-to-SPI bridge of the MCP2210 kind: a HID handle whose device
// records are MCP records.

#include "drivers/QorHidHndl.h"

namespace arvo {

// Names the MCP2210 handle contract.
class CQorMcpHndlDef {
public:
    virtual ~CQorMcpHndlDef();
};

class CQorMcpHndlBase : public CQorHidHndlBase, public CQorMcpHndlDef {
public:
    using CQorHidHndlBase::CQorHidHndlBase;
    ~CQorMcpHndlBase() override;

    /// "CMcpDeviceInfo".
    std::string GetDeviceInfoTypeName() const override;
    /// The HID listing with MCP records in place of the HID ones.
    bool GetDeviceInfos(DeviceInfoList<CUsbDeviceInfo>& records, uint16_t vendorId, uint16_t productId,
                        bool isHid) override;
};

class CQorMcpHndl : public CQorMcpHndlBase {
public:
    using CQorMcpHndlBase::CQorMcpHndlBase;
    ~CQorMcpHndl() override;
};

}  // namespace arvo
