// src/paramexport/rules/InputOutputParameterException.cpp
#include "paramexport/rules/InputOutputParameterException.h"

#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

#include <algorithm>

namespace arvo {

namespace {

// Writes input and output assignments in an order that keeps two sub-entries of an object from
// claiming the same assignment on the way. The rules take entries out of the write pass and group
// them into one record per object index; the records do the writing later. The two-byte scheme
// moves a conflicting sub-entry to a free value, while the one-byte and parameter schemes unassign
// first and assign afterwards. A record receives the wrapper when its first entry is taken, so the
// wrapper must be set before that.
constexpr uint16_t k_HighestAssignment = 15;
constexpr uint32_t k_Unsigned8 = 5;

bool Contains(const std::vector<uint16_t>& objects, uint16_t index)
{
    return std::find(objects.begin(), objects.end(), index) != objects.end();
}

// A copy can take the controller's value or a temporary one without touching the file's entry,
// which is still to be written.
std::unique_ptr<CObjectEntry> CopyOf(const CObjectEntry& entry)
{
    auto copy = std::make_unique<CObjectEntry>();
    copy->Copy(entry);
    return copy;
}

// The copy with the controller's value; none when the controller does not answer.
std::unique_ptr<CObjectEntry> ReadFromDevice(CExportImportCommunicationWrapperBase& wrapper, const CObjectEntry& entry)
{
    std::unique_ptr<CObjectEntry> copy = CopyOf(entry);
    uint32_t errorCode = 0;
    if (!wrapper.ReadObjectEntry(copy.get(), &errorCode))
        return nullptr;
    return copy;
}

// Writes an entry and files a refusal with the owning rule; true when written.
bool WriteReported(CExportImportCommunicationWrapperBase& wrapper, const CParameterException& owner,
                   CObjectEntry& entry)
{
    uint32_t errorCode = 0;
    if (wrapper.WriteObjectEntry(&entry, &errorCode))
        return true;
    owner.ReportObjectError(&entry, errorCode);
    return false;
}

// Declared here for the records below; the body needs a class derived from the rules' base and
// stands at the end of the file.
bool PostAt(CParameterProcessBase* process, int32_t position);

}  // namespace

// --- two-byte scheme ------------------------------------------------------------------------

CInputOutputParameterException::CInputOutputConfigurationException::CInputOutputConfigurationException(
    uint16_t index, CExportImportCommunicationWrapperBase* wrapper, CInputOutputParameterException* owner)
    : m_index(index), m_communication(wrapper), m_owner(owner)
{}

CInputOutputParameterException::CInputOutputConfigurationException::~CInputOutputConfigurationException() = default;

void CInputOutputParameterException::CInputOutputConfigurationException::ClearDeviceValues()
{
    m_mirror.clear();
}

// Makes the value of the given entry free on the controller before it is written. Another
// sub-entry that holds the value, according to the mirror, is moved to the lowest unused one. If
// sub-index 1 is to become 3 while the mirror shows 2, 3 and 0 for sub-indices 1 to 3, then 0 is
// taken, 1 is free, and sub-index 2 is written as 1.
bool CInputOutputParameterException::CInputOutputConfigurationException::FreeValue(const CObjectEntry& entry)
{
    for (const std::unique_ptr<CObjectEntry>& holder : m_mirror) {
        // The entry's own sub-index is no conflict, as its value is about to be overwritten.
        if (holder->IsSameObject(entry) || holder->GetValueBytes() != entry.GetValueBytes())
            continue;
        if (m_communication == nullptr || m_owner == nullptr)
            return false;
        uint16_t value = 0;
        const auto taken = [&](uint16_t v) {
            return std::any_of(m_mirror.begin(), m_mirror.end(),
                               [&](const std::unique_ptr<CObjectEntry>& copy) { return TwoByteValue(*copy) == v; });
        };
        // The holder's present value is in the mirror too, so the search cannot hand back the very
        // value that has to be freed. Ending at 16 means that 0 to 15 are all in use.
        while (value <= k_HighestAssignment && taken(value))
            ++value;
        if (value > k_HighestAssignment)
            return false;  // every assignment value is in use
        SetTwoBytes(*holder, value);
        if (!WriteReported(*m_communication, *m_owner, *holder))
            return false;
    }
    return true;
}

bool CInputOutputParameterException::CInputOutputConfigurationException::Write(CParameterProcessBase* process,
                                                                               int32_t& position)
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    ClearDeviceValues();
    // The mirror has to be complete before the first write, because a conflict may lie with a
    // sub-entry that comes later in the file.
    for (const CObjectEntry* entry : m_entries) {
        // A sub-entry the controller does not answer for stays out: its conflicts are not seen.
        if (std::unique_ptr<CObjectEntry> copy = ReadFromDevice(*m_communication, *entry))
            m_mirror.push_back(std::move(copy));
    }
    bool result = true;
    for (CObjectEntry* entry : m_entries) {
        // An entry whose value cannot be freed is left unwritten and posts no step; the entries
        // after it are still tried, and the rule's closing post makes up for the step.
        if (!FreeValue(*entry)) {
            result = false;
            continue;
        }
        if (WriteReported(*m_communication, *m_owner, *entry)) {
            // The mirror follows the write, so that the conflict test for the next entry sees what
            // the controller holds now and not what it held at the start.
            for (const std::unique_ptr<CObjectEntry>& copy : m_mirror) {
                if (copy->IsSameObject(*entry))
                    copy->SetValue(entry->GetValueBytes().data(), static_cast<uint32_t>(entry->GetValueBytes().size()));
            }
        } else {
            result = false;
        }
        PostAt(process, ++position);
    }
    ClearDeviceValues();
    uint32_t errorCode = 0;
    (void)m_communication->GotoSafeState(&errorCode);  // also after a failure; its answer changes nothing
    return result;
}

CInputOutputParameterException::CInputOutputParameterException(std::vector<uint16_t> configurationObjects,
                                                               std::vector<uint16_t> functionalityObjects)
    : m_configurationObjects(std::move(configurationObjects)), m_functionalityObjects(std::move(functionalityObjects))
{}

CInputOutputParameterException::~CInputOutputParameterException() = default;

bool CInputOutputParameterException::Reset()
{
    m_records.clear();
    m_functionality.clear();
    m_count = 0;
    return true;
}

// Functionality objects are taken with any sub-index. Configuration objects are taken without
// sub-index 0, which is refused and so stays with the caller.
bool CInputOutputParameterException::TakeInputOutputObject(CObjectEntry* entry)
{
    if (entry == nullptr)
        return false;
    const uint16_t index = entry->GetIndex();
    if (Contains(m_functionalityObjects, index)) {
        m_functionality.push_back(entry);
    } else if (Contains(m_configurationObjects, index) && entry->m_subIndex != 0) {
        auto record =
            std::find_if(m_records.begin(), m_records.end(), [&](const auto& r) { return r->GetIndex() == index; });
        // The first entry of an index creates its record, and later ones join it, since conflicts
        // can be judged only with an object's entries together.
        if (record == m_records.end()) {
            m_records.push_back(std::make_unique<CInputOutputConfigurationException>(index, m_communication, this));
            record = std::prev(m_records.end());
        }
        (*record)->AddEntry(entry);
    } else {
        return false;
    }
    ++m_count;
    return true;
}

bool CInputOutputParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                               const RunningFlag* running)
{
    int32_t position = progress;
    progress += m_count;
    bool result = true;
    // The configuration goes out before the functionality. A stop takes effect between records:
    // one that has begun runs to its end, as it is not given the running flag.
    for (const auto& record : m_records) {
        if (IsRunning(running) && !record->Write(process, position))
            result = false;
    }
    if (IsRunning(running)) {
        if (m_communication == nullptr)
            result = false;
        // Without a wrapper this starts as failed, and the test below then stops before the
        // pointer is used. After a first refusal the other functionality entries are not written,
        // but their steps are still posted.
        bool failed = m_communication == nullptr;
        for (CObjectEntry* entry : m_functionality) {
            if (!failed && IsRunning(running) && !WriteReported(*m_communication, *this, *entry))
                failed = true;
            PostAt(process, ++position);
        }
        if (failed)
            result = false;
    }
    PostPosition(process, progress);
    Reset();
    return result;
}

CArvoInputOutputParameterException::CArvoInputOutputParameterException()
    : CInputOutputParameterException({0x2070, 0x2079}, {0x2071, 0x2078})
{}

bool CArvoInputOutputParameterException::TakeObject(CObjectEntry* entry)
{
    return TakeInputOutputObject(entry);
}

CArvo2InputOutputParameterException::CArvo2InputOutputParameterException()
    : CInputOutputParameterException({0x2070, 0x2079, 0x207B}, {0x2071, 0x2078, 0x207D})
{}

bool CArvo2InputOutputParameterException::TakeObject(CObjectEntry* entry)
{
    return TakeInputOutputObject(entry);
}

// --- one-byte scheme ------------------------------------------------------------------------

CInputOutputConfigurationException::CInputOutputConfigurationException(uint16_t index,
                                                                       CExportImportCommunicationWrapperBase* wrapper,
                                                                       CParameterException* owner)
    : m_owner(owner), m_communication(wrapper), m_index(index)
{}

CInputOutputConfigurationException::~CInputOutputConfigurationException() = default;

bool CInputOutputConfigurationException::ListsSubIndex(uint8_t subIndex) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const CObjectEntry* entry) { return entry->m_subIndex == subIndex; });
}

// Writes the unassigned value through the entry and then puts the entry's own value back, whether
// or not the controller accepted it. It is called with mirror copies and the probe, not with the
// file's entries.
bool CInputOutputConfigurationException::WriteUnassigned(CObjectEntry& entry, const RunningFlag* running)
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    // A stop is reported as success, so that the callers do not take it for a refusal.
    if (!IsRunning(running))
        return true;
    const std::vector<uint8_t> remembered = entry.GetValueBytes();
    const uint8_t unassigned = k_Unassigned;
    entry.SetValue(&unassigned, 1);
    const bool written = WriteReported(*m_communication, *m_owner, entry);
    // This scheme deals in one-byte values; with a value of another length, 0 is put back.
    const uint8_t back = remembered.size() == 1 ? remembered[0] : 0;
    entry.SetValue(&back, 1);
    return written;
}

// Unassigns the sub-entries that the controller has but the file does not mention, as they could
// hold an assignment the file gives to another. The search ends once as many are accounted for as
// the controller counts. With a count of 4 and a file listing sub-indices 1 and 2, it starts at 2,
// clears 3 and 4 and is done.
bool CInputOutputConfigurationException::ClearUnlistedAssignments(const RunningFlag* running)
{
    if (m_communication == nullptr || m_mirror.empty())
        return true;
    CObjectEntry probe;
    probe.m_index = m_index;
    probe.m_subIndex = 0;
    probe.SetDataType(k_Unsigned8);
    probe.SetAccessTypeText("ro");
    uint32_t errorCode = 0;
    // A controller that does not tell its count gets no clearing, and this is not treated as a
    // failure.
    if (!m_communication->ReadObjectEntry(&probe, &errorCode) || probe.GetValueBytes().size() != 1)
        return true;
    const uint8_t count = probe.GetValueBytes()[0];
    // A file entry of sub-index 0 is the count, not one of the sub-entries it counts.
    auto listed = static_cast<uint8_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                     [](const CObjectEntry* entry) { return entry->m_subIndex != 0; }));
    // The controller's count is outside input: it drives no more probes than sub-indices exist.
    for (uint8_t subIndex = 1; subIndex <= k_MaxProbedSubIndex && listed < count; ++subIndex) {
        if (ListsSubIndex(subIndex))
            continue;
        probe.m_subIndex = subIndex;
        probe.SetAccessTypeText("ro");
        // A sub-index that does not answer is passed over without being counted, so gaps in the
        // numbering do not end the search early.
        if (!m_communication->ReadObjectEntry(&probe, &errorCode))
            continue;
        // The probe is marked writable just for this write; the next round marks it read-only
        // again before reading.
        probe.SetAccessTypeText("rw");
        if (WriteUnassigned(probe, running))
            ++listed;
    }
    return true;
}

// Unassigns the sub-entries whose value is going to change, so that values can be exchanged. If
// the controller holds 3 and 4 and the file wants 4 and 3, both are unassigned first, and the
// later writes meet no moment in which both sub-entries hold the same value.
bool CInputOutputConfigurationException::ClearChangedAssignments(const RunningFlag* running)
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    bool result = true;
    for (const CObjectEntry* entry : m_entries) {
        if (std::unique_ptr<CObjectEntry> copy = ReadFromDevice(*m_communication, *entry))
            m_mirror.push_back(std::move(copy));
        else
            result = false;
    }
    // Unlisted sub-entries are cleared only if the controller answered for the whole list; after a
    // failed read just the changed ones among the copies are cleared.
    if (result)
        ClearUnlistedAssignments(running);
    for (const std::unique_ptr<CObjectEntry>& copy : m_mirror) {
        if (copy->m_subIndex == 0)
            continue;
        const auto file = std::find_if(m_entries.begin(), m_entries.end(),
                                       [&](const CObjectEntry* entry) { return entry->IsSameObject(*copy); });
        if (file == m_entries.end())
            continue;
        const std::vector<uint8_t>& fileValue = (*file)->GetValueBytes();
        const std::vector<uint8_t>& deviceValue = copy->GetValueBytes();
        // Equal values are left alone, so an assignment that stays the same is not interrupted.
        if (fileValue.size() == 1 && deviceValue.size() == 1 && fileValue != deviceValue &&
            !WriteUnassigned(*copy, running))
            result = false;
    }
    m_mirror.clear();
    return result;
}

bool CInputOutputConfigurationException::Write(CParameterProcessBase* process, int32_t& position,
                                               const RunningFlag* running)
{
    // A failed clearing does not hold back the file values; it just makes the overall result
    // false.
    const bool cleared = ClearChangedAssignments(running);
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    if (m_entries.empty())
        return cleared;
    bool failed = false;
    for (CObjectEntry* entry : m_entries) {
        if (entry->m_subIndex == 0)
            continue;  // the count is the controller's own
        // After the first refusal or a stop nothing more is written, but the steps go on being
        // posted so that the position still advances.
        if (!failed && IsRunning(running) && !WriteReported(*m_communication, *m_owner, *entry))
            failed = true;
        PostAt(process, ++position);
    }
    return cleared && !failed;
}

COneByteInputOutputParameterException::COneByteInputOutputParameterException(std::vector<uint16_t> objects,
                                                                             bool takesSubIndexZero)
    : m_objects(std::move(objects)), m_takesSubIndexZero(takesSubIndexZero)
{}

COneByteInputOutputParameterException::~COneByteInputOutputParameterException() = default;

bool COneByteInputOutputParameterException::Reset()
{
    m_records.clear();
    m_count = 0;
    return true;
}

bool COneByteInputOutputParameterException::TakeObject(CObjectEntry* entry)
{
    // Whether sub-index 0 is taken depends on the family. Where it is taken, it is withheld from
    // the ordinary pass and then skipped by the record; where it is refused, the caller keeps it.
    if (entry == nullptr || !Contains(m_objects, entry->GetIndex()) || (entry->m_subIndex == 0 && !m_takesSubIndexZero))
        return false;
    auto record = std::find_if(m_records.begin(), m_records.end(),
                               [&](const auto& r) { return r->GetIndex() == entry->GetIndex(); });
    if (record == m_records.end()) {
        m_records.push_back(
            std::make_unique<CInputOutputConfigurationException>(entry->GetIndex(), m_communication, this));
        record = std::prev(m_records.end());
    }
    (*record)->AddEntry(entry);
    ++m_count;
    return true;
}

bool COneByteInputOutputParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                      const RunningFlag* running)
{
    return WriteRecords(m_records, process, progress, running);
}

CArvo4InputOutputParameterException::CArvo4InputOutputParameterException()
    : COneByteInputOutputParameterException({0x3142, 0x3151, 0x3161, 0x3181}, true)
{}

CVoskInputOutputParameterException::CVoskInputOutputParameterException()
    : COneByteInputOutputParameterException({0x3142, 0x3151, 0x3161, 0x3171}, false)
{}

CYelvoInputOutputParameterException::CYelvoInputOutputParameterException()
    : COneByteInputOutputParameterException({0x3142, 0x3151, 0x3161, 0x3171}, false)
{}

// --- PELIRA ---------------------------------------------------------------------------------

CPeliraInputOutputParameterException::CInputOutputConfigurationException::CInputOutputConfigurationException(
    uint16_t index, CExportImportCommunicationWrapperBase* wrapper, CPeliraInputOutputParameterException* owner)
    : m_communication(wrapper), m_owner(owner), m_index(index)
{}

CPeliraInputOutputParameterException::CInputOutputConfigurationException::~CInputOutputConfigurationException() =
    default;

// Works in two passes over the entries: the first writes 255 to the sub-entries, the second the
// file values. No value is thus assigned while another sub-entry still holds it from before. A
// refusal in the first pass carries over, and the second then writes nothing.
bool CPeliraInputOutputParameterException::CInputOutputConfigurationException::Write(CParameterProcessBase* process,
                                                                                     int32_t& position,
                                                                                     const RunningFlag* running)
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    const auto write = [&](CParameterEntry& entry) {
        uint32_t errorCode = 0;
        if (m_communication->WriteParameterEntry(&entry, &errorCode))
            return true;
        m_owner->ReportParameterError(&entry, errorCode);
        return false;
    };
    bool failed = false;
    for (CParameterEntry* entry : m_entries) {
        if (entry->m_subIndex == 0)
            continue;
        // The file's own bytes, whatever the access says, so that the second pass writes them.
        const uint8_t* data = nullptr;
        size_t length = 0;
        std::vector<uint8_t> saved;
        // The bytes are copied because the buffer is reached through a pointer, and the SetValue
        // below changes the entry's value.
        if (entry->GetValueBuffer(data, length))
            saved.assign(data, data + length);
        const uint8_t unassigned = 255;
        entry->SetValue(&unassigned, 1);
        if (!failed && IsRunning(running) && !write(*entry))
            failed = true;
        // The file value returns to the entry even if the write was refused or skipped, so the
        // file's data does not end up as 255.
        if (!saved.empty())
            entry->SetValue(saved.data(), saved.size());
    }
    for (CParameterEntry* entry : m_entries) {
        if (entry->m_subIndex == 0)
            continue;
        if (!failed && IsRunning(running) && !write(*entry))
            failed = true;
        // Steps are posted in this pass alone, as an entry was counted once when taken although it
        // is written twice.
        PostAt(process, ++position);
    }
    return !failed;
}

CPeliraInputOutputParameterException::~CPeliraInputOutputParameterException() = default;

bool CPeliraInputOutputParameterException::Reset()
{
    m_records.clear();
    m_count = 0;
    return true;
}

bool CPeliraInputOutputParameterException::TakeParameter(CParameterEntry* entry)
{
    // The sub-index is not tested here: sub-index 0 is taken and counted as well, though the
    // record does not write it.
    if (entry == nullptr || (entry->m_index != 0x3142 && entry->m_index != 0x3151))
        return false;
    auto record = std::find_if(m_records.begin(), m_records.end(),
                               [&](const auto& r) { return r->GetIndex() == entry->m_index; });
    if (record == m_records.end()) {
        m_records.push_back(
            std::make_unique<CInputOutputConfigurationException>(entry->m_index, m_communication, this));
        record = std::prev(m_records.end());
    }
    (*record)->AddEntry(entry);
    ++m_count;
    return true;
}

bool CPeliraInputOutputParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                     const RunningFlag* running)
{
    return WriteRecords(m_records, process, progress, running);
}

namespace {

// The rules' position posting, for the records that are no rule themselves.
class CPositionPoster : public CParameterException {
public:
    // The inherited posting is reached from inside a derived class, and being static it needs no
    // rule object.
    static bool Post(CParameterProcessBase* process, int32_t position) { return PostPosition(process, position); }
};

bool PostAt(CParameterProcessBase* process, int32_t position)
{
    return CPositionPoster::Post(process, position);
}

}  // namespace

}  // namespace arvo
