// src/gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.cpp
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kDrive3ToYelvoTraceName = "CGatewayDrive3ToYelvo";

}  // namespace

CGatewayDrive3ToYelvo::CGatewayDrive3ToYelvo()
{
    CGatewayDrive3ToYelvo::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive3ToYelvo::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive3ToYelvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive3ToYelvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive3ToYelvo");
}

bool CGatewayDrive3ToYelvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDrive3ToYelvoTraceName);
    bool result = false;
    if (command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDrive2ToYelvo::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kDrive3ToYelvoTraceName);
    return result;
}

}  // namespace arvo
