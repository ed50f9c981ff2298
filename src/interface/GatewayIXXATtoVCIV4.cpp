// src/interface/GatewayIXXATtoVCIV4.cpp
#include "interface/GatewayIXXATtoVCIV4.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"

namespace arvo {

template <class Self, class Handle, class Record>
CGatewayIXXATtoVCINpl<Self, Handle, Record>::CGatewayIXXATtoVCINpl(const char* traceName, const char* producerName)
    : Base(CGatewayCanToDrv::SCanGatewayTraits{traceName, k_Error_ClosingPort, true, false, false},
           IxxatEnumerationLock),
      m_producerName(producerName)
{
    CGatewayIXXATtoVCINpl::InitErrorHandling();
    this->OfferDefaultsToHandle();
}

CGatewayIXXATtoVCIV4::CGatewayIXXATtoVCIV4() : CGatewayIXXATtoVCINpl("CGatewayIXXATtoVCIV4", "GatewayIXXATtoVCIV4")
{}
CGatewayIXXATtoVCIV4::~CGatewayIXXATtoVCIV4() = default;

CGatewayIXXATtoVCIV3::CGatewayIXXATtoVCIV3() : CGatewayIXXATtoVCINpl("CGatewayIXXATtoVCIV3", "GatewayIXXATtoVCIV3")
{}
CGatewayIXXATtoVCIV3::~CGatewayIXXATtoVCIV3() = default;

template class CGatewayIXXATtoVCINpl<CGatewayIXXATtoVCIV4, CQorVci4Hndl, CVci4DeviceInfo>;
template class CGatewayIXXATtoVCINpl<CGatewayIXXATtoVCIV3, CQorVci3Hndl, CVci3DeviceInfo>;

}  // namespace arvo
