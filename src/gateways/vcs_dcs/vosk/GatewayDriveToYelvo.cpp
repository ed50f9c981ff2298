// src/gateways/vcs_dcs/vosk/GatewayDriveToYelvo.cpp
#include "gateways/vcs_dcs/vosk/GatewayDriveToYelvo.h"

#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kDriveToYelvoTraceName = "CGatewayDriveToYelvo";

}  // namespace

CGatewayDriveToYelvo::CGatewayDriveToYelvo()
{
    CGatewayDriveToYelvo::InitErrorHandling();
}

CGatewayDriveToYelvo::~CGatewayDriveToYelvo() = default;

std::unique_ptr<CGateway> CGatewayDriveToYelvo::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToYelvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToYelvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToYelvo");
}

bool CGatewayDriveToYelvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToYelvoTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToYelvoTraceName);
    return result;
}

bool CGatewayDriveToYelvo::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    return vosk::DispatchDriveCommand(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

}  // namespace arvo
