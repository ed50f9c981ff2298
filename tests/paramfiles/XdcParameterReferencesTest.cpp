// tests/paramfiles/XdcParameterReferencesTest.cpp
// CiA 311 objects that leave their type, access and default to the parameter they name, read as
// the same device's EDS gives them; and the sub-objects, sub-indices and references an object
// list can hold, read or refused with the reason.
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"

#include "Cia311ReferenceFileFixture.h"
#include "ParamFileTestSupport.h"
#include "XmlParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

// A device profile holding the parameters, then a slave profile holding the objects.
std::string ReferencedDocument(const std::string& applicationProcess, const std::string& objects)
{
    return "<?xml version='1.0'?><ISO15745ProfileContainer><ISO15745Profile><ProfileHeader><ProfileIdentification>"
           "CAN device profile</ProfileIdentification></ProfileHeader><ProfileBody><ApplicationProcess>" +
           applicationProcess +
           "</ApplicationProcess></ProfileBody></ISO15745Profile><ISO15745Profile><ProfileHeader>"
           "<ProfileIdentification>CAN comm net profile</ProfileIdentification></ProfileHeader><ProfileBody>"
           "<ApplicationLayers><CANopenObjectList>" + objects +
           "</CANopenObjectList></ApplicationLayers></ProfileBody></ISO15745Profile></ISO15745ProfileContainer>";
}

const char k_ReferencedParameters[] =
    "<dataTypeList><derived uniqueID='DT_A' name='A'><dataTypeIDRef uniqueIDRef='DT_B'/></derived>"
    "<derived uniqueID='DT_B' name='B'><dataTypeIDRef uniqueIDRef='DT_A'/></derived>"
    "<struct uniqueID='DT_S' name='S'><varDeclaration name='x' uniqueID='V1'><UINT/></varDeclaration></struct>"
    "</dataTypeList><parameterList>"
    "<parameter uniqueID='P_U8' access='readWrite'><label lang='en'>x</label><USINT/>"
    "<defaultValue value='7'/></parameter>"
    "<parameter uniqueID='P_NONE' access='noAccess'><UDINT/></parameter>"
    "<parameter uniqueID='P_BADACCESS' access='readwrite'><UDINT/></parameter>"
    "<parameter uniqueID='P_DANGLING' access='read'><dataTypeIDRef uniqueIDRef='DT_MISSING'/></parameter>"
    "<parameter uniqueID='P_LOOP' access='read'><dataTypeIDRef uniqueIDRef='DT_A'/></parameter>"
    "<parameter uniqueID='P_STRUCT' access='read'><dataTypeIDRef uniqueIDRef='DT_S'/></parameter>"
    "</parameterList>";

// A record 0x2100 of the given sub-objects.
std::string RecordOf(const std::string& subs, const std::string& objectAttributes = "")
{
    return "<CANopenObject index='2100' name='Rec' objectType='9'" + objectAttributes + ">" + subs + "</CANopenObject>";
}

std::string SubObjectOf(const std::string& subIndex, const std::string& attributes = "name='s' objectType='7' uniqueIDRef='P_U8'")
{
    return "<CANopenSubObject subIndex='" + subIndex + "' " + attributes + "/>";
}

struct XdcReferenceCase {
    const char* name;
    std::string objects;
    bool result;
    std::vector<std::string> entries;
    std::vector<std::string> errors;
};

class XdcReferenceRead : public ::testing::TestWithParam<XdcReferenceCase> {};

// A refused read leaves the dictionary empty, whatever was read before the refused object (the
// first object of every refusing case reads).
TEST_P(XdcReferenceRead, ReadsOrRefusesWithTheReason)
{
    const XdcReferenceCase& c = GetParam();
    const std::string text = ReferencedDocument(
        k_ReferencedParameters, "<CANopenObject index='2000' name='First' objectType='7' uniqueIDRef='P_U8'/>" + c.objects);
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    EXPECT_EQ(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr), c.result);
    EXPECT_EQ(DescribeXmlDictionary(dictionary), c.entries);
    EXPECT_EQ(report.objectErrors, c.errors);
}

const char k_FirstReferencing[] = "2000.0 First|7|5|0|||7|0|0|-";
const char k_RecordRefused[] = "4 8448.255 Failed Reading Parameter: ";  // the whole of 0x2100

INSTANTIATE_TEST_SUITE_P(
    Cases, XdcReferenceRead,
    ::testing::Values(
        XdcReferenceCase{"SubObjectsWithoutNameAreNamedByObjectAndSubIndex",
                         RecordOf(SubObjectOf("0", "objectType='7' uniqueIDRef='P_U8'") + SubObjectOf("0A", "objectType='7' dataType='0007'")),
                         true,
                         {k_FirstReferencing, "2100 Rec|9|2", "2100.0 Rec sub-index 0x00|7|5|0|||7|0|0|-",
                          "2100.10 Rec sub-index 0x0A|7|7|4||||0|0|-"},
                         {}},
        XdcReferenceCase{"SubObjectWithoutNameOrObjectTypeIsRefused", RecordOf(SubObjectOf("00") + SubObjectOf("01", "name='n'")), false,
                         {}, {"4 8448.1 Failed Reading Parameter: no \"objectType\""}},
        XdcReferenceCase{"SubIndexAboveFFRefusesTheObject", RecordOf(SubObjectOf("00") + SubObjectOf("1FF")), false, {},
                         {std::string(k_RecordRefused) + "\"subIndex\" \"1FF\" is no hexadecimal number from 0 to FF"}},
        XdcReferenceCase{"SubIndex100RefusesTheObject", RecordOf(SubObjectOf("FF") + SubObjectOf("100")), false, {},
                         {std::string(k_RecordRefused) + "\"subIndex\" \"100\" is no hexadecimal number from 0 to FF"}},
        XdcReferenceCase{"NegativeSubIndexRefusesTheObject", RecordOf(SubObjectOf("00") + SubObjectOf("-1")), false, {},
                         {std::string(k_RecordRefused) + "\"subIndex\" \"-1\" is no hexadecimal number from 0 to FF"}},
        XdcReferenceCase{"SubIndexGivenTwiceRefusesTheObject", RecordOf(SubObjectOf("0x01") + SubObjectOf("1")), false, {},
                         {std::string(k_RecordRefused) + "sub-index 01 is listed twice"}},
        XdcReferenceCase{"IndexAboveFFFFRefusesTheObject", "<CANopenObject index='12000' name='X' objectType='7'/>",
                         false, {}, {"4 0.0 Failed Reading Parameter: \"index\" \"12000\" is no hexadecimal number from 0 to FFFF"}},
        XdcReferenceCase{"ReferenceToNoParameterRefusesTheObject",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_MISSING'/>", false, {},
                         {"4 8193.0 Failed Reading Parameter: \"uniqueIDRef\" \"P_MISSING\" names no parameter of the "
                          "device profile"}},
        XdcReferenceCase{"RecordReferringToNoParameterIsRefused", RecordOf(SubObjectOf("00"), " uniqueIDRef='P_MISSING'"), false, {},
                         {std::string(k_RecordRefused) + "\"uniqueIDRef\" \"P_MISSING\" names no parameter of the device profile"}},
        XdcReferenceCase{"AccessCiA311DoesNotKnowIsRefused",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_BADACCESS'/>", false, {},
                         {"4 8193.0 Failed Reading Parameter: the parameter \"P_BADACCESS\" has the access \"readwrite\", "
                          "none of const, read, write, readWrite, readWriteInput, readWriteOutput, noAccess"}},
        XdcReferenceCase{"DataTypeReferenceToNothingIsRefused",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_DANGLING'/>", false, {},
                         {"4 8193.0 Failed Reading Parameter: the parameter \"P_DANGLING\": its \"dataTypeIDRef\" "
                          "\"DT_MISSING\" names no data type of the device profile"}},
        XdcReferenceCase{"DataTypesNamingEachOtherAreRefused",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_LOOP'/>", false, {},
                         {"4 8193.0 Failed Reading Parameter: the parameter \"P_LOOP\": its \"dataTypeIDRef\" names "
                          "data types that name each other in a loop"}},
        // No CANopen access type says "no access": read-only, and neither scanned nor downloaded.
        XdcReferenceCase{"NoAccessIsReadOnlyNeitherReadNorWritten",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_NONE' objFlags='4'/>", true,
                         {k_FirstReferencing, "2001.0 X|7|7|4||||0|7|-"}, {}},
        XdcReferenceCase{"AStructureGivesNoDataType",
                         "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_STRUCT'/>", true,
                         {k_FirstReferencing, "2001.0 X|7|0|4||||0|0|-"}, {}},
        XdcReferenceCase{"AnObjectListedAgainIsTheOneListedFirst",
                         "<CANopenObject index='2000' name='Again' objectType='7' dataType='0007'/>"
                         "<CANopenObject index='0x2000' name='Once more' objectType='9'>" + SubObjectOf("1FF") + "</CANopenObject>",
                         true, {k_FirstReferencing}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo
