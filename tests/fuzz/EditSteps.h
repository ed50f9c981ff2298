// tests/fuzz/EditSteps.h
#pragma once

// The steps beside the readers that a user's file goes through: values written into a DCF as an
// export writes a device's values into the file it was given, then stored; a tool file's
// parameters, and a device description's, read into a dictionary, grouped into records by their
// index; every member of a record renumbered, as a reader renumbers the members of an object it
// moves. The edit scaling checks and the benchmarks run them on the inputs of ReaderInputs.h.

#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo::fuzz {

/// Writes every value of the dictionary read from a loaded DCF back into it and stores it into
/// `stored`; false when a step refuses.
inline bool DcfValuesWrittenBack(CDcfParameterFile& file, const CObjectDictionary& dictionary, CMemFile& stored)
{
    return file.WriteObjectDictionary(nullptr, dictionary, nullptr) && file.Store(nullptr, stored, nullptr);
}

/// Loads the DCF, reads its object dictionary, writes every value back into it and stores it into
/// `stored`; false when a step refuses.
inline bool DcfValuesWrittenBack(const uint8_t* data, size_t size, CMemFile& stored)
{
    CDcfParameterFile file;
    CMemFile bytes(data, size);
    CObjectDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadObjectDictionary(nullptr, dictionary, nullptr) &&
           DcfValuesWrittenBack(file, dictionary, stored);
}

/// A tool file loaded and its parameters read into a dictionary, grouped into records by their
/// index; false when a step refuses or the dictionary holds no entry.
inline bool ToolFileParametersRead(const uint8_t* data, size_t size)
{
    CDxcfParameterFile file;
    CMemFile bytes(data, size);
    CParameterDictionary dictionary;
    return file.Load(nullptr, bytes, nullptr) && file.ReadParameterDictionary(dictionary) &&
           !dictionary.GetEntries().empty();
}

/// A device description read in every part; true when its dictionary holds only records, as one
/// whose objects are all given as pairs of parameters of sub-index 0 and 1 does.
inline bool DescriptionRecordsRead(const uint8_t* data, size_t size)
{
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;
    // The read answers false for the defaults it cannot apply; the parameters are read all the same.
    static_cast<void>(
        ReadDescriptionText(reinterpret_cast<const char*>(data), size, "en", identity, manager, hardware, process));
    if (process.m_parameterDictionary == nullptr || process.m_parameterDictionary->GetEntries().empty())
        return false;
    for (const auto& entry : process.m_parameterDictionary->GetEntries()) {
        if (!entry->IsClass("CStructuredParameterEntry"))
            return false;
    }
    return true;
}

/// That many sub-indices, one byte each, counting up (and round again after 255).
inline std::vector<uint8_t> SubIndicesCountingUp(int count)
{
    std::vector<uint8_t> subIndices;
    for (int i = 0; i < count; ++i)
        subIndices.push_back(static_cast<uint8_t>(i));
    return subIndices;
}

/// One record of a member per sub-index given, made as a reader makes it, then every member
/// renumbered to an object index of its own from 0x3000 on: false when a step refuses or a member
/// is not found at its new numbers.
inline bool RecordMembersRenumbered(const uint8_t* subIndices, size_t count)
{
    CParameterDictionary dictionary;
    CStructuredParameterEntry made;
    made.m_index = 0x2000;
    if (!dictionary.AddEntry(&made))
        return false;
    CParameterEntryBase& record = *dictionary.GetEntries().back();
    CParameterEntry member;
    member.m_index = 0x2000;
    for (size_t at = 0; at < count; ++at) {
        member.m_subIndex = subIndices[at];
        if (!dictionary.AddMember(record, member))
            return false;
    }
    const auto& members = static_cast<CStructuredParameterEntry&>(record).m_members;
    bool found = !members.empty();
    uint16_t index = 0x3000;
    for (const auto& listed : members) {
        auto& renumbered = static_cast<CParameterEntry&>(*listed);
        found = dictionary.RenumberEntry(renumbered, index, renumbered.m_subIndex) &&
                dictionary.FindEntryByIndex(index, renumbered.m_subIndex) == &renumbered && found;
        ++index;
    }
    return found;
}

}  // namespace arvo::fuzz
