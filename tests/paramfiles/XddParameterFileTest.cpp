// tests/paramfiles/XddParameterFileTest.cpp
#include "support/BuildPaths.h"
#include "description/ApplicationProcess.h"
#include "description/DeviceIdentity.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "platform/MemFile.h"

#include "ParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace arvo {
namespace {

const std::string k_XddParameterFileFixture = std::string(arvo::test::SourceDir()) + "/tests/paramfiles/fixtures/Arvo4.xdd";

// The index of every parameter of a description, as python's xml.etree reads it: "1000", "1018", ...
std::set<std::string> ParameterIndicesWithPython(const std::string& path)
{
    const std::string command =
        "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
        "[print('%04X' % int(p.find('index').text, 0)) for p in E.parse(sys.argv[1]).iter('parameter')]\" '" +
        path + "'";
    std::set<std::string> indices;
    FILE* pipe = ::popen(command.c_str(), "r");
    char line[64];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr)
        indices.insert(std::string(line, std::strcspn(line, "\n")));
    if (pipe != nullptr)
        ::pclose(pipe);
    return indices;
}

std::vector<std::string> EntryKeys(const CObjectDictionary& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass(kObjectEntryClass)) {
            const auto& e = static_cast<const CObjectEntry&>(*entry);
            keys.push_back(FormatEntryText("%.4X.%u", e.GetIndex(), e.m_subIndex));
            continue;
        }
        for (const auto& member : static_cast<const CStructuredObjectEntry&>(*entry).m_members)
            keys.push_back(FormatEntryText("%.4X.%u", member->GetIndex(),
                                           static_cast<const CObjectEntry&>(*member).m_subIndex));
    }
    return keys;
}

class XddFile : public ::testing::Test {
protected:
    void SetUp() override { m_xdd.SetReportHandling(&m_report); }
    CXddParameterFile m_xdd;
    CollectingReport m_report;
};

TEST_F(XddFile, LoadsTheDescriptionRecords)
{
    ASSERT_TRUE(m_xdd.LoadFile(nullptr, k_XddParameterFileFixture, nullptr));
    EXPECT_TRUE(m_report.fileErrors.empty());
    std::string description, extension;
    m_xdd.GetFileKind(description, extension);
    EXPECT_EQ(description + "/" + extension, "ARVO4 Device Description File/xdd");
    EXPECT_TRUE(m_xdd.IsKindOf("CXddParameterFile") && m_xdd.IsKindOf("CCANopenParameterFile"));

    CDeviceInfo info;
    ASSERT_TRUE(m_xdd.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_EQ(info.VendorName, "Dravo");
    EXPECT_EQ(info.VendorNumber, k_DravoVendorNumber);
    EXPECT_EQ(info.ProductName, "ARVO4 50/5");
    EXPECT_EQ(info.ProductNumber, (0x6600u << 16) | 0x0001u);
    EXPECT_EQ(info.RevisionNumber, (0x0123u << 16) | 0x0005u);
    EXPECT_EQ(info.OrderCode, "520885");
    std::vector<uint32_t> rates;
    for (const auto& rate : info.Baudrates)
        rates.push_back(rate->Baudrate);
    EXPECT_EQ(rates, (std::vector<uint32_t>{50, 125, 250, 500, 1000}));
    EXPECT_EQ(info.SimpleBootUpSlave, 1u);
    EXPECT_EQ(info.Granularity, 8);
    EXPECT_EQ(info.LSS_Supported, 1u);
    EXPECT_EQ(info.NrOfRXPDO, 4);
    EXPECT_EQ(info.NrOfTXPDO, 4);
    // Kept as the files have always had it: a second call appends the bit rates again.
    ASSERT_TRUE(m_xdd.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_EQ(info.Baudrates.size(), 10u);

    CComments comments;
    comments.AddLine("old");
    ASSERT_TRUE(m_xdd.ReadComments(nullptr, comments, nullptr));
    EXPECT_EQ(comments.GetNumberOfLines(), 4);
    EXPECT_EQ(comments.GetLine(0), "Software Version:    0x0123");
    EXPECT_EQ(comments.GetLine(1), "Hardware Version:    0x6600");
    EXPECT_EQ(comments.GetLine(2), "Application Number:  0x0001");
    EXPECT_EQ(comments.GetLine(3), "Application Version: 0x0005");

    CFileInfo fileInfo;
    ASSERT_TRUE(m_xdd.ReadFileInfo(nullptr, fileInfo, nullptr));
    EXPECT_EQ(fileInfo.FileVersion, 3);
    EXPECT_EQ(fileInfo.EDSVersion, "4.0");
    EXPECT_FALSE(m_xdd.StoreFile(nullptr, "/nonexistent/never.xdd", nullptr));
}

TEST_F(XddFile, ObjectDictionaryIsSortedAndTakesEnumLabels)
{
    ASSERT_TRUE(m_xdd.LoadFile(nullptr, k_XddParameterFileFixture, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(m_xdd.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(EntryKeys(dictionary), (std::vector<std::string>{"1000.0", "1008.0", "1018.0", "1018.1", "1018.2",
                                                               "1018.3", "6040.0", "6060.0", "607A.0", "6081.0"}));
    ASSERT_NE(dictionary.FindEntry(0x6060, 0), nullptr);
    EXPECT_EQ(dictionary.FindEntry(0x6060, 0)->m_accessType, kObjAccessRW);
    EXPECT_EQ(dictionary.FindEntry(0x1000, 0)->m_accessType, kObjAccessRO);
    // The enum-typed actual value was written as its label; it stands for the entry's number.
    const CParameterEntryBase* modes = nullptr;
    for (const auto& entry : m_xdd.GetApplicationProcess()->m_parameterDictionary->GetEntries())
        if (entry->m_index == 0x6060)
            modes = entry.get();
    ASSERT_NE(modes, nullptr);
    int64_t mode = 0;
    EXPECT_TRUE(static_cast<const CParameterEntry*>(modes)->Value().GetScaledValueInt64(mode));
    EXPECT_EQ(mode, 1);
}

TEST_F(XddFile, WrittenAsNewDcfPassesConfigparser)
{
    ASSERT_TRUE(m_xdd.LoadFile(nullptr, k_XddParameterFileFixture, nullptr));
    CObjectDictionary dictionary;
    CFileInfo fileInfo;
    CDeviceInfo device;
    CComments comments;
    ASSERT_TRUE(m_xdd.ReadObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(m_xdd.ReadFileInfo(nullptr, fileInfo, nullptr));
    ASSERT_TRUE(m_xdd.ReadDeviceInfo(nullptr, device, nullptr));
    ASSERT_TRUE(m_xdd.ReadComments(nullptr, comments, nullptr));

    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.CreateIniParser() && dcf.WriteIniHeaderComment() && dcf.WriteIniFileInfo(fileInfo) &&
                dcf.WriteIniComments(comments) && dcf.WriteIniDeviceInfo(device, nullptr) &&
                dcf.WriteIniObjectDictionary(dictionary, nullptr));
    const fs::path folder = fs::temp_directory_path() / ("arvo_xdd_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "arvo4.dcf";
    ASSERT_TRUE(dcf.StoreFile(nullptr, path.string(), nullptr));
    const Dump dump = DumpWithPython(path);
    fs::remove_all(folder);
    ASSERT_TRUE(dump.crlf) << dump.raw;

    const std::set<std::string> indices = ParameterIndicesWithPython(k_XddParameterFileFixture);
    ASSERT_EQ(indices.size(), 7u);
    for (const std::string& index : indices)
        EXPECT_NE(std::find(dump.sections.begin(), dump.sections.end(), index), dump.sections.end()) << index;
    const std::map<std::string, std::string> expected = {{"DeviceInfo/ProductNumber", "0x66000001"},
                                                         {"DeviceInfo/VendorNumber", "0x00005A17"},
                                                         {"Comments/Line2", "Hardware Version:    0x6600"},
                                                         {"1018/SubNumber", "4"},
                                                         {"6060/DataType", "0x2"},
                                                         {"6060/AccessType", "rw"}};
    for (const auto& [key, value] : expected) {
        const auto found = dump.keys.find(key);
        ASSERT_NE(found, dump.keys.end()) << key << "\n" << dump.raw;
        EXPECT_EQ(found->second, value) << key;
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
};

class XddBrokenDescription : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(XddBrokenDescription, LoadFailsAndKeepsWhatWasRead)
{
    CXddParameterFile xdd;
    CollectingReport report;
    xdd.SetReportHandling(&report);
    const std::string& text = GetParam().text;
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(xdd.Load(nullptr, file, nullptr));
    EXPECT_TRUE(report.fileErrors.empty());
    ASSERT_NE(xdd.GetIdentity(), nullptr);
}

const std::string k_XddParameterFileIdentity =
    "<DeviceIdentity><vendorName>Dravo</vendorName><version versionType=\"HW\">1</version>"
    "<version versionType=\"APPNB\">2</version></DeviceIdentity>";

INSTANTIATE_TEST_SUITE_P(
    Cases, XddBrokenDescription,
    ::testing::Values(BrokenCase{"NotXml", "<ProfileContainer><Profile>"},
                      BrokenCase{"NoProfile", "<ProfileContainer/>"},
                      BrokenCase{"NoHardware", "<ProfileContainer><Profile><ProfileBody>" + k_XddParameterFileIdentity +
                                                   "<DeviceManager/><ApplicationProcess/></ProfileBody></Profile>"
                                                   "</ProfileContainer>"},
                      // The device manager and the hardware are read whole, as the other parts are.
                      BrokenCase{"NoUserLevelList", "<ProfileContainer><Profile><ProfileBody>" + k_XddParameterFileIdentity +
                                                        "<DeviceManager/><DeviceHardware/><ApplicationProcess/>"
                                                        "</ProfileBody></Profile></ProfileContainer>"},
                      BrokenCase{"PotentiometerWithoutId",
                                 "<ProfileContainer><Profile><ProfileBody>" + k_XddParameterFileIdentity +
                                     "<DeviceManager><userLevelList/></DeviceManager><DeviceHardware><potentiometers>"
                                     "<potentiometer uniqueID=\"P\"/></potentiometers></DeviceHardware>"
                                     "<ApplicationProcess/></ProfileBody></Profile></ProfileContainer>"}),
    [](const auto& info) { return std::string(info.param.name); });

// The broken cases above differ from this one by one element each.
TEST(XddFileRecords, AMinimalWholeDescriptionLoads)
{
    CXddParameterFile xdd;
    const std::string text = "<ProfileContainer><Profile><ProfileBody>" + k_XddParameterFileIdentity +
                             "<DeviceManager><userLevelList/></DeviceManager><DeviceHardware><potentiometers>"
                             "<potentiometer uniqueID=\"P\" id=\"1\"/></potentiometers></DeviceHardware>"
                             "<ApplicationProcess/></ProfileBody></Profile></ProfileContainer>";
    EXPECT_TRUE(xdd.ParseDescription(text.data(), text.size()));
}

TEST(XddFileRecords, WithoutLoadNothingIsRead)
{
    CXddParameterFile xdd;
    CDeviceInfo info;
    CComments comments;
    CObjectDictionary dictionary;
    EXPECT_FALSE(xdd.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_FALSE(xdd.ReadComments(nullptr, comments, nullptr));
    EXPECT_FALSE(xdd.ReadObjectDictionary(nullptr, dictionary, nullptr));
}

TEST(XddFileRecords, HardwareAndApplicationNumberMakeTheProductNumber)
{
    CXddParameterFile xdd;
    const std::string text = "<ProfileContainer><Profile><ProfileBody>" + k_XddParameterFileIdentity +
                             "<DeviceManager/><DeviceHardware/></ProfileBody></Profile></ProfileContainer>";
    EXPECT_FALSE(xdd.ParseDescription(text.data(), text.size()));  // no application process
    CDeviceInfo info;
    ASSERT_TRUE(xdd.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_EQ(info.ProductNumber, (1u << 16) + 2u);
    EXPECT_EQ(xdd.GetIdentity()->m_vendorName, "Dravo");
}

}  // namespace
}  // namespace arvo
