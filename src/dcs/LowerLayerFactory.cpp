// src/dcs/LowerLayerFactory.cpp
#include "dcs/LowerLayerFactory.h"

#include "core/Gateway.h"
#include "ps/ProtocolStackManager.h"

#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace arvo {

namespace {

struct FactoryState {
    std::mutex mutex;
    std::map<std::string, CLowerLayerFactory::GatewayCreator, std::less<>> gatewayCreators;
    CLowerLayerFactory::ProtocolStackManagerCreator managerCreator;
};

FactoryState& State()
{
    static FactoryState state;
    return state;
}

}  // namespace

std::unique_ptr<CGateway> CLowerLayerFactory::CreateGateway(std::string_view className)
{
    GatewayCreator creator;
    {
        std::lock_guard<std::mutex> hold(State().mutex);
        auto found = State().gatewayCreators.find(className);
        if (found == State().gatewayCreators.end()) {
            return nullptr;
        }
        creator = found->second;
    }
    return creator();
}

CLowerLayerFactory::GatewayCreator CLowerLayerFactory::SetGatewayCreator(std::string_view className,
                                                                         GatewayCreator creator)
{
    std::lock_guard<std::mutex> hold(State().mutex);
    auto found = State().gatewayCreators.find(className);
    GatewayCreator previous = found != State().gatewayCreators.end() ? std::move(found->second) : GatewayCreator();
    if (creator) {
        State().gatewayCreators[std::string(className)] = std::move(creator);
    } else if (found != State().gatewayCreators.end()) {
        State().gatewayCreators.erase(found);
    }
    return previous;
}

void CLowerLayerFactory::ResetGatewayCreators()
{
    std::lock_guard<std::mutex> hold(State().mutex);
    State().gatewayCreators.clear();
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
        std::lock_guard<std::mutex> hold(State().mutex);
        creator = State().managerCreator;
    }
    return creator ? creator(managerId) : nullptr;
}

CLowerLayerFactory::ProtocolStackManagerCreator CLowerLayerFactory::SetProtocolStackManagerCreator(
    ProtocolStackManagerCreator creator)
{
    std::lock_guard<std::mutex> hold(State().mutex);
    return std::exchange(State().managerCreator, std::move(creator));
}

}  // namespace arvo
