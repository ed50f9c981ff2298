// src/paramexport/ExportImportCommunicationWrapper.cpp
#include "paramexport/ExportImportCommunicationWrapper.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_Parameter.h"
#include "core/LayerParameterStack.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportDeviceSearch.h"
#include "vcs/CommunicationModelInterface.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace arvo {

namespace {

constexpr int32_t k_DeviceLayer = 3;
constexpr uint16_t k_BitRateObject = 0x200A;
constexpr uint8_t k_SerialNumberSubIndex = 4;
constexpr char k_SearchTitle[] = "Searching Communication";
constexpr int k_SearchShownWithResult = 1;  // the search dialog shown, with its result box

// The CAN bit-timing table: index to kbit/s; index 5 and those above 8 have no rate.
constexpr uint16_t k_BitRates[] = {1000, 800, 500, 250, 125, 0, 50, 20, 10};

// The width of a numeric type on the wire (the dictionary's type size); 0 for a type without one.
uint32_t NumericWidth(uint32_t dataType)
{
    return GetDataTypeSizeOf(dataType);  // only the number types have a size in the list
}

// Copies a return value into the caller's buffer, cut or zero-padded to size.
void CopyReturnValue(const CCommandRoot& command, int32_t index, void* buffer, uint32_t size)
{
    const uint32_t length = command.GetReturnParameterLength(index);
    std::vector<uint8_t> bytes(std::max(length, size), 0);
    if (length > 0)
        command.GetReturnParameterData(index, bytes.data(), length);
    std::memcpy(buffer, bytes.data(), size);
}

uint32_t ReturnUInt32(const CCommandRoot& command, int32_t index)
{
    uint32_t value = 0;
    CopyReturnValue(command, index, &value, sizeof value);
    return value;
}

// The three arguments of a GetObject command of either group.
void SetReadArguments(CCommandRoot& command, uint16_t index, uint8_t subIndex, uint32_t size)
{
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, &size, sizeof size);
}

void SetWriteArguments(CCommandRoot& command, uint16_t index, uint8_t subIndex, const void* data, uint32_t size)
{
    command.SetParameterData(0, &index, sizeof index);
    command.SetParameterData(1, &subIndex, sizeof subIndex);
    command.SetParameterData(2, data, size);
    command.SetParameterData(3, &size, sizeof size);
}

}  // namespace

CExportImportCommunicationWrapper::CExportImportCommunicationWrapper()
    : m_keptParameters(std::make_unique<CLayerParameterStack>())
{}

CExportImportCommunicationWrapper::~CExportImportCommunicationWrapper() = default;

void CExportImportCommunicationWrapper::SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters)
{
    m_keyHandle = keyHandle;
    m_keptParameters->AssignLayerStack(parameters);
}

uint64_t CExportImportCommunicationWrapper::GetKeyHandle() const
{
    uint64_t keyHandle = m_keyHandle;
    if (keyHandle == 0 && m_communicationModel != nullptr && !m_communicationModel->GetCurrentKeyHandle(&keyHandle))
        keyHandle = 0;
    return keyHandle;
}

bool CExportImportCommunicationWrapper::Execute(CCommandRoot& command, uint32_t* errorCode)
{
    if (m_communicationModel == nullptr)
        return false;
    command.ResetStatus();
    CLayerParameterStack parameters;
    if (m_overrideParameters != nullptr)
        parameters.AssignLayerStack(*m_overrideParameters);  // also when empty
    else if (!m_keptParameters->IsEmpty())
        parameters.AssignLayerStack(*m_keptParameters);
    command.SetLayerParameterStack(parameters);
    const bool executed = m_communicationModel->ExecuteCommand(&command, GetKeyHandle(), 0);
    uint32_t code = 0;
    if (!command.GetErrorCode(&code))
        code = 0;
    if (errorCode != nullptr)
        *errorCode = code;
    if (!executed && code != 0)
        m_lastFailureCode = code;
    return executed;
}

bool CExportImportCommunicationWrapper::GetDeviceName(std::string& name)
{
    if (m_communicationModel == nullptr)
        return false;
    return m_keyHandle != 0 ? m_communicationModel->GetDeviceName(m_keyHandle, &name, nullptr)
                            : m_communicationModel->GetCurrentDeviceName(&name, nullptr);
}

bool CExportImportCommunicationWrapper::GetProtocolStackName(std::string& name)
{
    if (m_communicationModel == nullptr)
        return false;
    return m_keyHandle != 0 ? m_communicationModel->GetProtocolStackName(m_keyHandle, &name, nullptr)
                            : m_communicationModel->GetCurrentProtocolStackName(&name, nullptr);
}

bool CExportImportCommunicationWrapper::GetInterfaceName(std::string& name)
{
    if (m_communicationModel == nullptr)
        return false;
    return m_keyHandle != 0 ? m_communicationModel->GetInterfaceName(m_keyHandle, &name, nullptr)
                            : m_communicationModel->GetCurrentInterfaceName(&name, nullptr);
}

bool CExportImportCommunicationWrapper::FindLayerParameter(const char* name, void* buffer, uint32_t size) const
{
    if (m_overrideParameters != nullptr && !m_overrideParameters->IsEmpty())
        return m_overrideParameters->GetParameterData(k_DeviceLayer, name, buffer, size);
    if (!m_keptParameters->IsEmpty())
        return m_keptParameters->GetParameterData(k_DeviceLayer, name, buffer, size);
    return false;
}

bool CExportImportCommunicationWrapper::FindNodeId(uint16_t& nodeId)
{
    uint8_t value = 0;
    const bool stacksHoldSets =
        (m_overrideParameters != nullptr && !m_overrideParameters->IsEmpty()) || !m_keptParameters->IsEmpty();
    bool found = false;
    if (stacksHoldSets)
        found = FindLayerParameter("NodeId", &value, sizeof value);
    else if (m_communicationModel != nullptr)
        found = m_communicationModel->GetParameterData(k_DeviceLayer, GetKeyHandle(), "NodeId", &value, sizeof value,
                                                       nullptr);
    if (found)
        nodeId = value;
    return found;
}

bool CExportImportCommunicationWrapper::GetNodeId(uint16_t& nodeId)
{
    return FindNodeId(nodeId);
}

bool CExportImportCommunicationWrapper::GetRemoteNetworkId(uint32_t& networkId)
{
    uint16_t value = 0;
    networkId = FindLayerParameter("RemoteNetworkId", &value, sizeof value) ? value : 0;
    return true;
}

bool CExportImportCommunicationWrapper::GetNetworkName(std::string& name)
{
    uint32_t networkId = 0;
    GetRemoteNetworkId(networkId);
    char text[32];
    std::snprintf(text, sizeof text, "Network %i", static_cast<int>(networkId));
    name = text;
    return true;
}

bool CExportImportCommunicationWrapper::GetCanBitRate(uint16_t& kbitPerSecond)
{
    uint8_t bitRateIndex = 0;
    uint32_t code = 0;
    if (!ReadObject(k_BitRateObject, 0, &bitRateIndex, sizeof bitRateIndex, &code) || code != 0)
        return false;
    kbitPerSecond = bitRateIndex < std::size(k_BitRates) ? k_BitRates[bitRateIndex] : 0;
    return true;
}

bool CExportImportCommunicationWrapper::ReadSerialNumber(uint8_t (&serialNumber)[4])
{
    uint32_t code = 0;
    return ReadObject(k_Cia301_Identity, k_SerialNumberSubIndex, serialNumber, sizeof serialNumber, &code) && code == 0;
}

bool CExportImportCommunicationWrapper::SetLayerParameterStack(const CLayerParameterStack& stack)
{
    if (m_overrideParameters == nullptr)
        m_overrideParameters = std::make_unique<CLayerParameterStack>();
    m_overrideParameters->AssignLayerStack(stack);
    return true;
}

bool CExportImportCommunicationWrapper::ClearLayerParameterStack()
{
    m_overrideParameters.reset();
    return true;
}

bool CExportImportCommunicationWrapper::ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size,
                                                   uint32_t* errorCode)
{
    return ReadObject(index, subIndex, buffer, size, nullptr, errorCode);
}

bool CExportImportCommunicationWrapper::ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size,
                                                   uint32_t* bytesRead, uint32_t* errorCode)
{
    if (buffer == nullptr && size > 0)
        return false;
    CCommand_VCS_CanOpen command(k_Vcs_GetObject);
    SetReadArguments(command, index, subIndex, size);
    const bool executed = Execute(command, errorCode);
    if (size > 0)
        CopyReturnValue(command, 0, buffer, size);
    if (bytesRead != nullptr)
        *bytesRead = ReturnUInt32(command, 1);
    return executed;
}

bool CExportImportCommunicationWrapper::WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size,
                                                    uint32_t* errorCode)
{
    if (data == nullptr && size > 0)
        return false;
    CCommand_VCS_CanOpen command(k_Vcs_SetObject);
    SetWriteArguments(command, index, subIndex, data, size);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::ReadStringEntry(CObjectEntry& entry, uint32_t* errorCode)
{
    // Some devices refuse a long read of a short string: 256 bytes, then 4, then 3.
    for (const uint32_t size : {256u, 4u, 3u}) {
        std::vector<uint8_t> buffer(size, 0);
        uint32_t reported = 0;
        if (!ReadObject(entry.GetIndex(), entry.m_subIndex, buffer.data(), size, &reported, errorCode))
            continue;
        // Never more than was asked for, whatever count the device reports.
        const uint32_t count = std::min(reported, size);
        return count > 0 && entry.SetValue(buffer.data(), count);
    }
    return false;
}

bool CExportImportCommunicationWrapper::ReadObjectEntry(CObjectEntry* entry, uint32_t* errorCode)
{
    if (entry == nullptr)
        return false;
    if (!entry->IsReadable())
        return true;
    if (entry->m_dataType == kObjString || entry->m_dataType == kObjUnicodeString)
        return ReadStringEntry(*entry, errorCode);
    const uint32_t width = NumericWidth(entry->m_dataType);
    if (width == 0)
        return false;
    uint8_t value[8] = {};
    if (!ReadObject(entry->GetIndex(), entry->m_subIndex, value, width, errorCode))
        return false;
    if (entry->m_dataType == kObjBoolean)
        return entry->SetValueText(value[0] != 0 ? "TRUE" : "FALSE");
    return entry->SetValue(value, width);
}

bool CExportImportCommunicationWrapper::WriteObjectEntry(CObjectEntry* entry, uint32_t* errorCode)
{
    if (entry == nullptr)
        return false;
    const auto& stored = entry->GetValueBytes();
    if (!entry->IsWritable() || stored.empty())
        return true;
    const uint32_t width = NumericWidth(entry->m_dataType);
    if (width == 0)
        return false;
    // A Boolean is held as two bytes and goes out as its low byte.
    const uint32_t expected = entry->m_dataType == kObjBoolean ? 2 : width;
    if (stored.size() != expected)
        return false;  // a value of another length is refused rather than sent as zeros
    return WriteObject(entry->GetIndex(), entry->m_subIndex, stored.data(), width, errorCode);
}

bool CExportImportCommunicationWrapper::ReadParameterBytes(uint16_t index, uint8_t subIndex, uint8_t* data,
                                                           uint32_t length, uint32_t* errorCode)
{
    CCommand_VCS_Parameter command(k_Vcs_ParameterGetObject);
    SetReadArguments(command, index, subIndex, length);
    if (!Execute(command, errorCode))
        return false;
    CopyReturnValue(command, 0, data, length);
    return true;
}

bool CExportImportCommunicationWrapper::WriteParameterBytes(uint16_t index, uint8_t subIndex, const uint8_t* data,
                                                            uint32_t length, uint32_t* errorCode)
{
    CCommand_VCS_Parameter command(k_Vcs_ParameterSetObject);
    SetWriteArguments(command, index, subIndex, data, length);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::Restore(uint32_t* errorCode)
{
    CCommand_VCS_Parameter command(k_Vcs_ParameterRestore);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::Store(uint32_t* errorCode)
{
    CCommand_VCS_Parameter command(k_Vcs_ParameterStore);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::ResetDevice(uint32_t* errorCode)
{
    CCommand_VCS_ErrorHandling command(k_Vcs_ResetDevice);
    const uint8_t waitForReboot = 1;
    command.SetParameterData(0, &waitForReboot, sizeof waitForReboot);
    uint32_t code = 0;
    const bool executed = Execute(command, &code);
    if (!executed && errorCode != nullptr)
        *errorCode = code;
    return executed;
}

bool CExportImportCommunicationWrapper::ClearDeviceErrors(uint32_t* errorCode)
{
    CCommand_VCS_ErrorHandling command(k_Vcs_ClearDeviceErrors);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::GotoSafeState(uint32_t* errorCode)
{
    CCommand_VCS_ErrorHandling command(k_Vcs_GotoSafeState);
    return Execute(command, errorCode);
}

bool CExportImportCommunicationWrapper::GetVersion(uint16_t* softwareVersion, uint16_t* hardwareVersion,
                                                   uint16_t* applicationNumber, uint16_t* applicationVersion,
                                                   uint32_t* errorCode)
{
    CCommand_VCS_Device command(k_Vcs_GetVersion);
    const bool executed = Execute(command, errorCode);
    // The command's own return values begin with the hardware version.
    const std::pair<uint16_t*, int32_t> outputs[] = {
        {softwareVersion, 1}, {hardwareVersion, 0}, {applicationNumber, 2}, {applicationVersion, 3}};
    for (const auto& [output, index] : outputs)
        if (output != nullptr)
            CopyReturnValue(command, index, output, sizeof *output);
    return executed;
}

bool CExportImportCommunicationWrapper::GetHardwareVersion(uint16_t* hardwareVersion, uint32_t* errorCode)
{
    return GetVersion(nullptr, hardwareVersion, nullptr, nullptr, errorCode);
}

bool CExportImportCommunicationWrapper::SearchCommunication(bool)
{
    if (m_communicationModel == nullptr)
        return false;
    uint16_t hardwareVersion = 0;
    if (GetHardwareVersion(&hardwareVersion, nullptr))
        return true;
    if (m_deviceSearch == nullptr)
        return false;
    CExportImportDeviceSearch::SNames names;
    static_cast<void>(m_deviceSearch->GetSearchNames(m_keyHandle, names));
    if (m_keyHandle == 0)
        return m_deviceSearch->SearchCurrentCommunication(k_SearchTitle, names, k_SearchShownWithResult) != 0;
    // The probe goes out with the key handle's own layer parameters, not with the node's.
    uint64_t keyHandle = m_keyHandle;
    const bool found = m_deviceSearch->SearchCommunication(keyHandle, CLayerParameterStack(), k_SearchTitle, names,
                                                           k_SearchShownWithResult) != 0;
    // A search that ends with no path open leaves the old key handle: 0 would hand the commands
    // that follow to whichever device is the model's current one.
    if (keyHandle != 0)
        m_keyHandle = keyHandle;
    return found;
}

bool CExportImportCommunicationWrapper::GetErrorText(uint32_t errorCode, std::string& text)
{
    return m_communicationModel != nullptr && m_communicationModel->GetErrorText(errorCode, &text);
}

}  // namespace arvo
