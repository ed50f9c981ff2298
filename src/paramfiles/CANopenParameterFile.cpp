// src/paramfiles/CANopenParameterFile.cpp
#include "paramfiles/CANopenParameterFile.h"

#include "constants/CiaObjects.h"
#include "constants/ParameterFileTexts.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "dictionary/EntryIterator.h"
#include "paramfiles/CANopenValueText.h"
#include "util/LocalTime.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace arvo {

namespace {

// The buffer holds 31 characters and the end, and snprintf returns the length the full text would
// have had. A format passed here must therefore fit; the longest used in this file, "Dummy%.4X"
// and "0x%.8X", stay far below that.
std::string Format(const char* format, unsigned value)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, value);
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string Decimal(unsigned value)
{
    return Format("%u", value);
}

// Eight digits with leading zeros: 0x1A gives "0x0000001A".
std::string Hex32(uint32_t value)
{
    return Format("0x%.8X", value);
}

// The access text of an access code; empty outside the six codes.
std::string AccessText(uint32_t access)
{
    // The access code is the position in this array, so the order is fixed: code 0 gives "rw" and
    // code 4 gives "ro".
    static const char* const texts[] = {"rw", "rwr", "rww", "wo", "ro", "const"};
    return access < 6 ? texts[access] : std::string();
}

enum class ObjectList { Mandatory, Optional, Manufacturer };

ObjectList ListOf(const CObjectEntryBase* entry)
{
    // The mandatory test comes first and Optional takes what neither test claims, so an object
    // falls into exactly one list: 0x2000 is a manufacturer object, 0x6040 an optional one.
    if (IsMandatoryObject(entry))
        return ObjectList::Mandatory;
    return IsManufacturerObject(entry) ? ObjectList::Manufacturer : ObjectList::Optional;
}

// The objects a new file holds, in the dictionary's order: the first of each index, so that no
// list names an object twice and no section stands twice.
std::vector<const CObjectEntryBase*> FirstOfEachIndex(const CObjectDictionary& dictionary)
{
    // One flag per index finds a repeated object without searching. The pointers collected belong
    // to the dictionary and hold only as long as it keeps its entries.
    std::vector<bool> seen(k_ObjectIndexCount, false);
    std::vector<const CObjectEntryBase*> objects;
    for (const auto& entry : dictionary.GetEntries()) {
        if (seen[entry->GetIndex()])
            continue;
        seen[entry->GetIndex()] = true;
        objects.push_back(entry.get());
    }
    return objects;
}

}  // namespace

// An empty answer means that there is nothing to write: WriteIniObjectSection then leaves out the
// "ParameterValue" key. That is the case for write-only objects, for domains and when the entry
// gives no value text.
std::string WritableValueText(const CObjectEntry& entry)
{
    std::string text;
    if (entry.m_accessType == kObjAccessWO || entry.m_dataType == kObjDomain)
        return {};
    if (!entry.GetValueText(text))
        return {};
    // A time the file gave as days and milliseconds goes back in that form.
    const std::vector<uint8_t>& bytes = entry.GetValueBytes();
    // The value must have exactly the byte count of its type before its bytes are joined;
    // otherwise the entry's ordinary text is written.
    if (IsTimeDataType(entry.m_dataType) && entry.m_valueFormat == kObjValueDaysAndMilliseconds &&
        bytes.size() == GetDataTypeSizeOf(entry.m_dataType)) {
        // The first byte is the lowest, so the loop runs from the last byte down. The bytes 10 27
        // 00 00 05 00 (hex) give 0x0500002710. The decrement inside the condition lets the
        // unsigned counter end at 0 without wrapping.
        uint64_t bits = 0;
        for (size_t at = bytes.size(); at-- > 0;)
            bits = bits << 8 | bytes[at];
        return DaysAndMillisecondsText(bits);
    }
    return text;
}

std::string ObjectSectionName(uint16_t index)
{
    // Four upper-case digits without a prefix: 0x1018 gives "1018" and 0x5 gives "0005".
    return Format("%.4X", index);
}

bool IsObjectSectionName(const std::string& name)
{
    // Exactly four hex digits in either case count as an object section, so "1018sub0" and
    // "FileInfo" do not.
    return name.size() == 4 && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::string SubObjectSectionName(uint16_t index, uint8_t subIndex)
{
    // The sub-index is hexadecimal without leading zeros: index 0x1018 with sub-index 10 gives
    // "1018subA", and sub-index 0 gives "1018sub0".
    return FormatEntryText("%.4Xsub%X", static_cast<unsigned>(index), static_cast<unsigned>(subIndex));
}

std::string FormatMinimalHex(uint32_t value)
{
    // As many digits as the value needs but at least one: 7 gives "0x7" and 0 gives "0x0".
    return Format("0x%.1X", value);
}

bool IsMandatoryObject(const CObjectEntryBase* entry)
{
    if (entry == nullptr)
        return false;
    const uint16_t index = entry->GetIndex();
    return index == k_Cia301_DeviceType || index == k_Cia301_ErrorRegister || index == k_Cia301_Identity;
}

bool IsManufacturerObject(const CObjectEntryBase* entry)
{
    // Both ends belong to the range, and a null entry is in no range.
    return entry != nullptr && entry->GetIndex() >= 0x2000 && entry->GetIndex() <= 0x5FFF;
}

CCANopenParameterFile::CCANopenParameterFile()
{
    CCANopenParameterFile::InitClassName();
}

CCANopenParameterFile::~CCANopenParameterFile() = default;

void CCANopenParameterFile::InitClassName()
{
    PutClassName("CCANopenParameterFile");
}

// A base class answer stands until a format overrides it. Reading comments succeeds without
// touching the record, so a format without comments does not fail a read; the other operations in
// this row answer false, which means not supported.
bool CCANopenParameterFile::ReadComments(IParameterFileProgress*, CComments&, const RunningFlag*) { return true; }
bool CCANopenParameterFile::ReadDeviceInfo(IParameterFileProgress*, CDeviceInfo&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::WriteDeviceInfo(IParameterFileProgress*, const CDeviceInfo&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadFileInfoOfDevice(IParameterFileProgress*, uint32_t, CFileInfo&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::WriteFileInfo(IParameterFileProgress*, CFileInfo&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadToolInfos(IParameterFileProgress*, CToolInfos&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::WriteToolInfos(IParameterFileProgress*, const CToolInfos&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadDeviceCommissioning(IParameterFileProgress*, CDeviceCommissioning&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::WriteDeviceCommissioning(IParameterFileProgress*, const CDeviceCommissioning&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadObjectDictionaryOfDevice(IParameterFileProgress*, uint32_t, CObjectDictionary&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::ReadObjectDictionary(IParameterFileProgress*, CObjectDictionary&, const RunningFlag*) { return false; }
bool CCANopenParameterFile::WriteObjectDictionary(IParameterFileProgress*, const CObjectDictionary&, const RunningFlag*) { return false; }

bool CCANopenParameterFile::GetNumberOfDevices(uint32_t* count)
{
    // Succeeds with a count of 0, so a format that knows no device list is told apart from a
    // failed query.
    if (count != nullptr)
        *count = 0;
    return true;
}

void CCANopenParameterFile::SetFieldbus(std::string) {}
void CCANopenParameterFile::SetControllerType(std::string) {}

bool CCANopenParameterFile::CreateIniParser()
{
    // An existing parser is kept with its content and the call answers false. The WriteIni methods
    // need this step first, as without a parser they answer false and write nothing.
    if (m_iniParser)
        return false;
    m_iniParser = std::make_unique<CIniFileParser>();
    return true;
}

bool CCANopenParameterFile::ReportObjectError(int kind, const CObjectEntry* entry, const std::string& text) const
{
    if (entry == nullptr)
        return false;
    // Logged before the report is looked at, so the fault reaches the log and m_lastObjectError
    // also when no report is attached. The return value is the report's answer, false without one.
    LogObjectError(entry->GetIndex(), entry->m_subIndex, entry->m_parameterName, text);
    if (m_report == nullptr)
        return false;
    std::string value;
    // The value goes along only for a write error; for a read error the report gets an empty value
    // text.
    if (kind == kObjectErrorWritingToFile)
        entry->GetValueText(value);
    return m_report->AddObjectError(kind, entry->GetIndex(), entry->m_subIndex, entry->m_parameterName, value, 0, text);
}

bool CCANopenParameterFile::ReportWholeObjectError(const CObjectEntryBase* entry, const std::string& text) const
{
    if (entry == nullptr)
        return false;
    // The missing sub-index makes the log name the index alone, while the report, which takes a
    // number, gets 0xFF in its place. ReportUncarriedObjects uses the same convention.
    LogObjectError(entry->GetIndex(), std::nullopt, entry->m_parameterName, text);
    if (m_report == nullptr)
        return false;
    return m_report->AddObjectError(kObjectErrorReadingFromFile, entry->GetIndex(), 0xFF, entry->m_parameterName,
                                    std::string(), 0xFFFFFFFF, text);
}

void CCANopenParameterFile::LogObjectError(uint16_t index, std::optional<uint8_t> subIndex, const std::string& name,
                                           const std::string& text) const
{
    static const CUserDefinedMessageLevel level("ParameterFile");
    const std::string object = subIndex ? FormatEntryText("0x%.4X/%u", index, static_cast<unsigned>(*subIndex))
                                        : FormatEntryText("0x%.4X", static_cast<unsigned>(index));
    const std::string named = name.empty() ? std::string() : " \"" + name + "\"";
    // Kept whatever the log level is, since RefuseDictionaryRead later uses it as the reason for
    // the whole file. A named sub-object reads like: object 0x1018/1 "Vendor": and then the text.
    m_lastObjectError = "object " + object + named + ": " + text;
    if (IsLogEnabled(LogMessageType::Error, level))
        WriteLog(LogMessageType::Error, level, m_fileKindDescription + " " + m_lastObjectError);
}

// A value of a form no reader knows (a time's) reads as its text, kept for the write-back: the
// report and the log say that it holds no value, and the read goes on.
void CCANopenParameterFile::ReportKeptValueText(const CObjectEntry& entry)
{
    // m_refusal carries the reason from the conversion of the value to this method; when it is
    // empty the value was taken and there is nothing to say.
    if (m_refusal.empty())
        return;
    const std::string text = m_refusal + "; its text is kept as it stands";
    // Cleared once its text is taken over, because RefusalText would otherwise add this reason to
    // a later and unrelated refusal.
    m_refusal.clear();
    LogFileWarning(FormatEntryText("%s object 0x%.4X/%u \"%s\": %s", m_fileKindDescription.c_str(),
                                   static_cast<unsigned>(entry.GetIndex()), static_cast<unsigned>(entry.m_subIndex),
                                   entry.m_parameterName.c_str(), text.c_str()));
    if (m_report != nullptr)
        m_report->AddObjectError(kObjectErrorReadingFromFile, entry.GetIndex(), entry.m_subIndex,
                                 entry.m_parameterName, entry.GetNodeIdValueText(), 0, text);
}

std::string CCANopenParameterFile::FileLabel() const
{
    return m_currentFileName.empty() ? m_fileKindDescription : m_fileKindDescription + " " + m_currentFileName;
}

// Answers false in every case, so that a caller can report and fail in one return statement. The
// log line carries the file label; the report gets the file name as a field of its own.
bool CCANopenParameterFile::ReportUnread(const std::string& what) const
{
    static const CUserDefinedMessageLevel level("ParameterFile");
    const std::string text = GetParameterFileText(kTextFailedReadingParameter) + ": " + what;
    if (IsLogEnabled(LogMessageType::Error, level))
        WriteLog(LogMessageType::Error, level, FileLabel() + ": " + text);
    ReportFileError(k_FileErrorLoad, m_currentFileName, text);
    return false;
}

bool CCANopenParameterFile::RefuseDictionaryRead(CObjectDictionary& dictionary) const
{
    // A refused read leaves an empty dictionary and not a part of one. The last object error, if
    // there was one, is then raised from the object to the file, so that the file's failure
    // carries its cause.
    dictionary.DeleteAllEntries();
    if (!m_lastObjectError.empty())
        ReportFileError(k_FileErrorLoad, m_currentFileName, m_lastObjectError);
    return false;
}

void CCANopenParameterFile::LogRepeatedListing(const std::string& listing)
{
    LogFileWarning(listing + " lists the object once more; its first listing holds");
}

void CCANopenParameterFile::LogFileWarning(const std::string& text)
{
    static const CUserDefinedMessageLevel level("ParameterFile");
    if (IsLogEnabled(LogMessageType::Warning, level))
        WriteLog(LogMessageType::Warning, level, text);
}

// Joins the general text and the detail as "text: detail", or gives the text alone when no step
// left a reason in m_refusal.
std::string CCANopenParameterFile::RefusalText(int textId) const
{
    const std::string text = GetParameterFileText(textId);
    return m_refusal.empty() ? text : text + ": " + m_refusal;
}

// Writes the pairs in their order. A stop between two keys answers true and leaves the section
// with the keys written so far; false means that the parser refused a value.
bool CCANopenParameterFile::SetKeys(CIniFileParser::CSection* section, const KeyTexts& keys, const RunningFlag* running)
{
    for (const auto& [key, text] : keys) {
        if (!IsRunning(running))
            return true;
        if (!m_iniParser->SetValue(section, key, text, true))
            return false;
    }
    return true;
}

CCANopenParameterFile::KeyTexts CCANopenParameterFile::FileInfoKeys(const CFileInfo& info)
{
    // The order matters beyond the look of the file, since WriteIniFileInfo swaps two of these
    // pairs by position. One stored time gives two keys: 14:07 on 5 March 2020 becomes "02:07PM"
    // and "03-05-2020". Seconds are not written.
    return {{"FileName", info.FileName},
            {"FileVersion", Decimal(info.FileVersion)},
            {"FileRevision", Decimal(info.FileRevision)},
            {"EDSVersion", info.EDSVersion},
            {"Description", info.Description},
            {"CreationTime", FormatLocalTime(info.CreationTime, "%I:%M%p")},
            {"CreationDate", FormatLocalTime(info.CreationTime, "%m-%d-%Y")},
            {"CreatedBy", info.CreatedBy},
            {"ModificationTime", FormatLocalTime(info.ModificationTime, "%I:%M%p")},
            {"ModificationDate", FormatLocalTime(info.ModificationTime, "%m-%d-%Y")},
            {"ModifiedBy", info.ModifiedBy}};
}

CCANopenParameterFile::KeyTexts CCANopenParameterFile::DeviceInfoKeys(const CDeviceInfo& info)
{
    KeyTexts keys = {{"VendorName", info.VendorName},         {"VendorNumber", Hex32(info.VendorNumber)},
                     {"ProductName", info.ProductName},       {"ProductNumber", Hex32(info.ProductNumber)},
                     {"RevisionNumber", Hex32(info.RevisionNumber)}, {"OrderCode", info.OrderCode}};
    // Each rate of the fixed table gets a key, "1" when the device has it and "0" when not. A rate
    // of the device that the table does not name gets no key.
    for (const uint32_t rate : k_DcfBaudrates)
        keys.emplace_back("BaudRate_" + Decimal(rate), info.HasBaudrate(rate) ? "1" : "0");
    // Several of these fields are 32 bits wide in the record and written as their low byte, so
    // 0x101 appears as 1.
    const KeyTexts rest = {{"SimpleBootUpMaster", Decimal(info.SimpleBootUpMaster & 0xFF)},
                           {"SimpleBootUpSlave", Decimal(info.SimpleBootUpSlave & 0xFF)},
                           {"Granularity", Decimal(info.Granularity)},
                           {"DynamicChannelsSupported", Decimal(info.DynamicChannelsSupported & 0xFF)},
                           {"GroupMessaging", Decimal(info.GroupMessaging & 0xFF)},
                           {"NrOfRXPDO", Decimal(info.NrOfRXPDO)},
                           {"NrOfTXPDO", Decimal(info.NrOfTXPDO)},
                           {"LSS_Supported", Decimal(info.LSS_Supported & 0xFF)}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

bool IsConfiguredNodeId(uint8_t nodeId)
{
    // Both ends of the range count as configured. DeviceCommissioningKeys asks this to decide
    // whether the "NodeID" key is written at all.
    return nodeId >= k_FirstNodeId && nodeId <= k_LastNodeId;
}

CCANopenParameterFile::KeyTexts CCANopenParameterFile::DeviceCommissioningKeys(const CDeviceCommissioning& commissioning)
{
    KeyTexts keys;
    // Where no node id is known none is written: other readers take "NodeID=0" for the node
    // their "$NODEID" values stand for, and a write-back keeps the one the file gives.
    if (IsConfiguredNodeId(commissioning.NodeID))
        keys.emplace_back("NodeID", Decimal(commissioning.NodeID));
    const KeyTexts rest = {
            {"NodeName", commissioning.NodeName},
            {"Baudrate", Decimal(commissioning.Baudrate)},
            {"NetNumber", Decimal(commissioning.NetNumber)},
            {"NetworkName", commissioning.NetworkName},
            {"CANopenManager", Decimal(commissioning.CANopenManager)},
            {"LSS_SerialNumber", Hex32(commissioning.LSS_SerialNumber)}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

bool CCANopenParameterFile::WriteIniHeaderComment()
{
    if (!m_iniParser)
        return false;
    const std::string stars(65, '*');
    m_iniParser->AddComment(stars);
    m_iniParser->AddComment(" Dravo");
    m_iniParser->AddComment(stars);
    m_iniParser->AddEmptyLine();
    return true;
}

bool CCANopenParameterFile::WriteIniFileInfo(CFileInfo& info)
{
    if (!m_iniParser)
        return false;
    // The default text goes into the caller's record and not only into the file, which is why the
    // record is not const here.
    if (info.Description.empty())
        info.SetDescription("Device Configuration File");
    KeyTexts keys = FileInfoKeys(info);
    // Positions 3 and 4 are those two keys in the list of FileInfoKeys; a key added ahead of them
    // there must move these numbers too.
    std::swap(keys[3], keys[4]);  // a new file has "Description" before "EDSVersion"
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionFileInfo), keys, nullptr);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::WriteIniToolInfos(const CToolInfos& infos)
{
    if (!m_iniParser)
        return false;
    // The result is held back until the empty line is added, so the section is closed the same way
    // whether its key was written or not. The other section writers follow the same pattern.
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionToolInfos), {{"ToolVersion", infos.ToolVersion}}, nullptr);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::WriteIniComments(const CComments& comments)
{
    if (!m_iniParser)
        return false;
    // The block has a fixed size of four lines whatever the record holds: with two comment lines,
    // "Line3" and "Line4" come out empty, because GetLine answers an empty text there, and a fifth
    // line is not written.
    KeyTexts keys = {{"Lines", "4"}};
    for (uint16_t line = 0; line < 4; ++line)
        keys.emplace_back("Line" + Decimal(line + 1u), comments.GetLine(line));
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionComments), keys, nullptr);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::WriteIniDeviceInfo(const CDeviceInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // The running flag goes down to SetKeys, so a stop ends the section early and still counts as
    // success.
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionDeviceInfo), DeviceInfoKeys(info), running);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::WriteIniDeviceCommissioning(const CDeviceCommissioning& commissioning)
{
    if (!m_iniParser)
        return false;
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionDeviceCommissioning),
                                 DeviceCommissioningKeys(commissioning), nullptr);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::WriteIniDummyUsage(const CDummyUsage& usage, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // Flag gives a writable pointer and is therefore not const, so the flags are read from a copy
    // of the constant record.
    CDummyUsage flags = usage;
    KeyTexts keys;
    // The numbers 1 to 7 are exactly those Flag answers with a pointer, so the result can be used
    // without a null check. They give the keys "Dummy0001" to "Dummy0007".
    for (int number = 1; number <= 7; ++number)
        keys.emplace_back(Format("Dummy%.4X", static_cast<unsigned>(number)), Decimal(*flags.Flag(number)));
    const bool written = SetKeys(m_iniParser->AddSection(k_SectionDummyUsage), keys, running);
    m_iniParser->AddEmptyLine();
    return written;
}

bool CCANopenParameterFile::ReadDummyUsage(CDummyUsage& usage, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // Without the section the answer is false and the record stays as it was.
    CIniFileParser::CSection* section = m_iniParser->FindSection(k_SectionDummyUsage);
    if (section == nullptr)
        return false;
    for (int number = 1; number <= 7 && IsRunning(running); ++number) {
        uint8_t flag = 0;
        // A key that is absent or unreadable sets its flag to 0, also where the record held
        // another value. A stop leaves the flags not yet reached unchanged and still answers true.
        if (!m_iniParser->GetUInt8(section, Format("Dummy%.4X", static_cast<unsigned>(number)), &flag))
            flag = 0;
        *usage.Flag(number) = flag;
    }
    return true;
}

// ---- object dictionary block ------------------------------------------------------------------

bool CCANopenParameterFile::WriteIniObjectDictionary(const CObjectDictionary& dictionary, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    const std::string stars(65, '*');
    m_iniParser->AddComment(stars);
    m_iniParser->AddComment(" Object Dictionary");
    m_iniParser->AddComment(stars);
    m_iniParser->AddEmptyLine();

    const std::pair<const char*, ObjectList> lists[] = {{"MandatoryObjects", ObjectList::Mandatory},
                                                        {"OptionalObjects", ObjectList::Optional},
                                                        {"ManufacturerObjects", ObjectList::Manufacturer}};
    // Lists and object sections are both made from this one selection, so an index that is listed
    // is also the one that gets a section, and it gets it once.
    const std::vector<const CObjectEntryBase*> objects = FirstOfEachIndex(dictionary);
    bool result = true;
    for (const auto& [name, list] : lists) {
        // The three sections are added even when an earlier step failed; only their keys are
        // skipped then.
        CIniFileParser::CSection* section = m_iniParser->AddSection(name);
        if (result) {
            // Written ahead of the numbered keys so that it stands first in the section, then
            // replaced by the real count below.
            result = m_iniParser->SetValue(section, "SupportedObjects", "0", true);
            unsigned listed = 0;
            for (const CObjectEntryBase* entry : objects) {
                // A stop ends the listing but not the count: "SupportedObjects" still gets the
                // number of keys written up to then, so the two agree.
                if (!result || !IsRunning(running))
                    break;
                if (ListOf(entry) != list)
                    continue;
                ++listed;
                // The keys number the objects within their own list from 1: the third optional
                // object, 0x6040 for example, becomes "3=0x6040".
                result = m_iniParser->SetValue(section, Decimal(listed), Format("0x%.4X", entry->GetIndex()), true);
            }
            if (result)
                result = m_iniParser->SetValue(section, "SupportedObjects", Decimal(listed), true);
        }
        m_iniParser->AddEmptyLine();
    }
    for (const CObjectEntryBase* entry : objects) {
        if (!result || !IsRunning(running))
            break;
        result = WriteIniObject(*entry, running);
    }
    // Also reached after a stop, which leaves the result true. The objects reported here do not
    // change the answer of the export.
    if (result)
        ReportUncarriedObjects(dictionary);
    return result;
}

void CCANopenParameterFile::ReportUncarriedObjects(const CObjectDictionary& dictionary) const
{
    // These are the objects LeaveObjectOut noted while the dictionary was read. They have no entry
    // and hence no section in the new file, so this report is where the user learns of the loss.
    for (const CObjectDictionary::SUnreadObject& unread : dictionary.GetUnreadObjects()) {
        const std::string text = "not written: the file it was read from gives it in a form its read leaves out (" +
                                 unread.reason + ")";
        LogFileWarning(m_fileKindDescription + " " + unread.Label() + ": " + text);
        if (m_report != nullptr)
            m_report->AddObjectError(kObjectErrorWritingToFile, unread.index, unread.subIndex.value_or(0xFF),
                                     unread.name, std::string(), 0xFFFFFFFF, text);
    }
}

bool CCANopenParameterFile::WriteIniObject(const CObjectEntryBase& entry, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    const std::string name = Format("%.4X", entry.GetIndex());
    // A plain entry gets one section under its index without a "SubNumber", and that absence is
    // how ReadObject recognises the single form.
    if (entry.IsClass(kObjectEntryClass))
        return WriteIniObjectSection(name, static_cast<const CObjectEntry&>(entry));
    // "SubNumber" counts the sub-object sections that follow, so that the file reads back whole.
    const std::vector<const CObjectEntry*> members = MembersToWrite(entry);
    // The header section comes before its sub-objects, and its count is taken from the same list
    // that the loop below walks.
    if (!WriteIniStructuredObjectHeader(name, entry, members.size()))
        return false;
    for (const CObjectEntry* member : members) {
        if (!IsRunning(running))
            break;
        // The format prints no digit at all for 0, because its precision is zero, so sub-index 0
        // is spelled out. Sub-index 10 gives "sub" and "A", the form SubObjectSectionName reads
        // back.
        const std::string subName = member->m_subIndex == 0 ? name + "sub0" : name + Format("sub%.X", member->m_subIndex);
        if (!WriteIniObjectSection(subName, *member))
            return false;
    }
    return true;
}

std::vector<const CObjectEntry*> CCANopenParameterFile::MembersToWrite(const CObjectEntryBase& entry)
{
    std::vector<const CObjectEntry*> members;
    // An entry that is not structured has no members to offer; its header then says "SubNumber" 0.
    if (!entry.IsClass(kStructuredObjectEntryClass))
        return members;
    std::vector<bool> written(k_SubIndexCount, false);
    for (const auto& member : static_cast<const CStructuredObjectEntry&>(entry).m_members) {
        // The cast below holds only for plain entries, so members of any other class are passed
        // over.
        if (!member->IsClass(kObjectEntryClass))
            continue;
        const auto* object = static_cast<const CObjectEntry*>(member.get());
        // One section per sub-index: of members that share one, the first holds. Whether the
        // dictionary shows a member is no matter here: a maker's "Internal ..." sub-object is
        // the file's as much as any other.
        if (!written[object->m_subIndex]) {
            written[object->m_subIndex] = true;
            members.push_back(object);
        }
    }
    return members;
}

bool CCANopenParameterFile::WriteIniStructuredObjectHeader(const std::string& name, const CObjectEntryBase& entry,
                                                           size_t memberCount)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->AddSection(name);
    // A failed key ends the writing of the remaining ones, while the empty line that closes the
    // section is added either way.
    bool result = m_iniParser->SetValue(section, "SubNumber", Decimal(static_cast<unsigned>(memberCount)), true);
    if (result)
        result = m_iniParser->SetValue(section, "ParameterName", entry.m_parameterName, true);
    if (result)
        result = m_iniParser->SetValue(section, "ObjectType", FormatMinimalHex(entry.m_objectType), true);
    m_iniParser->AddEmptyLine();
    return result;
}

bool CCANopenParameterFile::WriteIniObjectSection(const std::string& name, const CObjectEntry& entry)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->AddSection(name);
    // Key, text and whether it is written at all.
    const struct {
        const char* key;
        std::string text;
        bool written;
    } keys[] = {
        {"ParameterName", entry.m_parameterName, true},
        {"ObjectType", FormatMinimalHex(entry.m_objectType), true},
        {"DataType", FormatMinimalHex(entry.m_dataType), true},
        {"AccessType", AccessText(entry.m_accessType), entry.m_accessType < 6},
        {"DefaultValue", entry.m_defaultValue, !entry.m_defaultValue.empty()},
        {"LowLimit", entry.m_lowLimit, !entry.m_lowLimit.empty()},
        {"HighLimit", entry.m_highLimit, !entry.m_highLimit.empty()},
        {"PDOMapping", entry.m_pdoMapping != 0 ? "1" : "0", true},
        {"ObjFlags", entry.m_objFlags, !entry.m_objFlags.empty()},
        {"ParameterValue", WritableValueText(entry), true},
    };
    bool result = true;
    // Keys go out in the order of the table, and the first one that fails ends the loop.
    for (const auto& key : keys) {
        if (!result)
            break;
        // Most optional keys carry their condition in the table; the value is tested here, so that
        // its text is built only once. The string_view makes this a comparison of characters,
        // where two plain pointers would compare addresses.
        if (key.written && (std::string_view(key.key) != "ParameterValue" || !key.text.empty()))
            result = m_iniParser->SetValue(section, key.key, key.text, true);
    }
    m_iniParser->AddEmptyLine();
    return result;
}

}  // namespace arvo

// ---- reading objects --------------------------------------------------------------------------

namespace arvo {

namespace {

// The sections beside a compact object's section and what each gives its sub-indices.
struct CompactSideSection {
    const char* suffix;
    // Points to the map inside CCompactObject that the section fills, so that one loop in
    // ReadCompactObject serves all the side sections.
    std::map<unsigned, std::string> CCompactObject::*texts;
};
// The pairing depends on the order of k_CompactSideSections: its suffixes must stay values, names
// and denotations in that order, or texts would land in the wrong map.
constexpr CompactSideSection k_CompactSides[] = {{k_CompactSideSections[0], &CCompactObject::values},
                                                 {k_CompactSideSections[1], &CCompactObject::names},
                                                 {k_CompactSideSections[2], &CCompactObject::denotations}};

// Why an access text is refused, in an object section as in a compact one.
std::string AccessTextRefusal(const std::string& access)
{
    return "AccessType \"" + access + "\" is none of rw, rwr, rww, wo, ro and const";
}

}  // namespace

bool CCANopenParameterFile::HasSubObjectSection(uint16_t index, uint8_t subIndex)
{
    // A section counts only when it has a "ParameterName". ReadObject therefore passes over a
    // sub-section without one, instead of refusing the whole object for it.
    return m_iniParser && m_iniParser->GetValue(SubObjectSectionName(index, subIndex), "ParameterName");
}

bool CCANopenParameterFile::ReadCompactObjectKeys(CIniFileParser::CSection* section, CCompactObjectKeys& keys)
{
    CIniFileParser& ini = *m_iniParser;
    // Starts from fresh keys, so nothing of an object read before remains. Only a missing name
    // refuses the section; each other key has a value for the case that it is absent.
    keys = CCompactObjectKeys();
    if (!ini.GetValue(section, "ParameterName", &keys.name))
        return false;
    if (!ini.GetUInt8(section, "ObjectType", &keys.objectType))
        keys.objectType = 7;
    // The type is read twice: as text, from which ExpandCompactSubObjects may take the value
    // format, and as a number. The text can be there when the number is not readable, and the
    // number is 0 then.
    keys.hasDataType = ini.GetValue(section, "DataType", &keys.dataTypeText);
    if (!ini.GetUInt16(section, "DataType", &keys.dataType))
        keys.dataType = 0;
    const std::pair<const char*, std::string*> texts[] = {{"LowLimit", &keys.lowLimit},
                                                          {"HighLimit", &keys.highLimit},
                                                          {"AccessType", &keys.accessType},
                                                          {"DefaultValue", &keys.defaultValue},
                                                          {"ObjFlags", &keys.objFlags}};
    for (const auto& [key, text] : texts) {
        if (!ini.GetValue(section, key, text))
            text->clear();
    }
    if (!ini.GetUInt8(section, "PDOMapping", &keys.pdoMapping))
        keys.pdoMapping = 0;
    return true;
}

bool CCANopenParameterFile::IsCompactObjectSection(CIniFileParser::CSection* section)
{
    if (!m_iniParser || section == nullptr || !IsObjectSectionName(section->GetName()))
        return false;
    CIniFileParser& ini = *m_iniParser;
    // Without this key the section is not of the compact form, and ReadObject goes on to look at
    // "SubNumber".
    if (!ini.GetValue(section, "CompactSubObj"))
        return false;
    uint8_t compact = 0;
    uint16_t subNumber = 0;
    // Only a readable "CompactSubObj" of 0 beside a positive "SubNumber" makes the section
    // explicit. "SubNumber" 3 with "CompactSubObj" 5 stays compact, so that ReadCompactObject can
    // refuse the contradiction with a reason.
    const bool explicitForm = ini.GetUInt16(section, "SubNumber", &subNumber) && subNumber > 0 &&
                              ini.GetUInt8(section, "CompactSubObj", &compact) && compact == 0;
    return !explicitForm;
}

// Reads and checks the whole compact description before any sub-object is made. On a refusal the
// reason is filled and the keys read so far stay in the object, from which ReadObject takes the
// name for its report.
bool CCANopenParameterFile::ReadCompactObject(const std::string& sectionName, CIniFileParser::CSection* section,
                                              CCompactObject& object, std::string& reason)
{
    if (!m_iniParser || section == nullptr)
        return false;
    CIniFileParser& ini = *m_iniParser;
    object = CCompactObject();
    if (!ReadCompactObjectKeys(section, object.keys)) {
        reason = "the compact object has no ParameterName";
        return false;
    }
    // No sub-object at all would leave an array of nothing.
    if (!ini.GetUInt8(section, "CompactSubObj", &object.count) || object.count == 0) {
        reason = "CompactSubObj is no count of 1 to 255 sub-objects";
        return false;
    }
    // Sub-object sections or a count of them beside the compact form would give other readers
    // another object, and a write-back two sections of one name.
    uint16_t subNumber = 0;
    if (ini.GetUInt16(section, "SubNumber", &subNumber) && subNumber > 0) {
        reason = FormatEntryText("it holds SubNumber=%u beside CompactSubObj=%u", static_cast<unsigned>(subNumber),
                                 static_cast<unsigned>(object.count));
        return false;
    }
    // Sub-index 0 belongs to the compact form too, so a count of 3 checks four names, sub0 to
    // sub3. The counter is wider than the 8-bit count, so a count of 255 still ends the loop.
    for (unsigned subIndex = 0; subIndex <= object.count; ++subIndex) {
        const std::string subSection = sectionName + FormatEntryText("sub%X", subIndex);
        if (ini.HasSection(subSection)) {
            reason = "the section [" + subSection + "] stands beside the compact form, which gives that sub-index";
            return false;
        }
    }
    // Its sub-objects are read, and written back, with the access an object section may have.
    CObjectEntry access;
    // The entry serves only to test the text. An absent access type passes, and the expansion then
    // takes "ro" for it.
    if (!object.keys.accessType.empty() && !access.SetAccessTypeText(object.keys.accessType)) {
        reason = AccessTextRefusal(object.keys.accessType);
        return false;
    }
    for (const auto& [suffix, texts] : k_CompactSides) {
        // The side sections are optional: without them the sub-objects keep generated names and
        // have no values of their own.
        const CIniFileParser::CSection* side = ini.FindSection(sectionName + suffix);
        if (side == nullptr)
            continue;
        for (const auto& element : side->GetElements()) {
            if (!element->IsLine())
                continue;
            const auto& line = static_cast<const CIniFileParser::CSectionLine&>(*element);
            // The count line is skipped in any spelling of its case and is not compared with the
            // number of lines that follow.
            if (CIniFileParser::EqualNoCase(line.GetKey(), "NrOfEntries"))
                continue;
            // Wide and signed, so that negative and very large keys reach the range test below
            // with their real value and are not cut down into the range.
            __int128 subIndex = 0;
            std::string notANumber;
            if (!EvaluateCANopenNumber(line.GetKey(), std::nullopt, subIndex, notANumber)) {
                reason = "[" + side->GetName() + "] holds the key \"" + line.GetKey() + "\", which is no sub-index";
                return false;
            }
            // Sub-index 0 holds the count CompactSubObj gives: its keys name the sub-indices 1 to n.
            if (subIndex == 0) {
                reason = FormatEntryText("[%s] names sub-index 0, which holds the count CompactSubObj=%u gives",
                                         side->GetName().c_str(), static_cast<unsigned>(object.count));
                return false;
            }
            if (subIndex < 0 || subIndex > object.count) {
                reason = FormatEntryText("[%s] names sub-index %lld, beyond CompactSubObj=%u", side->GetName().c_str(),
                                         static_cast<long long>(subIndex), static_cast<unsigned>(object.count));
                return false;
            }
            // The keys are compared as numbers and not as texts. The insertion fails when the
            // sub-index is already there, so a repeated key is refused and the first text is never
            // replaced.
            if (!(object.*texts).emplace(static_cast<unsigned>(subIndex), line.GetValue()).second) {
                reason = FormatEntryText("[%s] names sub-index %u twice", side->GetName().c_str(),
                                         static_cast<unsigned>(subIndex));
                return false;
            }
            // Sums up what the side sections add to the expanded object; CompactExpansionBytes
            // puts this on top of the text that is copied for each sub-object.
            object.givenTextBytes += line.GetKey().size() + line.GetValue().size() + 8;
        }
    }
    return true;
}

size_t CCANopenParameterFile::CompactExpansionBytes(const std::string& sectionName, const CCompactObject& object)
{
    // The object's section and one per sub-index 0 .. count: each its header, the keys' names,
    // line ends, numbers and the value an export writes, and the texts every sub-object copies
    // (its name is the object's and a number); then what the sections beside it give single
    // sub-objects.
    constexpr size_t k_FixedTextBytes = 128;
    const CCompactObjectKeys& keys = object.keys;
    const size_t section = sectionName.size() + keys.name.size() + keys.lowLimit.size() + keys.highLimit.size() +
                           keys.accessType.size() + keys.defaultValue.size() + keys.objFlags.size() + k_FixedTextBytes;
    // The count plus two stands for the object's own section and the sub-indices 0 to count. With
    // a 4-character section name, a 7-character object name and no other texts a section is 4 + 7
    // + 128 = 139 bytes, so a count of 3 makes 5 * 139 = 695.
    return (object.count + size_t{2}) * section + object.givenTextBytes;
}

// Tries the three forms of an object in turn: compact, with counted sub-objects, and single. An
// object whose description is refused is left out and the answer is still true, so one bad object
// does not end the read of the file.
bool CCANopenParameterFile::ReadObject(uint16_t index, CObjectDictionary& dictionary, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    m_refusal.clear();
    // Made in place and handed to the dictionary as it is: a copy would hold its sub-objects twice.
    auto made = std::make_unique<CStructuredObjectEntry>();
    CStructuredObjectEntry& structured = *made;
    structured.m_index = index;
    CObjectEntry entry;
    const std::string sectionName = ObjectSectionName(index);
    CIniFileParser::CSection* section = ini.FindSection(sectionName);
    if (section == nullptr) {
        // A listed object the file does not describe: the read would end without a word.
        m_refusal = "the object list names it, and the file has no section [" + sectionName + "]";
        return LeaveObjectOut(dictionary, structured, nullptr);
    }

    // Asked before "SubNumber" is looked at, because a section holding both keys must reach the
    // checks of the compact form and not be read as an ordinary structured object.
    if (IsCompactObjectSection(section)) {
        if (!IsRunning(running))
            return true;
        CCompactObject object;
        const bool described = ReadCompactObject(sectionName, section, object, m_refusal);
        // Name and type are set before the refusal is acted on, so that the report can name the
        // object.
        structured.SetParameterName(object.keys.name);
        structured.m_objectType = object.keys.objectType;
        if (!described)
            return LeaveObjectOut(dictionary, structured, nullptr);
        if (!ExpandCompactSubObjects(structured, index, object, running)) {
            // The expansion answers false for a stop as well as for a failure. Asking the flag
            // again tells them apart, and a stop is not reported as an error.
            if (!IsRunning(running))
                return true;
            ReportWholeObjectError(&structured, RefusalText(kTextInternalError));
            return false;
        }
        // The members must exist before they can take values, so this follows the expansion. A
        // sub-object with an empty text keeps no value of its own.
        for (const auto& [subIndex, text] : object.values) {
            CObjectEntry* member = structured.FindEntry(index, static_cast<uint16_t>(subIndex));
            if (member == nullptr || text.empty())
                continue;
            // Cleared for each member, so that a reason left by one value is not reported for the
            // next.
            m_refusal.clear();
            SetValueFromFileText(*member, text, m_nodeId, m_refusal);
            ReportKeptValueText(*member);
        }
        if (IsRunning(running) && !dictionary.TakeEntry(std::move(made))) {
            ReportWholeObjectError(&structured, GetParameterFileText(kTextInternalError));
            return false;
        }
        return true;
    }

    uint16_t subNumber = 0;
    // A count that is missing, unreadable or 0 sends the section to the single form below.
    if (ini.GetUInt16(section, "SubNumber", &subNumber) && subNumber > 0) {
        if (!IsRunning(running))
            return false;
        std::string name;
        if (!ini.GetValue(section, "ParameterName", &name)) {
            m_refusal = "the object has no ParameterName";
            return LeaveObjectOut(dictionary, structured, nullptr);
        }
        structured.SetParameterName(name);
        if (!ini.GetUInt8(section, "ObjectType", &structured.m_objectType))
            structured.m_objectType = 7;
        if (subNumber > k_SubIndexCount) {
            m_refusal = FormatEntryText("SubNumber %u is more than the 256 sub-indices an object has", subNumber);
            ReportWholeObjectError(&structured, RefusalText(kTextFailedReadingParameter));
            return false;
        }
        // Every sub-object section the file has is read, also beyond what SubNumber counts.
        unsigned read = 0;
        // All 256 possible sub-indices are tried, whatever the count says. The counter is wider
        // than a sub-index, as an 8-bit one would wrap from 255 to 0 and never end the loop.
        for (unsigned subIndex = 0; subIndex < k_SubIndexCount; ++subIndex) {
            if (!IsRunning(running))
                return false;
            const auto sub = static_cast<uint8_t>(subIndex);
            if (!HasSubObjectSection(index, sub))
                continue;
            // One refused sub-object leaves out the whole object: the members collected so far go
            // with it, and the entry is passed on so that the report can name the faulty
            // sub-index.
            if (!ReadObjectSection(index, sub, &entry, false, running))
                return LeaveObjectOut(dictionary, structured, &entry);
            if (!structured.AddEntry(&entry)) {
                ReportWholeObjectError(&structured, GetParameterFileText(kTextInternalError));
                return false;
            }
            ++read;
        }
        // Other tools read the sections a file has, and so does this reader: the object is what
        // its sections give, and the log says what the count promised.
        if (read != subNumber) {
            // A difference is a warning and no error: "SubNumber" 3 with sections for the
            // sub-indices 0, 1, 2 and 5 gives an object of four members.
            LogFileWarning(FormatEntryText("%s object 0x%.4X \"%s\": SubNumber announces %u sub-objects, and the "
                                           "file has sections for %u; those are read",
                                           m_fileKindDescription.c_str(), static_cast<unsigned>(index), name.c_str(),
                                           static_cast<unsigned>(subNumber), read));
        }
        if (IsRunning(running) && !dictionary.TakeEntry(std::move(made))) {
            ReportWholeObjectError(&structured, GetParameterFileText(kTextInternalError));
            return false;
        }
        return true;
    }

    if (!IsRunning(running))
        return true;
    // The single form takes its keys from the section named by the index alone and stores them as
    // sub-index 0.
    if (!ReadObjectSection(index, 0, &entry, true, running))
        return LeaveObjectOut(dictionary, structured, &entry);
    return dictionary.AddEntry(&entry);
}

// Answers true on both paths, so the read continues with the next object. The object is noted in
// the dictionary as unread, which lets a later export say what it cannot carry.
bool CCANopenParameterFile::LeaveObjectOut(CObjectDictionary& dictionary, const CObjectEntryBase& object,
                                           const CObjectEntry* faulty) const
{
    // The reason is kept in two forms: the dictionary stores it bare, while the message adds that
    // the object was left out.
    const std::string reason = RefusalText(kTextFailedReadingParameter);
    const std::string text = reason + "; " + k_LeftOutText;
    if (faulty == nullptr) {
        ReportWholeObjectError(&object, text);
        dictionary.AddUnreadObject({object.GetIndex(), std::nullopt, object.m_parameterName, reason});
        return true;
    }
    ReportObjectError(kObjectErrorReadingFromFile, faulty, text);
    // A single object is read before the structured entry gets a name, so the name then comes from
    // the faulty entry.
    const std::string& name = object.m_parameterName.empty() ? faulty->m_parameterName : object.m_parameterName;
    dictionary.AddUnreadObject({object.GetIndex(), faulty->m_subIndex, name, reason});
    return true;
}

// Fills the entry from one section. False means that the section is refused, with m_refusal
// holding a detail where one is known; true is also the answer for a missing section or a stop,
// and then the entry is empty or filled in part.
bool CCANopenParameterFile::ReadObjectSection(uint16_t index, uint8_t subIndex, CObjectEntry* entry, bool wholeObject,
                                              const RunningFlag* running)
{
    if (!m_iniParser || entry == nullptr)
        return false;
    CIniFileParser& ini = *m_iniParser;
    entry->Reset();
    // Emptied at the start, so that a refusal without a detail of its own does not show the reason
    // of an earlier section.
    m_refusal.clear();
    CIniFileParser::CSection* section =
        ini.FindSection(wholeObject ? ObjectSectionName(index) : SubObjectSectionName(index, subIndex));
    if (section == nullptr)
        return true;
    if (!IsRunning(running))
        return true;
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    std::string text;
    if (!ini.GetValue(section, "ParameterName", &text) || !entry->SetParameterName(text)) {
        m_refusal = "the section [" + section->GetName() + "] has no ParameterName";
        return false;
    }

    // Each step reads one key; false refuses the section, with the reason kept.
    const std::function<bool()> steps[] = {
        [&] {
            if (!ini.GetUInt8(section, "ObjectType", &entry->m_objectType))
                entry->m_objectType = 7;
            return true;
        },
        [&] {
            // A missing, unreadable or too large type number becomes 0. This step has to stay
            // ahead of the value format and the value, as both depend on the entry's type.
            uint16_t dataType = 0;
            if (!ini.GetUInt16(section, "DataType", &dataType))
                dataType = 0;
            return entry->SetDataType(dataType > kObjArray ? 0u : dataType);
        },
        [&] {
            std::string low, high;
            ini.GetValue(section, "LowLimit", &low);
            ini.GetValue(section, "HighLimit", &high);
            // An absent limit is passed on as an empty text. Either limit that the entry refuses
            // refuses the section, and the message then stays with the general text.
            return entry->SetLowLimit(low) && entry->SetHighLimit(high);
        },
        [&] {
            // The starting text is the access of a section that gives none, the same as in the
            // expansion of a compact object.
            std::string access = "ro";
            ini.GetValue(section, "AccessType", &access);
            if (entry->SetAccessTypeText(access))
                return true;
            m_refusal = AccessTextRefusal(access);
            return false;
        },
        [&] {
            std::string defaultValue;
            ini.GetValue(section, "DefaultValue", &defaultValue);
            return entry->SetDefaultValue(defaultValue);
        },
        [&] {
            uint8_t mapping = 0;
            if (!ini.GetUInt8(section, "PDOMapping", &mapping))
                mapping = 0;
            entry->m_pdoMapping = mapping;
            return true;
        },
        [&] {
            uint32_t flags = 0;
            if (!ini.GetUInt32(section, "ObjFlags", &flags))
                flags = 0;
            // The number is brought into one decimal form, read as signed: 0x10 is kept as "16"
            // and 0xFFFFFFFF as "-1".
            return entry->SetObjFlags(FormatEntryText("%i", static_cast<int>(flags)));
        },
        // The value format before the value: a time whose value comes as days and milliseconds
        // keeps that form.
        [&] {
            std::string defaultValue, dataType;
            // The default value is asked first, and the text of the type only when that shows no
            // format.
            const bool detected = ini.GetValue(section, "DefaultValue", &defaultValue) &&
                                  entry->DetectValueFormat(defaultValue);
            if (!detected && ini.GetValue(section, "DataType", &dataType))
                entry->DetectValueFormat(dataType);
            uint64_t bits = 0;
            // Comes after the detection and overrides it. WritableValueText looks at this format
            // to write such a time back as days and milliseconds.
            if (IsTimeDataType(entry->m_dataType) && ReadDaysAndMilliseconds(defaultValue, bits))
                entry->m_valueFormat = kObjValueDaysAndMilliseconds;
            return true;
        },
        [&] {
            std::string value;
            // No value is a normal case and leaves the entry without one; the section still counts
            // as read.
            if (!ini.GetValue(section, "ParameterValue", &value) || value.empty())
                return true;
            // A text in an unknown form does not refuse the section: the reason goes through
            // m_refusal to the report, and the step answers true.
            SetValueFromFileText(*entry, value, m_nodeId, m_refusal);
            ReportKeptValueText(*entry);
            return true;
        },
    };
    for (const auto& step : steps) {
        // The flag is looked at between two keys, so a stop takes effect within a section and is
        // no refusal.
        if (!IsRunning(running))
            return true;
        if (!step())
            return false;
    }
    return true;
}

void CCANopenParameterFile::ResetExpansionBudget()
{
    // The allowance follows the size of the parsed text, because a compact section of a few lines
    // can stand for 255 sub-objects. It has to be set after the parsing and before the first
    // object is read; without a parser it is 0.
    m_expansionBytes.Reset(m_iniParser ? m_iniParser->GetParsedBytes() : 0);
}

bool CCANopenParameterFile::TakeCompactExpansion(const std::string& sectionName, const CCompactObject& object)
{
    const size_t bytes = CompactExpansionBytes(sectionName, object);
    // The compact objects of a file share one allowance, so an object can be refused for what
    // those before it have taken.
    if (m_expansionBytes.Take(bytes))
        return true;
    m_refusal = FormatEntryText("its %u sub-objects make %zu bytes, more than the %zu the file's size leaves",
                                static_cast<unsigned>(object.count), bytes, m_expansionBytes.Left());
    return false;
}

bool CCANopenParameterFile::ExpandCompactSubObjects(CStructuredObjectEntry& entry, uint16_t index,
                                                    const CCompactObject& object, const RunningFlag* running)
{
    // The allowance is taken before the first sub-object is made, so an object that is too large
    // costs no memory for its members.
    if (object.count == 0 || !TakeCompactExpansion(ObjectSectionName(index), object))
        return false;
    const CCompactObjectKeys& keys = object.keys;
    // A name from the side section wins over the generated one.
    auto nameOf = [&](unsigned subIndex, const std::string& otherwise) {
        const auto given = object.names.find(subIndex);
        return given != object.names.end() ? given->second : otherwise;
    };
    // One entry serves as the pattern for all the sub-objects. It is first the count at sub-index
    // 0, an unsigned byte with read-only access and the count as its default value.
    CObjectEntry sub;
    sub.Reset();
    sub.m_index = index;
    sub.m_objectType = 7;
    sub.m_subIndex = 0;
    sub.SetParameterName(k_CompactCountName);
    sub.SetDataType(kObjUInt8);
    sub.SetAccessTypeText("ro");
    sub.SetDefaultValue(FormatEntryText("%u", static_cast<unsigned>(object.count)));
    if (!IsRunning(running) || !entry.AddEntry(&sub))
        return false;

    // From here the pattern takes the object's own keys. They are the same for the sub-indices 1
    // to count, so they are set once, ahead of the loop.
    sub.SetDataType(keys.dataType > kObjArray ? 0u : keys.dataType);
    sub.SetAccessTypeText(keys.accessType.empty() ? "ro" : keys.accessType);  // the reading refused any other
    sub.SetDefaultValue(keys.defaultValue);
    // The value format as an object section gives it: from the default value, else the type.
    if (!sub.DetectValueFormat(keys.defaultValue) && keys.hasDataType)
        sub.DetectValueFormat(keys.dataTypeText);
    sub.m_pdoMapping = keys.pdoMapping;
    sub.SetObjFlags(keys.objFlags);
    sub.SetLowLimit(keys.lowLimit);
    sub.SetHighLimit(keys.highLimit);
    for (unsigned subIndex = 1; subIndex <= object.count; ++subIndex) {
        if (!IsRunning(running))
            return false;
        sub.m_subIndex = static_cast<uint8_t>(subIndex);
        // Without a given name the object's name and the decimal sub-index are joined: "Mapping"
        // with sub-index 10 gives "Mapping 10".
        sub.SetParameterName(nameOf(subIndex, FormatEntryText("%s %u", keys.name.c_str(), subIndex)));
        if (!entry.AddEntry(&sub))
            return false;
    }
    return true;
}

}  // namespace arvo
