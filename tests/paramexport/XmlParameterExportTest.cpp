// tests/paramexport/XmlParameterExportTest.cpp
// The exports into the XML parameter files: a PELIRA controller's parameter dictionary read from
// the device, then written into its controller and axis configuration files, and a ZELTA
// controller's device configuration file; each stored file checked by xmllint and read back by
// python's xml.etree, which must find the device's values.

#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/DxcfParameterExport.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/XmlParameterExport.h"
#include "paramexport/ZdcParameterExport.h"
#include "paramfiles/CANopenFileRecords.h"
#include "platform/MemFile.h"

#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace arvo::test {
namespace {

namespace fs = std::filesystem;

// A family device as the factory will make it, for the kind tests of the exports.
class CNamedParameterDevice : public CCANopenParameterDevice {
public:
    // The exports tell the device families apart by class name, and the name is all that differs
    // between the devices made here, so it alone decides which export accepts them.
    explicit CNamedParameterDevice(const char* className)
    {
        PutClassName(className);
        SetPause({});
    }
};

// Access follows from the flags: F_R gives ro, any other flags id gives rw. The default of 7
// equals none of the values put on the fake controller, and no actualValue is written, so a device
// value found in a stored file was put there by the export.
std::string XmlParameterExportParameter(const std::string& uniqueID, const std::string& index, const std::string& subIndex,
                      const std::string& type, const std::string& flags, bool persistent, const std::string& extra = {})
{
    return "<parameter uniqueID=\"" + uniqueID + "\" persistent=\"" + (persistent ? "true" : "false") +
           "\"><index>" + index + "</index><subIndex>" + subIndex + "</subIndex><label lang=\"en\">" + uniqueID +
           "</label><dataType><type>" + type + "</type></dataType><flagsIDRef uniqueIDRef=\"" + flags +
           "\"/><access>" + (flags == "F_R" ? "ro" : "rw") + "</access>" + extra + "<defaultValue>7</defaultValue></parameter>";
}

// The controller's description: the two identity parameters, two backup parameters, one
// parameter that is neither persistent nor backed up, and one whose range the device exceeds.
std::string Description()
{
    // The flags ids tie each parameter to a template entry: F_B has Backup 1, F_R and F_N have
    // Backup 0. The versions 0x0567 and 0x0012 equal the upper halves of the identity objects that
    // SetUp puts on the controller.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader>"
           "<ProfileName>Drive</ProfileName></ProfileHeader><ProfileBody fileCreator=\"maker\" "
           "fileName=\"drive.xdd\" fileCreationDate=\"01.02.2020\"><DeviceIdentity>"
           "<vendorName>Dravo</vendorName><productName>Servo</productName><orderNumber>1</orderNumber>"
           "<version versionType=\"SW\">0x0567</version><version versionType=\"HW\">0x0012</version>"
           "</DeviceIdentity><DeviceManager><canOpenInformation><edsDevice><edsDeviceInfo>"
           "<BaudRate_10>false</BaudRate_10><BaudRate_20>false</BaudRate_20><BaudRate_50>true</BaudRate_50>"
           "<BaudRate_125>true</BaudRate_125><BaudRate_250>true</BaudRate_250><BaudRate_500>true</BaudRate_500>"
           "<BaudRate_800>false</BaudRate_800><BaudRate_1000>true</BaudRate_1000>"
           "<simpleBootUpMaster>false</simpleBootUpMaster><simpleBootUpSlave>true</simpleBootUpSlave>"
           "<granularity>8</granularity><dynamicChannelsSupported>false</dynamicChannelsSupported>"
           "<groupMessaging>false</groupMessaging><lssSupported>true</lssSupported></edsDeviceInfo></edsDevice>"
           "</canOpenInformation><userLevelList/></DeviceManager><DeviceHardware/><ApplicationProcess><dataTypeList/>"
           "<templateList><flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
           "<flags uniqueID=\"F_R\"><Access>ro</Access><Backup>0</Backup></flags>"
           "<flags uniqueID=\"F_N\"><Access>rw</Access><Backup>0</Backup></flags></templateList><parameterList>" +
           XmlParameterExportParameter("PARAM_ProductCode", "0x1018", "2", "UDINT", "F_R", false) +
           XmlParameterExportParameter("PARAM_RevisionNumber", "0x1018", "3", "UDINT", "F_R", false) +
           XmlParameterExportParameter("P_Current", "0x2001", "0", "UINT", "F_B", true) +
           XmlParameterExportParameter("P_Speed", "0x2002", "0", "DINT", "F_B", true) +
           XmlParameterExportParameter("P_Live", "0x2003", "0", "UINT", "F_N", false) +
           XmlParameterExportParameter("P_Limited", "0x2004", "0", "UINT", "F_B", true,
                     "<allowedValues><range><minValue><value>0</value></minValue><maxValue><value>100</value></maxValue></range></allowedValues>") +
           "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

// The factory's description provider: the one description whatever the versions.
class CFixedDescription : public IParameterDescriptionProvider {
public:
    // Only the software version is recorded; the tests tell from it whether an export took its
    // version from the device wrapper or from the dictionary's identity parameters. The other
    // three numbers are ignored.
    bool ProvideDeviceDescription(uint16_t software, uint16_t, uint16_t, uint16_t, CMemFile& file) override
    {
        askedSoftwareVersion = software;
        const std::string text = Description();
        return file.Write(text.data(), text.size());
    }
    // The comma operator assigns the text first and then yields true as the result.
    bool GetCreatedByText(std::string& text) const override { return text = "tool", true; }
    bool GetDescriptionText(std::string& text) const override { return text = "backup", true; }
    // Holds the version of the latest request; the next export overwrites it, so a test must look
    // at it straight after the run it is about.
    uint16_t askedSoftwareVersion = 0;
};

// Lays a value out lowest byte first: 1234 is 0x04D2, so Bytes(1234, 2) gives D2 04. Higher bytes
// are dropped. The count must not exceed 8, because shifting a 64-bit value by 64 or more is
// undefined.
std::vector<uint8_t> Bytes(uint64_t value, size_t count)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

// What python's xml.etree reads of a stored file: "uniqueID=actualValue" per parameter, then
// the three header attributes.
std::string ReadBack(const fs::path& file)
{
    // A parameter without actualValue prints as None instead of being left out, so searching for
    // the bare id tells whether the parameter is in the file, and searching for id=value tells
    // whether it was filled.
    const std::string script =
        "import sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "body = root.find('Profile/ProfileBody')\n"
        "for p in body.iter('parameter'):\n"
        "    print('%s=%s' % (p.get('uniqueID'), p.findtext('actualValue')))\n"
        "print('fileName=%s' % body.get('fileName'))\n"
        "print('fileCreator=%s' % body.get('fileCreator'))\n";
    // The script lies beside the file it reads, inside the test's own folder, so TearDown removes
    // it too.
    const fs::path scriptPath = file.parent_path() / "read_back.py";
    // The unnamed stream is flushed and closed at the end of this statement, so python finds the
    // whole script.
    std::ofstream(scriptPath) << script;
    std::string output;
    // The single quotes keep the shell from interpreting the backslashes of a name such as
    // C:\Backups\drive.dxcf. Python's error text goes into the same output and so appears in the
    // message of a failing expectation. If the pipe cannot be opened, the result is empty.
    if (FILE* pipe = ::popen(("/usr/bin/python3 '" + scriptPath.string() + "' '" + file.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

bool XmllintAccepts(const fs::path& file)
{
    // xmllint gets no schema, so it judges well-formedness only. If it is not installed, the
    // shell's status is non-zero as well and the file counts as refused.
    return std::system(("xmllint --noout '" + file.string() + "' 2>/dev/null").c_str()) == 0;
}

// Stops the process at its first progress text (on its own worker, where Stop only clears the flag).
class CStopAtFirstText : public CRecordingProgress {
public:
    explicit CStopAtFirstText(CParameterProcessBase& process) : m_process(process) {}
    bool OnProgressText(uint16_t) override { return m_process.Stop(); }

private:
    // Not owned: the process must live for as long as this callback can be called.
    CParameterProcessBase& m_process;
};

class XmlParameterExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        m_folder = fs::temp_directory_path() /
                   ("arvo_xml_export_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
        m_wrapper.objects[{0x1018, 2}] = Bytes(0x00120034, 4);  // hardware 0x0012, application 0x0034
        m_wrapper.objects[{0x1018, 3}] = Bytes(0x05670089, 4);  // software 0x0567, application version 0x0089
        m_wrapper.objects[{0x2001, 0}] = Bytes(1234, 2);
        // The cast makes -42 fill exactly four bytes: 0xFFFFFFD6 is stored as D6 FF FF FF.
        m_wrapper.objects[{0x2002, 0}] = Bytes(static_cast<uint32_t>(-42), 4);
        m_wrapper.objects[{0x2003, 0}] = Bytes(9, 2);
        m_wrapper.objects[{0x2004, 0}] = Bytes(500, 2);
        // Both devices use the same fake controller and the same report object, so the read count
        // and the error codes cover whichever device ran.
        for (CNamedParameterDevice* device : {&m_pelira, &m_zelta}) {
            device->SetCommunication(&m_wrapper);
            device->SetReportHandling(&m_report);
        }
        // P_Live is not named here and has no backup flag, so the dictionary export must skip it.
        // The identity parameters are not named either, yet the product code has to arrive in the
        // dictionary.
        m_filter.AddObject("P_Current", 0x2001, 0);
        m_filter.AddObject("P_Speed", 0x2002, 0);
        m_filter.AddObject("P_Limited", 0x2004, 0);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Prepares the export as the manager does and runs it once; false when it could not start.
    bool Run(CParameterExport& exporter, CParameterDevice& device, const std::string& fileName,
             const std::function<void()>& beforeStart = {})
    {
        exporter.SetReportHandling(&m_report);
        exporter.SetDescriptionProvider(&m_provider);
        // An empty name is passed on as empty, for the dictionary export; joined to the folder it
        // would become the folder's own path.
        exporter.SetTargetFileName(fileName.empty() ? std::string() : (m_folder / fileName).string());
        if (!exporter.SetParameterDevice(&device) || !exporter.LoadDeviceDescription())
            return false;
        // Runs after the description is loaded and before the worker starts, the last point at
        // which a test can change the export without meeting its running worker.
        if (beforeStart)
            beforeStart();
        // True means only that the run ended within ten seconds. A failed or stopped run gives
        // true as well, so the tests must check the result text or the state.
        return exporter.Start() && exporter.WaitForRunEnd(std::chrono::seconds(10));
    }
    static std::string ResultText(const CParameterProcessBase& process)
    {
        std::string text;
        bool success = false;
        // Without a result message the text is empty, which equals none of the expected texts.
        return process.GetResultMessage(1, text, success) ? text : std::string();
    }
    // The dictionary export's result, with the device's values.
    void ReadDictionary(CParameterDictionary& dictionary)
    {
        // The result goes out through the reference because gtest's ASSERT macros return without a
        // value and so need a void function. Such a failure leaves only this helper; the calling
        // test goes on.
        CParameterDictionaryParameterExport exporter;
        exporter.SetFilterSet(m_filter);
        ASSERT_TRUE(Run(exporter, m_pelira, ""));
        CParameterDictionary* out = &dictionary;
        ASSERT_TRUE(exporter.GetParameterDictionary(out));
    }

    fs::path m_folder;
    // Declared ahead of the devices, which are given its address, and therefore destroyed after
    // them. The same holds for the report object.
    CFakeExportImportWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CFixedDescription m_provider;
    CNamedParameterDevice m_pelira{"CPeliraParameterDevice"};
    CNamedParameterDevice m_zelta{"CZeltaParameterDevice"};
    CParameterFilter m_filter;
};

TEST_F(XmlParameterExport, EachExportTakesOnlyItsFamilysDevice)
{
    CNamedParameterDevice plain("CSomeParameterDevice");
    CParameterDictionaryParameterExport dictionary;
    CDxcfParameterExport dxcf;
    CDxafParameterExport dxaf;
    CZdcParameterExport zdc;
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (CParameterExport* exporter : {static_cast<CParameterExport*>(&dictionary), static_cast<CParameterExport*>(&dxcf),
                                       static_cast<CParameterExport*>(&dxaf)}) {
        EXPECT_TRUE(exporter->SetParameterDevice(&m_pelira));
        EXPECT_FALSE(exporter->SetParameterDevice(&m_zelta));
        EXPECT_FALSE(exporter->SetParameterDevice(&plain));
        EXPECT_FALSE(exporter->SetParameterDevice(nullptr));
    }
    EXPECT_TRUE(zdc.SetParameterDevice(&m_zelta));
    EXPECT_FALSE(zdc.SetParameterDevice(&m_pelira));
    EXPECT_TRUE(dxaf.IsKindOf("CDxcfParameterExport") && dxaf.IsKindOf("CDxafParameterExport"));
    std::string description;
    std::string extension;
    const struct {
        CParameterExport* exporter;
        const char* extension;
    } kinds[] = {{&dictionary, ""}, {&dxcf, "dxcf"}, {&dxaf, "dxaf"}, {&zdc, "zdc"}};
    for (const auto& kind : kinds) {
        // The dictionary export has a file kind too, so the call returns true for it, but with an
        // empty extension.
        ASSERT_TRUE(kind.exporter->GetFileKind(description, extension));
        EXPECT_EQ(extension, kind.extension);
    }
}

TEST_F(XmlParameterExport, TheDictionaryExportReadsTheFilteredEntriesFromTheDevice)
{
    CParameterDictionary dictionary;
    ReadDictionary(dictionary);
    const struct {
        const char* uniqueID;
        std::vector<uint8_t> value;
    } expected[] = {{"P_Current", Bytes(1234, 2)},
                    {"P_Speed", Bytes(static_cast<uint32_t>(-42), 4)},
                    {"PARAM_ProductCode", Bytes(0x00120034, 4)}};
    for (const auto& entry : expected) {
        CParameterEntryBase* found = dictionary.FindEntryByUniqueID(entry.uniqueID);
        ASSERT_NE(found, nullptr) << entry.uniqueID;
        const uint8_t* data = nullptr;
        size_t length = 0;
        ASSERT_TRUE(static_cast<CParameterEntry*>(found)->GetValueBuffer(data, length));
        EXPECT_EQ(std::vector<uint8_t>(data, data + length), entry.value) << entry.uniqueID;
    }
    EXPECT_EQ(dictionary.FindEntryByUniqueID("P_Live"), nullptr);  // neither named nor backed up
    // This export has no finished dictionary to take a version from and asks with the device
    // wrapper's version. The configuration exports below ask with 0x0567 from the dictionary
    // instead.
    EXPECT_EQ(m_provider.askedSoftwareVersion, m_wrapper.softwareVersion);
}

TEST_F(XmlParameterExport, AFailedReadIsReportedAndFailsTheExportWhileTheOthersAreRead)
{
    // The filter still names P_Speed, so the export tries to read it and fails on the erased
    // object.
    m_wrapper.objects.erase({0x2002, 0});
    CParameterDictionaryParameterExport exporter;
    exporter.SetFilterSet(m_filter);
    ASSERT_TRUE(Run(exporter, m_pelira, ""));
    EXPECT_EQ(ResultText(exporter), "Failed exporting parameters");
    uint32_t code = 0;
    EXPECT_TRUE(m_report.GetFirstObjectErrorCode(code));
    // In CANopen this abort code says that the object does not exist in the object dictionary.
    EXPECT_EQ(code, 0x06020000u);
    const auto* current = static_cast<const CParameterEntry*>(exporter.GetDictionary().FindEntryByUniqueID("P_Current"));
    ASSERT_NE(current, nullptr);
    const uint8_t* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(current->GetValueBuffer(data, length));
    EXPECT_EQ(std::vector<uint8_t>(data, data + length), Bytes(1234, 2));
}

TEST_F(XmlParameterExport, ConfigurationFilesHoldTheDictionarysValuesAndAHeader)
{
    CParameterDictionary dictionary;
    ReadDictionary(dictionary);
    // On a POSIX system backslashes are ordinary characters, so the first name is a single file
    // directly in the test folder. Its header must still show only drive.dxcf, since the name is
    // cut behind a backslash as well as behind a slash.
    const struct {
        const char* file;
        bool axis;
    } kinds[] = {{"C:\\Backups\\drive.dxcf", false}, {"axis.dxaf", true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.file);
        std::unique_ptr<CDxcfParameterExport> exporter =
            kind.axis ? std::make_unique<CDxafParameterExport>() : std::make_unique<CDxcfParameterExport>();
        exporter->SetFilterSet(m_filter);
        ASSERT_TRUE(exporter->SetParameterDictionary(&dictionary));
        // ReadDictionary has already read from the controller, so the count is compared with its
        // state just before the run and not with zero.
        const size_t readsBefore = static_cast<size_t>(m_wrapper.reads);
        ASSERT_TRUE(Run(*exporter, m_pelira, kind.file));
        EXPECT_EQ(static_cast<size_t>(m_wrapper.reads), readsBefore);  // nothing read from the controller
        EXPECT_EQ(ResultText(*exporter), "Parameters exported");
        const fs::path stored = m_folder / kind.file;
        ASSERT_TRUE(fs::exists(stored));
        EXPECT_TRUE(XmllintAccepts(stored));
        const std::string values = ReadBack(stored);
        EXPECT_NE(values.find("P_Current=1234\n"), std::string::npos) << values;
        // DINT is signed: the bytes D6 FF FF FF must come out as -42 and not as 4294967254.
        EXPECT_NE(values.find("P_Speed=-42\n"), std::string::npos) << values;
        EXPECT_NE(values.find(kind.axis ? "fileName=axis.dxaf\n" : "fileName=drive.dxcf\n"), std::string::npos) << values;
        EXPECT_NE(values.find("fileCreator=" + GetProcessUserName() + "\n"), std::string::npos) << values;
        // The versions of the template come from the dictionary's identity parameters.
        EXPECT_EQ(m_provider.askedSoftwareVersion, 0x0567);
    }
}

TEST_F(XmlParameterExport, TheFileHeaderNamesTheFileBehindTheLastSeparatorAndTheUser)
{
    CDxcfParameterExport exporter;
    CEddFileInfo info;
    info.fileName = "kept";
    EXPECT_FALSE(FillFileHeaderInfo(exporter, info, "C:\\a\\b.dxcf", exporter.GetRunningFlag()));  // no provider
    EXPECT_EQ(info.fileName, "kept");
    exporter.SetDescriptionProvider(&m_provider);
    const RunningFlag running{1};
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\Backups\\drive.dxcf", "drive.dxcf"}, {"/tmp/axis.dxaf", "axis.dxaf"}, {"plain.zdc", ""}};
    // A path without a separator gives an empty name, not the whole path. One info object serves
    // all the cases, so each call must replace the name left by the one before.
    for (const auto& entry : cases) {
        ASSERT_TRUE(FillFileHeaderInfo(exporter, info, entry.path, &running));
        EXPECT_EQ(info.fileName, entry.name) << entry.path;
        EXPECT_EQ(info.fileCreator, GetProcessUserName());
        EXPECT_NE(info.fileCreationDate, 0);
    }
    // A stopped run leaves the header as it was.
    const RunningFlag stopped{0};
    // Set again because the last case left the name empty. A stop is no error for this call: it
    // returns true and just does not fill the header.
    info.fileName = "kept";
    ASSERT_TRUE(FillFileHeaderInfo(exporter, info, "other.dxcf", &stopped));
    EXPECT_EQ(info.fileName, "kept");
}

TEST_F(XmlParameterExport, VersionParametersDecideTheTemplateUnlessTheAxisFileFindsThemEmpty)
{
    CParameterDictionary dictionary;
    // Must change before the dictionary is read, since the exports below take the versions from
    // that dictionary. The upper half of 0x00000089 is 0.
    m_wrapper.objects[{0x1018, 3}] = Bytes(0x00000089, 4);  // software version 0
    ReadDictionary(dictionary);
    // The controller file takes the empty version as it is. The axis file turns to the device
    // wrapper instead, and does so for the hardware version too, although the dictionary holds
    // 0x0012 for it.
    const struct {
        bool axis;
        uint16_t software;
    } cases[] = {{false, 0x0000}, {true, 0x0123}};  // 0x0123: the device wrapper's
    for (const auto& entry : cases) {
        std::unique_ptr<CDxcfParameterExport> exporter =
            entry.axis ? std::make_unique<CDxafParameterExport>() : std::make_unique<CDxcfParameterExport>();
        exporter->SetParameterDictionary(&dictionary);
        // software starts at 0xFFFF, so an expected 0 can only have come from the call.
        uint16_t software = 0xFFFF, hardware = 0, number = 0, version = 0;
        ASSERT_TRUE(exporter->SetParameterDevice(&m_pelira));
        ASSERT_TRUE(exporter->GetDeviceVersion(software, hardware, number, version));
        EXPECT_EQ(software, entry.software) << entry.axis;
        EXPECT_EQ(hardware, entry.axis ? 0x6600 : 0x0012) << entry.axis;
    }
}

TEST_F(XmlParameterExport, AConfigurationExportStoppedBeforeWritingStoresNothingAndFails)
{
    CParameterDictionary dictionary;
    ReadDictionary(dictionary);
    CDxcfParameterExport exporter;
    exporter.SetFilterSet(m_filter);
    exporter.SetParameterDictionary(&dictionary);
    // Stopped while the template loads: the run ends as stopped with nothing stored.
    CStopAtFirstText stopper(exporter);
    // The stopper is attached after the description was loaded, so only progress texts of the run
    // itself can trigger it.
    ASSERT_TRUE(Run(exporter, m_pelira, "stopped.dxcf", [&] { exporter.SetProgressCallback(&stopper); }));
    EXPECT_FALSE(fs::exists(m_folder / "stopped.dxcf"));
    // Only the state tells a stop from a failure; the result text is the same for both.
    EXPECT_EQ(exporter.GetEffectiveState(), kProcessStopped);
    EXPECT_EQ(ResultText(exporter), "Failed exporting parameters");
}

TEST_F(XmlParameterExport, TheZdcFileHoldsThePersistentDeviceValuesLimitedToTheirRanges)
{
    CZdcParameterExport exporter;
    // Neither filter nor dictionary is set: this export picks the parameters by their persistent
    // attribute and reads them from the controller itself.
    ASSERT_TRUE(Run(exporter, m_zelta, "servo.zdc"));
    EXPECT_EQ(ResultText(exporter), "Parameters exported");
    const fs::path stored = m_folder / "servo.zdc";
    ASSERT_TRUE(XmllintAccepts(stored));
    const std::string values = ReadBack(stored);
    EXPECT_NE(values.find("P_Current=1234\n"), std::string::npos) << values;
    EXPECT_NE(values.find("P_Speed=-42\n"), std::string::npos) << values;
    // 500 lies above the allowed maximum of 100 and is written as 100, and the run still counts as
    // a success.
    EXPECT_NE(values.find("P_Limited=100\n"), std::string::npos) << values;  // 500 on the device
    EXPECT_EQ(values.find("P_Live"), std::string::npos) << values;         // not persistent
    // P_Current, P_Speed and P_Limited make three; P_Live and the two identity parameters are
    // marked persistent="false" in the description.
    EXPECT_EQ(m_wrapper.reads, 3);                                          // the persistent ones only
}

}  // namespace
}  // namespace arvo::test
