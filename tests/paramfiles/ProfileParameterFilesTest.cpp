// Loading, pruning and storing of the XML profile parameter files, checked against an
// independent reading of the same rules by python's xml.etree.
#include "support/BuildPaths.h"
#include "description/ApplicationProcess.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"
#include "util/XmlParser.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

// Every rule of the pruning meets a parameter here: identity names, missing uniqueIDs, backup,
// no backup, "Backup" not exactly "1", no/empty/dangling "flagsIDRef", "persistent" spellings.
std::string GeneratedParameter(int i)
{
    // The digits of 2000 + i are decimal but are written behind "0x", so i = 12 gives the text
    // 0x2012. The texts differ for every i used here, so an "index/subIndex" pair identifies one
    // parameter when two readings are compared.
    std::string uniqueID = "P" + std::to_string(i);
    std::string index = "0x" + std::to_string(2000 + i);
    std::string subIndex = "0";
    // Parameter 1 becomes 0x1018/2 and parameter 2 becomes 0x1018/3. Their flags are F_N and F_T
    // (1 % 7 and 2 % 7), neither of which counts as backup, so they stay only where the identity
    // names are exempt from the backup rule.
    if (i == 1 || i == 2) {
        uniqueID = i == 1 ? "PARAM_ProductCode" : "PARAM_RevisionNumber";
        index = "0x1018";
        subIndex = std::to_string(i + 1);
    }
    // Only the exact spelling "true" counts for a Zdc file. The spelling is picked by i % 4, but
    // every fifth parameter is forced to "true" below: i = 5 would get "True" from the table and
    // is written as "true".
    const char* persistent[] = {" persistent=\"true\"", " persistent=\"True\"", "", " persistent=\"1\""};
    // The choice goes by i % 7, so only multiples of 7 refer to F_B, the one template with a
    // Backup of exactly "1". F_Q is declared nowhere, which makes it the dangling reference.
    const char* flags[] = {"<flagsIDRef uniqueIDRef=\"F_B\"/>", "<flagsIDRef uniqueIDRef=\"F_N\"/>",
                           "<flagsIDRef uniqueIDRef=\"F_T\"/>", "",
                           "<flagsIDRef uniqueIDRef=\"\"/>", "<flagsIDRef uniqueIDRef=\"F_Q\"/>",
                           "<flagsIDRef/>"};
    // Parameters 7, 18, 29 and so on have no uniqueID. Parameter 7 also refers to F_B, so it
    // passes the backup rule alone but can't match a filter name. The label still carries the
    // name, which must not be mistaken for the attribute.
    const std::string id = i % 11 == 7 ? std::string() : " uniqueID=\"" + uniqueID + "\"";
    // A comment node stands before parameters 4, 13, 22 and so on, so that code walking the
    // siblings meets nodes that are not parameters. The repeated allowedValues, userLevels and
    // displayFormat elements let a test tell removal of the first one from removal of all.
    return std::string(i % 9 == 4 ? "<!-- between -->" : "") + "<parameter" + id +
           (i % 5 == 0 ? " persistent=\"true\"" : persistent[i % 4]) + "><index>" + index + "</index><subIndex>" +
           subIndex + "</subIndex><label lang=\"en\">" + uniqueID +
           "</label><dataType><type>UINT</type></dataType>" + flags[i % 7] +
           "<allowedValuesIDRef uniqueIDRef=\"A\"/><allowedValues/><allowedValues/>"
           "<userLevels>first</userLevels><userLevels>second</userLevels>"
           "<displayFormat>dec</displayFormat><displayFormat>hex</displayFormat>"
           "<defaultValue>7</defaultValue></parameter>";
}

// Wraps the parameters in a complete profile that also holds the parts loading has to drop: the
// security code, the device sections and the group list. With another root name the content stays
// the same, but the absolute paths beginning with /ProfileContainer no longer match.
std::string Description(const std::string& parameters, const std::string& root = "ProfileContainer")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + root +
           "><Profile><ProfileHeader><ProfileName>Drive</ProfileName><SecurityCode>SECRET-4711</SecurityCode>"
           "</ProfileHeader><ProfileBody fileCreator=\"maker\" fileName=\"drive.xdd\" fileCreationDate=\"01.02.2020\">"
           "<DeviceIdentity><version versionType=\"SW\">0x0110</version></DeviceIdentity>"
           "<DeviceManager><x/></DeviceManager><DeviceHardware><y/></DeviceHardware><ApplicationProcess>"
           "<dataTypeList/><templateList>"
           "<flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
           "<flags uniqueID=\"F_N\"><Access>rw</Access><Backup>0</Backup></flags>"
           "<flags uniqueID=\"F_T\"><Access>ro</Access><Backup>true</Backup></flags>"
           "</templateList><parameterGroupList><parameterGroup/></parameterGroupList><parameterList>" +
           parameters + "</parameterList></ApplicationProcess></ProfileBody></Profile></" + root + ">\n";
}

std::string GeneratedDescription(int count)
{
    std::string parameters;
    for (int i = 0; i < count; ++i)
        parameters += GeneratedParameter(i);
    return Description(parameters);
}

// The filter names every third parameter's neighbours: uniqueIDs with i % 3 != 0.
std::vector<std::string> FilterNames(int count)
{
    // Parameter 7 is listed as "P7" although its element has no uniqueID, so the list also holds a
    // name that matches nothing. Both identity names are in it, because 1 and 2 are not multiples
    // of 3.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (i % 3 != 0)
            names.push_back(i == 1 ? "PARAM_ProductCode" : i == 2 ? "PARAM_RevisionNumber" : "P" + std::to_string(i));
    }
    return names;
}

// The pruning rules as the files document them, read by another XML library. One line per mode:
// the mode, then the "index/subIndex" of every kept parameter.
constexpr char k_PruneScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
names = set(open(sys.argv[2]).read().split())
identity = {'PARAM_ProductCode', 'PARAM_RevisionNumber'}
app = root.find('Profile/ProfileBody/ApplicationProcess')
backup = {f.get('uniqueID') for f in app.find('templateList').findall('flags') if f.findtext('Backup') == '1'}
params = app.find('parameterList').findall('parameter')
def is_backup(p):
    ref = p.find('flagsIDRef')
    return ref is not None and ref.get('uniqueIDRef') in backup
def dictionary(p, names):
    named = names is not None and p.get('uniqueID') in names
    return named if p.get('uniqueID') in identity else named and is_backup(p)
def dxcf(p, names):
    return (names is None or p.get('uniqueID') in names) and is_backup(p)
modes = [('dictionary-filter', lambda p: dictionary(p, names | identity)),
         ('dictionary-none', lambda p: dictionary(p, None)),
         ('dictionary-empty', lambda p: dictionary(p, identity)),
         ('dxcf-filter', lambda p: dxcf(p, names)),
         ('dxcf-none', lambda p: dxcf(p, None)),
         ('zdc', lambda p: p.get('persistent') == 'true')]
for mode, keep in modes:
    print(' '.join([mode] + [p.findtext('index') + '/' + p.findtext('subIndex') for p in params if keep(p)]))
)PY";

// Writes the script and the name list beside the description, runs python and returns its output
// lines keyed by mode. If python can't start or fails early, the map is empty or short, and the
// caller has to check its size; the exit status is not looked at.
std::map<std::string, std::string> RunPruneScript(const fs::path& description, const std::vector<std::string>& names)
{
    const fs::path script = description.parent_path() / "prune.py";
    const fs::path nameFile = description.parent_path() / "names.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before python opens it.
    std::ofstream(script) << k_PruneScript;
    std::ofstream nameStream(nameFile);
    for (const auto& name : names)
        nameStream << name << "\n";
    // This stream lives until the function returns, so it is closed by hand; otherwise python
    // could read a name list that is still partly in the buffer.
    nameStream.close();
    // The quotes keep each path a single shell argument even when the temporary directory has a
    // space in its name.
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + description.string() + "' '" +
                                nameFile.string() + "'";
    std::map<std::string, std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::string output;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    ::pclose(pipe);
    std::istringstream stream(output);
    std::string line;
    // A mode that keeps nothing prints its bare name. find then returns npos and substr takes the
    // whole line as the key, so "dictionary-none" still gets an entry.
    while (std::getline(stream, line))
        lines[line.substr(0, line.find(' '))] = line;
    return lines;
}

// The kept parameters of a loaded document in the script's form.
std::string Kept(const std::string& mode, const CXmlProfileParameterFile& file)
{
    // With no parameterList, or an empty one, the result is the bare mode, the same text the
    // script prints when nothing is kept. Each kept parameter must have an index and a subIndex,
    // since neither pointer is checked. The order is document order, as in the script.
    std::string line = mode;
    const XmlNode* list = file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList");
    for (const XmlNode* p = list ? list->first_node("parameter") : nullptr; p != nullptr; p = p->next_sibling("parameter"))
        line.append(" ").append(p->first_node("index")->value()).append("/").append(p->first_node("subIndex")->value());
    return line;
}

// Returns the texts of all direct children with this name, in document order, so one comparison
// checks both how many are left and which ones.
std::vector<std::string> ChildTexts(const XmlNode& parent, const char* name)
{
    std::vector<std::string> texts;
    for (const XmlNode* child = parent.first_node(name); child != nullptr; child = child->next_sibling(name))
        texts.emplace_back(child->value(), child->value_size());
    return texts;
}

// Gives each test a directory of its own and helpers that write and read files byte for byte.
class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's files.
        m_dir = fs::temp_directory_path() / ("arvo-profile-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a directory with the same name behind, so it is emptied
        // before use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = m_dir / name;
        // Binary mode stops the platform from translating line ends, so a test's bytes, such as a
        // byte order mark, reach the file unchanged. The temporary stream closes here, before the
        // path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string ReadText(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_dir;
};

TEST_F(ProfileFiles, PruningKeepsWhatTheIndependentReadingKeeps)
{
    // Ninety parameters run through the combinations of the modulo rules. With the filter, a Dxcf
    // file keeps 14, 28, 35, 49, 56, 70 and 77: multiples of 7 that are not multiples of 3, less
    // parameter 7, which has no uniqueID.
    constexpr int k_Count = 90;
    const fs::path path = Write("drive.xdd", GeneratedDescription(k_Count));
    const std::vector<std::string> names = FilterNames(k_Count);
    const auto expected = RunPruneScript(path, names);
    // One line for each mode is required before anything is compared, so a python that didn't run
    // stops the test here.
    ASSERT_EQ(expected.size(), 6u);

    CParameterFilter filter, empty;
    for (const auto& name : names)
        filter.AddName(name);
    const auto load = [&](CXmlProfileParameterFile& file) { return file.LoadFile(nullptr, path.string(), nullptr); };

    // The dictionary file tells three states apart. With no filter set it keeps no parameter at
    // all, with an empty filter it keeps the two identity parameters, and with names it adds the
    // named backup parameters.
    CParameterDictionaryParameterFile named, unfiltered, identityOnly;
    named.SetFilter(filter);
    identityOnly.SetFilter(empty);
    CDxcfParameterFile dxcfNamed;
    dxcfNamed.SetFilter(filter);
    // A Dxaf file without a filter stands for "dxcf-none". No filter means no restriction by name
    // here, unlike in the dictionary file, so all 13 parameters that refer to F_B stay.
    CDxafParameterFile dxafAll;
    CZdcParameterFile zdc;
    const std::pair<const char*, CXmlProfileParameterFile*> cases[] = {
        {"dictionary-filter", &named}, {"dictionary-none", &unfiltered}, {"dictionary-empty", &identityOnly},
        {"dxcf-filter", &dxcfNamed},   {"dxcf-none", &dxafAll},          {"zdc", &zdc}};
    for (const auto& [mode, file] : cases) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(load(*file));
        EXPECT_EQ(Kept(mode, *file), expected.at(mode));
        EXPECT_EQ(file->GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileHeader/SecurityCode"), nullptr);
        EXPECT_EQ(file->GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/DeviceManager"), nullptr);
        EXPECT_EQ(file->GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterGroupList"), nullptr);
        // Zdc files lose the templateList on loading. The other kinds keep it, and with it the
        // flags that the flagsIDRef elements refer to.
        const bool templatesKept = file != &zdc;
        EXPECT_EQ(file->GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/templateList") != nullptr,
                  templatesKept);
    }
    // Only the identity parameters can stay when the filter named nothing else.
    EXPECT_EQ(expected.at("dictionary-empty"), "dictionary-empty 0x1018/2 0x1018/3");
}

TEST_F(ProfileFiles, KeptParametersLoseAllowedValuesAndTheirFirstUserLevels)
{
    // Parameter 0 refers to F_B and is persistent="true", so both file kinds keep it and the loop
    // can look at what is left inside.
    const fs::path path = Write("drive.xdd", Description(GeneratedParameter(0)));
    CDxcfParameterFile dxcf;
    CZdcParameterFile zdc;
    for (CXmlProfileParameterFile* file : std::initializer_list<CXmlProfileParameterFile*>{&dxcf, &zdc}) {
        ASSERT_TRUE(file->LoadFile(nullptr, path.string(), nullptr));
        const XmlNode* parameter = file->GetDocument()->FindNodeByPath(
            "/ProfileContainer/Profile/ProfileBody/ApplicationProcess/parameterList/parameter");
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->first_node("allowedValues"), nullptr);
        EXPECT_EQ(parameter->first_node("allowedValuesIDRef"), nullptr);
        // Just the first userLevels goes, while both allowedValues elements are gone.
        EXPECT_EQ(ChildTexts(*parameter, "userLevels"), std::vector<std::string>{"second"});
        // The first displayFormat is dropped by Zdc files alone; a Dxcf file keeps both.
        const std::vector<std::string> formats =
            file == &zdc ? std::vector<std::string>{"hex"} : std::vector<std::string>{"dec", "hex"};
        EXPECT_EQ(ChildTexts(*parameter, "displayFormat"), formats);
    }
}

TEST_F(ProfileFiles, ByteOrderMarkAndOtherRootsLoadAsTheDocumentSays)
{
    const std::string text = GeneratedDescription(12);
    // The report is declared before the files that get its address, so it outlives them. It is
    // shared by the cases and therefore cleared at the start of each one.
    CollectingReport report;
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        bool pruned;
    } cases[] = {
        {"plain", text, true, true},
        {"mark", "\xEF\xBB\xBF" + text, true, true},
        {"only the mark", "\xEF\xBB\xBF", false, false},
        {"empty", "", false, false},
        {"not xml", "<ProfileContainer><Profile>", false, false},
        {"other root", Description(GeneratedParameter(3), "Container"), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        report.fileErrors.clear();
        CDxcfParameterFile file;
        file.SetReportHandling(&report);
        ASSERT_EQ(file.LoadFile(nullptr, Write("case.dxcf", c.bytes).string(), nullptr), c.loads);
        if (!c.loads) {
            // A failed load gives exactly one error, which names the file without its directory.
            EXPECT_EQ(report.fileErrors, std::vector<std::string>{"1 case.dxcf: Failed Parsing File"});
            continue;
        }
        std::string printed;
        ASSERT_TRUE(file.GetDocument()->SaveToString(&printed));
        // The security code never stays in a loaded document, whatever its root is named.
        EXPECT_EQ(printed.find("SECRET"), std::string::npos);
        // DeviceManager serves as the marker for pruning: it is still printed when the root is
        // "Container", although the security code is gone.
        EXPECT_EQ(printed.find("DeviceManager") == std::string::npos, c.pruned);
        CParameterDictionary dictionary;
        EXPECT_TRUE(file.ReadParameterDictionary(dictionary));
    }
}

TEST_F(ProfileFiles, ADictionaryFileWithAnotherRootIsStillRead)
{
    // Nothing matches the load-time paths, so every parameter stays and is read.
    const std::string parameter = "<parameter uniqueID=\"A\"><index>0x2000</index><subIndex>0</subIndex>"
                                  "<dataType><type>UINT</type></dataType><flagsIDRef uniqueIDRef=\"F_N\"/>"
                                  "<actualValue>12</actualValue></parameter>";
    CParameterDictionaryParameterFile file;
    ASSERT_TRUE(file.LoadFile(nullptr, Write("d.xml", Description(parameter, "Other")).string(), nullptr));
    CParameterDictionary dictionary;
    ASSERT_TRUE(file.ReadParameterDictionary(dictionary));
    // Under the usual root this parameter would have gone for two reasons: no filter is set, and
    // F_N is not a backup template. Finding it shows that the load left the list alone.
    ASSERT_NE(dictionary.FindEntryByUniqueID("A"), nullptr);
}

TEST_F(ProfileFiles, StoringPrintsThePrunedDocumentAndAFailedStoreKeepsTheTarget)
{
    const fs::path source = Write("drive.xdd", GeneratedDescription(20));
    CZdcParameterFile file;
    const fs::path target = Write("backup.zdc", "old contents");
    // The store has to fail before it touches the target, or an existing backup would be lost.
    EXPECT_FALSE(file.StoreFile(nullptr, target.string(), nullptr));  // nothing loaded yet
    EXPECT_EQ(ReadText(target), "old contents");

    ASSERT_TRUE(file.LoadFile(nullptr, source.string(), nullptr));
    ASSERT_TRUE(file.StoreFile(nullptr, target.string(), nullptr));
    const std::string stored = ReadText(target);
    EXPECT_EQ(stored.find("SECRET"), std::string::npos);
    // Parameter 1 carries this spelling in the source, so its absence shows that the pruned
    // document was stored and not the original text.
    EXPECT_EQ(stored.find("persistent=\"True\""), std::string::npos);
    EXPECT_EQ(std::system(("xmllint --noout '" + target.string() + "'").c_str()), 0);

    // Loading again replaces the first document completely.
    ASSERT_TRUE(file.LoadFile(nullptr, Write("other.xdd", Description(std::string())).string(), nullptr));
    // The new source has an empty parameterList, so a parameter listed here could only be a
    // leftover of the first load.
    EXPECT_EQ(Kept("zdc", file), "zdc");
}

TEST_F(ProfileFiles, ZdcReadsTheDescriptionOutOfTheLoadedTextOnce)
{
    const std::string fixture = std::string(arvo::test::SourceDir()) + "/tests/paramfiles/fixtures/Arvo4.xdd";
    std::ifstream in(fixture, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    CZdcParameterFile file;
    CMemFile first(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // This load also builds the application process, with its parameter dictionary, from the text.
    ASSERT_TRUE(file.LoadDocument(nullptr, first, true));
    const CApplicationProcess* process = file.GetApplicationProcess();
    ASSERT_NE(process, nullptr);
    ASSERT_NE(process->m_parameterDictionary, nullptr);
    EXPECT_FALSE(process->m_parameterDictionary->GetEntries().empty());
    // The description stays the first one read; the document is still loaded and pruned.
    CMemFile second(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(file.LoadDocument(nullptr, second, true));
    // The same pointer shows that the second load, though it returned false, neither rebuilt nor
    // replaced the description, so pointers taken earlier still refer to it.
    EXPECT_EQ(file.GetApplicationProcess(), process);
    EXPECT_EQ(file.GetDocument()->FindNodeByPath("/ProfileContainer/Profile/ProfileBody/ApplicationProcess/templateList"),
              nullptr);
}

TEST_F(ProfileFiles, AFailedReadLeavesTheGivenDictionaryAsItWas)
{
    // This parameter has no data type element at all and still reads. The one below names a type
    // that no dataTypeList declares, and that makes the read fail.
    const std::string good = "<parameter uniqueID=\"A\"><index>0x2000</index><subIndex>0</subIndex>"
                             "<flagsIDRef uniqueIDRef=\"F_B\"/><actualValue>5</actualValue></parameter>";
    const std::string dangling = "<parameter uniqueID=\"B\"><index>0x2001</index><subIndex>0</subIndex>"
                                 "<dataTypeIDRef uniqueIDRef=\"T_None\"/><flagsIDRef uniqueIDRef=\"F_B\"/></parameter>";
    // Both names are needed: a parameter B missing from the filter would be pruned on loading, and
    // the second read would have nothing to fail on. The filter stays set across both loads.
    CParameterFilter filter;
    filter.AddName("A");
    filter.AddName("B");
    CParameterDictionaryParameterFile file;
    file.SetFilter(filter);
    CParameterDictionary dictionary;
    ASSERT_TRUE(file.LoadFile(nullptr, Write("a.xml", Description(good)).string(), nullptr));
    ASSERT_TRUE(file.ReadParameterDictionary(dictionary));
    ASSERT_TRUE(file.LoadFile(nullptr, Write("b.xml", Description(dangling)).string(), nullptr));
    EXPECT_FALSE(file.ReadParameterDictionary(dictionary));
    // The entry from the first read is still there and B was not added, so a caller can keep using
    // its dictionary after a failed read.
    ASSERT_EQ(dictionary.GetEntries().size(), 1u);
    EXPECT_EQ(dictionary.GetEntries().front()->m_uniqueID, "A");
}

}  // namespace
}  // namespace arvo
