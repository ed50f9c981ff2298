// src/gateways/vcs_dcs/vosk/GatewayDrive2ToYelvo.cpp
#include "gateways/vcs_dcs/vosk/GatewayDrive2ToYelvo.h"

#include "gateways/vcs_dcs/vosk/VoskDrive2Handlers.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kDrive2ToYelvoTraceName = "CGatewayDrive2ToYelvo";

}  // namespace

CGatewayDrive2ToYelvo::CGatewayDrive2ToYelvo()
{
    CGatewayDrive2ToYelvo::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToYelvo::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToYelvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToYelvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToYelvo");
}

bool CGatewayDrive2ToYelvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDrive2ToYelvoTraceName);
    bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    if (command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDriveToYelvo::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kDrive2ToYelvoTraceName);
    return result;
}

bool CGatewayDrive2ToYelvo::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return vosk::DispatchDrive2Command(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

}  // namespace arvo
