// src/paramfiles/EsiParameterFile.cpp
#include "paramfiles/EsiParameterFile.h"

#include "constants/CiaObjects.h"
#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/EsiDataType.h"
#include "platform/File.h"
#include "util/XmlParser.h"
#include "util/XmlReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>
#include <vector>

namespace arvo {

namespace {

// Records within records deeper than this fail like a cycle.
constexpr size_t k_MaxRecordDepth = 64;
// Sub-items that the flattening of a dictionary's records may visit: records that share
// sub-records multiply with each level, so a small file could ask for billions. A real file
// visits fewer sub-items than it has pairs of bytes: the budget grows with the file's size.
constexpr size_t k_FileBytesPerSubItemVisit = 2;
constexpr size_t k_MinSubItemVisits = 4096;
// What the leaves of a dictionary's records may hold comes from the expansion budget: each copies
// its sub-item's name and texts, so records sharing sub-records of long names ask for far more
// than their visits tell.
// A leaf entry beyond its texts: the entry, its list node and the heap's bookkeeping of both.
constexpr size_t k_LeafEntryBytes = sizeof(CObjectEntry) + 8 * sizeof(void*);
constexpr uint32_t k_LastSubIndex = 0xFF;
// Bytes of a visible string's default below this are no text a file can hold.
constexpr unsigned char k_FirstVisibleCharacter = 0x20;
constexpr unsigned char k_DeleteCharacter = 0x7F;

std::string VersionLine(const char* label, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s0x%.4X", label, value);
    return text;
}

// The bytes of an even number of hexadecimal digits, the first pair first; false for no digits
// or any other text.
bool HexDigitBytes(const std::string& digits, std::vector<uint8_t>& bytes)
{
    if (digits.empty() || digits.size() % 2 != 0 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    bytes.clear();
    for (size_t at = 0; at < digits.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(at, 2), nullptr, 16)));
    return true;
}

// "STRING(20)" and "VISIBLE_STRING" are visible strings; an octet or Unicode string is not.
bool IsVisibleStringType(const std::string& typeName)
{
    const std::string base = typeName.substr(0, typeName.find('('));
    return base == "STRING" || base == "VISIBLE_STRING";
}

// A visible string's bytes as its text, up to the first zero byte (a file pads a string to its
// length with them); none when a byte is a control character, which no value text holds.
std::optional<std::string> VisibleStringText(const std::vector<uint8_t>& bytes)
{
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    if (std::any_of(bytes.begin(), end, [](uint8_t c) { return c < k_FirstVisibleCharacter || c == k_DeleteCharacter; }))
        return std::nullopt;
    return std::string(bytes.begin(), end);
}

}  // namespace

CEsiParameterFile::CEsiParameterFile() : m_reader(std::make_unique<CXmlReader>())
{
    CEsiParameterFile::InitClassName();
    m_fileKindDescription = "EtherCAT Slave Information";
    m_extension = "xml";
    m_textFormat = 1;
    m_reader->UseParser(nullptr);
}

CEsiParameterFile::~CEsiParameterFile()
{
    DeleteDataTypes();
}

void CEsiParameterFile::InitClassName()
{
    PutClassName("CEsiParameterFile");
}

std::string CEsiParameterFile::ConvertAccess(const std::string& access, const std::string& pdoMapping)
{
    if (::strcasecmp(access.c_str(), "rw") != 0)
        return access;
    if (::strcasecmp(pdoMapping.c_str(), "t") == 0)
        return "rwr";
    if (::strcasecmp(pdoMapping.c_str(), "r") == 0)
        return "rww";
    return access;
}

std::string CEsiParameterFile::NormalizeNumberText(const std::string& text)
{
    std::string result = text;
    if (result.size() >= 2 && result[0] == '#' && (result[1] == 'x' || result[1] == 'X'))
        std::replace(result.begin(), result.end(), '#', '0');
    if (result.compare(0, 2, "0x") == 0) {
        std::string digits = result.substr(2);
        for (char& c : digits)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        result = "0x" + digits;
    }
    return result;
}

bool CEsiParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    m_reader->UseParser(nullptr);
    m_document = std::make_unique<XML_PARSER>();
    m_reader->UseParser(m_document.get());
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    // The same bound as for device descriptions: the file is untrusted input.
    if (file.GetLength() > kXmlMaxFileSize) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes))
        return false;
    m_documentBytes = bytes.size();
    if (m_document->Parse(std::string(bytes.begin(), bytes.end())))
        return true;
    ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
    return false;
}

bool CEsiParameterFile::Enter(std::initializer_list<const char*> names)
{
    size_t entered = 0;
    for (const char* name : names) {
        if (!m_reader->GotoChild(name)) {
            Leave(entered);
            return false;
        }
        ++entered;
    }
    return true;
}

void CEsiParameterFile::Leave(size_t levels)
{
    for (size_t i = 0; i < levels; ++i)
        m_reader->GotoParent();
}

// ---- Device information and comments ---------------------------------------------------------

bool CEsiParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag*)
{
    info.FileVersion = 1;
    info.SetEdsVersion("4.0");
    return true;
}

// A vendor without a name is read: other tools read the file, and the number is its identity.
bool CEsiParameterFile::ReadVendor(CDeviceInfo& info, const RunningFlag* running)
{
    if (!Enter({"Vendor"})) {
        m_refusal = "the file gives no Vendor";
        return false;
    }
    bool result = true;
    std::string name;
    if (IsRunning(running)) {
        if (m_reader->GetChildText("Name", 0, &name))
            info.SetVendorName(name);
        else
            LogFileWarning(FileLabel() + ": the Vendor gives no Name");
        result = !IsRunning(running) || m_reader->GetChildUInt32("Id", &info.VendorNumber);
        if (!result)
            m_refusal = "the Vendor gives no Id that reads as a 32-bit number";
    }
    Leave(1);
    return result;
}

bool CEsiParameterFile::EnterFirstDevice()
{
    if (Enter({"Descriptions", "Devices", "Device"}))
        return true;
    // A file of modules alone describes what devices hold, no device of its own.
    m_refusal = "the file describes no device (it gives no Descriptions/Devices/Device)";
    if (Enter({"Descriptions", "Modules", "Module"})) {
        m_refusal += "; its Modules describe modules, whose dictionaries are those of the devices holding them";
        Leave(3);
    }
    return false;
}

bool CEsiParameterFile::ReadDeviceType(CDeviceInfo& info, const RunningFlag* running)
{
    if (!EnterFirstDevice())
        return false;
    bool result = true;
    std::string type;
    if (IsRunning(running)) {
        result = m_reader->GetChildText("Type", 0, &type);
        if (result)
            info.SetProductName(type);
        else
            m_refusal = "the device gives no Type";
    }
    if (result && Enter({"Type"})) {
        if (IsRunning(running) && !m_reader->GetAttributeUInt32("ProductCode", &info.ProductNumber)) {
            m_refusal = "the device's Type gives no ProductCode that reads as a 32-bit number";
            result = false;
        }
        if (result && IsRunning(running) && !m_reader->GetAttributeUInt32("RevisionNo", &info.RevisionNumber)) {
            m_refusal = "the device's Type gives no RevisionNo that reads as a 32-bit number";
            result = false;
        }
        Leave(1);
    } else {
        result = false;
    }
    Leave(3);
    return result;
}

uint16_t CEsiParameterFile::CountObjectsInRange(uint32_t low, uint32_t high)
{
    uint16_t count = 0;
    if (!m_reader->GotoChild("Object"))
        return 0;
    do {
        uint32_t index = 0;
        if (m_reader->GetChildUInt32("Index", &index)) {
            if (index > high)
                break;
            if (index >= low)
                ++count;
        }
    } while (m_reader->GotoNextSibling("Object"));
    m_reader->GotoParent();
    return count;
}

uint16_t CEsiParameterFile::CountChildren(const char* name)
{
    uint16_t count = 0;
    if (!m_reader->GotoChild(name))
        return 0;
    do {
        ++count;
    } while (count < UINT16_MAX && m_reader->GotoNextSibling(name));
    m_reader->GotoParent();
    return count;
}

// The mapping objects of the dictionary count the PDOs; a device without a dictionary (a
// coupler, a device without CoE) counts the PDOs it describes.
void CEsiParameterFile::ReadPdoCounts(CDeviceInfo& info)
{
    if (!EnterFirstDevice())
        return;
    if (Enter({"Profile", "Dictionary", "Objects"})) {
        info.NrOfRXPDO = CountObjectsInRange(k_Cia301_RpdoMappingFirst, k_Cia301_RpdoMappingLast);
        info.NrOfTXPDO = CountObjectsInRange(k_Cia301_TpdoMappingFirst, k_Cia301_TpdoMappingLast);
        Leave(3);
    } else {
        info.NrOfRXPDO = CountChildren("RxPdo");
        info.NrOfTXPDO = CountChildren("TxPdo");
    }
    Leave(3);
}

bool CEsiParameterFile::ReadDeviceInfo(IParameterFileProgress*, CDeviceInfo& info, const RunningFlag* running)
{
    bool result = false;
    if (m_document) {
        m_reader->GotoRoot();
        m_refusal.clear();
        result = ReadVendor(info, running) && ReadDeviceType(info, running);
        if (result)
            ReadPdoCounts(info);
        else if (!m_refusal.empty())
            ReportUnread(m_refusal);
    }
    info.SimpleBootUpSlave = 1;
    info.Granularity = 8;
    return result;
}

bool CEsiParameterFile::ReadComments(IParameterFileProgress*, CComments& comments, const RunningFlag*)
{
    if (!m_document)
        return false;
    m_reader->GotoRoot();
    CDeviceInfo versions;
    const RunningFlag running{1};
    if (!ReadDeviceType(versions, &running))
        return false;
    comments.DeleteLines();
    comments.AddLine(VersionLine("Software Version:    ", versions.RevisionNumber >> 16));
    comments.AddLine(VersionLine("Hardware Version:    ", versions.ProductNumber >> 16));
    comments.AddLine(VersionLine("Application Number:  ", versions.ProductNumber & 0xFFFF));
    comments.AddLine(VersionLine("Application Version: ", versions.RevisionNumber & 0xFFFF));
    return true;
}

// ---- Object dictionary ---------------------------------------------------------------------------

bool CEsiParameterFile::ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                                             const RunningFlag* running)
{
    if (!m_document)
        return false;
    m_reader->GotoRoot();
    m_lastObjectError.clear();
    m_refusal.clear();
    if (!EnterFirstDevice()) {
        dictionary.DeleteAllEntries();
        return ReportUnread(m_refusal);
    }
    const bool deviceDictionary = HasChildPath({"Profile", "Dictionary"});
    if (!deviceDictionary)
        WarnOfMissingDictionary();
    Leave(3);
    if (!Enter({"Descriptions"}))
        return false;
    const bool device = !deviceDictionary || ReadPartDictionary(process, "Devices", "Device", dictionary, false, running);
    const bool module = device && ReadPartDictionary(process, "Modules", "Module", dictionary, true, running);
    Leave(1);
    // An object that cannot be read is left out, as a DCF's is (ReadObject); a file without a
    // module part is read all the same.
    if (!device)
        return RefuseDictionaryRead(dictionary);
    if (module)
        dictionary.SortEntries();
    return true;
}

bool CEsiParameterFile::HasChildPath(std::initializer_list<const char*> names)
{
    if (!Enter(names))
        return false;
    Leave(names.size());
    return true;
}

// A device without a dictionary (a coupler without CoE) reads as an empty one. Where the device
// speaks CoE or describes PDOs, whose objects a dictionary would hold, the log says the file
// gives none.
void CEsiParameterFile::WarnOfMissingDictionary()
{
    std::string gives;
    if (m_reader->HasChild("RxPdo") || m_reader->HasChild("TxPdo"))
        gives = "PDOs";
    else if (HasChildPath({"Mailbox", "CoE"}))
        gives = "CoE";
    else
        return;
    LogFileWarning(FileLabel() + ": the device gives " + gives +
                   " and no object dictionary (Profile/Dictionary); its dictionary reads empty");
}

bool CEsiParameterFile::ReadPartDictionary(IParameterFileProgress* process, const char* group, const char* part,
                                           CObjectDictionary& dictionary, bool module, const RunningFlag* running)
{
    if (!Enter({group, part, "Profile", "Dictionary"}))
        return false;
    const bool result = ReadDictionary(process, dictionary, module, running);
    Leave(4);
    return result;
}

bool CEsiParameterFile::ReadDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary, bool module,
                                       const RunningFlag* running)
{
    PostProcessProgress(process, "Reading ObjectDictionary from File");
    if (!IsRunning(running))
        return false;
    if (!ReadDataTypes(running))
        return false;
    ResolveSubItemTypes();
    m_subItemVisitsLeft = std::max(k_MinSubItemVisits, m_documentBytes / k_FileBytesPerSubItemVisit);
    m_expansionBytes.Reset(m_documentBytes);
    return !IsRunning(running) || ReadObjects(dictionary, module, running);
}

bool CEsiParameterFile::ReadDataTypes(const RunningFlag* running)
{
    DeleteDataTypes();
    if (!Enter({"DataTypes"}))
        return true;
    bool result = true;
    if (m_reader->GotoChild("DataType")) {
        do {
            if (!IsRunning(running))
                break;
            auto type = std::make_unique<CEsiDataType>();
            std::string name;
            // A type without a name is one no object can name: it is passed over.
            if (!m_reader->GetChildText("Name", 0, &name)) {
                LogFileWarning(FileLabel() +
                               ": a DataType gives no Name and is passed over");
                continue;
            }
            result = type->Read(*m_reader);
            type->m_name = name;
            // The first definition of a name wins.
            if (result && IsRunning(running) && m_dataTypes.find(name) == m_dataTypes.end())
                m_dataTypes.emplace(name, std::move(type));
        } while (result && m_reader->GotoNextSibling("DataType"));
        m_reader->GotoParent();
    }
    Leave(1);
    return result;
}

const CEsiDataType* CEsiParameterFile::FindDataType(const std::string& name) const
{
    const auto found = m_dataTypes.find(name);
    return found != m_dataTypes.end() ? found->second.get() : nullptr;
}

void CEsiParameterFile::ResolveSubItemTypes()
{
    for (const auto& [name, type] : m_dataTypes) {
        for (const auto& item : type->m_subItems)
            item->m_type = FindDataType(item->m_typeName);
    }
}

bool CEsiParameterFile::ReadObjects(CObjectDictionary& dictionary, bool module, const RunningFlag* running)
{
    if (!Enter({"Objects"}))
        return true;  // a dictionary of types alone holds no object
    // The indices the dictionary holds, so that a module's object looks its index up at once
    // instead of walking every entry.
    std::vector<bool> indices(0x10000, false);
    for (const auto& entry : dictionary.GetEntries())
        indices[entry->GetIndex()] = true;
    // A dictionary of no objects is an empty one.
    bool result = true;
    if (m_reader->GotoChild("Object")) {
        do {
            if (!IsRunning(running))
                break;
            result = ReadObject(dictionary, module, indices);
        } while (result && m_reader->GotoNextSibling("Object"));
        m_reader->GotoParent();
    }
    Leave(1);
    return result;
}

bool CEsiParameterFile::RefuseObject(CObjectDictionary& dictionary, const CObjectEntryBase& entry)
{
    return LeaveObjectOut(dictionary, entry, nullptr);
}

bool CEsiParameterFile::ReadObject(CObjectDictionary& dictionary, bool module, std::vector<bool>& indices)
{
    m_refusal.clear();
    m_beyondBudget = false;
    std::string typeName;
    if (!m_reader->GetChildText("Type", 0, &typeName)) {
        // Named in the report as far as the object names itself.
        CObjectEntry unread;
        uint16_t index = 0;
        std::string name;
        if (m_reader->GetChildUInt16("Index", &index))
            unread.m_index = index;
        if (m_reader->GetChildText("Name", 0, &name))
            unread.SetParameterName(name);
        m_refusal = "the object has no Type";
        return RefuseObject(dictionary, unread);
    }
    const CEsiDataType* type = FindDataType(typeName);
    if (type == nullptr)
        return true;  // a type the dictionary does not define: the object is left out
    // A module's object of an index the device has is left out: it is neither read nor refused.
    uint16_t index = 0;
    if (module && m_reader->GetChildUInt16("Index", &index) && indices[index])
        return true;
    std::unique_ptr<CObjectEntryBase> entry;
    bool filled = false;
    if (!type->m_subItems.empty()) {
        auto structured = std::make_unique<CStructuredObjectEntry>();
        filled = ReadStructuredObject(*structured, *type);
        entry = std::move(structured);
    } else {
        auto simple = std::make_unique<CObjectEntry>();
        simple->SetDataTypeText(typeName);
        simple->m_objectType = type->m_objectType;
        filled = ReadSimpleObject(*simple, typeName);
        entry = std::move(simple);
    }
    // More than the file pays for refuses the file; any other fault leaves the object out.
    if (!filled && m_beyondBudget) {
        ReportWholeObjectError(entry.get(), RefusalText(kTextFailedReadingParameter));
        return false;
    }
    if (!filled)
        return RefuseObject(dictionary, *entry);
    if (!module || !indices[entry->GetIndex()]) {
        indices[entry->GetIndex()] = true;
        dictionary.TakeEntry(std::move(entry));
    }
    return true;
}

void CEsiParameterFile::ReadInfoTexts(SInfoTexts& texts)
{
    std::string text;
    if (m_reader->GetChildText("MinValue", 0, &text))
        texts.minValue = text;
    if (m_reader->GetChildText("MaxValue", 0, &text))
        texts.maxValue = text;
    if (m_reader->GetChildText("DefaultValue", 0, &text))
        texts.defaultValue = text;
    if (m_reader->GetChildText("DefaultData", 0, &text))
        texts.defaultData = text;
}

// "DefaultData" holds a default as the value's bytes in hexadecimal: a number's little-endian
// ("0016" of a 16-bit value is 0x1600), a visible string's in their order ("4F4B" is "OK").
// Other types, and data that is not the value's bytes, give no default.
std::optional<std::string> CEsiParameterFile::DefaultDataText(const CObjectEntry& entry, const std::string& typeName,
                                                              const std::string& data)
{
    std::vector<uint8_t> bytes;
    if (IsVisibleStringType(typeName))
        return HexDigitBytes(data, bytes) ? VisibleStringText(bytes) : std::nullopt;
    const size_t size = entry.GetDataTypeSize();
    if (size == 0 || size > 8 || data.size() > 2 * size || !HexDigitBytes(data, bytes))
        return std::nullopt;
    std::string text = "0x";
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        text += FormatEntryText("%.2X", static_cast<unsigned>(*byte));
    return text;
}

void CEsiParameterFile::ApplyInfoTexts(CObjectEntry& entry, const SInfoTexts& texts, const std::string& typeName)
{
    if (texts.minValue)
        entry.SetLowLimit(NormalizeNumberText(*texts.minValue));
    if (texts.maxValue)
        entry.SetHighLimit(NormalizeNumberText(*texts.maxValue));
    if (texts.defaultValue) {
        entry.SetDefaultValue(NormalizeNumberText(*texts.defaultValue));
    } else if (texts.defaultData) {
        if (const std::optional<std::string> text = DefaultDataText(entry, typeName, *texts.defaultData))
            entry.SetDefaultValue(*text);
    }
}

bool CEsiParameterFile::ReadSimpleObject(CObjectEntry& entry, const std::string& typeName)
{
    uint16_t index = 0;
    if (m_reader->GetChildUInt16("Index", &index))
        entry.m_index = index;
    std::string name;
    if (!m_reader->GetChildText("Name", 0, &name)) {
        m_refusal = "the object has no Name";
        return false;
    }
    entry.SetParameterName(name);
    if (Enter({"Flags"})) {
        std::string mapping;
        std::string access;
        if (m_reader->GetChildText("PdoMapping", 0, &mapping))
            entry.SetPdoMappingText(mapping);
        if (m_reader->GetChildText("Access", 0, &access))
            entry.SetAccessTypeText(ConvertAccess(access, mapping));
        Leave(1);
    }
    if (Enter({"Properties"})) {
        std::string flags = "3";
        if (m_reader->GotoChild("Property")) {
            do {
                std::string property;
                uint16_t value = 0;
                if (m_reader->GetChildText("Name", 0, &property) && property == "ObjFlags" &&
                    m_reader->GetChildUInt16("Value", &value))
                    flags = std::to_string(value);
            } while (m_reader->GotoNextSibling("Property"));
            m_reader->GotoParent();
        }
        entry.SetObjFlags(flags);
        Leave(1);
    }
    if (Enter({"Info"})) {
        SInfoTexts texts;
        ReadInfoTexts(texts);
        ApplyInfoTexts(entry, texts, typeName);
        Leave(1);
    }
    return true;
}

bool CEsiParameterFile::ReadStructuredObject(CStructuredObjectEntry& entry, const CEsiDataType& type)
{
    uint16_t index = 0;
    std::string name;
    if (!m_reader->GetChildUInt16("Index", &index)) {
        m_refusal = "the object has no Index that reads as a 16-bit number";
        return false;
    }
    entry.m_index = index;
    if (!m_reader->GetChildText("Name", 0, &name)) {
        m_refusal = "the object has no Name";
        return false;
    }
    entry.SetParameterName(name);
    IndexSubItemInfo();
    // A record that cannot be flattened whole (it contains itself, places an array where it
    // cannot, or has more leaves than the file pays for) is refused. The walk finds that out
    // before a leaf is made: a hostile file's leaves would all be made only to be thrown away. It
    // also finds the leaves' names, which the making of each leaf needs to place its Info.
    const size_t visitsLeft = m_subItemVisitsLeft;
    const CExpansionBudget leafBytes = m_expansionBytes;
    m_expanding.clear();
    m_metEmptyArray = false;
    BeginLeafWalk();
    const Expansion walked = AddSubItemEntries(nullptr, type, std::string(), 3, std::string());
    m_beyondBudget = walked == Expansion::Exhausted;
    if (m_beyondBudget)
        m_refusal = "its records make more leaves than the file's size pays for";
    else if (walked == Expansion::Nothing && m_metEmptyArray)
        m_refusal = "its record makes no member: its arrays have no elements, and no other sub-item is of a data "
                    "type the file defines";
    else if (walked == Expansion::Nothing)
        m_refusal = "none of the sub-items of its record, nor of the records within it, is of a data type the file "
                    "defines";
    if (walked != Expansion::Made)
        return false;
    m_subItemVisitsLeft = visitsLeft;
    m_expansionBytes = leafBytes;
    BeginLeafWalk();
    return AddSubItemEntries(&entry, type, std::string(), 3, std::string()) == Expansion::Made;
}

void CEsiParameterFile::BeginLeafWalk()
{
    m_leafPlace = 0;
    m_leafSubIndices.reset();
    m_elementSubIndices.reset();
}

// The leaf is paid for with the Info it may take, whether it takes it or not: the walk that
// measures and the one that makes then pay the same.
bool CEsiParameterFile::TakeLeafBytes(const SLeaf& leaf, const std::string& access, const std::string& pdoMapping,
                                      const SLeafInfo& info)
{
    size_t bytes = k_LeafEntryBytes + leaf.name.size() + leaf.typeName.size() + access.size() + pdoMapping.size();
    const SInfoTexts* texts = info.named;
    if (info.placed != nullptr) {
        texts = &info.placed->texts;
        bytes += info.placed->name.size();
    }
    if (texts != nullptr) {
        for (const auto* text : {&texts->minValue, &texts->maxValue, &texts->defaultValue, &texts->defaultData})
            bytes += text->has_value() ? (*text)->size() : 0;
    }
    return m_expansionBytes.Take(bytes);
}

bool CEsiParameterFile::TakeLeafSubIndex(const SLeaf& leaf)
{
    const unsigned at = leaf.subIndex;
    if (leaf.element && m_leafSubIndices[at]) {
        m_refusal = FormatEntryText("two members at sub-index %u: an array element (\"%s\") and a member before it", at,
                                    leaf.name.c_str());
        return false;
    }
    if (m_elementSubIndices[at]) {
        m_refusal = FormatEntryText("two members at sub-index %u: \"%s\" and an array element before it", at,
                                    leaf.name.c_str());
        return false;
    }
    m_leafSubIndices.set(at);
    if (leaf.element)
        m_elementSubIndices.set(at);
    return true;
}

CEsiParameterFile::Expansion CEsiParameterFile::AddSubItemEntries(CStructuredObjectEntry* entry,
                                                                  const CEsiDataType& type, const std::string& access,
                                                                  uint16_t objFlags, const std::string& pdoMapping)
{
    // A record that contains itself, directly or through other records, cannot be flattened; nor
    // can a chain of records deeper than any real file nests them, which would exhaust the stack.
    if (m_expanding.size() >= k_MaxRecordDepth) {
        m_refusal = FormatEntryText("its records are nested more than %zu deep", k_MaxRecordDepth);
        return Expansion::Refused;
    }
    if (std::find(m_expanding.begin(), m_expanding.end(), &type) != m_expanding.end()) {
        m_refusal = "the data type \"" + type.m_name + "\" contains itself";
        return Expansion::Refused;
    }
    m_expanding.push_back(&type);
    if (entry != nullptr)
        entry->m_objectType = type.m_objectType;
    Expansion last = Expansion::Nothing;
    for (const auto& item : type.m_subItems) {
        if (!TakeSubItemVisit()) {
            last = Expansion::Exhausted;
            break;
        }
        const CEsiDataType* itemType = item->m_type;
        if (itemType == nullptr) {
            ++m_leafPlace;  // skipped, yet the object's Info gives it its place
            continue;
        }
        const std::string& mapping = item->m_pdoMapping.empty() ? pdoMapping : item->m_pdoMapping;
        const std::string& leafAccess = item->m_access.empty() ? access : item->m_access;
        const uint16_t leafFlags = std::min(objFlags, item->m_objFlags);
        Expansion made = Expansion::Nothing;
        if (!itemType->m_subItems.empty())
            made = AddSubItemEntries(entry, *itemType, item->m_access, item->m_objFlags, item->m_pdoMapping);
        else if (itemType->m_objectType == k_EsiArrayType)
            made = AddArrayElements(entry, *itemType, leafAccess, leafFlags, mapping);
        else
            made = AddLeaf(entry, SLeaf{item->m_name, item->m_subIndex, item->m_typeName}, leafAccess, leafFlags, mapping);
        // Nothing made (an array of no elements, a record of unknown types) leaves what the
        // sub-items before made.
        if (made != Expansion::Nothing)
            last = made;
        if (made == Expansion::Refused || made == Expansion::Exhausted)
            break;
    }
    m_expanding.pop_back();
    return last;
}

bool CEsiParameterFile::TakeSubItemVisit()
{
    if (m_subItemVisitsLeft == 0)
        return false;
    --m_subItemVisitsLeft;
    return true;
}

// An array's elements take the sub-indices from its lower bound on, one per element, each of the
// base type, named "SubIndex 001" and so on unless the object's "Info" names them; an array of 0
// elements (an empty PDO assignment) makes none, its count alone at sub-index 0. An array whose
// elements cannot have sub-indices of their own refuses its object: one whose bounds do not read,
// one whose elements would go past the last sub-index, and an array of records, whose element
// records have no sub-indices of their own.
CEsiParameterFile::Expansion CEsiParameterFile::AddArrayElements(CStructuredObjectEntry* entry,
                                                                 const CEsiDataType& array, const std::string& access,
                                                                 uint16_t objFlags, const std::string& pdoMapping)
{
    const CEsiDataType* base = FindDataType(array.m_baseTypeName);
    if (!array.HasBounds()) {
        m_refusal = "the array \"" + array.m_name + "\" " + array.m_arrayFault;
        return Expansion::Refused;
    }
    if (array.m_elements == 0) {
        m_metEmptyArray = true;
        return Expansion::Nothing;
    }
    if (base != nullptr && !base->m_subItems.empty()) {
        m_refusal = "the array \"" + array.m_name + "\" is of the record \"" + base->m_name +
                    "\", whose members would have no sub-indices";
        return Expansion::Refused;
    }
    if (array.m_lowerBound > k_LastSubIndex || array.m_elements - 1 > k_LastSubIndex - array.m_lowerBound) {
        m_refusal = FormatEntryText("the array \"%s\" puts %u elements from sub-index %u on, past the last sub-index, %u",
                                    array.m_name.c_str(), array.m_elements, array.m_lowerBound, k_LastSubIndex);
        return Expansion::Refused;
    }
    Expansion last = Expansion::Nothing;
    for (uint32_t element = 0; element < array.m_elements; ++element) {
        // The first element was paid for by the sub-item that names the array.
        if (element > 0 && !TakeSubItemVisit())
            return Expansion::Exhausted;
        const auto subIndex = static_cast<uint8_t>(array.m_lowerBound + element);
        char name[32];
        std::snprintf(name, sizeof name, "SubIndex %03u", static_cast<unsigned>(subIndex));
        last = AddLeaf(entry, SLeaf{name, subIndex, array.m_baseTypeName, true}, access, objFlags, pdoMapping);
        if (last == Expansion::Exhausted || last == Expansion::Refused)
            return last;
    }
    return last;
}

// A leaf takes the Info of its name, else the one at its place unless another leaf bears its
// name; an array element, whose type gives it no name, also takes that one's name.
CEsiParameterFile::Expansion CEsiParameterFile::AddLeaf(CStructuredObjectEntry* entry, const SLeaf& leafItem,
                                                        const std::string& access, uint16_t objFlags,
                                                        const std::string& pdoMapping)
{
    const SLeafInfo info = FindLeafInfo(leafItem.name, entry == nullptr);
    ++m_leafPlace;
    if (!TakeLeafSubIndex(leafItem))
        return Expansion::Refused;
    if (!TakeLeafBytes(leafItem, access, pdoMapping, info))
        return Expansion::Exhausted;
    if (entry == nullptr)
        return Expansion::Made;  // adding a leaf always makes its entry
    const SInfoTexts* texts = info.named;
    std::string name = leafItem.name;
    if (info.placed != nullptr && !IsClaimed(info.placed->name)) {
        texts = &info.placed->texts;
        if (leafItem.element && !info.placed->name.empty())
            name = info.placed->name;
    }
    auto leaf = std::make_unique<CObjectEntry>();
    leaf->m_index = entry->m_index;
    leaf->m_subIndex = leafItem.subIndex;
    leaf->SetParameterName(name);
    leaf->SetDataTypeText(leafItem.typeName);
    leaf->m_objectType = k_EsiVariableType;
    if (!pdoMapping.empty())
        leaf->SetPdoMappingText(pdoMapping);
    if (!access.empty())
        leaf->SetAccessTypeText(ConvertAccess(access, pdoMapping));
    leaf->SetObjFlags(std::to_string(objFlags));
    if (texts != nullptr)
        ApplyInfoTexts(*leaf, *texts, leafItem.typeName);
    return entry->TakeEntry(std::move(leaf)) ? Expansion::Made : Expansion::Nothing;
}

// Every leaf of a record looks its limits up by name or place, and shared records visit a name
// many times: the object's "Info" list is read once here, not once per leaf.
void CEsiParameterFile::IndexSubItemInfo()
{
    m_subItemInfo.clear();
    m_placedInfo.clear();
    if (!Enter({"Info"}))
        return;
    if (m_reader->GotoChild("SubItem")) {
        do {
            SPlacedInfo placed;
            const bool named = m_reader->GetChildText("Name", 0, &placed.name);
            if (Enter({"Info"})) {
                ReadInfoTexts(placed.texts);
                Leave(1);
            }
            // A later sub-item of the same name overrides the texts it gives, one by one.
            if (named)
                FoldInfoTexts(m_subItemInfo[placed.name].texts, placed.texts);
            m_placedInfo.push_back(std::move(placed));
        } while (m_reader->GotoNextSibling("SubItem"));
        m_reader->GotoParent();
    }
    Leave(1);
}

void CEsiParameterFile::FoldInfoTexts(SInfoTexts& into, const SInfoTexts& texts)
{
    for (const auto member : {&SInfoTexts::minValue, &SInfoTexts::maxValue, &SInfoTexts::defaultValue,
                              &SInfoTexts::defaultData}) {
        if (texts.*member)
            into.*member = texts.*member;
    }
}

bool CEsiParameterFile::IsClaimed(const std::string& name) const
{
    const auto found = m_subItemInfo.find(name);
    return found != m_subItemInfo.end() && found->second.claimed;
}

CEsiParameterFile::SLeafInfo CEsiParameterFile::FindLeafInfo(const std::string& name, bool measuring)
{
    SLeafInfo info;
    const auto found = m_subItemInfo.find(name);
    if (found != m_subItemInfo.end()) {
        found->second.claimed = found->second.claimed || measuring;
        info.named = &found->second.texts;
    } else if (m_leafPlace < m_placedInfo.size()) {
        info.placed = &m_placedInfo[m_leafPlace];
    }
    return info;
}

}  // namespace arvo
