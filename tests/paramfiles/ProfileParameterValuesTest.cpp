// The parameter readers, the file header and the value writers of the Dxcf, Dxaf and Zdc files,
// and a backup written and read back through each of them.
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"
#include "util/LocalTime.h"
#include "util/XmlReader.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Builds a small profile around the given parts, with one enum type, E_Mode, and one backup
// template, F_B. The body attributes are pasted directly behind the element name, so a non-empty
// text must start with a space.
std::string Document(const std::string& parameters, const std::string& identity = std::string(),
                     const std::string& bodyAttributes = std::string())
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader>"
           "<SecurityCode>SECRET-4711</SecurityCode></ProfileHeader><ProfileBody" +
           bodyAttributes + "><DeviceIdentity>" + identity +
           "</DeviceIdentity><ApplicationProcess><dataTypeList>"
           "<enum uniqueID=\"E_Mode\"><dataType><type>UINT</type></dataType>"
           "<enumEntry uniqueID=\"M1\"><value>1</value><label lang=\"en\">One</label></enumEntry>"
           "<enumEntry uniqueID=\"M2\"><value>2</value><label lang=\"en\">Two</label></enumEntry></enum>"
           "</dataTypeList><templateList><flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
           "</templateList><parameterList>" +
           parameters + "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

// A parameter both file kinds keep: backup flags for Dxcf, "access" and "persistent" for Zdc.
std::string ProfileParameterValuesParameter(const std::string& uniqueID, unsigned index, const std::string& type,
                      const std::string& defaultValue, bool persistent = true)
{
    // rfind with position 0 tests for the prefix "E_". Such a type is written as a reference into
    // the dataTypeList, so "E_Mode" resolves and "E_Nothing" dangles; other types are written by
    // name.
    const std::string typeElement = type.rfind("E_", 0) == 0 ? "<dataTypeIDRef uniqueIDRef=\"" + type + "\"/>"
                                                             : "<dataType><type>" + type + "</type></dataType>";
    // The index is written in decimal, so 0x3001 appears as 12289, the number that error messages
    // show as well. F_B is given to non-persistent parameters too, which is why Dxcf files keep
    // them while Zdc files drop them.
    return "<parameter uniqueID=\"" + uniqueID + "\" persistent=\"" + (persistent ? "true" : "false") +
           "\"><index>" + std::to_string(index) + "</index><subIndex>0</subIndex><label lang=\"en\">" + uniqueID +
           "</label>" + typeElement + "<flagsIDRef uniqueIDRef=\"F_B\"/><access>rw</access><defaultValue>" +
           defaultValue + "</defaultValue></parameter>";
}

// Three persistent parameters and "Live", which is not. None has an actualValue, so one found
// later was put there by a writer.
std::string BackupDescription()
{
    return Document(ProfileParameterValuesParameter("Speed", 0x3000, "UINT", "100") + ProfileParameterValuesParameter("Position", 0x3001, "DINT", "-5") +
                        ProfileParameterValuesParameter("Mode", 0x3002, "E_Mode", "1") + ProfileParameterValuesParameter("Live", 0x3003, "UINT", "3", false),
                    "<version versionType=\"SW\">0x0110</version>");
}

// Loads straight from the bytes of the text without a file on disk. The memory file is built over
// the string's own data, so the text has to outlive the call.
bool ProfileParameterValuesLoadText(CXmlProfileParameterFile& file, const std::string& text)
{
    CMemFile memory(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return file.Load(nullptr, memory, nullptr);
}

// Returns null both when the uniqueID is unknown and when the entry found is of another class, as
// dynamic_cast passes a null pointer through.
CParameterEntry* Entry(CParameterDictionary& dictionary, const std::string& uniqueID)
{
    return dynamic_cast<CParameterEntry*>(dictionary.FindEntryByUniqueID(uniqueID));
}

std::string ValueText(CParameterDictionary& dictionary, const std::string& uniqueID)
{
    std::string text;
    CParameterEntry* entry = Entry(dictionary, uniqueID);
    return entry != nullptr && entry->Value().GetValueText(text, 2) ? text : "<none>";
}

// The "actualValue" texts of each kept parameter, by uniqueID.
std::map<std::string, std::vector<std::string>> ActualValues(const CXmlProfileParameterFile& file)
{
    std::map<std::string, std::vector<std::string>> values;
    const XmlNode* list = file.GetDocument()->FindNodeByPath(
        "/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList");
    for (const XmlNode* p = list ? list->first_node("parameter") : nullptr; p != nullptr; p = p->next_sibling("parameter")) {
        // operator[] creates the list even if no value follows, so a parameter without a value
        // appears as an empty list and differs from one that is not in the document. Parameters
        // sharing a uniqueID would be merged into one list. The attribute must exist, as it is not
        // checked.
        auto& texts = values[p->first_attribute("uniqueID")->value()];
        for (const XmlNode* v = p->first_node("actualValue"); v != nullptr; v = v->next_sibling("actualValue"))
            texts.emplace_back(v->value(), v->value_size());
    }
    return values;
}

// Covers what each reader needs in order to accept a parameter. Dxcf takes the flags from a
// flagsIDRef child and refuses a parameter without one. Zdc needs a uniqueID and either an access
// text it knows or a flagsIDRef attribute.
TEST(ProfileParameterReader, TakesEachParameterAsItsFileKindDefines)
{
    struct Case {
        const char* name;
        bool zdc;
        std::string xml;
        bool read;
        int32_t access;
        const char* flags;
        const char* defaultText;
    } cases[] = {
        {"dxcf with default", false,
         "<parameter uniqueID=\"A\"><index>1</index><subIndex>0</subIndex><flagsIDRef uniqueIDRef=\"F\"/>"
         "<defaultValue>5</defaultValue></parameter>",
         true, 0, "F", "5"},
        {"dxcf without default", false,
         "<parameter uniqueID=\"A\"><index>1</index><subIndex>0</subIndex><flagsIDRef uniqueIDRef=\"F\"/></parameter>",
         true, 0, "F", "0"},
        {"dxcf without flagsIDRef", false, "<parameter uniqueID=\"A\"><index>1</index><subIndex>0</subIndex></parameter>",
         false, 0, "", ""},
        {"zdc access rw", true,
         "<parameter uniqueID=\"A\" flagsIDRef=\"F\"><index>1</index><subIndex>0</subIndex><access>rw</access></parameter>",
         true, 4, "", "0"},
        {"zdc unknown access, flagsIDRef", true,
         "<parameter uniqueID=\"A\" flagsIDRef=\"F\"><index>1</index><subIndex>0</subIndex><access>rx</access></parameter>",
         true, 0, "F", "0"},
        {"zdc unknown access only", true,
         "<parameter uniqueID=\"A\"><index>1</index><subIndex>0</subIndex><access>rx</access></parameter>", false, 0,
         "", ""},
        {"zdc no uniqueID", true, "<parameter><index>1</index><subIndex>0</subIndex><access>rw</access></parameter>",
         false, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXmlReader reader;
        ASSERT_TRUE(reader.Parse(c.xml));
        // ReadParameter works on the element the reader stands on, so the reader is first moved to
        // the parameter, which is the root of these texts.
        ASSERT_TRUE(reader.GotoRoot());
        CParameterEntry entry;
        CDxcfParameterFile dxcf;
        CZdcParameterFile zdc;
        const bool read = c.zdc ? zdc.ReadParameter(reader, entry) : dxcf.ReadParameter(reader, entry);
        ASSERT_EQ(read, c.read);
        if (!read)
            continue;
        // For Zdc the access text comes first: "rw" gives code 4 and the flagsIDRef attribute is
        // left unread. With the unknown "rx" the code stays 0 and the attribute is taken instead.
        EXPECT_EQ(entry.m_access.m_code, c.access);
        EXPECT_EQ(entry.m_flagsIDRef, c.flags);
        // There is one default value in each accepted case, even with no defaultValue element; its
        // text is then "0".
        ASSERT_EQ(entry.m_defaultValues.size(), 1u);
        EXPECT_EQ(entry.m_defaultValues.front()->GetValueTextField(), c.defaultText);
    }
}

TEST(ProfileParameterReader, ADanglingTypeFailsTheWholeZdcRead)
{
    CZdcParameterFile file;
    // The parameter is persistent, so it survives the pruning and loading succeeds. The unknown
    // type shows up only when the dictionary is read.
    ASSERT_TRUE(ProfileParameterValuesLoadText(file, Document(ProfileParameterValuesParameter("A", 0x3000, "E_Nothing", "1"))));
    CParameterDictionary dictionary;
    EXPECT_FALSE(file.ReadParameterDictionary(dictionary));
    EXPECT_TRUE(dictionary.GetEntries().empty());
}

// Versions are read as hex with or without "0x", so "110" gives 0x0110, which is 272. A later
// element of the same type overrides an earlier one, and an unknown type is skipped without
// failing the read.
TEST(ProfileParameterReader, ReadsTheZdcVersions)
{
    struct Case {
        const char* name;
        std::string versions;
        bool result;
        uint16_t software;
        uint16_t hardware;
    } cases[] = {
        {"hex", "<version versionType=\"SW\">0x0110</version>", true, 0x0110, 0xFFFF},
        {"bare digits are hex", "<version versionType=\"SW\">110</version>", true, 0x0110, 0xFFFF},
        {"case ignored", "<version versionType=\"sw\">0x0110</version><version versionType=\"HW\">2</version>", true,
         0x0110, 2},
        {"the last SW counts", "<version versionType=\"SW\">1</version><version versionType=\"SW\">0x20</version>",
         true, 0x20, 0xFFFF},
        {"other type ignored", "<version versionType=\"XX\">5</version>", true, 0xFFFF, 0xFFFF},
        {"none", "", false, 0xFFFF, 0xFFFF},
        {"last without type", "<version versionType=\"SW\">3</version><version>4</version>", false, 3, 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZdcParameterFile file;
        ASSERT_TRUE(ProfileParameterValuesLoadText(file, Document(std::string(), c.versions)));
        // The outputs start at 0xFFFF, so this value in an expectation means that no element
        // supplied a number. In the last case the result is false, yet software is already 3:
        // values read before the failure are kept.
        uint16_t software = 0xFFFF, hardware = 0xFFFF, number = 0xFFFF, version = 0xFFFF;
        EXPECT_EQ(file.ReadVersions(software, hardware, number, version), c.result);
        EXPECT_EQ(software, c.software);
        EXPECT_EQ(hardware, c.hardware);
    }
}

TEST(ProfileFileHeader, ReadsDottedDatesAndTakesTodayForAnythingElse)
{
    LocalDateTime today;
    // Today is worked out in local time, the same way the dates read from the files are split
    // below, so the two can be compared field by field.
    ASSERT_TRUE(SplitLocalTime(static_cast<int64_t>(std::time(nullptr)), &today));
    // The text is day.month.year, with one or two digits for day and month. Text of another shape,
    // fields out of range, a day the month doesn't have and a year too large for a number all fall
    // back to today. 31.02.2019 must not roll over into March.
    struct Case {
        const char* attributes;
        int year, month, day;
    } cases[] = {
        {" fileCreationDate=\"5.3.2019\"", 2019, 3, 5},
        {" fileCreationDate=\"05.03.2019\"", 2019, 3, 5},
        {" fileCreationDate=\"2019-03-05\"", today.year, today.month, today.day},
        {"", today.year, today.month, today.day},
        {" fileCreationDate=\"\"", today.year, today.month, today.day},
        {" fileCreationDate=\"32.13.2019\"", today.year, today.month, today.day},
        {" fileCreationDate=\"31.02.2019\"", today.year, today.month, today.day},
        {" fileCreationDate=\"1.1.99999999999999\"", today.year, today.month, today.day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CDxcfParameterFile file;
        ASSERT_TRUE(ProfileParameterValuesLoadText(file, Document(std::string(), std::string(), c.attributes)));
        CEddFileInfo info;
        // Reading the header succeeds even if the date is missing or unusable; only a file with no
        // document loaded makes it fail.
        ASSERT_TRUE(file.ReadFileHeader(info));
        LocalDateTime date;
        ASSERT_TRUE(SplitLocalTime(info.fileCreationDate, &date));
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
    }
}

TEST(ProfileFileHeader, WritesTheThreeAttributesWithATwoDigitDottedDate)
{
    CZdcParameterFile file;
    // The document already has a fileName but neither of the other two attributes, so one write
    // has to replace an attribute and add two.
    ASSERT_TRUE(ProfileParameterValuesLoadText(file, Document(std::string(), std::string(), " fileName=\"old\"")));
    CEddFileInfo info;
    info.SetFileCreator("tester");
    info.SetFileName("backup.zdc");
    LocalDateTime fields;
    fields.year = 2019;
    fields.month = 3;
    fields.day = 5;
    // Noon keeps the time well away from midnight, where a clock change could move the result to a
    // neighbouring day.
    fields.hour = 12;
    ASSERT_TRUE(MakeLocalTime(fields, &info.fileCreationDate));
    ASSERT_TRUE(file.WriteFileHeader(info));
    XmlNode* body = file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody");
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body->first_attribute("fileCreator")->value(), "tester");
    EXPECT_STREQ(body->first_attribute("fileName")->value(), "backup.zdc");
    // A second fileName would mean that the write had appended instead of replacing, and an
    // element with the same attribute twice is not well-formed XML.
    EXPECT_EQ(body->first_attribute("fileName")->next_attribute("fileName"), nullptr);
    EXPECT_STREQ(body->first_attribute("fileCreationDate")->value(), "05.03.2019");

    CDxcfParameterFile empty;
    // With nothing loaded there is no ProfileBody to write to or read from, so both calls return
    // false.
    EXPECT_FALSE(empty.WriteFileHeader(info));
    EXPECT_FALSE(empty.ReadFileHeader(info));
}

// Holds the dictionary whose changed values the tests write back, and the report that collects the
// errors. Being members, both outlive the file objects in the test bodies.
class ProfileValueWriter : public ::testing::Test {
protected:
    // A template, so that ReadParameterDictionary is called on the concrete file class. The saved
    // values differ from the defaults (1234 against 100, -77 against -5, 2 against 1), so a
    // default written by mistake would show up. A failed ASSERT leaves this helper only, not the
    // test that called it.
    template <class File>
    void LoadAndRead(File& file)
    {
        file.SetReportHandling(&m_report);
        ASSERT_TRUE(ProfileParameterValuesLoadText(file, BackupDescription()));
        ASSERT_TRUE(file.ReadParameterDictionary(m_dictionary));
        SetValue("Speed", "1234");
        SetValue("Position", "-77");
        SetValue("Mode", "2");
        MakeLiveNonPersistent();
    }
    // "Live" is no persistent entry: Zdc files prune it, the backup flags of Dxcf files make it
    // persistent, so the dictionary's flag is cleared here.
    void MakeLiveNonPersistent()
    {
        // A Zdc file has already dropped "Live", so the entry may be missing. Where it exists it
        // gets the value 9, which must then appear in no file.
        if (CParameterEntry* live = Entry(m_dictionary, "Live")) {
            SetValue("Live", "9");
            live->m_persistent = 0;
        }
    }
    void SetValue(const std::string& uniqueID, const std::string& text)
    {
        CParameterEntry* entry = Entry(m_dictionary, uniqueID);
        // ASSERT macros need a function returning void, which is why this helper reports nothing
        // to its caller.
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->Value().SetScaledValueText(1.0, 0.0, text, 2));
    }
    CollectingReport m_report;
    CParameterDictionary m_dictionary;
};

TEST_F(ProfileValueWriter, WritesTheSavedValuesOfPersistentEntriesOnly)
{
    CDxcfParameterFile file;
    LoadAndRead(file);
    // Symbolic values go into the file as numbers.
    Entry(m_dictionary, "Mode")->Value().SetTextFormat(6);
    ASSERT_TRUE(file.WriteParameterList(m_dictionary, nullptr));
    // Writing again replaces the values instead of adding stale ones.
    SetValue("Speed", "1235");
    ASSERT_TRUE(file.WriteParameterList(m_dictionary, nullptr));
    // "Live" keeps its element but gets no value, although the dictionary holds 9 for it. "Speed"
    // has the second value alone.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Speed", {"1235"}}, {"Position", {"-77"}}, {"Mode", {"2"}}, {"Live", {}}};
    EXPECT_EQ(ActualValues(file), expected);
    EXPECT_TRUE(m_report.objectErrors.empty());
}

TEST_F(ProfileValueWriter, ZdcWritesDecimalPlacesFormatsAsWholeNumbers)
{
    CZdcParameterFile file;
    LoadAndRead(file);
    // The format changes how the value is shown, not what it is: the file must get "-77" with no
    // decimal point.
    Entry(m_dictionary, "Position")->Value().SetTextFormat(4);
    ASSERT_TRUE(file.WriteParameterList(m_dictionary, nullptr));
    EXPECT_EQ(ActualValues(file).at("Position"), std::vector<std::string>{"-77"});
}

TEST_F(ProfileValueWriter, FindsEntriesListedInReverseDocumentOrder)
{
    CDxcfParameterFile file;
    LoadAndRead(file);
    CParameterDictionary reversed;
    const auto& entries = m_dictionary.GetEntries();
    // The document lists Speed, Position, Mode, Live, and the entries now come as Live, Mode,
    // Position, Speed. Each element to be found lies before the previous one, so a search that
    // only went forward would miss it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        ASSERT_TRUE(reversed.AddEntry(it->get()));
    ASSERT_TRUE(file.WriteParameterList(reversed, nullptr));
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Speed", {"1234"}}, {"Position", {"-77"}}, {"Mode", {"2"}}, {"Live", {}}};
    EXPECT_EQ(ActualValues(file), expected);
}

TEST_F(ProfileValueWriter, ReportsAMissingElementAndStillWritesTheOthers)
{
    CDxafParameterFile file;
    LoadAndRead(file);
    XmlNode* list = file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList");
    // The entry stays in the dictionary while its element is gone, so the writer has a value and
    // no place for it.
    list->remove_node(list->first_node("parameter")->next_sibling("parameter"));  // "Position"
    EXPECT_FALSE(file.WriteParameterList(m_dictionary, nullptr));
    // 12289 is 0x3001, the index of "Position", followed by its subIndex 0. The value that
    // couldn't be written is reported with it.
    EXPECT_EQ(m_report.objectErrors, std::vector<std::string>{"3 12289.0 Internal Error"});
    EXPECT_EQ(m_report.objectValues, std::vector<std::string>{"-77"});
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Speed", {"1234"}}, {"Mode", {"2"}}, {"Live", {}}};
    EXPECT_EQ(ActualValues(file), expected);
}

// A second element of the key the search starts from stands right behind it: the search goes on
// past it to the elements after it.
TEST_F(ProfileValueWriter, AKeyListedTwiceDoesNotHideTheElementsBehindIt)
{
    CDxcfParameterFile file;
    LoadAndRead(file);
    XmlNode* list =
        file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList");
    XmlNode* speed = list->first_node("parameter");
    // The copy is made by the same document that it is inserted into. It has the index and
    // subIndex of "Speed" and, since nothing has been written yet, no actualValue.
    XmlNode* again = file.GetDocument()->Document().clone_node(speed);
    // Only the uniqueID changes, so ActualValues lists the two elements separately while the
    // writer still sees one key twice.
    again->first_attribute("uniqueID")->value("SpeedAgain");
    list->insert_node(speed->next_sibling(), again);
    ASSERT_TRUE(file.WriteParameterList(m_dictionary, nullptr));
    EXPECT_TRUE(m_report.objectErrors.empty());
    // The first element of the key gets the value and the copy stays empty. The elements behind
    // the copy are reached as before.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Speed", {"1234"}}, {"SpeedAgain", {}}, {"Position", {"-77"}}, {"Mode", {"2"}}, {"Live", {}}};
    EXPECT_EQ(ActualValues(file), expected);
}

// An element without "subIndex" (which the readers leave out) neither stops the search nor is
// taken for the entry of its index.
TEST_F(ProfileValueWriter, AnElementWithoutASubIndexIsPassedOver)
{
    CDxcfParameterFile file;
    LoadAndRead(file);
    XmlNode* list =
        file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList");
    XmlNode* speed = list->first_node("parameter");
    // The index 0x3000 is still there, so a search that compared the index alone would wrongly
    // take this element for "Speed".
    speed->remove_node(speed->first_node("subIndex"));
    EXPECT_FALSE(file.WriteParameterList(m_dictionary, nullptr));
    ASSERT_EQ(m_report.objectErrors.size(), 1u);
    // "Speed" is the one entry reported, with its value. The parameters after the damaged element
    // are still written, as the list below shows.
    EXPECT_EQ(m_report.objectValues, std::vector<std::string>{"1234"});
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Speed", {}}, {"Position", {"-77"}}, {"Mode", {"2"}}, {"Live", {}}};
    EXPECT_EQ(ActualValues(file), expected);
}

TEST_F(ProfileValueWriter, ADocumentWithoutParametersTakesNothing)
{
    CZdcParameterFile file;
    LoadAndRead(file);
    CZdcParameterFile empty;
    empty.SetReportHandling(&m_report);
    ASSERT_TRUE(ProfileParameterValuesLoadText(empty, Document(std::string())));
    // An empty parameterList is not an error: the call succeeds and reports nothing, although none
    // of the entries has an element. This differs from a list where a single element is missing.
    EXPECT_TRUE(empty.WriteParameterList(m_dictionary, nullptr));
    EXPECT_TRUE(m_report.objectErrors.empty());
    CZdcParameterFile none;
    // Without a loaded document the call fails.
    EXPECT_FALSE(none.WriteParameterList(m_dictionary, nullptr));
}

TEST_F(ProfileValueWriter, AStoppedRunWritesNoFurtherValue)
{
    CZdcParameterFile file;
    LoadAndRead(file);
    // The flag is 0 before the call begins, so the run is stopped from the start. Stopping is not
    // a failure: the result is still true.
    const RunningFlag stopped{0};
    EXPECT_TRUE(file.WriteParameterList(m_dictionary, &stopped));
    for (const auto& [uniqueID, values] : ActualValues(file))
        EXPECT_TRUE(values.empty()) << uniqueID;
}

// A backup through each file kind: header and values written, stored, checked by xmllint, loaded
// by a fresh object and read back with the values that were saved, not the defaults.
TEST_F(ProfileValueWriter, BackupsRoundTripThroughEveryFileKind)
{
    // The process id keeps parallel runs apart. All three backups share the directory under
    // different file names, and it is removed after the last one.
    const fs::path dir = fs::temp_directory_path() / ("arvo-backup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* fileName;
        std::function<std::unique_ptr<CXmlProfileParameterFile>()> create;
    } cases[] = {
        {"backup.dxcf", [] { return std::make_unique<CDxcfParameterFile>(); }},
        {"backup.dxaf", [] { return std::make_unique<CDxafParameterFile>(); }},
        {"backup.zdc", [] { return std::make_unique<CZdcParameterFile>(); }},
    };
    // The base class reference is turned back into the concrete class, Zdc first. Whatever is not
    // a Zdc file is taken for a CDxcfParameterFile without a check, so a new file kind outside
    // that class would need a branch of its own here and in the write helper.
    const auto read = [](CXmlProfileParameterFile& file, CParameterDictionary& dictionary) {
        if (auto* zdc = dynamic_cast<CZdcParameterFile*>(&file))
            return zdc->ReadParameterDictionary(dictionary);
        return static_cast<CDxcfParameterFile&>(file).ReadParameterDictionary(dictionary);
    };
    const auto write = [](CXmlProfileParameterFile& file, const CParameterDictionary& dictionary) {
        if (auto* zdc = dynamic_cast<CZdcParameterFile*>(&file))
            return zdc->WriteParameterList(dictionary, nullptr);
        return static_cast<CDxcfParameterFile&>(file).WriteParameterList(dictionary, nullptr);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The dictionary belongs to the fixture and is used by all three cases, so the entries of
        // the previous file kind have to go first.
        m_dictionary.DeleteAllEntries();
        auto exporter = c.create();
        exporter->SetReportHandling(&m_report);
        ASSERT_TRUE(ProfileParameterValuesLoadText(*exporter, BackupDescription()));
        ASSERT_TRUE(read(*exporter, m_dictionary));
        // The default of "Speed" is 100, but the value is 0: the reader doesn't copy defaults into
        // values.
        EXPECT_EQ(ValueText(m_dictionary, "Speed"), "0");  // no saved value in a description
        SetValue("Speed", "1234");
        SetValue("Position", "-77");
        SetValue("Mode", "2");
        MakeLiveNonPersistent();
        CEddFileInfo info;
        // The header is read first so that only the file name changes. The description has no
        // creation date, so today's date is filled in and written back.
        ASSERT_TRUE(exporter->ReadFileHeader(info));
        info.SetFileName(c.fileName);
        ASSERT_TRUE(exporter->WriteFileHeader(info));
        // Header and values are both written into the loaded document; the file on disk comes into
        // being only with StoreFile, which therefore has to come last.
        ASSERT_TRUE(write(*exporter, m_dictionary));
        const fs::path path = dir / c.fileName;
        ASSERT_TRUE(exporter->StoreFile(nullptr, path.string(), nullptr));

        std::ifstream in(path, std::ios::binary);
        const std::string stored((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(stored.find("SECRET"), std::string::npos);
        EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "'").c_str()), 0);

        auto importer = c.create();
        // Loading prunes again, so the stored file must still hold what keeps a parameter: the
        // persistent attribute for Zdc, the flags reference and its template for the others.
        ASSERT_TRUE(importer->LoadFile(nullptr, path.string(), nullptr));
        // "Live" has no value in the Dxcf and Dxaf backups and is absent from the Zdc one, so it
        // never reaches the check there. The others must have exactly one.
        for (const auto& [uniqueID, values] : ActualValues(*importer))
            EXPECT_EQ(values.size(), uniqueID == "Live" ? 0u : 1u) << uniqueID;
        CParameterDictionary restored;
        ASSERT_TRUE(read(*importer, restored));
        EXPECT_EQ(ValueText(restored, "Speed"), "1234");
        EXPECT_EQ(ValueText(restored, "Position"), "-77");
        // "Mode" is an enum whose entry 2 is labelled "Two"; it comes back as the number.
        EXPECT_EQ(ValueText(restored, "Mode"), "2");
        CEddFileInfo header;
        ASSERT_TRUE(importer->ReadFileHeader(header));
        EXPECT_EQ(header.fileName, c.fileName);
    }
    EXPECT_TRUE(m_report.objectErrors.empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace arvo
