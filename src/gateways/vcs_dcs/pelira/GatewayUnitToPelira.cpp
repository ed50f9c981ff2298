// src/gateways/vcs_dcs/pelira/GatewayUnitToPelira.cpp
#include "gateways/vcs_dcs/pelira/GatewayUnitToPelira.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "util/Log.h"

namespace arvo {

namespace {

using G = CGatewayUnitToPelira;

constexpr int32_t kLogApplicationLayer = 0;  // the logger's own layer numbering
constexpr uint8_t kNewestAcknowledgedMessage = 3;
constexpr uint16_t kEsmPreOperational = 2;
constexpr uint16_t kControllerCodeBase = 0xE000;  // the controller's code; axis A has 0xE000 + A
constexpr uint16_t kAxisCodeBase = 0xE001;
constexpr uint8_t kControllerStoreSubIndex = 2;
constexpr uint8_t kAxisStoreSubIndexOffset = 5;  // axis A has subindex A + 5
constexpr uint8_t kAllUnitsStoreSubIndex = 1;

template <auto Member>
constexpr auto Runs = &handler_rows::Runs<G, Member>;

constexpr handler_rows::HandlerRow<G> kHandlers[] = {
    {k_Vcs_ClearDeviceErrors, Runs<&G::ClearDeviceErrors>},
    {k_Vcs_GetNbOfDeviceErrors, Runs<&G::GetNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, Runs<&G::GetDeviceErrorCode>},
    {k_Vcs_GotoSafeState, Runs<&G::GotoSafeState>},
    {k_Vcs_ParameterStore, Runs<&G::Store>},
    {k_Vcs_ParameterRestore, Runs<&G::Restore>},
    {k_Vcs_ParameterRestoreFactory, Runs<&G::Restore>},  // "RestoreFactory"
    {k_Vcs_StoreAll, Runs<&G::StoreAll>},
    {k_Vcs_RestoreAll, Runs<&G::RestoreAll>},
};

bool IsWholeDriveCommand(uint32_t commandId)
{
    return commandId == k_Vcs_StoreAll || commandId == k_Vcs_RestoreAll;
}

}  // namespace

bool CGatewayUnitToPelira::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    if (command->GetStatus() != k_CommandStatus_Idle) {
        return result;
    }
    return CGatewayDrive3ToPelira::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
}

bool CGatewayUnitToPelira::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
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
    // An axis has no "all": the Drive3 gateway takes it.
    const bool axisLeavesIt = IsWholeDriveCommand(command->GetCommandId()) && !AddressesController();
    const bool result = !axisLeavesIt && handler_rows::RunRowOf<kHandlers>(
                                             *this, *command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
    WriteDispatchTrace(*command, true);
    return result;
}

void CGatewayUnitToPelira::WriteDispatchTrace(const CCommandRoot& command, bool after) const
{
    const CCommunicationMessageLevel level(kLogApplicationLayer);
    if (!IsLogEnabled(LogMessageType::Info, level)) {
        return;
    }
    // The controller marks its dispatch with plain lines, the axis with the command's own.
    const std::string text =
        AddressesController() ? TraceName() + (after ? "-After" : "-Before") : command.GetTraceText(TraceName(), after);
    WriteLog(LogMessageType::Info, level, text);
}

bool CGatewayUnitToPelira::SelectUnit(const CCommandRoot& command, Unit& unit, CErrorInfo& errorInfo) const
{
    if (AddressesController()) {
        unit = Unit{0, kControllerCodeBase, 1, kControllerStoreSubIndex};
        return true;
    }
    uint16_t axis = 0;
    if (!GetAxisId(&command, axis, &errorInfo)) {
        return false;
    }
    // GetAxisId bounds the axis, so that the code step and the subindex fit in 8 bits.
    unit = Unit{axis, kAxisCodeBase, static_cast<uint8_t>(axis), static_cast<uint8_t>(axis + kAxisStoreSubIndexOffset)};
    return true;
}

bool CGatewayUnitToPelira::ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    Unit unit;
    const uint8_t acknowledgeAll = 0;
    uint8_t state = 0;
    bool result =
        SelectUnit(command, unit, errorInfo) &&
        (!AddressesController() || WriteObjectChecked(path, k_Cia301_DiagnosisHistory, kNewestAcknowledgedMessage,
                                                      &acknowledgeAll, sizeof acknowledgeAll, &errorInfo)) &&
        GetDeviceState(path, unit.axis, state, &errorInfo);
    if (result && (state & 0x4F) == k_State_Fault) {
        result = WriteControlword(path, unit.axis, k_Controlword_DisableVoltage, errorInfo) &&
                 WriteControlword(path, unit.axis, k_Controlword_FaultReset, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayUnitToPelira::GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    Unit unit;
    const bool result = ReadDiagnosisHistory(path, &errorInfo) && SelectUnit(command, unit, errorInfo);
    const uint8_t count = result ? GetDiagnosisHistory()->CountMessagesWithCode(unit.codeBase, unit.codeStep) : 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &count, sizeof count);
    return result;
}

bool CGatewayUnitToPelira::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    CErrorInfo errorInfo;
    Unit unit;
    DiagnosisMessage message;
    // Error number 0 and a number beyond the unit's errors fail without a code of their own.
    const bool result = SelectUnit(command, unit, errorInfo) && errorNumber != 0 &&
                        GetDiagnosisHistory()->GetMessageWithCode(errorNumber, unit.codeBase, unit.codeStep, message);
    const uint32_t deviceErrorCode = result ? message.diagnosisCode >> 16 : 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &deviceErrorCode, sizeof deviceErrorCode);
    return result;
}

bool CGatewayUnitToPelira::GotoSafeState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    bool result = false;
    if (AddressesController()) {
        // Only an EtherCAT slave has a state to fall back to; on other stacks there is nothing to do.
        result = !IsEtherCatProtocolStack(path) || ChangeEsmState(path, kEsmPreOperational, &errorInfo);
    } else {
        // Without a valid axis nothing is touched: disabling some other axis would be worse than failing.
        Unit unit;
        result = SelectUnit(command, unit, errorInfo) && SetDisableState(path, unit.axis, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayUnitToPelira::RunPersistenceCase(CCommandRoot& command, const DeviceLayerPath& path, bool store,
                                              uint8_t fixedSubIndex)
{
    if (path.manager == nullptr) {
        return false;  // left Idle for the Drive3 gateway
    }
    CErrorInfo errorInfo;
    Unit unit;
    bool result = fixedSubIndex != 0 || SelectUnit(command, unit, errorInfo);
    if (result) {
        const uint8_t subIndex = fixedSubIndex != 0 ? fixedSubIndex : unit.storeSubIndex;
        result = store ? StoreParameters(path, subIndex, &errorInfo) : RestoreParameters(path, subIndex, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayUnitToPelira::Store(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunPersistenceCase(command, path, true, 0);
}

bool CGatewayUnitToPelira::Restore(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunPersistenceCase(command, path, false, 0);
}

bool CGatewayUnitToPelira::StoreAll(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunPersistenceCase(command, path, true, kAllUnitsStoreSubIndex);
}

bool CGatewayUnitToPelira::RestoreAll(CCommandRoot& command, const DeviceLayerPath& path)
{
    return RunPersistenceCase(command, path, false, kAllUnitsStoreSubIndex);
}

}  // namespace arvo
