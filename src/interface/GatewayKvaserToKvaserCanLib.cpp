// src/interface/GatewayKvaserToKvaserCanLib.cpp
#include "interface/GatewayKvaserToKvaserCanLib.h"

#include "constants/DriverEnumerationLocks.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/QorSingleLock.h"

namespace arvo {

namespace {

constexpr CGatewayCanToDrv::SCanGatewayTraits k_Traits{"CGatewayKvaserToKvaserCanLib", k_Error_PortNotOpen, false, true};

}  // namespace

CGatewayKvaserToKvaserCanLib::CGatewayKvaserToKvaserCanLib() : CGatewayCanOverHandle(k_Traits)
{
    CGatewayKvaserToKvaserCanLib::InitErrorHandling();
    OfferDefaultsToHandle();
}

CGatewayKvaserToKvaserCanLib::~CGatewayKvaserToKvaserCanLib() = default;

bool CGatewayKvaserToKvaserCanLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayKvaserToKvaserCanLib");
}

bool CGatewayKvaserToKvaserCanLib::InitDeviceInfos()
{
    if (m_handler == nullptr) {
        return false;
    }
    std::vector<std::string> channelNames;
    {
        CQorSingleLock enumeration(&KvaserEnumerationLock, true);
        const CKvaserDeviceInfo* record = m_handler->FindDeviceInfo(GetPortInterfaceName());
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

bool CGatewayKvaserToKvaserCanLib::OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (m_handler == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    CQorSingleLock enumeration(&KvaserEnumerationLock, true);
    const CKvaserDeviceInfo* record = m_handler->FindDeviceInfo(interfaceName);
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

bool CGatewayKvaserToKvaserCanLib::RefreshInterfaceNames(std::vector<std::string>& interfaceNames)
{
    CQorSingleLock enumeration(&KvaserEnumerationLock, true);
    if (m_handler == nullptr) {
        return false;
    }
    DeviceInfoList<CKvaserDeviceInfo> fresh;
    if (!m_handle.GetDeviceInfos(fresh)) {
        // No driver to ask is no failure of the listing.
        return true;
    }
    // The handler holds clones; the fresh records stay this list's and go with it.
    if (!m_handler->UpdateDeviceInfos(fresh)) {
        return false;
    }
    interfaceNames.clear();
    for (const std::unique_ptr<CKvaserDeviceInfo>& record : m_handler->GetDeviceInfos()) {
        interfaceNames.push_back(record->GetDeviceName());
    }
    return true;
}

}  // namespace arvo
