// src/paramexport/ExportImportParameterEntryAccess.cpp
// The wrapper's parameter-entry operations, apart from its commands: the parameter model and the
// command model each name a value type of their own.
#include "dictionary/ParameterEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"

namespace arvo {

namespace {

// The entry's value bytes (or those of the entry it refers to); false without any.
bool ValueBytes(const CParameterEntry* entry, const uint8_t*& data, uint32_t& length)
{
    size_t size = 0;
    if (entry == nullptr || !entry->GetValueBuffer(data, size) || data == nullptr || size == 0 || size > UINT32_MAX)
        return false;
    length = static_cast<uint32_t>(size);
    return true;
}

}  // namespace

bool CExportImportCommunicationWrapper::ReadParameterEntry(CParameterEntry* entry, uint32_t* errorCode)
{
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!ValueBytes(entry, data, length))
        return false;
    // The value bytes belong to a non-const entry: they are read in place, exactly as many as it holds.
    return ReadParameterBytes(entry->m_index, entry->m_subIndex, const_cast<uint8_t*>(data), length, errorCode);
}

bool CExportImportCommunicationWrapper::WriteParameterEntry(CParameterEntry* entry, uint32_t* errorCode)
{
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!ValueBytes(entry, data, length))
        return false;
    return WriteParameterBytes(entry->m_index, entry->m_subIndex, data, length, errorCode);
}

}  // namespace arvo
