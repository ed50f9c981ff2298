// tests/paramfiles/XdcObjectListTest.cpp
#include "dictionary/EntryIterator.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"

#include "ParamFileTestSupport.h"
#include "XmlParamFileTestSupport.h"

#include "support/ScopedLogCapture.h"
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace arvo {
namespace {

std::unique_ptr<CObjectEntry> XdcObjectListEntry(uint16_t index, uint8_t subIndex, const char* name, uint32_t dataType,
                                    uint32_t access, uint32_t mapping = 0, const char* objFlags = "",
                                    const char* defaultValue = "")
{
    auto entry = std::make_unique<CObjectEntry>();
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    entry->SetParameterName(name);
    entry->m_objectType = 7;
    entry->SetDataType(dataType);
    entry->m_accessType = access;
    entry->m_pdoMapping = mapping;
    entry->SetObjFlags(objFlags);
    entry->SetDefaultValue(defaultValue);
    return entry;
}

// 0x1018 with four sub-entries, a mapped write-only entry, a mapped RWR entry with ObjFlags 3, and
// an entry whose ObjFlags text is no number.
void XdcObjectListFillDictionary(CObjectDictionary& dictionary)
{
    CStructuredObjectEntry identity;
    identity.m_index = 0x1018;
    identity.SetParameterName("Identity Object");
    identity.m_objectType = 9;
    const std::unique_ptr<CObjectEntry> members[] = {XdcObjectListEntry(0x1018, 0, "Number of entries", kObjUInt8, kObjAccessRO, 0, "", "4"),
                                    XdcObjectListEntry(0x1018, 1, "Vendor Id", kObjUInt32, kObjAccessRO),
                                    XdcObjectListEntry(0x1018, 2, "Product Code", kObjUInt32, kObjAccessRO),
                                    XdcObjectListEntry(0x1018, 3, "Revision number", kObjUInt32, kObjAccessRO)};
    for (const auto& member : members)
        ASSERT_TRUE(identity.AddEntry(member.get()));
    ASSERT_TRUE(dictionary.AddEntry(&identity));
    const std::unique_ptr<CObjectEntry> simple[] = {XdcObjectListEntry(0x6040, 0, "Controlword", kObjUInt16, kObjAccessWO, 1),
                                   XdcObjectListEntry(0x6060, 0, "Modes of operation", kObjInt8, kObjAccessRWR, 1, "3", "0x01"),
                                   XdcObjectListEntry(0x2000, 0, "Flags", kObjUInt32, kObjAccessRO, 0, "abc")};
    for (const auto& entry : simple)
        ASSERT_TRUE(dictionary.AddEntry(entry.get()));
}

// Every object and sub-object of the stored file's slave profile as python's xml.etree reads it.
constexpr char k_ListScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.canopen.org/xml/1.0}'
root = ET.parse(sys.argv[1]).getroot()
keys = ['name', 'objectType', 'subNumber', 'dataType', 'accessType', 'PDOmapping', 'objFlags', 'defaultValue']
for o in root.iter(ns + 'CANopenObject'):
    print(o.get('index') + ' ' + '|'.join(k + '=' + o.get(k) for k in keys if o.get(k) is not None))
    for s in o.findall(ns + 'CANopenSubObject'):
        print(o.get('index') + '.' + s.get('subIndex') + ' ' + '|'.join(k + '=' + s.get(k) for k in keys if s.get(k) is not None))
)PY";

TEST_F(XmlParamFileTest, XdcCreatedFromADictionaryPassesXmllintAndReadsBack)
{
    CObjectDictionary dictionary;
    XdcObjectListFillDictionary(dictionary);
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
    ASSERT_TRUE(xdc.CreateObjectEntries(nullptr, dictionary));
    const fs::path path = m_folder / "new.xdc";
    ASSERT_TRUE(xdc.StoreFile(nullptr, path.string(), nullptr));
    ASSERT_TRUE(XmllintAccepts(path));

    const CommandOutput python = RunPython(m_folder, k_ListScript, "'" + path.string() + "'");
    const std::vector<std::string> expected = {
        "1018 name=Identity Object|objectType=9|subNumber=4",
        "1018.00 name=Number of entries|objectType=7|dataType=05|accessType=ro|PDOmapping=no|objFlags=0000|defaultValue=4",
        "1018.01 name=Vendor Id|objectType=7|dataType=07|accessType=ro|PDOmapping=no|objFlags=0000|defaultValue=",
        "1018.02 name=Product Code|objectType=7|dataType=07|accessType=ro|PDOmapping=no|objFlags=0000|defaultValue=",
        "1018.03 name=Revision number|objectType=7|dataType=07|accessType=ro|PDOmapping=no|objFlags=0000|defaultValue=",
        "6040 name=Controlword|objectType=7|dataType=06|accessType=wo|PDOmapping=RPDO|objFlags=0000|defaultValue=",
        "6060 name=Modes of operation|objectType=7|dataType=02|accessType=rw|PDOmapping=TPDO|objFlags=0003|"
        "defaultValue=0x01",
        "2000 name=Flags|objectType=7|dataType=07|accessType=ro|PDOmapping=no|objFlags=0000|defaultValue="};
    EXPECT_EQ(Lines(python.text), expected) << python.text;

    CXdcParameterFile loaded;
    ASSERT_TRUE(loaded.LoadFile(nullptr, path.string(), nullptr));
    CObjectDictionary back;
    ASSERT_TRUE(loaded.ReadObjectDictionary(nullptr, back, nullptr));
    EXPECT_EQ(DescribeXmlDictionary(back),
              (std::vector<std::string>{"1018 Identity Object|9|4", "1018.0 Number of entries|7|5|4|||4|0|0|-",
                                        "1018.1 Vendor Id|7|7|4||||0|0|-", "1018.2 Product Code|7|7|4||||0|0|-",
                                        "1018.3 Revision number|7|7|4||||0|0|-", "6040.0 Controlword|7|6|3||||1|0|-",
                                        "6060.0 Modes of operation|7|2|1|||0x01|1|3|-", "2000.0 Flags|7|7|4||||0|0|-"}));
}

// Sub-objects per object as python's xml.etree reads the stored file: "index subNumber count".
constexpr char k_SubNumberScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.canopen.org/xml/1.0}'
for o in ET.parse(sys.argv[1]).getroot().iter(ns + 'CANopenObject'):
    subs = o.findall(ns + 'CANopenSubObject')
    if subs:
        print(o.get('index'), o.get('subNumber'), len(subs), subs[0].get('subIndex'), subs[0].get('defaultValue'))
)PY";

// A record whose sub-index 0 is the hidden count a compact DCF object expands into: written into a
// new XDC, it comes back whole, and the sub-objects are as many as "subNumber" says.
TEST_F(XmlParamFileTest, XdcWritesTheHiddenSubIndexZeroOfACompactObject)
{
    CDcfParameterFile dcf;
    const std::string compact = "[1600]\r\nParameterName=Mapping\r\nObjectType=0x8\r\nCompactSubObj=3\r\nDataType=7\r\n"
                                "AccessType=rw\r\n\r\n[FileInfo]\r\nFileName=x\r\n";
    const fs::path dcfPath = Write("compact.dcf", "[MandatoryObjects]\r\nSupportedObjects=0\r\n\r\n[OptionalObjects]\r\n"
                                                  "SupportedObjects=1\r\n1=0x1600\r\n\r\n[ManufacturerObjects]\r\n"
                                                  "SupportedObjects=0\r\n\r\n" + compact);
    ASSERT_TRUE(dcf.LoadFile(nullptr, dcfPath.string(), nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr));
    const std::vector<std::string> read = DescribeXmlDictionary(dictionary);
    ASSERT_GE(read.size(), 3u);
    ASSERT_NE(dictionary.FindEntry(0x1600, 0), nullptr) << read[1];  // hidden today ("Internal ...")

    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr) && xdc.CreateObjectEntries(nullptr, dictionary));
    const fs::path path = m_folder / "compact.xdc";
    ASSERT_TRUE(xdc.StoreFile(nullptr, path.string(), nullptr));
    const CommandOutput python = RunPython(m_folder, k_SubNumberScript, "'" + path.string() + "'");
    const std::string count = std::to_string(read.size() - 1);
    EXPECT_EQ(Lines(python.text), std::vector<std::string>{"1600 " + count + " " + count + " 00 " +
                                                           dictionary.FindEntry(0x1600, 0)->m_defaultValue})
        << python.text;

    CXdcParameterFile loaded;
    CObjectDictionary back;
    ASSERT_TRUE(loaded.LoadFile(nullptr, path.string(), nullptr));
    ASSERT_TRUE(loaded.ReadObjectDictionary(nullptr, back, nullptr));
    const CObjectEntry* subZero = back.FindEntry(0x1600, 0);
    ASSERT_NE(subZero, nullptr);
    EXPECT_EQ(subZero->m_parameterName, dictionary.FindEntry(0x1600, 0)->m_parameterName);
    EXPECT_EQ(subZero->m_defaultValue, dictionary.FindEntry(0x1600, 0)->m_defaultValue);
    EXPECT_EQ(DescribeXmlDictionary(back).size(), read.size());
}

TEST(XdcObjectList, CreatingAddsBehindObjectsAlreadyThereAndNeedsTheList)
{
    CObjectDictionary dictionary;
    ASSERT_TRUE(dictionary.AddEntry(XdcObjectListEntry(0x2001, 0, "Second", kObjUInt8, kObjAccessRW).get()));
    CXdcParameterFile xdc;
    EXPECT_FALSE(xdc.CreateObjectEntries(nullptr, dictionary));
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
    ASSERT_TRUE(xdc.CreateObjectEntries(nullptr, dictionary));
    ASSERT_TRUE(xdc.CreateObjectEntries(nullptr, CObjectDictionary()));
    ASSERT_TRUE(xdc.CreateObjectEntries(nullptr, dictionary));
    std::string stored;
    ASSERT_TRUE(xdc.GetDocument()->SaveToString(&stored));
    const size_t first = stored.find("index=\"2001\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(stored.find("index=\"2001\"", first + 1), std::string::npos);
    // Listed twice, it is one object.
    CObjectDictionary back;
    ASSERT_TRUE(xdc.ReadObjectDictionary(nullptr, back, nullptr));
    EXPECT_EQ(back.GetEntries().size(), 1u);
}

// The parameters and data types of the device profile that objects may name.
const char k_XdcListParameters[] =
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

// An object list inside a slave profile, after a device profile holding the parameters above.
std::string WithList(const std::string& objects)
{
    return std::string("<?xml version='1.0'?><ISO15745ProfileContainer><ISO15745Profile><ProfileHeader>"
                       "<ProfileIdentification>CAN device profile</ProfileIdentification></ProfileHeader><ProfileBody>"
                       "<ApplicationProcess>") +
           k_XdcListParameters +
           "</ApplicationProcess></ProfileBody></ISO15745Profile><ISO15745Profile><ProfileHeader>"
           "<ProfileIdentification>CAN comm net profile</ProfileIdentification></ProfileHeader><ProfileBody>"
           "<ApplicationLayers communicationEntityType='slave'><CANopenObjectList>" + objects +
           "</CANopenObjectList></ApplicationLayers></ProfileBody></ISO15745Profile></ISO15745ProfileContainer>";
}

// A record 0x2100 of the given sub-objects.
std::string RecordOf(const std::string& subs, const std::string& objectAttributes = "")
{
    return "<CANopenObject index='2100' name='Rec' objectType='9'" + objectAttributes + ">" + subs + "</CANopenObject>";
}

std::string SubObjectOf(const std::string& subIndex,
                        const std::string& attributes = "name='s' objectType='7' uniqueIDRef='P_U8'")
{
    return "<CANopenSubObject subIndex='" + subIndex + "' " + attributes + "/>";
}

struct XdcObjectListReadCase {
    const char* name;
    std::string objects;
    bool result;
    std::vector<std::string> entries;
    std::vector<std::string> errors;
};

class XdcObjectListRead : public ::testing::TestWithParam<XdcObjectListReadCase> {};

TEST_P(XdcObjectListRead, ReadsTheObjects)
{
    const XdcObjectListReadCase& c = GetParam();
    const std::string text = WithList(c.objects);
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(dictionary.AddEntry(XdcObjectListEntry(0x3000, 0, "Stale", kObjUInt8, kObjAccessRW).get()));
    EXPECT_EQ(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr), c.result);
    EXPECT_EQ(DescribeXmlDictionary(dictionary), c.entries);
    EXPECT_EQ(report.objectErrors, c.errors);
}

const char k_XdcObjectListSimple[] = "<CANopenObject index='2000' name='A' objectType='7' dataType='0007' lowLimit='1' "
                        "highLimit='9' defaultValue='5' actualValue='7'/>";
const char k_XdcObjectListSimpleRead[] = "2000.0 A|7|7|4|1|9|5|0|0|7";
// The whole of 0x2100 refused: the object is left out, the objects beside it read (the whole file
// was refused, and nothing of the objects read before it kept).
const char k_XdcRecordRefused[] = "4 8448.255 Failed Reading Parameter: ";
const char k_XdcLeftOut[] = "; the object is left out, the rest of the file is read";

INSTANTIATE_TEST_SUITE_P(
    Cases, XdcObjectListRead,
    ::testing::Values(
        XdcObjectListReadCase{"EmptyListFailsWithAnEmptyDictionary", "", false, {}, {}},
        XdcObjectListReadCase{"DefaultsAndLimits", k_XdcObjectListSimple, true, {k_XdcObjectListSimpleRead}, {}},
        XdcObjectListReadCase{"SubObjectWithoutSubIndexIsReportedAndLeftOut",
                 std::string(k_XdcObjectListSimple) + "<CANopenObject index='0x1018' name='Id' objectType='9'>"
                                         "<CANopenSubObject name='x' objectType='7'/></CANopenObject>",
                 true, {k_XdcObjectListSimpleRead}, {"4 4120.255 Failed Reading Parameter: no \"subIndex\"" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"RwWithTpdoIsRwrAndRpdoRww",
                 "<CANopenObject index='2001' name='T' objectType='7' accessType='RW' PDOmapping='TPDO'/>"
                 "<CANopenObject index='2002' name='R' objectType='7' accessType='rw' PDOmapping='RPDO'/>",
                 true, {"2001.0 T|7|0|1||||1|0|-", "2002.0 R|7|0|2||||1|0|-"}, {}},
        XdcObjectListReadCase{"LowerCaseTpdoLeavesTheObjectOut", "<CANopenObject index='2001' name='T' objectType='7' PDOmapping='tpdo'/>", true,
                 {}, {"4 8193.0 Failed Reading Parameter: \"PDOmapping\" \"tpdo\" is none of no, default, optional, TPDO, RPDO" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"UnknownAccessLeavesTheObjectOut", "<CANopenObject index='2001' name='T' objectType='7' accessType='read'/>", true,
                 {}, {"4 8193.0 Failed Reading Parameter: \"accessType\" \"read\" is none of rw, rwr, rww, wo, ro, const" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"MissingNameIsReportedAndLeftOut", "<CANopenObject index='2001' objectType='7'/>", true, {},
                              {"4 8193.0 Failed Reading Parameter: no \"name\"" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"MissingObjectTypeIsReportedAndLeftOut", "<CANopenObject index='2001' name='T'/>", true, {},
                              {"4 8193.0 Failed Reading Parameter: no \"objectType\"" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"ValueThatDoesNotParseLeavesTheObjectOut",
                 "<CANopenObject index='2001' name='T' objectType='7' dataType='05' actualValue='300'/>", true, {},
                 {"4 8193.0 Failed Reading Parameter: \"actualValue\" \"300\" is no value of data type 0x0005" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"DataTypeAbove100GoesToTheEntryAsGiven",
                              "<CANopenObject index='2001' name='T' objectType='7' dataType='0065'/>", true,
                              {FormatEntryText("2001.0 T|7|%u|4||||0|0|-", XdcObjectListEntry(0x2001, 0, "T", 0x65, 0)->m_dataType)},
                              {}},
        // Type, access and default from the parameter the object names; its own attributes win.
        XdcObjectListReadCase{"VariableTakesWhatItLeavesOutFromItsParameter",
                              "<CANopenObject index='2001' name='T' objectType='7' uniqueIDRef='P_U8'/>"
                              "<CANopenObject index='2002' name='U' objectType='7' uniqueIDRef='P_U8' dataType='0006' "
                              "accessType='ro' defaultValue='9'/>",
                              true, {"2001.0 T|7|5|0|||7|0|0|-", "2002.0 U|7|6|4|||9|0|0|-"}, {}},
        XdcObjectListReadCase{"SubObjectsWithoutNameAreNamedByObjectAndSubIndex",
                              RecordOf(SubObjectOf("0", "objectType='7' uniqueIDRef='P_U8'") +
                                       SubObjectOf("0A", "objectType='7' dataType='0007'")),
                              true,
                              {"2100 Rec|9|2", "2100.0 Rec sub-index 0x00|7|5|0|||7|0|0|-",
                               "2100.10 Rec sub-index 0x0A|7|7|4||||0|0|-"},
                              {}},
        XdcObjectListReadCase{"SubObjectWithoutNameOrObjectTypeIsLeftOut",
                              k_XdcObjectListSimple + RecordOf(SubObjectOf("00") + SubObjectOf("01", "name='n'")),
                              true, {k_XdcObjectListSimpleRead}, {"4 8448.1 Failed Reading Parameter: no \"objectType\"" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"SubIndexAboveFFLeavesTheObjectOut",
                              k_XdcObjectListSimple + RecordOf(SubObjectOf("00") + SubObjectOf("1FF")), true, {k_XdcObjectListSimpleRead},
                              {k_XdcRecordRefused + std::string("\"subIndex\" \"1FF\" is no hexadecimal number from 0 to FF") + k_XdcLeftOut}},
        XdcObjectListReadCase{"SubIndex100LeavesTheObjectOut", RecordOf(SubObjectOf("FF") + SubObjectOf("100")), true, {},
                              {k_XdcRecordRefused + std::string("\"subIndex\" \"100\" is no hexadecimal number from 0 to FF") + k_XdcLeftOut}},
        XdcObjectListReadCase{"NegativeSubIndexLeavesTheObjectOut", RecordOf(SubObjectOf("00") + SubObjectOf("-1")), true,
                              {},
                              {k_XdcRecordRefused + std::string("\"subIndex\" \"-1\" is no hexadecimal number from 0 to FF") + k_XdcLeftOut}},
        XdcObjectListReadCase{"SubIndexGivenTwiceLeavesTheObjectOut",
                              k_XdcObjectListSimple + RecordOf(SubObjectOf("0x01") + SubObjectOf("1")), true, {k_XdcObjectListSimpleRead},
                              {k_XdcRecordRefused + std::string("sub-index 01 is listed twice") + k_XdcLeftOut}},
        XdcObjectListReadCase{"IndexAboveFFFFLeavesTheObjectOut",
                              std::string(k_XdcObjectListSimple) + "<CANopenObject index='12000' name='X' objectType='7'/>",
                              true, {k_XdcObjectListSimpleRead},
                              {"4 0.0 Failed Reading Parameter: \"index\" \"12000\" is no hexadecimal number from 0 to FFFF" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"ReferenceToNoParameterLeavesTheObjectOut",
                              std::string(k_XdcObjectListSimple) +
                                  "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_MISSING'/>",
                              true, {k_XdcObjectListSimpleRead},
                              {"4 8193.0 Failed Reading Parameter: \"uniqueIDRef\" \"P_MISSING\" names no parameter of "
                               "the device profile" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"RecordReferringToNoParameterIsLeftOut",
                              RecordOf(SubObjectOf("00"), " uniqueIDRef='P_MISSING'"), true, {},
                              {k_XdcRecordRefused +
                               std::string("\"uniqueIDRef\" \"P_MISSING\" names no parameter of the device profile") + k_XdcLeftOut}},
        XdcObjectListReadCase{"AccessCiA311DoesNotKnowIsLeftOut",
                              "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_BADACCESS'/>", true, {},
                              {"4 8193.0 Failed Reading Parameter: the parameter \"P_BADACCESS\" has the access "
                               "\"readwrite\", none of const, read, write, readWrite, readWriteInput, readWriteOutput, "
                               "noAccess" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"DataTypeReferenceToNothingIsLeftOut",
                              "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_DANGLING'/>", true, {},
                              {"4 8193.0 Failed Reading Parameter: the parameter \"P_DANGLING\": its \"dataTypeIDRef\" "
                               "\"DT_MISSING\" names no data type of the device profile" + std::string(k_XdcLeftOut)}},
        XdcObjectListReadCase{"DataTypesNamingEachOtherAreLeftOut",
                              "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_LOOP'/>", true, {},
                              {"4 8193.0 Failed Reading Parameter: the parameter \"P_LOOP\": its \"dataTypeIDRef\" "
                               "names data types that name each other in a loop" + std::string(k_XdcLeftOut)}},
        // No CANopen access type says "no access": read-only, and neither scanned nor downloaded.
        XdcObjectListReadCase{"NoAccessIsReadOnlyNeitherReadNorWritten",
                              "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_NONE' objFlags='4'/>",
                              true, {"2001.0 X|7|7|4||||0|7|-"}, {}},
        XdcObjectListReadCase{"AStructureGivesNoDataType",
                              "<CANopenObject index='2001' name='X' objectType='7' uniqueIDRef='P_STRUCT'/>", true,
                              {"2001.0 X|7|0|4||||0|0|-"}, {}},
        XdcObjectListReadCase{"AnObjectListedAgainIsTheOneListedFirst",
                              std::string(k_XdcObjectListSimple) +
                                  "<CANopenObject index='2000' name='Again' objectType='7' dataType='0007'/>"
                                  "<CANopenObject index='0x2000' name='Once more' objectType='9'>" +
                                  SubObjectOf("1FF") + "</CANopenObject>",
                              true, {k_XdcObjectListSimpleRead}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The later listing is passed over with a word in the log, as the DCF reader says it.
TEST(XdcObjectList, AnObjectListedAgainIsLogged)
{
    testing::CScopedLogCapture log;
    const std::string text = WithList(std::string(k_XdcObjectListSimple) +
                                      "<CANopenObject index='2000' name='Again' objectType='7' dataType='0007'/>");
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_TRUE(log.ContainsLineWith(
        {"|Warning|", "|ParameterFile|CANopenObject index=\"2000\" lists the object once more; its first listing holds"}));
}

TEST(XdcObjectList, ValueFormatComesFromTheDefaultOrElseTheDataTypeText)
{
    const std::string text = WithList("<CANopenObject index='2001' name='H' objectType='7' dataType='0x0007'/>"
                                      "<CANopenObject index='2002' name='D' objectType='7' dataType='07'/>"
                                      "<CANopenObject index='2003' name='V' objectType='7' dataType='0x0007' "
                                      "defaultValue='12'/>");
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary dictionary;
    ASSERT_TRUE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(dictionary.FindEntry(0x2001, 0)->m_valueFormat, kObjValueHexadecimal);
    EXPECT_EQ(dictionary.FindEntry(0x2002, 0)->m_valueFormat, kObjValueDecimal);
    EXPECT_EQ(dictionary.FindEntry(0x2003, 0)->m_valueFormat, kObjValueDecimal);
}

// A skeleton with the list of the dictionary above.
class XdcValueWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        XdcObjectListFillDictionary(m_created);
        ASSERT_TRUE(m_xdc.LoadSkeleton(nullptr));
        ASSERT_TRUE(m_xdc.CreateObjectEntries(nullptr, m_created));
        m_xdc.SetReportHandling(&m_report);
    }

    std::vector<std::string> ValuesInFile()
    {
        CObjectDictionary back;
        EXPECT_TRUE(m_xdc.ReadObjectDictionary(nullptr, back, nullptr));
        std::vector<std::string> values;
        const std::unique_ptr<CEntryIterator> entries = back.CreateIterator();
        for (bool more = entries->FirstObjectEntry(); more; more = entries->NextObjectEntry()) {
            std::string value;
            const CObjectEntry* entry = entries->GetCurrentObjectEntry();
            values.push_back(FormatEntryText("%.4X.%u=", entry->GetIndex(), entry->m_subIndex) +
                             (entry->GetValueText(value) ? value : "-"));
        }
        return values;
    }

    CObjectDictionary m_created;
    CXdcParameterFile m_xdc;
    CollectingReport m_report;
};

TEST_F(XdcValueWrite, FindsEveryEntryInAnotherOrder)
{
    CObjectDictionary values;
    const std::unique_ptr<CObjectEntry> entries[] = {XdcObjectListEntry(0x2000, 0, "Flags", kObjUInt32, kObjAccessRO),
                                    XdcObjectListEntry(0x1018, 2, "Product Code", kObjUInt32, kObjAccessRO),
                                    XdcObjectListEntry(0x6060, 0, "Modes", kObjInt8, kObjAccessRWR),
                                    XdcObjectListEntry(0x1018, 1, "Vendor Id", kObjUInt32, kObjAccessRO),
                                    XdcObjectListEntry(0x6040, 0, "Controlword", kObjUInt16, kObjAccessWO)};
    const char* const texts[] = {"0x00000010", "0x00000002", "-3", "0x00005A17", "0x000F"};
    for (size_t i = 0; i < std::size(entries); ++i) {
        ASSERT_TRUE(entries[i]->SetValueText(texts[i])) << i;
        ASSERT_TRUE(values.AddEntry(entries[i].get()));
    }
    ASSERT_TRUE(m_xdc.WriteObjectDictionary(nullptr, values, nullptr));
    EXPECT_TRUE(m_report.objectErrors.empty());
    // The write-only entry gets no value: its placeholder text would not read back.
    EXPECT_EQ(ValuesInFile(), (std::vector<std::string>{"1018.0=-", "1018.1=23063", "1018.2=2", "1018.3=-", "6040.0=-",
                                                        "6060.0=0xFD", "2000.0=16"}));
}

TEST_F(XdcValueWrite, EntryMissingFromTheListIsReportedAndStopsTheWrite)
{
    CObjectDictionary values;
    const auto first = XdcObjectListEntry(0x6060, 0, "Modes", kObjInt8, kObjAccessRW);
    const auto missing = XdcObjectListEntry(0x7000, 0, "Missing", kObjUInt8, kObjAccessRW);
    const auto after = XdcObjectListEntry(0x2000, 0, "Flags", kObjUInt32, kObjAccessRO);
    ASSERT_TRUE(first->SetValueText("1") && missing->SetValueText("2") && after->SetValueText("3"));
    for (const CObjectEntry* entry : {first.get(), missing.get(), after.get()})
        ASSERT_TRUE(values.AddEntry(entry));
    EXPECT_FALSE(m_xdc.WriteObjectDictionary(nullptr, values, nullptr));
    EXPECT_EQ(m_report.objectErrors, std::vector<std::string>{"3 28672.0 Internal Error"});
    EXPECT_EQ(m_report.objectValues, std::vector<std::string>{"2"});
    EXPECT_EQ(ValuesInFile(), (std::vector<std::string>{"1018.0=-", "1018.1=-", "1018.2=-", "1018.3=-", "6040.0=-",
                                                        "6060.0=0x01", "2000.0=-"}));
}

TEST_F(XdcValueWrite, StopEndsTheWriteWithFalseAndTheReadWithTrue)
{
    const RunningFlag stopped{0};
    EXPECT_FALSE(m_xdc.WriteObjectDictionary(nullptr, m_created, &stopped));
    CObjectDictionary back;
    EXPECT_TRUE(m_xdc.ReadObjectDictionary(nullptr, back, &stopped));
    EXPECT_TRUE(back.GetEntries().empty());
}

// The write walks on from the element found last: of two elements of one key the one after it is
// written; an element of the key it started from ends the walk (once round the list), and so
// does one without a key, a sub-object of an object without an index among them.
struct ValueWalkCase {
    const char* name;
    std::vector<uint16_t> written;  // indices of the entries, in this order
    bool result;
    std::string values;  // the last digit of the list's and every element's "actualValue", in list order
};

class XdcValueWalk : public ::testing::TestWithParam<ValueWalkCase> {};

TEST_P(XdcValueWalk, GoesOnFromTheElementFoundLast)
{
    const ValueWalkCase& c = GetParam();
    const std::string text = WithList(
        "<CANopenObject index='2000' name='A' objectType='7' dataType='0007'/>"
        "<CANopenObject index='2001' name='B' objectType='7' dataType='0007'/>"
        "<CANopenObject index='2000' name='C' objectType='7' dataType='0007'/>"
        "<CANopenObject name='N' objectType='9'><CANopenSubObject subIndex='0' name='n' objectType='7' "
        "dataType='0007'/></CANopenObject>"
        "<CANopenObject index='2002' name='D' objectType='7' dataType='0007'/>");
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary values;
    for (size_t i = 0; i < c.written.size(); ++i) {
        const auto entry = XdcObjectListEntry(c.written[i], 0, "E", kObjUInt32, kObjAccessRW);
        ASSERT_TRUE(entry->SetValueText(std::to_string(i + 1)));
        ASSERT_TRUE(values.AddEntry(entry.get()));
    }
    EXPECT_EQ(xdc.WriteObjectDictionary(nullptr, values, nullptr), c.result);
    std::string stored;
    ASSERT_TRUE(xdc.GetDocument()->SaveToString(&stored));
    std::string found;
    for (size_t at = stored.find("<CANopen"); at != std::string::npos; at = stored.find("<CANopen", at + 1)) {
        const size_t end = stored.find('>', at);
        const size_t value = stored.find("actualValue=\"", at);
        found += value < end ? stored[stored.find('"', value + 13) - 1] : '-';  // the value's last digit
    }
    EXPECT_EQ(found, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdcValueWalk,
    ::testing::Values(ValueWalkCase{"TheLaterOfTwoElementsOfOneKey", {0x2001, 0x2000}, true, "--12---"},
                      ValueWalkCase{"TheStartKeyAgainEndsTheWalk", {0x2002}, false, "-------"},
                      // An object without an index is none the read takes (it ended the walk):
                      // the walk passes over it, which stays as it is.
                      ValueWalkCase{"AnObjectWithoutIndexIsPassedOver", {0x2001, 0x2000, 0x2002}, true, "--12--3"},
                      ValueWalkCase{"FromTheStartOn", {0x2000, 0x2001}, true, "-12----"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XdcObjectList, EmptyListIsWrittenWithoutFailure)
{
    const std::string text = WithList("");
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.Load(nullptr, file, nullptr));
    CObjectDictionary values;
    ASSERT_TRUE(values.AddEntry(XdcObjectListEntry(0x2000, 0, "A", kObjUInt8, kObjAccessRW).get()));
    EXPECT_TRUE(xdc.WriteObjectDictionary(nullptr, values, nullptr));
}

}  // namespace
}  // namespace arvo
