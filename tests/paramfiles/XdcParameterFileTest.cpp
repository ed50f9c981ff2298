// tests/paramfiles/XdcParameterFileTest.cpp
#include "paramfiles/XdcParameterFile.h"
#include "platform/MemFile.h"
#include "util/LocalTime.h"

#include "ParamFileTestSupport.h"
#include "XmlParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// Wraps the bytes of the text in a memory file and hands it to Load, so a test can state its
// document inline. The size comes from the string, so no terminating zero reaches the parser.
// Load's own result is returned, which lets callers assert on it before they read a section.
bool XdcParameterFileLoadText(CXdcParameterFile& xdc, const std::string& text)
{
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return xdc.Load(nullptr, file, nullptr);
}

// Serialises the document that the object holds at this moment, so tests can search for exact
// markup after a write. GetDocument() is dereferenced unchecked: call this after a successful Load
// or LoadSkeleton.
std::string Printed(const CXdcParameterFile& xdc)
{
    std::string text;
    xdc.GetDocument()->SaveToString(&text);
    return text;
}

// The profiles are inserted verbatim and in the given order, which is the order the device
// numbering tests depend on. An empty string gives a well-formed container without a profile. No
// namespace is declared here; the CiA 311 test further down covers that form.
std::string XdcParameterFileDocument(const std::string& profiles)
{
    return "<?xml version='1.0'?><ISO15745ProfileContainer>" + profiles + "</ISO15745ProfileContainer>";
}

// A communication profile whose every section carries the tag: file name "file<tag>", node id,
// one object 0x2000 + tag, Dummy0001 = tag, a bit rate of tag * 100 kbit/s.
std::string CommunicationProfile(const std::string& identification, const std::string& entityType, int tag)
{
    // The tag has to be a single digit from 1 to 9, because it is pasted into fixed-width text.
    // Tag 3 gives index '2003', date '2024-05-03' and '300 Kbps', while 10 would give index
    // '20010' and the date '2024-05-010'. The transmit PDO count carries the tag as well.
    const std::string t = std::to_string(tag);
    return "<ISO15745Profile><ProfileHeader><ProfileIdentification>" + identification +
           "</ProfileIdentification></ProfileHeader><ProfileBody fileName='file" + t + "' fileCreator='maker" + t +
           "' fileCreationDate='2024-05-0" + t + "' fileVersion='" + t +
           "'><ApplicationLayers communicationEntityType='" + entityType +
           "'><CANopenObjectList><CANopenObject index='200" + t + "' name='Object " + t +
           "' objectType='7' dataType='0006' accessType='rw' PDOmapping='no' objFlags='0'/></CANopenObjectList>"
           "<dummyUsage><dummy entry='Dummy0001=" + t + "'/></dummyUsage></ApplicationLayers>"
           "<TransportLayers><PhysicalLayer><baudRate><supportedBaudRate value='" + t +
           "00 Kbps'/></baudRate></PhysicalLayer></TransportLayers><NetworkManagement>"
           "<CANopenGeneralFeatures groupMessaging='false' dynamicChannels='0' granularity='8' bootUpSlave='false' "
           "nrOfTxPDO='" + t + "' nrOfRxPDO='4' layerSettingServiceSlave='false'/><deviceCommissioning nodeID='" + t +
           "' nodeName='node" + t + "' actualBaudRate='250' networkNumber='1' networkName='net' "
           "CANopenManager='FALSE'/></NetworkManagement></ProfileBody></ISO15745Profile>";
}

// The identity text becomes the children of DeviceIdentity unchanged, so a caller can append
// further elements such as a version to k_Identity.
std::string DeviceProfile(const std::string& identity)
{
    return "<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN device profile</ProfileIdentification>"
           "<ProfileName/></ProfileHeader><ProfileBody><DeviceIdentity>" + identity +
           "</DeviceIdentity></ProfileBody></ISO15745Profile>";
}

// The vendor id is decimal and the product id hexadecimal on purpose: 4660 equals 0x1234, so both
// must come back as 4660 if the reader handles the two notations.
const char k_Identity[] = "<vendorName>V</vendorName><vendorID>4660</vendorID><productName>P</productName>"
                          "<productID>0x1234</productID><orderNumber>42</orderNumber>";

TEST(XdcDocument, SkeletonHoldsTheDeviceProfileAndTheSlaveProfileAndNoDevices)
{
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
    // Starts at a value the skeleton cannot give, so the zero below proves that the call wrote its
    // output.
    uint32_t count = 99;
    EXPECT_TRUE(xdc.GetNumberOfDevices(&count));
    EXPECT_EQ(count, 0u);
    CComments comments;
    ASSERT_TRUE(xdc.ReadComments(nullptr, comments, nullptr));
    // The skeleton has the four versions but no values for them, so each comment line ends right
    // after the colon and blank. The order is the one in which GetDeviceVersions returns its four
    // outputs.
    const std::vector<std::string> expected = {"Software Version: ", "Hardware Version: ", "Application Number: ",
                                               "Application Version: "};
    ASSERT_EQ(comments.GetNumberOfLines(), 4u);
    for (uint16_t i = 0; i < 4; ++i)
        EXPECT_EQ(comments.GetLine(i), expected[i]);
    EXPECT_EQ(comments.DeclaredLineCount, 4u);
    // With the skeleton already loaded, asking for a parser is expected to return false, and the
    // document must still print its object list afterwards.
    EXPECT_FALSE(xdc.CreateXmlParser());
    EXPECT_NE(Printed(xdc).find("CANopenObjectList"), std::string::npos);
    std::string description;
    std::string extension;
    xdc.GetFileKind(description, extension);
    EXPECT_EQ(description + "|" + extension, "CANopen Device Configuration|xdc");
    EXPECT_TRUE(xdc.IsKindOf("CXdcParameterFile") && xdc.IsKindOf("CCANopenParameterFile"));
}

// Pins down the difference between the calls on an object that has loaded nothing: reading or
// storing a section fails, but counting devices succeeds and overwrites the 5 with 0.
TEST(XdcDocument, WithoutDocumentEverySectionFailsAndNoDeviceIsCounted)
{
    CXdcParameterFile xdc;
    CFileInfo file;
    CDeviceInfo info;
    CObjectDictionary dictionary;
    CMemFile out;
    uint32_t count = 5;
    EXPECT_FALSE(xdc.ReadFileInfo(nullptr, file, nullptr));
    EXPECT_FALSE(xdc.ReadDeviceInfo(nullptr, info, nullptr));
    EXPECT_FALSE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_FALSE(xdc.Store(nullptr, out, nullptr));
    EXPECT_TRUE(xdc.GetNumberOfDevices(&count));
    EXPECT_EQ(count, 0u);
}

// One container and what walking its profiles must find. The name becomes part of the test's name,
// so it has to consist of letters and digits without blanks.
struct WalkCase {
    const char* name;
    std::string profiles;
    // Whether a slave communication profile is present; reading the file info and the object
    // dictionary without a device number must succeed exactly then.
    bool hasSlave;
    // The number of interconnection profiles that count as devices, which is also the first device
    // number that must be refused.
    uint32_t devices;
};

class XdcProfileWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(XdcProfileWalk, FindsTheSlaveAndTheNthInterconnection)
{
    const WalkCase& c = GetParam();
    CXdcParameterFile xdc;
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, XdcParameterFileDocument(c.profiles)));
    CFileInfo file;
    EXPECT_EQ(xdc.ReadFileInfo(nullptr, file, nullptr), c.hasSlave);
    CObjectDictionary dictionary;
    EXPECT_EQ(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr), c.hasSlave);
    uint32_t count = 0;
    ASSERT_TRUE(xdc.GetNumberOfDevices(&count));
    EXPECT_EQ(count, c.devices);
    // Runs one step past the last device on purpose. With two devices, 0 and 1 must be read and 2
    // must fail; with none, the single pass checks that device 0 fails.
    for (uint32_t device = 0; device <= c.devices; ++device) {
        CFileInfo deviceFile;
        EXPECT_EQ(xdc.ReadFileInfoOfDevice(nullptr, device, deviceFile, nullptr), device < c.devices) << device;
    }
}

// The profile identification is matched in any letter case, but the entity type is matched
// exactly, so 'Slave' finds nothing. In the case with two devices, the profile identified as
// 'other' is skipped although it is an interconnection, so the count is 2 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, XdcProfileWalk,
    ::testing::Values(WalkCase{"IdentificationInAnyCase", CommunicationProfile("can COMM net PROFILE", "slave", 1), true, 0},
                      WalkCase{"CapitalSlaveIsNoSlave", CommunicationProfile("CAN Comm Net Profile", "Slave", 1), false, 0},
                      WalkCase{"InterconnectionOnly", CommunicationProfile("CAN comm net profile", "interconnection", 1),
                               false, 1},
                      WalkCase{"TwoDevicesBesideOtherProfiles",
                               DeviceProfile(k_Identity) + CommunicationProfile("CAN comm net profile", "interconnection", 1) +
                                   CommunicationProfile("other", "interconnection", 2) +
                                   CommunicationProfile("CAN comm net profile", "interconnection", 3),
                               false, 2},
                      WalkCase{"NoProfiles", "", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XmlParamFileTest, XdcLoadReportsBadXmlAndStoreTruncates)
{
    CollectingReport report;
    CXdcParameterFile xdc;
    xdc.SetReportHandling(&report);
    // The closing tags are crossed, so the text is not well-formed XML. The load has to return
    // false and leave one report that names the file without its folder.
    EXPECT_FALSE(xdc.LoadFile(nullptr, Write("broken.xdc", "<a><b></a>").string(), nullptr));
    ASSERT_EQ(report.fileErrors, std::vector<std::string>{"1 broken.xdc: Failed Parsing File"});

    // The same object is used again after the failed load, so a failure must not prevent a later
    // load from working.
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, "<?xml version='1.0'?><a/>"));
    // The target already holds 500 bytes, far more than the small document needs. If Store
    // overwrote without cutting the file, Z characters would remain behind the new end and the
    // stored file would no longer parse.
    const std::string longer(500, 'Z');
    CMemFile file(reinterpret_cast<const uint8_t*>(longer.data()), longer.size());
    ASSERT_TRUE(xdc.Store(nullptr, file, nullptr));
    const std::string stored(file.GetBytes().begin(), file.GetBytes().end());
    EXPECT_EQ(stored.find('Z'), std::string::npos) << stored;
    EXPECT_NE(stored.find("<a"), std::string::npos);
}

// ---- Device, file and network sections ---------------------------------------------------------

TEST(XdcSections, VersionsWrittenIntoTheSkeletonComeBack)
{
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
    CDeviceInfo info;
    info.SetProductName("Drive");
    // The product and revision numbers use different digits in every half, because the write
    // splits them into four 16-bit versions. Revision 0x9ABCDEF0 gives software version 0x9ABC and
    // application version 0xDEF0; product 0x12345678 gives hardware version 0x1234 and application
    // number 0x5678. A swapped half would show at once.
    info.VendorNumber = 0x5A17;
    info.ProductNumber = 0x12345678;
    info.RevisionNumber = 0x9ABCDEF0;
    info.AddBaudrate(1000);
    info.AddBaudrate(125);
    ASSERT_TRUE(xdc.WriteDeviceInfo(nullptr, info, nullptr));
    uint16_t versions[4] = {};
    ASSERT_TRUE(xdc.GetDeviceVersions(&versions[0], &versions[1], &versions[2], &versions[3]));
    EXPECT_EQ(versions[0], 0x9ABC);
    EXPECT_EQ(versions[1], 0x1234);
    EXPECT_EQ(versions[2], 0x5678);
    EXPECT_EQ(versions[3], 0xDEF0);
    const std::string text = Printed(xdc);
    EXPECT_NE(text.find("<productID readOnly=\"true\">0x12345678</productID>"), std::string::npos) << text;
    EXPECT_NE(text.find("<ProfileName>Drive</ProfileName>"), std::string::npos);
    // The versions must also stand in the document in the order software, hardware, application
    // number, application version. Searching for the value between its angle brackets keeps 0x1234
    // from matching inside the product id 0x12345678.
    const size_t sw = text.find(">0x9ABC<");
    const size_t hw = text.find(">0x1234<");
    const size_t nb = text.find(">0x5678<");
    const size_t ver = text.find(">0xDEF0<");
    EXPECT_TRUE(sw < hw && hw < nb && nb < ver) << text;

    CDeviceInfo back;
    ASSERT_TRUE(xdc.ReadDeviceInfo(nullptr, back, nullptr));
    EXPECT_EQ(back.ProductNumber, 0x12345678u);
    // The revision number does not come back through ReadDeviceInfo, although its halves were
    // stored: the record keeps its zero, and the halves are available through GetDeviceVersions.
    EXPECT_EQ(back.RevisionNumber, 0u);
    EXPECT_EQ(back.VendorNumber, 0x5A17u);
    EXPECT_TRUE(back.HasBaudrate(1000) && back.HasBaudrate(125));
    // A second write leaves one list holding the second write's rates.
    info.DeleteBaudrates();
    info.AddBaudrate(250);
    ASSERT_TRUE(xdc.WriteDeviceInfo(nullptr, info, nullptr));
    const std::string again = Printed(xdc);
    // The first and last occurrence being at the same position rules out a second list. The read
    // that follows shows that the remaining list holds 250 alone, without the 1000 and 125 of the
    // first write.
    EXPECT_EQ(again.find("<baudRate>"), again.rfind("<baudRate>"));
    CDeviceInfo rates;
    ASSERT_TRUE(xdc.ReadDeviceInfo(nullptr, rates, nullptr));
    ASSERT_EQ(rates.Baudrates.size(), 1u);
    EXPECT_EQ(rates.Baudrates.front()->Baudrate, 250u);
}

TEST(XdcSections, VersionTextThatIsNoNumberLeavesTheOutputs)
{
    CXdcParameterFile xdc;
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, XdcParameterFileDocument(DeviceProfile(std::string(k_Identity) +
                                                     "<version versionType='SW'>0xZZ</version>"))));
    // The report handler is attached after the load, so what it collects comes from
    // GetDeviceVersions alone.
    CollectingReport report;
    xdc.SetReportHandling(&report);
    // The sevens are markers: if the call cleared or partly filled its outputs before failing on
    // '0xZZ', the first one would no longer be 7.
    uint16_t versions[4] = {7, 7, 7, 7};
    EXPECT_FALSE(xdc.GetDeviceVersions(&versions[0], &versions[1], &versions[2], &versions[3]));
    EXPECT_EQ(versions[0], 7);
    EXPECT_EQ(report.fileErrors, std::vector<std::string>{"1 : Failed Reading Parameter: The \"version\" of "
                                                          "\"versionType\" \"SW\", \"0xZZ\", is no hexadecimal "
                                                          "number"});
}

// One section edge case: a document and what reading it gives.
struct SectionCase {
    // Becomes the suffix of the test's name, so letters and digits without blanks.
    const char* name;
    std::string document;
    // Reads one section and renders result and record as a line of text. This lets a single test
    // body cover records of different types, and a mismatch shows all fields together.
    std::function<std::string(CXdcParameterFile&)> read;
    std::string expected;
};

// A document with a device profile and a slave profile, where the two arguments become the content
// of NetworkManagement, general features first. The rate list is fixed: 'auto-baudRate' is read as
// 0 and '125 Kbps' as 125, hence the 'rates 0,125,' in the expected texts.
std::string Slave(const std::string& generalFeatures, const std::string& more)
{
    return XdcParameterFileDocument(DeviceProfile(k_Identity) +
                    "<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN comm net profile"
                    "</ProfileIdentification></ProfileHeader><ProfileBody fileName='f' fileCreator='c' "
                    "fileCreationDate='2024-02-29' fileCreationTime='13:45:00' fileVersion='3'>"
                    "<ApplicationLayers communicationEntityType='slave'/><TransportLayers><PhysicalLayer><baudRate>"
                    "<supportedBaudRate value='auto-baudRate'/><supportedBaudRate value='125 Kbps'/></baudRate>"
                    "</PhysicalLayer></TransportLayers><NetworkManagement>" + generalFeatures + more +
                    "</NetworkManagement></ProfileBody></ISO15745Profile>");
}

// Mixes the spellings a reader may meet: '0x3' and '#x5' are hexadecimal and give 3 and 5, '4' is
// decimal, and the upper case 'TRUE' is expected to read as off while 'true' reads as on.
const char k_General[] = "<CANopenGeneralFeatures groupMessaging='TRUE' dynamicChannels='0x3' granularity='8' "
                         "bootUpSlave='true' nrOfTxPDO='4' nrOfRxPDO='#x5' layerSettingServiceSlave='false'/>";

// The result is printed first and the record after it even when the read failed, so the cases can
// also pin down which fields were filled before the failure.
std::string DeviceInfoText(CXdcParameterFile& xdc)
{
    CDeviceInfo info;
    const bool result = xdc.ReadDeviceInfo(nullptr, info, nullptr);
    std::string rates;
    for (const auto& rate : info.Baudrates)
        rates += std::to_string(rate->Baudrate) + ",";
    return FormatEntryText("%d vendor %u product %u group %u dyn %u slave %u tx %u rx %u master %u rates %s", result,
                           info.VendorNumber, info.ProductNumber, info.GroupMessaging, info.DynamicChannelsSupported,
                           info.SimpleBootUpSlave, info.NrOfTXPDO, info.NrOfRXPDO, info.SimpleBootUpMaster,
                           rates.c_str());
}

// As with the device info, a failed read still shows the record, so a case can tell how far the
// reading got.
std::string CommissioningText(CXdcParameterFile& xdc)
{
    CDeviceCommissioning c;
    const bool result = xdc.ReadDeviceCommissioning(nullptr, c, nullptr);
    return FormatEntryText("%d node %u %s rate %u net %u %s manager %u", result, c.NodeID, c.NodeName.c_str(),
                           c.Baudrate, c.NetNumber, c.NetworkName.c_str(), c.CANopenManager);
}

std::string FileInfoText(CXdcParameterFile& xdc)
{
    CFileInfo info;
    // Both times start at 31536000 seconds, which is 1971-01-01 01:00 in the fixture's winter
    // time. That separates a time the read left alone (1971) from one it set to zero (1970-01-01
    // 01:00).
    info.CreationTime = 86400 * 365;
    info.ModificationTime = 86400 * 365;
    const bool result = xdc.ReadFileInfo(nullptr, info, nullptr);
    return FormatEntryText("%d %s %s %s %s version %u eds %s", result, info.FileName.c_str(), info.CreatedBy.c_str(),
                           FormatLocalTime(info.CreationTime, "%Y-%m-%d %H:%M:%S").c_str(),
                           FormatLocalTime(info.ModificationTime, "%Y-%m-%d %H:%M:%S").c_str(), info.FileVersion,
                           info.EDSVersion.c_str());
}

// Prints the result and then the flags 1 to 7 in order, so '1 0 0 0 0 1 0 0' means that the read
// succeeded and flag 5 alone is set.
std::string DummyText(CXdcParameterFile& xdc)
{
    CDummyUsage usage;
    const bool result = xdc.ReadDummyUsage(usage);
    std::string text = std::to_string(result);
    for (int n = 1; n <= 7; ++n)
        text.append(" ").append(std::to_string(*usage.Flag(n)));
    return text;
}

// The attributes go straight into the start tag of ProfileBody, so a case can leave out or
// misspell any of them. The entity type 'slave' has to stay, since it is how ReadFileInfo finds
// the profile.
std::string WithFileAttributes(const std::string& attributes)
{
    return XdcParameterFileDocument("<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN comm net profile"
                    "</ProfileIdentification></ProfileHeader><ProfileBody " + attributes +
                    "><ApplicationLayers communicationEntityType='slave'/></ProfileBody></ISO15745Profile>");
}

// The dummy elements are placed in an otherwise minimal slave profile; the caller decides their
// number, keys and values.
std::string WithDummies(const std::string& dummies)
{
    return XdcParameterFileDocument("<ISO15745Profile><ProfileHeader><ProfileIdentification>CAN comm net profile"
                    "</ProfileIdentification></ProfileHeader><ProfileBody><ApplicationLayers "
                    "communicationEntityType='slave'><dummyUsage>" + dummies +
                    "</dummyUsage></ApplicationLayers></ProfileBody></ISO15745Profile>");
}

// Every section case runs in this fixture, whether or not it reads times, so that one test body
// serves them all.
class XdcSectionRead : public ::testing::TestWithParam<SectionCase> {
protected:
    // Expected dates are local times, so they hold in one zone only. As a member, the scope covers
    // the test body and ends with the fixture.
    test::TimeZoneScope m_zone{test::kCentralEuropeanTz};
};

TEST_P(XdcSectionRead, ReadsTheRecord)
{
    CXdcParameterFile xdc;
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, GetParam().document));
    EXPECT_EQ(GetParam().read(xdc), GetParam().expected);
}

// Failures differ by section. Commissioning stops at the missing rate, so the network number 2
// that is present stays 0. A missing file version fails after names and dates were filled. General
// features lacking attributes fail, unless master features are present. A date without a time
// gives 01:00 here, and an absent modification date gives 1970. Malformed dates and times are no
// failure: the record keeps its 1971 values. Seconds are dropped, 13:45:59 becoming 13:45:00. An
// unknown dummy key, an empty value and a dummy without an entry are passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, XdcSectionRead,
    ::testing::Values(
        SectionCase{"DecimalAndHexIdsAndUpperCaseTrueIsOff", Slave(k_General, ""), DeviceInfoText,
                    "1 vendor 4660 product 4660 group 0 dyn 3 slave 1 tx 4 rx 5 master 0 rates 0,125,"},
        SectionCase{"MissingGeneralAttributeFails",
                    Slave("<CANopenGeneralFeatures groupMessaging='true' dynamicChannels='2'/>", ""), DeviceInfoText,
                    "0 vendor 4660 product 4660 group 1 dyn 2 slave 0 tx 0 rx 0 master 0 rates 0,125,"},
        SectionCase{"MasterFeaturesDecideWhenPresent",
                    Slave("<CANopenGeneralFeatures dynamicChannels='2'/>", "<CANopenMasterFeatures bootUpMaster='true'/>"),
                    DeviceInfoText, "1 vendor 4660 product 4660 group 0 dyn 2 slave 0 tx 0 rx 0 master 1 rates 0,125,"},
        SectionCase{"CommissioningManagerTrueInAnyCase",
                    Slave(k_General, "<deviceCommissioning nodeID='5' nodeName='n' actualBaudRate='500' "
                                     "networkNumber='2' networkName='w' CANopenManager='TRUE'/>"),
                    CommissioningText, "1 node 5 n rate 500 net 2 w manager 1"},
        SectionCase{"CommissioningMissingAttributeStops",
                    Slave(k_General, "<deviceCommissioning nodeID='5' nodeName='n' networkNumber='2'/>"),
                    CommissioningText, "0 node 5 n rate 0 net 0  manager 0"},
        SectionCase{"OptionalFileAttributesDefault",
                    WithFileAttributes("fileName='a' fileCreator='b' fileCreationDate='2024-02-29' fileVersion='7'"),
                    FileInfoText, "1 a b 2024-02-29 01:00:00 1970-01-01 01:00:00 version 7 eds 4.0"},
        SectionCase{"TimesTakeHourAndMinute",
                    WithFileAttributes("fileName='a' fileCreator='b' fileCreationDate='2024-07-01' "
                                       "fileCreationTime='13:45:59' fileModificationDate='2023-12-31' "
                                       "fileModificationTime='23:59:00' fileModifiedBy='m' fileVersion='7'"),
                    FileInfoText, "1 a b 2024-07-01 13:45:00 2023-12-31 23:59:00 version 7 eds 4.0"},
        SectionCase{"MissingFileVersionFailsAfterTheRest",
                    WithFileAttributes("fileName='a' fileCreator='b' fileCreationDate='2024-02-29' "
                                       "fileModificationDate='2020-01-02'"),
                    FileInfoText, "0 a b 2024-02-29 01:00:00 2020-01-02 01:00:00 version 0 eds 0.0"},
        SectionCase{"BadDateAndTimeKeepTheRecordsValues",
                    WithFileAttributes("fileName='a' fileCreator='b' fileCreationDate='2024-13-01' "
                                       "fileCreationTime='ab:cd:ef' fileModificationDate='2023-02-30' "
                                       "fileModificationTime='25:00:00' fileVersion='1'"),
                    FileInfoText, "1 a b 1971-01-01 01:00:00 1971-01-01 01:00:00 version 1 eds 4.0"},
        SectionCase{"DummyEntriesByKey",
                    WithDummies("<dummy entry='Dummy0005=1'/><dummy entry='Dummy0012=1'/><dummy entry='Dummy0002='/>"
                                "<dummy/>"),
                    DummyText, "1 0 0 0 0 1 0 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The actual values of a stored document's objects as python reads them, in the CiA 311 namespace.
constexpr char k_Cia311ValuesScript[] = R"PY(
import sys, xml.etree.ElementTree as ET
ns = '{http://www.canopen.org/xml/1.0}'
for o in ET.parse(sys.argv[1]).getroot().iter(ns + 'CANopenObject'):
    if o.get('actualValue') is not None:
        print(o.get('index'), o.get('actualValue'))
)PY";

TEST_F(XmlParamFileTest, XdcReadsACia311FileAsOtherToolsWriteItAndWritesItsValuesBack)
{
    // Both spellings of the namespace mean the same to an XML reader, so one set of expectations
    // serves both. The trace tells which form failed.
    for (const bool prefixed : {false, true}) {
        SCOPED_TRACE(prefixed ? "namespace on a prefix" : "default namespace");
        const fs::path path = m_folder / (prefixed ? "prefixed.xdc" : "default.xdc");
        ASSERT_TRUE(WriteCia311File(m_folder, path, prefixed, "444"));
        CXdcParameterFile xdc;
        CollectingReport report;
        xdc.SetReportHandling(&report);
        ASSERT_TRUE(xdc.LoadFile(nullptr, path.string(), nullptr));
        CObjectDictionary dictionary;
        EXPECT_TRUE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
        EXPECT_EQ(DescribeXmlDictionary(dictionary), Cia311FileEntries("444"));
        // The numbers fit the versions below: 1896873984 is 0x71100000, whose high half is the
        // hardware version 7110 and whose low half is the application number 0000.
        EXPECT_EQ(DeviceInfoText(xdc), "1 vendor 23063 product 1896873984 group 0 dyn 0 slave 1 tx 4 rx 4 master 0 "
                                       "rates 250,1000,");
        uint16_t versions[4] = {};
        EXPECT_TRUE(xdc.GetDeviceVersions(&versions[0], &versions[1], &versions[2], &versions[3]));
        EXPECT_EQ(FormatEntryText("%.4X %.4X %.4X %.4X", versions[0], versions[1], versions[2], versions[3]),
                  "2126 7110 0000 0000");
        CFileInfo file;
        EXPECT_TRUE(xdc.ReadFileInfo(nullptr, file, nullptr));
        EXPECT_EQ(file.FileName + " " + std::to_string(file.FileVersion), "drive.xdc 2");
        // The reads above must succeed silently: a read that returns true but reports an error
        // would fail here.
        EXPECT_EQ(report.fileErrors, std::vector<std::string>{});

        // Changes one existing value in the dictionary that was read, so the write goes back into
        // elements that came from the other tool's file and not from the skeleton.
        CObjectEntry* timeout = dictionary.FindEntry(0x2005, 0);
        ASSERT_NE(timeout, nullptr);
        timeout->SetValueText("777");
        ASSERT_TRUE(xdc.WriteObjectDictionary(nullptr, dictionary, nullptr));
        // The record is read first and then altered in its rates alone. Writing a fresh record
        // would replace vendor, product and PDO counts too, and the final comparison expects those
        // unchanged.
        CDeviceInfo info;
        ASSERT_TRUE(xdc.ReadDeviceInfo(nullptr, info, nullptr));
        info.Baudrates.clear();
        info.AddBaudrate(500);
        ASSERT_TRUE(xdc.WriteDeviceInfo(nullptr, info, nullptr));
        const fs::path stored = m_folder / "stored.xdc";
        ASSERT_TRUE(xdc.StoreFile(nullptr, stored.string(), nullptr));
        EXPECT_TRUE(XmllintAccepts(stored));
        // The script looks objects up by their namespaced name, so elements written without the
        // namespace would print nothing. The single expected line also shows that no object
        // besides 2005 gained an actual value.
        const CommandOutput python = RunPython(m_folder, k_Cia311ValuesScript, "'" + stored.string() + "'");
        EXPECT_EQ(Lines(python.text), std::vector<std::string>{"2005 777"}) << python.text;
        // A second object reads the stored file, so the values have to come from the file and
        // cannot be left over in the first object.
        CXdcParameterFile back;
        CObjectDictionary read;
        ASSERT_TRUE(back.LoadFile(nullptr, stored.string(), nullptr));
        ASSERT_TRUE(back.ReadObjectDictionary(nullptr, read, nullptr));
        EXPECT_EQ(DescribeXmlDictionary(read), Cia311FileEntries("777"));
        EXPECT_EQ(DeviceInfoText(back), "1 vendor 23063 product 1896873984 group 0 dyn 0 slave 1 tx 4 rx 4 master 0 "
                                        "rates 500,");
    }
}

// A document in which the object dictionary cannot be found, and the reason that must be reported
// for it.
struct UnrecognisedCase {
    const char* name;
    // The profiles to put inside the container, not a whole document; the test adds the root
    // element.
    std::string document;
    // The text after the fixed 'Failed Reading Parameter' prefix, which the test puts in front.
    std::string report;
};

class XdcUnrecognised : public ::testing::TestWithParam<UnrecognisedCase> {};

TEST_P(XdcUnrecognised, ReadsNoDictionaryAndSaysWhichPartItDidNotRecognise)
{
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    // Loading must succeed, because these documents are well-formed; it is the read of the
    // dictionary that fails. Comparing the whole list also demands exactly one report for each
    // failure.
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, XdcParameterFileDocument(GetParam().document)));
    CObjectDictionary dictionary;
    EXPECT_FALSE(xdc.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_EQ(report.fileErrors, std::vector<std::string>{"1 : Failed Reading Parameter: " + GetParam().report});
}

// Header and body are left to the caller, unlike in CommunicationProfile, so that a case can omit
// any part of the path down to the objects.
std::string Communication(const std::string& header, const std::string& body)
{
    return "<ISO15745Profile><ProfileHeader>" + header + "</ProfileHeader><ProfileBody>" + body +
           "</ProfileBody></ISO15745Profile>";
}

// The cases follow the search inwards, from profile to communication profile, entity type,
// application layers, object list and object, and each is cut off one step later than the one
// before. An absent entity type is accepted, as NoObjectList gets as far as the missing list,
// while 'master' is refused. The communication profile is found by its class id or, in the last
// case, by its identification.
INSTANTIATE_TEST_SUITE_P(
    Cases, XdcUnrecognised,
    ::testing::Values(
        UnrecognisedCase{"NoProfile", "", "The document's first element holds no \"ISO15745Profile\""},
        UnrecognisedCase{"NoCommunicationProfile", DeviceProfile(k_Identity) + Communication("<ProfileClassID>Other</ProfileClassID>", ""),
                         "No profile is a CANopen communication network profile "
                         "(\"ProfileBody_CommunicationNetwork_CANopen\", \"CommunicationNetwork\" or \"CAN comm net "
                         "profile\")"},
        UnrecognisedCase{"MasterOnly",
                         Communication("<ProfileClassID>CommunicationNetwork</ProfileClassID>",
                                       "<ApplicationLayers communicationEntityType='master'/>"),
                         "The communication network profile's \"communicationEntityType\" \"master\" names no slave"},
        UnrecognisedCase{"NoApplicationLayers", Communication("<ProfileClassID>CommunicationNetwork</ProfileClassID>", ""),
                         "The communication network profile has no \"ProfileBody\"/\"ApplicationLayers\""},
        UnrecognisedCase{"NoObjectList",
                         Communication("<ProfileClassID>CommunicationNetwork</ProfileClassID>", "<ApplicationLayers/>"),
                         "The \"ApplicationLayers\" hold no \"CANopenObjectList\""},
        UnrecognisedCase{"NoObject",
                         Communication("<ProfileIdentification>CAN comm net profile</ProfileIdentification>",
                                       "<ApplicationLayers><CANopenObjectList/></ApplicationLayers>"),
                         "The \"CANopenObjectList\" holds no \"CANopenObject\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XdcUnrecognisedDevice, AMissingInterconnectionProfileIsNamedWithItsDeviceNumberWhole)
{
    CXdcParameterFile xdc;
    CollectingReport report;
    xdc.SetReportHandling(&report);
    ASSERT_TRUE(XdcParameterFileLoadText(xdc, XdcParameterFileDocument("")));
    CObjectDictionary dictionary;
    // The device number lies above 2147483647, the largest signed 32-bit value. Formatted as
    // signed it would appear in the message as -294967296.
    EXPECT_FALSE(xdc.ReadObjectDictionaryOfDevice(nullptr, 4000000000u, dictionary, nullptr));
    EXPECT_EQ(report.fileErrors, std::vector<std::string>{"1 : Failed Reading Parameter: The document has no "
                                                          "interconnection profile of device 4000000000"});
}

TEST(XdcSections, FileInfoIntoTheSkeletonAddsTheCommentLastAndLeavesTheDeviceProfile)
{
    CXdcParameterFile xdc;
    ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
    CFileInfo info;
    info.SetFileName("out.xdc");
    info.SetDescription("note");
    info.FileVersion = 2;
    ASSERT_TRUE(xdc.WriteFileInfo(nullptr, info, nullptr));
    const std::string text = Printed(xdc);
    // The search text includes the closing bracket, so it matches only if the comment is the last
    // attribute of its element.
    EXPECT_NE(text.find("supportedLanguages=\"en\" comment=\"note\">"), std::string::npos) << text;
    // The device profile has a fileName attribute as well. Its still empty value shows that the
    // write went to the communication profile and did not touch the other one.
    EXPECT_NE(text.find("xsi:type=\"ProfileBody_Device_CANopen\" fileName=\"\""), std::string::npos);
    CFileInfo back;
    ASSERT_TRUE(xdc.ReadFileInfo(nullptr, back, nullptr));
    EXPECT_EQ(back.FileName, "out.xdc");
    EXPECT_EQ(back.FileVersion, 2u);
}

TEST_F(XmlParamFileTest, XdcDatesAndTimesAreThoseOfStrftime)
{
    const int64_t times[] = {1718717445, 1704067199, 1711846800};  // summer, new year's eve, the DST change
    for (const int64_t time : times) {
        CXdcParameterFile xdc;
        ASSERT_TRUE(xdc.LoadSkeleton(nullptr));
        CFileInfo info;
        info.CreationTime = time;
        // One hour later, so the two times differ, and for the second value the modification falls
        // on the next day and in the next year when seen in UTC.
        info.ModificationTime = time + 3600;
        ASSERT_TRUE(xdc.WriteFileInfo(nullptr, info, nullptr));
        const fs::path path = m_folder / "dates.xdc";
        ASSERT_TRUE(xdc.StoreFile(nullptr, path.string(), nullptr));
        // Python's strftime serves as an independent reference for the local dates and times. The
        // script takes the second profile, index 1, because the skeleton puts the device profile
        // first, and on a mismatch it prints the attributes found. Both programs have to see the
        // same local time zone for the comparison to hold.
        const CommandOutput python = RunPython(m_folder, R"PY(
import sys, time, xml.etree.ElementTree as ET
ns = '{http://www.canopen.org/xml/1.0}'
body = ET.parse(sys.argv[1]).getroot().findall(ns + 'ISO15745Profile')[1].find(ns + 'ProfileBody')
t = int(sys.argv[2])
ok = (body.get('fileCreationDate') == time.strftime('%Y-%m-%d', time.localtime(t)) and
      body.get('fileCreationTime') == time.strftime('%H:%M:%S', time.localtime(t)) and
      body.get('fileModificationDate') == time.strftime('%Y-%m-%d', time.localtime(t + 3600)) and
      body.get('fileModificationTime') == time.strftime('%H:%M:%S', time.localtime(t + 3600)))
print('same' if ok else 'differ ' + str(body.attrib))
)PY", "'" + path.string() + "' " + std::to_string(time));
        EXPECT_EQ(python.text, "same\n") << time;
        CFileInfo back;
        ASSERT_TRUE(xdc.ReadFileInfo(nullptr, back, nullptr));
        // The written text has seconds, as the script checks, but reading drops them: 1718717445
        // comes back as 1718717400, 45 seconds less.
        EXPECT_EQ(back.CreationTime, time - time % 60) << time;  // the record keeps minutes
    }
}

// ---- Several devices ---------------------------------------------------------------------------

class XdcMultiDevice : public ::testing::Test {
protected:
    // The slave stands between the two interconnection profiles, so a device number cannot be
    // mistaken for a position. Device 1 is the profile with tag 2, the fourth in the container,
    // and tag 3 belongs to the slave.
    void SetUp() override
    {
        ASSERT_TRUE(XdcParameterFileLoadText(m_xdc, XdcParameterFileDocument(DeviceProfile(k_Identity) +
                                             CommunicationProfile("CAN comm net profile", "interconnection", 1) +
                                             CommunicationProfile("CAN comm net profile", "slave", 3) +
                                             CommunicationProfile("CAN comm net profile", "interconnection", 2))));
    }

    // The tags that the per-device and the slave operations read now: device 0, device 1, slave.
    std::vector<std::string> Tags()
    {
        std::vector<std::string> tags;
        // The third pass, number 2, stands for the slave and uses the operations without a device
        // number. It is not a valid device number here, since there are two devices.
        for (int device = 0; device < 3; ++device) {
            const bool slave = device == 2;
            CFileInfo file;
            CDeviceCommissioning commissioning;
            CDummyUsage dummies;
            CDeviceInfo info;
            CObjectDictionary dictionary;
            // The chain stops at the first read that fails. The records after it then keep their
            // initial values and the line starts with 0, so the text shows where it broke off.
            const bool read =
                slave ? m_xdc.ReadFileInfo(nullptr, file, nullptr) &&
                            m_xdc.ReadDeviceCommissioning(nullptr, commissioning, nullptr) &&
                            m_xdc.ReadDummyUsage(dummies) && m_xdc.ReadDeviceInfo(nullptr, info, nullptr) &&
                            m_xdc.ReadObjectDictionary(nullptr, dictionary, nullptr)
                      : m_xdc.ReadFileInfoOfDevice(nullptr, device, file, nullptr) &&
                            m_xdc.ReadDeviceCommissioningOfDevice(device, commissioning, nullptr) &&
                            m_xdc.ReadDummyUsageOfDevice(device, dummies) &&
                            m_xdc.ReadDeviceInfoOfDevice(device, info, nullptr) &&
                            m_xdc.ReadObjectDictionaryOfDevice(nullptr, device, dictionary, nullptr);
            std::string value;
            // Points into the dictionary of this pass, so it must not be kept beyond it. The cast
            // relies on the first entry being a CObjectEntry, which holds for the single plain
            // object of these profiles.
            const CObjectEntry* object =
                dictionary.GetEntries().empty() ? nullptr : static_cast<const CObjectEntry*>(dictionary.GetEntries().front().get());
            // An object without a value is shown as '-', which keeps it apart from an object whose
            // value is an empty text.
            if (object != nullptr && !object->GetValueText(value))
                value = "-";
            // An empty rate list prints as 0 and a missing object as index 0000, so an incomplete
            // read still gives a comparable line. Tag 1 reads as 'file1 node 1 dummy 1 rate 100 tx
            // 1 object 2001=-'.
            tags.push_back(FormatEntryText("%d %s node %u dummy %u rate %u tx %u object %.4X=%s", read,
                                           file.FileName.c_str(), commissioning.NodeID, dummies.Dummy0001,
                                           info.Baudrates.empty() ? 0 : info.Baudrates.front()->Baudrate, info.NrOfTXPDO,
                                           object != nullptr ? object->GetIndex() : 0, value.c_str()));
        }
        return tags;
    }

    // Filled by SetUp and shared with Tags, so the second call of Tags sees what the test wrote in
    // between.
    CXdcParameterFile m_xdc;
};

TEST_F(XdcMultiDevice, EveryDeviceOperationReachesItsOwnProfile)
{
    uint32_t count = 0;
    ASSERT_TRUE(m_xdc.GetNumberOfDevices(&count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"1 file1 node 1 dummy 1 rate 100 tx 1 object 2001=-",
                                                "1 file2 node 2 dummy 2 rate 200 tx 2 object 2002=-",
                                                "1 file3 node 3 dummy 3 rate 300 tx 3 object 2003=-"}));

    // All new values are built on 9, which no tag uses, so a value that landed in the wrong
    // profile is recognisable in the second comparison.
    CFileInfo file;
    file.SetFileName("changed");
    CDeviceCommissioning commissioning;
    commissioning.NodeID = 9;
    CDummyUsage dummies;
    dummies.Dummy0001 = 9;
    CDeviceInfo info;
    info.AddBaudrate(900);
    info.NrOfTXPDO = 9;
    CObjectDictionary dictionary;
    CObjectEntry entry;
    // The index is the one the profile of device 1 already has, so the write gives the existing
    // object a value. The text '0x0009' reads back as '9' in the line expected below.
    entry.m_index = 0x2002;
    entry.SetDataType(kObjUInt16);
    entry.m_accessType = kObjAccessRW;
    ASSERT_TRUE(entry.SetValueText("0x0009"));
    ASSERT_TRUE(dictionary.AddEntry(&entry));
    ASSERT_TRUE(m_xdc.WriteFileInfoOfDevice(1, file, nullptr));
    ASSERT_TRUE(m_xdc.WriteDeviceCommissioningOfDevice(1, commissioning, nullptr));
    ASSERT_TRUE(m_xdc.WriteDummyUsageOfDevice(1, dummies));
    ASSERT_TRUE(m_xdc.WriteDeviceInfoOfDevice(1, info, nullptr));
    ASSERT_TRUE(m_xdc.WriteObjectDictionaryOfDevice(nullptr, 1, dictionary, nullptr));
    // Two devices exist, so number 2 is the first one beyond the end. Neither writing nor reading
    // may fall back to another profile, such as the slave.
    EXPECT_FALSE(m_xdc.WriteFileInfoOfDevice(2, file, nullptr));
    CDeviceInfo beyond;
    EXPECT_FALSE(m_xdc.ReadDeviceInfoOfDevice(2, beyond, nullptr));
    // The middle line alone differs from the first comparison. The unchanged lines for device 0
    // and the slave show that the five writes stayed within the profile of device 1 and that the
    // refused write left no trace.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"1 file1 node 1 dummy 1 rate 100 tx 1 object 2001=-",
                                                "1 changed node 9 dummy 9 rate 900 tx 9 object 2002=9",
                                                "1 file3 node 3 dummy 3 rate 300 tx 3 object 2003=-"}));
}

}  // namespace
}  // namespace arvo
