// src/interface/GatewayIXXATtoVCIV2.cpp
#include "interface/GatewayIXXATtoVCIV2.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"

namespace arvo {

namespace {

constexpr CGatewayCanToDrv::SCanGatewayTraits k_Traits{"CGatewayIXXATtoVCIV2", k_Error_ClosingPort, false, false,
                                                       false};

}  // namespace

CGatewayIXXATtoVCIV2::CGatewayIXXATtoVCIV2() : CGatewayCanOverHandle(k_Traits, IxxatEnumerationLock)
{
    CGatewayIXXATtoVCIV2::InitErrorHandling();
    // The handle applies its stored bit rate when the port opens: without the defaults it
    // would hold none and no port could open before the first settings.
    OfferDefaultsToHandle();
}

CGatewayIXXATtoVCIV2::~CGatewayIXXATtoVCIV2() = default;

bool CGatewayIXXATtoVCIV2::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayIXXATtoVCIV2");
}

bool CGatewayIXXATtoVCIV2::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo)
{
    SetCurrentPortSettings(bitRate, timeoutMs);
    return CGatewayCanOverHandle::SetPortSettings(bitRate, timeoutMs, changeOnly, errorInfo);
}

}  // namespace arvo
