// src/dictionary/ParameterDictionaryConverter.h
#pragma once

namespace arvo {

class CObjectDictionary;
class CObjectEntry;
class CParameterDictionary;
class CParameterEntry;
class CParameterEntryBase;
class CParameterTemplates;
class CStructuredParameterEntry;

// Turns the available entries of a parameter dictionary into object-dictionary entries: index,
// sub-index, object and data type, access, limits, default value (node-id expressions for the
// communication objects), unit, PDO mapping and ObjFlags.
class CParameterDictionaryConverter {
public:
    virtual ~CParameterDictionaryConverter() = default;

    // Converts one top-level entry and adds the result; an unavailable entry is skipped (true).
    bool ConvertEntry(CParameterEntryBase* entry, CObjectDictionary& dictionary);
    // Adds a structured entry with one object per available member; nothing when a member fails.
    bool ConvertStructuredEntry(CStructuredParameterEntry& entry, CObjectDictionary& dictionary);
    bool ConvertSimpleEntry(CParameterEntry& parameter, CObjectEntry& object);
    // Empties the dictionary, converts every top-level entry in order until one fails, then sorts.
    bool ConvertDictionary(const CParameterDictionary& parameters, CObjectDictionary& dictionary);

    const CParameterTemplates* m_templates = nullptr;  // the description's, not owned; none gives no ObjFlags

private:
    bool SetLimits(CParameterEntry& parameter, CObjectEntry& object) const;
    bool SetAccess(const CParameterEntry& parameter, CObjectEntry& object) const;
    void SetDefaultValue(CParameterEntry& parameter, CObjectEntry& object) const;
    void SetNodeIdDefault(CParameterEntry& parameter, CObjectEntry& object) const;
    void SetObjFlags(const CParameterEntry& parameter, CObjectEntry& object) const;
};

}  // namespace arvo
