// tests/paramfiles/XdcParameterReferencesTest.cpp
// CiA 311 objects that leave their type, access and default to the parameter they name read as the
// same device's EDS gives them, their values are written back and read again, and each device of
// a network names its own parameters.
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"

#include "Cia311ReferenceFileFixture.h"
#include "ParamFileTestSupport.h"
#include "XmlParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace arvo {
namespace {

std::vector<std::string> SortedEntries(const CObjectDictionary& dictionary)
{
    std::vector<std::string> lines = DescribeXmlDictionary(dictionary);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Field for field as the EDS: type code, access code, default, PDO mapping; the object's own
// attributes over its parameter's (0x2006); a derived type as the type it stands for (0x2010).
TEST_F(XmlParamFileTest, XdcObjectsNamingTheirParametersReadAsTheSameDevicesEds)
{
    const fs::path xdcPath = m_folder / "drive.xdd";
    const fs::path edsPath = m_folder / "drive.eds";
    ASSERT_TRUE(WriteCia311ReferenceFiles(m_folder, xdcPath, edsPath.string(), "-"));
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    ASSERT_TRUE(xdc.LoadFile(nullptr, xdcPath.string(), nullptr));
    CObjectDictionary fromXml;
    ASSERT_TRUE(xdc.ReadObjectDictionary(nullptr, fromXml, nullptr));
    EXPECT_EQ(report.objectErrors, std::vector<std::string>{});
    CDcfParameterFile eds;
    ASSERT_TRUE(eds.LoadFile(nullptr, edsPath.string(), nullptr));
    CObjectDictionary fromEds;
    ASSERT_TRUE(eds.ReadObjectDictionary(nullptr, fromEds, nullptr));

    const std::vector<std::string> expected = {
        "1000.0 Device type|7|7|4|||0x00020192|0|0|-",
        "1008.0 Manufacturer device name|7|9|5|||Drive|0|0|-",
        "1017.0 Producer heartbeat time|7|6|0|||0|0|0|-",
        "1018 Identity object|9|4",
        "1018.0 Highest sub-index supported|7|5|5|||3|0|0|-",
        "1018.1 Vendor-ID|7|7|4|||0x00005A17|0|0|-",
        "1018.2 Product code|7|7|4||||0|0|-",
        "1018.3 Revision number|7|7|4||||0|0|-",
        "1600 RPDO mapping parameter|9|3",
        "1600.0 Number of mapped objects|7|5|0|||2|0|0|-",
        "1600.1 Mapping entry 1|7|7|0|||0x60400010|0|0|-",
        "1600.2 Mapping entry 2|7|7|0|||0x60600008|0|0|-",
        "2000.0 Brake enabled|7|1|0|||0|0|0|-",
        "2001.0 Gain|7|8|0|||1.5|0|0|-",
        "2002.0 Fine gain|7|17|0|||2.25|0|0|-",
        "2003.0 Offset|7|2|0|||-3|0|0|-",
        "2004.0 Position|7|4|3||||0|0|-",
        "2005.0 RS232 frame timeout|7|6|0|||500|0|0|-",
        "2006.0 USB frame timeout|7|7|4|||9|0|0|-",
        "2007.0 Run time|7|27|4|||0|0|0|-",
        "2008.0 Energy|7|21|4|||0|0|0|-",
        "2009.0 Flags|7|7|0|||0x00000000|0|0|-",
        "2010.0 Load|7|5|0|||50|0|0|-",
        "6040.0 Controlword|7|6|2|||0|1|0|-",
        "6041.0 Statusword|7|6|4||||1|0|-",
        "6061.0 Modes of operation display|7|2|1|||0|1|0|-"};
    EXPECT_EQ(SortedEntries(fromXml), expected);
    EXPECT_EQ(SortedEntries(fromXml), SortedEntries(fromEds));
    // The value format comes from the referenced default, as from the object's own.
    EXPECT_EQ(fromXml.FindEntry(0x1000, 0)->m_valueFormat, fromEds.FindEntry(0x1000, 0)->m_valueFormat);
}

// Values written into such a file stay beside the references, and read back by the types the
// parameters give: the file stays in its form.
TEST_F(XmlParamFileTest, XdcObjectsNamingTheirParametersTakeTheirValuesAndReadThemBack)
{
    const fs::path path = m_folder / "drive.xdc";
    ASSERT_TRUE(WriteCia311ReferenceFiles(m_folder, path, "-", "-"));
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadFile(nullptr, path.string(), nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
    const std::pair<uint16_t, const char*> values[] = {{0x1017, "100"}, {0x2003, "-5"}, {0x2005, "777"}, {0x6061, "3"}};
    for (const auto& [index, text] : values)
        ASSERT_TRUE(dictionary.FindEntry(index, 0)->SetValueText(text)) << index;
    ASSERT_TRUE(xdc.WriteObjectDictionary(nullptr, dictionary, nullptr));
    ASSERT_TRUE(xdc.StoreFile(nullptr, path.string(), nullptr));

    CXdcParameterFile stored;
    ASSERT_TRUE(stored.LoadFile(nullptr, path.string(), nullptr));
    CObjectDictionary back;
    ASSERT_TRUE(stored.ReadObjectDictionary(nullptr, back, nullptr));
    EXPECT_EQ(DescribeXmlEntry(*back.FindEntry(0x1017, 0)), "1017.0 Producer heartbeat time|7|6|0|||0|0|0|100");
    EXPECT_EQ(DescribeXmlEntry(*back.FindEntry(0x2003, 0)), "2003.0 Offset|7|2|0|||-3|0|0|-5");
    EXPECT_EQ(DescribeXmlEntry(*back.FindEntry(0x2005, 0)), "2005.0 RS232 frame timeout|7|6|0|||500|0|0|777");
    EXPECT_EQ(DescribeXmlEntry(*back.FindEntry(0x6061, 0)), "6061.0 Modes of operation display|7|2|1|||0|1|0|3");
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The only object giving its own type is still 0x2006: no type was written beside a reference.
    const size_t type = text.find("dataType=");
    ASSERT_NE(type, std::string::npos);
    EXPECT_EQ(text.find("dataType=", type + 1), std::string::npos);
    EXPECT_NE(text.rfind("index=\"2006\"", type), std::string::npos);
}

// In a document of several devices, each device's objects name the parameters of the device
// profile before its own profile.
TEST(XdcParameterReferences, EachDeviceOfANetworkNamesTheParametersOfItsOwnDeviceProfile)
{
    const auto device = [](const char* type) {
        return std::string("<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN device profile"
                           "</ProfileIdentification></ProfileHeader><ProfileBody><ApplicationProcess><parameterList>"
                           "<parameter uniqueID='P' access='readWrite'><") +
               type + "/></parameter></parameterList></ApplicationProcess></ProfileBody></ISO15745Profile>";
    };
    const std::string network =
        "<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN comm net profile</ProfileIdentification>"
        "</ProfileHeader><ProfileBody><ApplicationLayers communicationEntityType='interconnection'><CANopenObjectList>"
        "<CANopenObject index='2000' name='X' objectType='7' uniqueIDRef='P'/></CANopenObjectList></ApplicationLayers>"
        "</ProfileBody></ISO15745Profile>";
    const std::string text = "<?xml version='1.0'?><ISO15745ProfileContainer>" + device("USINT") + network +
                             device("UDINT") + network + "</ISO15745ProfileContainer>";
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    for (const uint32_t number : {0u, 1u}) {
        CObjectDictionary dictionary;
        ASSERT_TRUE(xdc.ReadObjectDictionaryOfDevice(nullptr, number, dictionary, nullptr)) << number;
        EXPECT_EQ(DescribeXmlDictionary(dictionary),
                  std::vector<std::string>{number == 0 ? "2000.0 X|7|5|0||||0|0|-" : "2000.0 X|7|7|0||||0|0|-"});
    }
}

}  // namespace
}  // namespace arvo
