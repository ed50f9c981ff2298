// src/paramexport/rules/PdoParameterException.cpp
#include "paramexport/rules/PdoParameterException.h"

#include "constants/CiaObjects.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

namespace arvo {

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

bool CPdoParameterException::CPdoMappingException::Write(CParameterProcessBase* process, int32_t& progress,
                                                         const RunningFlag* running) const
{
    if (m_communication == nullptr || m_owner == nullptr)
        return false;
    return WriteByCountProtocol<CObjectEntry>(
        FindCountEntry(), m_entries,
        [](CObjectEntry& count) {
            count.SetValueText("0");
            return true;
        },
        [this](CObjectEntry& entry) { return WriteOne(entry); }, process, progress, running);
}

CPdoParameterException::~CPdoParameterException() = default;

bool CPdoParameterException::IsMappingObject(uint16_t index)
{
    return (index >= k_Cia301_RpdoMappingFirst && index <= k_Cia301_RpdoMappingLast) ||
           (index >= k_Cia301_TpdoMappingFirst && index <= k_Cia301_TpdoMappingLast);
}

std::unique_ptr<CPdoParameterException::CPdoMappingException> CPdoParameterException::CreateRecord(uint16_t index)
{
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
    CPdoMappingException* record = nullptr;
    for (const auto& candidate : m_records) {
        if (candidate->GetIndex() == entry->GetIndex()) {
            record = candidate.get();
            break;
        }
    }
    if (record == nullptr) {
        m_records.push_back(CreateRecord(entry->GetIndex()));
        record = m_records.back().get();
    }
    record->AddEntry(entry);
    ++m_count;
    return true;
}

bool CPdoParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running)
{
    return WriteRecords(m_records, process, progress, running);
}

CEtherCATSyncManagerException::CSyncManagerChannelException::~CSyncManagerChannelException() = default;

CEtherCATSyncManagerException::~CEtherCATSyncManagerException() = default;

std::unique_ptr<CPdoParameterException::CPdoMappingException> CEtherCATSyncManagerException::CreateRecord(
    uint16_t index)
{
    return std::make_unique<CSyncManagerChannelException>(index, m_communication, this);
}

}  // namespace arvo
