// tests/dcs/DcsFakes.cpp
#include "DcsFakes.h"

namespace arvo::testing {

const std::vector<std::string>& CFakeLowerLayer::GatewayClassNames()
{
    static const std::vector<std::string> names = {
        "CGatewayArvoToDravoSerialV1",  "CGatewayArvoToCANopen",        "CGatewayArvo2ToDravoSerialV1",
        "CGatewayArvo2ToDravoSerialV2", "CGatewayArvo2ToCANopen",       "CGatewayArvo3ToDravoSerialV2",
        "CGatewayArvo3ToEtherCAT",      "CGatewayArvo4ToDravoSerialV2", "CGatewayArvo4ToCANopen",
        "CGatewayArvo4ToEtherCAT",      "CGatewayBrelToInfoteamSerial", "CGatewayBrelToCANopen",
        "CGatewayBrel2ToDravoSerialV2", "CGatewayBrel2ToCANopen",       "CGatewayZeltaToDravoSerialV2",
        "CGatewayPeliraToDravoSerialV2", "CGatewayPeliraToEtherCAT",    "CGatewayVoskToCANopen",
        "CGatewayVoskToDravoSerialV2",  "CGatewayYelvoToCANopen",       "CGatewayYelvoToDravoSerialV2",
    };
    return names;
}

CFakeLowerLayer::CFakeLowerLayer()
{
    for (const std::string& name : GatewayClassNames()) {
        CLowerLayerFactory::SetGatewayCreator(
            name, [name, script = script]() { return std::make_unique<CFakeGateway>(name, script); });
    }
    CLowerLayerFactory::SetProtocolStackManagerCreator([this](int32_t managerId) {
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
    CLowerLayerFactory::ResetGatewayCreators();
    CLowerLayerFactory::SetProtocolStackManagerCreator(nullptr);
}

}  // namespace arvo::testing
