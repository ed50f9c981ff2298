// src/interface/GatewayNiOverHandle.h
#pragma once

// What the two NI driver gateways share over their NI handle: the six bit rates of an NI board
// (fewer on a low-speed or single-wire transceiver), the bit-rate check before the handle is
// asked, 11- and 29-bit frame commands, and the NI records of the merged NI handler.

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayCanOverHandle.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

/// The bit rates an NI board offers by its transceiver text ("LS", "SW", any other: all six).
std::vector<uint32_t> NiBitRatesOfTransceiver(const std::string& transceiver);

template <class Self, class Handle, class Record>
class CGatewayNiOverHandle : public CGatewayCanOverHandle<Self, Handle, CNiDeviceInfoHandling, Record> {
    using Base = CGatewayCanOverHandle<Self, Handle, CNiDeviceInfoHandling, Record>;

public:
    /// The producer name of the gateway at the interface layer.
    bool InitErrorHandling() override
    {
        return this->GetErrorHandling() != nullptr && this->InitErrorProducer(k_Layer_Interface, m_producerName);
    }
    /// A bit rate of the selection goes to the handle; any other fails without asking it.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override
    {
        CGatewayCanToDrv::ClearError(errorInfo);
        std::vector<uint32_t> offered;
        (void)this->GetBaudrateSelection(&offered, nullptr);
        if (std::find(offered.begin(), offered.end(), bitRate) == offered.end()) {
            this->ReportError(errorInfo, k_Error_ConfiguringPortSettings);
            return false;
        }
        return Base::SetPortSettings(bitRate, timeoutMs, changeOnly, errorInfo);
    }

protected:
    CGatewayNiOverHandle(const char* traceName, const char* producerName)
        : Base(CGatewayCanToDrv::SCanGatewayTraits{traceName, k_Error_ClosingPort, false, false, true},
               NiEnumerationLock),
          m_producerName(producerName)
    {
        CGatewayNiOverHandle::InitErrorHandling();
        this->SetBaudrateSelection(NiBitRatesOfTransceiver(std::string()));
        this->OfferDefaultsToHandle();
    }

    /// The board's transceiver decides the bit rates its ports offer.
    void AdoptRecordSettings(const Record& record) override
    {
        this->SetBaudrateSelection(NiBitRatesOfTransceiver(record.GetTransceiver()));
    }

private:
    const char* m_producerName;
};

}  // namespace arvo
