// src/paramexport/CANopenParameterImport.cpp
#include "paramexport/CANopenParameterImport.h"

#include "paramexport/CANopenParameterExport.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/CANopenParameterFile.h"
#include "paramfiles/CANopenValueText.h"
#include "paramexport/ImportWritePlan.h"
#include "util/Log.h"

#include <filesystem>
#include <optional>

namespace arvo {

namespace {

// Why a file with an object its read left out is not imported at all.
constexpr const char* k_UnreadObjectText = "the file's read left the object out, and nothing is written";

void LogCANopenImportLine(LogMessageType type, const std::string& text)
{
    static const CUserDefinedMessageLevel level("ParameterImport");
    if (IsLogEnabled(type, level))
        WriteLog(type, level, "Import: " + text);
}

}  // namespace

CCANopenParameterImport::CCANopenParameterImport()
{
    CCANopenParameterImport::InitClassName();
}

CCANopenParameterImport::~CCANopenParameterImport() = default;

void CCANopenParameterImport::InitClassName()
{
    PutClassName("CCANopenParameterImport");
}

bool CCANopenParameterImport::SetParameterDevice(CParameterDevice* device)
{
    if (!IsCANopenParameterDevice(device))
        return false;
    m_device = device;
    return true;
}

bool CCANopenParameterImport::RestoreDefaultParameters(bool showMessages)
{
    return m_device != nullptr && m_device->RestoreDefaultParameters(this, showMessages);
}

bool CCANopenParameterImport::BeginReport(CParameterFile* sourceFile)
{
    std::string title;
    GetReportTitle(title);
    return BeginCANopenReport(*this, m_device, sourceFile, GetSourceFileName(), title);
}

CExportImportCommunicationWrapperBase* CCANopenParameterImport::Wrapper() const
{
    return CommunicationOf(m_device);
}

bool CCANopenParameterImport::WriteIntoDevice(CObjectDictionary& dictionary, const SVersionRecord& versions)
{
    const RunningFlag* running = GetRunningFlag();
    if (arvo::IsRunning(running) && !ResolveNodeIdValues(dictionary))
        return false;
    if (arvo::IsRunning(running) && !m_device->ConvertObjectDictionary(dictionary, versions))
        return false;
    const bool written = arvo::IsRunning(running) && WriteByPlan(dictionary);
    // A stop resets the device (nothing is stored); a plan that was refused or failed its checks
    // leaves it as it is, so that nothing the file did not fully give is stored.
    if (arvo::IsRunning(running) && !written)
        return false;
    return StoreAndResetOrReset() && written;
}

bool CCANopenParameterImport::WriteByPlan(CObjectDictionary& dictionary)
{
    CImportWritePlan plan;
    return WriteByPlan(plan, dictionary);
}

bool CCANopenParameterImport::WriteByPlan(CImportWritePlan& plan, CObjectDictionary& dictionary)
{
    const RunningFlag* running = GetRunningFlag();
    if (!plan.Make(*m_device, dictionary, running))
        return false;
    if (!plan.IsChecked()) {
        ReportPlanProblems(plan);
        return false;
    }
    const bool written = plan.Write(*m_device, this, dictionary, running);
    if (!written && arvo::IsRunning(running))
        ReportPartlyWritten(plan);
    return written;
}

void CCANopenParameterImport::ReportPlanProblems(const CImportWritePlan& plan) const
{
    CParameterExportImportReportHandling* report = GetReportHandling();
    for (const CImportWritePlan::SProblem& problem : plan.Problems()) {
        const std::string text = "Nothing written: " + CImportWritePlan::ProblemText(problem);
        LogCANopenImportLine(LogMessageType::Error, text);
        if (report != nullptr && !problem.reported)
            report->AddObjectError(CParameterDevice::k_ObjectErrorProcess, problem.index, problem.subIndex,
                                   problem.name, std::string(), problem.errorCode, text);
    }
}

void CCANopenParameterImport::ReportPartlyWritten(const CImportWritePlan& plan) const
{
    const std::string text = FormatEntryText("%zu of the %zu planned writes written; a write was refused, so the "
                                             "device was neither stored nor reset",
                                             plan.WrittenCount(), plan.Steps().size());
    LogCANopenImportLine(LogMessageType::Error, text);
    m_device->ReportProcessError(text);
}

bool CCANopenParameterImport::ResolveNodeIdValues(CObjectDictionary& dictionary)
{
    std::optional<uint8_t> nodeId;
    uint16_t pathNodeId = 0;
    CExportImportCommunicationWrapperBase* wrapper = Wrapper();
    if (wrapper != nullptr && wrapper->GetNodeId(pathNodeId) && pathNodeId >= 1 && pathNodeId <= 127)
        nodeId = static_cast<uint8_t>(pathNodeId);
    CParameterExportImportReportHandling* report = GetReportHandling();
    const std::string fileName = std::filesystem::path(GetSourceFileName()).filename().string();
    // The read reported the object itself; the import names it as the reason the file is refused.
    if (!dictionary.GetUnreadObjects().empty()) {
        const CObjectDictionary::SUnreadObject& unread = dictionary.GetUnreadObjects().front();
        if (report != nullptr)
            report->AddFileError(CParameterFile::k_FileErrorLoad, fileName,
                                 unread.Label() + ": " + unread.reason + "; " + k_UnreadObjectText);
        return false;
    }
    CObjectEntry* refused = nullptr;
    std::string reason;
    if (ResolveNodeIdValueTexts(dictionary, nodeId, refused, reason))
        return true;
    if (report != nullptr && refused != nullptr) {
        const std::string text = GetParameterFileText(kTextFailedReadingParameter) + ": " + reason;
        report->AddObjectError(kObjectErrorReadingFromFile, refused->GetIndex(), refused->m_subIndex,
                               refused->m_parameterName, std::string(), 0, text);
        report->AddFileError(CParameterFile::k_FileErrorLoad, fileName,
                             FormatEntryText("object 0x%.4X/%u \"%s\": %s", refused->GetIndex(), refused->m_subIndex,
                                             refused->m_parameterName.c_str(), text.c_str()));
    }
    return false;
}

bool CCANopenParameterImport::StoreAndResetOrReset()
{
    return arvo::IsRunning(GetRunningFlag()) ? m_device->StoreAndResetDevice() : m_device->ResetDevice();
}

}  // namespace arvo
