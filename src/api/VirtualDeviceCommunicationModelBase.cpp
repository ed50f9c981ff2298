#include "api/VirtualDeviceCommunicationModelBase.h"

#include "api/VirtualCommandSet_DialogManager.h"
#include "api/VirtualCommandSet_Manager.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/Command_VCS_Device.h"
#include "core/ErrorText.h"
#include "core/LayerParameterStack.h"
#include "ui/model/SearchDialogs.h"
#include "util/VersionInfo.h"

namespace arvo {

namespace {

constexpr const char* k_SupportLibraryFileName = "libQorCommon.so";
constexpr std::string_view k_ProtocolStackAlias = "ARVO2_USB";
constexpr const char* k_AliasedProtocolStack = "DRAVO SERIAL V2";

// Writes the key handle of an open and answers whether there is one.
bool DeliverKeyHandle(uint64_t opened, uint64_t* keyHandle)
{
    if (opened == 0) {
        return false;
    }
    *keyHandle = opened;
    return true;
}

}  // namespace

CVirtualDeviceCommunicationModelBase::CVirtualDeviceCommunicationModelBase() = default;

CVirtualDeviceCommunicationModelBase::~CVirtualDeviceCommunicationModelBase()
{
    m_dialogManager.reset();
    m_manager.reset();
}

CVirtualCommandSet_ManagerBase* CVirtualDeviceCommunicationModelBase::GetApplicationLayerManager() const
{
    return m_manager.get();
}

const char* CVirtualDeviceCommunicationModelBase::GetSupportLibraryFileName()
{
    return k_SupportLibraryFileName;
}

std::string CVirtualDeviceCommunicationModelBase::ApplyProtocolStackAlias(std::string protocolStackName)
{
    return protocolStackName == k_ProtocolStackAlias ? std::string(k_AliasedProtocolStack)
                                                     : std::move(protocolStackName);
}

void CVirtualDeviceCommunicationModelBase::SetVirtualCommandSetManager(
    std::unique_ptr<CVirtualCommandSet_Manager> manager)
{
    m_manager = std::move(manager);
}

void CVirtualDeviceCommunicationModelBase::SetDialogManager(
    std::unique_ptr<CVirtualCommandSet_DialogManager> dialogManager)
{
    m_dialogManager = std::move(dialogManager);
}

// ---- opening, closing and key handles ----

bool CVirtualDeviceCommunicationModelBase::OpenSubDevice(std::string virtualDeviceName, std::string deviceName,
                                                         std::string protocolStackName, uint64_t gatewayKeyHandle,
                                                         uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    if (keyHandle == nullptr || !m_manager) {
        return false;
    }
    return DeliverKeyHandle(
        m_manager->OpenSubDevice(virtualDeviceName, deviceName, ApplyProtocolStackAlias(std::move(protocolStackName)),
                                 gatewayKeyHandle, errorInfo),
        keyHandle);
}

bool CVirtualDeviceCommunicationModelBase::OpenDeviceOnProtocolStackHandle(std::string virtualDeviceName,
                                                                           std::string deviceName,
                                                                           uint64_t protocolStackHandle,
                                                                           uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    if (keyHandle == nullptr || !m_manager) {
        return false;
    }
    return DeliverKeyHandle(
        m_manager->OpenDeviceOnProtocolStackHandle(virtualDeviceName, deviceName, protocolStackHandle, errorInfo),
        keyHandle);
}

bool CVirtualDeviceCommunicationModelBase::OpenDevice(std::string virtualDeviceName, std::string deviceName,
                                                      std::string protocolStackName, std::string interfaceName,
                                                      std::string portName, uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    if (keyHandle == nullptr || !m_manager) {
        return false;
    }
    return DeliverKeyHandle(
        m_manager->OpenDevice(virtualDeviceName, deviceName, ApplyProtocolStackAlias(std::move(protocolStackName)),
                              interfaceName, portName, errorInfo),
        keyHandle);
}

bool CVirtualDeviceCommunicationModelBase::UnregisterKeyHandle(uint64_t keyHandle, uint64_t value,
                                                               CErrorInfo* errorInfo)
{
    return m_manager && m_manager->UnregisterKeyHandle(keyHandle, value, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->CloseDevice(keyHandle, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::UnregisterAllKeyHandles(uint64_t value, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->UnregisterAllKeyHandles(value, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::CloseAllDevices(CErrorInfo* errorInfo)
{
    return m_manager && m_manager->CloseAllDevices(errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::AreAllDevicesClosed()
{
    return m_manager && m_manager->AreAllDevicesClosed();
}

bool CVirtualDeviceCommunicationModelBase::CloseAllSubDevices(uint64_t gatewayKeyHandle, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->CloseAllSubDevices(gatewayKeyHandle, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetKeyHandleByParameters(std::string virtualDeviceName,
                                                                    std::string deviceName,
                                                                    const CLayerParameterStack& parameters,
                                                                    uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    uint64_t found = 0;
    if (keyHandle == nullptr || !m_manager ||
        !m_manager->GetKeyHandleByParameters(virtualDeviceName, deviceName, parameters, found, errorInfo)) {
        return false;
    }
    *keyHandle = found;
    return true;
}

bool CVirtualDeviceCommunicationModelBase::GetKeyHandle(std::string virtualDeviceName, std::string deviceName,
                                                        std::string protocolStackName, std::string interfaceName,
                                                        std::string portName, uint64_t* keyHandle,
                                                        CErrorInfo* errorInfo)
{
    uint64_t found = 0;
    if (keyHandle == nullptr || !m_manager ||
        !m_manager->GetKeyHandle(virtualDeviceName, deviceName, protocolStackName, interfaceName, portName, found,
                                 errorInfo)) {
        return false;
    }
    *keyHandle = found;
    return true;
}

bool CVirtualDeviceCommunicationModelBase::GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle,
                                                               CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetGatewayKeyHandle(keyHandle, gatewayKeyHandle, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t* protocolStackHandle,
                                                                     CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetProtocolStackKeyHandle(keyHandle, protocolStackHandle, errorInfo);
}

// ---- texts ----

bool CVirtualDeviceCommunicationModelBase::GetErrorText(uint32_t errorCode, std::string* text)
{
    return arvo::GetErrorText(errorCode, text);
}

bool CVirtualDeviceCommunicationModelBase::GetLibraryVersion(std::string* productName, std::string* versionText)
{
    if (productName == nullptr || versionText == nullptr) {
        return false;
    }
    *productName = GetProductNameOfFile(k_SupportLibraryFileName);
    *versionText = GetProductVersionText(k_SupportLibraryFileName);
    return !productName->empty() && !versionText->empty();
}

// ---- settings, selections and names ----

bool CVirtualDeviceCommunicationModelBase::GetProtocolStackSettingsByNames(
    std::string virtualDeviceName, std::string deviceName, std::string protocolStackName, std::string interfaceName,
    uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    uint32_t foundBaudrate = 0;
    uint32_t foundTimeout = 0;
    if (baudrate == nullptr || timeoutMs == nullptr || !m_manager ||
        !m_manager->GetProtocolStackSettingsByNames(virtualDeviceName, deviceName, protocolStackName, interfaceName,
                                                    foundBaudrate, foundTimeout, errorInfo)) {
        return false;
    }
    *baudrate = foundBaudrate;
    *timeoutMs = foundTimeout;
    return true;
}

bool CVirtualDeviceCommunicationModelBase::GetVirtualDeviceNameSelection(std::vector<std::string>* names,
                                                                         CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetVirtualDeviceNameSelection(names, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetDeviceNameSelection(std::string virtualDeviceName,
                                                                  std::vector<std::string>* names,
                                                                  CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetDeviceNameSelection(virtualDeviceName, names, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetProtocolStackNameSelection(std::string virtualDeviceName,
                                                                         std::string deviceName,
                                                                         std::vector<std::string>* names,
                                                                         CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetProtocolStackNameSelection(virtualDeviceName, deviceName, names, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetInterfaceNameSelection(std::string virtualDeviceName,
                                                                     std::string deviceName,
                                                                     std::string protocolStackName,
                                                                     std::vector<std::string>* names,
                                                                     CErrorInfo* errorInfo)
{
    return m_manager &&
           m_manager->GetInterfaceNameSelection(virtualDeviceName, deviceName, protocolStackName, names, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetPortNameSelection(std::string virtualDeviceName, std::string deviceName,
                                                                std::string protocolStackName,
                                                                std::string interfaceName,
                                                                std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetPortNameSelection(virtualDeviceName, deviceName, protocolStackName, interfaceName,
                                                        names, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetBaudrateSelection(std::string virtualDeviceName, std::string deviceName,
                                                                std::string protocolStackName,
                                                                std::string interfaceName, std::string portName,
                                                                std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetBaudrateSelection(virtualDeviceName, deviceName, protocolStackName, interfaceName,
                                                        portName, baudrates, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::ResetPortNameSelection(std::string virtualDeviceName, std::string deviceName,
                                                                  std::string protocolStackName,
                                                                  std::string interfaceName, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->ResetPortNameSelection(virtualDeviceName, deviceName, protocolStackName,
                                                          interfaceName, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate,
                                                                    uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    uint32_t foundBaudrate = 0;
    uint32_t foundTimeout = 0;
    if (baudrate == nullptr || timeoutMs == nullptr || !m_manager ||
        !m_manager->GetProtocolStackSettings(keyHandle, foundBaudrate, foundTimeout, errorInfo)) {
        return false;
    }
    *baudrate = foundBaudrate;
    *timeoutMs = foundTimeout;
    return true;
}

bool CVirtualDeviceCommunicationModelBase::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate,
                                                                    uint32_t timeoutMs, bool onlyIfChanged,
                                                                    CErrorInfo* errorInfo)
{
    return m_manager && m_manager->SetProtocolStackSettings(keyHandle, baudrate, timeoutMs, onlyIfChanged, errorInfo);
}

namespace {

// A name of an open key handle, written to the caller only on success.
template <class Getter>
bool DeliverName(std::string* name, Getter&& getter)
{
    std::string found;
    if (name == nullptr || !getter(found)) {
        return false;
    }
    *name = std::move(found);
    return true;
}

}  // namespace

bool CVirtualDeviceCommunicationModelBase::GetVirtualDeviceName(uint64_t keyHandle, std::string* name,
                                                                CErrorInfo* errorInfo)
{
    return m_manager && DeliverName(name, [&](std::string& found) {
               return m_manager->GetVirtualDeviceName(keyHandle, found, errorInfo);
           });
}

bool CVirtualDeviceCommunicationModelBase::GetDeviceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo)
{
    return m_manager &&
           DeliverName(name, [&](std::string& found) { return m_manager->GetDeviceName(keyHandle, found, errorInfo); });
}

bool CVirtualDeviceCommunicationModelBase::GetProtocolStackName(uint64_t keyHandle, std::string* name,
                                                                CErrorInfo* errorInfo)
{
    return m_manager && DeliverName(name, [&](std::string& found) {
               return m_manager->GetProtocolStackName(keyHandle, found, errorInfo);
           });
}

bool CVirtualDeviceCommunicationModelBase::GetInterfaceName(uint64_t keyHandle, std::string* name,
                                                            CErrorInfo* errorInfo)
{
    return m_manager && DeliverName(name, [&](std::string& found) {
               return m_manager->GetInterfaceName(keyHandle, found, errorInfo);
           });
}

bool CVirtualDeviceCommunicationModelBase::GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo)
{
    return m_manager &&
           DeliverName(name, [&](std::string& found) { return m_manager->GetPortName(keyHandle, found, errorInfo); });
}

// ---- commands, parameters and the journal ----

bool CVirtualDeviceCommunicationModelBase::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle,
                                                          uint64_t transactionHandle)
{
    return m_manager && m_manager->ExecuteCommand(command, keyHandle, transactionHandle);
}

bool CVirtualDeviceCommunicationModelBase::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string* text)
{
    return m_manager &&
           DeliverName(text, [&](std::string& found) { return m_manager->GetCommandInfo(keyHandle, layer, found); });
}

bool CVirtualDeviceCommunicationModelBase::SetLockingMode(uint64_t keyHandle, uint8_t mode)
{
    return !m_manager || m_manager->SetLockingMode(keyHandle, mode);
}

bool CVirtualDeviceCommunicationModelBase::ExecuteCommandInTransaction(CCommandRoot* command, uint64_t keyHandle,
                                                                       uint64_t transactionArgument)
{
    if (!m_manager || command == nullptr) {
        return false;
    }
    return m_journal.ExecuteCommandInTransaction(*m_manager, *command, keyHandle, transactionArgument) != 0;
}

bool CVirtualDeviceCommunicationModelBase::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    return m_manager && m_manager->InitHandleJournal(keyHandle, journal);
}

bool CVirtualDeviceCommunicationModelBase::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name,
                                                            std::string text, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->SetParameterText(layer, keyHandle, std::move(name), std::move(text), errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name,
                                                            const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->SetParameterData(layer, keyHandle, std::move(name), data, size, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle,
                                                                     std::string name, const std::string& text,
                                                                     CErrorInfo* errorInfo)
{
    return m_manager && m_manager->SetParameterTextReentrant(layer, keyHandle, std::move(name), text, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name,
                                                            void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->GetParameterData(layer, keyHandle, std::move(name), buffer, size, errorInfo);
}

uint64_t CVirtualDeviceCommunicationModelBase::JournalBeginTransaction(uint64_t keyHandle, uint64_t transactionArgument)
{
    return m_journal.BeginTransaction(keyHandle, transactionArgument);
}

bool CVirtualDeviceCommunicationModelBase::JournalEndTransaction(uint64_t transactionHandle)
{
    return m_journal.EndTransaction(transactionHandle);
}

bool CVirtualDeviceCommunicationModelBase::JournalBeginCommand(CJournalTime& journalTime)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->BeginCommand(journalTime);
    return true;
}

bool CVirtualDeviceCommunicationModelBase::JournalEndCommand(CJournalTime& journalTime)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->EndCommand(journalTime);
    return true;
}

bool CVirtualDeviceCommunicationModelBase::JournalAddApplicationCommand(uint64_t transactionHandle,
                                                                        const CCommandRoot& command)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->AddApplicationCommand(transactionHandle, command);
    return true;
}

bool CVirtualDeviceCommunicationModelBase::JournalAddDeviceCommand(uint64_t transactionHandle,
                                                                   const CCommandRoot& command)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->AddDeviceCommand(transactionHandle, command);
    return true;
}

bool CVirtualDeviceCommunicationModelBase::JournalAddProtocolCommand(uint64_t transactionHandle,
                                                                     const CCommandRoot& command)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->AddProtocolCommand(transactionHandle, command);
    return true;
}

bool CVirtualDeviceCommunicationModelBase::JournalAddInterfaceCommand(uint64_t transactionHandle,
                                                                      const CCommandRoot& command)
{
    CCommandJournal* journal = m_journal.GetJournal();
    if (journal == nullptr) {
        return false;
    }
    journal->AddInterfaceCommand(transactionHandle, command);
    return true;
}

// ---- tracing and dialogs ----

bool CVirtualDeviceCommunicationModelBase::EnableTracing(uint64_t keyHandle, std::string fileName,
                                                         CErrorInfo* errorInfo)
{
    return m_manager && m_manager->EnableTracing(keyHandle, fileName, errorInfo);
}

bool CVirtualDeviceCommunicationModelBase::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager && m_manager->DisableTracing(keyHandle, errorInfo);
}

template <class DialogRun>
bool CVirtualDeviceCommunicationModelBase::RunOpenDialog(uint64_t* keyHandle, DialogRun&& run)
{
    if (keyHandle == nullptr || !m_manager || !m_dialogManager) {
        return false;
    }
    return DeliverKeyHandle(run(*m_dialogManager, m_manager.get()), keyHandle);
}

bool CVirtualDeviceCommunicationModelBase::OpenDeviceDlg(const std::vector<std::string>& virtualDeviceNames,
                                                         uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    return RunOpenDialog(keyHandle,
                         [&](CVirtualCommandSet_DialogManager& dialogs, CVirtualCommandSet_Manager* manager) {
                             return dialogs.OpenDeviceDlg(manager, virtualDeviceNames, errorInfo);
                         });
}

bool CVirtualDeviceCommunicationModelBase::OpenDriveDlg(std::string virtualDeviceName,
                                                        const std::vector<std::string>& deviceNames,
                                                        uint64_t protocolStackKeyHandle, uint64_t* keyHandle,
                                                        CErrorInfo* errorInfo)
{
    return RunOpenDialog(
        keyHandle, [&](CVirtualCommandSet_DialogManager& dialogs, CVirtualCommandSet_Manager* manager) {
            return dialogs.OpenDriveDlg(manager, virtualDeviceName, deviceNames, protocolStackKeyHandle, errorInfo);
        });
}

bool CVirtualDeviceCommunicationModelBase::OpenPlcDlg(std::string virtualDeviceName,
                                                      const std::vector<std::string>& deviceNames,
                                                      uint64_t protocolStackKeyHandle, uint64_t* keyHandle,
                                                      CErrorInfo* errorInfo)
{
    return RunOpenDialog(
        keyHandle, [&](CVirtualCommandSet_DialogManager& dialogs, CVirtualCommandSet_Manager* manager) {
            return dialogs.OpenPlcDlg(manager, virtualDeviceName, deviceNames, protocolStackKeyHandle, errorInfo);
        });
}

bool CVirtualDeviceCommunicationModelBase::OpenSubDeviceDlg(std::string virtualDeviceName, uint64_t gatewayKeyHandle,
                                                            uint64_t* keyHandle, CErrorInfo* errorInfo)
{
    return RunOpenDialog(keyHandle,
                         [&](CVirtualCommandSet_DialogManager& dialogs, CVirtualCommandSet_Manager* manager) {
                             return dialogs.OpenSubDeviceDlg(manager, virtualDeviceName, gatewayKeyHandle, errorInfo);
                         });
}

namespace {

// Runs one search dialog of the kind; 0 when the user interface installed none or nothing was
// found (the dialog itself ends with OK either way, which must not read as a find).
int RunSearchDialog(CSearchDialogs::Kind kind, const CSearchDialogInterface::Input& input, uint64_t* keyHandle,
                    uint16_t* nodeId)
{
    std::unique_ptr<CSearchDialogInterface> dialog = CSearchDialogs::Create(kind);
    if (dialog == nullptr)
        return 0;
    const int result = dialog->Search(input);
    *keyHandle = dialog->GetKeyHandle();
    if (nodeId != nullptr)
        *nodeId = dialog->GetNodeId();
    return dialog->IsFound() ? result : 0;
}

}  // namespace

int CVirtualDeviceCommunicationModelBase::SearchCommunication(uint64_t* keyHandle,
                                                              const CLayerParameterStack& parameters, std::string title,
                                                              std::string virtualDeviceName, std::string deviceName,
                                                              std::string protocolStackName, int mode)
{
    CCommand_VCS_Device probe(k_Vcs_GetDeviceType);
    static_cast<void>(probe.SetLayerParameterStack(parameters));
    return SearchCommunicationDlg(keyHandle, &probe, std::move(title), std::move(virtualDeviceName),
                                  std::move(deviceName), std::move(protocolStackName), mode);
}

int CVirtualDeviceCommunicationModelBase::SearchCommunicationDlg(uint64_t* keyHandle, const CCommandRoot* probe,
                                                                 std::string title, std::string virtualDeviceName,
                                                                 std::string deviceName, std::string protocolStackName,
                                                                 int mode)
{
    if (m_manager == nullptr || probe == nullptr || keyHandle == nullptr)
        return 0;
    const CSearchDialogInterface::Input input{
        m_manager.get(),
        *keyHandle,
        probe,
        std::move(title),
        {std::move(virtualDeviceName), std::move(deviceName), std::move(protocolStackName), "", ""},
        mode};
    return RunSearchDialog(CSearchDialogs::Kind::Plain, input, keyHandle, nullptr);
}

int CVirtualDeviceCommunicationModelBase::SearchCommunicationDlgEx(uint64_t startKeyHandle, const CCommandRoot* probe,
                                                                   std::string title,
                                                                   const std::array<std::string, 5>& scope,
                                                                   uint64_t* keyHandle, int mode)
{
    if (m_manager == nullptr || probe == nullptr || keyHandle == nullptr)
        return 0;
    const CSearchDialogInterface::Input input{m_manager.get(), startKeyHandle, probe, std::move(title), scope, mode};
    return RunSearchDialog(CSearchDialogs::Kind::Plain, input, keyHandle, nullptr);
}

int CVirtualDeviceCommunicationModelBase::SearchCommunicationWholeCanIdRangeDlg(
    uint64_t startKeyHandle, const CCommandRoot* probe, std::string title, const std::array<std::string, 5>& scope,
    uint16_t* nodeId, uint64_t* keyHandle, int mode)
{
    if (m_manager == nullptr || probe == nullptr || keyHandle == nullptr)
        return 0;
    const CSearchDialogInterface::Input input{m_manager.get(), startKeyHandle, probe, std::move(title), scope, mode};
    return RunSearchDialog(CSearchDialogs::Kind::WholeCanIdRange, input, keyHandle, nodeId);
}

int CVirtualDeviceCommunicationModelBase::SearchSubCommunicationDlg(uint64_t gatewayKeyHandle, std::string title,
                                                                    uint64_t* keyHandle, uint8_t* nodeId, int mode,
                                                                    CErrorInfo* errorInfo)
{
    std::unique_ptr<CSubSearchDialogInterface> dialog = CSearchDialogs::CreateSub();
    if (dialog == nullptr || m_manager == nullptr || keyHandle == nullptr)
        return 0;
    std::string virtualDeviceName;
    std::string deviceName;
    if (!m_manager->GetVirtualDeviceName(gatewayKeyHandle, virtualDeviceName, nullptr))
        virtualDeviceName.clear();
    if (!m_manager->GetDeviceName(gatewayKeyHandle, deviceName, nullptr))
        deviceName.clear();
    // The trial opening shows that sub-devices can be reached behind this gateway at all.
    const std::string probeDeviceName = deviceName == "ARVO4" ? "ARVO2" : "ARVO4";
    const uint64_t probeKeyHandle =
        m_manager->OpenSubDevice(virtualDeviceName, probeDeviceName, "CANopen", gatewayKeyHandle, errorInfo);
    if (probeKeyHandle == 0)
        return 0;
    const CSubSearchDialogInterface::Input input{m_manager.get(), gatewayKeyHandle, std::move(title), mode};
    static_cast<void>(dialog->Search(input));
    const uint64_t found = dialog->GetSubDeviceKeyHandle();
    // Neither the probe nor a find the caller cannot receive may stay registered: nobody could
    // close them but a close of everything.
    static_cast<void>(m_manager->CloseDevice(probeKeyHandle, nullptr));
    if (nodeId == nullptr) {
        if (found != 0)
            static_cast<void>(m_manager->CloseDevice(found, nullptr));
        return 0;
    }
    *keyHandle = found;
    *nodeId = dialog->GetNodeId();
    return 1;
}

}  // namespace arvo
