// src/paramexport/rules/AxisDataException.cpp
#include "paramexport/rules/AxisDataException.h"

#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

namespace arvo {

// Holds back axis data entries and writes them in two passes over the same list, so that the zeros
// are out before the first file value goes. Taking fills the list and writing empties it; the
// entries belong to the caller and must stay alive in between.
CAxisDataException::~CAxisDataException() = default;

bool CAxisDataException::IsAxisData(uint16_t index, uint8_t subIndex)
{
    return index >= 0x5280 && index <= 0x529F && subIndex == 1;
}

bool CAxisDataException::Reset()
{
    m_entries.clear();
    m_count = 0;
    return true;
}

bool CAxisDataException::TakeObject(CObjectEntry* entry)
{
    if (entry == nullptr || !IsAxisData(entry->GetIndex(), entry->m_subIndex))
        return false;
    m_entries.push_back(entry);
    m_count += 2;
    return true;
}

bool CAxisDataException::WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running)
{
    if (m_communication == nullptr) {
        Reset();
        return false;
    }
    // A refused write marks the result as failed but does not end the pass; the remaining entries
    // are still tried.
    bool result = true;
    for (CObjectEntry* entry : m_entries) {
        if (!IsRunning(running))
            break;
        // The zero goes out through a copy, because the second pass still needs the file value in
        // the entry itself.
        CObjectEntry zero;
        zero.Copy(*entry);
        const uint8_t bytes[2] = {0, 0};
        uint32_t errorCode = 0;
        // A refused zero is not reported: the value written next is what the report is about.
        if (!zero.SetValue(bytes, sizeof bytes) || !m_communication->WriteObjectEntry(&zero, &errorCode))
            result = false;
        PostPosition(process, ++progress);
    }
    for (CObjectEntry* entry : m_entries) {
        if (!IsRunning(running))
            break;
        if (!WriteObjectWhileRunning(*entry, running))
            result = false;
        PostPosition(process, ++progress);
    }
    Reset();
    return result;
}

}  // namespace arvo
