// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira.cpp
//
// The drive gateway itself: construction, the processing of one command, and the dispatch table:
// the CiA 402 profile's commands the PELIRA takes, each on the command's axis, and its own, with
// the rows of those that only move values.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <array>
#include <string>

namespace arvo {

namespace {

const std::string kDriveToPeliraTraceName = "CGatewayDriveToPelira";

using DriveToPeliraG = CGatewayDriveToPelira;
using Row = SObjectRow;

// ---- the PELIRA's own objects that commands read into their return values or write from their inputs ----
// Mode selection: the PELIRA reads the mode back from "modes of operation", not from its display.
constexpr Row kModesOfOperation[] = {{k_Cia402_ModesOfOperation, 0, 1, 0}};
// The set values are the ARVO3's drive objects, the same for every axis (ManufacturerCommandRows.h).
// Homing: the home offset, current threshold and home position are axis objects of the PELIRA's.
constexpr Row kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                    {k_Cia402_HomingSpeeds, 1, 4, 1},
                                    {k_Cia402_HomingSpeeds, 2, 4, 2},
                                    {0x30B1, 0, 4, 3},
                                    {0x30B2, 0, 2, 4},
                                    {0x30B0, 0, 4, 5}};
constexpr Row kHomePosition[] = {{0x30B0, 0, 4, 0}};

// ---- fixed values that commands write ----
// The PELIRA stops homing with the halt controlword, not the profile's end of the start edge.
constexpr Row kHalt[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}};

template <const auto& Rows>
constexpr auto Reads = &ReadsRows<DriveToPeliraG, Rows>;
template <const auto& Rows>
constexpr auto Writes = &WritesRows<DriveToPeliraG, Rows>;
template <auto Member>
constexpr auto DriveToPeliraRuns = &handler_rows::Runs<DriveToPeliraG, Member>;
// The CiA 402 profile's handler of the id, on the command's axis, bound when the program is built.
template <uint32_t Id>
constexpr auto ProfileRow = handler_rows::ProfileRow<DriveToPeliraG, Id>;

template <uint32_t SiiWord, uint8_t SubIndex>
bool Identity(DriveToPeliraG& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadIdentityValue(command, path, SiiWord, SubIndex);
}

using HandlerRow = handler_rows::HandlerRow<DriveToPeliraG>;

// Every id the drive kind serves here, grouped as the command catalogue groups them.
constexpr HandlerRow kDriveToPeliraHandlers[] = {
    // Object access.
    {k_Vcs_GetObject, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {k_Vcs_SetObject, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    {k_Vcs_GetCompleteObject, DriveToPeliraRuns<&DriveToPeliraG::GetCompleteObject>},
    // The parameter group's object access, through which the parameter export and import reach
    // the drive's parameters: the same objects as the CANopen group's.
    {k_Vcs_ParameterGetObject, DriveToPeliraRuns<&DriveToPeliraG::GetObject>},
    {k_Vcs_ParameterSetObject, DriveToPeliraRuns<&DriveToPeliraG::SetObject>},
    // Persistence: the signature to 0x2110 or 0x2111, then a poll of its done, error and busy bits, not one write.
    {k_Vcs_Restore, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_Store, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_RestoreFactory, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_ParameterStore, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_ParameterRestore, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_ParameterRestoreFactory, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    {k_Vcs_StoreAll, DriveToPeliraRuns<&DriveToPeliraG::Store>},
    {k_Vcs_RestoreAll, DriveToPeliraRuns<&DriveToPeliraG::Restore>},
    // Version and device type.
    {k_Vcs_GetVersion, DriveToPeliraRuns<&DriveToPeliraG::GetVersion>},
    {k_Vcs_GetDeviceType, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceType>},
    // Reset, device errors and the safe state.
    // The reboot waits take the host's "rebootTimeout" (0: 8000 ms), not the profile's fixed wait of the family.
    {k_Vcs_ResetDevice, DriveToPeliraRuns<&DriveToPeliraG::ResetDeviceCase>},
    {k_Vcs_WaitForReboot, DriveToPeliraRuns<&DriveToPeliraG::WaitForRebootCase>},
    {k_Vcs_ClearDeviceErrors, DriveToPeliraRuns<&DriveToPeliraG::ClearDeviceErrors>},
    {k_Vcs_GetNbOfDeviceErrors, DriveToPeliraRuns<&DriveToPeliraG::GetNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToPeliraRuns<&DriveToPeliraG::GetDeviceErrorCode>},
    {k_Vcs_GotoSafeState, DriveToPeliraRuns<&DriveToPeliraG::GotoSafeState>},
    // Serial number and hardware information.
    {k_Vcs_GetSerialNumber, DriveToPeliraRuns<&DriveToPeliraG::GetSerialNumber>},
    {k_Vcs_ProgramHardwareInfos, DriveToPeliraRuns<&DriveToPeliraG::ProgramHardwareInfos>},
    // Motion information.
    ProfileRow<k_Vcs_GetMovementState>,
    ProfileRow<k_Vcs_GetCurrentIs>,
    ProfileRow<k_Vcs_GetPositionIs>,
    ProfileRow<k_Vcs_GetVelocityIs>,
    // Operation modes.
    ProfileRow<k_Vcs_SetOperationMode>,
    // The mode read back is the one set (0x6060), not the profile's mode display (0x6061).
    {k_Vcs_GetOperationMode, Reads<kModesOfOperation>},
    {k_Vcs_GetCurrentMust, Reads<manufacturer_rows::kCurrentMust>},
    {k_Vcs_SetCurrentMust, Writes<manufacturer_rows::kCurrentMust>},
    {k_Vcs_GetVelocityMust, Reads<manufacturer_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, Writes<manufacturer_rows::kVelocityMust>},
    {k_Vcs_GetPositionMust, Reads<manufacturer_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, Writes<manufacturer_rows::kPositionMust>},
    // With a pause before the start edge.
    {k_Vcs_FindHome, DriveToPeliraRuns<&DriveToPeliraG::FindHome>},
    {k_Vcs_GetHomingParameter, DriveToPeliraRuns<&DriveToPeliraG::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, Writes<kHomingParameter>},
    {k_Vcs_StopHoming, Writes<kHalt>},
    {k_Vcs_DefinePosition, Writes<kHomePosition>},
    ProfileRow<k_Vcs_GetHomingState>,
    ProfileRow<k_Vcs_GetPositionProfile>,
    ProfileRow<k_Vcs_GetTargetPosition>,
    ProfileRow<k_Vcs_HaltPositionMovement>,
    // With the set-point handshake.
    {k_Vcs_MoveToPosition, DriveToPeliraRuns<&DriveToPeliraG::MoveToPosition>},
    ProfileRow<k_Vcs_SetPositionProfile>,
    ProfileRow<k_Vcs_GetTargetVelocity>,
    ProfileRow<k_Vcs_GetVelocityProfile>,
    ProfileRow<k_Vcs_HaltVelocityMovement>,
    ProfileRow<k_Vcs_MoveWithVelocity>,
    ProfileRow<k_Vcs_SetVelocityProfile>,
    // State machine.
    ProfileRow<k_Vcs_GetFaultState>,
    // Out of fault only (else failure), with a pause before the reset edge.
    {k_Vcs_ClearFault, DriveToPeliraRuns<&DriveToPeliraG::ClearFault>},
    ProfileRow<k_Vcs_GetDisableState>,
    ProfileRow<k_Vcs_SetDisableState>,
    ProfileRow<k_Vcs_GetEnableState>,
    ProfileRow<k_Vcs_SetEnableState>,
    ProfileRow<k_Vcs_GetQuickStopState>,
    // From a state without any enabled bit a failure, not the profile's success without a write.
    {k_Vcs_SetQuickStopState, DriveToPeliraRuns<&DriveToPeliraG::SetQuickStopState>},
    // Identity and station id.
    {k_Vcs_ScanningReadVendorId, &Identity<8, 1>},  // vendor id
    {k_Vcs_ReadDeviceType, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, DriveToPeliraRuns<&DriveToPeliraG::ReadDeviceName>},
    {k_Vcs_ReadProductCode, &Identity<10, 2>},     // product code
    {k_Vcs_ReadRevisionNumber, &Identity<12, 3>},  // revision number
    {k_Vcs_ReadSerialNumber, &Identity<14, 4>},    // serial number
    {k_Vcs_ReadStationId, DriveToPeliraRuns<&DriveToPeliraG::ReadStationId>},
    {k_Vcs_WriteStationId, DriveToPeliraRuns<&DriveToPeliraG::WriteStationId>},
};

}  // namespace

CGatewayDriveToPelira::CGatewayDriveToPelira() : m_diagnosisHistory(std::make_unique<CDiagnosisHistory>())
{
    CGatewayDriveToPelira::InitErrorHandling();
}

CGatewayDriveToPelira::~CGatewayDriveToPelira() = default;

std::unique_ptr<CGateway> CGatewayDriveToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayDriveToPelira::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToPelira");
}

bool CGatewayDriveToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    const auto dispatch = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    return RunTraced(command, lowerManager, kDriveToPeliraTraceName, dispatch);
}

bool CGatewayDriveToPelira::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kDriveToPeliraHandlers>(
        *this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayDriveToPelira::AxisOf(const CCommandRoot& command, uint16_t& axis, CErrorInfo& errorInfo) const
{
    return GetAxisId(&command, axis, &errorInfo);
}

bool CGatewayDriveToPelira::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    constexpr uint16_t k_CurrentThreshold = 0x30B2;
    CErrorInfo errorInfo;
    std::array<uint32_t, std::size(kHomingParameter)> values{};
    uint16_t axis = 0;
    bool result = AxisOf(command, axis, errorInfo);
    for (size_t i = 0; i < values.size() && result; ++i) {
        const Row& row = kHomingParameter[i];
        result = ReadAxisValue(path, axis, row.index, row.subIndex, row.size, values[i], &errorInfo);
        if (!result && row.index == k_CurrentThreshold) {
            // Not every axis has a current threshold: its read does not stop the sequence.
            values[i] = 0;
            errorInfo.Reset();
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    CObjectCommandEngine::SetRowReturns(command, kHomingParameter, values);
    return result;
}

// ---- persistence and reset ----

bool CGatewayDriveToPelira::Store(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = StoreParameters(path, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = RestoreParameters(path, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;
    uint32_t rebootTimeout = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    command.GetParameterData(1, &rebootTimeout, sizeof rebootTimeout);
    CErrorInfo errorInfo;
    const bool result = ResetDevice(path, waitForReboot != 0, rebootTimeout, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t rebootTimeout = 0;
    command.GetParameterData(0, &rebootTimeout, sizeof rebootTimeout);
    CErrorInfo errorInfo;
    const bool result = WaitForReboot(path, rebootTimeout, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
