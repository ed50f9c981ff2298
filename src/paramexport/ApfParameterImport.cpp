// src/paramexport/ApfParameterImport.cpp
#include "paramexport/ApfParameterImport.h"

#include "dictionary/ObjectDictionary.h"
#include "paramexport/CANopenParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

CApfParameterImport::CApfParameterImport() : m_file(std::make_unique<CApfParameterFile>())
{
    CApfParameterImport::InitClassName();
}

CApfParameterImport::~CApfParameterImport()
{
    Stop();  // the run uses the file
}

void CApfParameterImport::InitClassName()
{
    PutClassName("CApfParameterImport");
}

bool CApfParameterImport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                           uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return ReadDeviceVersion(GetDevice(), softwareVersion, hardwareVersion, applicationNumber, applicationVersion);
}

bool CApfParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    const CApfParameterFile kind;
    kind.GetFileKind(description, extension);
    return true;
}

bool CApfParameterImport::CanRun()
{
    return GetDevice() != nullptr && m_file != nullptr && GetDescriptionFile() != nullptr;
}

bool CApfParameterImport::RunSteps()
{
    m_file = std::make_unique<CApfParameterFile>();
    BeginReport(m_file.get());
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    SVersionRecord versions;
    const bool result = ReadMerged(dictionary, versions) && WriteIntoDevice(dictionary, versions);
    m_file = std::make_unique<CApfParameterFile>();
    return result;
}

bool CApfParameterImport::ReadMerged(CObjectDictionary& dictionary, SVersionRecord& versions)
{
    const RunningFlag* running = GetRunningFlag();
    CDcfParameterFile defaults;
    defaults.SetReportHandling(GetReportHandling());
    CMemFile& description = *GetDescriptionFile();
    // Each step that fails says what failed, unless its reader said so already; a stop says nothing.
    const auto step = [this](bool done, const std::string& reason) { return done || RefuseWhileRunning(reason); };
    return arvo::IsRunning(running) &&
           step(m_file->LoadFile(this, GetSourceFileName(), running), LoadRefusalText()) &&
           arvo::IsRunning(running) &&
           step(description.SeekToBegin() && defaults.Load(this, description, running),
                "Failed reading the device's default DCF") &&
           arvo::IsRunning(running) &&
           step(m_file->ReadObjectDictionary(this, dictionary, running), "Failed reading the file's objects") &&
           arvo::IsRunning(running) &&
           step(defaults.WriteObjectDictionary(this, dictionary, running) && arvo::IsRunning(running) &&
                    defaults.ReadObjectDictionary(this, dictionary, running),
                "Failed merging the file's objects into the device's default DCF") &&
           arvo::IsRunning(running) &&
           defaults.ReadVersionsFromComments(&versions.softwareVersion, &versions.hardwareVersion,
                                             &versions.applicationNumber, &versions.applicationVersion);
}

}  // namespace arvo
