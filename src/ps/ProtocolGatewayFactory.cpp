// src/ps/ProtocolGatewayFactory.cpp
#include "ps/ProtocolGatewayFactory.h"

#include "ps/ProtocolNames.h"

#include <algorithm>
#include <array>
#include <iterator>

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
    {"CANopen", k_GatewayCANopenToI},     {"NI", k_GatewayCANopenToNI},         {"IXXAT", k_GatewayCANopenToIXXAT},
    {"Vector", k_GatewayCANopenToVector}, {"Kvaser", k_GatewayCANopenToKvaser},
};

constexpr SNameToClass k_CANopenReverseGateways[] = {
    {"ARVO", k_GatewayCANopenToArvo},   {"ARVO2", k_GatewayCANopenToArvo2},   {"ARVO4", k_GatewayCANopenToArvo4},
    {"ARVO P", k_GatewayCANopenToBrel}, {"ARVO2 P", k_GatewayCANopenToBrel2},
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

// The interface gateways a stack takes for its one interface, outside the tables by name.
constexpr std::string_view k_FixedInterfaceGateways[] = {k_GatewayDravoSerialV1ToRS232, k_GatewayInfoteamSerialToRS232,
                                                         k_GatewayEtherCATToSocket, k_GatewayEtherCATToTwinCAT};

template <size_t N>
constexpr std::array<std::string_view, N> ClassNamesOf(const SNameToClass (&table)[N])
{
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) {
        names[i] = table[i].className;
    }
    return names;
}

template <size_t A, size_t B, size_t C>
constexpr std::array<std::string_view, A + B + C> Join(const std::array<std::string_view, A>& a,
                                                       const std::array<std::string_view, B>& b,
                                                       const std::string_view (&c)[C])
{
    std::array<std::string_view, A + B + C> names{};
    std::copy(a.begin(), a.end(), names.begin());
    std::copy(b.begin(), b.end(), names.begin() + A);
    std::copy(std::begin(c), std::end(c), names.begin() + A + B);
    return names;
}

constexpr auto k_InterfaceGatewayClasses =
    Join(ClassNamesOf(k_DravoSerialV2Gateways), ClassNamesOf(k_CANopenGateways), k_FixedInterfaceGateways);
constexpr auto k_DeviceGatewayClasses = ClassNamesOf(k_CANopenReverseGateways);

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
    InterfaceGatewayCreator creator = InterfaceGatewayCreators().Find(className);
    return creator ? creator() : nullptr;
}

std::unique_ptr<CGatewayPStoDCS> CProtocolGatewayFactory::CreateDeviceGateway(std::string_view className)
{
    DeviceGatewayCreator creator = DeviceGatewayCreators().Find(className);
    return creator ? creator() : nullptr;
}

CProtocolGatewayFactory::InterfaceGatewayCreator CProtocolGatewayFactory::SetInterfaceGatewayCreator(
    std::string_view className, InterfaceGatewayCreator creator)
{
    return InterfaceGatewayCreators().Set(className, std::move(creator));
}

CProtocolGatewayFactory::DeviceGatewayCreator CProtocolGatewayFactory::SetDeviceGatewayCreator(
    std::string_view className, DeviceGatewayCreator creator)
{
    return DeviceGatewayCreators().Set(className, std::move(creator));
}

CCreatorRegistry<CProtocolGatewayFactory::InterfaceGatewayCreator>& CProtocolGatewayFactory::InterfaceGatewayCreators()
{
    static CCreatorRegistry<InterfaceGatewayCreator> creators;
    return creators;
}

CCreatorRegistry<CProtocolGatewayFactory::DeviceGatewayCreator>& CProtocolGatewayFactory::DeviceGatewayCreators()
{
    static CCreatorRegistry<DeviceGatewayCreator> creators;
    return creators;
}

std::span<const std::string_view> CProtocolGatewayFactory::GetInterfaceGatewayClassNames()
{
    return k_InterfaceGatewayClasses;
}

std::span<const std::string_view> CProtocolGatewayFactory::GetDeviceGatewayClassNames()
{
    return k_DeviceGatewayClasses;
}

}  // namespace arvo
