// src/gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.cpp
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kDrive3ToVoskTraceName = "CGatewayDrive3ToVosk";

}  // namespace

CGatewayDrive3ToVosk::CGatewayDrive3ToVosk()
{
    CGatewayDrive3ToVosk::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive3ToVosk::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive3ToVosk>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive3ToVosk::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive3ToVosk");
}

bool CGatewayDrive3ToVosk::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDrive3ToVoskTraceName);
    bool result = false;
    if (command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDrive2ToVosk::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kDrive3ToVoskTraceName);
    return result;
}

}  // namespace arvo
