// tests/paramexport/CANopenParameterExportTest.cpp
// DCF and XDC exports end to end: a simulated controller behind every real layer, read through
// the export/import wrapper and a CANopen parameter device, described by a fixture, and the
// written file read back by python's configparser, xmllint and python's ElementTree.

#include "paramexport/CANopenSimSession.h"
#include "paramexport/DcfParameterExport.h"
#include "paramexport/XdcParameterExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

class CANopenExportOnSim : public CANopenOnSim {
protected:
    // Exports the ARVO2 through the description into "kept.dcf", which holds the user's own file:
    // the run fails, and the file stays byte for byte as it was.
    template <class DescriptionFile>
    void ExpectAFailedExportKeepsTheTarget(const std::string& description)
    {
        fs::create_directories(m_folder);
        const std::string before = "[FileInfo]\r\nFileName=kept.dcf\r\n; the user's own file\r\n";
        std::ofstream(m_folder / "kept.dcf", std::ios::binary) << before;
        CDcfParameterExport process;
        ASSERT_TRUE(GiveFile<DescriptionFile>(process));
        Prepare(process, description, "kept.dcf");
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
        std::ifstream file(m_folder / "kept.dcf", std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(after == before) << after.size() << " bytes";
    }
};

// The ARVO2's EDS with the object 0x3000 listed, so that the read takes it, and its section.
std::string Arvo2EdsListing3000(const std::string& section)
{
    std::string description = ReadFixture("Arvo2.eds");
    const std::string list = "SupportedObjects=2\r\n1=0x2005\r\n2=0x2006\r\n";
    EXPECT_NE(description.find(list), std::string::npos);
    if (description.find(list) != std::string::npos)
        description.replace(description.find(list), list.size(),
                            "SupportedObjects=3\r\n1=0x2005\r\n2=0x2006\r\n3=0x3000\r\n");
    return description + "\r\n[3000]\r\n" + section;
}

// ---- DCF ----------------------------------------------------------------------------------------

// An ARVO4 description that records the fieldbus and controller type it is told.
class CRecordingXdd : public CXddParameterFile {
public:
    explicit CRecordingXdd(std::vector<std::string>& told) : m_told(told) {}
    void SetFieldbus(std::string fieldbus) override
    {
        m_told.push_back("fieldbus " + fieldbus);
        CXddParameterFile::SetFieldbus(std::move(fieldbus));
    }
    void SetControllerType(std::string controllerType) override
    {
        m_told.push_back("controller " + controllerType);
        CXddParameterFile::SetControllerType(std::move(controllerType));
    }

private:
    std::vector<std::string>& m_told;
};

// The ARVO4 description with the controlword and the product code not available on fieldbus "2".
std::string Arvo4DescriptionWithRestrictedObjects()
{
    std::string text = ReadFixture("../../paramfiles/fixtures/Arvo4.xdd");
    const std::string templates = "<templateList>";
    text.insert(text.find(templates) + templates.size(),
                R"(<flags uniqueID="roNotOn2"><Access>ro</Access><Fieldbus type="2" restrictions="NotAvailable"/></flags>)"
                R"(<flags uniqueID="rwNotOn2"><Access>rw</Access><Backup>1</Backup>)"
                R"(<Fieldbus type="2" restrictions="NotAvailable"/></flags>)");
    const auto restrict = [&](const std::string& uniqueID, const std::string& flags) {
        const std::string reference = R"(<flagsIDRef uniqueIDRef=")" + flags + R"("/>)";
        const size_t at = text.find(reference, text.find("uniqueID=\"" + uniqueID + "\""));
        text.replace(at, reference.size(), R"(<flagsIDRef uniqueIDRef=")" + flags + R"(NotOn2"/>)");
    };
    restrict("P6040", "rw");
    restrict("P1018_2", "ro");
    return text;
}

TEST_F(CANopenExportOnSim, Arvo4DcfFromTheDescriptionCarriesTheDeviceValuesInTheFileOrder)
{
    Open("VAVAD 2", "ARVO4");
    SetArvo4Value(0x6081, 0, 1234);
    SetArvo4Value(0x607A, 0, -5);
    const struct {
        const char* fieldbus;
        const char* controllerType;
        std::vector<std::string> told;  // what the description is told before its objects are read
        bool restrictedExported;       // the objects whose flags are not available on fieldbus "2"
    } cases[] = {{"2", "7", {"fieldbus 2", "controller 7"}, false}, {"", "", {}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldbus);
        m_device.m_fieldbus = c.fieldbus;
        m_device.m_controllerType = c.controllerType;
        std::vector<std::string> told;
        CDcfParameterExport process;
        auto description = std::make_unique<CRecordingXdd>(told);
        ASSERT_TRUE(process.SetParameterFile(description.get()));
        description.release();  // the export owns it now
        Prepare(process, Arvo4DescriptionWithRestrictedObjects(), "arvo4.dcf");
        EXPECT_EQ(m_descriptions.m_versions, (std::vector<uint16_t>{0x0123, 0x6600, 0x0001, 0x0005}));
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
        EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"started", "result Parameters exported", "finished 1 0"}));
        EXPECT_EQ(told, c.told);
        const auto texts = recorder.ProgressTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Reading ObjectDictionary from Device"), texts.end());

        const Dump dump = DumpWithPython(m_folder / "arvo4.dcf");
        EXPECT_TRUE(dump.crlf);
        ASSERT_GE(dump.sections.size(), 7u);
        const std::vector<std::string> head(dump.sections.begin(), dump.sections.begin() + 7);
        EXPECT_EQ(head, (std::vector<std::string>{"FileInfo", "ToolInfos", "Comments", "DeviceInfo",
                                                  "DeviceComissioning", "DummyUsage", "MandatoryObjects"}));
        auto key = [&](const std::string& name) {
            const auto found = dump.keys.find(name);
            return found != dump.keys.end() ? found->second : std::string("0");
        };
        EXPECT_EQ(key("FileInfo/FileName"), "arvo4.dcf");
        EXPECT_EQ(key("FileInfo/CreatedBy"), "Test Engineer");
        EXPECT_EQ(key("FileInfo/Description"), "Exported by the test");
        EXPECT_EQ(key("DeviceComissioning/NodeID"), "1");
        EXPECT_EQ(key("DeviceComissioning/NodeName"), "ARVO4");
        EXPECT_EQ(NumberOf(key("DeviceComissioning/LSS_SerialNumber")), 0x00C0FFEE);
        EXPECT_EQ(NumberOf(key("6081/ParameterValue")), 1234);
        EXPECT_EQ(NumberOf(key("607A/ParameterValue")), -5);
        for (const char* restricted : {"6040", "1018sub2"}) {
            EXPECT_EQ(std::count(dump.sections.begin(), dump.sections.end(), restricted), c.restrictedExported ? 1 : 0)
                << restricted;
        }
        EXPECT_EQ(dump.keys.count("1018sub1/ParameterName"), 1u);  // the record keeps its other members
    }
}

TEST_F(CANopenExportOnSim, Arvo2DcfIsWrittenBackIntoItsEdsWithDeviceInfoAndCommentsKept)
{
    OpenArvo2();
    SetArvo2Value(0x2005, 0, 321);
    SetArvo2Value(0x6081, 0, 4321);
    CDcfParameterExport process;
    ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
    Prepare(process, ReadFixture("Arvo2.eds"), "arvo2.dcf");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);

    const Dump dump = DumpWithPython(m_folder / "arvo2.dcf");
    EXPECT_TRUE(dump.crlf);
    EXPECT_EQ(dump.keys.at("DeviceInfo/ProductName"), "ARVO2 50/5 hand-made");
    EXPECT_EQ(dump.keys.at("Comments/Line1"), "Kept by the export");
    EXPECT_EQ(dump.keys.at("DummyUsage/Dummy0002"), "1");
    EXPECT_EQ(dump.keys.at("FileInfo/FileName"), "arvo2.dcf");
    EXPECT_EQ(NumberOf(dump.keys.at("2005/ParameterValue")), 321);
    EXPECT_EQ(NumberOf(dump.keys.at("6081/ParameterValue")), 4321);
    EXPECT_EQ(dump.keys.at("DeviceComissioning/NodeID"), "1");
}

TEST_F(CANopenExportOnSim, AStoppedDcfExportStoresNothingAndSaysItFailed)
{
    OpenArvo2();
    CDcfParameterExport process;
    ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
    Prepare(process, ReadFixture("Arvo2.eds"), "stopped.dcf");
    CRunRecorder recorder(process);
    recorder.StopAt("Reading ObjectDictionary from Device");
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessStopped);
    EXPECT_EQ(recorder.Events(),
              (std::vector<std::string>{"started", "result Failed exporting parameters", "finished 0 1"}));
    EXPECT_FALSE(fs::exists(m_folder / "stopped.dcf"));
}

// An export whose description holds a compact object the file cannot pay for stores nothing: the
// file already at the target stays byte for byte. The read and the write-back take the compact
// form alike, so the read refuses what the write-back could not make, before anything changes.
TEST_F(CANopenExportOnSim, ARefusedCompactObjectLeavesTheTargetAsItWas)
{
    OpenArvo2();
    // It would make 64 MiB.
    ExpectAFailedExportKeepsTheTarget<CDcfParameterFile>(
        Arvo2EdsListing3000("ParameterName=" + std::string(256 * 1024, 'n') + "\r\nObjectType=8\r\nCompactSubObj=255\r\n"));
}

// A description whose last write-back step fails once it has changed the loaded document: the
// values are in, and then the step reports its failure.
class CFailingLastWriteBackDcf : public CDcfParameterFile {
public:
    bool WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                               const RunningFlag* running) override
    {
        CDcfParameterFile::WriteObjectDictionary(process, dictionary, running);
        return false;
    }
};

// A write-back that fails after a read that succeeded stores nothing: the document it has half
// made (its compact object expanded, some values in) never reaches the target, which stays byte
// for byte as it was.
TEST_F(CANopenExportOnSim, AWriteBackThatFailsAfterTheReadStoresNothing)
{
    OpenArvo2();
    SetArvo2Value(0x2005, 0, 321);
    ExpectAFailedExportKeepsTheTarget<CFailingLastWriteBackDcf>(Arvo2EdsListing3000(
        "ParameterName=Table\r\nObjectType=8\r\nDataType=0x0007\r\nAccessType=ro\r\nCompactSubObj=2\r\n"));
}

// A compact section that no object list names is no object of the description: the export
// passes it over and writes it back as it stands, beside the values of the listed objects.
TEST_F(CANopenExportOnSim, ACompactSectionThatNoListNamesIsWrittenBackAsItStands)
{
    OpenArvo2();
    SetArvo2Value(0x2005, 0, 321);
    const std::string unlisted =
        "[3000]\r\nParameterName=" + std::string(256 * 1024, 'n') + "\r\nObjectType=8\r\nCompactSubObj=255\r\n";
    CDcfParameterExport process;
    ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
    Prepare(process, ReadFixture("Arvo2.eds") + "\r\n" + unlisted, "unlisted.dcf");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    const Dump dump = DumpWithPython(m_folder / "unlisted.dcf");
    EXPECT_EQ(NumberOf(dump.keys.at("2005/ParameterValue")), 321);
    EXPECT_EQ(dump.keys.at("3000/CompactSubObj"), "255");
    EXPECT_EQ(std::count(dump.sections.begin(), dump.sections.end(), "3000sub0"), 0);
}

// The compact form and repeated names through a write-back export: a description the load
// refuses is not written, one it reads is written back whole, each section once, an object its
// read leaves out as the description gives it, and the stored file reads back as the description did.
TEST_F(CANopenExportOnSim, CompactFormsAndRepeatedNamesOfADescriptionAreWrittenBackAsRead)
{
    struct SCase {
        const char* name;
        std::string manufacturerList;  // replaces the description's list
        std::string sections;          // added to the description
        bool stored;
        std::vector<std::pair<std::string, std::string>> keys;  // of the stored file
    };
    const std::string list3000 = "SupportedObjects=3\r\n1=0x2005\r\n2=0x2006\r\n3=0x3000\r\n";
    const std::string compact =
        "[3000]\r\nParameterName=Table\r\nObjectType=0x8\r\nCompactSubObj=2\r\n"
        "DataType=0x0007\r\nAccessType=rw\r\nDefaultValue=0\r\n\r\n";
    const SCase cases[] = {
        {"values of sub-indices 1 and 2",
         list3000,
         compact + "[3000Value]\r\n1=16\r\n2=32\r\n",
         true,
         {{"3000/SubNumber", "3"},
          {"3000sub0/DefaultValue", "2"},
          {"3000sub0/ParameterName", "Internal Number of Entries"}}},
        // An object the read leaves out is written back as the description gives it (the export
        // was refused).
        {"a value of sub-index 0", list3000, compact + "[3000Value]\r\n0=9\r\n", true,
         {{"3000/CompactSubObj", "2"}, {"3000Value/0", "9"}}},
        {"the value section twice",
         list3000,
         compact + "[3000Value]\r\n1=16\r\n\r\n[3000Value]\r\n2=32\r\n",
         false,
         {}},
        {"SubNumber beside CompactSubObj",
         list3000,
         "[3000]\r\nParameterName=Table\r\nObjectType=0x8\r\nSubNumber=1\r\nCompactSubObj=3\r\nDataType=7\r\n\r\n"
         "[3000sub0]\r\nParameterName=Count\r\nDataType=5\r\nDefaultValue=3\r\n",
         true,
         {{"3000/SubNumber", "1"}, {"3000/CompactSubObj", "3"}, {"3000sub0/DefaultValue", "3"}}},
        {"a stray byte in AccessType",
         list3000,
         "[3000]\r\nParameterName=Table\r\nObjectType=8\r\nCompactSubObj=2\r\nDataType=7\r\nAccessType=r\x7fw\r\n",
         true,
         {{"3000/CompactSubObj", "2"}}},
        {"no ObjectType",
         list3000,
         "[3000]\r\nParameterName=Table\r\nCompactSubObj=2\r\nDataType=7\r\nAccessType=rw\r\n",
         true,
         {{"3000/ObjectType", "7"}, {"3000sub2/AccessType", "rw"}}},
        {"an object list holding CompactSubObj",
         "SupportedObjects=2\r\n1=0x2005\r\n2=0x2006\r\nCompactSubObj=2\r\n",
         "",
         true,
         {{"ManufacturerObjects/SupportedObjects", "2"}, {"ManufacturerObjects/2", "0x2006"}}},
        {"an object listed three times",
         "SupportedObjects=4\r\n1=0x2005\r\n2=0x2006\r\n3=0x2005\r\n4=0x2005\r\n",
         "",
         true,
         {{"2005/ParameterName", "RS232 Frame Timeout"}}},
    };
    OpenArvo2();
    const std::string list = "SupportedObjects=2\r\n1=0x2005\r\n2=0x2006\r\n";
    int number = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string description = ReadFixture("Arvo2.eds");
        ASSERT_NE(description.find(list), std::string::npos);
        description.replace(description.find(list), list.size(), c.manufacturerList);
        description += "\r\n" + c.sections;
        const std::string target = "case" + std::to_string(++number) + ".dcf";
        CDcfParameterExport process;
        ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
        Prepare(process, description, target);
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        ASSERT_EQ(fs::exists(m_folder / target), c.stored);
        if (!c.stored)
            continue;
        // Read back by this library, which refuses a section named twice, and by another reader.
        CDcfParameterFile stored;
        ASSERT_TRUE(stored.LoadFile(nullptr, (m_folder / target).string(), nullptr));
        CObjectDictionary dictionary;
        EXPECT_TRUE(stored.ReadObjectDictionary(nullptr, dictionary, nullptr));
        std::vector<uint16_t> indices;
        for (const auto& entry : dictionary.GetEntries())
            indices.push_back(entry->GetIndex());
        EXPECT_EQ(std::count(indices.begin(), indices.end(), 0x2005), 1);
        const Dump dump = DumpWithPython(m_folder / target);
        for (const auto& [key, value] : c.keys) {
            ASSERT_EQ(dump.keys.count(key), 1u) << key << "\n" << dump.raw;
            EXPECT_EQ(dump.keys.at(key), value) << key;
        }
    }
}

TEST_F(CANopenExportOnSim, AnExportWithoutWhatItNeedsEndsFailedAndSaysSo)
{
    OpenArvo2();
    const struct {
        const char* name;
        bool withDevice;
        bool withFile;
    } cases[] = {{"no device", false, true}, {"no source file", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDcfParameterExport process;
        if (c.withFile) {
            ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
        }
        if (c.withDevice) {
            ASSERT_TRUE(process.SetParameterDevice(&m_device));
        }
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
        EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"finished 0 0"}));
    }
}

TEST_F(CANopenExportOnSim, KindTestsRefuseForeignFilesAndKeepTheFormerOne)
{
    OpenArvo2();
    CDcfParameterExport process;
    ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
    CParameterFile foreign;  // no CANopen-family file
    EXPECT_FALSE(process.SetParameterFile(&foreign));
    std::string description;
    std::string extension;
    ASSERT_TRUE(process.GetTargetFileKind(description, extension));
    EXPECT_EQ(extension, "dcf");
    EXPECT_FALSE(process.SetParameterDevice(nullptr));
    ASSERT_TRUE(process.GetFileKind(description, extension));
    EXPECT_EQ(description, "Device Configuration File");
    EXPECT_TRUE(process.IsKindOf("CCANopenParameterExport"));
    EXPECT_TRUE(process.IsKindOf("CDcfParameterExport"));
}

TEST_F(CANopenExportOnSim, RecordsWithoutCommunicationKeepZerosAndAPathWithoutFolderIsItsOwnName)
{
    OpenArvo2();
    CCANopenParameterDevice lonely;  // no wrapper
    CDcfParameterExport process;
    ASSERT_TRUE(process.SetParameterDevice(&lonely));
    CDeviceCommissioning commissioning;
    commissioning.NodeID = 9;
    ASSERT_TRUE(process.FillDeviceCommissioning(commissioning, nullptr));
    EXPECT_EQ(commissioning.NodeID, 0);
    EXPECT_EQ(commissioning.Baudrate, 0u);
    EXPECT_EQ(commissioning.NetNumber, 0u);
    EXPECT_EQ(commissioning.NodeName, "");
    uint8_t node = 0;
    EXPECT_FALSE(process.GetNodeId(node));

    CFileInfo info;
    EXPECT_FALSE(process.SetTargetFileInfo(info, "/tmp/x.dcf", nullptr));  // no provider
    process.SetDescriptionProvider(&m_descriptions);
    ASSERT_TRUE(process.SetTargetFileInfo(info, "plain.dcf", nullptr));
    EXPECT_EQ(info.FileName, "plain.dcf");
    EXPECT_EQ(info.CreationTime, info.ModificationTime);  // one clock reading for both
    RunningFlag stopped{0};
    info.FileName = "kept";
    ASSERT_TRUE(process.SetTargetFileInfo(info, "/tmp/other.dcf", &stopped));
    EXPECT_EQ(info.FileName, "kept");
}

// ---- XDC ----------------------------------------------------------------------------------------

// The values of every object list of an XDC document, one "profile index value" line each.
constexpr char k_XdcValues[] = R"PY(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for n, profile in enumerate(root.iter('ISO15745Profile')):
    for o in profile.iter('CANopenObject'):
        print(n, o.get('index'), o.get('actualValue'))
)PY";

class XdcExportOnSim : public CANopenExportOnSim {
protected:
    void SetUp() override
    {
        CANopenExportOnSim::SetUp();
        Open("PLC 2", "ARVO2 P", Arvo2PModel(k_CanSideNode));
        m_sim->WithDevice<arvosim::CArvo2PDevice>([](arvosim::CArvo2PDevice& model) {
            model.Self().Dictionary().Set(0x2005, 0, 111);
            model.NodeBehind().Dictionary().Set(0x2005, 0, 222);
            model.CanSideNode()->Node().Dictionary().Set(0x6081, 0, 333);
        });
    }
    bool Export(const std::string& document, CRunRecorder*& recorder)
    {
        m_process = std::make_unique<CXdcParameterExport>();
        if (!GiveFile<CXdcParameterFile>(*m_process))
            return false;
        Prepare(*m_process, document, "arvo2p.xdc");
        m_recorder = std::make_unique<CRunRecorder>(*m_process);
        recorder = m_recorder.get();
        return RunToEnd(*m_process, *m_recorder);
    }
    std::vector<std::string> Values()
    {
        const auto output = RunPython(m_folder, k_XdcValues, "'" + (m_folder / "arvo2p.xdc").string() + "'");
        return Lines(output.text);
    }

    std::unique_ptr<CXdcParameterExport> m_process;
    std::unique_ptr<CRunRecorder> m_recorder;
};

TEST_F(XdcExportOnSim, TheMainDeviceAndBothNodesBehindItAreExported)
{
    CRunRecorder* recorder = nullptr;
    ASSERT_TRUE(Export(Arvo2PDocument(2), recorder));
    EXPECT_EQ(m_process->GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(recorder->Events(), (std::vector<std::string>{"started", "finished 1 0"}));  // no result message
    ASSERT_TRUE(XmllintAccepts(m_folder / "arvo2p.xdc"));
    const auto values = Values();
    for (const char* expected : {"1 2005 111", "2 2005 222", "3 6081 333"})
        EXPECT_NE(std::find(values.begin(), values.end(), expected), values.end()) << expected;
    const auto texts = recorder->ProgressTexts();
    const auto networkTexts = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Network ", 0) == 0 && t.find(": Reading ObjectDictionary from Device") != std::string::npos;
    });
    EXPECT_EQ(networkTexts, 3);
}

TEST_F(XdcExportOnSim, DocumentsWithoutOrWithAFailingFurtherDevice)
{
    const struct {
        const char* name;
        size_t devices;            // further devices the document lists
        bool stored;
        int state;
    } cases[] = {
        {"main device only", 0, true, kProcessSucceeded},
        {"device 2 is not in the network list", 3, false, kProcessFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_folder / "arvo2p.xdc");
        std::string document = Arvo2PDocument(c.devices);
        if (c.devices == 3) {  // a third node that the controller does not list
            const size_t last = document.rfind("<ISO15745Profile>");
            const size_t end = document.find("</ISO15745ProfileContainer>");
            document.insert(end, document.substr(last, end - last));
        }
        CRunRecorder* recorder = nullptr;
        ASSERT_TRUE(Export(document, recorder));
        EXPECT_EQ(m_process->GetEffectiveState(), c.state);
        EXPECT_EQ(fs::exists(m_folder / "arvo2p.xdc"), c.stored);
    }
}

TEST_F(XdcExportOnSim, ADocumentListingMoreDevicesThanANetworkHoldsIsRefused)
{
    std::string document = Arvo2PDocument(1);
    const size_t last = document.rfind("<ISO15745Profile>");
    const size_t end = document.find("</ISO15745ProfileContainer>");
    const std::string device = document.substr(last, end - last);
    std::string many;
    for (int i = 0; i < 253; ++i)
        many += device;
    document.insert(end, many);
    CRunRecorder* recorder = nullptr;
    ASSERT_TRUE(Export(document, recorder));
    EXPECT_EQ(m_process->GetEffectiveState(), kProcessFailed);
    EXPECT_FALSE(fs::exists(m_folder / "arvo2p.xdc"));
    const auto texts = recorder->ProgressTexts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Reading ObjectDictionary from Device") != std::string::npos; }),
              1);  // the main device only
}

}  // namespace
}  // namespace arvo::test
