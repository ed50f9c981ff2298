// src/firmware/FirmwareDownload.cpp
#include "firmware/FirmwareDownload.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "firmware/FirmwareDeviceAccess.h"
#include "firmware/download/CommFirmwareDownloadManager.h"
#include "firmware/download/DownloadCommands.h"
#include "firmware/ui/FirmwareDownloadDlg.h"
#include "platform/UiHook.h"
#include "vcs/CommunicationModelInterface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace arvo {

namespace dc = download_commands;

namespace {

constexpr uint16_t k_NodeIdObject = 0x2000;
constexpr uint8_t k_RevisionSubIndex = 3;
constexpr uint16_t k_StatuswordRemoteBit = 0x0200;
constexpr uint16_t k_VersionWordsObject = 0x2EC0;
constexpr uint16_t k_Arvo2DownloadObject = 0x2FFF;
constexpr uint16_t k_Rs232FrameTimeoutObject = 0x2005;
constexpr uint16_t k_UsbFrameTimeoutObject = 0x2006;
constexpr uint32_t k_LongDeviceNameBytes = 10;
constexpr uint32_t k_ShortDeviceNameBytes = 4;
constexpr uint32_t k_Arvo2DeviceNameBytes = 100;
constexpr uint16_t k_Arvo4GatewayRevision = 0x150;
constexpr uint16_t k_OrbikGatewayRevision = 0x170;
constexpr int32_t k_RecoveryMethodId = 2;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* candidate) { return name == candidate; });
}

void SetCode(uint32_t* errorCode, uint32_t code)
{
    if (errorCode != nullptr)
        *errorCode = code;
}

}  // namespace

// ---- manager table ------------------------------------------------------------------------

void CFirmwareDownloadManagerTable::SetCreator(const std::string& deviceName, Creator creator)
{
    m_creators[deviceName] = std::move(creator);
}

std::unique_ptr<CFirmwareDownloadManager> CFirmwareDownloadManagerTable::CreateFirmwareDownloadManager(
    uint64_t keyHandle, const CLayerParameterStack& /*parameters*/, int32_t /*methodId*/, uint32_t* errorCode)
{
    std::string deviceName;
    CErrorInfo error;
    if (m_model == nullptr) {
        SetCode(errorCode, k_Error_HandleNotValid);
        return nullptr;
    }
    if (!m_model->GetDeviceName(keyHandle, &deviceName, &error)) {
        SetCode(errorCode, error.GetErrorCode());
        return nullptr;
    }
    const auto found = m_creators.find(deviceName);
    std::unique_ptr<CFirmwareDownloadManager> manager;
    if (found != m_creators.end() && found->second)
        manager = found->second();
    SetCode(errorCode, manager ? k_Error_NoError : k_Error_FunctionNotSupported);
    return manager;
}

void CFirmwareDownloadManagerTable::DeleteFirmwareDownloadManager(std::unique_ptr<CFirmwareDownloadManager> manager)
{
    manager.reset();
}

// ---- the update ---------------------------------------------------------------------------

CFirmwareDownload::CFirmwareDownload(CFirmwareDeviceAccess& device) : m_device(device)
{}

CFirmwareDownload::~CFirmwareDownload() = default;

bool CFirmwareDownload::UpdateFirmware(uint64_t keyHandle, uint8_t nodeId, const std::string& fileName,
                                       int32_t showDialog, int32_t showHistory, int32_t showMessages,
                                       uint32_t* errorCode)
{
    SetTarget(keyHandle, nodeId);
    if (!CheckPreconditions(errorCode))
        return false;
    ResetGatewayCommunication();
    if (!CheckDeviceDisabled(errorCode) || !CheckGateway(errorCode))
        return false;
    DetermineDownloadMethod(errorCode);
    SetGatewayNodeIds();
    RaiseInterfaceTimeout();
    const bool result = RunDownloadManager(fileName, showDialog != 0, showHistory != 0, showMessages != 0, errorCode);
    // Put back whatever the download's result.
    RestoreNodeIds();
    RestoreInterfaceTimeout();
    return result;
}

void CFirmwareDownload::SetTarget(uint64_t keyHandle, uint8_t nodeId)
{
    m_keyHandle = keyHandle;
    m_nodeId = nodeId;
    m_layerParameters = CLayerParameterStack();
    dc::PushNodeId(m_layerParameters, nodeId);
}

bool CFirmwareDownload::CheckPreconditions(uint32_t* errorCode)
{
    return ReadInterfaceName(errorCode) && ReadDeviceName(errorCode) && ReadConnectedDeviceName(errorCode);
}

uint64_t CFirmwareDownload::GetConnectedKeyHandle() const
{
    uint64_t gateway = 0;
    if (m_model != nullptr && m_model->GetGatewayKeyHandle(m_keyHandle, &gateway, nullptr) && gateway != 0)
        return gateway;
    return m_keyHandle;
}

bool CFirmwareDownload::HasGatewayKeyHandle() const
{
    uint64_t gateway = 0;
    return m_model != nullptr && m_model->GetGatewayKeyHandle(m_keyHandle, &gateway, nullptr) && gateway != 0;
}

bool CFirmwareDownload::ReadInterfaceName(uint32_t* errorCode)
{
    if (m_model == nullptr) {
        SetCode(errorCode, k_Error_HandleNotValid);
        return false;
    }
    m_connectedKeyHandle = GetConnectedKeyHandle();
    CErrorInfo error;
    if (m_model->GetInterfaceName(m_connectedKeyHandle, &m_connectedInterfaceName, &error))
        return true;
    SetCode(errorCode, error.GetErrorCode());
    return false;
}

bool CFirmwareDownload::ReadDeviceName(uint32_t* errorCode)
{
    if (m_model == nullptr) {
        SetCode(errorCode, k_Error_HandleNotValid);
        return false;
    }
    CErrorInfo error;
    if (m_model->GetDeviceName(m_keyHandle, &m_deviceName, &error))
        return true;
    SetCode(errorCode, error.GetErrorCode());
    return false;
}

bool CFirmwareDownload::ReadConnectedText(uint16_t index, uint32_t maxBytes, std::string& text, uint32_t* errorCode)
{
    std::vector<char> buffer(maxBytes, '\0');
    uint32_t read = 0;
    if (!m_device.GetObject(m_connectedKeyHandle, 0, index, 0, buffer.data(), maxBytes, &read, errorCode))
        return false;
    // The text ends at its first zero byte, and never beyond what was read.
    const size_t length = std::min<size_t>(read, maxBytes);
    text.assign(buffer.data(), ::strnlen(buffer.data(), length));
    return true;
}

bool CFirmwareDownload::ReadConnectedDeviceName(uint32_t* errorCode)
{
    m_connectedKeyHandle = GetConnectedKeyHandle();
    m_connectedDeviceName.clear();
    if (IsOneOf(m_deviceName, {"ARVO4", "ORBIK"})) {
        return ReadConnectedText(k_Cia301_DeviceName, k_LongDeviceNameBytes, m_connectedDeviceName, errorCode) ||
               ReadConnectedText(k_Cia301_DeviceName, k_ShortDeviceNameBytes, m_connectedDeviceName, errorCode);
    }
    if (m_deviceName == "ARVO2" && IsOneOf(m_connectedInterfaceName, {"USB", "RS232"})) {
        if (!ReadConnectedText(k_Cia301_DeviceName, k_Arvo2DeviceNameBytes, m_connectedDeviceName, nullptr))
            m_connectedDeviceName.clear();
    }
    return true;
}

bool CFirmwareDownload::ReadConnectedObject(uint16_t index, uint8_t subIndex, void* data, uint32_t size,
                                            uint32_t* bytesRead)
{
    uint32_t read = 0;
    const bool done = m_device.GetObject(m_connectedKeyHandle, 0, index, subIndex, data, size, &read, nullptr);
    if (bytesRead != nullptr)
        *bytesRead = std::min(read, size);
    return done;
}

bool CFirmwareDownload::WriteConnectedObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size)
{
    uint32_t written = 0;
    return m_device.SetObject(m_connectedKeyHandle, 0, index, subIndex, data, size, &written, nullptr);
}

bool CFirmwareDownload::IsReachedThroughGateway(uint8_t& gatewayNodeId)
{
    if (!IsOneOf(m_connectedInterfaceName, {"USB", "RS232"}) ||
        !IsOneOf(m_connectedDeviceName, {"ARVO", "ARVO2", "ARVO4", "ORBIK"}))
        return false;
    uint8_t value = 0;
    if (!ReadConnectedObject(k_NodeIdObject, 0, &value, sizeof value) || value == m_nodeId)
        return false;
    gatewayNodeId = value;
    return true;
}

void CFirmwareDownload::ResetGatewayCommunication()
{
    uint8_t gatewayNodeId = 0;
    if (IsReachedThroughGateway(gatewayNodeId))
        (void)m_device.SendNmtService(m_connectedKeyHandle, gatewayNodeId, k_Nmt_ResetCommunication, nullptr);
}

bool CFirmwareDownload::CheckDeviceDisabled(uint32_t* errorCode)
{
    // A question that gets no answer counts as not enabled.
    bool enabled = false;
    if (m_device.GetEnableState(m_keyHandle, m_nodeId, &enabled, nullptr) && enabled) {
        SetCode(errorCode, k_Error_BadDeviceState);
        return false;
    }
    uint16_t statusword = 0;
    uint32_t read = 0;
    if (m_device.GetObject(m_keyHandle, m_nodeId, k_Cia402_Statusword, 0, &statusword, sizeof statusword, &read,
                           nullptr) &&
        (statusword & k_StatuswordRemoteBit) != 0) {
        SetCode(errorCode, k_Error_BadDeviceState);
        return false;
    }
    return true;
}

bool CFirmwareDownload::CheckGateway(uint32_t* errorCode)
{
    uint8_t gatewayNodeId = 0;
    if (!IsReachedThroughGateway(gatewayNodeId))
        return true;
    if (m_connectedDeviceName == "ARVO2")
        return true;
    uint32_t revision = 0;
    const bool read = IsOneOf(m_connectedDeviceName, {"ARVO4", "ORBIK"}) &&
                      ReadConnectedObject(k_Cia301_Identity, k_RevisionSubIndex, &revision, sizeof revision);
    const auto version = static_cast<uint16_t>(revision >> 16);
    const uint16_t needed = m_connectedDeviceName == "ARVO4" ? k_Arvo4GatewayRevision : k_OrbikGatewayRevision;
    if (read && version >= needed)
        return true;
    SetCode(errorCode, k_Error_GatewayNotSupported);
    return false;
}

void CFirmwareDownload::DetermineDownloadMethod(uint32_t* errorCode)
{
    m_downloadMethodId = 1;
    uint32_t read = 0;
    if (IsOneOf(m_deviceName, {"ARVO4", "ORBIK"})) {
        uint16_t hardware = 0;
        uint16_t software = 0;
        uint16_t applicationNumber = 0;
        uint16_t applicationVersion = 0;
        // A device with a hardware version and nothing else has no firmware running.
        if (m_device.GetVersion(m_keyHandle, m_nodeId, &hardware, &software, &applicationNumber, &applicationVersion,
                                errorCode) &&
            hardware != 0 && software == 0 && applicationNumber == 0 && applicationVersion == 0) {
            uint32_t versionWords = 0;
            if (m_device.GetObject(m_keyHandle, m_nodeId, k_VersionWordsObject, 3, &versionWords, sizeof versionWords,
                                   &read, nullptr) &&
                (versionWords & 0xFFFF) != 0)
                m_downloadMethodId = k_RecoveryMethodId;
        }
    } else if (m_deviceName == "ARVO2") {
        uint16_t statusword = 0;
        uint16_t remaining = 0;
        if (!m_device.GetObject(m_keyHandle, m_nodeId, k_Cia402_Statusword, 0, &statusword, sizeof statusword, &read,
                                errorCode) &&
            m_device.GetObject(m_keyHandle, m_nodeId, k_Arvo2DownloadObject, 2, &remaining, sizeof remaining, &read,
                               nullptr))
            m_downloadMethodId = k_RecoveryMethodId;
    }
}

bool CFirmwareDownload::ReadDeviceParameter(uint64_t keyHandle, const char* name, uint8_t& value)
{
    return m_model != nullptr &&
           m_model->GetParameterData(dc::k_DeviceLayer, keyHandle, name, &value, sizeof value, nullptr);
}

bool CFirmwareDownload::WriteDeviceParameter(uint64_t keyHandle, const char* name, uint8_t value)
{
    return m_model != nullptr &&
           m_model->SetParameterData(dc::k_DeviceLayer, keyHandle, name, &value, sizeof value, nullptr);
}

void CFirmwareDownload::SetGatewayNodeIds()
{
    uint8_t gatewayNodeId = 0;
    if (!IsReachedThroughGateway(gatewayNodeId))
        return;
    if (HasGatewayKeyHandle()) {
        (void)ChangeDeviceParameter(m_connectedKeyHandle, "NodeId", gatewayNodeId);
        return;
    }
    if (ChangeDeviceParameter(m_keyHandle, "GatewayNodeId", gatewayNodeId))
        (void)ChangeDeviceParameter(m_keyHandle, "NodeId", m_nodeId);
}

bool CFirmwareDownload::ChangeDeviceParameter(uint64_t keyHandle, const char* name, uint8_t value)
{
    uint8_t oldValue = 0;
    if (!ReadDeviceParameter(keyHandle, name, oldValue))
        oldValue = m_defaultNodeId;
    if (!WriteDeviceParameter(keyHandle, name, value))
        return false;
    m_changedParameters.push_back({keyHandle, name, oldValue});
    return true;
}

bool CFirmwareDownload::FrameTimeoutObject(uint16_t& index) const
{
    if (m_connectedInterfaceName == "USB" && IsOneOf(m_connectedDeviceName, {"ARVO2", "ARVO4", "ORBIK"})) {
        index = k_UsbFrameTimeoutObject;
        return true;
    }
    if (m_connectedInterfaceName == "RS232" && IsOneOf(m_connectedDeviceName, {"ARVO", "ARVO2", "ARVO4"})) {
        index = k_Rs232FrameTimeoutObject;
        return true;
    }
    return false;
}

void CFirmwareDownload::RaiseInterfaceTimeout()
{
    uint8_t gatewayNodeId = 0;
    uint16_t index = 0;
    if (!IsReachedThroughGateway(gatewayNodeId) || !FrameTimeoutObject(index))
        return;
    // Written in the size the object was read in: a 16-bit object takes no 4-byte value.
    uint32_t old = 0;
    uint32_t read = 0;
    const uint32_t raised = k_RaisedFrameTimeout;
    if (ReadConnectedObject(index, 0, &old, sizeof old, &read) && read > 0 &&
        WriteConnectedObject(index, 0, &raised, read)) {
        m_savedFrameTimeout = old;
        m_savedFrameTimeoutSize = read;
    }
}

bool CFirmwareDownload::RunDownloadManager(const std::string& fileName, bool showDialog, bool showHistory,
                                           bool showMessages, uint32_t* errorCode)
{
    if (m_dlgModuleFactory == nullptr)
        return false;
    std::unique_ptr<CFirmwareDownloadManager> manager = m_dlgModuleFactory->CreateFirmwareDownloadManager(
        m_keyHandle, m_layerParameters, m_downloadMethodId, errorCode);
    if (!manager)
        return false;
    bool result = false;
    if (InitDownloadManager(*manager, errorCode))
        result = showDialog ? RunWithDialog(*manager, fileName, showHistory, showMessages, errorCode)
                            : RunWithoutDialog(*manager, fileName, showMessages, errorCode);
    m_dlgModuleFactory->DeleteFirmwareDownloadManager(std::move(manager));
    return result;
}

bool CFirmwareDownload::InitDownloadManager(CFirmwareDownloadManager& manager, uint32_t* errorCode)
{
    auto* bound = dynamic_cast<CCommFirmwareDownloadManager*>(&manager);
    const bool selected = bound != nullptr && bound->SetCommunicationModel(m_model) &&
                          bound->SetKeyHandle(m_keyHandle, m_layerParameters) &&
                          bound->SelectMethod(static_cast<uint32_t>(m_downloadMethodId));
    if (!selected) {
        SetCode(errorCode, k_Error_Internal);
        return false;
    }
    if (m_deviceName == "ARVO2" && m_downloadMethodId == k_RecoveryMethodId) {
        uint32_t detected = 0;
        if (!bound->DetectMethod(detected)) {
            SetCode(errorCode, k_Error_NoCommunicationFound);
            return false;
        }
        m_downloadMethodId = static_cast<int32_t>(detected);
    }
    return true;
}

bool CFirmwareDownload::RunWithDialog(CFirmwareDownloadManager& manager, const std::string& fileName, bool showHistory,
                                      bool showMessages, uint32_t* errorCode)
{
    // No parent window: the dialog is the host's only window of the update.
    CFirmwareDownloadDlg dialog;
    dialog.SetManager(&manager, showMessages);
    dialog.SetFirmwarePath(fileName);
    dialog.SetShowHistory(showHistory);
    if (m_dialogClock)
        dialog.SetClock(m_dialogClock);
    if (dialog.DoModal() == kButtonOk) {
        SetCode(errorCode, k_Error_NoError);
        return true;
    }
    SetCode(errorCode, dialog.GetErrorCode());
    return false;
}

bool CFirmwareDownload::RunWithoutDialog(CFirmwareDownloadManager& manager, const std::string& fileName,
                                         bool showMessages, uint32_t* errorCode)
{
    return manager.Download(fileName, showMessages, errorCode);
}

void CFirmwareDownload::RestoreNodeIds()
{
    // What was changed is put back without asking the gateway again: after the reboot it may not
    // answer yet, and the key handle must not keep the gateway's node ids.
    for (const SChangedParameter& changed : m_changedParameters)
        (void)WriteDeviceParameter(changed.keyHandle, changed.name, changed.oldValue);
    m_changedParameters.clear();
}

void CFirmwareDownload::RestoreInterfaceTimeout()
{
    uint16_t index = 0;
    if (m_savedFrameTimeout && FrameTimeoutObject(index))
        (void)WriteConnectedObject(index, 0, &*m_savedFrameTimeout, m_savedFrameTimeoutSize);
    m_savedFrameTimeout.reset();
}

}  // namespace arvo
