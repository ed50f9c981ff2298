// src/interface/GatewayIXXATtoVCIV4.h
#pragma once

// The driver gateways of the "IXXAT" interface over the VCI 4 and VCI 3 drivers: list the
// devices of their driver version as interface names, open one by name at interface open, and
// carry the IXXAT port's frames through the VCI handle; a port reset also empties the receive
// queue.

#include "drivers/QorVciHndl.h"
#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "core/Layer.h"
#include "interface/GatewayCanOverHandle.h"

namespace arvo {

// What the VCI 4 and VCI 3 gateways share; they differ in handle, record class and names.
template <class Self, class Handle, class Record>
class CGatewayIXXATtoVCINpl : public CGatewayCanOverHandle<Self, Handle, CIxxatDeviceInfoHandling, Record> {
    using Base = CGatewayCanOverHandle<Self, Handle, CIxxatDeviceInfoHandling, Record>;

public:
    bool InitErrorHandling() override
    {
        return this->GetErrorHandling() != nullptr && this->InitErrorProducer(k_Layer_Interface, m_producerName);
    }

protected:
    CGatewayIXXATtoVCINpl(const char* traceName, const char* producerName);

    bool ChannelPurgeReceiveQueue() override { return this->m_handle.PurgeReceiveQueue(); }

private:
    const char* m_producerName;
};

class CGatewayIXXATtoVCIV4 : public CGatewayIXXATtoVCINpl<CGatewayIXXATtoVCIV4, CQorVci4Hndl, CVci4DeviceInfo> {
public:
    CGatewayIXXATtoVCIV4();
    ~CGatewayIXXATtoVCIV4() override;
};

class CGatewayIXXATtoVCIV3 : public CGatewayIXXATtoVCINpl<CGatewayIXXATtoVCIV3, CQorVci3Hndl, CVci3DeviceInfo> {
public:
    CGatewayIXXATtoVCIV3();
    ~CGatewayIXXATtoVCIV3() override;
};

}  // namespace arvo
