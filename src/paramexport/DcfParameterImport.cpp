// src/paramexport/DcfParameterImport.cpp
#include "paramexport/DcfParameterImport.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "paramfiles/DcfParameterFile.h"

namespace arvo {

CDcfParameterImport::CDcfParameterImport() : m_file(std::make_unique<CDcfParameterFile>())
{
    CDcfParameterImport::InitClassName();
}

CDcfParameterImport::~CDcfParameterImport()
{
    Stop();  // the run uses the file
}

void CDcfParameterImport::InitClassName()
{
    PutClassName("CDcfParameterImport");
}

bool CDcfParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    const CDcfParameterFile kind;
    kind.GetFileKind(description, extension);
    return true;
}

bool CDcfParameterImport::CanRun()
{
    return GetDevice() != nullptr && m_file != nullptr;
}

std::string CDcfParameterImport::GetResultText(bool success) const
{
    if (GetReportHandling() == nullptr)
        return {};
    return GetParameterFileText(success ? kTextParametersImported : kTextFailedImportingParameters);
}

bool CDcfParameterImport::RunSteps()
{
    m_file = std::make_unique<CDcfParameterFile>();
    BeginReport(m_file.get());
    const RunningFlag* running = GetRunningFlag();
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    // A DCF without version lines counts as written for version 0.
    SVersionRecord versions;
    const bool read = arvo::IsRunning(running) && m_file->LoadFile(this, GetSourceFileName(), running) &&
                      arvo::IsRunning(running) && m_file->ReadObjectDictionary(this, dictionary, running) &&
                      arvo::IsRunning(running) &&
                      m_file->ReadVersionsFromComments(&versions.softwareVersion, &versions.hardwareVersion,
                                                       &versions.applicationNumber, &versions.applicationVersion);
    // A file that cannot be read leaves the device untouched.
    const bool result = read && WriteIntoDevice(dictionary, versions);
    m_file = std::make_unique<CDcfParameterFile>();
    return result;
}

}  // namespace arvo
