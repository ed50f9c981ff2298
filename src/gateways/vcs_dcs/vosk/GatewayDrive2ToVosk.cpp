// src/gateways/vcs_dcs/vosk/GatewayDrive2ToVosk.cpp
#include "gateways/vcs_dcs/vosk/GatewayDrive2ToVosk.h"

#include "gateways/vcs_dcs/vosk/VoskDrive2Handlers.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDrive2ToVosk";

}  // namespace

CGatewayDrive2ToVosk::CGatewayDrive2ToVosk()
{
    CGatewayDrive2ToVosk::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToVosk::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToVosk>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToVosk::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToVosk");
}

bool CGatewayDrive2ToVosk::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kTraceName);
    bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    if (command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDriveToVosk::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kTraceName);
    return result;
}

bool CGatewayDrive2ToVosk::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return vosk::DispatchDrive2Command(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

}  // namespace arvo
