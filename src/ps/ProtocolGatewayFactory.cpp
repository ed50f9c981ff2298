// src/ps/ProtocolGatewayFactory.cpp
#include "ps/ProtocolGatewayFactory.h"

#include "ps/ProtocolNames.h"

#include <map>
#include <mutex>

namespace arvo {

namespace {

struct SNameToClass {
    std::string_view name;
    std::string_view className;
};

constexpr SNameToClass k_DravoSerialV2Gateways[] = {
    {"RS232", k_GatewayDravoSerialV2ToRS232},
    {"USB", k_GatewayDravoSerialV2ToUSB},
    {"IPC", k_GatewayDravoSerialV2ToIPC},
};

constexpr SNameToClass k_CANopenGateways[] = {
    {"CANopen", k_GatewayCANopenToI},
    {"NI", k_GatewayCANopenToNI},
    {"IXXAT", k_GatewayCANopenToIXXAT},
    {"Vector", k_GatewayCANopenToVector},
    {"Kvaser", k_GatewayCANopenToKvaser},
};

constexpr SNameToClass k_CANopenReverseGateways[] = {
    {"ARVO", k_GatewayCANopenToArvo},
    {"ARVO2", k_GatewayCANopenToArvo2},
    {"ARVO4", k_GatewayCANopenToArvo4},
    {"ARVO P", k_GatewayCANopenToBrel},
    {"ARVO2 P", k_GatewayCANopenToBrel2},
};

template <size_t N>
void ListNames(const SNameToClass (&table)[N], std::vector<std::string>& names)
{
    names.clear();
    for (const SNameToClass& entry : table) {
        names.emplace_back(entry.name);
    }
}

template <size_t N>
std::string_view FindClassName(const SNameToClass (&table)[N], const std::string& name)
{
    for (const SNameToClass& entry : table) {
        if (IsSameProtocolName(entry.name, name)) {
            return entry.className;
        }
    }
    return {};
}

template <class Creator>
class CCreatorTable {
public:
    Creator Find(std::string_view className)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_creators.find(className);
        return found == m_creators.end() ? Creator() : found->second;
    }

    Creator Set(std::string_view className, Creator creator)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        Creator previous;
        if (auto found = m_creators.find(className); found != m_creators.end()) {
            previous = std::move(found->second);
            m_creators.erase(found);
        }
        if (creator) {
            m_creators.emplace(std::string(className), std::move(creator));
        }
        return previous;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, Creator, std::less<>> m_creators;
};

CCreatorTable<CProtocolGatewayFactory::InterfaceGatewayCreator>& InterfaceCreators()
{
    static CCreatorTable<CProtocolGatewayFactory::InterfaceGatewayCreator> table;
    return table;
}

CCreatorTable<CProtocolGatewayFactory::DeviceGatewayCreator>& DeviceCreators()
{
    static CCreatorTable<CProtocolGatewayFactory::DeviceGatewayCreator> table;
    return table;
}

template <class Gateway>
bool StoreIfMade(std::unique_ptr<Gateway> made, std::unique_ptr<Gateway>& gateway)
{
    if (!made) {
        return false;
    }
    gateway = std::move(made);
    return true;
}

}  // namespace

bool GetDravoSerialV2InterfaceNames(std::vector<std::string>& names)
{
    ListNames(k_DravoSerialV2Gateways, names);
    return true;
}

bool GetCANopenInterfaceNames(std::vector<std::string>& names)
{
    ListNames(k_CANopenGateways, names);
    return true;
}

bool GetCANopenDeviceNames(std::vector<std::string>& names)
{
    ListNames(k_CANopenReverseGateways, names);
    return true;
}

bool CreateDravoSerialV2Gateway(const std::string& interfaceName, std::unique_ptr<CGatewayPStoI>& gateway)
{
    const std::string_view className = FindClassName(k_DravoSerialV2Gateways, interfaceName);
    return !className.empty() && StoreIfMade(CProtocolGatewayFactory::CreateInterfaceGateway(className), gateway);
}

bool CreateCANopenGateway(const std::string& interfaceName, std::unique_ptr<CGatewayPStoI>& gateway)
{
    const std::string_view className = FindClassName(k_CANopenGateways, interfaceName);
    return !className.empty() && StoreIfMade(CProtocolGatewayFactory::CreateInterfaceGateway(className), gateway);
}

bool CreateCANopenReverseGateway(const std::string& deviceName, std::unique_ptr<CGatewayPStoDCS>& gateway)
{
    const std::string_view className = FindClassName(k_CANopenReverseGateways, deviceName);
    return !className.empty() && StoreIfMade(CProtocolGatewayFactory::CreateDeviceGateway(className), gateway);
}

std::unique_ptr<CGatewayPStoI> CProtocolGatewayFactory::CreateInterfaceGateway(std::string_view className)
{
    auto creator = InterfaceCreators().Find(className);
    return creator ? creator() : nullptr;
}

std::unique_ptr<CGatewayPStoDCS> CProtocolGatewayFactory::CreateDeviceGateway(std::string_view className)
{
    auto creator = DeviceCreators().Find(className);
    return creator ? creator() : nullptr;
}

CProtocolGatewayFactory::InterfaceGatewayCreator CProtocolGatewayFactory::SetInterfaceGatewayCreator(
    std::string_view className, InterfaceGatewayCreator creator)
{
    return InterfaceCreators().Set(className, std::move(creator));
}

CProtocolGatewayFactory::DeviceGatewayCreator CProtocolGatewayFactory::SetDeviceGatewayCreator(
    std::string_view className, DeviceGatewayCreator creator)
{
    return DeviceCreators().Set(className, std::move(creator));
}

}  // namespace arvo
