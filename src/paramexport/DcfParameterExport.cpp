// src/paramexport/DcfParameterExport.cpp
#include "paramexport/DcfParameterExport.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "paramexport/CANopenDeviceRecords.h"
#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"

#include <functional>
#include <initializer_list>

namespace arvo {

// The records of one run: read from the description, filled for this run, written to the file.
struct CDcfParameterExport::SRecords : SCANopenDeviceRecords {};

namespace {

// Runs the steps in order while the flag stays set; false at the first failure or stop.
bool RunWhileRunning(const RunningFlag* running, std::initializer_list<std::function<bool()>> steps)
{
    for (const auto& step : steps) {
        if (!arvo::IsRunning(running) || !step())
            return false;
    }
    return true;
}

}  // namespace

CDcfParameterExport::CDcfParameterExport() : m_targetFile(std::make_unique<CDcfParameterFile>())
{
    CDcfParameterExport::InitClassName();
}

CDcfParameterExport::~CDcfParameterExport()
{
    Stop();  // the run uses the target file
}

void CDcfParameterExport::InitClassName()
{
    PutClassName("CDcfParameterExport");
}

bool CDcfParameterExport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    const CDcfParameterFile kind;
    kind.GetFileKind(description, extension);
    return true;
}

bool CDcfParameterExport::CanRun()
{
    return GetDevice() != nullptr && GetObjectSourceFile() != nullptr && m_targetFile != nullptr &&
           GetDescriptionFile() != nullptr;
}

std::string CDcfParameterExport::GetResultText(bool success) const
{
    return GetParameterFileText(success ? kTextParametersExported : kTextFailedExportingParameters);
}

bool CDcfParameterExport::RunSteps()
{
    m_targetFile = std::make_unique<CDcfParameterFile>();
    BeginReport(m_targetFile.get());
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    CMemFile& description = *GetDescriptionFile();
    bool result = false;
    if (arvo::IsRunning(running) && description.SeekToBegin() && source.Load(this, description, running)) {
        PassDeviceChoices(source);
        // A description that is a DCF or EDS itself is written back, its own sections kept.
        const bool writeBack = source.IsKindOf("CDcfParameterFile");
        CDcfParameterFile& target = writeBack ? static_cast<CDcfParameterFile&>(source) : *m_targetFile;
        result = ExportInto(target, writeBack);
        if (writeBack)
            source.SetReportHandling(nullptr);
    }
    m_targetFile = std::make_unique<CDcfParameterFile>();
    return result;
}

void CDcfParameterExport::PassDeviceChoices(CCANopenParameterFile& source)
{
    if (!source.IsKindOf("CXddParameterFile"))
        return;
    auto* device = static_cast<CCANopenParameterDevice*>(GetDevice());
    std::string text;
    if (device->GetFieldbus(text))
        source.SetFieldbus(text);
    text.clear();
    if (device->GetControllerType(text))
        source.SetControllerType(text);
}

bool CDcfParameterExport::ReadRecords(SRecords& records)
{
    const RunningFlag* running = GetRunningFlag();
    CCANopenParameterFile& source = *GetObjectSourceFile();
    return RunWhileRunning(
        running, {
                     [&] { return source.ReadFileInfo(this, records.fileInfo, running); },
                     [&] { return source.ReadObjectDictionary(this, records.dictionary, running); },
                     [&] { return source.ReadDeviceInfo(this, records.deviceInfo, running); },
                     [&] { return source.ReadComments(this, records.comments, running); },
                     [&] { return SetTargetFileInfo(records.fileInfo, GetTargetFileName(), running); },
                     [&] { return FillToolInfos(records.toolInfos, running); },
                     [&] { return FillDeviceCommissioning(records.commissioning, running); },
                 });
}

bool CDcfParameterExport::ExportInto(CDcfParameterFile& target, bool writeBack)
{
    const RunningFlag* running = GetRunningFlag();
    SRecords records;
    if (!ReadRecords(records))
        return false;
    bool result = true;
    if (arvo::IsRunning(running))
        result = GetDevice()->ReadObjectDictionary(this, records.dictionary, running) && result;
    bool written = false;
    if (writeBack) {
        // The loaded description is the target now: its write and store errors belong to the run.
        target.SetReportHandling(GetReportHandling());
        written = WriteBack(target, records);
    } else {
        written = BuildFreshDocument(target, records);
    }
    // A document the run could not write whole is not stored: the target file stays as it was.
    if (!written || !arvo::IsRunning(running))
        return false;
    return target.StoreFile(this, GetTargetFileName(), running) && result;
}

bool CDcfParameterExport::WriteBack(CDcfParameterFile& target, SRecords& records)
{
    const RunningFlag* running = GetRunningFlag();
    const std::function<bool()> steps[] = {
        // The compact objects first: all of them or, refused, none, before anything else changes.
        [&] {
            if (target.ExtractCompactObjects(running))
                return true;
            target.ReportDictionaryError(target.RefusalText(kTextFailedExtractingCompact));
            return false;
        },
        [&] { return target.WriteFileInfo(this, records.fileInfo, running); },
        [&] { return target.WriteToolInfos(this, records.toolInfos, running); },
        [&] { return target.WriteDeviceCommissioning(this, records.commissioning, running); },
        [&] { return target.WriteObjectDictionary(this, records.dictionary, running); },
    };
    for (const auto& step : steps) {
        if (!arvo::IsRunning(running) || !step())
            return false;
    }
    return true;
}

bool CDcfParameterExport::BuildFreshDocument(CDcfParameterFile& target, SRecords& records)
{
    return target.WriteNewDocument(records.fileInfo, records.toolInfos, records.comments, records.deviceInfo,
                                   records.commissioning, records.dummyUsage, records.dictionary, GetRunningFlag());
}

}  // namespace arvo
