// src/gateways/vcs_dcs/brel2/GatewayPlcToBrel2.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table, the object
// tables of its plain reads and writes, and the handlers of the controller's services.
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/LockedDispatch.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace arvo {

namespace {

using G = CGatewayPlcToBrel2;

const std::string k_PlcTraceName = "CGatewayPlcToBrel2";
const std::string k_Plc2TraceName = "CGatewayPlc2ToBrel2";

constexpr uint32_t k_LoadTimeoutMs = 5000;
constexpr uint32_t k_DeviceNameFallbackBytes = 99;
constexpr uint32_t k_LssFrameBytes = 8;
constexpr uint32_t k_CanFrameBytes = 8;
constexpr uint32_t k_StateWaitMs = 1000;

struct SHandlerRow {
    uint32_t id;
    G::Handler handler;
};

const SHandlerRow k_Handlers[] = {
    {k_Vcs_GetObject, &G::GetObjectCase},
    {k_Vcs_SetObject, &G::SetObjectCase},
    {k_Vcs_Restore, &G::RestoreCase},
    {k_Vcs_Store, &G::StoreCase},
    {k_Vcs_RestoreFactory, &G::RestoreFactoryCase},
    {k_Vcs_RequestCANFrame, &G::RequestCANFrameCase},
    {k_Vcs_SendCANFrame, &G::SendCANFrameCase},
    {k_Vcs_ReadCANFrame, &G::ReadCANFrameCase},
    {k_Vcs_SendNMTService, &G::SendNMTServiceCase},
    {k_Vcs_SendLSSFrame, &G::SendLSSFrameCase},
    {k_Vcs_ReadLSSFrame, &G::ReadLSSFrameCase},
    {k_Vcs_GetVersion, &G::ReadsCase},
    {k_Vcs_GetDeviceType, &G::ReadsCase},
    {k_Vcs_ResetDevice, &G::ResetDeviceCase},
    {k_Vcs_WaitForReboot, &G::WaitForRebootCase},
    {k_Vcs_ClearDeviceErrors, &G::ClearDeviceErrorsCase},
    {k_Vcs_GetNbOfDeviceErrors, &G::ReadsCase},
    {k_Vcs_GetDeviceErrorCode, &G::GetDeviceErrorCodeCase},
    {k_Vcs_GotoSafeState, &G::GotoSafeStateCase},
    {k_Vcs_GetBaseSectorVersion, &G::ReadsCase},
    {k_Vcs_GetSerialNumber, &G::ReadsCase},
    {k_Vcs_DigitalInputConfiguration, &G::InputOutputConfigurationCase},
    {k_Vcs_DigitalOutputConfiguration, &G::InputOutputConfigurationCase},
    {k_Vcs_AnalogInputConfiguration, &G::InputOutputConfigurationCase},
    {k_Vcs_GetAllDigitalInputs, &G::ReadsCase},
    {k_Vcs_GetAllDigitalOutputs, &G::ReadsCase},
    {k_Vcs_GetAnalogInput, &G::GetAnalogInputCase},
    {k_Vcs_SetAllDigitalOutputs, &G::WriteCase},
    {k_Vcs_SetAnalogOutput, &G::WriteCase},
    {k_Vcs_ParameterStore, &G::StoreCase},
    {k_Vcs_ParameterRestore, &G::RestoreCase},
    {k_Vcs_ParameterRestoreFactory, &G::RestoreFactoryCase},
    {k_Vcs_SetBootupBehavior, &G::WriteCase},
    {k_Vcs_GetBootupBehavior, &G::ReadsCase},
    {k_Vcs_ColdstartPlc, &G::ProgramControlCase},
    {k_Vcs_WarmstartPlc, &G::ProgramControlCase},
    {k_Vcs_HotstartPlc, &G::ProgramControlCase},
    {k_Vcs_StopPlc, &G::ProgramControlCase},
    {k_Vcs_GetPlcStatus, &G::GetPlcStatusCase},
    {k_Vcs_ErasePlc, &G::ProgramControlCase},
    {k_Vcs_InitVariableTable, &G::InitVariableTableCase},
    {k_Vcs_SetVariable, &G::SetVariableCase},
    {k_Vcs_ScadaGetVariable, &G::GetVariableCase},
    {k_Vcs_SetProcessInput, &G::SetProcessInputCase},
    {k_Vcs_GetProcessOutput, &G::GetProcessOutputCase},
    {k_Vcs_SetProcessInputBit, &G::SetProcessInputBitCase},
    {k_Vcs_GetProcessOutputBit, &G::GetProcessOutputBitCase},
    {k_Vcs_SetProcessInputImage, &G::SetProcessInputImageCase},
    {k_Vcs_GetProcessOutputImage, &G::GetProcessOutputImageCase},
    {k_Vcs_ScanningReadVendorId, &G::ReadsCase},
    {k_Vcs_ReadDeviceType, &G::ReadsCase},
    {k_Vcs_ReadDeviceName, &G::ReadDeviceNameCase},
    {k_Vcs_ReadProductCode, &G::ReadsCase},
    {k_Vcs_ReadRevisionNumber, &G::ReadsCase},
    {k_Vcs_ReadSerialNumber, &G::ReadsCase},
    {k_Vcs_ReadNodeId, &G::ReadsCase},
    {k_Vcs_WriteNodeId, &G::WriteCase},
    {k_Vcs_ReadTransferRate, &G::ReadTransferRateCase},
    {k_Vcs_WriteTransferRate, &G::WriteTransferRateCase},
    {k_Vcs_ScanningStore, &G::StoreCase},
    {k_Vcs_ScanningResetDevice, &G::ResetDeviceCase},
    {k_Vcs_ScanningWaitForReboot, &G::WaitForRebootCase},
};

// One read of a getter: return value i takes step i, in `returnSize` bytes (0: the size read).
struct SObjectStep {
    uint16_t index;
    uint8_t subIndex;
    uint8_t size;
    uint8_t returnSize = 0;
};

struct SReadsRow {
    uint32_t id;
    std::vector<SObjectStep> steps;
};

const SReadsRow k_ReadsRows[] = {
    {k_Vcs_GetVersion, {{0x2003, 2, 2}, {0x2003, 1, 2}, {0x2003, 3, 2}, {0x2003, 4, 2}}},
    {k_Vcs_GetDeviceType, {{k_Cia301_DeviceType, 0, 4}}},
    {k_Vcs_GetNbOfDeviceErrors, {{k_Cia301_ErrorHistory, 0, 1}}},
    {k_Vcs_GetBaseSectorVersion, {{0x2003, 5, 2}}},
    {k_Vcs_GetSerialNumber, {{0x200B, 0, 8}}},
    {k_Vcs_GetAllDigitalInputs, {{0x2071, 1, 2}}},
    {k_Vcs_GetAllDigitalOutputs, {{0x2078, 1, 2}}},
    {k_Vcs_GetBootupBehavior, {{0x2F51, 0, 2}}},
    {k_Vcs_ScanningReadVendorId, {{k_Cia301_Identity, k_Cia301_IdentityVendorId, 4}}},
    {k_Vcs_ReadDeviceType, {{k_Cia301_DeviceType, 0, 4}}},
    {k_Vcs_ReadProductCode, {{k_Cia301_Identity, k_Cia301_IdentityProductCode, 4}}},
    {k_Vcs_ReadRevisionNumber, {{k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, 4}}},
    {k_Vcs_ReadSerialNumber, {{k_Cia301_Identity, k_Cia301_IdentitySerialNumber, 4}}},
    {k_Vcs_ReadNodeId, {{0x2000, 0, 1, 4}}},
};

// One write of a setter: argument `argument`, which the object must hold whole, to the object.
struct SWriteRow {
    uint32_t id;
    SObjectStep step;
    int32_t argument;
};

const SWriteRow k_WriteRows[] = {
    {k_Vcs_SetAllDigitalOutputs, {0x2078, 1, 2}, 0},
    {k_Vcs_SetAnalogOutput, {0x207E, 0, 2}, 1},
    {k_Vcs_SetBootupBehavior, {0x2F51, 0, 2}, 0},
    {k_Vcs_WriteNodeId, {0x2000, 0, 1}, 0},
};

// The configuration of an input or output function: the function's object, then for each flag
// argument in order the subindex of its bit field.
struct SConfigurationRow {
    uint32_t id;
    uint16_t functionIndex;
    uint16_t bitFieldIndex;
    std::array<uint8_t, 3> flagSubIndices;
    uint8_t flagCount;
};

const SConfigurationRow k_ConfigurationRows[] = {
    {k_Vcs_DigitalInputConfiguration, 0x2070, 0x2071, {0x02, 0x03, 0x04}, 3},
    {k_Vcs_DigitalOutputConfiguration, 0x2079, 0x2078, {0x01, 0x02, 0x03}, 3},
    {k_Vcs_AnalogInputConfiguration, 0x207B, 0x207D, {0x00, 0, 0}, 1},
};

template <class Row, size_t N>
const Row* FindRow(const Row (&rows)[N], uint32_t id)
{
    const auto* row = std::find_if(std::begin(rows), std::end(rows), [id](const Row& r) { return r.id == id; });
    return row != std::end(rows) ? row : nullptr;
}

G::Handler FindHandler(uint32_t id)
{
    const SHandlerRow* row = FindRow(k_Handlers, id);
    return row != nullptr ? row->handler : nullptr;
}

// An argument of a fixed width: missing bytes read as zero, more are cut.
template <class Value>
Value Arg(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

// Exactly `count` bytes of an argument, zero-padded.
std::vector<uint8_t> ArgBytes(const CCommandRoot& command, int32_t index, uint32_t count)
{
    std::vector<uint8_t> bytes(std::max(count, command.GetParameterLength(index)), 0);
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    bytes.resize(count);
    return bytes;
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

void SetReturnBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace

// ---- construction and processing ----

CGatewayPlcToBrel2::CGatewayPlcToBrel2()
{
    CGatewayPlcToBrel2::InitErrorHandling();
}

CGatewayPlcToBrel2::~CGatewayPlcToBrel2() = default;

std::unique_ptr<CGateway> CGatewayPlcToBrel2::Clone() const
{
    auto clone = std::make_unique<CGatewayPlcToBrel2>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayPlcToBrel2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "CGatewayPlcToBrel2");
}

bool CGatewayPlcToBrel2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    return ProcessTraced(command, lowerManager, lowerHandle, transactionHandle, k_PlcTraceName);
}

bool CGatewayPlcToBrel2::ProcessTraced(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                       uint64_t transactionHandle, const std::string& traceName)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, traceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, traceName);
    return result;
}

bool CGatewayPlcToBrel2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                         uint64_t lowerHandle, uint64_t transactionHandle)
{
    return RunLockedHandler(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle},
                            [](uint32_t id) { return FindHandler(id); });
}

CGatewayPlc2ToBrel2::CGatewayPlc2ToBrel2()
{
    CGatewayPlc2ToBrel2::InitErrorHandling();
}

CGatewayPlc2ToBrel2::~CGatewayPlc2ToBrel2() = default;

std::unique_ptr<CGateway> CGatewayPlc2ToBrel2::Clone() const
{
    auto clone = std::make_unique<CGatewayPlc2ToBrel2>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

bool CGatewayPlc2ToBrel2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayPlc2ToBrel2");
}

bool CGatewayPlc2ToBrel2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    // Only a command nobody handled yet is dispatched.
    if (command != nullptr && command->GetStatus() != k_CommandStatus_Idle) {
        return false;
    }
    return ProcessTraced(command, lowerManager, lowerHandle, transactionHandle, k_Plc2TraceName);
}

// ---- plain reads and writes ----

bool CGatewayPlcToBrel2::ReadsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SReadsRow* row = FindRow(k_ReadsRows, command.GetCommandId());
    CErrorInfo errorInfo;
    SBrel2Address address;
    bool result = row != nullptr && GetNodeAddress(command, path, address, &errorInfo);
    std::vector<uint64_t> values(row != nullptr ? row->steps.size() : 0, 0);
    for (size_t i = 0; result && i < values.size(); ++i) {
        const SObjectStep& step = row->steps[i];
        result = ReadExactly(path, address, step.index, step.subIndex, &values[i], step.size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < values.size(); ++i) {
        const SObjectStep& step = row->steps[i];
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i],
                                       step.returnSize != 0 ? step.returnSize : step.size);
    }
    return result;
}

bool CGatewayPlcToBrel2::WriteCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SWriteRow* row = FindRow(k_WriteRows, command.GetCommandId());
    CErrorInfo errorInfo;
    SBrel2Address address;
    bool result = row != nullptr && GetNodeAddress(command, path, address, &errorInfo);
    if (result && !ArgumentFitsObject(command, row->argument, row->step.size)) {
        ReportError(&errorInfo, k_Error_BadParameter);
        result = false;
    }
    if (result) {
        const std::vector<uint8_t> value = ArgBytes(command, row->argument, row->step.size);
        result = ExecuteWriteObject(path, address, row->step.index, row->step.subIndex, value.data(),
                                    row->step.size, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetObjectCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto toRead = Arg<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    SBrel2Address address;
    std::vector<uint8_t> buffer(toRead, 0);
    uint32_t read = 0;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        ReadObject(path, address, Arg<uint16_t>(command, 0), Arg<uint8_t>(command, 1), buffer,
                                   toRead == 0, read, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturnBytes(command, 0, buffer);
    SetReturn(command, 1, read);
    return result;
}

bool CGatewayPlcToBrel2::SetObjectCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto toWrite = Arg<uint32_t>(command, 3);
    const std::vector<uint8_t> data = ArgBytes(command, 2, toWrite);
    CErrorInfo errorInfo;
    SBrel2Address address;
    uint32_t written = 0;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        WriteObject(path, address, Arg<uint16_t>(command, 0), Arg<uint8_t>(command, 1), data.data(),
                                    toWrite, written, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, written);
    return result;
}

// ---- store, restore, reset ----

bool CGatewayPlcToBrel2::LoadCase(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex,
                                  bool restoreFrameTimeout)
{
    if (path.manager == nullptr) {
        return false;  // the command stays Idle
    }
    CErrorInfo errorInfo;
    SBrel2Address address;
    bool result = GetNodeAddress(command, path, address, &errorInfo);
    if (result) {
        // Only a frame timeout that was read is written back: a guessed 0 would make the device
        // drop every frame.
        uint16_t frameTimeout = 0;
        const bool frameTimeoutRead = GetFrameTimeout(path, address, frameTimeout);
        {
            CScopedStackTimeout timeout(path, k_LoadTimeoutMs);
            static_cast<void>(SetFrameTimeout(path, address, static_cast<uint16_t>(k_LoadTimeoutMs)));
            result = WriteExactly(path, address, k_Cia301_RestoreDefaultParameters, subIndex, k_Cia301_LoadSignature, 4,
                                  &errorInfo);
        }
        if (restoreFrameTimeout && frameTimeoutRead) {
            static_cast<void>(SetFrameTimeout(path, address, frameTimeout));
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::RestoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return LoadCase(command, path, 0x01, true);
}

bool CGatewayPlcToBrel2::RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return LoadCase(command, path, 0x04, false);
}

bool CGatewayPlcToBrel2::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;  // the command stays Idle
    }
    CErrorInfo errorInfo;
    SBrel2Address address;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) && StoreParameters(path, address, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The scanning group's reset carries "broadcast" first; it resets the addressed node only.
    const int32_t waitArgument = command.GetCommandId() == k_Vcs_ScanningResetDevice ? 1 : 0;
    CErrorInfo errorInfo;
    SBrel2Address address;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        ResetNode(path, address, Arg<int32_t>(command, waitArgument) != 0, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) && WaitForReboot(path, address, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- CAN, NMT and LSS ----

bool CGatewayPlcToBrel2::RequestCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto length = static_cast<uint16_t>(std::min<uint32_t>(Arg<uint16_t>(command, 1), k_CanFrameBytes));
    std::vector<uint8_t> data(length, 0);
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        ExecuteReceiveCANFrame(path, true, network, Arg<uint16_t>(command, 0), length, 0,
                                               data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturnBytes(command, 0, data);
    return result;
}

bool CGatewayPlcToBrel2::ReadCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto length = static_cast<uint16_t>(std::min<uint32_t>(Arg<uint16_t>(command, 1), k_CanFrameBytes));
    std::vector<uint8_t> data(length, 0);
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        ExecuteReceiveCANFrame(path, false, network, Arg<uint16_t>(command, 0), length,
                                               Arg<uint32_t>(command, 2), data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturnBytes(command, 0, data);
    return result;
}

bool CGatewayPlcToBrel2::SendCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto length = static_cast<uint16_t>(std::min<uint32_t>(Arg<uint16_t>(command, 1), k_CanFrameBytes));
    const std::vector<uint8_t> data = ArgBytes(command, 2, length);
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result =
        GetRemoteNetworkId(command, path, network) &&
        ExecuteSendCANFrame(path, network, Arg<uint16_t>(command, 0), length, data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        ExecuteSendNMTService(path, network, static_cast<uint8_t>(Arg<uint16_t>(command, 0)),
                                              static_cast<uint8_t>(Arg<uint16_t>(command, 1)), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const uint32_t length = std::min(command.GetParameterLength(0), k_LssFrameBytes);
    const std::vector<uint8_t> data = ArgBytes(command, 0, length);
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        ExecuteSendLSSFrame(path, network, data.data(), length, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    return result;
}

bool CGatewayPlcToBrel2::ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    std::vector<uint8_t> data(k_LssFrameBytes, 0);
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        ExecuteReadLSSFrame(path, network, Arg<uint16_t>(command, 0), data.data(), &errorInfo);
    if (!result) {
        std::fill(data.begin(), data.end(), 0);
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    SetReturnBytes(command, 1, data);
    return result;
}

// ---- device errors, safe state, inputs and outputs ----

bool CGatewayPlcToBrel2::ClearDeviceErrorsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    const uint8_t none = 0;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        ExecuteWriteObject(path, address, k_Cia301_ErrorHistory, 0, &none, 1, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetDeviceErrorCodeCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    uint32_t code = 0;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) &&
        ReadExactly(path, address, k_Cia301_ErrorHistory, Arg<uint8_t>(command, 0), &code, 4, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, code);
    return result;
}

bool CGatewayPlcToBrel2::SetDisableState(const DeviceLayerPath& path, SBrel2Address address, CErrorInfo* errorInfo)
{
    uint16_t statusword = 0;
    if (!ReadExactly(path, address, k_Cia402_Statusword, 0, &statusword, 2, errorInfo)) {
        return false;
    }
    switch (SafeStateStepFor(DeviceStateFromStatusword(statusword))) {
    case ESafeStateStep::Done:
        return true;
    case ESafeStateStep::Refuse:
        return false;
    case ESafeStateStep::DisableVoltage:
        break;
    }
    if (!WriteExactly(path, address, k_Cia402_Controlword, 0, k_Controlword_DisableVoltage, 2, errorInfo)) {
        return false;
    }
    const uint32_t start = GetWaitClock().GetTickCount();
    while (true) {
        if (!ReadExactly(path, address, k_Cia402_Statusword, 0, &statusword, 2, errorInfo)) {
            return false;
        }
        if (DeviceStateFromStatusword(statusword) == k_State_SwitchOnDisabled) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > k_StateWaitMs) {
            ReportError(errorInfo, k_Error_Timeout);
            return false;
        }
    }
}

bool CGatewayPlcToBrel2::GotoSafeStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // A safety request is never reported done while the drive stays enabled.
    CErrorInfo errorInfo;
    SBrel2Address address;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) && SetDisableState(path, address, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::GetAnalogInputCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    uint16_t value = 0;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
        ReadExactly(path, address, 0x207C, static_cast<uint8_t>(Arg<uint16_t>(command, 0)), &value, 2, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, value);
    return result;
}

bool CGatewayPlcToBrel2::InputOutputConfigurationCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SConfigurationRow* row = FindRow(k_ConfigurationRows, command.GetCommandId());
    CErrorInfo errorInfo;
    SBrel2Address address;
    const auto number = static_cast<uint8_t>(Arg<uint16_t>(command, 0));
    const auto configuration = Arg<uint16_t>(command, 1);
    bool result = row != nullptr && GetNodeAddress(command, path, address, &errorInfo) &&
                  AddressesEntry(*this, command, 0, 0, errorInfo) &&
                  WriteExactly(path, address, row->functionIndex, number, configuration, 2, &errorInfo);
    for (uint8_t i = 0; result && row != nullptr && i < row->flagCount; ++i) {
        uint16_t bits = 0;
        const uint8_t subIndex = row->flagSubIndices[i];
        result = ReadExactly(path, address, row->bitFieldIndex, subIndex, &bits, 2, &errorInfo) &&
                 WriteExactly(path, address, row->bitFieldIndex, subIndex,
                              SetBitInWord(configuration, bits, Arg<int32_t>(command, 2 + i)), 2, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- identity and node settings ----

bool CGatewayPlcToBrel2::ReadDeviceNameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    std::string name;
    bool result = GetNodeAddress(command, path, address, &errorInfo);
    if (result) {
        std::vector<uint8_t> buffer;
        uint32_t read = 0;
        result = ReadObject(path, address, k_Cia301_DeviceName, 0, buffer, true, read, &errorInfo) &&
                 BytesToText(buffer.data(), read, &name);
        if (!result) {
            // Older devices serve the name only in pieces of their own choice.
            buffer.assign(k_DeviceNameFallbackBytes + 1, 0);
            buffer.resize(k_DeviceNameFallbackBytes);
            errorInfo.Reset();
            result = ReadObject(path, address, k_Cia301_DeviceName, 0, buffer, false, read, &errorInfo);
            buffer.push_back(0);
            name = result ? std::string(reinterpret_cast<const char*>(buffer.data())) : std::string();
        }
    }
    SetCommandStatus(command, result, errorInfo);
    if (!result) {
        name.clear();
    }
    command.SetReturnParameterData(0, name.data(), static_cast<uint32_t>(name.size()));
    return result;
}

bool CGatewayPlcToBrel2::ReadTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    uint32_t rate = 0;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) && GetTransferRate(path, address, rate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, rate);
    return result;
}

bool CGatewayPlcToBrel2::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SBrel2Address address;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        SetTransferRate(path, address, Arg<uint32_t>(command, 0), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
