// src/gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.cpp
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/CommandAnswer.h"
#include "util/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace arvo {

namespace {

const std::string kDrive3ToPeliraTraceName = "CGatewayDrive3ToPelira";
constexpr int32_t kLogApplicationLayer = 0;  // the logger's own layer numbering

using G = CGatewayDrive3ToPelira;

constexpr uint16_t kAlStatusRegister = 0x0130;
constexpr uint16_t kAlStatusCodeRegister = 0x0134;
constexpr uint32_t kProcedureEdgePauseMs = 2;
constexpr uint16_t kMotorData = 0x3001;
constexpr uint8_t kNominalCurrent = 1;
constexpr uint8_t kTorqueConstant = 5;

template <auto Member>
constexpr auto Runs = &handler_rows::Runs<G, Member>;

template <uint16_t Address>
bool StatusRegister(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadStatusRegister(command, path, Address);
}

template <uint32_t SiiWord, uint8_t SubIndex, bool HighHalf>
bool Version(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.ReadVersionNumber(command, path, SiiWord, SubIndex, HighHalf);
}

template <uint16_t Object>
bool TorqueAsCurrent(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return gateway.GetTorqueAsCurrent(command, path, Object);
}

// "getEsmState" and "readVendorId" are not served here: they go on to the levels below.
constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    {k_Vcs_ReadEscRegister, Runs<&G::ReadEscRegister>},
    {k_Vcs_WriteEscRegister, Runs<&G::WriteEscRegister>},
    {k_Vcs_InitEsm, Runs<&G::InitEsmCase>},
    {k_Vcs_ChangeEsmState, Runs<&G::ChangeEsmStateCase>},
    {k_Vcs_ReadApplicationLayerStatus, &StatusRegister<kAlStatusRegister>},
    {k_Vcs_ReadApplicationLayerStatusCode, &StatusRegister<kAlStatusCodeRegister>},
    {k_Vcs_ReadSoftwareVersion, &Version<0x000D, 3, true>},      // software version: revision number, high half
    {k_Vcs_ReadHardwareVersion, &Version<0x000B, 2, true>},      // hardware version: product code, high half
    {k_Vcs_ReadApplicationNumber, &Version<0x000A, 2, false>},   // application number: product code, low half
    {k_Vcs_ReadApplicationVersion, &Version<0x000C, 3, false>},  // application version: revision number, low half
    {k_Vcs_DoCurrentPulse, Runs<&G::StartAxisProcedure>},        // "DoCurrentPulse"
    {k_Vcs_DoTuning, Runs<&G::StartAxisProcedure>},              // "DoTuning"
    {k_Vcs_InitCyclicSyncTorqueMode, Runs<&G::InitCyclicSyncTorqueMode>},
    {k_Vcs_SetTargetTorque, Runs<&G::SetTargetTorque>},
    {k_Vcs_GetTargetTorque, &TorqueAsCurrent<k_Cia402_TargetTorque>},
    {k_Vcs_GetTorqueIs, &TorqueAsCurrent<k_Cia402_TorqueActualValue>},
};

}  // namespace

CGatewayDrive3ToPelira::CGatewayDrive3ToPelira()
{
    CGatewayDrive3ToPelira::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive3ToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayDrive3ToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayDrive3ToPelira::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive3ToPelira");
}

bool CGatewayDrive3ToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t lowerHandle, uint64_t transactionHandle)
{
    const auto own = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    const auto below = [&] {
        return CGatewayDrive2ToPelira::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    return RunTraced(command, lowerManager, kDrive3ToPeliraTraceName,
                     [&] { return DispatchOrHandDown(command, own, below); });
}

bool CGatewayDrive3ToPelira::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                             uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    (void)InitLayerParameterStack(command);
    WriteDispatchTrace(*command, false);
    const bool result =
        handler_rows::RunRowOf<kHandlers>(*this, *command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
    WriteDispatchTrace(*command, true);
    return result;
}

void CGatewayDrive3ToPelira::WriteDispatchTrace(const CCommandRoot& command, bool outputLine) const
{
    const CCommunicationMessageLevel level(kLogApplicationLayer);
    if (IsLogEnabled(LogMessageType::Info, level)) {
        WriteLog(LogMessageType::Info, level, command.GetTraceText(kDrive3ToPeliraTraceName, outputLine));
    }
}

// ---- torque arithmetic ----

bool CGatewayDrive3ToPelira::TorqueOfCurrent(int16_t current, int16_t nominalCurrent, int16_t& torque)
{
    torque = 0;
    if (nominalCurrent <= 0) {
        return true;
    }
    // Ten-thousandths first, then rounded at the last digit the same way on both sides of zero.
    const int32_t tenThousandths = int32_t{current} * 10000 / nominalCurrent;
    const int32_t thousandths = (tenThousandths + (tenThousandths < 0 ? -5 : 5)) / 10;
    if (!FitsSignedObject(thousandths, sizeof torque)) {
        return false;
    }
    torque = static_cast<int16_t>(thousandths);
    return true;
}

int16_t CGatewayDrive3ToPelira::CurrentOfTorque(int16_t torque, int16_t nominalCurrent)
{
    const int32_t current = int32_t{torque} * nominalCurrent / 1000;
    return static_cast<int16_t>(
        std::clamp<int32_t>(current, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// ---- handlers ----

bool CGatewayDrive3ToPelira::ReadVersionNumber(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord,
                                               uint8_t subIndex, bool highHalf)
{
    if (path.manager == nullptr) {
        return false;  // left Idle
    }
    CErrorInfo errorInfo;
    uint16_t value = 0;
    bool result = false;
    if (IsEtherCatProtocolStack(path)) {
        result = ReadSii(path, siiWord, &value, sizeof value, &errorInfo);
    } else {
        uint32_t identity = 0;
        result = ReadDriveObject(path, k_Cia301_Identity, subIndex, &identity, sizeof identity, errorInfo);
        value = static_cast<uint16_t>(highHalf ? identity >> 16 : identity & 0xFFFF);
    }
    return AnswerWithValue(command, result, value, errorInfo);
}

bool CGatewayDrive3ToPelira::StartAxisProcedure(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    bool result =
        GetAxisId(&command, axis, &errorInfo) && WriteControlword(path, axis, k_Controlword_EnableOperation, errorInfo);
    if (result) {
        GetWaitClock().Sleep(kProcedureEdgePauseMs);
        result = WriteControlword(path, axis, k_Controlword_Start, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive3ToPelira::InitCyclicSyncTorqueMode(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t nominalCurrent = 0;
    uint32_t torqueConstant = 0;
    command.GetParameterData(0, &nominalCurrent, sizeof nominalCurrent);
    command.GetParameterData(1, &torqueConstant, sizeof torqueConstant);
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    const bool result =
        GetAxisId(&command, axis, &errorInfo) &&
        WriteObjectUInt16(path, GetAxisObjectIndex(axis, kMotorData), kNominalCurrent, nominalCurrent, &errorInfo) &&
        WriteObjectUInt32(path, GetAxisObjectIndex(axis, kMotorData), kTorqueConstant, torqueConstant, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive3ToPelira::SetTargetTorque(CCommandRoot& command, const DeviceLayerPath& path)
{
    int16_t targetCurrent = 0;
    command.GetParameterData(0, &targetCurrent, sizeof targetCurrent);
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    int16_t nominalCurrent = 0;
    bool result = GetAxisId(&command, axis, &errorInfo) &&
                  ReadDriveObject(path, GetAxisObjectIndex(axis, kMotorData), kNominalCurrent, &nominalCurrent,
                                  sizeof nominalCurrent, errorInfo);
    if (result) {
        int16_t torque = 0;
        // A torque the object cannot hold is refused: a cut value would be another set point.
        if (!TorqueOfCurrent(targetCurrent, nominalCurrent, torque)) {
            ReportError(&errorInfo, k_Error_BadParameter);
            result = false;
        } else {
            result = WriteObjectUInt16(path, GetAxisObjectIndex(axis, k_Cia402_TargetTorque), 0,
                                       static_cast<uint16_t>(torque), &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDrive3ToPelira::GetTorqueAsCurrent(CCommandRoot& command, const DeviceLayerPath& path,
                                                uint16_t torqueObject)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    int16_t torque = 0;
    int16_t nominalCurrent = 0;
    int16_t current = 0;
    bool result = GetAxisId(&command, axis, &errorInfo) &&
                  ReadDriveObject(path, GetAxisObjectIndex(axis, torqueObject), 0, &torque, sizeof torque, errorInfo);
    if (result) {
        result = ReadDriveObject(path, GetAxisObjectIndex(axis, kMotorData), kNominalCurrent, &nominalCurrent,
                                 sizeof nominalCurrent, errorInfo);
        current = CurrentOfTorque(torque, result ? nominalCurrent : int16_t{0});
    }
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &current, sizeof current);
    return result;
}

}  // namespace arvo
