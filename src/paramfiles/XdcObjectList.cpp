// src/paramfiles/XdcObjectList.cpp
// The object list of an XDC document ("CANopenObjectList"): created from a dictionary, read into
// one, and given the dictionary's values.
#include "paramfiles/XdcParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/XdcElements.h"
#include "util/KeyedHash.h"
#include "util/QorDataConversion.h"
#include "util/XmlTextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace arvo {

using namespace xdc;

namespace {

constexpr char k_Object[] = "CANopenObject";
constexpr char k_SubObject[] = "CANopenSubObject";

// "index" and "subIndex" are hexadecimal with or without "0x".
bool HexAttribute(XmlNode* element, const char* name, uint16_t* value)
{
    std::string text;
    if (!AttributeText(element, name, &text))
        return false;
    *value = static_cast<uint16_t>(TextToHexLong(text));
    return true;
}

// The written "accessType" and the "PDOmapping" of a mapped entry, by access code.
struct AccessForm {
    const char* access;
    const char* mapping;
};

AccessForm WrittenAccess(uint32_t access)
{
    switch (access) {
    case kObjAccessRW:
    case kObjAccessRWR:
    case kObjAccessRWW:
        return {"rw", "optional"};
    case kObjAccessWO:
        return {"wo", "RPDO"};
    case kObjAccessRO:
        return {"ro", "TPDO"};
    case kObjAccessConst:
        return {"const", "no"};
    default:
        return {"", "no"};
    }
}

// The ObjFlags text as a decimal number, 0 when it is not one.
unsigned ObjFlagsNumber(const std::string& text)
{
    uint32_t value = 0;
    CQorDataConversion conversion;
    return !text.empty() && conversion.DecStringToUInt32(text, &value) ? value : 0;
}

// The position of the value write in the list, the element of the entry found last, and the
// elements it walks, cyclic, in walk order: each object without sub-objects, the sub-objects of
// the others. The walk from the position goes on until the wanted key, and fails at an element
// of the start's key (once round the list) or at one without a key; the elements are indexed by
// key, so that a dictionary in the order opposite to the list's does not walk the whole list for
// every entry. A sub-object of an object without an index has no key: its values would go to
// whatever object was walked before it.
class CListPosition {
public:
    explicit CListPosition(XmlNode* list)
    {
        for (XmlNode* object = Child(list, k_Object); object != nullptr; object = NextSibling(object, k_Object)) {
            uint16_t index = 0;
            const bool indexed = HexAttribute(object, "index", &index);
            XmlNode* sub = Child(object, k_SubObject);
            if (sub == nullptr)
                AddStep(object, indexed, index, 0);
            for (; sub != nullptr; sub = NextSibling(sub, k_SubObject)) {
                uint16_t subIndex = 0;
                const bool keyed = indexed && HexAttribute(sub, "subIndex", &subIndex);
                AddStep(sub, keyed, index, subIndex);
            }
        }
    }

    bool IsEmpty() const { return m_steps.empty(); }

    bool Find(uint16_t index, uint16_t subIndex)
    {
        const SStep& start = m_steps[m_at];
        if (!start.keyed)
            return false;
        const uint32_t wanted = KeyOf(index, subIndex);
        if (start.key == wanted)
            return true;
        const size_t toWanted = DistanceToNext(StepsOf(wanted));
        const size_t toStop = std::min(DistanceToNext(StepsOf(start.key)), DistanceToNext(m_keyless));
        const bool found = toWanted < toStop;
        m_at = (m_at + (found ? toWanted : toStop)) % m_steps.size();
        return found;
    }

    XmlNode* Node() const { return m_steps[m_at].element; }

private:
    struct SStep {
        XmlNode* element;
        bool keyed;
        uint32_t key;
    };

    static uint32_t KeyOf(uint16_t index, uint16_t subIndex) { return uint32_t{index} << 16 | subIndex; }

    void AddStep(XmlNode* element, bool keyed, uint16_t index, uint16_t subIndex)
    {
        const uint32_t key = KeyOf(index, subIndex);
        (keyed ? m_byKey[key] : m_keyless).push_back(m_steps.size());
        m_steps.push_back({element, keyed, key});
    }

    const std::vector<size_t>& StepsOf(uint32_t key) const
    {
        static const std::vector<size_t> k_None;
        const auto found = m_byKey.find(key);
        return found != m_byKey.end() ? found->second : k_None;
    }

    // How many steps on from the position the first of these (ascending) steps lies, the walk
    // wrapping round: 1 to the number of steps, the position itself counting as a whole round;
    // more than any when there is none.
    size_t DistanceToNext(const std::vector<size_t>& steps) const
    {
        if (steps.empty())
            return m_steps.size() + 1;
        const auto next = std::upper_bound(steps.begin(), steps.end(), m_at);
        const size_t step = next != steps.end() ? *next : steps.front();
        return (step + m_steps.size() - m_at - 1) % m_steps.size() + 1;
    }

    std::vector<SStep> m_steps;
    KeyedHashMap<uint32_t, std::vector<size_t>> m_byKey;  // the steps of each key, ascending
    std::vector<size_t> m_keyless;                         // ascending
    size_t m_at = 0;                                       // the position
};

}  // namespace

XmlNode* CXdcParameterFile::ObjectList(XmlNode* profile) const
{
    XmlNode* layers = Child(Child(profile, "ProfileBody"), "ApplicationLayers");
    return Child(layers, "CANopenObjectList");
}

// ---- Creating the list -------------------------------------------------------------------------

bool CXdcParameterFile::CreateObjectEntries(IParameterFileProgress* process, const CObjectDictionary& dictionary)
{
    XmlNode* list = ObjectList(FirstSlaveProfile());
    if (list == nullptr)
        return false;
    PostProcessProgress(process, "Creating ObjectEntries in File");
    return WriteObjectEntries(list, dictionary);
}

bool CXdcParameterFile::WriteObjectEntries(XmlNode* list, const CObjectDictionary& dictionary)
{
    for (const auto& entry : dictionary.GetEntries()) {
        XmlNode* object = AppendChild(list, k_Object);
        if (object == nullptr)
            continue;
        if (!SetAttribute(object, "index", FormatUnsigned("%.4X", entry->GetIndex())))
            continue;
        const bool written =
            entry->IsClass(kObjectEntryClass)
                ? WriteEntryAttributes(object, static_cast<const CObjectEntry&>(*entry))
                : WriteStructuredEntryAttributes(object, static_cast<const CStructuredObjectEntry&>(*entry), dictionary);
        if (!written)
            return false;
    }
    return true;
}

bool CXdcParameterFile::WriteStructuredEntryAttributes(XmlNode* object, const CStructuredObjectEntry& entry,
                                                       const CObjectDictionary&)
{
    if (!SetAttribute(object, "name", entry.m_parameterName) ||
        !SetAttribute(object, "objectType", FormatUnsigned("%i", entry.m_objectType)) ||
        !SetAttribute(object, "subNumber", FormatUnsigned("%i", entry.GetNumberOfEntries())))
        return false;
    // Every member, hidden ones too: "subNumber" counts them all, and a record whose sub-index 0
    // is an internal count (as a compact object gives it) must not come back without it.
    for (const auto& base : entry.m_members) {
        if (!base->IsClass(kObjectEntryClass))
            continue;
        const auto* member = static_cast<const CObjectEntry*>(base.get());
        XmlNode* sub = AppendChild(object, k_SubObject);
        if (sub == nullptr || !SetAttribute(sub, "subIndex", FormatUnsigned("%.2X", member->m_subIndex)) ||
            !WriteEntryAttributes(sub, *member))
            return false;
    }
    return true;
}

bool CXdcParameterFile::WriteEntryAttributes(XmlNode* element, const CObjectEntry& entry)
{
    const AccessForm access = WrittenAccess(entry.m_accessType);
    const std::pair<const char*, std::string> attributes[] = {
        {"name", entry.m_parameterName},
        {"objectType", FormatUnsigned("%i", entry.m_objectType)},
        {"dataType", FormatUnsigned("%.2X", entry.m_dataType)},
        {"accessType", access.access},
        {"defaultValue", entry.m_defaultValue},
        {"PDOmapping", entry.m_pdoMapping != 0 ? access.mapping : "no"},
        {"objFlags", FormatUnsigned("%.4i", ObjFlagsNumber(entry.m_objFlags))}};
    for (const auto& [name, text] : attributes) {
        if (!SetAttribute(element, name, text))
            return false;
    }
    return true;
}

// ---- Reading the list --------------------------------------------------------------------------

// A document that yields no dictionary says why: the part of it the reader did not recognise.
bool CXdcParameterFile::ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                                             const RunningFlag* running)
{
    if (!m_document)
        return false;
    XmlNode* profile = FirstSlaveProfile();
    if (profile == nullptr)
        return ReportUnread(WhyNoSlaveProfile());
    return ReadObjectList(process, profile, dictionary, running);
}

bool CXdcParameterFile::ReadObjectDictionaryOfDevice(IParameterFileProgress* process, uint32_t device,
                                                     CObjectDictionary& dictionary, const RunningFlag* running)
{
    if (!m_document)
        return false;
    XmlNode* profile = InterconnectionProfile(device);
    if (profile == nullptr)
        return ReportUnread("The document has no interconnection profile of device " + std::to_string(device));
    return ReadObjectList(process, profile, dictionary, running);
}

bool CXdcParameterFile::ReportUnread(const std::string& what) const
{
    ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedReadingParameter) + ": " + what);
    return false;
}

bool CXdcParameterFile::ReadObjectList(IParameterFileProgress* process, XmlNode* profile,
                                       CObjectDictionary& dictionary, const RunningFlag* running)
{
    XmlNode* layers = Child(Child(profile, "ProfileBody"), "ApplicationLayers");
    if (layers == nullptr)
        return ReportUnread("The communication network profile has no \"ProfileBody\"/\"ApplicationLayers\"");
    XmlNode* list = Child(layers, "CANopenObjectList");
    if (list == nullptr)
        return ReportUnread("The \"ApplicationLayers\" hold no \"CANopenObjectList\"");
    PostProcessProgress(process, "Reading ObjectDictionary from File");
    dictionary.DeleteAllEntries();
    XmlNode* object = Child(list, k_Object);
    if (object == nullptr)
        return ReportUnread("The \"CANopenObjectList\" holds no \"CANopenObject\"");
    for (; object != nullptr && IsRunning(running); object = NextSibling(object, k_Object)) {
        if (!ReadObject(object, dictionary))
            return false;
    }
    return true;
}

bool CXdcParameterFile::ReadObject(XmlNode* object, CObjectDictionary& dictionary)
{
    uint16_t index = 0;
    std::string name;
    std::string typeText;
    uint8_t objectType = 0;
    const std::string failedReading = GetParameterFileText(kTextFailedReadingParameter);
    const std::string internalError = GetParameterFileText(kTextInternalError);
    std::string problem;
    if (!HexAttribute(object, "index", &index))
        problem = "no \"index\"";
    else if (!AttributeText(object, "name", &name))
        problem = "no \"name\"";
    else if (!AttributeText(object, "objectType", &typeText) || !TextToUInt8(typeText, &objectType))
        problem = "no \"objectType\"";
    if (!problem.empty()) {
        CObjectEntry unread;  // named by its index when it has one
        unread.m_index = index;
        ReportObjectError(kObjectErrorReadingFromFile, &unread, failedReading + ": " + problem);
        return false;
    }
    XmlNode* sub = Child(object, k_SubObject);
    if (sub == nullptr) {
        CObjectEntry entry;
        entry.m_index = index;
        entry.m_subIndex = 0;
        if (!ReadEntryAttributes(object, entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, failedReading);
            return false;
        }
        if (!dictionary.AddEntry(&entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, internalError);
            return false;
        }
        return true;
    }
    CStructuredObjectEntry structured;
    structured.m_index = index;
    structured.SetParameterName(name);
    structured.m_objectType = objectType;
    for (; sub != nullptr; sub = NextSibling(sub, k_SubObject)) {
        CObjectEntry entry;
        entry.m_index = index;
        uint16_t subIndex = 0;
        if (!HexAttribute(sub, "subIndex", &subIndex)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, failedReading);
            return false;
        }
        entry.m_subIndex = static_cast<uint8_t>(subIndex);
        if (!ReadEntryAttributes(sub, entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, failedReading);
            return false;
        }
        if (!structured.AddEntry(&entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, internalError);
            return false;
        }
    }
    if (!dictionary.AddEntry(&structured)) {
        ReportWholeObjectError(&structured, internalError);
        return false;
    }
    return true;
}

bool CXdcParameterFile::ReadEntryAttributes(XmlNode* element, CObjectEntry& entry)
{
    std::string text;
    if (!AttributeText(element, "name", &text))
        return false;
    entry.SetParameterName(text);
    if (!AttributeText(element, "objectType", &text) || !TextToUInt8(text, &entry.m_objectType))
        return false;
    std::string dataTypeText;
    const bool hasDataType = AttributeText(element, "dataType", &dataTypeText);
    const uint16_t dataType = hasDataType ? static_cast<uint16_t>(TextToHexLong(dataTypeText)) : 0;
    // The code as the file gives it: whether the entry keeps it is the data-type list's to say.
    entry.SetDataType(dataType);
    if (AttributeText(element, "lowLimit", &text))
        entry.SetLowLimit(text);
    if (AttributeText(element, "highLimit", &text))
        entry.SetHighLimit(text);
    std::string mapping = "no";
    AttributeText(element, "PDOmapping", &mapping);
    if (!entry.SetPdoMappingText(mapping))
        return false;
    std::string access = "ro";
    AttributeText(element, "accessType", &access);
    if (EqualsIgnoringCase(access, "rw") && EqualsIgnoringCase(mapping, "TPDO"))
        access = "rwr";
    else if (EqualsIgnoringCase(access, "rw") && EqualsIgnoringCase(mapping, "RPDO"))
        access = "rww";
    if (!entry.SetAccessTypeText(access))
        return false;
    std::string defaultValue;
    const bool hasDefault = AttributeText(element, "defaultValue", &defaultValue);
    entry.SetDefaultValue(defaultValue);
    if (AttributeText(element, "actualValue", &text) && !text.empty() && !entry.SetValueText(text))
        return false;
    uint32_t flags = 0;
    if (AttributeText(element, "objFlags", &text))
        TextToUInt32(text, &flags);
    entry.SetObjFlags(FormatUnsigned("%i", flags));
    if (!(hasDefault && entry.DetectValueFormat(defaultValue)) && hasDataType)
        entry.DetectValueFormat(dataTypeText);
    return true;
}

// ---- Writing the values ------------------------------------------------------------------------

bool CXdcParameterFile::WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                                              const RunningFlag* running)
{
    return WriteObjectValues(process, FirstSlaveProfile(), dictionary, running);
}

bool CXdcParameterFile::WriteObjectDictionaryOfDevice(IParameterFileProgress* process, uint32_t device,
                                                      const CObjectDictionary& dictionary, const RunningFlag* running)
{
    return WriteObjectValues(process, InterconnectionProfile(device), dictionary, running);
}

bool CXdcParameterFile::WriteObjectValues(IParameterFileProgress* process, XmlNode* profile,
                                          const CObjectDictionary& dictionary, const RunningFlag* running)
{
    XmlNode* layers = Child(Child(profile, "ProfileBody"), "ApplicationLayers");
    if (layers == nullptr)
        return false;
    XmlNode* list = Child(layers, "CANopenObjectList");
    if (list == nullptr)
        return true;
    CListPosition position(list);
    if (position.IsEmpty())
        return true;
    PostProcessProgress(process, "Writing ObjectDictionary to File");
    const std::string internalError = GetParameterFileText(kTextInternalError);
    const std::unique_ptr<CEntryIterator> entries = dictionary.CreateIterator();
    bool failed = false;
    for (bool more = entries->FirstObjectEntry(); more; more = entries->NextObjectEntry()) {
        if (failed || !IsRunning(running))
            return false;
        const CObjectEntry* entry = entries->GetCurrentObjectEntry();
        if (!position.Find(entry->GetIndex(), entry->m_subIndex)) {
            ReportObjectError(kObjectErrorWritingToFile, entry, internalError);
            failed = true;
            continue;
        }
        // Only texts that read back as values: a write-only entry's placeholder would not.
        const std::string value = WritableValueText(*entry);
        if (!value.empty() && !SetAttribute(position.Node(), "actualValue", value)) {
            ReportObjectError(kObjectErrorWritingToFile, entry, internalError);
            failed = true;
        }
    }
    return !failed;
}

}  // namespace arvo
