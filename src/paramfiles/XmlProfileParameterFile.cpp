// src/paramfiles/XmlProfileParameterFile.cpp
#include "paramfiles/XmlProfileParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "paramfiles/CANopenFileRecords.h"
#include "platform/File.h"
#include "util/LocalTime.h"
#include "util/XmlReader.h"
#include "util/XmlWriter.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>
#include <vector>

namespace arvo {

namespace {

constexpr char k_ApplicationProcess[] = "/ProfileContainer/Profile/ProfileBody/ApplicationProcess";
constexpr int k_ObjectErrorWritingFile = 3;

XmlNode* FirstElement(XmlNode* parent, const char* name)
{
    return parent == nullptr ? nullptr : parent->first_node(name);
}

XmlNode* NextElement(XmlNode* node, const char* name)
{
    return node == nullptr ? nullptr : node->next_sibling(name);
}

void RemoveChildren(XmlNode& parent, const char* name, bool all)
{
    for (XmlNode* child = parent.first_node(name); child != nullptr;) {
        XmlNode* next = child->next_sibling(name);
        parent.remove_node(child);
        if (!all)
            return;
        child = next;
    }
}

// The root element's "Profile/ProfileBody", whatever the root is named.
bool GotoProfileBody(CXmlReader& reader)
{
    return reader.GotoRoot() && reader.GotoChild("Profile") && reader.GotoChild("ProfileBody");
}

// A decimal number as the C library's atoi reads it: blanks and a sign, then digits; 0 without
// digits; far too large numbers stay out of range instead of wrapping.
long LeadingNumber(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

bool WriteValueWith(CXmlReader& reader, CParameterEntry& entry, const RunningFlag* running, ValueScaling scaling)
{
    if (!FindParameterElement(entry.m_index, entry.m_subIndex, reader, running))
        return false;
    const CParameterValue& value = entry.Value();
    int32_t format = value.GetTextFormat();
    if (format == 6 || (scaling == ValueScaling::OwnScaling && format == 4))
        format = 2;
    std::string text, unitText;
    const bool made = scaling == ValueScaling::UnitRecord ? entry.FormatValue(&value, text, unitText, format)
                                                          : value.GetScaledValueText(1.0, 0.0, 0, text, format);
    if (!made)
        return true;
    XML_PARSER& document = *reader.GetParser();
    // One "actualValue" per element: a reader takes the first, so an older one must not stay.
    document.RemoveAllChildrenNamed("actualValue");
    CXmlWriter writer;
    writer.UseParser(&document);
    return writer.AddTextElement("actualValue", text);
}

}  // namespace

bool WriteActualValue(CXmlReader& reader, CParameterEntry& entry, const RunningFlag* running)
{
    return WriteValueWith(reader, entry, running, ValueScaling::UnitRecord);
}

bool WriteScaledActualValue(CXmlReader& reader, CParameterEntry& entry, const RunningFlag* running)
{
    return WriteValueWith(reader, entry, running, ValueScaling::OwnScaling);
}

bool CXmlProfileParameterFile::WriteProfileParameterList(const CParameterDictionary& dictionary,
                                                         const RunningFlag* running, ValueScaling scaling)
{
    if (!m_document)
        return false;
    CXmlReader reader;
    reader.UseParser(m_document.get());
    if (!GotoProfileBody(reader) || !reader.GotoChild("ApplicationProcess")) {
        reader.GotoRoot();
        return false;
    }
    // The copy keeps the given values; applying defaults would write the description's defaults.
    CParameterDictionary working;
    working.Copy(dictionary);
    bool failed = false;
    WriteProfileParameterValues(reader, working, running, scaling, failed);
    reader.GotoRoot();
    return !failed;
}

bool CXmlProfileParameterFile::WriteProfileParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary,
                                                           const RunningFlag* running, ValueScaling scaling,
                                                           bool& failed)
{
    failed = false;
    XML_PARSER& document = *reader.GetParser();
    XmlNode* application = document.GetCursor();
    if (!reader.GotoChild("parameterList"))
        return true;
    XmlNode* list = document.GetCursor();
    XmlNode* first = list->first_node("parameter");
    if (first == nullptr) {
        document.SetCursor(application);
        return true;
    }
    document.SetCursor(first);
    bool result = true;
    const auto iterator = dictionary.CreateIterator();
    for (bool more = iterator->FirstParameterEntry(); more && !iterator->IsEnd(); more = iterator->NextParameterEntry()) {
        CParameterEntry* entry = iterator->GetCurrentParameterEntry();
        if (entry == nullptr || entry->m_persistent == 0)
            continue;
        if (!IsRunning(running)) {
            result = false;
            break;
        }
        // A failed search may leave the cursor on the list; the next one starts from a parameter.
        if (document.GetCursor() == nullptr || document.GetCursor()->parent() != list)
            document.SetCursor(first);
        if (!WriteValueWith(reader, *entry, running, scaling)) {
            ReportParameterWriteError(*entry, GetParameterFileText(kTextInternalError));
            failed = true;
            result = false;
        }
    }
    document.SetCursor(application);
    return result;
}

bool GetNodeAttribute(const XmlNode& node, const char* name, std::string& value)
{
    const XmlAttribute* attribute = node.first_attribute(name);
    if (attribute == nullptr)
        return false;
    value.assign(attribute->value(), attribute->value_size());
    return true;
}

CXmlProfileParameterFile::CXmlProfileParameterFile()
{
    m_textFormat = 1;
}

CXmlProfileParameterFile::~CXmlProfileParameterFile() = default;

bool CXmlProfileParameterFile::LoadDocumentText(IParameterFileProgress* process, CFile& file, std::string& text)
{
    m_document = std::make_unique<XML_PARSER>();
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    std::vector<uint8_t> bytes;
    // Lengths are 32-bit counts in these files: a larger file is refused rather than cut.
    if (file.GetLength() > std::numeric_limits<uint32_t>::max() || !ReadWholeFile(file, bytes))
        return false;
    size_t start = 0;
    if (bytes.size() > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        start = 3;
    text.assign(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
    bytes = std::vector<uint8_t>();
    if (!m_document->ParseText(text.c_str(), text.size())) {
        m_document = std::make_unique<XML_PARSER>();
        ReportFileError(k_FileErrorLoad, m_currentFileName, GetParameterFileText(kTextFailedParsingFile));
        return false;
    }
    PruneDocument();
    return true;
}

bool CXmlProfileParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    std::string text;
    return LoadDocumentText(process, file, text);
}

bool CXmlProfileParameterFile::Store(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    if (!m_document)
        return false;
    PostProcessProgress(process, GetParameterFileText(kTextStoringFile));
    std::string printed;
    if (!m_document->SaveToString(&printed) || printed.size() > std::numeric_limits<uint32_t>::max()) {
        ReportFileError(k_FileErrorStore, m_currentFileName, GetParameterFileText(kTextErrorStoringFile));
        return false;
    }
    if (!file.SetLength(0) || !file.Seek(0, SeekOrigin::Begin) || !file.Write(printed.data(), printed.size())) {
        ReportFileError(k_FileErrorStore, m_currentFileName, GetParameterFileText(kTextErrorStoringFile));
        return false;
    }
    return true;
}

bool CXmlProfileParameterFile::PruneProfile(const ParameterKeepRule& keep, bool dropTemplateList,
                                            bool dropDisplayFormat)
{
    if (!m_document)
        return false;
    XML_PARSER& document = *m_document;
    // The security code goes first, under whatever root, so that no stored or printed form of
    // the document carries it.
    if (XmlNode* root = document.GotoRoot()) {
        for (XmlNode* profile = FirstElement(root, "Profile"); profile != nullptr; profile = NextElement(profile, "Profile")) {
            for (XmlNode* header = FirstElement(profile, "ProfileHeader"); header != nullptr;
                 header = NextElement(header, "ProfileHeader"))
                RemoveChildren(*header, "SecurityCode", true);
        }
    }
    document.RemoveNodeByPath("/ProfileContainer/Profile/ProfileBody/DeviceManager");
    document.RemoveNodeByPath("/ProfileContainer/Profile/ProfileBody/DeviceHardware");

    const std::string application = k_ApplicationProcess;
    BackupTemplateNames backup;
    if (XmlNode* templates = document.FindNodeByPath(application + "/templateList")) {
        for (XmlNode* flags = FirstElement(templates, "flags"); flags != nullptr; flags = NextElement(flags, "flags")) {
            std::string uniqueID;
            const XmlNode* backupNode = flags->first_node("Backup");
            if (GetNodeAttribute(*flags, "uniqueID", uniqueID) && backupNode != nullptr &&
                std::string_view(backupNode->value(), backupNode->value_size()) == "1")
                backup.insert(uniqueID);
        }
    }
    if (dropTemplateList)
        document.RemoveNodeByPath(application + "/templateList");
    document.RemoveNodeByPath(application + "/parameterGroupList");

    XmlNode* list = document.FindNodeByPath(application + "/parameterList");
    for (XmlNode* parameter = FirstElement(list, "parameter"); parameter != nullptr;) {
        // Only "parameter" elements are judged: a comment between them is no parameter to drop.
        XmlNode* next = parameter->next_sibling("parameter");
        if (keep(*parameter, backup)) {
            RemoveChildren(*parameter, "allowedValuesIDRef", true);
            RemoveChildren(*parameter, "allowedValues", true);
            RemoveChildren(*parameter, "userLevels", false);
            if (dropDisplayFormat)
                RemoveChildren(*parameter, "displayFormat", false);
        } else {
            list->remove_node(parameter);
        }
        parameter = next;
    }
    document.GotoRoot();
    return true;
}

bool IsBackupParameter(const XmlNode& parameter, const BackupTemplateNames& backup)
{
    const XmlNode* flags = parameter.first_node("flagsIDRef");
    std::string name;
    return flags != nullptr && GetNodeAttribute(*flags, "uniqueIDRef", name) && backup.count(name) != 0;
}

bool CXmlProfileParameterFile::ReadFileHeader(CEddFileInfo& info)
{
    if (!m_document)
        return false;
    CXmlReader reader;
    reader.UseParser(m_document.get());
    if (!GotoProfileBody(reader))
        return false;
    std::string text;
    info.SetFileCreator(reader.GetAttribute("fileCreator", &text) ? text : std::string());
    info.SetFileName(reader.GetAttribute("fileName", &text) ? text : std::string());
    int64_t date = 0;
    if (!ReadDottedDateAttribute(reader, "fileCreationDate", date))
        date = static_cast<int64_t>(std::time(nullptr));
    info.SetFileCreationDate(date);
    reader.GotoRoot();
    return true;
}

bool CXmlProfileParameterFile::WriteFileHeader(const CEddFileInfo& info)
{
    if (!m_document)
        return false;
    XML_PARSER& document = *m_document;
    if (document.GotoRoot() == nullptr || !document.GotoChild("Profile") || !document.GotoChild("ProfileBody")) {
        document.GotoRoot();
        return false;
    }
    const bool creator = document.SetAttribute("fileCreator", info.fileCreator);
    const bool name = document.SetAttribute("fileName", info.fileName);
    const bool date = WriteDottedDateAttribute(document, "fileCreationDate", info.fileCreationDate);
    document.GotoRoot();
    return creator && name && date;
}

bool CXmlProfileParameterFile::ReportParameterWriteError(CParameterEntry& entry, const std::string& description)
{
    IParameterFileReport* report = GetReportHandling();
    if (report == nullptr)
        return false;
    std::string name;
    entry.GetName(name);
    std::string valueText, unitText;
    if (!entry.FormatValue(&entry.Value(), valueText, unitText, 1))
        valueText.clear();
    if (!unitText.empty())
        valueText += " " + unitText;
    return report->AddObjectError(k_ObjectErrorWritingFile, entry.m_index, entry.m_subIndex, name, valueText, 0,
                                  description);
}

bool FindParameterElement(uint16_t index, uint8_t subIndex, CXmlReader& reader, const RunningFlag* running)
{
    // Once round the list from the cursor's element: the search ends back at that element, not
    // at the next one of its key (a key the list holds twice would hide the elements behind it),
    // and passes over an element without "index" or "subIndex", which the readers leave out too.
    const XmlNode* start = reader.GetParser()->GetCursor();
    do {
        uint16_t foundIndex = 0;
        uint8_t foundSubIndex = 0;
        if (reader.GetChildUInt16("index", &foundIndex) && reader.GetChildUInt8("subIndex", &foundSubIndex) &&
            foundIndex == index && foundSubIndex == subIndex)
            return true;
        if (!IsRunning(running))
            return false;
        // Past the last element the search goes on from the first, so it passes the end once.
        if (!reader.GotoNextSibling("parameter") && !(reader.GotoParent() && reader.GotoChild("parameter")))
            return false;
    } while (reader.GetParser()->GetCursor() != start);
    return false;
}

bool ReadDottedDateAttribute(CXmlReader& reader, const std::string& name, int64_t& time)
{
    std::string text;
    if (!reader.GetAttribute(name, &text) || text.empty())
        return false;
    const size_t first = text.find('.');
    const size_t second = first == std::string::npos ? std::string::npos : text.find('.', first + 1);
    if (second == std::string::npos)
        return false;
    const long day = LeadingNumber(text.substr(0, first));
    const long month = LeadingNumber(text.substr(first + 1, second - first - 1));
    const long year = LeadingNumber(text.substr(second + 1));
    // A date the calendar does not have (day 0, month 13, 31.02.) is unreadable, not normalised.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900 || year > 9999)
        return false;
    LocalDateTime fields;
    fields.year = static_cast<int>(year);
    fields.month = static_cast<int>(month);
    fields.day = static_cast<int>(day);
    fields.hour = 1;
    LocalDateTime check;
    int64_t made = 0;
    if (!MakeLocalTime(fields, &made) || !SplitLocalTime(made, &check) || check.day != fields.day ||
        check.month != fields.month || check.year != fields.year)
        return false;
    time = made;
    return true;
}

bool WriteDottedDateAttribute(XML_PARSER& document, const std::string& name, int64_t time)
{
    const std::string text = FormatLocalTime(time, "%d.%m.%Y");
    return !text.empty() && document.SetAttribute(name, text);
}

}  // namespace arvo
