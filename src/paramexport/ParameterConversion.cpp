// src/paramexport/ParameterConversion.cpp
#include "paramexport/ParameterConversion.h"

#include "paramexport/CANopenDeviceRecords.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/ApfParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"

#include <functional>
#include <initializer_list>

namespace arvo {

// The records of one device on their way from the source file to the target file.
struct SConversionRecords : SCANopenDeviceRecords {};

namespace {

// The network name the report carries while the main device of an XDC document is written.
constexpr char k_MasterNetwork[] = "Master Network";

// Asks two temporary file objects for their description and extension; no file is opened. The
// first template argument is the source and the second the target, so swapping them swaps the
// direction shown.
template <class SourceFile, class TargetFile>
bool GetKindsOf(std::string& sourceDescription, std::string& sourceExtension, std::string& targetDescription,
                std::string& targetExtension)
{
    SourceFile().GetFileKind(sourceDescription, sourceExtension);
    TargetFile().GetFileKind(targetDescription, targetExtension);
    return true;
}

// Runs every step while the flag stays set, also after a failed one; false when one failed or
// the run was stopped.
bool RunAllWhileRunning(const RunningFlag* running, std::initializer_list<std::function<bool()>> steps)
{
    bool result = true;
    for (const auto& step : steps) {
        if (!arvo::IsRunning(running))
            return false;
        // The step is called on the left of the && so that it runs even when result is already
        // false. For steps giving true, false, true, all three run and the result is false.
        result = step() && result;
    }
    // Asked once more because a stop during the last step would not be seen by the check inside
    // the loop.
    return result && arvo::IsRunning(running);
}

}  // namespace

CParameterConversion::CParameterConversion()
{
    // Each derived constructor makes its own such call after this one, so the name of the most
    // derived class is put last.
    CParameterConversion::InitClassName();
}

CParameterConversion::~CParameterConversion() = default;

void CParameterConversion::InitClassName()
{
    PutClassName("CParameterConversion");
}

// A null device is turned down and the one set before stays in place.
bool CParameterConversion::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr)
        return false;
    m_device = device;
    return true;
}

bool CParameterConversion::GetReportTitle(std::string& title)
{
    title = "Parameter Conversion Report";
    return true;
}

bool CParameterConversion::CanRun()
{
    return !m_sourceFileName.empty() && !m_targetFileName.empty();
}

// The flag is asked before and after loading, so a load during which the run was stopped counts as
// failed even if it returned true.
bool CParameterConversion::LoadSource(CParameterFile& source)
{
    source.SetReportHandling(GetReportHandling());
    const RunningFlag* running = GetRunningFlag();
    return arvo::IsRunning(running) && source.LoadFile(this, m_sourceFileName, running) && arvo::IsRunning(running);
}

bool CParameterConversion::ReadRecords(CCANopenParameterFile& source, SConversionRecords& records)
{
    const RunningFlag* running = GetRunningFlag();
    // The dictionary comes first because a conversion has nothing to write without it; if it
    // cannot be read, the other sections are not tried.
    if (!arvo::IsRunning(running) || !source.ReadObjectDictionary(this, records.dictionary, running))
        return false;
    // The descriptive sections are optional in a file: one that is missing stays empty.
    static_cast<void>(source.ReadFileInfo(this, records.fileInfo, running));
    static_cast<void>(source.ReadDeviceInfo(this, records.deviceInfo, running));
    static_cast<void>(source.ReadComments(this, records.comments, running));
    static_cast<void>(source.ReadToolInfos(this, records.toolInfos, running));
    static_cast<void>(source.ReadDeviceCommissioning(this, records.commissioning, running));
    // The information travels with the parameters; only the file's own name is the new one.
    records.fileInfo.SetFileName(GetFileNameOfPath(m_targetFileName));
    // The results of the optional reads are dropped, so a stop during one of them shows only
    // through this check.
    return arvo::IsRunning(running);
}

// Unlike loading, the flag is not asked again afterwards: once the file is stored, a late stop
// does not turn the result into a failure.
bool CParameterConversion::StoreTarget(CParameterFile& target)
{
    target.SetReportHandling(GetReportHandling());
    const RunningFlag* running = GetRunningFlag();
    return arvo::IsRunning(running) && target.StoreFile(this, m_targetFileName, running);
}

// ---- DCF to XDC ---------------------------------------------------------------------------------

CDcfToXdcParameterConversion::CDcfToXdcParameterConversion()
{
    CDcfToXdcParameterConversion::InitClassName();
}

CDcfToXdcParameterConversion::~CDcfToXdcParameterConversion()
{
    Stop();  // the run uses the network name
}

void CDcfToXdcParameterConversion::InitClassName()
{
    PutClassName("CDcfToXdcParameterConversion");
}

bool CDcfToXdcParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CDcfParameterFile, CXdcParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

// Keeps the name and hands it to the report if there is one. The name stays in force until the
// next call, so code that sets it has to clear it again.
bool CDcfToXdcParameterConversion::SetNetworkName(const std::string& name)
{
    m_networkName = name;
    if (CParameterExportImportReportHandling* report = GetReportHandling())
        report->SetNetworkName(name);
    return true;
}

bool CDcfToXdcParameterConversion::RunSteps()
{
    CDcfParameterFile source;
    CXdcParameterFile target;
    // Set here although StoreTarget sets it too, because the skeleton and the records are written
    // into the target before it is stored.
    target.SetReportHandling(GetReportHandling());
    SConversionRecords records;
    bool result = LoadSource(source) && ReadRecords(source, records);
    if (result) {
        // Dummy usage is not among the records ReadRecords fills, so it is read separately; its
        // result is dropped and a failure here does not end the conversion.
        static_cast<void>(source.ReadDummyUsage(records.dummyUsage, GetRunningFlag()));
        // The skeleton must be loaded first, as it is the document the records are written into.
        // The && chain stores the target only when each write succeeded, so a failed conversion
        // does not reach StoreTarget.
        result = target.LoadSkeleton(this) && WriteMainDevice(target, records) && StoreTarget(target);
    }
    // Reached on success and failure alike, so no network name is left for the next run.
    SetNetworkName("");
    return result;
}

bool CDcfToXdcParameterConversion::WriteMainDevice(CXdcParameterFile& target, SConversionRecords& records)
{
    const RunningFlag* running = GetRunningFlag();
    SetNetworkName(k_MasterNetwork);
    // All steps run even after a failure, so one run can report the errors of several sections,
    // yet a single failure makes the result false and keeps RunSteps from storing the file. The
    // object entries are created before the dictionary is written into them; keep that order.
    const bool result = RunAllWhileRunning(
        running, {
                     [&] { return target.WriteDeviceInfo(this, records.deviceInfo, running); },
                     [&] { return target.CreateObjectEntries(this, records.dictionary); },
                     [&] { return target.WriteFileInfo(this, records.fileInfo, running); },
                     [&] { return target.WriteDeviceCommissioning(this, records.commissioning, running); },
                     [&] { return target.WriteDummyUsage(records.dummyUsage); },
                     [&] { return target.WriteObjectDictionary(this, records.dictionary, running); },
                 });
    // The result is held in a variable so that the name is cleared before returning, whatever the
    // steps gave.
    SetNetworkName("");
    return result;
}

// ---- XDC to DCF ---------------------------------------------------------------------------------

CXdcToDcfParameterConversion::CXdcToDcfParameterConversion()
{
    CXdcToDcfParameterConversion::InitClassName();
}

CXdcToDcfParameterConversion::~CXdcToDcfParameterConversion()
{
    // Stopping belongs in this destructor: when it ends, only the base part of the object is left,
    // and a run still going would lose the RunSteps it is executing.
    Stop();
}

void CXdcToDcfParameterConversion::InitClassName()
{
    PutClassName("CXdcToDcfParameterConversion");
}

bool CXdcToDcfParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CXdcParameterFile, CDcfParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

// Builds the target in one call from all the records, with no skeleton or description loaded
// first. A failed load or read, a stop, or a failed write ends the run before the target is
// stored.
bool CXdcToDcfParameterConversion::RunSteps()
{
    CXdcParameterFile source;
    CDcfParameterFile target;
    target.SetReportHandling(GetReportHandling());
    SConversionRecords records;
    if (!LoadSource(source) || !ReadRecords(source, records))
        return false;
    static_cast<void>(source.ReadDummyUsage(records.dummyUsage));
    // ReadDummyUsage gets no running flag here, so a stop during it is noticed by this check.
    return arvo::IsRunning(GetRunningFlag()) &&
           target.WriteNewDocument(records.fileInfo, records.toolInfos, records.comments, records.deviceInfo,
                                   records.commissioning, records.dummyUsage, records.dictionary,
                                   GetRunningFlag()) &&
           StoreTarget(target);
}

// ---- Apf to DCF ---------------------------------------------------------------------------------

CApfToDcfParameterConversion::CApfToDcfParameterConversion()
{
    CApfToDcfParameterConversion::InitClassName();
}

CApfToDcfParameterConversion::~CApfToDcfParameterConversion()
{
    // Ends the run while this class's overrides are still in place, as in the other conversions.
    Stop();
}

void CApfToDcfParameterConversion::InitClassName()
{
    PutClassName("CApfToDcfParameterConversion");
}

bool CApfToDcfParameterConversion::GetFileKinds(std::string& sourceDescription, std::string& sourceExtension,
                                                std::string& targetDescription, std::string& targetExtension) const
{
    return GetKindsOf<CApfParameterFile, CDcfParameterFile>(sourceDescription, sourceExtension, targetDescription,
                                                            targetExtension);
}

bool CApfToDcfParameterConversion::LoadDeviceDescription()
{
    // Goes past the direct base on purpose: CParameterConversion answers true without loading
    // anything, and this conversion cannot run without a description.
    return CParameterProcessBase::LoadDeviceDescription();
}

bool CApfToDcfParameterConversion::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                    uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    // Loads the source into an object of its own, apart from the one RunSteps loads later, and
    // passes neither a process nor a running flag. The source file name must be set before this is
    // called; if loading fails, the four outputs are left untouched.
    CApfParameterFile header;
    if (!header.LoadFile(nullptr, GetSourceFileName(), nullptr))
        return false;
    header.GetDeviceVersion(&softwareVersion, &hardwareVersion, &applicationNumber, &applicationVersion);
    return true;
}

bool CApfToDcfParameterConversion::CanRun()
{
    // RunSteps dereferences the description file without a check of its own and relies on this
    // condition.
    return CParameterConversion::CanRun() && GetDescriptionFile() != nullptr;
}

bool CApfToDcfParameterConversion::RunSteps()
{
    CApfParameterFile source;
    CDcfParameterFile target;
    target.SetReportHandling(GetReportHandling());
    const RunningFlag* running = GetRunningFlag();
    CMemFile& description = *GetDescriptionFile();
    // The description is a memory file that may have been read before, so it is rewound before
    // loading. The default DCF has to be in the target before WriteInto, which puts the source's
    // values into it; any failure in the chain prevents storing.
    return LoadSource(source) && description.SeekToBegin() && target.Load(this, description, running) &&
           WriteInto(target, source) && StoreTarget(target);
}

bool CApfToDcfParameterConversion::WriteInto(CDcfParameterFile& target, CApfParameterFile& source)
{
    const RunningFlag* running = GetRunningFlag();
    SConversionRecords records;
    if (!ReadRecords(source, records))
        return false;
    // Device information, comments and dummy usage are not written, so the target keeps what the
    // default DCF holds for them. As in the DCF to XDC conversion, a failed step does not stop the
    // later ones but makes the result false.
    return RunAllWhileRunning(
        running, {
                     [&] { return target.WriteFileInfo(this, records.fileInfo, running); },
                     [&] { return target.WriteToolInfos(this, records.toolInfos, running); },
                     [&] { return target.WriteDeviceCommissioning(this, records.commissioning, running); },
                     [&] { return target.WriteObjectDictionary(this, records.dictionary, running); },
                 });
}

}  // namespace arvo
