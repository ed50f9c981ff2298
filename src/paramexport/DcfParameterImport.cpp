// src/paramexport/DcfParameterImport.cpp
#include "paramexport/DcfParameterImport.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "paramfiles/DcfParameterFile.h"

namespace arvo {

namespace {

// Why a dictionary read the reader refused without naming an object failed: the object lists.
constexpr const char* k_NoObjectListsText =
    "Failed reading the object lists ([MandatoryObjects], [OptionalObjects], [ManufacturerObjects]): one is "
    "missing, or gives no SupportedObjects count or one above 65536";

}  // namespace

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
    CObjectDictionary dictionary;
    dictionary.ShowInternalObjects(true);
    SVersionRecord versions;
    // A file that cannot be read leaves the device untouched.
    const bool result = ReadSourceFile(dictionary, versions) && WriteIntoDevice(dictionary, versions);
    m_file = std::make_unique<CDcfParameterFile>();
    return result;
}

bool CDcfParameterImport::ReadSourceFile(CObjectDictionary& dictionary, SVersionRecord& versions)
{
    const RunningFlag* running = GetRunningFlag();
    if (!arvo::IsRunning(running))
        return false;
    if (!m_file->LoadFile(this, GetSourceFileName(), running))
        return RefuseWhileRunning(LoadRefusalText());
    if (!arvo::IsRunning(running))
        return false;
    if (!m_file->ReadObjectDictionary(this, dictionary, running)) {
        const std::string& reason = m_file->GetRefusalReason();
        return RefuseWhileRunning(reason.empty() ? k_NoObjectListsText : reason);
    }
    // The version lines are comments: a file without them (or without a [Comments] section, as
    // other tools write) counts as written for version 0, and is not refused for it.
    if (!m_file->ReadVersionsFromComments(&versions.softwareVersion, &versions.hardwareVersion,
                                          &versions.applicationNumber, &versions.applicationVersion))
        versions = SVersionRecord();
    return arvo::IsRunning(running);
}

}  // namespace arvo
