// src/paramexport/ParameterDevice.cpp
#include "paramexport/ParameterDevice.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "constants/ParameterFileTexts.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ParameterProcessBase.h"
#include "paramexport/rules/ParameterException.h"
#include "platform/UiHook.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace arvo {

namespace {

constexpr const char* k_ReadingText = "Reading ObjectDictionary from Device";
constexpr const char* k_WritingText = "Writing ObjectDictionary to Device";
constexpr const char* k_WritingParametersText = "Writing Parameters to Device";
constexpr const char* k_RestoringText = "Restoring Default Parameters";
constexpr const char* k_RestoreFailedText = "Failed restoring default parameters.";
constexpr int k_ErrorDialog = 0;
constexpr int32_t k_AccessWrite = 3;
constexpr int32_t k_AccessReadWrite = 4;

// Entries that stand for a whole object or a block are neither read nor written one by one.
bool IsReadAsWhole(uint32_t dataType)
{
    return dataType == kObjStruct || dataType == kObjDomain || dataType == kObjArray;
}

bool IsWrittenAsWhole(uint32_t dataType)
{
    return dataType == kObjStruct || dataType == kObjDomain;
}

template <typename Visit>
void ForEachObjectEntry(const CObjectDictionary& dictionary, Visit visit)
{
    const std::unique_ptr<CEntryIterator> iterator = dictionary.CreateIterator();
    if (iterator == nullptr)
        return;
    for (bool more = iterator->FirstObjectEntry(); more && !iterator->IsEnd(); more = iterator->NextObjectEntry()) {
        CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        if (entry == nullptr || !visit(*entry))
            break;
    }
}

// Visits the persistent parameter entries; false when no walk can be made.
template <typename Visit>
bool ForEachPersistentParameter(const CParameterDictionary& dictionary, Visit visit)
{
    const std::unique_ptr<CEntryIterator> iterator = dictionary.CreateIterator();
    if (iterator == nullptr)
        return false;
    for (bool more = iterator->FirstParameterEntry(); more && !iterator->IsEnd();
         more = iterator->NextParameterEntry()) {
        CParameterEntry* entry = iterator->GetCurrentParameterEntry();
        if (entry == nullptr)
            break;
        if (entry->m_persistent != 0 && !visit(*entry))
            break;
    }
    return true;
}

void GrowProgressBase(CParameterProcessBase* process, int32_t count)
{
    if (process != nullptr && count > 0)
        process->SetStepBase(process->GetStepBase() + static_cast<uint32_t>(count));
}

template <typename... Numbers>
std::string FormatText(const char* format, const std::string& name, Numbers... numbers)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, name.c_str(), numbers...);
    return buffer;
}

}  // namespace

void WaitParameterDevicePause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

bool CountDictionaryEntries(CParameterProcessBase* process, const CObjectDictionary& dictionary, bool forWriting,
                            int32_t& count)
{
    if (process != nullptr) {
        process->SetStepTotal(0);
        process->SetStepBase(0);
    }
    count = 0;
    ForEachObjectEntry(dictionary, [&](CObjectEntry& entry) {
        if (forWriting ? entry.IsWritable() : entry.IsReadable())
            ++count;
        return true;
    });
    if (process != nullptr)
        process->SetStepTotal(static_cast<uint32_t>(count));
    return true;
}

bool CountPersistentParameters(CParameterProcessBase* process, const CParameterDictionary& dictionary,
                               int32_t& count)
{
    if (process != nullptr) {
        process->SetStepTotal(0);
        process->SetStepBase(0);
    }
    count = 0;
    if (!ForEachPersistentParameter(dictionary, [&](CParameterEntry&) { return ++count, true; }))
        return false;
    if (process != nullptr)
        process->SetStepTotal(static_cast<uint32_t>(count));
    return true;
}

bool PostDeviceProgress(CParameterProcessBase* process, const std::string& text)
{
    return process != nullptr && process->PostProgressText(text);
}

bool SetDeviceProgressPosition(CParameterProcessBase* process, int32_t n)
{
    if (process == nullptr)
        return false;
    return process->ReportProgressSteps(n < 0 ? 0u : static_cast<uint32_t>(n));
}

bool StepDeviceProgress(CParameterProcessBase* process, int32_t n, const ParameterDevicePause& pause)
{
    if (process == nullptr)
        return false;
    SetDeviceProgressPosition(process, n);
    if (pause)
        pause(CParameterDevice::k_EntryPause);
    return true;
}

CParameterDevice::CParameterDevice()
{
    CParameterDevice::InitClassName();
}

CParameterDevice::~CParameterDevice()
{
    DeleteDataConverters();
    DeleteImportRules();
}

std::unique_ptr<CParameterDevice> CParameterDevice::Clone() const
{
    auto device = std::make_unique<CParameterDevice>();
    CopyConnectionsTo(*device);
    return device;
}

void CParameterDevice::InitClassName()
{
    PutClassName("CParameterDevice");
}

void CParameterDevice::PutClassName(const std::string& className)
{
    m_classChain.insert(0, "-" + className);
}

bool CParameterDevice::IsKindOf(const std::string& className) const
{
    return !className.empty() && m_classChain.find("-" + className + "-") != std::string::npos;
}

void CParameterDevice::CopyConnectionsTo(CParameterDevice& device) const
{
    device.SetCommunication(m_communication);
    device.SetReportHandling(m_reportHandling);
    device.SetPause(m_pause);
}

void CParameterDevice::Pause(std::chrono::milliseconds duration) const
{
    if (m_pause)
        m_pause(duration);
}

bool CParameterDevice::CreateImportRules()
{
    return DeleteImportRules();
}

bool CParameterDevice::CreateDataConverters()
{
    return DeleteDataConverters();
}

bool CParameterDevice::SetCommunication(CExportImportCommunicationWrapperBase* wrapper)
{
    m_communication = wrapper;
    for (const auto& rule : m_importRules)
        rule->SetCommunication(wrapper);
    for (const auto& converter : m_dataConverters)
        converter->SetCommunication(wrapper);
    return true;
}

bool CParameterDevice::SetReportHandling(CParameterExportImportReportHandling* report)
{
    m_reportHandling = report;
    for (const auto& rule : m_importRules)
        rule->SetReportHandling(report);
    for (const auto& converter : m_dataConverters)
        converter->SetReportHandling(report);
    return true;
}

bool CParameterDevice::DeleteImportRules()
{
    m_importRules.clear();
    return true;
}

bool CParameterDevice::DeleteDataConverters()
{
    m_dataConverters.clear();
    return true;
}

bool CParameterDevice::ResetImportRules()
{
    bool result = true;
    for (const auto& rule : m_importRules) {
        if (!rule->Reset())
            result = false;
    }
    return result;
}

void CParameterDevice::AddImportRule(std::unique_ptr<CParameterException> rule)
{
    if (rule == nullptr)
        return;
    rule->SetCommunication(m_communication);
    rule->SetReportHandling(m_reportHandling);
    m_importRules.push_back(std::move(rule));
}

void CParameterDevice::AddDataConverter(std::unique_ptr<CParameterDataConverter> converter)
{
    if (converter == nullptr)
        return;
    converter->SetCommunication(m_communication);
    converter->SetReportHandling(m_reportHandling);
    m_dataConverters.push_back(std::move(converter));
}

bool CParameterDevice::ReadObjectDictionary(CParameterProcessBase* process, CObjectDictionary& dictionary,
                                            const RunningFlag* running)
{
    if (process == nullptr)
        return false;
    int32_t count = 0;
    CountDictionaryEntries(process, dictionary, false, count);
    PostDeviceProgress(process, k_ReadingText);
    bool result = true;
    int32_t counter = 0;
    ForEachObjectEntry(dictionary, [&](CObjectEntry& entry) {
        if (!entry.IsReadable())
            return true;
        if (!IsReadAsWhole(entry.m_dataType)) {
            if (!IsRunning(running)) {
                result = false;
                return false;
            }
            uint32_t errorCode = 0;
            if (m_communication == nullptr) {
                result = false;
            } else if (!m_communication->ReadObjectEntry(&entry, &errorCode)) {
                ReportObjectError(k_ObjectErrorRead, &entry, errorCode);
                result = false;
            }
        }
        StepDeviceProgress(process, ++counter, m_pause);
        return true;
    });
    GrowProgressBase(process, count);
    return result;
}

bool CParameterDevice::OfferObjectToRules(CObjectEntry& entry)
{
    // Every rule is asked, even after one took the entry.
    bool taken = false;
    for (const auto& rule : m_importRules) {
        if (rule->TakeObject(&entry))
            taken = true;
    }
    return taken;
}

bool CParameterDevice::OfferParameterToRules(CParameterEntry& entry, bool stopAtFirst)
{
    bool taken = false;
    for (const auto& rule : m_importRules) {
        if (rule->TakeParameter(&entry)) {
            taken = true;
            if (stopAtFirst)
                break;
        }
    }
    return taken;
}

bool CParameterDevice::WriteObjectDictionary(CParameterProcessBase* process, CObjectDictionary& dictionary,
                                             const RunningFlag* running)
{
    int32_t count = 0;  // without a process (an import plan being made) no progress is posted
    CountDictionaryEntries(process, dictionary, true, count);
    PostDeviceProgress(process, k_WritingText);
    bool result = true;
    int32_t counter = 0;
    ForEachObjectEntry(dictionary, [&](CObjectEntry& entry) {
        if (!entry.IsWritable())
            return true;
        if (IsWrittenAsWhole(entry.m_dataType)) {
            StepDeviceProgress(process, ++counter, m_pause);
            return true;
        }
        if (!IsRunning(running)) {
            result = false;
            return false;
        }
        if (m_communication == nullptr) {
            result = false;
            return true;
        }
        // An entry the file gives no value for is not the file's to write: no rule takes it.
        if (!entry.GetValueBytes().empty() && OfferObjectToRules(entry))
            return true;  // the rule writes and counts it after the pass
        uint32_t errorCode = 0;
        if (m_communication->WriteObjectEntry(&entry, &errorCode)) {
            StepDeviceProgress(process, ++counter, m_pause);
        } else {
            ReportObjectError(k_ObjectErrorWrite, &entry, errorCode);
            result = false;
        }
        return true;
    });
    if (!WriteHeldEntries(process, counter, running))
        result = false;
    GrowProgressBase(process, count);
    return result;
}

bool CParameterDevice::WriteHeldEntries(CParameterProcessBase* process, int32_t& counter, const RunningFlag* running)
{
    bool result = true;
    for (const auto& rule : m_importRules) {
        if (!IsRunning(running))
            break;
        if (!rule->WriteHeld(process, counter, running))
            result = false;
    }
    ResetImportRules();
    return result;
}

bool CParameterDevice::ConvertObjectDictionary(CObjectDictionary& dictionary, SVersionRecord fileVersion)
{
    return ConvertByChain(fileVersion, [&dictionary](CParameterDataConverter& converter, int32_t direction) {
        return converter.ConvertObjectDictionary(dictionary, direction);
    });
}

bool CParameterDevice::ConvertByChain(const SVersionRecord& fileVersion, const ConverterStep& convert)
{
    SVersionRecord deviceVersion;
    uint32_t errorCode = 0;
    if (m_communication == nullptr ||
        !m_communication->GetVersion(&deviceVersion.softwareVersion, &deviceVersion.hardwareVersion,
                                     &deviceVersion.applicationNumber, &deviceVersion.applicationVersion, &errorCode)) {
        // The device did not answer: its failure, with its code, not one of the file.
        ReportVersionReadError(errorCode);
        return false;
    }
    CParameterDataConverterQueue queue;
    if (!FindConverterQueue(fileVersion, deviceVersion, queue))
        return true;  // nothing to convert
    if (m_reportHandling != nullptr)
        m_reportHandling->SetVersions(fileVersion.softwareVersion, deviceVersion.softwareVersion);
    for (CParameterDataConverter* converter : queue.GetConverters()) {
        if (!convert(*converter, queue.GetDirection())) {
            ReportProcessError(FormatText("%s (software version 0x%.4X of the file into 0x%.4X of the device)",
                                          GetParameterFileText(kTextFailedConvertingParameters),
                                          fileVersion.softwareVersion, deviceVersion.softwareVersion));
            return false;
        }
    }
    return true;
}

bool CParameterDevice::FindConverterQueue(const SVersionRecord& start, const SVersionRecord& target,
                                          CParameterDataConverterQueue& queue) const
{
    std::vector<std::unique_ptr<CParameterDataConverterQueue>> candidates;
    if (!BuildConverterQueues(start, target, candidates) || candidates.empty())
        return false;
    const CParameterDataConverterQueue* shortest = candidates.front().get();
    for (const auto& candidate : candidates) {
        if (candidate->GetConverters().size() < shortest->GetConverters().size())
            shortest = candidate.get();
    }
    queue.Assign(*shortest);
    return true;
}

bool CParameterDevice::BuildConverterQueues(const SVersionRecord& start, const SVersionRecord& target,
                                            std::vector<std::unique_ptr<CParameterDataConverterQueue>>& queues) const
{
    queues.clear();
    std::vector<CParameterDataConverter*> nearest;
    int64_t nearestDistance = 0x7FFFFFFF;
    for (const auto& converter : m_dataConverters) {
        SVersionRecord stepStart;
        SVersionRecord stepEnd;
        if (!converter->GetStep(start.softwareVersion, target.softwareVersion, stepStart, stepEnd))
            continue;
        // A step that does not move would make the search run forever.
        if (stepEnd.softwareVersion == start.softwareVersion)
            continue;
        const int64_t distance = std::llabs(int64_t(stepStart.softwareVersion) - int64_t(start.softwareVersion));
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest.assign(1, converter.get());
        } else if (distance == nearestDistance) {
            nearest.push_back(converter.get());
        }
    }
    if (nearest.empty())
        return false;
    const int32_t direction =
        start.softwareVersion > target.softwareVersion ? k_ConvertDownward : k_ConvertUpward;
    for (CParameterDataConverter* converter : nearest) {
        SVersionRecord stepStart;
        SVersionRecord stepEnd;
        converter->GetStep(start.softwareVersion, target.softwareVersion, stepStart, stepEnd);
        std::vector<std::unique_ptr<CParameterDataConverterQueue>> rest;
        if (BuildConverterQueues(stepEnd, target, rest) && !rest.empty()) {
            for (auto& chain : rest) {
                chain->PushFront(converter);
                queues.push_back(std::move(chain));
            }
        } else {
            auto chain = std::make_unique<CParameterDataConverterQueue>();
            chain->PushBack(converter);
            chain->SetDirection(direction);
            queues.push_back(std::move(chain));
        }
    }
    return true;
}

bool CParameterDevice::WriteParameterDictionary(CParameterProcessBase* process, CParameterDictionary& dictionary,
                                                const RunningFlag* running)
{
    int32_t count = 0;
    if (process == nullptr || !CountPersistentParameters(process, dictionary, count))
        return false;
    PostDeviceProgress(process, k_WritingParametersText);
    bool result = true;
    int32_t counter = 0;
    ForEachPersistentParameter(dictionary, [&](CParameterEntry& entry) {
        if (!IsRunning(running)) {
            result = false;
            return false;
        }
        bool taken = false;
        if (!WriteParameter(entry, taken))
            result = false;
        else if (!taken)
            StepDeviceProgress(process, ++counter, m_pause);
        return true;
    });
    if (!WriteHeldEntries(process, counter, running))
        result = false;
    GrowProgressBase(process, count);
    return result;
}

bool CParameterDevice::WriteWritableParameters(CParameterProcessBase* process, CParameterDictionary& fileDictionary,
                                               const CParameterDictionary& descriptionDictionary,
                                               const RunningFlag* running)
{
    int32_t count = 0;
    if (process == nullptr || !CountPersistentParameters(process, fileDictionary, count))
        return false;
    PostDeviceProgress(process, k_WritingParametersText);
    bool result = true;
    int32_t counter = 0;
    ForEachPersistentParameter(fileDictionary, [&](CParameterEntry& entry) {
        const CParameterEntryBase* found = descriptionDictionary.FindEntryByIndex(entry.m_index, entry.m_subIndex);
        const auto* description = found != nullptr && found->IsClass(kParameterEntryClass)
                                      ? static_cast<const CParameterEntry*>(found)
                                      : nullptr;
        if (description == nullptr ||
            (description->m_access.m_code != k_AccessWrite && description->m_access.m_code != k_AccessReadWrite)) {
            StepDeviceProgress(process, ++counter, m_pause);
            return true;
        }
        if (!IsRunning(running)) {
            result = false;
            return false;
        }
        if (m_communication == nullptr) {
            result = false;
            return true;
        }
        if (OfferParameterToRules(entry, true))
            return true;
        uint32_t errorCode = 0;
        if (m_communication->WriteParameterEntry(&entry, &errorCode)) {
            StepDeviceProgress(process, ++counter, m_pause);
        } else {
            ReportParameterError(k_ObjectErrorWrite, &entry, errorCode);
            result = false;
        }
        return true;
    });
    if (!WriteHeldEntries(process, counter, running))
        result = false;
    GrowProgressBase(process, count);
    return result;
}

bool CParameterDevice::ReadParameter(CParameterEntry& entry)
{
    if (m_communication == nullptr)
        return false;
    uint32_t errorCode = 0;
    if (m_communication->ReadParameterEntry(&entry, &errorCode))
        return true;
    ReportParameterError(k_ObjectErrorRead, &entry, errorCode);
    return false;
}

bool CParameterDevice::WriteParameter(CParameterEntry& entry, bool& taken)
{
    if (m_communication == nullptr)
        return false;
    if (OfferParameterToRules(entry, false)) {
        taken = true;
        return true;
    }
    taken = false;
    return WriteParameterNow(entry);
}

bool CParameterDevice::WriteParameterNow(CParameterEntry& entry)
{
    if (m_communication == nullptr)
        return false;
    uint32_t errorCode = 0;
    if (m_communication->WriteParameterEntry(&entry, &errorCode))
        return true;
    ReportParameterError(k_ObjectErrorWrite, &entry, errorCode);
    return false;
}

bool CParameterDevice::RestoreDefaultParameters(CParameterProcessBase* process, bool showMessages)
{
    if (m_communication == nullptr)
        return false;
    PostDeviceProgress(process, k_RestoringText);
    uint32_t errorCode = 0;
    if (m_communication->Restore(&errorCode))
        return m_communication->SearchCommunication(showMessages);
    if (showMessages)
        ShowMessageDialog(k_ErrorDialog, k_RestoreFailedText);
    return false;
}

bool CParameterDevice::ResetAndRecover(uint32_t& errorCode)
{
    if (m_communication == nullptr)
        return false;
    Pause(k_ResetPause);
    const bool reset = m_communication->ResetDevice(&errorCode);
    // The safe state and cleared errors are asked for whatever the reset answered.
    m_communication->GotoSafeState(nullptr);
    m_communication->ClearDeviceErrors(nullptr);
    return reset;
}

bool CParameterDevice::ResetDevice()
{
    if (m_communication == nullptr)
        return false;
    uint32_t errorCode = 0;
    if (ResetAndRecover(errorCode))
        return true;
    ReportDeviceError(k_DeviceErrorRestoring, errorCode);
    return false;
}

bool CParameterDevice::StoreParameters()
{
    if (m_communication == nullptr)
        return false;
    uint32_t errorCode = 0;
    if (m_communication->Store(&errorCode))
        return true;
    ReportDeviceError(k_DeviceErrorSaving, errorCode);
    return false;
}

bool CParameterDevice::StoreAndResetDevice()
{
    if (m_communication == nullptr)
        return false;
    uint32_t errorCode = 0;
    if (m_communication->Store(&errorCode) && ResetAndRecover(errorCode))
        return true;
    ReportDeviceError(k_DeviceErrorSaving, errorCode);
    return false;
}

bool CParameterDevice::GetReportDeviceText(std::string& text) const
{
    if (m_communication == nullptr)
        return false;
    if (!m_communication->GetPresetDeviceText().empty()) {
        text = m_communication->GetPresetDeviceText();
        return true;
    }
    std::string name;
    m_communication->GetDeviceName(name);
    uint16_t nodeId = 0;
    if (m_communication->GetNodeId(nodeId) && nodeId != 0)
        text = FormatText("%s [Node %i]", name, nodeId);
    else
        text = name;
    return true;
}

bool CParameterDevice::GetDeviceNameText(std::string& text) const
{
    if (m_communication != nullptr)
        m_communication->GetDeviceName(text);
    return false;
}

bool CParameterDevice::ReportDeviceError(int kind, uint32_t errorCode) const
{
    if (m_reportHandling == nullptr || m_communication == nullptr)
        return false;
    std::string errorText;
    m_communication->GetErrorText(errorCode, errorText);
    return m_reportHandling->AddDeviceError(kind, errorText, errorCode);
}

bool CParameterDevice::ReportVersionReadError(uint32_t errorCode) const
{
    if (m_reportHandling == nullptr)
        return false;
    std::string errorText;
    if (m_communication != nullptr)
        m_communication->GetErrorText(errorCode, errorText);
    const std::string description = GetParameterFileText(kTextFailedConvertingParameters) +
                                    " (the device's version could not be read" +
                                    (errorText.empty() ? std::string() : ": " + errorText) + ")";
    return m_reportHandling->AddObjectError(k_ObjectErrorRead, k_ReportNoIndex, k_ReportNoSubIndex, std::string(),
                                            std::string(), errorCode, description);
}

bool CParameterDevice::ReportObjectError(int kind, const CObjectEntry* entry, uint32_t errorCode) const
{
    if (m_reportHandling == nullptr || m_communication == nullptr || entry == nullptr)
        return false;
    std::string valueText;
    if (kind == k_ObjectErrorWrite)
        entry->GetValueText(valueText);
    std::string errorText;
    m_communication->GetErrorText(errorCode, errorText);
    return m_reportHandling->AddObjectError(kind, entry->GetIndex(), entry->m_subIndex, entry->m_parameterName,
                                            valueText, errorCode, errorText);
}

bool CParameterDevice::ReportParameterError(int kind, CParameterEntry* entry, uint32_t errorCode) const
{
    if (m_reportHandling == nullptr || m_communication == nullptr || entry == nullptr)
        return false;
    std::string name;
    entry->GetName(name);
    const std::string valueText = kind == k_ObjectErrorWrite ? ParameterValueTextWithUnit(*entry) : std::string();
    std::string errorText;
    m_communication->GetErrorText(errorCode, errorText);
    return m_reportHandling->AddObjectError(kind, entry->m_index, entry->m_subIndex, name, valueText, errorCode,
                                            errorText);
}

bool CParameterDevice::ReportProcessError(const std::string& description) const
{
    if (m_reportHandling == nullptr)
        return false;
    return m_reportHandling->AddObjectError(k_ObjectErrorProcess, k_ReportNoIndex, k_ReportNoSubIndex, std::string(),
                                            std::string(), k_ReportNoErrorCode, description);
}

}  // namespace arvo
