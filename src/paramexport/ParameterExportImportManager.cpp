// src/paramexport/ParameterExportImportManager.cpp
#include "paramexport/ParameterExportImportManager.h"

#include "constants/ParameterFileTexts.h"
#include "core/ErrorCodes.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ExportImportDeviceSearch.h"
#include "paramexport/ParameterConversion.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExport.h"
#include "paramexport/ParameterExportImportFactory.h"
#include "paramexport/ParameterImport.h"
#include "paramexport/ui/ParameterExportImportProgressDlg.h"
#include "platform/UiHook.h"
#include "ui/model/DialogModel.h"
#include "util/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>

namespace arvo {

namespace {

constexpr const char* k_ExportRunning = "Process is running.\nParameter export can not be started.";
constexpr const char* k_ImportRunning = "Process is running.\nParameter Import can not be started.";
constexpr const char* k_ExportNotStarted = "Failed starting parameter export.";
constexpr const char* k_ImportNotStarted = "Failed starting Parameter Import.";

// Asks only whether stat finds something at the path; the file is not opened, and a directory
// counts too. An empty path gives false without a stat call, so ExportParameter asks no overwrite
// question for it.
bool FileStatusReadable(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0;
}

// Joins the worker of a run that has ended (its running flag is already clear).
void JoinEndedWorker(CParameterProcessBase& process)
{
    // The second is the length of one wait, not a limit: the loop goes on until WaitForRunEnd
    // returns true, and there is no overall timeout. Stop comes only after that, so it does not
    // cut a run short.
    while (!process.WaitForRunEnd(std::chrono::seconds(1))) {
    }
    process.Stop();
}

}  // namespace

CParameterExportImportManager::CParameterExportImportManager()
    : m_communicationWrapper(std::make_unique<CExportImportCommunicationWrapper>())
{
    CreateFactory();
    CreateReportHandling();
}

CParameterExportImportManager::~CParameterExportImportManager()
{
    // The processes report into the report handler: their workers end with the factory first.
    if (m_factory) {
        if (CParameterProcessBase* process = SelectedProcess())
            process->Stop();
        m_factory->SetReportHandling(nullptr);
    }
    m_reportHandling.reset();
    // The factory goes before the wrapper, because it still holds the raw pointer that
    // CreateFactory gave it.
    m_factory.reset();
    ReleaseCommunication();
}

bool CParameterExportImportManager::CreateReportHandling()
{
    m_reportHandling.reset();
    m_reportHandling = std::make_unique<CParameterExportImportReportHandling>(this);
    if (m_factory)
        m_factory->SetReportHandling(m_reportHandling.get());
    return true;
}

bool CParameterExportImportManager::CreateFactory()
{
    // Assigning the new factory destroys the old one together with what InitFactory had built in
    // it, so InitFactory has to run again before a start can select a process. The pointers the
    // manager already holds are passed on here; those still null are filled in later by their own
    // setters.
    m_factory = std::make_unique<CParameterExportImportFactory>();
    m_factory->SetCommunication(m_communicationWrapper.get());
    m_factory->SetReportHandling(m_reportHandling.get());
    m_factory->SetApplicationAdjustment(m_applicationAdjustment);
    return true;
}

bool CParameterExportImportManager::ReleaseCommunication()
{
    // The factory drops its raw pointer before the wrapper is destroyed. Only the constructor
    // creates a wrapper, so SetKeyHandle and SetDeviceSearch return false from then on.
    if (m_factory)
        m_factory->SetCommunication(nullptr);
    m_communicationWrapper.reset();
    return true;
}

bool CParameterExportImportManager::SetCommunicationModel(CCommunicationModelInterface* model)
{
    m_communicationModel = model;
    if (m_communicationWrapper)
        m_communicationWrapper->SetCommunicationModel(model);
    return true;
}

bool CParameterExportImportManager::SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters)
{
    if (!m_communicationWrapper)
        return false;
    m_communicationWrapper->SetKeyHandle(keyHandle, parameters);
    return true;
}

bool CParameterExportImportManager::SetDeviceSearch(std::unique_ptr<CExportImportDeviceSearch> search)
{
    if (!m_communicationWrapper)
        return false;
    // The wrapper gets the new pointer first, and only then does the assignment destroy the
    // previous search; the other way round it would for a moment hold a pointer to a destroyed
    // object. A null search is passed on as null.
    m_communicationWrapper->SetDeviceSearch(search.get());
    m_deviceSearch = std::move(search);
    return true;
}

bool CParameterExportImportManager::InitFactory(const std::string& deviceName, const std::string& fieldbusName)
{
    if (!m_factory)
        return false;
    m_factory->ClearSelection();
    // Every builder runs, also after one failed.
    bool result = m_factory->CreateExports(deviceName, fieldbusName);
    // The call stands to the left of && so that a false result cannot skip it. If the exports fail
    // and the imports succeed, true && false keeps the result false to the end.
    result = m_factory->CreateImports(deviceName, fieldbusName) && result;
    result = m_factory->CreateConversions(deviceName) && result;
    result = m_factory->CreateParameterDevice(deviceName) && result;
    return result;
}

bool CParameterExportImportManager::SetApplicationAdjustment(CApplicationAdjustment* adjustment)
{
    m_applicationAdjustment = adjustment;
    if (m_factory)
        m_factory->SetApplicationAdjustment(adjustment);
    return true;
}

bool CParameterExportImportManager::SetCreatedBy(const std::string& text)
{
    return m_factory && m_factory->SetCreatedBy(text);
}

bool CParameterExportImportManager::SetDescription(const std::string& text)
{
    return m_factory && m_factory->SetDescription(text);
}

bool CParameterExportImportManager::SetFirmwareFileName(const std::string& fileName)
{
    return m_factory && m_factory->SetFirmwareFileName(fileName);
}

void CParameterExportImportManager::RefuseStart(bool showMessages, const std::string& text,
                                                const std::string& fileName, uint32_t errorCode)
{
    m_startRefusalCode = errorCode;
    static const CUserDefinedMessageLevel level("ParameterExportImport");
    if (IsLogEnabled(LogMessageType::Error, level)) {
        std::string line = text;
        // Keeps the log entry on one line. With k_ExportRunning and the default code it reads:
        // Process is running. Parameter export can not be started. ("name"), code 0x1000000A.
        std::replace(line.begin(), line.end(), '\n', ' ');
        char code[16];
        std::snprintf(code, sizeof code, "0x%.8X", errorCode);
        WriteLog(LogMessageType::Error, level,
                 line + " (\"" + CParameterProcessBase::GetFileNameOfPath(fileName) + "\"), code " + code);
    }
    if (showMessages)
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), text);
}

bool CParameterExportImportManager::ExportParameter(const std::string& fileName, bool showDialog, bool showMessages)
{
    if (showMessages && FileStatusReadable(fileName)) {
        // No is the default: a question nobody answers keeps the file.
        const int answer = ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), kButtonNo,
                                             GetParameterFileText(kTextExistingFileOverwritten), {}, {},
                                             GetParameterFileText(kTextDoYouWantToContinue));
        if (answer != kButtonYes) {
            // A declined question marks the process state as stopped. StartExport is not reached,
            // so m_startRefusalCode keeps its value, which on a fresh manager is
            // k_Error_CommandFailed.
            if (m_factory)
                m_factory->SetProcessState(kProcessStopped);
            return false;
        }
    }
    if (showDialog)
        return RunWithProgressDialog(k_ModeExport, fileName, showMessages);
    if (!StartExport(fileName, showMessages))
        return false;
    // A true return from WaitForProcess only means that the run reached an end; success tells how.
    // A stopped run gives true with success false, so the export as a whole returns false.
    bool success = false;
    return WaitForProcess(success) && success;
}

bool CParameterExportImportManager::ImportParameter(const std::string& fileName, bool showDialog, bool showMessages)
{
    if (showDialog)
        return RunWithProgressDialog(k_ModeImport, fileName, showMessages);
    if (!StartImport(fileName, showMessages))
        return false;
    bool success = false;
    return WaitForProcess(success) && success;
}

bool CParameterExportImportManager::RunWithProgressDialog(int mode, const std::string& fileName, bool showMessages)
{
    // An earlier call may have left kProcessStopped behind when its overwrite question was
    // declined; the new export must not open its dialog on that state.
    if (mode == k_ModeExport && m_factory)
        m_factory->SetProcessState(kProcessIdle);
    int answer = 0;
    {
        CParameterExportImportProgressDlg dialog;
        dialog.SetKind(mode == k_ModeImport ? CParameterExportImportProgressDlg::k_KindImport
                                            : CParameterExportImportProgressDlg::k_KindExport);
        dialog.SetManager(this);
        dialog.SetShowMessages(showMessages);
        dialog.SetFileName(fileName);
        // Nothing in this method starts a process: the dialog does so through the manager it was
        // given, by way of StartExport or StartImport, while DoModal runs.
        answer = dialog.DoModal();
        // The worker may still post while it ends: it is joined before the dialog goes.
        if (CParameterProcessBase* process = SelectedProcess())
            process->Stop();
    }
    // The callback is not owned, and the start methods hand it to the next process, so it must not
    // keep pointing to something that ended with the dialog.
    m_progressCallback = nullptr;
    return answer == k_IdOk;
}

bool CParameterExportImportManager::StartExport(const std::string& fileName, bool showMessages)
{
    // The default for each refusal below that has no better code. LoadDescriptionOf may replace it
    // with the device's code, and RefuseStart stores the one it is given.
    m_startRefusalCode = k_Error_CommandFailed;
    if (m_reportHandling)
        m_reportHandling->Reset();
    if (!m_factory)
        return false;
    if (IsProcessRunning()) {
        RefuseStart(showMessages, k_ExportRunning, fileName);
        return false;
    }
    // Picks the export by the file name. A true answer is taken as a promise that
    // GetSelectedExport is not null, since the pointer is used directly below.
    if (!m_factory->SelectExport(fileName)) {
        RefuseStart(showMessages, GetParameterFileText(kTextFileFormatNotSupported), fileName,
                    k_Error_FileFormatNotSupported);
        return false;
    }
    CParameterExport* process = m_factory->GetSelectedExport();
    bool started = false;
    if (!IsProcessRunning()) {
        // A family without its device class refuses here: the export has nothing to read.
        started = process->SetParameterDevice(m_factory->GetParameterDevice());
        process->SetTargetFileName(fileName);
        process->SetProgressCallback(m_progressCallback);
        // The && chain keeps the order: no description is loaded without a device, and no worker
        // starts without a description. If the device answered its version read with an error
        // code, LoadDescriptionOf has put that code into m_startRefusalCode, so the RefuseStart
        // below reports it instead of k_Error_CommandFailed.
        started = started && LoadDescriptionOf(*process) && process->Start();
    }
    if (!started)
        RefuseStart(showMessages, k_ExportNotStarted, fileName, m_startRefusalCode);
    return started;
}

bool CParameterExportImportManager::StartImport(const std::string& fileName, bool showMessages)
{
    m_startRefusalCode = k_Error_CommandFailed;
    if (m_reportHandling)
        m_reportHandling->Reset();
    if (!m_factory)
        return false;
    if (IsProcessRunning()) {
        RefuseStart(showMessages, k_ImportRunning, fileName);
        return false;
    }
    if (!m_factory->SelectImport(fileName)) {
        RefuseStart(showMessages, GetParameterFileText(kTextFileFormatNotSupported), fileName,
                    k_Error_FileFormatNotSupported);
        return false;
    }
    CParameterImport* process = m_factory->GetSelectedImport();
    bool started = false;
    if (!IsProcessRunning()) {
        // The source name and the callback are set even when the device is refused, but Start is
        // reached only if both steps before it succeeded.
        started = process->SetParameterDevice(m_factory->GetParameterDevice());
        process->SetSourceFileName(fileName);
        process->SetProgressCallback(m_progressCallback);
        started = started && LoadDescriptionOf(*process) && process->Start();
    }
    if (!started)
        RefuseStart(showMessages, k_ImportNotStarted, fileName, m_startRefusalCode);
    return started;
}

bool CParameterExportImportManager::StartConversion(const std::string& sourceFileName,
                                                    const std::string& targetFileName, bool showMessages)
{
    // The report handler is not reset here, so records it already holds stay in place. Refusals
    // name the source file, not the target.
    m_startRefusalCode = k_Error_CommandFailed;
    if (!m_factory)
        return false;
    if (IsProcessRunning()) {
        RefuseStart(showMessages, GetParameterFileText(kTextConversionRunning), sourceFileName);
        return false;
    }
    if (!m_factory->SelectConversion(sourceFileName, targetFileName)) {
        RefuseStart(showMessages, GetParameterFileText(kTextFileFormatNotSupported), sourceFileName,
                    k_Error_FileFormatNotSupported);
        return false;
    }
    CParameterConversion* process = m_factory->GetSelectedConversion();
    bool started = false;
    if (!IsProcessRunning()) {
        started = process->SetParameterDevice(m_factory->GetParameterDevice());
        process->SetSourceFileName(sourceFileName);
        process->SetTargetFileName(targetFileName);
        process->SetProgressCallback(m_progressCallback);
        started = started && LoadDescriptionOf(*process) && process->Start();
    }
    if (!started)
        RefuseStart(showMessages, GetParameterFileText(kTextFailedStartingConversion), sourceFileName,
                    m_startRefusalCode);
    return started;
}

bool CParameterExportImportManager::LoadDescriptionOf(CParameterProcessBase& process)
{
    // A code left by an earlier call would otherwise be taken for the answer to this load.
    if (m_communicationWrapper)
        m_communicationWrapper->ClearLastFailureCode();
    if (process.LoadDeviceDescription())
        return true;
    // A device that did not answer its version: the call fails with the device's code.
    if (m_communicationWrapper && m_communicationWrapper->GetLastFailureCode() != 0)
        m_startRefusalCode = m_communicationWrapper->GetLastFailureCode();
    // With a last failure code of 0 the device gave no reason, and the k_Error_CommandFailed set
    // by the calling start method stays.
    return false;
}

CParameterProcessBase* CParameterExportImportManager::SelectedProcess() const
{
    if (!m_factory)
        return nullptr;
    // The order decides when the factory holds more than one selection: an export hides an import,
    // and an import hides a conversion. Stopping, waiting and the running check go through this
    // choice, so they act on the same process.
    if (CParameterExport* process = m_factory->GetSelectedExport())
        return process;
    if (CParameterImport* process = m_factory->GetSelectedImport())
        return process;
    return m_factory->GetSelectedConversion();
}

CParameterProcessBase* CParameterExportImportManager::GetExportProcess() const
{
    return m_factory ? m_factory->GetSelectedExport() : nullptr;
}

CParameterProcessBase* CParameterExportImportManager::GetImportProcess() const
{
    return m_factory ? m_factory->GetSelectedImport() : nullptr;
}

bool CParameterExportImportManager::IsProcessRunning() const
{
    if (!m_factory)
        return false;
    // The selected process answers for itself; the factory's stored state counts only while no
    // process is selected.
    if (const CParameterProcessBase* process = SelectedProcess())
        return process->GetEffectiveState() == kProcessRunning;
    return m_factory->GetStoredState() == kProcessRunning;
}

bool CParameterExportImportManager::WaitForProcess(bool& success)
{
    if (!m_factory)
        return false;
    CParameterProcessBase* process = SelectedProcess();
    if (process == nullptr)
        return false;
    // The state is read only after the worker has been joined, so that it can no longer change
    // under the switch.
    JoinEndedWorker(*process);
    switch (process->GetEffectiveState()) {
    case kProcessStopped:
    case kProcessFailed:
        success = false;
        return true;
    case kProcessSucceeded:
        success = true;
        return true;
    // Any other state, such as kProcessIdle, means that no run has ended. success is left
    // untouched then, which is why the callers set it to false first.
    default:
        return false;
    }
}

bool CParameterExportImportManager::GetResult(bool& result, uint32_t& errorCode) const
{
    if (!m_factory)
        return false;
    const CParameterProcessBase* processes[] = {m_factory->GetSelectedExport(), m_factory->GetSelectedImport(),
                                                m_factory->GetSelectedConversion()};
    // The first process that has a result answers, in the same order as in SelectedProcess. One
    // without a result is passed over and not taken as a failure.
    for (const CParameterProcessBase* process : processes) {
        if (process != nullptr && process->GetResult(result, errorCode))
            return true;
    }
    return false;
}

bool CParameterExportImportManager::ShowReport()
{
    // Records come first: the failure text is shown only if the report holds none, so the user
    // does not get both. The return value is false on each path and does not tell whether anything
    // was shown.
    if (m_reportHandling && m_reportHandling->HoldsRecords()) {
        m_reportHandling->ShowReport();
        return false;
    }
    // A run that failed on the way without a record (a description with no objects) would end in
    // silence: its own word on its end ("Failed exporting parameters") is shown instead.
    const std::string text = FailureTextOfTheRun();
    if (!text.empty())
        ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), text);
    return false;
}

std::string CParameterExportImportManager::FailureTextOfTheRun() const
{
    if (!m_factory)
        return {};
    // Each process with what the progress window says of its failed end, should it have said nothing.
    const struct {
        const CParameterProcessBase* process;
        const char* failed;
    } processes[] = {{m_factory->GetSelectedExport(), "Parameter Export failed"},
                     {m_factory->GetSelectedImport(), "Parameter Import failed"},
                     {m_factory->GetSelectedConversion(), "Parameter conversion failed"}};
    for (const auto& [process, failed] : processes) {
        // A stopped run is not a failed one: it yields an empty text, and ShowReport then shows no
        // box for it.
        if (process == nullptr || process->GetEffectiveState() != kProcessFailed)
            continue;
        const std::string text = process->GetFailureMessages("\n");
        return text.empty() ? std::string(failed) : text;
    }
    return {};
}

bool CParameterExportImportManager::GetParameterDictionary(CParameterDictionary* dictionary) const
{
    if (!m_factory)
        return false;
    bool result = false;
    if (CParameterExport* process = m_factory->GetSelectedExport())
        result = process->GetParameterDictionary(dictionary);
    if (CParameterImport* process = m_factory->GetSelectedImport())
        result = process->GetParameterDictionary(dictionary);  // the import's answer wins
    return result;
}

bool CParameterExportImportManager::SetParameterDictionary(CParameterDictionary* dictionary)
{
    if (!m_factory)
        return false;
    bool result = false;
    if (CParameterExport* process = m_factory->GetSelectedExport())
        result = process->SetParameterDictionary(dictionary);
    // Both processes get the dictionary when both are selected, but only the import's result is
    // returned: true from the export and false from the import gives false.
    if (CParameterImport* process = m_factory->GetSelectedImport())
        result = process->SetParameterDictionary(dictionary);
    return result;
}

}  // namespace arvo
