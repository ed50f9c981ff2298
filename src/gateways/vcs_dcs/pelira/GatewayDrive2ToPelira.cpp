// src/gateways/vcs_dcs/pelira/GatewayDrive2ToPelira.cpp
#include "gateways/vcs_dcs/pelira/GatewayDrive2ToPelira.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <string>

namespace arvo {

namespace {

const std::string kTraceName = "CGatewayDrive2ToPelira";

}  // namespace

CGatewayDrive2ToPelira::CGatewayDrive2ToPelira()
{
    CGatewayDrive2ToPelira::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayDrive2ToPelira::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToPelira");
}

bool CGatewayDrive2ToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    const auto own = [] { return false; };  // no command of its own: each goes down as it came
    const auto below = [&] {
        return CGatewayDriveToPelira::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return RunTraced(command, lowerManager, kTraceName, [&] { return DispatchOrHandDown(command, own, below); });
}

}  // namespace arvo
