// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.cpp
//
// The drive gateway itself: construction, the processing of one command and the cases that the
// dispatch runs directly (its table: Arvo4DriveHandlers.h).
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/arvo4/Arvo4DriveHandlers.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo4TraceName = "CGatewayDriveToArvo4";

constexpr uint16_t kHallSensorObject = 0x301A;
constexpr uint16_t kHallSensorPolarityMask = 0x0001;
constexpr uint16_t kStationAliasRegister = 0x0010;

}  // namespace

CGatewayDriveToArvo4::CGatewayDriveToArvo4() : m_diagnosisHistory(std::make_unique<CDiagnosisHistory>())
{
    InitRecorderChannels();
    CGatewayDriveToArvo4::InitErrorHandling();
}

CGatewayDriveToArvo4::~CGatewayDriveToArvo4() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo4::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo4");
}

bool CGatewayDriveToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    const auto dispatch = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    return AcceptsLayers(command, lowerManager) && RunTracedCommand(command, kDriveToArvo4TraceName, dispatch);
}


// ---- cases of the dispatch ----

bool CGatewayDriveToArvo4::RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    const bool result =
        RestoreDefaultParameters(path, true, &errorInfo) && ResetDevice(&command, path, false, true, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetHallSensorParameterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t invertedPolarity = 0;
    command.GetParameterData(0, &invertedPolarity, sizeof invertedPolarity);
    CErrorInfo errorInfo;
    const bool result =
        ModifyObjectUInt16(path, kHallSensorObject, 1, invertedPolarity, kHallSensorPolarityMask, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Not the profile's: the wait takes the device's transition times and ends in disabled or fault.
bool CGatewayDriveToArvo4::GotoSafeStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = GotoSafeState(path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteStationIdCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t stationId = 0;
    command.GetParameterData(0, &stationId, sizeof stationId);
    CErrorInfo errorInfo;
    uint16_t lengthWritten = 0;
    const bool result =
        WriteRegister(path, kStationAliasRegister, sizeof stationId, &stationId, lengthWritten, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t transferRate = 0;
    command.GetParameterData(0, &transferRate, sizeof transferRate);
    CErrorInfo errorInfo;
    const bool result = WriteTransferRate(path, transferRate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
