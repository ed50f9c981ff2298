// src/gateways/vcs_dcs/vosk/GatewayDriveToVosk.cpp
#include "gateways/vcs_dcs/vosk/GatewayDriveToVosk.h"

#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "core/CommandRoot.h"
#include "core/Layer.h"

#include <string>

namespace arvo {

namespace {

const std::string kDriveToVoskTraceName = "CGatewayDriveToVosk";

}  // namespace

CGatewayDriveToVosk::CGatewayDriveToVosk()
{
    CGatewayDriveToVosk::InitErrorHandling();
}

CGatewayDriveToVosk::~CGatewayDriveToVosk() = default;

std::unique_ptr<CGateway> CGatewayDriveToVosk::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToVosk>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToVosk::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToVosk");
}

bool CGatewayDriveToVosk::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToVoskTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToVoskTraceName);
    return result;
}

bool CGatewayDriveToVosk::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    return vosk::DispatchDriveCommand(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

}  // namespace arvo
