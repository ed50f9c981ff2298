// src/interface/GatewayVectorToXLDrvLib.cpp
#include "interface/GatewayVectorToXLDrvLib.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"

namespace arvo {

namespace {

constexpr CGatewayCanToDrv::SCanGatewayTraits k_Traits{"CGatewayVectorToXLDrvLib", k_Error_PortNotOpen, false, false,
                                                       false};

}  // namespace

CGatewayVectorToXLDrvLib::CGatewayVectorToXLDrvLib() : CGatewayCanOverHandle(k_Traits, VectorEnumerationLock)
{
    CGatewayVectorToXLDrvLib::InitErrorHandling();
    OfferDefaultsToHandle();
}

CGatewayVectorToXLDrvLib::~CGatewayVectorToXLDrvLib() = default;

bool CGatewayVectorToXLDrvLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayVectorToXLDrvLib");
}

std::string CGatewayVectorToXLDrvLib::InterfaceNameOf(const CVectorDeviceInfo& record)
{
    return record.m_name;
}

}  // namespace arvo
