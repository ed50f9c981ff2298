// src/paramexport/rules/ConfigurationDateTimeException.cpp
#include "paramexport/rules/ConfigurationDateTimeException.h"

#include "dictionary/ObjectEntry.h"

namespace arvo {

namespace {

// Holds back the date and the time entry of one object and writes them when the held entries are
// due. Taking sorts them by sub-index into two slots, and writing sends what the slots hold and
// then empties them for the next run.
constexpr uint8_t k_DateSubIndex = 1;
constexpr uint8_t k_TimeSubIndex = 2;

}  // namespace

CConfigurationDateTimeException::CConfigurationDateTimeException(uint16_t index) : m_index(index) {}

CConfigurationDateTimeException::~CConfigurationDateTimeException() = default;

bool CConfigurationDateTimeException::Reset()
{
    m_date = nullptr;
    m_time = nullptr;
    m_count = 0;
    return true;
}

bool CConfigurationDateTimeException::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || entry->GetIndex() != m_index)
        return false;
    if (entry->m_subIndex == k_DateSubIndex)
        m_date = entry;
    else if (entry->m_subIndex == k_TimeSubIndex)
        m_time = entry;
    else
        return false;
    // A replaced entry still counts, as it was one of the entries the progress has to cover.
    ++m_count;
    return true;
}

bool CConfigurationDateTimeException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                const RunningFlag* running)
{
    int32_t position = progress;
    progress += m_count;
    bool result = m_communication != nullptr;
    if (result) {
        // The braces fix the order, date before time. Either may be missing, and a refused date
        // does not keep the time from being written.
        for (CObjectEntry* entry : {m_date, m_time}) {
            if (entry == nullptr)
                continue;
            if (!WriteObjectWhileRunning(*entry, running))
                result = false;
            PostPosition(process, ++position);
        }
    }
    PostPosition(process, progress);
    Reset();
    return result;
}

}  // namespace arvo
