// src/api/DlgModuleFactory.cpp
#include "api/DlgModuleFactory.h"

#include "api/CommunicationModelDeviceSearch.h"
#include "api/ModuleFactory.h"
#include "api/VirtualDeviceCommunicationModel.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo4FirmwareDownloadManager.h"
#include "firmware/download/DownloadCommands.h"
#include "firmware/download/FirmwareDownloadManager.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/ParameterExportImportManager.h"
#include "recorder/ui/RecorderCmdDlgManager.h"
#include "util/Log.h"

#include <cstring>
#include <utility>

namespace arvo {

namespace {

constexpr uint16_t k_FieldbusKind = 0x2010;
constexpr uint32_t k_FieldbusEtherCat = 2;
constexpr uint32_t k_NameBufferSize = 100;
constexpr int32_t k_RecoveryDownload = 2;
constexpr char k_EtherCatStack[] = "EtherCAT-CoE";
constexpr char k_CanOpenStack[] = "CANopen";

void SetCode(uint32_t* errorCode, uint32_t code)
{
    if (errorCode != nullptr) {
        *errorCode = code;
    }
}

void* ToKey(uint64_t keyHandle)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(keyHandle));
}

}  // namespace

CDlgModuleFactory::CDlgModuleFactory() = default;

CDlgModuleFactory::~CDlgModuleFactory()
{
    DeleteRecorderCmdDlgManager();
    std::lock_guard<std::mutex> guard(m_adjustmentsLock);
    m_adjustments.clear();  // the entries own their adjustments
}

void CDlgModuleFactory::Init(std::shared_ptr<CModuleFactory> moduleFactory, uint64_t keyHandle)
{
    m_moduleFactory = std::move(moduleFactory);
    if (m_moduleFactory) {
        m_model = m_moduleFactory->GetCommunicationModel();
        m_recorderCmdManager = m_moduleFactory->GetRecorderCmdManager(keyHandle);
    }
    CreateRecorderCmdDlgManager(keyHandle);
}

void CDlgModuleFactory::CreateRecorderCmdDlgManager(uint64_t keyHandle)
{
    if (!m_recorderCmdDlgManager) {
        m_recorderCmdDlgManager = std::make_unique<CRecorderCmdDlgManager>();
        m_recorderCmdDlgManager->Init(m_recorderCmdManager, ToKey(keyHandle));
    }
}

void CDlgModuleFactory::DeleteRecorderCmdDlgManager()
{
    m_recorderCmdDlgManager.reset();
}

std::unique_ptr<CFirmwareDownloadManager> CDlgModuleFactory::CreateFirmwareDownloadManager(
    uint64_t keyHandle, const CLayerParameterStack& stack, int32_t downloadMode, uint32_t* errorCode)
{
    if (m_model == nullptr) {
        return nullptr;
    }
    std::string deviceName;
    if (!GetDeviceName(keyHandle, &deviceName, errorCode)) {
        return nullptr;
    }
    if (!CheckDeviceName(keyHandle, stack, errorCode)) {
        if (deviceName != "ARVO2" || downloadMode != k_RecoveryDownload) {
            return nullptr;
        }
        // A recovery download reaches a controller whose firmware cannot answer for itself.
        WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("DlgModuleFactory"),
                 "Recovery download of an ARVO2 after a failed device name check");
    }
    std::unique_ptr<CFirmwareDownloadManager> manager = CreateFirmwareDownloadManagerByName(deviceName);
    if (!manager) {
        SetCode(errorCode, k_Error_FunctionNotSupported);
    }
    return manager;
}

void CDlgModuleFactory::DeleteFirmwareDownloadManager(std::unique_ptr<CFirmwareDownloadManager> manager)
{
    manager.reset();
}

std::unique_ptr<CFirmwareDownloadManager> CDlgModuleFactory::CreateFirmwareDownloadManagerByName(
    const std::string& deviceName)
{
    if (m_model == nullptr) {
        return nullptr;
    }
    // The family table: "ARVO4" and "ARVO2" have a download manager each, every other name none.
    if (deviceName == "ARVO4") {
        return std::make_unique<CArvo4FirmwareDownloadManager>();
    }
    if (deviceName == "ARVO2") {
        return std::make_unique<CArvo2FirmwareDownloadManager>();
    }
    return nullptr;
}

std::unique_ptr<CParameterExportImportManager> CDlgModuleFactory::CreateExportImportManager(
    uint64_t keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    if (m_model == nullptr) {
        return nullptr;
    }
    if (!CheckDeviceName(keyHandle, stack, errorCode)) {
        return nullptr;
    }
    auto manager = std::make_unique<CParameterExportImportManager>();
    // The manager runs on the model with a current device; a model without one leaves it none.
    auto* model = dynamic_cast<CVirtualDeviceCommunicationModel*>(m_model);
    manager->SetCommunicationModel(model);
    if (model != nullptr)
        manager->SetDeviceSearch(std::make_unique<CCommunicationModelDeviceSearch>(*model));
    if (!manager->SetKeyHandle(keyHandle, stack) || !PrepareExportImportManager(keyHandle, stack, *manager)) {
        SetCode(errorCode, k_Error_Internal);
        DeleteExportImportManager(std::move(manager));
        return nullptr;
    }
    return manager;
}

void CDlgModuleFactory::DeleteExportImportManager(std::unique_ptr<CParameterExportImportManager> manager)
{
    if (!manager) {
        return;
    }
    // Unlisted now, deleted after the manager: its processes may use it until they end with it.
    const std::unique_ptr<CApplicationAdjustment> adjustment = RemoveApplicationAdjustment(manager.get());
    manager.reset();
}

bool CDlgModuleFactory::PrepareExportImportManager(uint64_t keyHandle, const CLayerParameterStack& stack,
                                                   CParameterExportImportManager& manager)
{
    std::string deviceName;
    if (!GetDeviceName(keyHandle, &deviceName, nullptr)) {
        return false;
    }
    std::string protocolStackName;
    if (deviceName == "ARVO4") {
        (void)GetFieldbusProtocolStackName(keyHandle, stack, &protocolStackName);  // a failed read is "CANopen"
    }
    std::unique_ptr<CApplicationAdjustment> adjustment = CreateApplicationAdjustment(deviceName);
    if (!adjustment) {
        return false;
    }
    SetAdjustmentFieldbus(adjustment.get(), protocolStackName);
    CApplicationAdjustment* listed = adjustment.get();
    // Listed before the manager sees it, so that a refused entry leaves the manager no dangling adjustment.
    if (!AddApplicationAdjustment(&manager, std::move(adjustment))) {
        return false;
    }
    // A family whose factory lacks a piece still runs what it has; the run reports what is missing.
    (void)manager.InitFactory(deviceName, protocolStackName);
    manager.SetApplicationAdjustment(listed);
    return true;
}

void CDlgModuleFactory::SetAdjustmentFieldbus(CApplicationAdjustment* adjustment, const std::string& protocolStackName)
{
    if (adjustment == nullptr) {
        return;
    }
    const bool etherCat = protocolStackName == k_EtherCatStack;
    adjustment->SetDescriptionKinds(etherCat ? 0 : 1, etherCat ? 1 : 0);
}

std::unique_ptr<CApplicationAdjustment> CDlgModuleFactory::CreateApplicationAdjustment(
    const std::string& deviceName) const
{
    if (m_model == nullptr) {
        return nullptr;
    }
    return arvo::CreateApplicationAdjustment(deviceName);
}

bool CDlgModuleFactory::AddApplicationAdjustment(const CParameterExportImportManager* manager,
                                                 std::unique_ptr<CApplicationAdjustment> adjustment)
{
    std::lock_guard<std::mutex> guard(m_adjustmentsLock);
    return m_adjustments.try_emplace(manager, std::move(adjustment)).second;
}

std::unique_ptr<CApplicationAdjustment> CDlgModuleFactory::RemoveApplicationAdjustment(
    const CParameterExportImportManager* manager)
{
    std::lock_guard<std::mutex> guard(m_adjustmentsLock);
    const auto found = m_adjustments.find(manager);
    if (found == m_adjustments.end()) {
        return nullptr;
    }
    std::unique_ptr<CApplicationAdjustment> adjustment = std::move(found->second);
    m_adjustments.erase(found);
    return adjustment;
}

void CDlgModuleFactory::DeleteApplicationAdjustment(const CParameterExportImportManager* manager)
{
    RemoveApplicationAdjustment(manager);
}

size_t CDlgModuleFactory::GetAdjustmentCount() const
{
    std::lock_guard<std::mutex> guard(m_adjustmentsLock);
    return m_adjustments.size();
}

bool CDlgModuleFactory::CheckDeviceName(uint64_t keyHandle, const CLayerParameterStack& stack, uint32_t* errorCode)
{
    std::string deviceName;
    if (!GetDeviceName(keyHandle, &deviceName, errorCode)) {
        return false;
    }
    std::string nodeName;
    bool read = false;
    for (const uint32_t bytes : k_DeviceNameReads) {
        if ((read = ReadManufacturerDeviceName(keyHandle, stack, bytes, &nodeName, errorCode))) {
            break;
        }
    }
    if (!read) {
        return false;
    }
    if (nodeName == "ORBIK" && deviceName == "ARVO4") {
        return true;
    }
    if (nodeName != deviceName) {
        SetCode(errorCode, k_Error_BadDeviceName);
        return false;
    }
    return true;
}

bool CDlgModuleFactory::GetDeviceName(uint64_t keyHandle, std::string* name, uint32_t* errorCode)
{
    if (m_model == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    const bool known = m_model->GetDeviceName(keyHandle, name, &errorInfo);
    SetCode(errorCode, known ? 0 : errorInfo.GetErrorCode());
    return known;
}

bool CDlgModuleFactory::ReadManufacturerDeviceName(uint64_t keyHandle, const CLayerParameterStack& stack,
                                                   uint32_t byteCount, std::string* name, uint32_t* errorCode)
{
    char buffer[k_NameBufferSize] = {};
    const uint32_t bytes = byteCount < k_NameBufferSize ? byteCount : k_NameBufferSize - 1;  // stays terminated
    const bool read = ReadObject(keyHandle, stack, k_Cia301_DeviceName, 0, buffer, bytes, errorCode);
    *name = read ? std::string(buffer, ::strnlen(buffer, bytes)) : std::string();
    if (read) {
        SetCode(errorCode, 0);
    }
    return read;
}

bool CDlgModuleFactory::GetFieldbusProtocolStackName(uint64_t keyHandle, const CLayerParameterStack& stack,
                                                     std::string* name)
{
    uint32_t value = 0;
    const bool read = ReadObject(keyHandle, stack, k_FieldbusKind, 0, &value, sizeof value, nullptr);
    if (!read) {
        value = 0;
    }
    *name = value == k_FieldbusEtherCat ? k_EtherCatStack : k_CanOpenStack;
    return read;
}

bool CDlgModuleFactory::ReadObject(uint64_t keyHandle, const CLayerParameterStack& stack, uint16_t index,
                                   uint8_t subIndex, void* data, uint32_t bytesToRead, uint32_t* errorCode)
{
    return m_model != nullptr &&
           download_commands::ReadObject(*m_model, keyHandle, stack, index, subIndex, data, bytesToRead, errorCode);
}

}  // namespace arvo
