// src/paramexport/XdcParameterExport.cpp
#include "paramexport/XdcParameterExport.h"

#include "dictionary/ObjectDictionary.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

// The records of one device of the document.
struct SDeviceRecords {
    SDeviceRecords() { dictionary.ShowInternalObjects(true); }

    CFileInfo fileInfo;
    CObjectDictionary dictionary;
    CDeviceCommissioning commissioning;
};

}  // namespace

CXdcParameterExport::CXdcParameterExport() : m_targetFile(std::make_unique<CXdcParameterFile>())
{
    CXdcParameterExport::InitClassName();
}

CXdcParameterExport::~CXdcParameterExport()
{
    Stop();  // the run uses the target file and the network text
}

void CXdcParameterExport::InitClassName()
{
    PutClassName("CXdcParameterExport");
}

bool CXdcParameterExport::GetProgressPrefix(std::string& prefix) const
{
    if (GetDevice() == nullptr)
        return false;
    prefix = m_networkText;
    return true;
}

bool CXdcParameterExport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    const CXdcParameterFile kind;
    kind.GetFileKind(description, extension);
    return true;
}

bool CXdcParameterExport::CanRun()
{
    return GetDevice() != nullptr && GetObjectSourceFile() != nullptr && m_targetFile != nullptr &&
           GetDescriptionFile() != nullptr;
}

bool CXdcParameterExport::RunSteps()
{
    m_targetFile = std::make_unique<CXdcParameterFile>();
    BeginReport(m_targetFile.get());
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    CMemFile& description = *GetDescriptionFile();
    bool result = false;
    if (arvo::IsRunning(running) && description.SeekToBegin() && source.Load(this, description, running)) {
        // A description that is an XDC document itself is written into; any other starts a new one.
        const bool sourceIsTarget = source.IsKindOf("CXdcParameterFile");
        if (sourceIsTarget) {
            auto& target = static_cast<CXdcParameterFile&>(source);
            target.SetReportHandling(GetReportHandling());  // its write and store errors belong to the run
            result = ExportDocument(target, true);
            target.SetReportHandling(nullptr);
        } else if (m_targetFile->LoadSkeleton(this)) {
            result = ExportDocument(*m_targetFile, false);
        }
    }
    ClearNetworkName();
    m_targetFile = std::make_unique<CXdcParameterFile>();
    return result;
}

bool CXdcParameterExport::ExportDocument(CXdcParameterFile& target, bool sourceIsTarget)
{
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    bool result = true;
    bool proceed = true;
    if (arvo::IsRunning(running)) {
        CDeviceInfo info;
        result = source.ReadDeviceInfo(this, info, running) && target.WriteDeviceInfo(this, info, running);
    }
    if (arvo::IsRunning(running) && !ExportMainDevice(target, sourceIsTarget, proceed))
        result = false;
    uint32_t count = 0;
    if (proceed && arvo::IsRunning(running) && source.GetNumberOfDevices(&count)) {
        if (count > k_MaxNetworkDevices) {
            result = false;
            proceed = false;
        }
        for (uint32_t device = 0; device < count && proceed && arvo::IsRunning(running); ++device) {
            if (!ExportDevice(target, device, proceed))
                result = false;
        }
    }
    ClearNetworkName();
    // Later commands address the directly connected node again.
    if (CExportImportCommunicationWrapperBase* wrapper = Wrapper())
        wrapper->ClearLayerParameterStack();
    if (!proceed || !arvo::IsRunning(running))
        return false;
    return target.StoreFile(this, GetTargetFileName(), running) && result;
}

bool CXdcParameterExport::ExportMainDevice(CXdcParameterFile& target, bool sourceIsTarget, bool& proceed)
{
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    bool result = true;
    if (arvo::IsRunning(running)) {
        CExportImportCommunicationWrapperBase* wrapper = Wrapper();
        result = wrapper != nullptr && wrapper->ClearLayerParameterStack();
    }
    UpdateNetworkName();
    SDeviceRecords records;
    const bool read = result && arvo::IsRunning(running) && source.ReadFileInfo(this, records.fileInfo, running) &&
                      arvo::IsRunning(running) && source.ReadObjectDictionary(this, records.dictionary, running) &&
                      arvo::IsRunning(running) && SetTargetFileInfo(records.fileInfo, GetTargetFileName(), running) &&
                      arvo::IsRunning(running) && FillDeviceCommissioning(records.commissioning, running);
    if (!read) {
        proceed = false;
        ClearNetworkName();
        return false;
    }
    if (arvo::IsRunning(running) && !GetDevice()->ReadObjectDictionary(this, records.dictionary, running))
        result = false;
    if (!sourceIsTarget) {
        if (!arvo::IsRunning(running)) {
            ClearNetworkName();
            return result;
        }
        result = target.CreateObjectEntries(this, records.dictionary) && result;
    }
    if (arvo::IsRunning(running))
        result = target.WriteFileInfo(this, records.fileInfo, running) && result;
    if (arvo::IsRunning(running))
        result = target.WriteDeviceCommissioning(this, records.commissioning, running) && result;
    if (arvo::IsRunning(running))
        result = target.WriteObjectDictionary(this, records.dictionary, running) && result;
    ClearNetworkName();
    return result;
}

bool CXdcParameterExport::ExportDevice(CXdcParameterFile& target, uint32_t device, bool& proceed)
{
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    const bool selected = arvo::IsRunning(running) && GetDevice()->SelectNetworkDevice(device);
    UpdateNetworkName();
    SDeviceRecords records;
    const bool read =
        selected && source.ReadFileInfoOfDevice(this, device, records.fileInfo, running) &&
        source.ReadObjectDictionaryOfDevice(this, device, records.dictionary, running) &&
        SetTargetFileInfo(records.fileInfo, GetTargetFileName(), running) &&
        FillDeviceCommissioning(records.commissioning, running);
    if (!read) {
        proceed = false;
        ClearNetworkName();
        return false;
    }
    bool result = GetDevice()->ReadObjectDictionary(this, records.dictionary, running);
    result = target.WriteFileInfoOfDevice(device, records.fileInfo, running) && result;
    result = target.WriteDeviceCommissioningOfDevice(device, records.commissioning, running) && result;
    result = target.WriteObjectDictionaryOfDevice(this, device, records.dictionary, running) && result;
    ClearNetworkName();
    return result;
}

void CXdcParameterExport::UpdateNetworkName()
{
    std::string name;
    if (!static_cast<CCANopenParameterDevice*>(GetDevice())->GetNetworkName(name))
        return;
    m_networkText = name;
    if (CParameterExportImportReportHandling* report = GetReportHandling())
        report->SetNetworkName(name);
}

void CXdcParameterExport::ClearNetworkName()
{
    m_networkText.clear();
    if (CParameterExportImportReportHandling* report = GetReportHandling())
        report->SetNetworkName("");
}

}  // namespace arvo
