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
#include "paramfiles/XdcParameterReferences.h"
#include "util/KeyedHash.h"
#include "util/QorDataConversion.h"
#include "util/XmlTextHelpers.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace arvo {

using namespace xdc;

namespace {

constexpr char k_Object[] = "CANopenObject";
constexpr char k_SubObject[] = "CANopenSubObject";

// "index" and "subIndex": hexadecimal digits, with or without "0x", of a number up to the limit
// (an index 16 bits, a sub-index 8: a larger one or a sign would wrap onto another entry). False
// when the attribute is missing or is no such number; the reason, when asked for, says which.
bool HexAttribute(XmlNode* element, const char* name, uint32_t limit, uint32_t* value, std::string* reason = nullptr)
{
    std::string text;
    if (!AttributeText(element, name, &text)) {
        if (reason != nullptr)
            *reason = std::string("no \"") + name + "\"";
        return false;
    }
    std::string_view digits = Trimmed(text);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits.remove_prefix(2);
    uint32_t number = 0;
    bool valid = !digits.empty();
    CQorDataConversion conversion;
    for (size_t at = 0; valid && at < digits.size(); ++at) {
        uint8_t digit = 0;
        // Tested before the shift, so that no run of digits can wrap the number.
        valid = conversion.HexDigitValue(digits[at], &digit) && number <= (limit >> 4);
        number = number << 4 | digit;
        valid = valid && number <= limit;
    }
    if (!valid) {
        if (reason != nullptr)
            *reason = std::string("\"") + name + "\" " + QuotedText(text) + " is no hexadecimal number from 0 to " +
                      FormatUnsigned("%X", limit);
        return false;
    }
    *value = number;
    return true;
}

constexpr uint32_t k_LastIndex = std::numeric_limits<uint16_t>::max();
constexpr uint32_t k_LastSubIndex = std::numeric_limits<uint8_t>::max();

// The written "accessType" and the "PDOmapping" of a mapped entry, by access code. A mapped
// read-write entry of one direction is "rw" with the PDO of its direction, the form the reader
// takes back as that access: written "optional", it would read back as plain read-write.
struct AccessForm {
    const char* access;
    const char* mapping;
};

AccessForm WrittenAccess(uint32_t access)
{
    switch (access) {
    case kObjAccessRW:
        return {"rw", "optional"};
    case kObjAccessRWR:
        return {"rw", "TPDO"};
    case kObjAccessRWW:
        return {"rw", "RPDO"};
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
// of the start's key (once round the list); the elements are indexed by key, so that a dictionary
// in the order opposite to the list's does not walk the whole list for every entry. An object
// without an index, or with a sub-object without a sub-index, is none the read takes: the walk
// passes over its elements, which stay as they are.
class CListPosition {
public:
    explicit CListPosition(XmlNode* list)
    {
        for (XmlNode* object = Child(list, k_Object); object != nullptr; object = NextSibling(object, k_Object)) {
            uint32_t index = 0;
            if (!HexAttribute(object, "index", k_LastIndex, &index))
                continue;
            std::vector<std::pair<XmlNode*, uint32_t>> elements;
            XmlNode* sub = Child(object, k_SubObject);
            if (sub == nullptr)
                elements.emplace_back(object, 0);
            bool keyed = true;
            for (; sub != nullptr && keyed; sub = NextSibling(sub, k_SubObject)) {
                uint32_t subIndex = 0;
                keyed = HexAttribute(sub, "subIndex", k_LastSubIndex, &subIndex);
                elements.emplace_back(sub, subIndex);
            }
            for (size_t at = 0; keyed && at < elements.size(); ++at)
                AddStep(elements[at].first, index, elements[at].second);
        }
    }

    bool IsEmpty() const { return m_steps.empty(); }

    bool Find(uint16_t index, uint16_t subIndex)
    {
        const SStep& start = m_steps[m_at];
        const uint32_t wanted = KeyOf(index, subIndex);
        if (start.key == wanted)
            return true;
        const size_t toWanted = DistanceToNext(StepsOf(wanted));
        const size_t toStop = DistanceToNext(StepsOf(start.key));
        const bool found = toWanted < toStop;
        m_at = (m_at + (found ? toWanted : toStop)) % m_steps.size();
        return found;
    }

    XmlNode* Node() const { return m_steps[m_at].element; }

private:
    struct SStep {
        XmlNode* element;
        uint32_t key;
    };

    static uint32_t KeyOf(uint32_t index, uint32_t subIndex) { return index << 16 | subIndex; }

    void AddStep(XmlNode* element, uint32_t index, uint32_t subIndex)
    {
        const uint32_t key = KeyOf(index, subIndex);
        m_byKey[key].push_back(m_steps.size());
        m_steps.push_back({element, key});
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

// An object whose form cannot be read is left out, as every reader of a device file leaves it,
// with the report naming the object and why; the rest of the list is read.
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
    CXdcParameterReferences references(DeviceProfileOf(profile));
    KeyedHashSet<uint32_t> listed;
    for (; object != nullptr && IsRunning(running); object = NextSibling(object, k_Object)) {
        if (!ReadObject(object, dictionary, references, listed)) {
            dictionary.DeleteAllEntries();
            return false;
        }
    }
    return true;
}

bool CXdcParameterFile::ReadObject(XmlNode* object, CObjectDictionary& dictionary,
                                   CXdcParameterReferences& references, KeyedHashSet<uint32_t>& listed)
{
    uint32_t index = 0;
    std::string name;
    std::string typeText;
    uint8_t objectType = 0;
    m_refusal.clear();
    const bool indexed = HexAttribute(object, "index", k_LastIndex, &index, &m_refusal);
    // An object listed again is the one listed first: the later listings are not read.
    if (indexed && !listed.insert(index).second) {
        LogRepeatedListing(FormatEntryText("CANopenObject index=\"%.4X\"", static_cast<unsigned>(index)));
        return true;
    }
    if (indexed && !AttributeText(object, "name", &name))
        m_refusal = "no \"name\"";
    else if (indexed && (!AttributeText(object, "objectType", &typeText) || !TextToUInt8(typeText, &objectType)))
        m_refusal = "no \"objectType\"";
    if (!m_refusal.empty()) {
        CObjectEntry unread;  // named by its index when it has one
        unread.m_index = static_cast<uint16_t>(index);
        return LeaveObjectOut(dictionary, unread, &unread);
    }
    XmlNode* sub = Child(object, k_SubObject);
    if (sub == nullptr) {
        CObjectEntry entry;
        entry.m_index = static_cast<uint16_t>(index);
        entry.m_subIndex = 0;
        if (!ReadEntryAttributes(object, entry, references))
            return LeaveObjectOut(dictionary, entry, &entry);
        if (!dictionary.AddEntry(&entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, GetParameterFileText(kTextInternalError));
            return false;
        }
        return true;
    }
    CStructuredObjectEntry structured;
    structured.m_index = static_cast<uint16_t>(index);
    structured.SetParameterName(name);
    structured.m_objectType = objectType;
    // The object's own reference gives its sub-objects nothing, but one that names nothing is
    // refused as a sub-object's is.
    SReferencedAttributes unused;
    if (!ResolveReference(object, references, unused))
        return LeaveObjectOut(dictionary, structured, nullptr);
    CObjectEntry faulty;
    bool subObjectFault = false;
    bool wholeFault = false;
    if (!ReadSubObjects(sub, structured, references, faulty, subObjectFault, wholeFault))
        return false;
    if (wholeFault || subObjectFault)
        return LeaveObjectOut(dictionary, structured, subObjectFault ? &faulty : nullptr);
    if (!dictionary.AddEntry(&structured)) {
        ReportWholeObjectError(&structured, GetParameterFileText(kTextInternalError));
        return false;
    }
    return true;
}

// A sub-object that cannot be read leaves its object out, named at its sub-index (`faulty`,
// `subObjectFault`); one whose sub-index cannot be read, or was listed before in the object, as the
// whole object (`wholeFault`). False only when an entry cannot be added.
bool CXdcParameterFile::ReadSubObjects(XmlNode* sub, CStructuredObjectEntry& structured,
                                       CXdcParameterReferences& references, CObjectEntry& faulty,
                                       bool& subObjectFault, bool& wholeFault)
{
    std::bitset<k_LastSubIndex + 1> seen;
    for (; sub != nullptr; sub = NextSibling(sub, k_SubObject)) {
        uint32_t subIndex = 0;
        const bool read = HexAttribute(sub, "subIndex", k_LastSubIndex, &subIndex, &m_refusal);
        if (read && seen.test(subIndex))
            m_refusal = FormatEntryText("sub-index %.2X is listed twice", subIndex);
        if (!read || seen.test(subIndex)) {
            wholeFault = true;
            return true;
        }
        seen.set(subIndex);
        CObjectEntry entry;
        entry.m_index = structured.GetIndex();
        entry.m_subIndex = static_cast<uint8_t>(subIndex);
        // A sub-object without a name is named by its object and its place.
        const std::string unnamed = structured.m_parameterName + FormatEntryText(" sub-index 0x%.2X", subIndex);
        if (!ReadEntryAttributes(sub, entry, references, &unnamed)) {
            faulty.Copy(entry);
            subObjectFault = true;
            return true;
        }
        if (!structured.AddEntry(&entry)) {
            ReportObjectError(kObjectErrorReadingFromFile, &entry, GetParameterFileText(kTextInternalError));
            return false;
        }
    }
    return true;
}

bool CXdcParameterFile::ResolveReference(XmlNode* element, CXdcParameterReferences& references,
                                         SReferencedAttributes& referenced)
{
    std::string uniqueID;
    return !AttributeText(element, "uniqueIDRef", &uniqueID) || references.Resolve(uniqueID, referenced, m_refusal);
}

// Data type, access and default come from the element where it gives them, and else from the
// parameter its "uniqueIDRef" names, as CiA 311 lets an object leave them to it.
bool CXdcParameterFile::ReadEntryAttributes(XmlNode* element, CObjectEntry& entry,
                                            CXdcParameterReferences& references, const std::string* unnamed)
{
    SReferencedAttributes referenced;
    if (!ResolveReference(element, references, referenced))
        return false;
    std::string text;
    if (AttributeText(element, "name", &text))
        entry.SetParameterName(text);
    else if (unnamed != nullptr)
        entry.SetParameterName(*unnamed);
    else
        return Refuse("no \"name\"");
    if (!AttributeText(element, "objectType", &text) || !TextToUInt8(text, &entry.m_objectType))
        return Refuse("no \"objectType\"");
    std::string dataTypeText;
    const bool hasDataType = AttributeText(element, "dataType", &dataTypeText);
    // The code as the file gives it: whether the entry keeps it is the data-type list's to say.
    entry.SetDataType(hasDataType ? static_cast<uint16_t>(TextToHexLong(dataTypeText))
                                  : referenced.dataType.value_or(kObjUnknown));
    if (AttributeText(element, "lowLimit", &text))
        entry.SetLowLimit(text);
    if (AttributeText(element, "highLimit", &text))
        entry.SetHighLimit(text);
    std::string mapping = "no";
    AttributeText(element, "PDOmapping", &mapping);
    if (!entry.SetPdoMappingText(mapping))
        return Refuse("\"PDOmapping\" " + QuotedText(mapping) + " is none of no, default, optional, TPDO, RPDO");
    std::string access = referenced.accessType.value_or("ro");
    AttributeText(element, "accessType", &access);
    const std::string accessRead = access;
    if (EqualsIgnoringCase(access, "rw") && EqualsIgnoringCase(mapping, "TPDO"))
        access = "rwr";
    else if (EqualsIgnoringCase(access, "rw") && EqualsIgnoringCase(mapping, "RPDO"))
        access = "rww";
    if (!entry.SetAccessTypeText(access))
        return Refuse("\"accessType\" " + QuotedText(accessRead) + " is none of rw, rwr, rww, wo, ro, const");
    std::string defaultValue = referenced.defaultValue.value_or("");
    const bool hasDefault = AttributeText(element, "defaultValue", &defaultValue) || referenced.defaultValue;
    entry.SetDefaultValue(defaultValue);
    if (AttributeText(element, "actualValue", &text) && !text.empty() && !entry.SetValueText(text))
        return Refuse("\"actualValue\" " + QuotedText(text) +
                      FormatEntryText(" is no value of data type 0x%.4X", entry.m_dataType));
    uint32_t flags = 0;
    if (AttributeText(element, "objFlags", &text))
        TextToUInt32(text, &flags);
    entry.SetObjFlags(FormatUnsigned("%i", flags | referenced.objFlags));
    if (!(hasDefault && entry.DetectValueFormat(defaultValue)) && hasDataType)
        entry.DetectValueFormat(dataTypeText);
    return true;
}

bool CXdcParameterFile::Refuse(const std::string& reason)
{
    m_refusal = reason;
    return false;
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
