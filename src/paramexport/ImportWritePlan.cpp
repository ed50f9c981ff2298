// src/paramexport/ImportWritePlan.cpp
#include "paramexport/ImportWritePlan.h"

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ImportPlanRecorder.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterProcessBase.h"
#include "util/Log.h"

#include <algorithm>
#include <set>

namespace arvo {

namespace {

constexpr const char* k_PlanWritingText = "Writing ObjectDictionary to Device";

// The level object is a local static, built on the first call and then shared by the log lines for
// written and refused steps.
const CUserDefinedMessageLevel& PlanLogLevel()
{
    static const CUserDefinedMessageLevel level("ParameterImport");
    return level;
}

void LogPlanWrite(const CImportWritePlan::SStep& step)
{
    // The level is asked first, so the step's text is put together only when the message will be
    // logged.
    if (IsLogEnabled(LogMessageType::Info, PlanLogLevel()))
        WriteLog(LogMessageType::Info, PlanLogLevel(), "Import: wrote " + CImportWritePlan::StepText(step));
}

void LogPlanRefusal(const CImportWritePlan::SStep& step, uint32_t errorCode, const std::string& errorText)
{
    if (IsLogEnabled(LogMessageType::Error, PlanLogLevel()))
        WriteLog(LogMessageType::Error, PlanLogLevel(),
                 "Import: refused " + CImportWritePlan::StepText(step) +
                     FormatEntryText(", error 0x%.8X ", errorCode) + errorText);
}

// The value as the wire carries it: a Boolean's low byte, every other value as it is held.
std::vector<uint8_t> PlanWireValue(const CObjectEntry& entry)
{
    std::vector<uint8_t> bytes = entry.GetValueBytes();
    // A width of 0 means the type has no fixed size, and the bytes stay as held. The value is only
    // cut, never padded: a Boolean held as 01 00 becomes 01, while a value that is too short stays
    // short and is left to AddStep to report.
    const uint32_t width = GetDataTypeSizeOf(entry.m_dataType);
    if (width != 0 && bytes.size() > width)
        bytes.resize(width);
    return bytes;
}

}  // namespace

// Swaps the device's wrapper for the recorder during one write pass. True means only that the pass
// was not stopped: a plan with problems also gives true, so the caller has to ask IsChecked. Steps
// and problems are appended to what the plan already holds, so each run needs a fresh plan.
bool CImportWritePlan::Make(CParameterDevice& device, CObjectDictionary& dictionary, const RunningFlag* running)
{
    CExportImportCommunicationWrapperBase* wrapper = device.GetCommunication();
    if (wrapper == nullptr)
        return false;
    CImportPlanRecorder recorder(*wrapper, *this);
    m_dictionary = &dictionary;
    device.SetCommunication(&recorder);
    // Without a process the pass posts no progress and waits no pause: nothing reaches the device.
    const bool planned = device.WriteObjectDictionary(nullptr, dictionary, running);
    // The recorder is a local object, so the device must have its own wrapper back before this
    // method returns.
    device.SetCommunication(wrapper);
    m_dictionary = nullptr;
    ClearNote();
    // A pass that fails without naming a problem would otherwise leave the plan looking checked.
    // After a stop nothing is filed, since the stop itself may be why the pass failed. Index
    // 0xFFFF stands for no object, and ProblemText then gives the text alone.
    if (!planned && m_problems.empty() && IsRunning(running))
        AddProblem(0xFFFF, 0xFF, std::string(), "an import rule found no way to write what it holds");
    return IsRunning(running);
}

void CImportWritePlan::AddStep(const CObjectEntry& entry)
{
    const uint32_t width = GetDataTypeSizeOf(entry.m_dataType);
    // A Boolean is held in two bytes although only its low byte goes out, so its expected length
    // differs from its type's width.
    const size_t expected = entry.m_dataType == kObjBoolean ? 2 : width;
    const size_t held = entry.GetValueBytes().size();
    // A wrong length does not keep the step out of the plan, but the problem makes Write refuse
    // the whole plan. Two bytes held for a four-byte type give "its value has 2 bytes, its type
    // 4".
    if (width != 0 && held != expected)
        AddProblem(entry.GetIndex(), entry.m_subIndex, entry.m_parameterName,
                   FormatEntryText("its value has %zu bytes, its type %zu", held, expected));
    // The step owns a copy, so later changes to the dictionary's entry do not reach the plan.
    auto copy = std::make_shared<CObjectEntry>();
    copy->Copy(entry);
    m_steps.push_back(SStep{EStep::Object, entry.GetIndex(), entry.m_subIndex, PlanWireValue(entry), m_note, copy});
}

void CImportWritePlan::AddSafeState()
{
    SStep step;
    step.kind = EStep::SafeState;
    // Group and refusal come from the current note and only the reason is replaced. The step has
    // no entry, so code that handles steps must look at the kind before using it.
    step.note = m_note;
    step.note.reason = "the safe state after an input/output configuration";
    m_steps.push_back(std::move(step));
}

void CImportWritePlan::AddProblem(uint16_t index, uint8_t subIndex, const std::string& name, const std::string& text,
                                  uint32_t errorCode, bool reported)
{
    m_problems.push_back({index, subIndex, name, text, errorCode, reported});
}

bool CImportWritePlan::WriteStep(CParameterDevice& device, const SStep& step)
{
    CExportImportCommunicationWrapperBase* wrapper = device.GetCommunication();
    if (wrapper == nullptr)
        return false;
    if (step.kind == EStep::SafeState) {
        uint32_t ignored = 0;
        (void)wrapper->GotoSafeState(&ignored);  // its answer changes nothing, as in the rule
        return true;
    }
    uint32_t errorCode = 0;
    if (wrapper->WriteObjectEntry(step.entry.get(), &errorCode)) {
        LogPlanWrite(step);
        // Counted only after an accepted object write: a safe state, a skipped step or an accepted
        // refusal does not count, and a value written by fallback counts once.
        ++m_written;
        return true;
    }
    std::string errorText;
    wrapper->GetErrorText(errorCode, errorText);
    // The fallback is tried before the refusal is judged, so a step that accepts refusals still
    // gets its second value written if it has one.
    if (step.note.fallback) {
        SStep fallback = step;
        fallback.entry = std::make_shared<CObjectEntry>();
        fallback.entry->Copy(*step.entry);
        fallback.entry->SetValue(step.note.fallback->data(), static_cast<uint32_t>(step.note.fallback->size()));
        fallback.value = PlanWireValue(*fallback.entry);
        // Without this reset the call below would repeat itself for as long as the device refuses.
        // The fallback must also succeed, even where the first refusal would have been accepted.
        fallback.note.fallback.reset();
        fallback.note.refusal = ERefusal::Fails;
        return WriteStep(device, fallback);
    }
    if (step.note.refusal == ERefusal::Accepted)
        return true;
    LogPlanRefusal(step, errorCode, errorText);
    device.ReportObjectError(CParameterDevice::k_ObjectErrorWrite, step.entry.get(), errorCode);
    return false;
}

bool CImportWritePlan::Write(CParameterDevice& device, CParameterProcessBase* process, CObjectDictionary& dictionary,
                             const RunningFlag* running)
{
    // Reset before the check, so a plan that is refused reports no written steps from an earlier
    // run.
    m_written = 0;
    if (!IsChecked())
        return false;
    int32_t count = 0;
    CountDictionaryEntries(process, dictionary, true, count);
    PostDeviceProgress(process, k_PlanWritingText);
    bool result = true;
    std::set<uint32_t> refusedGroups;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        // A stop leaves the steps already written in the device; nothing is taken back.
        if (!IsRunning(running))
            return false;
        const SStep& step = m_steps[i];
        // Group 0 steps are always tried. If a step of group 3 is refused, later steps of group 3
        // are passed over while those of other groups go on.
        if (step.note.group == 0 || refusedGroups.count(step.note.group) == 0) {
            if (!WriteStep(device, step)) {
                result = false;
                if (step.note.group != 0)
                    refusedGroups.insert(step.note.group);
            }
        }
        // Steps and writable entries are counted separately, so the position is capped: with 12
        // steps and 10 entries it stays at 10 from the tenth step on. Skipped steps advance it
        // too.
        StepDeviceProgress(process, std::min<int32_t>(static_cast<int32_t>(i) + 1, count), device.GetPause());
    }
    // With fewer steps than entries the loop ends short of the count, so the position is moved to
    // the end here.
    SetDeviceProgressPosition(process, count);
    if (process != nullptr && count > 0)
        process->SetStepBase(process->GetStepBase() + static_cast<uint32_t>(count));
    return result;
}

std::string CImportWritePlan::StepText(const SStep& step)
{
    if (step.kind == EStep::SafeState)
        return "safe state: " + step.note.reason;
    std::string value;
    // Runs from the last byte to the first, so a little-endian value reads as a number: bytes 10
    // 27 give 0x2710. An empty value skips the loop and prints as "0x (0 bytes)".
    for (size_t i = step.value.size(); i-- > 0;)
        value += FormatEntryText("%.2X", step.value[i]);
    return FormatEntryText("0x%.4X/%u := 0x%s (%zu byte%s): %s", step.index, step.subIndex, value.c_str(),
                           step.value.size(), step.value.size() == 1 ? "" : "s", step.note.reason.c_str());
}

std::string CImportWritePlan::ProblemText(const SProblem& problem)
{
    if (problem.index == 0xFFFF)
        return problem.text;
    std::string text = FormatEntryText("object 0x%.4X/%u", problem.index, problem.subIndex);
    if (!problem.name.empty())
        text += " \"" + problem.name + "\"";
    return text + ": " + problem.text;
}

}  // namespace arvo
