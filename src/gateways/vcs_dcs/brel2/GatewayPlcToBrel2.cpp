// src/gateways/vcs_dcs/brel2/GatewayPlcToBrel2.cpp
//
// The PLC gateway: construction, the processing of one command, the dispatch table (the CiA 402
// profile's commands and the rows of the family's own objects), and the handlers of the
// controller's services.
#include "gateways/vcs_dcs/brel2/GatewayPlcToBrel2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/brel/BrelFamily.h"
#include "gateways/vcs_dcs/brel/BrelFunctionConfiguration.h"
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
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

constexpr uint32_t k_DeviceNameFallbackBytes = 99;
constexpr uint32_t k_LssFrameBytes = 8;
constexpr uint32_t k_CanFrameBytes = 8;

using handler_rows::Runs;
// The profile's handler of the id, bound when the program is built.
template <uint32_t Id>
constexpr auto Profile = handler_rows::ProfileRow<G, Id>;
template <const auto& Rows>
constexpr handler_rows::Handler<G> Reads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr handler_rows::Handler<G> Writes = &WritesRows<G, Rows>;

// ---- the second generation's objects that commands read into their returns or write from
// their arguments ----
constexpr SObjectRow k_BaseSectorVersionRows[] = {{k_Brel2_Version, 5, 2, 0}};
constexpr SObjectRow k_BootupBehaviorRows[] = {{k_Brel2_BootupBehavior, 0, 2, 0}};
// "nodeId" is returned in 32 bits; a node id beyond one byte is refused.
constexpr SObjectRow k_NodeIdRows[] = {{k_Brel2_NodeId, 0, 1, 0}};
// The output number (argument 0) is not read: the controller has one analog output.
constexpr SObjectRow k_AnalogOutputRows[] = {{k_Brel2_AnalogOutput, 0, 2, 1}};

// The analog input's function and its one execution-mask field.
constexpr SBrelFunctionConfiguration k_AnalogInputConfiguration = {
    k_Brel2_AnalogInputConfiguration, k_Brel2_AnalogInputExecutionMask, {0x00, 0, 0}, 1};

// Every id the gateway serves; "Profile" runs the CiA 402 profile's handler of the id.
constexpr handler_rows::HandlerRow<G> k_Handlers[] = {
    // A count of 0 reads the whole object, however long; the profile's read takes the count as its size.
    {k_Vcs_GetObject, &Runs<G, &G::GetObjectCase>},
    Profile<k_Vcs_SetObject>,
    {k_Vcs_Restore, &Runs<G, &G::RestoreCase>},
    Profile<k_Vcs_Store>,
    {k_Vcs_RestoreFactory, &Runs<G, &G::RestoreFactoryCase>},
    {k_Vcs_RequestCANFrame, &Runs<G, &G::RequestCANFrameCase>},
    {k_Vcs_SendCANFrame, &Runs<G, &G::SendCANFrameCase>},
    {k_Vcs_ReadCANFrame, &Runs<G, &G::ReadCANFrameCase>},
    {k_Vcs_SendNMTService, &Runs<G, &G::SendNMTServiceCase>},
    {k_Vcs_SendLSSFrame, &Runs<G, &G::SendLSSFrameCase>},
    {k_Vcs_ReadLSSFrame, &Runs<G, &G::ReadLSSFrameCase>},
    {k_Vcs_GetVersion, Reads<k_BrelVersionRows<k_Brel2_Version>>},
    Profile<k_Vcs_GetDeviceType>,
    Profile<k_Vcs_ResetDevice>,
    Profile<k_Vcs_WaitForReboot>,
    // The error history's count written 0: the profile's clears the drive's fault instead.
    {k_Vcs_ClearDeviceErrors, Writes<k_BrelClearErrorHistoryRows>},
    {k_Vcs_GetNbOfDeviceErrors, Reads<k_BrelNbOfDeviceErrorsRows>},
    {k_Vcs_GetDeviceErrorCode, &Runs<G, &G::GetDeviceErrorCodeCase>},
    // A safety request is never reported done while the drive stays enabled.
    Profile<k_Vcs_GotoSafeState>,
    {k_Vcs_GetBaseSectorVersion, Reads<k_BaseSectorVersionRows>},
    {k_Vcs_GetSerialNumber, &Runs<G, &G::GetSerialNumberCase>},
    {k_Vcs_DigitalInputConfiguration, &ConfiguresFunction<G, k_BrelDigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, &ConfiguresFunction<G, k_BrelDigitalOutputConfiguration>},
    {k_Vcs_AnalogInputConfiguration, &ConfiguresFunction<G, k_AnalogInputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, Reads<k_BrelAllDigitalInputsRows>},
    {k_Vcs_GetAllDigitalOutputs, Reads<k_BrelAllDigitalOutputsRows>},
    {k_Vcs_GetAnalogInput, &Runs<G, &G::GetAnalogInputCase>},
    {k_Vcs_SetAllDigitalOutputs, Writes<k_BrelAllDigitalOutputsRows>},
    {k_Vcs_SetAnalogOutput, Writes<k_AnalogOutputRows>},
    {k_Vcs_ParameterStore, &RunsProfile<G, &CCia402Profile::Store>},
    {k_Vcs_ParameterRestore, &Runs<G, &G::RestoreCase>},
    {k_Vcs_ParameterRestoreFactory, &Runs<G, &G::RestoreFactoryCase>},
    {k_Vcs_SetBootupBehavior, Writes<k_BootupBehaviorRows>},
    {k_Vcs_GetBootupBehavior, Reads<k_BootupBehaviorRows>},
    {k_Vcs_ColdstartPlc, &Runs<G, &G::ProgramControlCase>},
    {k_Vcs_WarmstartPlc, &Runs<G, &G::ProgramControlCase>},
    {k_Vcs_HotstartPlc, &Runs<G, &G::ProgramControlCase>},
    {k_Vcs_StopPlc, &Runs<G, &G::ProgramControlCase>},
    {k_Vcs_GetPlcStatus, &Runs<G, &G::GetPlcStatusCase>},
    {k_Vcs_ErasePlc, &Runs<G, &G::ProgramControlCase>},
    {k_Vcs_InitVariableTable, &Runs<G, &G::InitVariableTableCase>},
    {k_Vcs_SetVariable, &Runs<G, &G::SetVariableCase>},
    {k_Vcs_ScadaGetVariable, &Runs<G, &G::GetVariableCase>},
    {k_Vcs_SetProcessInput, &Runs<G, &G::SetProcessInputCase>},
    {k_Vcs_GetProcessOutput, &Runs<G, &G::GetProcessOutputCase>},
    {k_Vcs_SetProcessInputBit, &Runs<G, &G::SetProcessInputBitCase>},
    {k_Vcs_GetProcessOutputBit, &Runs<G, &G::GetProcessOutputBitCase>},
    {k_Vcs_SetProcessInputImage, &Runs<G, &G::SetProcessInputImageCase>},
    {k_Vcs_GetProcessOutputImage, &Runs<G, &G::GetProcessOutputImageCase>},
    Profile<k_Vcs_ScanningReadVendorId>,
    Profile<k_Vcs_ReadDeviceType>,
    {k_Vcs_ReadDeviceName, &Runs<G, &G::ReadDeviceNameCase>},
    Profile<k_Vcs_ReadProductCode>,
    Profile<k_Vcs_ReadRevisionNumber>,
    Profile<k_Vcs_ReadSerialNumber>,
    {k_Vcs_ReadNodeId, Reads<k_NodeIdRows>},
    {k_Vcs_WriteNodeId, Writes<k_NodeIdRows>},
    {k_Vcs_ReadTransferRate, &Runs<G, &G::ReadTransferRateCase>},
    {k_Vcs_WriteTransferRate, &Runs<G, &G::WriteTransferRateCase>},
    {k_Vcs_ScanningStore, &RunsProfile<G, &CCia402Profile::Store>},
    // The scanning group's reset carries "broadcast" first.
    {k_Vcs_ScanningResetDevice, &Runs<G, &G::ScanningResetDeviceCase>},
    {k_Vcs_ScanningWaitForReboot, &RunsProfile<G, &CCia402Profile::WaitForReboot>},
};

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
    return RunTraced(command, lowerManager, traceName,
                     [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); });
}

bool CGatewayPlcToBrel2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<k_Handlers>(*this, command,
                                           DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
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

// ---- object access ----

// Eight bytes, wider than the object-command engine's rows.
bool CGatewayPlcToBrel2::GetSerialNumberCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint64_t serialNumber = 0;
    const bool result =
        GetNodeAddress(command, path, address, &errorInfo) &&
        ReadExactly(path, address, k_Brel2_SerialNumber, 0, &serialNumber, sizeof serialNumber, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, serialNumber);
    return result;
}

bool CGatewayPlcToBrel2::GetObjectCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto toRead = Arg<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    SObjectAddress address;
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

// ---- restore and the scanning group's reset ----

bool CGatewayPlcToBrel2::LoadCase(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex,
                                  bool restoreFrameTimeout)
{
    if (path.manager == nullptr) {
        return false;  // the command stays Idle
    }
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = GetNodeAddress(command, path, address, &errorInfo);
    if (result) {
        // Only a frame timeout that was read is written back: a guessed 0 would make the device
        // drop every frame.
        uint16_t frameTimeout = 0;
        const bool frameTimeoutRead = GetFrameTimeout(path, address, frameTimeout);
        {
            CScopedStackTimeout timeout(path, k_Brel_StoreTimeoutMs);
            static_cast<void>(SetFrameTimeout(path, address, static_cast<uint16_t>(k_Brel_StoreTimeoutMs)));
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

bool CGatewayPlcToBrel2::ScanningResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // "broadcast" comes first; the reset reaches the addressed node only.
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        ResetNode(path, address, Arg<int32_t>(command, 1) != 0, &errorInfo);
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
    const bool result =
        GetRemoteNetworkId(command, path, network) &&
        ReceiveCanFrame(path, true, network, Arg<uint16_t>(command, 0), length, 0, data.data(), &errorInfo);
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
                        ReceiveCanFrame(path, false, network, Arg<uint16_t>(command, 0), length,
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
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        SendCanFrame(path, network, Arg<uint16_t>(command, 0), length, data.data(), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayPlcToBrel2::SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t network = 0;
    const bool result = GetRemoteNetworkId(command, path, network) &&
                        SendNmtService(path, network, static_cast<uint8_t>(Arg<uint16_t>(command, 0)),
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
    const bool result =
        GetRemoteNetworkId(command, path, network) && SendLssFrame(path, network, data.data(), length, &errorInfo);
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
                        ReadLssFrame(path, network, Arg<uint16_t>(command, 0), data.data(), &errorInfo);
    if (!result) {
        std::fill(data.begin(), data.end(), 0);
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, result ? 0U : errorInfo.GetErrorCode());
    SetReturnBytes(command, 1, data);
    return result;
}

// ---- device errors, inputs and outputs ----

bool CGatewayPlcToBrel2::GetDeviceErrorCodeCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Any entry of the error history, 0 (its count) as well.
    const SObjectRow row{k_Cia301_ErrorHistory, Arg<uint8_t>(command, 0), 4, 0};
    return CObjectCommandEngine::ReadRows(*this, command, path, std::span<const SObjectRow>(&row, 1));
}

bool CGatewayPlcToBrel2::GetAnalogInputCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint16_t value = 0;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        AddressesEntry(*this, command, 0, 0, errorInfo) &&
                        ReadExactly(path, address, k_Brel_AnalogInputs, static_cast<uint8_t>(Arg<uint16_t>(command, 0)),
                                    &value, 2, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, value);
    return result;
}

// ---- identity and node settings ----

bool CGatewayPlcToBrel2::ReadDeviceNameCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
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
    SObjectAddress address;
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
    SObjectAddress address;
    const bool result = GetNodeAddress(command, path, address, &errorInfo) &&
                        SetTransferRate(path, address, Arg<uint32_t>(command, 0), &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
