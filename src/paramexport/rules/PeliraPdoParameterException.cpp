// src/paramexport/rules/PeliraPdoParameterException.cpp
#include "paramexport/rules/PeliraPdoParameterException.h"

#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/rules/PdoParameterException.h"

namespace arvo {

using CRecord = CPeliraPdoParameterException::CPeliraPdoMappingException;

CRecord::CPeliraPdoMappingException(uint16_t index, CExportImportCommunicationWrapperBase* wrapper,
                                    const CParameterException* owner)
    : m_index(index), m_communication(wrapper), m_owner(owner)
{
}

CRecord::~CPeliraPdoMappingException() = default;

const CParameterEntry* CRecord::FindCountEntry() const
{
    for (const CParameterEntry* entry : m_entries) {
        if (entry->m_index == m_index && entry->m_subIndex == 0)
            return entry;
    }
    return nullptr;
}

bool CRecord::WriteOne(CParameterEntry& entry) const
{
    uint32_t errorCode = 0;
    if (m_communication->WriteParameterEntry(&entry, &errorCode))
        return true;
    m_owner->ReportParameterError(&entry, errorCode);
    return false;
}

bool CRecord::Write(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) const
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    return WriteByCountProtocol<CParameterEntry>(
        FindCountEntry(), m_entries, [](CParameterEntry& count) {
            const uint8_t zero = 0;
            return count.SetValue(&zero, sizeof zero);
        },
        [this](CParameterEntry& entry) { return WriteOne(entry); }, process, progress, running);
}

CPeliraPdoParameterException::~CPeliraPdoParameterException() = default;

bool CPeliraPdoParameterException::TakesObject(uint16_t index) const
{
    return CPdoParameterException::IsMappingObject(index);
}

std::unique_ptr<CRecord> CPeliraPdoParameterException::CreateRecord(uint16_t index)
{
    return std::make_unique<CRecord>(index, m_communication, this);
}

bool CPeliraPdoParameterException::Reset()
{
    m_records.clear();
    m_count = 0;
    return true;
}

bool CPeliraPdoParameterException::TakeParameter(CParameterEntry* entry)
{
    if (entry == nullptr || !TakesObject(entry->m_index))
        return false;
    CRecord* record = nullptr;
    for (const auto& candidate : m_records) {
        if (candidate->GetIndex() == entry->m_index) {
            record = candidate.get();
            break;
        }
    }
    if (record == nullptr) {
        m_records.push_back(CreateRecord(entry->m_index));
        record = m_records.back().get();
    }
    record->AddEntry(entry);
    ++m_count;
    return true;
}

bool CPeliraPdoParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                             const RunningFlag* running)
{
    return WriteRecords(m_records, process, progress, running);
}

CPeliraEtherCATSyncManagerException::CSyncManagerChannelException::~CSyncManagerChannelException() = default;

CPeliraEtherCATSyncManagerException::~CPeliraEtherCATSyncManagerException() = default;

bool CPeliraEtherCATSyncManagerException::TakesObject(uint16_t index) const
{
    return CEtherCATSyncManagerException::IsSyncManagerObject(index);
}

std::unique_ptr<CRecord> CPeliraEtherCATSyncManagerException::CreateRecord(uint16_t index)
{
    return std::make_unique<CSyncManagerChannelException>(index, m_communication, this);
}

}  // namespace arvo
