// src/dcs/LowerLayerFactory.cpp
#include "dcs/LowerLayerFactory.h"

#include "core/Gateway.h"
#include "dcs/DeviceFamilyBase.h"
#include "ps/ProtocolStackManager.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace arvo {

namespace {

struct SManagerSlot {
    std::mutex mutex;
    CLowerLayerFactory::ProtocolStackManagerCreator creator;
};

SManagerSlot& ManagerSlot()
{
    static SManagerSlot slot;
    return slot;
}

}  // namespace

std::unique_ptr<CGateway> CLowerLayerFactory::CreateGateway(std::string_view className)
{
    GatewayCreator creator = GatewayCreators().Find(className);
    return creator ? creator() : nullptr;
}

CLowerLayerFactory::GatewayCreator CLowerLayerFactory::SetGatewayCreator(std::string_view className,
                                                                         GatewayCreator creator)
{
    return GatewayCreators().Set(className, std::move(creator));
}

CCreatorRegistry<CLowerLayerFactory::GatewayCreator>& CLowerLayerFactory::GatewayCreators()
{
    static CCreatorRegistry<GatewayCreator> creators;
    return creators;
}

std::vector<std::string_view> CLowerLayerFactory::GetGatewayClassNames()
{
    std::vector<std::string_view> names;
    for (const SDeviceFamily& family : GetDeviceFamilies()) {
        for (const SDeviceStack& stack : family.stacks) {
            if (std::find(names.begin(), names.end(), stack.gatewayClassName) == names.end()) {
                names.emplace_back(stack.gatewayClassName);
            }
        }
    }
    return names;
}

std::unique_ptr<CProtocolStackManagerBase> CLowerLayerFactory::CreateRealProtocolStackManager(int32_t managerId)
{
    try {
        return std::make_unique<CProtocolStackManager>(managerId);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::unique_ptr<CProtocolStackManagerBase> CLowerLayerFactory::CreateProtocolStackManager(int32_t managerId)
{
    ProtocolStackManagerCreator creator;
    {
        std::lock_guard<std::mutex> hold(ManagerSlot().mutex);
        creator = ManagerSlot().creator;
    }
    return creator ? creator(managerId) : nullptr;
}

CLowerLayerFactory::ProtocolStackManagerCreator CLowerLayerFactory::SetProtocolStackManagerCreator(
    ProtocolStackManagerCreator creator)
{
    std::lock_guard<std::mutex> hold(ManagerSlot().mutex);
    return std::exchange(ManagerSlot().creator, std::move(creator));
}

}  // namespace arvo
