// tests/paramfiles/DcfParameterFileTest.cpp
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/MemFile.h"
#include "support/TimeZoneScope.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

// These tests write, store, load and read DCF text through CDcfParameterFile, and check the result
// against what Python sees in the stored file and what a second library object reads back. The
// DcfFile fixture gives each test a folder of its own and a fixed time zone, while FillDictionary
// and WriteNewDcf supply the content of a complete new file. A CDcfParameterFile needs a tree,
// from CreateIniParser or a load, before a store can succeed. A RunningFlag holding 0 stands for a
// stop request, which ends the work early but still counts as success. Running the tests needs
// /usr/bin/python3.
std::string PythonStrftime(const char* format, int64_t time)
{
    // The format lands inside Python single quotes within shell double quotes, so it must hold no
    // quote, dollar sign or backtick. The child's localtime takes its zone from the environment it
    // inherits, so its result agrees with the library's only while both see the same zone.
    FILE* pipe = ::popen(("/usr/bin/python3 -c \"import time,sys; sys.stdout.write(time.strftime('" + std::string(format) +
                          "', time.localtime(" + std::to_string(time) + ")))\"")
                             .c_str(),
                         "r");
    std::string text;
    char buffer[128];
    size_t count = 0;
    // A failed popen skips the loop and gives an empty text, so the caller's comparison fails
    // instead of the test process crashing.
    while (pipe != nullptr && (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, count);
    if (pipe != nullptr)
        ::pclose(pipe);
    return text;
}

// Builds a plain entry of object type 7. The caller owns it and adds the value, PDO mapping or
// default afterwards.
std::unique_ptr<CObjectEntry> MakeEntry(uint16_t index, uint8_t subIndex, const char* name, uint32_t dataType,
                                        uint32_t access)
{
    auto entry = std::make_unique<CObjectEntry>();
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    entry->m_parameterName = name;
    entry->m_objectType = 7;
    // The type goes through the setter here, unlike the other fields, so a caller that needs a raw
    // code in the entry assigns m_dataType itself afterwards, as FillDictionary does for 0x6040.
    entry->SetDataType(dataType);
    entry->m_accessType = access;
    return entry;
}

class DcfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        m_folder = fs::temp_directory_path() / ("arvo_dcf_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    // Runs after the test body's locals are destroyed, so their streams are closed by then. It
    // also runs after a failed ASSERT, which leaves only the body.
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Write(const char* name, const std::string& text)
    {
        const fs::path path = m_folder / name;
        // Binary mode keeps each \r\n as given on every platform. The temporary stream closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A fixed zone with daylight saving, so that the local times are known.
    test::TimeZoneScope m_zone{test::kCentralEuropeanTz};
    fs::path m_folder;
};

// Fills a fresh tree with every section of a new DCF. The flag reaches only the device info, dummy
// usage and object dictionary writers; the others take none and run even when a stop is set.
// fileInfo is not const because its writer fills in the Description.
bool WriteNewDcf(CDcfParameterFile& dcf, CFileInfo& fileInfo, const CObjectDictionary& dictionary,
                 const RunningFlag* running)
{
    CToolInfos tools;
    tools.SetToolVersion("1.2");
    CComments comments;
    comments.AddLine("first");
    // ReadVersionsFromComments finds the software version in this line later, so its wording is
    // part of the test. Only two lines are added, yet the file is expected to declare four, the
    // last two empty.
    comments.AddLine("Software Version:    0x0123");
    CDeviceInfo device;
    // 0x123 is expected in the file as eight hexadecimal digits, 0x00000123.
    device.VendorNumber = 0x123;
    device.NrOfRXPDO = 4;
    // The rates named here become 1 in the file, while others such as BaudRate_800 are still
    // written, as 0.
    for (uint32_t rate : {1000u, 500u, 125u})
        device.AddBaudrate(rate);
    CDeviceCommissioning commissioning;
    commissioning.LSS_SerialNumber = 1;
    CDummyUsage dummies;
    dummies.Dummy0005 = 1;
    // Drops any tree the object already holds, so that the sections below start from an empty one.
    dcf.DeleteIniParser();
    // The call order gives the section order of the file, which NewFileReadsThroughConfigparser
    // checks. The chain ends at the first writer that fails.
    return dcf.CreateIniParser() && dcf.WriteIniHeaderComment() && dcf.WriteIniFileInfo(fileInfo) &&
           dcf.WriteIniToolInfos(tools) && dcf.WriteIniComments(comments) && dcf.WriteIniDeviceInfo(device, running) &&
           dcf.WriteIniDeviceCommissioning(commissioning) && dcf.WriteIniDummyUsage(dummies, running) &&
           dcf.WriteIniObjectDictionary(dictionary, running);
}

// Fills the dictionary with one entry for each case of the object writer. 0x1000 and 0x1018 go to
// the mandatory list, 0x2000 to 0x5FFF to the manufacturer list and the rest to the optional one;
// 0x1FFF, 0x2000, 0x5FFF and 0x6000 sit on both sides of the two borders.
void FillDictionary(CObjectDictionary& dictionary)
{
    auto ro = MakeEntry(0x1000, 0, "Device type", 7, kObjAccessRO);
    ro->m_pdoMapping = 1;
    // The entries here are locals that die when this function returns, while the tests use the
    // dictionary afterwards. They rely on AddEntry not holding on to the pointer it gets.
    dictionary.AddEntry(ro.get());
    auto withValue = MakeEntry(0x1008, 0, "Name", 9, kObjAccessConst);
    withValue->SetValueText("ARVO4");
    dictionary.AddEntry(withValue.get());
    CStructuredObjectEntry identity;
    identity.m_index = 0x1018;
    identity.m_objectType = 9;
    identity.m_parameterName = "Identity";
    // The gap from 2 to 10 tells two things apart: SubNumber must be 4, the count of members and
    // not the highest subindex, and the last section must be 1018subA, with the subindex in
    // hexadecimal.
    for (uint8_t sub : {0, 1, 2, 10}) {
        auto member = MakeEntry(0x1018, sub, "Member", sub == 0 ? 5 : 7, kObjAccessRO);
        identity.AddEntry(member.get());
    }
    dictionary.AddEntry(&identity);
    auto writeOnly = MakeEntry(0x2000, 0, "Command", 7, kObjAccessWO);
    // The entry has a value, but as a write-only object it must get no ParameterValue key.
    writeOnly->SetValueText("5");
    dictionary.AddEntry(writeOnly.get());
    auto domain = MakeEntry(0x5FFF, 0, "Blob", kObjDomain, kObjAccessRW);
    const uint8_t bytes[] = {1, 2, 3};
    // A domain's bytes are likewise expected to stay out of the file.
    domain->SetValue(bytes, 3);
    dictionary.AddEntry(domain.get());
    // Added before 0x1FFF and 0x6000 although its index is higher: the optional list must keep the
    // order of adding, 0x1008, 0x6040, 0x1FFF, 0x6000, and not sort.
    auto big = MakeEntry(0x6040, 0, "Controlword", 0x10, kObjAccessRW);
    big->m_dataType = 0x10;  // a code the entry's setter does not know, written as it stands
    big->m_defaultValue = "0x0000";
    dictionary.AddEntry(big.get());
    // Access value 42 must give no AccessType key, whereas data type 0 is still written, as 0x0.
    auto low = MakeEntry(0x1FFF, 0, "Low", 0, 42);
    dictionary.AddEntry(low.get());
    auto opt = MakeEntry(0x6000, 0, "Opt", 7, kObjAccessRW);
    dictionary.AddEntry(opt.get());
}

TEST_F(DcfFile, NewFileReadsThroughConfigparser)
{
    CDcfParameterFile dcf;
    CFileInfo fileInfo;
    // One time lies in winter and one in summer, so a writer with a single fixed offset from UTC
    // would miss one of them by an hour.
    fileInfo.CreationTime = 1576055420;      // 2019-12-11 09:10:20 UTC
    fileInfo.ModificationTime = 1562000000;  // summer time
    CObjectDictionary dictionary;
    FillDictionary(dictionary);
    ASSERT_TRUE(WriteNewDcf(dcf, fileInfo, dictionary, nullptr));
    // The writer put the default into the caller's object, where no Description had been set.
    EXPECT_EQ(fileInfo.Description, "Device Configuration File");
    const fs::path path = m_folder / "new.dcf";
    ASSERT_TRUE(dcf.StoreFile(nullptr, path.string(), nullptr));

    const Dump dump = DumpWithPython(path);
    ASSERT_TRUE(dump.crlf) << dump.raw;
    // DeviceComissioning with one m is the spelling the file carries, so a corrected spelling
    // would not match.
    const std::vector<std::string> firstSections = {"FileInfo", "ToolInfos", "Comments", "DeviceInfo", "DeviceComissioning",
                                                    "DummyUsage", "MandatoryObjects", "OptionalObjects", "ManufacturerObjects",
                                                    "1000", "1008", "1018", "1018sub0", "1018sub1", "1018sub2", "1018subA"};
    // Keeps begin() + firstSections.size() below from running past the end of a shorter list.
    ASSERT_GE(dump.sections.size(), firstSections.size());
    EXPECT_EQ(std::vector<std::string>(dump.sections.begin(), dump.sections.begin() + firstSections.size()), firstSections);

    // Keys are section and key joined by a slash. The times are computed by Python from the same
    // numbers, so the library's 12-hour clock and month-day-year dates are checked against an
    // independent source.
    const std::map<std::string, std::string> expected = {
        {"FileInfo/Description", "Device Configuration File"},
        {"FileInfo/CreationTime", PythonStrftime("%I:%M%p", fileInfo.CreationTime)},
        {"FileInfo/CreationDate", PythonStrftime("%m-%d-%Y", fileInfo.CreationTime)},
        {"FileInfo/ModificationTime", PythonStrftime("%I:%M%p", fileInfo.ModificationTime)},
        {"FileInfo/ModificationDate", PythonStrftime("%m-%d-%Y", fileInfo.ModificationTime)},
        {"ToolInfos/ToolVersion", "1.2"},
        {"Comments/Lines", "4"}, {"Comments/Line1", "first"}, {"Comments/Line3", ""}, {"Comments/Line4", ""},
        {"DeviceInfo/VendorNumber", "0x00000123"}, {"DeviceInfo/NrOfRXPDO", "4"},
        {"DeviceInfo/BaudRate_1000", "1"}, {"DeviceInfo/BaudRate_800", "0"}, {"DeviceInfo/BaudRate_500", "1"},
        {"DeviceInfo/BaudRate_250", "0"}, {"DeviceInfo/BaudRate_125", "1"}, {"DeviceInfo/BaudRate_10", "0"},
        {"DeviceComissioning/LSS_SerialNumber", "0x00000001"},
        {"DummyUsage/Dummy0005", "1"}, {"DummyUsage/Dummy0004", "0"}, {"DummyUsage/Dummy0007", "0"},
        {"MandatoryObjects/SupportedObjects", "2"}, {"MandatoryObjects/1", "0x1000"}, {"MandatoryObjects/2", "0x1018"},
        {"OptionalObjects/SupportedObjects", "4"}, {"OptionalObjects/1", "0x1008"}, {"OptionalObjects/2", "0x6040"},
        {"OptionalObjects/3", "0x1FFF"}, {"OptionalObjects/4", "0x6000"},
        {"ManufacturerObjects/SupportedObjects", "2"}, {"ManufacturerObjects/1", "0x2000"}, {"ManufacturerObjects/2", "0x5FFF"},
        {"1000/ObjectType", "0x7"}, {"1000/DataType", "0x7"}, {"1000/AccessType", "ro"}, {"1000/PDOMapping", "1"},
        {"1008/ParameterValue", "ARVO4"}, {"1008/AccessType", "const"},
        {"1018/SubNumber", "4"}, {"1018/ObjectType", "0x9"}, {"1018subA/DataType", "0x7"},
        {"6040/DataType", "0x10"}, {"6040/DefaultValue", "0x0000"}, {"1FFF/DataType", "0x0"},
    };
    // Checks only the keys named above; an extra key in the file passes here, which is why the
    // order and absence checks follow.
    for (const auto& [key, value] : expected) {
        const auto found = dump.keys.find(key);
        ASSERT_NE(found, dump.keys.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
    // Only the keys that hold something, in the order of an object section.
    const std::vector<std::string> roKeys = {"1000/ParameterName", "1000/ObjectType", "1000/DataType", "1000/AccessType",
                                             "1000/PDOMapping"};
    // rfind with position 0 matches only at the start, so this collects the keys of section 1000
    // and no others.
    std::vector<std::string> written;
    for (const auto& key : dump.keyOrder)
        if (key.rfind("1000/", 0) == 0)
            written.push_back(key);
    EXPECT_EQ(written, roKeys);
    for (const char* absent : {"2000/ParameterValue", "5FFF/ParameterValue", "1FFF/AccessType"})
        EXPECT_EQ(dump.keys.count(absent), 0u) << absent;

    // And the library reads its own file back.
    CDcfParameterFile back;
    ASSERT_TRUE(back.LoadFile(nullptr, path.string(), nullptr));
    CComments comments;
    EXPECT_TRUE(back.ReadComments(nullptr, comments, nullptr));
    EXPECT_EQ(comments.GetNumberOfLines(), 4);
    CDeviceInfo device;
    EXPECT_TRUE(back.ReadDeviceInfo(nullptr, device, nullptr));
    // The rates come back from the highest to the lowest, which is also the order in which they
    // were added.
    std::vector<uint32_t> rates;
    for (const auto& rate : device.Baudrates)
        rates.push_back(rate->Baudrate);
    EXPECT_EQ(rates, (std::vector<uint32_t>{1000, 500, 125}));
    EXPECT_EQ(device.VendorNumber, 0x123u);
    CFileInfo readInfo;
    EXPECT_TRUE(back.ReadFileInfo(nullptr, readInfo, nullptr));
    // The creation time ends in 20 seconds, which the hour and minute text cannot hold: 1576055420
    // comes back as 1576055400.
    EXPECT_EQ(readInfo.CreationTime, fileInfo.CreationTime - 20);  // minutes only
    // Hardware starts at 7 to show that a version the comments do not mention leaves the caller's
    // variable as it was.
    uint16_t software = 0, hardware = 7, number = 0, version = 0;
    EXPECT_TRUE(back.ReadVersionsFromComments(&software, &hardware, &number, &version));
    EXPECT_EQ(software, 0x0123);
    EXPECT_EQ(hardware, 7);
}

TEST_F(DcfFile, EmptyDictionaryGivesThreeEmptyLists)
{
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.CreateIniParser());
    ASSERT_TRUE(dcf.WriteIniObjectDictionary(CObjectDictionary(), nullptr));
    CMemFile out;
    ASSERT_TRUE(dcf.Store(nullptr, out, nullptr));
    const std::string stars(65, '*');
    // Compares the exact bytes: even without objects all three lists must be there with a count of
    // 0, each followed by an empty line.
    EXPECT_EQ(std::string(out.GetBytes().begin(), out.GetBytes().end()),
              ";" + stars + "\r\n; Object Dictionary\r\n;" + stars + "\r\n\r\n[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n"
              "[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=0\r\n\r\n");
}

// Mixes forms that a loader must carry through: spaces around the equals sign, a note after a
// value, a comment inside a section, Lines=3 without a Line2 and a section name in lower case.
constexpr char k_Fixture[] =
    "; made by hand\r\n\r\n[FileInfo]\r\nFileName = a.dcf\r\nFileVersion=1\r\nFileRevision=2\r\nEDSVersion=4.0\r\n"
    "Description=Demo ; with a note\r\nCreationTime=09:10AM\r\nCreationDate=12-11-2019\r\nCreatedBy=me\r\n"
    "ModificationTime=02:35PM\r\nModificationDate=03-05-2018\r\nModifiedBy=you\r\n\r\n[Comments]\r\nLines=3\r\n"
    "Line1=Software Version:    0x0123\r\nLine3=x\r\n\r\n[DeviceInfo]\r\nVendorName=V\r\n; keep me\r\n\r\n"
    "[devicecomissioning]\r\nNodeID=1\r\n\r\n[1000]\r\nParameterName=Device type\r\nDataType=0x0007\r\n";

TEST_F(DcfFile, FixtureWrittenUnchangedReadsTheSame)
{
    const fs::path source = Write("source.dcf", k_Fixture);
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, source.string(), nullptr));
    const fs::path target = m_folder / "target.dcf";
    ASSERT_TRUE(dcf.StoreFile(nullptr, target.string(), nullptr));
    // Both files go through the same Python reader, so the test asks for equal sections and keys,
    // not equal bytes.
    const Dump before = DumpWithPython(source);
    const Dump after = DumpWithPython(target);
    EXPECT_TRUE(after.crlf) << after.raw;
    EXPECT_EQ(before.sections, after.sections);
    EXPECT_EQ(before.keys, after.keys);
    // Two empty dumps would compare equal above, so this makes sure that something was read at
    // all.
    EXPECT_FALSE(after.keys.empty());
}

TEST_F(DcfFile, InPlaceWritersPlaceMissingSections)
{
    const fs::path source = Write("source.dcf", ";c\r\n[FileInfo]\r\nFileName=a\r\n\r\n[DeviceInfo]\r\nVendorName=v\r\n\r\n[Other]\r\n");
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, source.string(), nullptr));
    CToolInfos tools;
    tools.SetToolVersion("2");
    ASSERT_TRUE(dcf.WriteToolInfos(nullptr, tools, nullptr));
    // The second write must find the section made by the first; a second ToolInfos would show up
    // in the names below.
    ASSERT_TRUE(dcf.WriteToolInfos(nullptr, tools, nullptr));
    ASSERT_TRUE(dcf.WriteDeviceCommissioning(nullptr, CDeviceCommissioning(), nullptr));
    std::vector<std::string> names;
    dcf.GetIniParser()->GetSectionNames("", &names);
    // Missing sections are not simply appended: ToolInfos goes behind FileInfo and
    // DeviceComissioning behind DeviceInfo, both ahead of Other.
    EXPECT_EQ(names, (std::vector<std::string>{"FileInfo", "ToolInfos", "DeviceInfo", "DeviceComissioning", "Other"}));
    const auto& toolElements = dcf.GetIniParser()->FindSection("ToolInfos")->GetElements();
    EXPECT_EQ(toolElements.size(), 3u);  // the key and one empty line per write

    CDcfParameterFile withoutFileInfo;
    // 18 is the text without its terminating zero, 9 bytes for each of the two lines. It must
    // change along with the text.
    CMemFile file(reinterpret_cast<const uint8_t*>(";header\r\n[Other]\r\n"), 18);
    ASSERT_TRUE(withoutFileInfo.Load(nullptr, file, nullptr));
    CFileInfo info;
    ASSERT_TRUE(withoutFileInfo.WriteFileInfo(nullptr, info, nullptr));
    // A missing FileInfo goes to the very front, even ahead of the header comment.
    EXPECT_TRUE(withoutFileInfo.GetIniParser()->GetElements().front()->IsSection());
    EXPECT_EQ(withoutFileInfo.GetIniParser()->GetElements().front()->GetText(), "FileInfo");
    // Starts as "x" so that the empty result proves the key was found and read. Unlike the writer
    // for new files, the in-place one puts no default Description in.
    std::string description = "x";
    EXPECT_TRUE(withoutFileInfo.GetIniParser()->GetValue("FileInfo", "Description", &description));
    EXPECT_EQ(description, "");
}

// The commissioning's node id is read in the number forms of the value texts ("0X05" was
// refused, as the values' "0X" is not); a text that is none, or beyond 8 bits, stops the read.
TEST_F(DcfFile, TheCommissioningNodeIdTakesTheNumberFormsOfTheValues)
{
    // 256 is the first number beyond 8 bits. "07" is 7 in octal as in decimal, so it does not tell
    // which of the two is used.
    const struct {
        const char* text;
        bool read;
        uint8_t nodeId;
    } cases[] = {
        {"5", true, 5}, {"0x05", true, 5}, {"0X05", true, 5}, {"+5", true, 5}, {"07", true, 7},
        {"0x", false, 0}, {"256", false, 0}, {"5a", false, 0}, {"$NODEID", false, 0},
    };
    for (const auto& c : cases) {
        CDcfParameterFile dcf;
        // All other keys are present and valid, so that a failed read can only come from the
        // NodeID text.
        ASSERT_TRUE(LoadDcfText(dcf, std::string("[DeviceComissioning]\r\nNodeID=") + c.text +
                                         "\r\nNodeName=n\r\nBaudrate=250\r\nNetNumber=1\r\nNetworkName=w\r\n"
                                         "CANopenManager=0\r\nLSS_SerialNumber=0x00000001\r\n"));
        CDeviceCommissioning commissioning;
        EXPECT_EQ(dcf.ReadDeviceCommissioning(nullptr, commissioning, nullptr), c.read) << c.text;
        // Checked after a refusal too: "5a" must not leave behind the 5 it begins with.
        EXPECT_EQ(commissioning.NodeID, c.nodeId) << c.text;
    }
}

// A node id is written where one is known (1 to 127): "NodeID=0" would give other readers node 0
// for the file's $NODEID values. A file without one reads as node 0 with its other keys, and a
// write-back that knows none keeps the file's own.
TEST_F(DcfFile, TheNodeIdIsWrittenOnlyWhereOneIsKnown)
{
    // The rows stand on both sides of the limits: 0 and 128 are just outside the known ids, 127 is
    // the last inside, and 255 is the largest the field can hold.
    const struct {
        uint8_t nodeId;
        const char* written;  // none: no NodeID key
        const char* writtenBack;  // into a file of NodeID=7
    } cases[] = {{0, nullptr, "7"}, {5, "5", "5"}, {127, "127", "127"}, {128, nullptr, "7"}, {255, nullptr, "7"}};
    for (const auto& c : cases) {
        // Without the cast the uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<unsigned>(c.nodeId));
        CDeviceCommissioning commissioning;
        commissioning.NodeID = c.nodeId;
        commissioning.SetNodeName("node");
        commissioning.Baudrate = 250;
        CDcfParameterFile dcf;
        ASSERT_TRUE(dcf.CreateIniParser() && dcf.WriteIniDeviceCommissioning(commissioning));
        const fs::path path = m_folder / "commissioning.dcf";
        ASSERT_TRUE(dcf.StoreFile(nullptr, path.string(), nullptr));
        const Dump dump = DumpWithPython(path);
        EXPECT_EQ(dump.keys.count("DeviceComissioning/NodeID"), c.written != nullptr ? 1u : 0u);
        if (c.written != nullptr) {
            EXPECT_EQ(dump.keys.at("DeviceComissioning/NodeID"), c.written);
        }
        EXPECT_EQ(dump.keys.at("DeviceComissioning/NodeName"), "node");
        CDcfParameterFile back;
        ASSERT_TRUE(back.LoadFile(nullptr, path.string(), nullptr));
        CDeviceCommissioning read;
        // Starts at 9 so that a 0 afterwards shows that the read itself reset the field when the
        // key is absent.
        read.NodeID = 9;
        EXPECT_TRUE(back.ReadDeviceCommissioning(nullptr, read, nullptr));
        EXPECT_EQ(read.NodeID, c.written != nullptr ? c.nodeId : 0);
        EXPECT_EQ(read.NodeName, "node");
        EXPECT_EQ(read.Baudrate, 250u);

        CDcfParameterFile configured;
        ASSERT_TRUE(LoadDcfText(configured, "[DeviceInfo]\r\nVendorName=v\r\n\r\n[DeviceComissioning]\r\nNodeID=7\r\n"));
        // Writes into a file that already has node 7. With c.nodeId 5 the key becomes "5"; with 0,
        // 128 or 255 it must stay "7" and be neither removed nor overwritten.
        ASSERT_TRUE(configured.WriteDeviceCommissioning(nullptr, commissioning, nullptr));
        std::string nodeId;
        EXPECT_TRUE(configured.GetIniParser()->GetValue(k_SectionDeviceCommissioning, "NodeID", &nodeId));
        EXPECT_EQ(nodeId, c.writtenBack);
    }
}

TEST_F(DcfFile, ReadersStopAtTheFirstMissingKey)
{
    // Each section breaks off at a different point: DeviceInfo after ProductName, Comments at the
    // absent Line2, and the commissioning, under a name in mixed case, after NodeID.
    const fs::path source = Write("r.dcf", "[DeviceInfo]\r\nVendorName=V\r\nVendorNumber=291\r\nProductName=P\r\n"
                                           "[Comments]\r\nLines=3\r\nLine1=a\r\nLine3=c\r\n[deviceCOMISSIONING]\r\nNodeID=3\r\n");
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, source.string(), nullptr));
    CDeviceInfo device;
    // The read fails, yet the fields before the gap keep what was read, so a caller must not take
    // false to mean an untouched object. 291 is 0x123.
    EXPECT_FALSE(dcf.ReadDeviceInfo(nullptr, device, nullptr));
    EXPECT_EQ(device.VendorName, "V");
    EXPECT_EQ(device.VendorNumber, 0x123u);
    EXPECT_EQ(device.ProductName, "P");
    CComments comments;
    EXPECT_FALSE(dcf.ReadComments(nullptr, comments, nullptr));
    // Reading ends at the absent Line2, so Line3 is not taken although it exists. The declared
    // count still shows the 3 from the file.
    EXPECT_EQ(comments.GetNumberOfLines(), 1);
    EXPECT_EQ(comments.DeclaredLineCount, 3);
    CDeviceCommissioning commissioning;
    EXPECT_FALSE(dcf.ReadDeviceCommissioning(nullptr, commissioning, nullptr));
    EXPECT_EQ(commissioning.NodeID, 3);
    CDummyUsage dummies;
    // The file has no DummyUsage section at all, which fails the read just as a missing key does;
    // the same holds for ToolInfos below.
    EXPECT_FALSE(dcf.ReadDummyUsage(dummies, nullptr));
    CToolInfos tools;
    EXPECT_FALSE(dcf.ReadToolInfos(nullptr, tools, nullptr));

    // A stop between steps: the remaining commissioning fields are cleared, the result is success.
    RunningFlag stopped{0};
    commissioning.NodeID = 9;
    // The return value alone does not tell a stopped read from a complete one; a caller has to
    // look at its flag as well.
    EXPECT_TRUE(dcf.ReadDeviceCommissioning(nullptr, commissioning, &stopped));
    EXPECT_EQ(commissioning.NodeID, 0);

    CDcfParameterFile noComments;
    CMemFile file(reinterpret_cast<const uint8_t*>("[X]\r\n"), 5);
    ASSERT_TRUE(noComments.Load(nullptr, file, nullptr));
    uint16_t software = 5, hardware = 6, number = 7, version = 8;
    EXPECT_FALSE(noComments.ReadVersionsFromComments(&software, &hardware, &number, &version));
    // 5 + 6 + 7 + 8 is 26, so the failed call left the four variables as they were.
    EXPECT_EQ(software + hardware + number + version, 26);
}

TEST_F(DcfFile, ReportsSyntaxErrorsAndOpenFailuresWithTheFileName)
{
    // Declared ahead of dcf, which gets its address, so that the report is destroyed after it.
    CollectingReport report;
    CDcfParameterFile dcf;
    dcf.SetReportHandling(&report);
    const fs::path bad = Write("bad.dcf", "[S]\r\nKey\r\n");
    EXPECT_FALSE(dcf.LoadFile(nullptr, bad.string(), nullptr));
    EXPECT_FALSE(dcf.LoadFile(nullptr, (m_folder / "none.dcf").string(), nullptr));
    // A key ahead of any section header is refused as a parse failure, without a position in the
    // text.
    const fs::path noSection = Write("top.dcf", "Key=1\r\n");
    EXPECT_FALSE(dcf.LoadFile(nullptr, noSection.string(), nullptr));
    // One message for each failed load, in call order, naming the file without its folder.
    EXPECT_EQ(report.fileErrors, (std::vector<std::string>{"1 bad.dcf: New Line detected. (Line 2/Column 4)",
                                                           "1 none.dcf: Failed Opening File",
                                                           "1 top.dcf: Failed Parsing File"}));
    // The object answers to its own class name and those of its bases, but not to that of another
    // file format.
    EXPECT_TRUE(dcf.IsKindOf("CDcfParameterFile"));
    EXPECT_TRUE(dcf.IsKindOf("CCANopenParameterFile"));
    EXPECT_TRUE(dcf.IsKindOf("CParameterFile"));
    EXPECT_FALSE(dcf.IsKindOf("CXdcParameterFile"));
}

TEST_F(DcfFile, FailedStoreLeavesTheTargetAndStopEndsTheSequence)
{
    const fs::path target = Write("keep.dcf", "old");
    CDcfParameterFile empty;  // no tree: nothing to store
    EXPECT_FALSE(empty.StoreFile(nullptr, target.string(), nullptr));
    // The old content must survive, so a store may not empty the target before it knows that it
    // has something to write.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

    // Stopped before the object walk: lists and sections stay empty, the result is success.
    CDcfParameterFile dcf;
    CFileInfo info;
    RunningFlag stopped{0};
    CObjectDictionary dictionary;
    FillDictionary(dictionary);
    // The writers that get the flag end early but return true, so the chain in WriteNewDcf still
    // runs to its end.
    ASSERT_TRUE(WriteNewDcf(dcf, info, dictionary, &stopped));
    EXPECT_EQ(dcf.GetIniParser()->FindSection("1000"), nullptr);
    std::string count;
    // The lists themselves are written even so, with a count of 0 that agrees with the missing
    // object sections.
    EXPECT_TRUE(dcf.GetIniParser()->GetValue("MandatoryObjects", "SupportedObjects", &count));
    EXPECT_EQ(count, "0");
    // The device info writer was given the same flag, so its keys are missing too.
    EXPECT_FALSE(dcf.GetIniParser()->GetValue("DeviceInfo", "VendorName"));
}

// A list's count is refused when no list can name that many objects (0xFFFFFFFF would run the
// loop over the list for ever); a count of a real list reads.
TEST(DcfObjectLists, ACountBeyondEveryIndexFailsTheRead)
{
    // Each text puts the bad count into a different list and gives the lists before it a count of
    // 0, so that the read gets that far. 65537 is one more than the 65536 indexes that 16 bits can
    // name.
    const std::string k_Cases[] = {
        "[MandatoryObjects]\r\nSupportedObjects=0xFFFFFFFF\r\n",
        "[MandatoryObjects]\r\nSupportedObjects=0\r\n[OptionalObjects]\r\nSupportedObjects=65537\r\n",
        "[MandatoryObjects]\r\nSupportedObjects=0\r\n[OptionalObjects]\r\nSupportedObjects=0\r\n"
        "[ManufacturerObjects]\r\nSupportedObjects=4294967295\r\n",
    };
    for (const std::string& text : k_Cases) {
        CDcfParameterFile dcf;
        CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        ASSERT_TRUE(dcf.Load(nullptr, file, nullptr));
        CObjectDictionary dictionary;
        EXPECT_FALSE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << text;
    }
    // 65536 is the largest count accepted. The list names no object at all and the read still
    // succeeds, so the count is checked against its limit, not against the entries present.
    const std::string bounded =
        "[MandatoryObjects]\r\nSupportedObjects=65536\r\n[OptionalObjects]\r\n"
        "SupportedObjects=0\r\n[ManufacturerObjects]\r\nSupportedObjects=0\r\n";
    CDcfParameterFile dcf;
    CMemFile file(reinterpret_cast<const uint8_t*>(bounded.data()), bounded.size());
    ASSERT_TRUE(dcf.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
}

}  // namespace
}  // namespace arvo
