// tests/paramexport/ParameterConversionTest.cpp
// The file conversions run whole: a DCF turned into an XDC and back keeps its objects, values and
// access types, the XDC is well-formed XML, and an Apf turned into a DCF holds the objects that
// the Apf import writes into a simulated controller.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "paramexport/ApfParameterImport.h"
#include "paramexport/CANopenSimSession.h"
#include "paramexport/ExportImportRunSupport.h"
#include "paramexport/ParameterConversion.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramfiles/DcfParameterFile.h"
#include "paramfiles/XmlParamFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// A DCF of one device with a value of every kind a file holds: numbers of each width and sign,
// a string, read-only, constant and write-only objects, a record and an array.
std::string TypesDcf()
{
    return CrLf({"[FileInfo]", "FileName=types.dcf", "FileVersion=1", "FileRevision=2", "EDSVersion=4.0",
                 "Description=Every type", "CreationTime=10:00AM", "CreationDate=12-15-2026", "CreatedBy=Engineer",
                 "ModificationTime=11:00AM", "ModificationDate=12-15-2026", "ModifiedBy=Engineer", "[DeviceInfo]",
                 "VendorName=Test Vendor", "VendorNumber=0x5A17", "ProductName=Test Drive", "ProductNumber=0x6350",
                 "RevisionNumber=0x20000", "OrderCode=T-1", "BaudRate_10=0", "BaudRate_20=0", "BaudRate_50=0",
                 "BaudRate_125=0", "BaudRate_250=1", "BaudRate_500=1", "BaudRate_800=0", "BaudRate_1000=1",
                 "SimpleBootUpMaster=0", "SimpleBootUpSlave=1", "Granularity=8", "DynamicChannelsSupported=0",
                 "GroupMessaging=0", "NrOfRXPDO=4", "NrOfTXPDO=4", "LSS_Supported=1", "[DeviceComissioning]",
                 "NodeID=5", "NodeName=Test Drive", "Baudrate=500", "[Comments]", "Lines=1",
                 "Line1=Software Version:    0x2126", "[MandatoryObjects]", "SupportedObjects=2", "1=0x1000",
                 "2=0x1018", "[1000]", "ParameterName=Device Type", "ObjectType=0x7", "DataType=0x0007",
                 "AccessType=ro", "DefaultValue=0x00020192", "PDOMapping=0", "ParameterValue=0x00020192", "[1018]",
                 "ParameterName=Identity Object", "ObjectType=0x9", "SubNumber=3", "[1018sub0]",
                 "ParameterName=Number of Entries", "ObjectType=0x7", "DataType=0x0005", "AccessType=ro",
                 "DefaultValue=2", "PDOMapping=0", "[1018sub1]", "ParameterName=Vendor Id", "ObjectType=0x7",
                 "DataType=0x0007", "AccessType=ro", "DefaultValue=0x5A17", "PDOMapping=0", "ParameterValue=0x5A17",
                 "[1018sub2]", "ParameterName=Product Code", "ObjectType=0x7", "DataType=0x0007", "AccessType=ro",
                 "DefaultValue=0x6350", "PDOMapping=0", "ParameterValue=0x6350", "[OptionalObjects]",
                 "SupportedObjects=1", "1=0x1008", "[1008]", "ParameterName=Device Name", "ObjectType=0x7",
                 "DataType=0x0009", "AccessType=const", "DefaultValue=Test Drive", "PDOMapping=0",
                 "[ManufacturerObjects]", "SupportedObjects=5", "1=0x2000", "2=0x2005", "3=0x2030", "4=0x2040",
                 "5=0x3001", "[2000]", "ParameterName=Node Id", "ObjectType=0x7", "DataType=0x0005",
                 "AccessType=rw", "DefaultValue=1", "PDOMapping=0", "ParameterValue=5", "[2005]",
                 "ParameterName=Frame Timeout", "ObjectType=0x7", "DataType=0x0006", "AccessType=rw",
                 "LowLimit=0", "HighLimit=1000", "DefaultValue=500", "PDOMapping=0", "ParameterValue=777", "[2030]",
                 "ParameterName=Offset", "ObjectType=0x7", "DataType=0x0004", "AccessType=rw", "DefaultValue=0",
                 "PDOMapping=1", "ParameterValue=-1234567", "[2040]", "ParameterName=Command", "ObjectType=0x7",
                 "DataType=0x0003", "AccessType=wo", "DefaultValue=0", "PDOMapping=0", "[3001]",
                 "ParameterName=Gains", "ObjectType=0x8", "SubNumber=3", "[3001sub0]",
                 "ParameterName=Highest Sub-Index", "ObjectType=0x7", "DataType=0x0005", "AccessType=ro",
                 "DefaultValue=2", "PDOMapping=0", "[3001sub1]", "ParameterName=Gain P", "ObjectType=0x7",
                 "DataType=0x0006", "AccessType=rw", "DefaultValue=100", "PDOMapping=0", "ParameterValue=150",
                 "[3001sub2]", "ParameterName=Gain I", "ObjectType=0x7", "DataType=0x0006", "AccessType=rw",
                 "DefaultValue=20", "PDOMapping=0", "ParameterValue=25"});
}

// Every plain entry of the DCF's dictionary, the members of a structured entry in its place.
std::vector<const CObjectEntry*> DcfEntries(const fs::path& file, CObjectDictionary& dictionary)
{
    CDcfParameterFile dcf;
    dictionary.ShowInternalObjects(true);
    EXPECT_TRUE(dcf.LoadFile(nullptr, file.string(), nullptr)) << file;
    EXPECT_TRUE(dcf.ReadObjectDictionary(nullptr, dictionary, nullptr)) << file;
    std::vector<const CObjectEntry*> entries;
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry->IsClass(kObjectEntryClass)) {
            entries.push_back(static_cast<const CObjectEntry*>(entry.get()));
            continue;
        }
        for (const auto& member : static_cast<const CStructuredObjectEntry&>(*entry).m_members)
            entries.push_back(static_cast<const CObjectEntry*>(member.get()));
    }
    return entries;
}

// What the round trip keeps: "index.sub name|data type|access|value".
std::vector<std::string> DcfObjects(const fs::path& file)
{
    CObjectDictionary dictionary;
    std::vector<std::string> lines;
    for (const CObjectEntry* e : DcfEntries(file, dictionary)) {
        std::string value;
        const bool known = e->GetValueText(value);
        lines.push_back(FormatEntryText("%.4X.%u %s|%u|%u|%s", e->GetIndex(), e->m_subIndex, e->m_parameterName.c_str(),
                                        e->m_dataType, e->m_accessType, known ? value.c_str() : "-"));
    }
    return lines;
}

class ParameterConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs the conversion from the source to the target in the folder; its final state.
    int Convert(CParameterConversion& conversion, const fs::path& source, const std::string& target)
    {
        conversion.SetReportHandling(&m_report);
        conversion.SetDescriptionProvider(&m_descriptions);
        conversion.SetSourceFileName(source.string());
        conversion.SetTargetFileName((m_folder / target).string());
        EXPECT_TRUE(conversion.LoadDeviceDescription());
        CRunRecorder recorder(conversion);
        EXPECT_TRUE(RunToEnd(conversion, recorder));
        return conversion.GetEffectiveState();
    }

    fs::path m_folder = fs::path(testing::TempDir()) / ("conversion-" + std::to_string(::getpid()) + "-" +
                                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    TimeZoneScope m_zone{kCentralEuropeanTz};
    CParameterExportImportReportHandling m_report;
    CFixtureDescriptions m_descriptions;
};

TEST_F(ParameterConversionTest, ADcfTurnedIntoAnXdcAndBackKeepsItsObjectsValuesAndAccessTypes)
{
    const struct {
        const char* name;
        std::string dcf;
    } cases[] = {
        {"every type", TypesDcf()},
        {"a whole EDS", ReadFixture("Arvo2.eds")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path original = Write("original.dcf", c.dcf);
        CDcfToXdcParameterConversion toXdc;
        ASSERT_EQ(Convert(toXdc, original, "converted.xdc"), kProcessSucceeded);
        EXPECT_TRUE(XmllintAccepts(m_folder / "converted.xdc"));
        EXPECT_EQ(toXdc.GetNetworkName(), "");
        CXdcToDcfParameterConversion back;
        ASSERT_EQ(Convert(back, m_folder / "converted.xdc", "back.dcf"), kProcessSucceeded);

        const std::vector<std::string> objects = DcfObjects(original);
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(DcfObjects(m_folder / "back.dcf"), objects);
        uint32_t code = 0;
        EXPECT_FALSE(m_report.GetFirstObjectErrorCode(code));
    }
}

TEST_F(ParameterConversionTest, TheDeviceAndFileInformationTravelWithTheObjects)
{
    CDcfToXdcParameterConversion toXdc;
    ASSERT_EQ(Convert(toXdc, Write("types.dcf", TypesDcf()), "types.xdc"), kProcessSucceeded);
    CXdcToDcfParameterConversion back;
    ASSERT_EQ(Convert(back, m_folder / "types.xdc", "back.dcf"), kProcessSucceeded);

    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, (m_folder / "back.dcf").string(), nullptr));
    CDeviceInfo device;
    ASSERT_TRUE(dcf.ReadDeviceInfo(nullptr, device, nullptr));
    EXPECT_EQ(device.VendorName, "Test Vendor");
    EXPECT_EQ(device.ProductName, "Test Drive");
    EXPECT_EQ(device.VendorNumber, 0x5A17u);
    EXPECT_TRUE(device.HasBaudrate(500));
    CFileInfo file;
    ASSERT_TRUE(dcf.ReadFileInfo(nullptr, file, nullptr));
    EXPECT_EQ(file.FileName, "back.dcf");
    EXPECT_EQ(file.CreatedBy, "Engineer");
    // An XDC keeps the description as its comment, which its readers leave alone.
    std::ifstream xdc(m_folder / "types.xdc");
    const std::string text{std::istreambuf_iterator<char>(xdc), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("comment=\"Every type\""), std::string::npos);
    CDeviceCommissioning commissioning;
    ASSERT_TRUE(dcf.ReadDeviceCommissioning(nullptr, commissioning, nullptr));
    EXPECT_EQ(commissioning.NodeID, 5);
    EXPECT_EQ(commissioning.Baudrate, 500u);
}

TEST_F(ParameterConversionTest, TheManagerSelectsAndRunsTheConversionByBothExtensions)
{
    const fs::path source = Write("types.dcf", TypesDcf());
    CParameterExportImportManager manager;
    ASSERT_TRUE(manager.InitFactory("ARVO2 P", ""));
    ASSERT_TRUE(manager.StartConversion(source.string(), (m_folder / "types.XDC").string(), false));
    bool success = false;
    ASSERT_TRUE(manager.WaitForProcess(success));
    EXPECT_TRUE(success);
    bool result = false;
    uint32_t code = 1;
    ASSERT_TRUE(manager.GetResult(result, code));
    EXPECT_TRUE(result);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(XmllintAccepts(m_folder / "types.XDC"));
    EXPECT_FALSE(manager.StartConversion(source.string(), (m_folder / "types.apf").string(), false));
}

TEST_F(ParameterConversionTest, AFileThatCannotBeReadEndsFailedWithAFileErrorAndWritesNothing)
{
    const struct {
        const char* name;
        std::string source;  // a file name in the folder; empty: none is written
        std::string text;
    } cases[] = {
        {"missing", "", ""},
        {"not a DCF", "broken.dcf", "[Comments\r\nLine1=x\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_report.Reset();
        const fs::path source = c.source.empty() ? m_folder / "none.dcf" : Write(c.source, c.text);
        CDcfToXdcParameterConversion conversion;
        EXPECT_EQ(Convert(conversion, source, "out.xdc"), kProcessFailed);
        EXPECT_FALSE(fs::exists(m_folder / "out.xdc"));
        bool result = true;
        uint32_t code = 0;
        ASSERT_TRUE(conversion.GetResult(result, code));
        EXPECT_FALSE(result);
        EXPECT_EQ(code, CParameterProcessBase::k_ErrorBadParameter) << "a file error";
    }
}

TEST_F(ParameterConversionTest, AStoppedConversionEndsStoppedAndWithoutFileNamesNoneStarts)
{
    std::string title;
    ASSERT_TRUE(CParameterConversion::GetReportTitle(title));
    EXPECT_EQ(title, "Parameter Conversion Report");
    CXdcToDcfParameterConversion withoutNames;
    ASSERT_TRUE(withoutNames.Start());
    ASSERT_TRUE(withoutNames.WaitForRunEnd(std::chrono::seconds(10)));
    withoutNames.Stop();
    EXPECT_EQ(withoutNames.GetEffectiveState(), kProcessFailed);

    CDcfToXdcParameterConversion stopped;
    stopped.SetReportHandling(&m_report);
    stopped.SetSourceFileName(Write("types.dcf", TypesDcf()).string());
    stopped.SetTargetFileName((m_folder / "stopped.xdc").string());
    CRunRecorder recorder(stopped);
    recorder.onProgressText = [&stopped](const std::string&) { stopped.Stop(); };
    ASSERT_TRUE(RunToEnd(stopped, recorder));
    EXPECT_EQ(stopped.GetEffectiveState(), kProcessStopped);
    EXPECT_FALSE(fs::exists(m_folder / "stopped.xdc"));
}

// ---- Apf to DCF against the simulated controller -----------------------------------------------

constexpr char k_ApfRecords[] = "(0x2005, 'Value', 6, '777'), (0x2006, 'Value', 6, '888'), (0x6081, 'Value', 7, '4321')";

const SSimLink k_ParameterConversionArvo2OnRs232{"VAVAD 2", "ARVO2", "DRAVO_RS232", "RS232", ESimModel::Arvo2};

// The writable objects of a DCF with a value of at most four bytes, as a device's expedited writes.
std::vector<std::string> WritableValues(const fs::path& file)
{
    CObjectDictionary dictionary;
    std::vector<std::string> writes;
    for (const CObjectEntry* e : DcfEntries(file, dictionary)) {
        if (e->IsWritable() && !e->GetValueBytes().empty() && e->GetValueBytes().size() <= 4)
            writes.push_back(WriteText(e->GetIndex(), e->m_subIndex, LittleEndian(e->GetValueBytes())));
    }
    std::sort(writes.begin(), writes.end());
    return writes;
}

TEST_F(ParameterConversionTest, AnApfTurnedIntoADcfHoldsTheObjectsTheApfImportWritesToTheController)
{
    const fs::path apf = m_folder / "arvo2.apf";
    ASSERT_EQ(RunPython(m_folder, ApfWriter(k_ApfRecords), "'" + apf.string() + "'").status, 0);
    m_descriptions.m_text = ReadFixture("Arvo2.eds");

    CFamilySimSession session;
    session.Open(k_ParameterConversionArvo2OnRs232);
    ASSERT_FALSE(HasFatalFailure());
    CApfParameterImport import;
    import.SetDescriptionProvider(&m_descriptions);
    import.SetReportHandling(&session.Report());
    ASSERT_TRUE(import.SetParameterDevice(&session.Device()));
    import.SetSourceFileName(apf.string());
    ASSERT_TRUE(import.LoadDeviceDescription());
    session.Journal().Clear();
    CRunRecorder importRun(import);
    ASSERT_TRUE(RunToEnd(import, importRun));
    ASSERT_EQ(import.GetEffectiveState(), kProcessSucceeded);
    std::vector<std::string> written = session.Writes();
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    session.Close();

    CApfToDcfParameterConversion conversion;
    ASSERT_EQ(Convert(conversion, apf, "arvo2.dcf"), kProcessSucceeded);
    EXPECT_EQ(m_descriptions.m_versions, (std::vector<uint16_t>{0x2126, 0x6350, 0, 0})) << "the Apf's own version";
    const std::vector<std::string> held = WritableValues(m_folder / "arvo2.dcf");
    for (const char* value : {"2005.0=309", "2006.0=378", "6081.0=10E1"})
        EXPECT_NE(std::find(held.begin(), held.end(), value), held.end()) << value;
    // Every object the import wrote is in the DCF with the value written; the store order and the
    // fault reset after it are the import's own commands, not parameters.
    for (const std::string& write : written) {
        if (write.rfind("1010.", 0) == 0 || write.rfind("6040.", 0) == 0)
            continue;
        EXPECT_NE(std::find(held.begin(), held.end(), write), held.end()) << write;
    }

    CFileInfo file;
    CDcfParameterFile dcf;
    ASSERT_TRUE(dcf.LoadFile(nullptr, (m_folder / "arvo2.dcf").string(), nullptr));
    ASSERT_TRUE(dcf.ReadFileInfo(nullptr, file, nullptr));
    EXPECT_EQ(file.Description, "Apf for the test");
    EXPECT_EQ(file.CreatedBy, "Engineer");
    EXPECT_EQ(file.FileName, "arvo2.dcf");
}

TEST_F(ParameterConversionTest, AnApfWithoutADefaultDcfDoesNotStart)
{
    const fs::path apf = m_folder / "arvo2.apf";
    ASSERT_EQ(RunPython(m_folder, ApfWriter(k_ApfRecords), "'" + apf.string() + "'").status, 0);
    CApfToDcfParameterConversion conversion;
    conversion.SetDescriptionProvider(&m_descriptions);  // it has no text
    conversion.SetSourceFileName(apf.string());
    EXPECT_FALSE(conversion.LoadDeviceDescription());
    conversion.SetSourceFileName((m_folder / "none.apf").string());
    m_descriptions.m_text = ReadFixture("Arvo2.eds");
    EXPECT_FALSE(conversion.LoadDeviceDescription()) << "no Apf to take the version from";
}

}  // namespace
}  // namespace arvo::test
