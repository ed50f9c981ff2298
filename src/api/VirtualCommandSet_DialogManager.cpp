#include "api/VirtualCommandSet_DialogManager.h"

#include "api/VirtualCommandSet_Manager.h"
#include "constants/ParameterNames.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_Gateway.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "platform/UiLibrary.h"
#include "util/QorDataConversion.h"
#include "util/ThreadExitSignal.h"

#include <array>
#include <memory>
#include <string_view>
#include <thread>

namespace arvo {

namespace {

constexpr std::array<std::string_view, 2> k_SubDeviceGatewayStacks = {"DRAVO_RS232", "DRAVO SERIAL V2"};

// Runs the device work the user chose on a thread of its own while the calling thread waits,
// dispatching its windows' events where it runs the views (a host's loop): an open can take
// seconds, and the host's loop is not held for them.
template <typename Work>
uint64_t RunBesideTheViews(Work&& work)
{
    InstallViewMessagePump();
    const auto finished = std::make_shared<CThreadExitSignal>();
    uint64_t keyHandle = 0;
    std::thread worker([&work, &keyHandle, finished] {
        keyHandle = work();
        finished->MarkFinished();
    });
    finished->Wait();
    worker.join();
    return keyHandle;
}

COpenSubDeviceDlgInterface::Input SubDeviceChoices()
{
    return {
        {"ARVO4", "ARVO2", "ARVO"}, {"CANopen"}, {"1000000", "800000", "500000", "250000", "125000", "50000", "20000"}};
}

}  // namespace

CVirtualCommandSet_DialogManager::~CVirtualCommandSet_DialogManager() = default;

uint64_t CVirtualCommandSet_DialogManager::OpenDeviceDlg(CVirtualCommandSet_Manager* manager,
                                                         const std::vector<std::string>& virtualDeviceNames,
                                                         CErrorInfo* errorInfo)
{
    std::unique_ptr<COpenDeviceDlgInterface> dialog = COpenDialogs::CreateOpenDeviceDlg(manager);
    COpenDeviceDlgInterface::Input input;
    bool collected = true;
    for (const std::string& virtualDeviceName : virtualDeviceNames) {
        collected = CollectDeviceSettings(manager, virtualDeviceName, &input.records) && collected;
    }
    if (!collected || !dialog) {
        return 0;
    }
    input.virtualDeviceNames = virtualDeviceNames;
    input.timeoutMs = m_timeoutMs;
    dialog->Init(input);
    if (dialog->DoModal() != k_DialogResult_Open) {
        return 0;
    }
    const COpenDeviceDlgInterface::Choice choice = dialog->GetChoice();
    m_timeoutMs = choice.timeoutMs;
    const auto& names = choice.names;
    const uint32_t timeoutMs = m_timeoutMs;
    return RunBesideTheViews([&]() -> uint64_t {
        const uint64_t keyHandle = manager->OpenDevice(names[0], names[1], names[2], names[3], names[4], errorInfo);
        if (keyHandle == 0) {
            return 0;
        }
        if (!manager->SetProtocolStackSettings(keyHandle, choice.baudrate, timeoutMs, true, nullptr)) {
            manager->CloseDevice(keyHandle, nullptr);
            return 0;
        }
        return keyHandle;
    });
}

uint64_t CVirtualCommandSet_DialogManager::OpenDriveDlg(CVirtualCommandSet_Manager* manager,
                                                        const std::string& virtualDeviceName,
                                                        const std::vector<std::string>& deviceNames,
                                                        uint64_t protocolStackKeyHandle, CErrorInfo* errorInfo)
{
    return OpenNodeDlg(COpenDialogs::NodeDialog::Drive, manager, virtualDeviceName, deviceNames, protocolStackKeyHandle,
                       errorInfo);
}

uint64_t CVirtualCommandSet_DialogManager::OpenPlcDlg(CVirtualCommandSet_Manager* manager,
                                                      const std::string& virtualDeviceName,
                                                      const std::vector<std::string>& deviceNames,
                                                      uint64_t protocolStackKeyHandle, CErrorInfo* errorInfo)
{
    return OpenNodeDlg(COpenDialogs::NodeDialog::Plc, manager, virtualDeviceName, deviceNames, protocolStackKeyHandle,
                       errorInfo);
}

uint64_t CVirtualCommandSet_DialogManager::OpenNodeDlg(COpenDialogs::NodeDialog kind,
                                                       CVirtualCommandSet_Manager* manager,
                                                       const std::string& virtualDeviceName,
                                                       const std::vector<std::string>& deviceNames,
                                                       uint64_t protocolStackKeyHandle, CErrorInfo* errorInfo)
{
    std::unique_ptr<COpenNodeDlgInterface> dialog = COpenDialogs::CreateOpenNodeDlg(kind, manager);
    if (manager == nullptr || !dialog) {
        return 0;
    }
    dialog->Init(deviceNames);
    if (dialog->DoModal() != k_DialogResult_Open) {
        return 0;
    }
    const COpenNodeDlgInterface::Choice choice = dialog->GetChoice();
    const uint64_t keyHandle = manager->OpenDeviceOnProtocolStackHandle(virtualDeviceName, choice.deviceName,
                                                                        protocolStackKeyHandle, errorInfo);
    if (keyHandle != 0) {
        manager->SetParameterData(k_Layer_Device, keyHandle, k_NodeId, &choice.nodeId, 1, errorInfo);
    }
    return keyHandle;
}

uint64_t CVirtualCommandSet_DialogManager::OpenSubDeviceDlg(CVirtualCommandSet_Manager* manager,
                                                            const std::string& virtualDeviceName,
                                                            uint64_t gatewayKeyHandle, CErrorInfo* errorInfo)
{
    if (manager == nullptr || !IsSubDeviceGateway(manager, gatewayKeyHandle, errorInfo)) {
        return 0;
    }
    std::unique_ptr<COpenSubDeviceDlgInterface> dialog = COpenDialogs::CreateOpenSubDeviceDlg(manager);
    if (!dialog) {
        return 0;
    }
    dialog->Init(SubDeviceChoices());
    if (dialog->DoModal() != k_DialogResult_Open) {
        return 0;
    }
    const COpenSubDeviceDlgInterface::Choice choice = dialog->GetChoice();
    if (choice.deviceName.empty() || choice.protocolStackName.empty() || choice.bitRate.empty()) {
        return 0;
    }
    return RunBesideTheViews([&]() -> uint64_t {
        const uint64_t keyHandle = manager->OpenSubDevice(virtualDeviceName, choice.deviceName,
                                                          choice.protocolStackName, gatewayKeyHandle, errorInfo);
        if (keyHandle != 0) {
            // The sub-device is open whether or not the gateway takes the bit rate.
            SetGatewayCanBitRate(manager, gatewayKeyHandle, choice.bitRate, nullptr);
        }
        return keyHandle;
    });
}

bool CVirtualCommandSet_DialogManager::CollectDeviceSettings(CVirtualCommandSet_Manager* manager,
                                                             const std::string& virtualDeviceName,
                                                             std::vector<CDeviceSettings>* records)
{
    if (manager == nullptr || records == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    if (!manager->GetDeviceNameSelection(virtualDeviceName, &names, nullptr)) {
        names.clear();  // a failed selection counts as an empty one
    }
    if (names.empty()) {
        records->emplace_back().SetNames(virtualDeviceName, "", "", "", "");
        return true;
    }
    for (const std::string& deviceName : names) {
        CollectProtocolStackSettings(manager, virtualDeviceName, deviceName, records);
    }
    return true;
}

bool CVirtualCommandSet_DialogManager::CollectProtocolStackSettings(CVirtualCommandSet_Manager* manager,
                                                                    const std::string& virtualDeviceName,
                                                                    const std::string& deviceName,
                                                                    std::vector<CDeviceSettings>* records)
{
    if (manager == nullptr || records == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    if (!manager->GetProtocolStackNameSelection(virtualDeviceName, deviceName, &names, nullptr)) {
        names.clear();  // a failed selection counts as an empty one
    }
    if (names.empty()) {
        records->emplace_back().SetNames(virtualDeviceName, deviceName, "", "", "");
        return true;
    }
    for (const std::string& protocolStackName : names) {
        CollectInterfaceSettings(manager, virtualDeviceName, deviceName, protocolStackName, records);
    }
    return true;
}

bool CVirtualCommandSet_DialogManager::CollectInterfaceSettings(CVirtualCommandSet_Manager* manager,
                                                                const std::string& virtualDeviceName,
                                                                const std::string& deviceName,
                                                                const std::string& protocolStackName,
                                                                std::vector<CDeviceSettings>* records)
{
    if (manager == nullptr || records == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    if (!manager->GetInterfaceNameSelection(virtualDeviceName, deviceName, protocolStackName, &names, nullptr)) {
        names.clear();  // a failed selection counts as an empty one
    }
    if (names.empty()) {
        records->emplace_back().SetNames(virtualDeviceName, deviceName, protocolStackName, "", "");
        return true;
    }
    for (const std::string& interfaceName : names) {
        CollectPortSettings(manager, virtualDeviceName, deviceName, protocolStackName, interfaceName, records);
    }
    return true;
}

bool CVirtualCommandSet_DialogManager::CollectPortSettings(
    CVirtualCommandSet_Manager* manager, const std::string& virtualDeviceName, const std::string& deviceName,
    const std::string& protocolStackName, const std::string& interfaceName, std::vector<CDeviceSettings>* records)
{
    if (manager == nullptr || records == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    if (!manager->GetPortNameSelection(virtualDeviceName, deviceName, protocolStackName, interfaceName, &names,
                                       nullptr)) {
        names.clear();  // a failed selection counts as an empty one
    }
    if (names.empty()) {
        records->emplace_back().SetNames(virtualDeviceName, deviceName, protocolStackName, interfaceName, "");
        return true;
    }
    for (const std::string& portName : names) {
        AddPortSettings(manager, virtualDeviceName, deviceName, protocolStackName, interfaceName, portName, records);
    }
    return true;
}

bool CVirtualCommandSet_DialogManager::AddPortSettings(CVirtualCommandSet_Manager* manager,
                                                       const std::string& virtualDeviceName,
                                                       const std::string& deviceName,
                                                       const std::string& protocolStackName,
                                                       const std::string& interfaceName, const std::string& portName,
                                                       std::vector<CDeviceSettings>* records)
{
    if (manager == nullptr || records == nullptr) {
        return false;
    }
    CDeviceSettings record;
    record.SetNames(virtualDeviceName, deviceName, protocolStackName, interfaceName, portName);
    if (!manager->GetProtocolStackSettingsByNames(virtualDeviceName, deviceName, protocolStackName, interfaceName,
                                                  record.m_settings.baudrate, record.m_settings.timeoutMs, nullptr)) {
        record.m_settings = {};
    }
    std::vector<uint32_t> baudrates;
    if (manager->GetBaudrateSelection(virtualDeviceName, deviceName, protocolStackName, interfaceName, portName,
                                      &baudrates, nullptr)) {
        for (uint32_t baudrate : baudrates) {
            record.m_furtherSettings.push_back({baudrate, m_timeoutMs});
        }
    }
    records->push_back(std::move(record));
    return true;
}

bool CVirtualCommandSet_DialogManager::SetGatewayCanBitRate(CVirtualCommandSet_Manager* manager,
                                                            uint64_t gatewayKeyHandle, const std::string& bitRate,
                                                            CErrorInfo* errorInfo)
{
    if (manager == nullptr) {
        return false;
    }
    CCommand_VCS_Gateway command(k_Vcs_SetGatewaySetting);
    CQorDataConversion conversion;
    uint32_t value = 0;
    const bool converted = conversion.GetNumberFormat(bitRate) == 2
                               ? conversion.HexStringToUInt32(bitRate, &value, false)
                               : conversion.DecStringToUInt32(bitRate, &value, false);
    if (!converted) {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(k_Error_BadParameter);  // never send a bit rate nobody chose
        }
        return false;
    }
    command.SetParameterData(0, &value, sizeof(value));
    const bool result = manager->ExecuteCommand(&command, gatewayKeyHandle, 0);
    if (errorInfo != nullptr) {
        if (!command.GetErrorInfo(errorInfo)) {
            errorInfo->Reset();
        }
    }
    return result;
}

bool CVirtualCommandSet_DialogManager::IsSubDeviceGateway(CVirtualCommandSet_Manager* manager,
                                                          uint64_t gatewayKeyHandle, CErrorInfo* errorInfo)
{
    std::string protocolStackName;
    if (manager == nullptr || !manager->GetProtocolStackName(gatewayKeyHandle, protocolStackName, errorInfo)) {
        return false;
    }
    for (std::string_view accepted : k_SubDeviceGatewayStacks) {
        if (protocolStackName == accepted) {
            return true;
        }
    }
    if (errorInfo != nullptr) {
        errorInfo->SetErrorCode(k_Error_FunctionNotSupported);
    }
    return false;
}

}  // namespace arvo
