// src/gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.cpp
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"

#include "gateways/vcs_dcs/arvo4/Arvo4DriveHandlers.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/arvo4/Arvo4DriveHandlers.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

namespace arvo {

namespace {

// Adds two EtherCAT state commands on top of the ARVO4 drive gateway and passes other commands
// down to it. ProcessCommand checks the layers, opens the trace and tries DispatchEtherCatState
// before the drive level's table. The state commands run under the gateway lock, and their
// handlers store status and error in the command as well as returning the result. Register reads
// for the application layer share one helper that differs only by address.
const std::string kTraceName = "CGatewayDrive2ToArvo4";

constexpr uint16_t kAlStatusRegister = 0x0130;
constexpr uint16_t kAlStatusCodeRegister = 0x0134;

}  // namespace

// A virtual call made during construction does not reach a further derived class, and the
// qualified name makes that plain. A derived gateway that wants its own producer name must
// register it itself.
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

// Layers are checked first, so a command refused there is neither dispatched nor traced by this
// level. Within the trace, this level's own ids are tried before the drive gateway's table.
bool CGatewayDrive2ToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    // Two ids are this level's own: their test stays in line on every command's way down.
    const auto own = [&] {
        // A null command is given id 0 instead of being dereferenced.
        const uint32_t id = command != nullptr ? command->GetCommandId() : 0;
        return (id == k_Vcs_ChangeEsmState || id == k_Vcs_ReadApplicationLayerStatus) &&
               DispatchEtherCatState(command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
    };
    // Straight to the drive gateway's dispatch: its processing would test the same layers again
    // and write no trace line, the pair above being written, or the filter shutting both out.
    const auto below = [&] {
        return CGatewayDriveToArvo4::DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return AcceptsLayers(command, lowerManager) &&
           RunTracedCommand(command, kTraceName, [&] { return DispatchOrHandDown(command, own, below); });
}

// False has two meanings: the command was not taken, because of its id, its status, a missing
// manager or a stack other than EtherCAT, or it was taken and failed. In the second case the
// handler has already stored the failure in the command.
bool CGatewayDrive2ToArvo4::DispatchEtherCatState(CCommandRoot* command, const DeviceLayerPath& path)
{
    // A host reaches an EtherCAT slave through "VAVAD 2" too, and a firmware download has to
    // move it through Bootstrap and Init; the other EtherCAT commands stay with "DRIVE 3".
    if (command == nullptr || command->GetStatus() != k_CommandStatus_Idle || path.manager == nullptr) {
        return false;
    }
    const uint32_t id = command->GetCommandId();
    // The ids are tested again here because the final choice treats whatever is not
    // k_Vcs_ChangeEsmState as a status read.
    if ((id != k_Vcs_ChangeEsmState && id != k_Vcs_ReadApplicationLayerStatus) || !IsEtherCatProtocolStack(path)) {
        return false;
    }
    // A named local, so that it lives until the return and spans the whole handler call.
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    return id == k_Vcs_ChangeEsmState ? ChangeEsmStateCase(*command, path) : ReadApplicationLayerStatus(*command, path);
}

// The state change needs a registered device command; without one the request fails with an
// internal error before anything is sent. Either way the outcome is stored in the command.
bool CGatewayDrive2ToArvo4::ChangeEsmStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t state = 0;
    command.GetParameterData(0, &state, sizeof state);
    CErrorInfo errorInfo;
    bool result = false;
    if (path.manager == nullptr || GetDeviceCommand(DeviceCommand::ChangeEsmState) == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = ChangeEsmState(path, state, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Success needs the full two bytes: a read that reports success but delivers fewer is turned into
// a failure.
bool CGatewayDrive2ToArvo4::ReadAlStatusRegister(CCommandRoot& command, const DeviceLayerPath& path, uint16_t address)
{
    CErrorInfo errorInfo;
    uint16_t value = 0;
    uint16_t lengthRead = 0;
    bool result = ReadRegister(path, address, sizeof value, &value, lengthRead, &errorInfo);
    if (lengthRead != sizeof value) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    SetCommandStatus(command, result, errorInfo);
    // The return parameter is filled on failure too, from a value that starts at 0, so it is
    // meaningful only when the status says the command succeeded.
    command.SetReturnParameterData(0, &value, sizeof value);
    return result;
}

bool CGatewayDrive2ToArvo4::ReadApplicationLayerStatus(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadAlStatusRegister(command, path, kAlStatusRegister);
}

bool CGatewayDrive2ToArvo4::ReadApplicationLayerStatusCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadAlStatusRegister(command, path, kAlStatusCodeRegister);
}

// Creates the copy as its own class, so that a copied gateway keeps its concrete type; layers and
// settings are taken over afterwards.
std::unique_ptr<CGateway> CGatewayDrive2ToOrbik::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive2ToOrbik>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

}  // namespace arvo
