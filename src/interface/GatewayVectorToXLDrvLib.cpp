// src/interface/GatewayVectorToXLDrvLib.cpp
#include "interface/GatewayVectorToXLDrvLib.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/QorSingleLock.h"

namespace arvo {

namespace {

constexpr CGatewayCanToDrv::SCanGatewayTraits k_Traits{"CGatewayVectorToXLDrvLib", k_Error_PortNotOpen, false, false};

}  // namespace

CGatewayVectorToXLDrvLib::CGatewayVectorToXLDrvLib() : CGatewayCanOverHandle(k_Traits)
{
    CGatewayVectorToXLDrvLib::InitErrorHandling();
    OfferDefaultsToHandle();
}

CGatewayVectorToXLDrvLib::~CGatewayVectorToXLDrvLib() = default;

bool CGatewayVectorToXLDrvLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayVectorToXLDrvLib");
}

bool CGatewayVectorToXLDrvLib::InitDeviceInfos()
{
    if (m_handler == nullptr) {
        return false;
    }
    std::vector<std::string> channelNames;
    {
        CQorSingleLock enumeration(&VectorEnumerationLock, true);
        const CVectorDeviceInfo* record = m_handler->FindDeviceInfo(GetPortInterfaceName());
        if (record == nullptr) {
            return false;
        }
        channelNames = record->m_channelNames;
    }
    for (const std::string& name : channelNames) {
        InsertPortName(name);
    }
    return true;
}

bool CGatewayVectorToXLDrvLib::OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (m_handler == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    CQorSingleLock enumeration(&VectorEnumerationLock, true);
    const CVectorDeviceInfo* record = m_handler->FindDeviceInfo(interfaceName);
    if (record == nullptr) {
        ReportError(errorInfo, k_Error_BadInterfaceName);
        return false;
    }
    if (!m_handle.OpenInterface(*record)) {
        ReportError(errorInfo, k_Error_OpeningInterface);
        return false;
    }
    return true;
}

bool CGatewayVectorToXLDrvLib::RefreshInterfaceNames(std::vector<std::string>& interfaceNames)
{
    CQorSingleLock enumeration(&VectorEnumerationLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CVectorDeviceInfo> fresh;
    if (!m_handle.GetDeviceInfos(fresh)) {
        // No driver to ask is no failure of the listing.
        return true;
    }
    // The handler holds clones; the fresh records stay this list's and go with it.
    if (!m_handler->UpdateDeviceInfos(fresh)) {
        return false;
    }
    interfaceNames.clear();
    for (const std::unique_ptr<CVectorDeviceInfo>& record : m_handler->GetDeviceInfos()) {
        interfaceNames.push_back(record->m_name);
    }
    return true;
}

}  // namespace arvo
