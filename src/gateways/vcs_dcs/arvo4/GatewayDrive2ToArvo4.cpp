// src/gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.cpp
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDrive2ToArvo4";

}  // namespace

CGatewayDrive2ToArvo4::CGatewayDrive2ToArvo4()
{
    CGatewayDrive2ToArvo4::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToArvo4::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToArvo4");
}

bool CGatewayDrive2ToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kTraceName);
    bool result = false;
    if (command != nullptr && command->GetStatus() == k_CommandStatus_Idle) {
        result = CGatewayDriveToArvo4::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommandEnd(command, traceFlag, kTraceName);
    return result;
}

std::unique_ptr<CGateway> CGatewayDrive2ToOrbik::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToOrbik>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

}  // namespace arvo
