// src/interface/GatewayKvaserToKvaserCanLib.cpp
#include "interface/GatewayKvaserToKvaserCanLib.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"

namespace arvo {

namespace {

constexpr CGatewayCanToDrv::SCanGatewayTraits k_KvaserToKvaserCanLibTraits{"CGatewayKvaserToKvaserCanLib", k_Error_PortNotOpen, false, true,
                                                       false};

}  // namespace

CGatewayKvaserToKvaserCanLib::CGatewayKvaserToKvaserCanLib() : CGatewayCanOverHandle(k_KvaserToKvaserCanLibTraits, KvaserEnumerationLock)
{
    CGatewayKvaserToKvaserCanLib::InitErrorHandling();
    OfferDefaultsToHandle();
}

CGatewayKvaserToKvaserCanLib::~CGatewayKvaserToKvaserCanLib() = default;

bool CGatewayKvaserToKvaserCanLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayKvaserToKvaserCanLib");
}

std::string CGatewayKvaserToKvaserCanLib::InterfaceNameOf(const CKvaserDeviceInfo& record)
{
    return record.GetDeviceName();
}

}  // namespace arvo
