// src/paramexport/ImportPlanRecorder.cpp
#include "paramexport/ImportPlanRecorder.h"

#include "dictionary/ObjectEntry.h"
#include "paramexport/ImportWritePlan.h"

#include <cstring>

namespace arvo {

namespace {

// A number type of the width, for a raw write that names no entry.
uint32_t RecordedTypeOfWidth(uint32_t size)
{
    // A 2-byte write is recorded as kObjUInt16; a width without a case of its own, 4 included,
    // gets kObjUInt32.
    switch (size) {
    case 1: return kObjUInt8;
    case 2: return kObjUInt16;
    default: return kObjUInt32;
    }
}

}  // namespace

CImportPlanRecorder::CImportPlanRecorder(CExportImportCommunicationWrapperBase& device, CImportWritePlan& plan)
    : m_device(device), m_plan(plan)
{
    // GetPresetDeviceText is not virtual and reads the recorder's own member, so the text is
    // copied; a later change at the device is not followed. Device and plan are held by reference
    // and must outlive the recorder.
    SetPresetDeviceText(device.GetPresetDeviceText());
}

CImportWritePlan* CImportPlanRecorder::PlanOf(CExportImportCommunicationWrapperBase* wrapper)
{
    // A null wrapper also gives null here, as dynamic_cast passes it through.
    auto* recorder = dynamic_cast<CImportPlanRecorder*>(wrapper);
    return recorder != nullptr ? &recorder->m_plan : nullptr;
}

bool CImportPlanRecorder::SetLayerParameterStack(const CLayerParameterStack& stack)
{
    return m_device.SetLayerParameterStack(stack);
}

bool CImportPlanRecorder::ClearLayerParameterStack()
{
    return m_device.ClearLayerParameterStack();
}

bool CImportPlanRecorder::ReadObjectEntry(CObjectEntry* entry, uint32_t* errorCode)
{
    // A local code lets the plan have it even when the caller passes no errorCode. The read goes
    // to the device, which has received none of the recorded writes, so an object with a planned
    // change still reads its old value.
    uint32_t code = 0;
    const bool answered = m_device.ReadObjectEntry(entry, &code);
    if (entry != nullptr && entry->IsReadable())
        m_plan.AddRead({entry->GetIndex(), entry->m_subIndex, answered, code, entry->GetValueBytes()});
    if (errorCode != nullptr)
        *errorCode = code;
    return answered;
}

bool CImportPlanRecorder::ReadObject(uint16_t index, uint8_t subIndex, void* buffer, uint32_t size,
                                     uint32_t* errorCode)
{
    uint32_t code = 0;
    const bool answered = m_device.ReadObject(index, subIndex, buffer, size, &code);
    std::vector<uint8_t> value;
    if (answered && buffer != nullptr)
        value.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
    // Failed reads are recorded too, with an empty value; a successful one is recorded with all
    // size bytes, padding included.
    m_plan.AddRead({index, subIndex, answered, code, std::move(value)});
    if (errorCode != nullptr)
        *errorCode = code;
    return answered;
}

bool CImportPlanRecorder::WriteObjectEntry(CObjectEntry* entry, uint32_t* /*errorCode*/)
{
    if (entry == nullptr)
        return false;
    // The device wrapper skips the same entries with true. The error code is not written here, so
    // a caller that tests it must set it to 0 first.
    if (!entry->IsWritable() || entry->GetValueBytes().empty())
        return true;
    m_plan.AddStep(*entry);
    return true;
}

bool CImportPlanRecorder::WriteObject(uint16_t index, uint8_t subIndex, const void* data, uint32_t size,
                                      uint32_t* /*errorCode*/)
{
    if (data == nullptr || size == 0)
        return false;
    CObjectEntry entry;
    entry.m_index = index;
    entry.m_subIndex = subIndex;
    entry.SetDataType(RecordedTypeOfWidth(size));
    // WriteObjectEntry skips an entry that is not writable, so this one is marked writable.
    entry.SetAccessTypeText("rw");
    entry.SetValue(static_cast<const uint8_t*>(data), size);
    m_plan.AddStep(entry);
    return true;
}

bool CImportPlanRecorder::ReadParameterEntry(CParameterEntry* entry, uint32_t* errorCode)
{
    return m_device.ReadParameterEntry(entry, errorCode);
}

bool CImportPlanRecorder::WriteParameterEntry(CParameterEntry* /*entry*/, uint32_t* /*errorCode*/)
{
    return Refuse("a parameter entry's write");
}

bool CImportPlanRecorder::Restore(uint32_t* /*errorCode*/)
{
    return Refuse("a restore of the defaults");
}

bool CImportPlanRecorder::Store(uint32_t* /*errorCode*/)
{
    return Refuse("a store");
}

bool CImportPlanRecorder::ResetDevice(uint32_t* /*errorCode*/)
{
    return Refuse("a reset");
}

bool CImportPlanRecorder::ClearDeviceErrors(uint32_t* /*errorCode*/)
{
    return Refuse("a clearing of the device's errors");
}

bool CImportPlanRecorder::GotoSafeState(uint32_t* /*errorCode*/)
{
    // Recorded instead of sent: the device stays in its present state while the plan is made.
    m_plan.AddSafeState();
    return true;
}

bool CImportPlanRecorder::SearchCommunication(bool showMessages)
{
    return m_device.SearchCommunication(showMessages);
}

bool CImportPlanRecorder::Refuse(const char* what)
{
    // The phrase passed in begins the sentence, as in "a store has no place in a write plan". The
    // problem stays in the plan even when a caller ignores the false.
    m_plan.AddProblem(0xFFFF, 0xFF, std::string(), std::string(what) + " has no place in a write plan");
    return false;
}

}  // namespace arvo
