// tests/dcs/DcsFakes.cpp
#include "DcsFakes.h"

namespace arvo::testing {

CFakeLowerLayer::CFakeLowerLayer()
{
    for (std::string_view className : CLowerLayerFactory::GetGatewayClassNames()) {
        std::string name(className);
        m_gateways.emplace_back(CLowerLayerFactory::GatewayCreators(), name,
                                [name, script = script]() { return std::make_unique<CFakeGateway>(name, script); });
    }
    m_previousManagerCreator = CLowerLayerFactory::SetProtocolStackManagerCreator([this](int32_t managerId) {
        auto manager = std::make_unique<CFakeProtocolStackManager>(managerId);
        std::lock_guard<std::mutex> hold(m_mutex);
        if (prepareManager) {
            prepareManager(*manager);
        }
        managers.push_back(manager.get());
        return std::unique_ptr<CProtocolStackManagerBase>(std::move(manager));
    });
}

CFakeLowerLayer::~CFakeLowerLayer()
{
    CLowerLayerFactory::SetProtocolStackManagerCreator(std::move(m_previousManagerCreator));
}

}  // namespace arvo::testing
