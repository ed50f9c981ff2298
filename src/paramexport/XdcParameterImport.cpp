// src/paramexport/XdcParameterImport.cpp
#include "paramexport/XdcParameterImport.h"

#include "dictionary/ObjectDictionary.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ImportWritePlan.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/XdcParameterFile.h"

namespace arvo {

namespace {

std::string FormatDeviceCountText(uint32_t count)
{
    return "The document names " + std::to_string(count) + " further devices; a network has node ids for " +
           std::to_string(CXdcParameterImport::k_MaxNetworkDevices);
}

}  // namespace

CXdcParameterImport::CXdcParameterImport() : m_file(std::make_unique<CXdcParameterFile>())
{
    CXdcParameterImport::InitClassName();
}

CXdcParameterImport::~CXdcParameterImport()
{
    Stop();  // the run uses the file and the network text
}

void CXdcParameterImport::InitClassName()
{
    PutClassName("CXdcParameterImport");
}

bool CXdcParameterImport::GetProgressPrefix(std::string& prefix) const
{
    if (GetDevice() == nullptr)
        return false;
    prefix = m_networkText;
    return true;
}

bool CXdcParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    const CXdcParameterFile kind;
    kind.GetFileKind(description, extension);
    return true;
}

bool CXdcParameterImport::CanRun()
{
    return GetDevice() != nullptr && m_file != nullptr;
}

bool CXdcParameterImport::RunSteps()
{
    m_file = std::make_unique<CXdcParameterFile>();
    BeginReport(m_file.get());
    m_deviceTouched = false;
    const RunningFlag* running = GetRunningFlag();
    const bool result = arvo::IsRunning(running) &&
                        (m_file->LoadFile(this, GetSourceFileName(), running) ||
                         RefuseWhileRunning(LoadRefusalText())) &&
                        ImportDocument();
    ClearNetworkName();
    m_file = std::make_unique<CXdcParameterFile>();
    return result;
}

bool CXdcParameterImport::ImportDocument()
{
    const RunningFlag* running = GetRunningFlag();
    bool result = true;
    bool proceed = true;
    if (arvo::IsRunning(running))
        result = ImportMainObjectList(proceed);
    uint32_t count = 0;
    if (arvo::IsRunning(running) && proceed && m_file->GetNumberOfDevices(&count)) {
        if (count > k_MaxNetworkDevices) {
            result = RefuseWhileRunning(FormatDeviceCountText(count));
            proceed = false;
        }
        for (uint32_t device = 0; device < count && arvo::IsRunning(running) && proceed; ++device) {
            if (!ImportDeviceObjectList(device, proceed))
                result = false;
        }
    }
    ClearNetworkName();
    if (CExportImportCommunicationWrapperBase* wrapper = Wrapper())
        wrapper->ClearLayerParameterStack();
    // A document that could not be read or converted leaves the controller untouched.
    if (!m_deviceTouched)
        return false;
    CParameterDevice* device = GetDevice();
    // Only a document written whole is stored; a refused write or a stop resets without a store.
    const bool ended =
        arvo::IsRunning(running) && proceed && result ? device->StoreAndResetDevice() : device->ResetDevice();
    return ended && result;
}

bool CXdcParameterImport::ImportMainObjectList(bool& proceed)
{
    const RunningFlag* running = GetRunningFlag();
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    bool result = true;
    if (arvo::IsRunning(running)) {
        CExportImportCommunicationWrapperBase* wrapper = Wrapper();
        result = wrapper != nullptr && wrapper->ClearLayerParameterStack();
    }
    UpdateNetworkName();
    if (result && arvo::IsRunning(running) && !m_file->ReadObjectDictionary(this, dictionary, running))
        result = RefuseWhileRunning("Failed reading the document's object list");
    SVersionRecord versions;
    if (result && arvo::IsRunning(running) &&
        !m_file->GetDeviceVersions(&versions.softwareVersion, &versions.hardwareVersion, &versions.applicationNumber,
                                   &versions.applicationVersion))
        result = RefuseWhileRunning("Failed reading the document's device version");
    if (!result) {
        proceed = false;
    } else {
        if (arvo::IsRunning(running) && !GetDevice()->ConvertObjectDictionary(dictionary, versions)) {
            result = false;
            proceed = false;
        } else if (arvo::IsRunning(running)) {
            result = WriteObjectList(dictionary);
        }
    }
    ClearNetworkName();
    return result;
}

bool CXdcParameterImport::WriteObjectList(CObjectDictionary& dictionary)
{
    CImportWritePlan plan;
    const bool written = WriteByPlan(plan, dictionary);
    if (plan.IsChecked())
        m_deviceTouched = true;
    return written;
}

bool CXdcParameterImport::ImportDeviceObjectList(uint32_t device, bool& proceed)
{
    const RunningFlag* running = GetRunningFlag();
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    const bool selected = arvo::IsRunning(running) && GetDevice()->SelectNetworkDevice(device);
    UpdateNetworkName();
    bool result = selected;
    if (!selected) {
        proceed = false;
    } else if (arvo::IsRunning(running)) {
        if (!m_file->ReadObjectDictionaryOfDevice(this, device, dictionary, running)) {
            result = RefuseWhileRunning("Failed reading the object list of further device " + std::to_string(device + 1));
            proceed = false;
        } else if (arvo::IsRunning(running)) {
            result = WriteObjectList(dictionary);
        }
    }
    ClearNetworkName();
    return result;
}

void CXdcParameterImport::UpdateNetworkName()
{
    std::string name;
    if (!static_cast<CCANopenParameterDevice*>(GetDevice())->GetNetworkName(name))
        return;
    m_networkText = name;
    if (CParameterExportImportReportHandling* report = GetReportHandling())
        report->SetNetworkName(name);
}

void CXdcParameterImport::ClearNetworkName()
{
    m_networkText.clear();
    if (CParameterExportImportReportHandling* report = GetReportHandling())
        report->SetNetworkName("");
}

}  // namespace arvo
