// src/paramexport/rules/ZeltaTuningOutputParameterException.cpp
#include "paramexport/rules/ZeltaTuningOutputParameterException.h"

#include "dictionary/ParameterEntry.h"

namespace arvo {

CZeltaTuningOutputParameterException::~CZeltaTuningOutputParameterException() = default;

bool CZeltaTuningOutputParameterException::Reset()
{
    m_entries.clear();
    m_count = 0;
    return true;
}

bool CZeltaTuningOutputParameterException::TakeParameter(CParameterEntry* entry)
{
    if (entry == nullptr || !IsTuningOutput(entry->m_index))
        return false;
    m_entries.push_back(entry);
    return true;
}

bool CZeltaTuningOutputParameterException::WriteHeld(CParameterProcessBase* process, int32_t& progress,
                                                     const RunningFlag* running)
{
    if (m_communication == nullptr)
        return false;
    bool result = true;
    for (CParameterEntry* entry : m_entries) {
        if (!WriteParameterWhileRunning(*entry, running))
            result = false;
        PostPosition(process, ++progress);
    }
    PostPosition(process, progress);
    return result;
}

}  // namespace arvo
