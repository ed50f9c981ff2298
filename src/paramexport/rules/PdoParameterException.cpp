// src/paramexport/rules/PdoParameterException.cpp
#include "paramexport/rules/PdoParameterException.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ImportPlanRecorder.h"
#include "paramexport/ImportWritePlan.h"

#include <algorithm>

namespace arvo {

namespace {

// Writes each PDO in the order a CANopen device accepts: the PDO made invalid through its COB-ID,
// its communication parameters, its mapping, and the COB-ID again at the end. TakeObject gathers
// the entries into one record per mapping object, and WriteHeld then writes the records in turn
// and forgets them. When the communication records a plan, the same path also leaves notes and
// problems in that plan. The EtherCAT sync manager rule reuses the gathering and the count
// protocol, without the COB-ID steps.
constexpr uint8_t k_CobIdSubIndex = 1;
constexpr uint32_t k_PdoInvalid = 0x80000000;  // bit 31 of a COB-ID: the PDO does not exist
// A PDO's communication object lies this far below its mapping object.
constexpr uint16_t k_CommunicationToMapping = k_Cia301_RpdoMappingFirst - k_Cia301_RpdoCommunicationFirst;

void SetPdoFourByteNumber(CObjectEntry& entry, uint32_t value)
{
    // The temporary vector lives until the end of the statement, so the pointer stays valid during
    // the call.
    entry.SetValue(FourByteValue(value).data(), 4);
}

}  // namespace

CPdoParameterException::CPdoMappingException::CPdoMappingException(uint16_t index,
                                                                   CExportImportCommunicationWrapperBase* wrapper,
                                                                   const CParameterException* owner)
    : m_index(index), m_communication(wrapper), m_owner(owner)
{
}

CPdoParameterException::CPdoMappingException::~CPdoMappingException() = default;

const CObjectEntry* CPdoParameterException::CPdoMappingException::FindCountEntry() const
{
    for (const CObjectEntry* entry : m_entries) {
        if (entry->GetIndex() == m_index && entry->m_subIndex == 0)
            return entry;
    }
    return nullptr;
}

bool CPdoParameterException::CPdoMappingException::WriteOne(CObjectEntry& entry) const
{
    uint32_t errorCode = 0;
    if (m_communication->WriteObjectEntry(&entry, &errorCode))
        return true;
    m_owner->ReportObjectError(&entry, errorCode);
    return false;
}

// Labels the write that follows, under the group Write has set. It has no effect unless a plan is
// being made.
void CPdoParameterException::CPdoMappingException::Note(const std::string& reason) const
{
    if (CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication))
        plan->SetNote({reason, m_group, CImportWritePlan::ERefusal::Fails, std::nullopt});
}

std::string CPdoParameterException::CPdoMappingException::PdoName() const
{
    // The TPDO mappings lie above the RPDO mappings, so one comparison tells the direction.
    // Numbers count from 1: 0x1601 is RPDO 2 and 0x1A02 is TPDO 3.
    if (m_index >= k_Cia301_TpdoMappingFirst)
        return FormatEntryText("TPDO %u", static_cast<unsigned>(m_index - k_Cia301_TpdoMappingFirst + 1));
    return FormatEntryText("RPDO %u", static_cast<unsigned>(m_index - k_Cia301_RpdoMappingFirst + 1));
}

bool CPdoParameterException::CPdoMappingException::WriteByCount(CParameterProcessBase* process, int32_t& progress,
                                                                 const RunningFlag* running,
                                                                 const std::string& name) const
{
    const CObjectEntry* countEntry = FindCountEntry();
    // Without a count the protocol below writes none of the entries and returns false, though it
    // still steps the progress for each. The problem tells the plan's reader why.
    if (countEntry == nullptr) {
        if (CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication))
            plan->AddProblem(m_index, 0, std::string(), "the file gives entries of the mapping and not its count");
    }
    bool clearing = false;  // the count's first write: the mapping cleared
    return WriteByCountProtocol<CObjectEntry>(
        countEntry, m_entries,
        [&](CObjectEntry& count) {
            clearing = true;
            count.SetValueText("0");
            return true;
        },
        [&](CObjectEntry& entry) {
            // The flag tells the two writes of sub-index 0 apart. A mapping of two entries on RPDO
            // 1 is noted as "RPDO 1 mapping cleared", "RPDO 1 mapping entry" twice and "RPDO 1
            // mapping count".
            Note(name + (clearing ? " cleared" : entry.m_subIndex == 0 ? " count" : " entry"));
            clearing = false;
            return WriteOne(entry);
        },
        process, progress, running);
}

// Settles how Write treats the COB-ID. With both numbers set, `invalid` is written before the
// other objects and `last` after them; with both empty and a true result, the COB-ID is left alone
// and the rest is still written. False means the COB-ID could not be learned, and Write then
// writes nothing of this PDO.
bool CPdoParameterException::CPdoMappingException::FindCobId(std::optional<uint32_t>& invalid,
                                                             std::optional<uint32_t>& last, CObjectEntry& cobId) const
{
    const uint16_t communicationIndex = static_cast<uint16_t>(m_index - k_CommunicationToMapping);
    for (const CObjectEntry* entry : m_communicationEntries) {
        if (entry->m_subIndex == k_CobIdSubIndex) {
            cobId.Copy(*entry);
            last = FourBytes(entry->GetValueBytes());
            // 0x00000201 from the file becomes 0x80000201 for the time of the changes. If the
            // file's own value has bit 31 set, both numbers are equal and the PDO stays invalid at
            // the end.
            invalid = *last | k_PdoInvalid;
            return true;
        }
    }
    CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication);
    const CObjectDictionary* dictionary = plan != nullptr ? plan->GetDictionary() : nullptr;
    const CObjectEntry* given = dictionary != nullptr ? dictionary->FindEntry(communicationIndex, k_CobIdSubIndex)
                                                      : nullptr;
    // Only a plan can supply the dictionary; without one `given` is null and the device is always
    // asked.
    if (given != nullptr && !given->IsWritable())
        return true;  // the file keeps the COB-ID: the mapping goes as the device takes it
    uint8_t bytes[4] = {};
    uint32_t errorCode = 0;
    if (!m_communication->ReadObject(communicationIndex, k_CobIdSubIndex, bytes, sizeof bytes, &errorCode)) {
        if (errorCode == k_Error_SdoObjectDoesNotExist)
            return true;  // a device without the PDO's communication object
        if (plan != nullptr)
            plan->AddProblem(communicationIndex, k_CobIdSubIndex, std::string(),
                             FormatEntryText("the %s's COB-ID, read before the PDO is made invalid, is not "
                                             "answered (error 0x%.8X)",
                                             PdoName().c_str(), errorCode));
        // The PDO must not be made invalid when the value to put back afterwards is unknown.
        return false;
    }
    const uint32_t held = FourBytes(std::vector<uint8_t>(bytes, bytes + 4));
    // The file has no entry to copy here, so one is built by hand to carry both COB-ID writes.
    cobId.Reset();
    cobId.m_index = communicationIndex;
    cobId.m_subIndex = k_CobIdSubIndex;
    cobId.SetDataType(kObjUInt32);
    cobId.SetAccessTypeText("rw");
    cobId.SetParameterName("COB-ID");
    // A PDO the device already holds as invalid needs neither write: both numbers stay empty and
    // it remains invalid.
    if ((held & k_PdoInvalid) == 0) {
        invalid = held | k_PdoInvalid;
        last = held;
    }
    return true;
}

bool CPdoParameterException::CPdoMappingException::Write(CParameterProcessBase* process, int32_t& progress,
                                                         const RunningFlag* running) const
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication);
    // Has to come before the first Note, which files its text under this group; each PDO gets a
    // group of its own.
    m_group = plan != nullptr ? plan->NewGroup() : 0;
    const std::string name = PdoName();
    std::optional<uint32_t> invalid;
    std::optional<uint32_t> last;
    CObjectEntry cobId;
    bool result = FindCobId(invalid, last, cobId);
    const bool cobIdFromFile = std::any_of(m_communicationEntries.begin(), m_communicationEntries.end(),
                                           [](const CObjectEntry* entry) { return entry->m_subIndex == k_CobIdSubIndex; });
    // CiA 301 has a PDO made invalid before its mapping is changed, so this write precedes all
    // others, and its refusal stops the rest.
    if (result && invalid && IsRunning(running)) {
        Note(name + " made invalid");
        SetPdoFourByteNumber(cobId, *invalid);
        result = WriteOne(cobId);
    }
    for (CObjectEntry* entry : m_communicationEntries) {
        // Sub-index 1 is left out because writing it here could make the PDO valid again before
        // its mapping is complete.
        if (entry->m_subIndex == k_CobIdSubIndex)
            continue;
        Note(name + " communication parameter");
        if (result && IsRunning(running))
            result = WriteOne(*entry);
        // The step is counted even when the write was skipped, since the progress follows the
        // entries held and not the writes done.
        PostPosition(process, ++progress);
    }
    // A file may give only communication parameters. WriteByCount would then find no count and
    // report a failure, so it is not called.
    if (!m_entries.empty() && result)
        result = WriteByCount(process, progress, running, name + " mapping");
    // Comes last and only after success: following a refusal or a stop, a PDO already made invalid
    // stays so and does not run on a half-written mapping.
    if (last && result && IsRunning(running)) {
        Note(name + (cobIdFromFile ? " COB-ID as the file gives it" : " COB-ID as the device held it"));
        SetPdoFourByteNumber(cobId, *last);
        result = WriteOne(cobId);
    }
    // The file's COB-ID is written twice but held once, so it counts one step; one read from the
    // device counts none. COB-ID, one other parameter, a count and two mapping entries make 1 + 3
    // + 1 = 5 steps.
    if (cobIdFromFile)
        PostPosition(process, ++progress);
    // Otherwise later writes would carry this PDO's last note.
    if (plan != nullptr)
        plan->ClearNote();
    return result;
}

CPdoParameterException::~CPdoParameterException() = default;

bool CPdoParameterException::IsMappingObject(uint16_t index)
{
    return (index >= k_Cia301_RpdoMappingFirst && index <= k_Cia301_RpdoMappingLast) ||
           (index >= k_Cia301_TpdoMappingFirst && index <= k_Cia301_TpdoMappingLast);
}

// Each range ends where the mapping objects begin, so it covers 0x1400 to 0x15FF and 0x1800 to
// 0x19FF.
bool CPdoParameterException::IsCommunicationObject(uint16_t index)
{
    return (index >= k_Cia301_RpdoCommunicationFirst && index < k_Cia301_RpdoMappingFirst) ||
           (index >= k_Cia301_TpdoCommunicationFirst && index < k_Cia301_TpdoMappingFirst);
}

// Brings both halves of a PDO to one record: 0x1800 and 0x1A00 both give 0x1A00. An index outside
// the communication ranges is returned unchanged.
uint16_t CPdoParameterException::RecordIndex(uint16_t index) const
{
    return IsCommunicationObject(index) ? static_cast<uint16_t>(index + k_CommunicationToMapping) : index;
}

std::unique_ptr<CPdoParameterException::CPdoMappingException> CPdoParameterException::CreateRecord(uint16_t index)
{
    // The record copies the communication pointer now, so SetCommunication must come before the
    // first TakeObject; a record made with null fails in Write.
    return std::make_unique<CPdoMappingException>(index, m_communication, this);
}

bool CPdoParameterException::Reset()
{
    m_records.clear();
    m_count = 0;
    return true;
}

bool CPdoParameterException::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || !TakesObject(entry->GetIndex()))
        return false;
    const uint16_t recordIndex = RecordIndex(entry->GetIndex());
    CPdoMappingException* record = nullptr;
    for (const auto& candidate : m_records) {
        if (candidate->GetIndex() == recordIndex) {
            record = candidate.get();
            break;
        }
    }
    if (record == nullptr) {
        // Records stand in the order their PDOs first appear, which is also the order they are
        // written in.
        m_records.push_back(CreateRecord(recordIndex));
        record = m_records.back().get();
    }
    // RecordIndex shifts only communication objects, so a differing index marks the entry as one.
    // The record keeps pointers, and the entries must live until WriteHeld is done.
    if (recordIndex != entry->GetIndex())
        record->AddCommunicationEntry(entry);
    else
        record->AddEntry(entry);
    ++m_count;
    return true;
}

bool CPdoParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running)
{
    // A failed record does not stop those after it; it only makes the result false.
    return WriteRecords(m_records, process, progress, running);
}

CEtherCATSyncManagerException::CSyncManagerChannelException::~CSyncManagerChannelException() = default;

bool CEtherCATSyncManagerException::CSyncManagerChannelException::Write(CParameterProcessBase* process,
                                                                        int32_t& progress,
                                                                        const RunningFlag* running) const
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    // An assignment object has no COB-ID to switch off, so the count protocol alone is enough:
    // count 0, the entries, then the file's count.
    const bool result =
        WriteByCount(process, progress, running, FormatEntryText("assignment 0x%.4X", static_cast<unsigned>(GetIndex())));
    if (CImportWritePlan* plan = CImportPlanRecorder::PlanOf(m_communication))
        plan->ClearNote();
    return result;
}

CEtherCATSyncManagerException::~CEtherCATSyncManagerException() = default;

// TakeObject gets its records here, so gathering and counting stay the same and only the way a
// record is written differs.
std::unique_ptr<CPdoParameterException::CPdoMappingException> CEtherCATSyncManagerException::CreateRecord(
    uint16_t index)
{
    return std::make_unique<CSyncManagerChannelException>(index, m_communication, this);
}

}  // namespace arvo
