// src/paramexport/CANopenParameterDevice.cpp
#include "paramexport/CANopenParameterDevice.h"

#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/rules/PdoParameterException.h"

namespace arvo {

CCANopenParameterDevice::CCANopenParameterDevice()
{
    CCANopenParameterDevice::InitClassName();
    // A plain CANopen device (a device name without a family of its own) still writes its PDO
    // mappings by the protocol every CANopen device checks.
    CCANopenParameterDevice::CreateImportRules();
}

CCANopenParameterDevice::~CCANopenParameterDevice() = default;

std::unique_ptr<CParameterDevice> CCANopenParameterDevice::Clone() const
{
    auto device = std::make_unique<CCANopenParameterDevice>();
    CopyConnectionsTo(*device);
    return device;
}

void CCANopenParameterDevice::InitClassName()
{
    PutClassName("CCANopenParameterDevice");
}

bool CCANopenParameterDevice::CreateImportRules()
{
    DeleteImportRules();
    AddImportRule(std::make_unique<CPdoParameterException>());
    return true;
}

bool CCANopenParameterDevice::GetNetworkName(std::string& name) const
{
    return GetCommunication() != nullptr && GetCommunication()->GetNetworkName(name);
}

bool CCANopenParameterDevice::GetSerialNumber(uint32_t& serialNumber) const
{
    uint8_t bytes[4] = {};
    if (GetCommunication() == nullptr || !GetCommunication()->ReadSerialNumber(bytes))
        return false;
    serialNumber = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

bool CCANopenParameterDevice::GetFieldbus(std::string& /*fieldbus*/) const
{
    return false;
}

bool CCANopenParameterDevice::GetControllerType(std::string& /*controllerType*/) const
{
    return false;
}

}  // namespace arvo
