// tests/paramexport/XmlParameterImportTest.cpp
// The imports of the XML parameter files against an in-memory controller: a ZELTA device
// configuration converted, checked against the digital inputs and written (and what a failure at
// each step leaves on the device), and a PELIRA controller's dictionary taken through its
// controller configuration file and written back, only where the description allows writing.

#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/DxcfParameterExport.h"
#include "paramexport/ExportImportRunSupport.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/XmlParameterImport.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace arvo::test {
namespace {

namespace fs = std::filesystem;

// A family device as the factory will make it, for the kind tests of the imports.
class CNamedDevice : public CCANopenParameterDevice {
public:
    // The class name is all that separates a PELIRA from a ZELTA device here, and the imports
    // accept or refuse a device by it.
    explicit CNamedDevice(const char* className)
    {
        PutClassName(className);
        SetPause({});
    }
};

// A converter from the file's firmware to the device's that cannot rewrite a parameter dictionary.
class CObjectOnlyConverter : public CParameterDataConverter {
public:
    // Covers the step between 0x0100 and 0x0200 but overrides nothing, so a device at 0x0200 has a
    // converter for a file of 0x0100 and the conversion of the file's dictionary fails all the
    // same.
    CObjectOnlyConverter() : CParameterDataConverter(0x0100, 0x0200, k_BothWays) {}
};

// Index, subindex and value are written as decimal text: 0x2001 with subindex 0 becomes index 8193
// and the id P8193_0. Unlike the PELIRA description below, the element carries an actualValue, the
// one the import is to write.
std::string ZdcParameter(unsigned index, unsigned subIndex, const char* type, uint64_t value)
{
    return "<parameter uniqueID=\"P" + std::to_string(index) + "_" + std::to_string(subIndex) +
           "\" persistent=\"true\"><index>" + std::to_string(index) + "</index><subIndex>" +
           std::to_string(subIndex) + "</subIndex><dataType><type>" + type +
           "</type></dataType><access>rw</access><actualValue>" + std::to_string(value) +
           "</actualValue></parameter>";
}

// The defaults describe a complete file in which no input enables, so {} stands for the import
// that asks nothing. The tests fill the members by position, so their order must not change.
struct SZdcFile {
    // For example, 0x00000100 has a 1 in nibble 2 and so makes input 3 an enabling one.
    uint32_t functions = 0;  // 0x4121: nibble k in 1..3 lets input k+1 enable
    bool versions = true;
    bool configuration = true;  // 0x4122/2 in the file
};

// Without versions the DeviceIdentity element stays in the file but is empty. The file carries
// 0x2001 with 1234 in every variant, and by that value the tests see whether it reached the
// device.
std::string ZdcText(const SZdcFile& file)
{
    // The conditional yields a plain char pointer, and + cannot join two of those; wrapping it in
    // std::string makes the concatenation possible.
    return "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileBody><DeviceIdentity>" +
           std::string(file.versions ? "<version versionType=\"SW\">0x0100</version>"
                                       "<version versionType=\"HW\">0x0012</version>"
                                     : "") +
           "</DeviceIdentity><ApplicationProcess><dataTypeList/><parameterList>" +
           ZdcParameter(0x4120, 0, "UDINT", 0) + ZdcParameter(0x4121, 0, "UDINT", file.functions) +
           (file.configuration ? ZdcParameter(0x4122, 2, "UINT", 0x33) : std::string()) +
           ZdcParameter(0x2001, 0, "UINT", 1234) +
           "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

// Lowest byte first: 0x33 in two bytes is 33 00. The count must stay at 8 or below, or the shift
// would reach the width of the value.
std::vector<uint8_t> XmlParameterImportBytes(uint64_t value, size_t count)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

// The controller and the report object live in this base, so they outlive the devices of the
// derived fixtures, which are given their addresses.
class XmlImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test programs running at the same time apart.
        m_folder = fs::temp_directory_path() /
                   ("arvo_xml_import_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The handler installed by Answer refers to this fixture, so it must be replaced before
        // the fixture is destroyed.
        SetMessageDialogHandler(m_previous);
        fs::remove_all(m_folder);
    }
    void Use(CParameterDevice& device)
    {
        device.SetCommunication(&m_wrapper);
        device.SetReportHandling(&m_report);
    }
    // Prepares the import as the manager does and runs it once; false when it could not start.
    bool Run(CParameterImport& process, CParameterDevice& device, const fs::path& source)
    {
        process.SetReportHandling(&m_report);
        // Stays null for the ZDC imports, whose preparation succeeds without a provider; the
        // PELIRA fixture sets it.
        process.SetDescriptionProvider(m_provider);
        process.SetSourceFileName(source.string());
        // Stops at the first step that refuses. Getting past this line says only that the run
        // ended within ten seconds; whether it succeeded has to be asked from the state.
        if (!process.SetParameterDevice(&device) || !process.LoadDeviceDescription() || !process.Start() ||
            !process.WaitForRunEnd(std::chrono::seconds(10)))
            return false;
        // The state and the result text stay readable after this call, and the tests look at them
        // only then.
        process.Stop();  // joins the ended worker
        return true;
    }
    // The unnamed stream is closed at the end of the statement, so the import finds the complete
    // text.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Answers the warnings with the buttons in turn (the dialog's default once they run out);
    // the hook runs before each answer.
    void Answer(std::vector<int> buttons, std::function<void()> hook = {})
    {
        // Buttons and hook are captured by value, because the warnings come after Answer has
        // returned. The handler that was in place is kept in m_previous to be put back later.
        m_previous = SetMessageDialogHandler([this, buttons, hook](int, const MessageDialogText& text) {
            m_warnings.push_back(text.lines[0]);
            if (hook)
                hook();
            // The warning was added above, so the count is already 1 for the first one. With {OK,
            // Cancel} the first warning gets buttons[0], the second buttons[1], and a third would
            // get the dialog's default.
            return m_warnings.size() <= buttons.size() ? buttons[m_warnings.size() - 1] : text.defaultButton;
        });
    }

    fs::path m_folder;
    CFakeExportImportWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    IParameterDescriptionProvider* m_provider = nullptr;
    std::vector<std::string> m_warnings;
    MessageDialogHandler m_previous;
};

class ZdcImport : public XmlImportTest {
protected:
    void SetUp() override
    {
        XmlImportTest::SetUp();
        Use(m_zelta);
        m_wrapper.softwareVersion = 0x0100;  // as the file: nothing to convert
        // Bit 2 of 0x04 belongs to input 3. Whether an active input matters depends on what the
        // file's 0x4121 lets it do.
        m_wrapper.objects[{0x3012, 0}] = {0x04};  // input 3 active
        m_wrapper.objects[{0x2003, 1}] = {0};
        m_wrapper.objects[{0x2000, 0}] = {0};
        m_wrapper.objects[{0x4122, 2}] = XmlParameterImportBytes(5, 2);  // the device's own value
        // Differs from the file's 1234, so the value shows whether the file was written.
        m_wrapper.objects[{0x2001, 0}] = XmlParameterImportBytes(1, 2);
    }
    // The writes beyond those of the input test itself.
    std::vector<std::string> OtherWrites() const
    {
        std::vector<std::string> other;
        for (const std::string& write : m_wrapper.writes) {
            // Writes are recorded as index.subindex=value with the index in hex, such as 4122.2=0.
            // With position 0, rfind can match only at the start, so this asks whether the text
            // begins with the prefix.
            if (write.rfind("2000.0=", 0) != 0)
                other.push_back(write);
        }
        return other;
    }

    CNamedDevice m_zelta{"CZeltaParameterDevice"};
};

TEST_F(ZdcImport, SafeInputsLetTheFileBeWrittenWithTheConfigurationHeldAtZeroFirst)
{
    // Input 3 is active, but with functions at 0 no input can enable, so no warning may appear.
    Write(m_folder / "servo.zdc", ZdcText({}));
    CZdcParameterImport process;
    ASSERT_TRUE(Run(process, m_zelta, m_folder / "servo.zdc"));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(LastResultText(process), "Parameters imported");
    EXPECT_TRUE(m_warnings.empty());
    const std::vector<std::string> writes = OtherWrites();
    // ASSERT ends the test here if the list is too short, before the elements are indexed.
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[0], "4122.2=0");  // the check's hold
    EXPECT_EQ(writes[1], "4122.2=0");  // again after the restore
    // The key is built with make_pair because the preprocessor would split the macro's arguments
    // at a comma inside braces; inside parentheses it does not.
    EXPECT_EQ(m_wrapper.objects[std::make_pair(uint16_t(0x2001), uint8_t(0))], XmlParameterImportBytes(1234, 2));
    // The zero is temporary: at the end the object holds the file's 0x33, neither 0 nor the
    // device's former 5.
    EXPECT_EQ(m_wrapper.objects[std::make_pair(uint16_t(0x4122), uint8_t(2))], XmlParameterImportBytes(0x33, 2));
}

TEST_F(ZdcImport, TheInputWarningDecidesWhetherTheFileIsWritten)
{
    // In the cases with 0x00000100 the active input 3 is also an enabling one. Cancel refuses the
    // import at once, while OK has the inputs checked again, so inputs that have not changed bring
    // a second warning. If the inputs cannot be read there is a warning even with functions at 0,
    // and the dialog's default answer refuses.
    const struct {
        const char* name;
        uint32_t functions;
        std::vector<int> answers;
        bool inputsBecomeSafe;  // on the first warning
        bool unreadableInputs;
        // With 0x02 in 0x2003/1 the controller counts as not enabled by the test, so input 3 gives
        // no warning although the file lets it enable.
        uint8_t enableState;
        bool imported;
        size_t warnings;
    } cases[] = {
        {"no input enables", 0x00000000, {}, false, false, 0, true, 0},
        {"input 3 enables, Cancel", 0x00000100, {kButtonCancel}, false, false, 0, false, 1},
        {"input 3 enables, OK then Cancel", 0x00000100, {kButtonOk, kButtonCancel}, false, false, 0, false, 2},
        {"input 3 enables, made safe, OK", 0x00000100, {kButtonOk}, true, false, 0, true, 1},
        {"the controller stays disabled", 0x00000100, {}, false, false, 0x02, true, 0},
        {"unreadable inputs, unanswered", 0x00000000, {}, false, true, 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one controller, and an earlier case may have imported the file or erased
        // an object, so the state is set up anew for each.
        m_warnings.clear();
        m_wrapper.writes.clear();
        m_wrapper.objects[{0x3012, 0}] = {0x04};
        m_wrapper.objects[{0x4122, 2}] = XmlParameterImportBytes(5, 2);
        m_wrapper.objects[{0x2001, 0}] = XmlParameterImportBytes(1, 2);
        m_wrapper.objects[{0x2003, 1}] = {c.enableState};
        if (c.unreadableInputs)
            m_wrapper.objects.erase({0x3012, 0});
        // The hook clears the inputs while the warning is open. The check after OK then finds no
        // active input and the import goes on, which is why that case expects one warning and
        // success.
        Answer(c.answers, [this, &c] {
            if (c.inputsBecomeSafe)
                m_wrapper.objects[{0x3012, 0}] = {0};
        });
        Write(m_folder / "servo.zdc", ZdcText({c.functions}));
        CZdcParameterImport process;
        ASSERT_TRUE(Run(process, m_zelta, m_folder / "servo.zdc"));
        EXPECT_EQ(process.GetEffectiveState(), c.imported ? kProcessSucceeded : kProcessFailed);
        EXPECT_EQ(LastResultText(process), c.imported ? "Parameters imported" : "Failed importing parameters");
        EXPECT_EQ(m_warnings.size(), c.warnings);
        // Functions 0x00000100 and input state 0x04 meet at input 3, and the text must name that
        // one. For unreadable inputs the text is not compared.
        if (c.warnings > 0 && !c.unreadableInputs) {
            EXPECT_EQ(m_warnings.front(), "- Digital Input 3");
        }
        const auto value = m_wrapper.objects[std::make_pair(uint16_t(0x2001), uint8_t(0))];
        // 1 was on the device before the run, 1234 is in the file.
        EXPECT_EQ(value, XmlParameterImportBytes(c.imported ? 1234 : 1, 2));
        if (!c.imported) {
            // Cancelled: 0x4122/2 is back at the device's own value, nothing else was written.
            EXPECT_EQ(OtherWrites(), (std::vector<std::string>{"4122.2=0", "4122.2=5"}));
        }
        // Needed inside the loop: otherwise the next Answer would keep this case's handler as the
        // previous one, and TearDown would install a handler that refers to locals of a finished
        // test.
        SetMessageDialogHandler(m_previous);
    }
}

TEST_F(ZdcImport, AFileThatCannotBeReadOrConvertedLeavesTheDeviceUntouched)
{
    // text selects the source: null leaves no file, an empty text stands for the file built from
    // the SZdcFile member, and anything else is written as it is.
    const struct {
        const char* name;
        const char* text;  // null: no file
        SZdcFile file;
        uint16_t deviceVersion;
        const char* processError;
    } cases[] = {
        {"missing file", nullptr, {}, 0x0100, nullptr},
        {"not XML", "<ProfileContainer>", {}, 0x0100, nullptr},
        {"no versions", "", {0, false, true}, 0x0100, nullptr},
        {"no input configuration", "", {0, true, false}, 0x0100, nullptr},
        {"converter without a dictionary operation", "", {}, 0x0200, "Failed Converting Parameters! (software version 0x0100 of the file into 0x0200 of the device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The converter matters only in the last case. In the others the device is at 0x0100, or
        // the file is refused before its version could be compared.
        CNamedDevice zelta("CZeltaParameterDevice");
        zelta.AddDataConverter(std::make_unique<CObjectOnlyConverter>());
        Use(zelta);
        m_wrapper.writes.clear();
        m_wrapper.softwareVersion = c.deviceVersion;
        const fs::path source = m_folder / "servo.zdc";
        // The path is the same for all cases, so the file of the case before has to go. Removing a
        // file that is not there is no error.
        fs::remove(source);
        if (c.text != nullptr)
            Write(source, *c.text != '\0' ? std::string(c.text) : ZdcText(c.file));
        CZdcParameterImport process;
        // True is right even for these files: they are refused during the run, not while it is
        // prepared.
        ASSERT_TRUE(Run(process, zelta, source));
        EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
        EXPECT_EQ(LastResultText(process), "Failed importing parameters");
        // gtest evaluates the streamed part only when the expectation fails, and then the list has
        // a first element, so front() is not called on an empty list.
        EXPECT_TRUE(m_wrapper.writes.empty()) << m_wrapper.writes.front();
        // Each is a file the device cannot take: refused as one, whatever step found it.
        bool result = true;
        uint32_t code = 0;
        EXPECT_TRUE(process.GetResult(result, code));
        EXPECT_EQ(code, CParameterProcessBase::k_ErrorBadParameter) << std::hex << code;
        // Only the conversion case names a text to look for in the report: it must give both
        // versions, the file's 0x0100 and the device's 0x0200.
        if (c.processError != nullptr) {
            std::string report;
            ASSERT_TRUE(m_report.BuildTextReport(report));
            EXPECT_NE(report.find(c.processError), std::string::npos) << report;
        }
    }
}

TEST_F(ZdcImport, OnlyAZeltaDeviceIsTaken)
{
    CNamedDevice pelira("CPeliraParameterDevice");
    CZdcParameterImport zdc;
    EXPECT_FALSE(zdc.SetParameterDevice(&pelira));
    EXPECT_FALSE(zdc.SetParameterDevice(nullptr));
    // The two refusals before must not spoil the import: it still takes a fitting device
    // afterwards.
    EXPECT_TRUE(zdc.SetParameterDevice(&m_zelta));
    CDxcfParameterImport dxcf;
    EXPECT_FALSE(dxcf.SetParameterDevice(&m_zelta));
    EXPECT_TRUE(dxcf.SetParameterDevice(&pelira));
}

// The PELIRA controller's description: the identity parameters, two writable backup parameters
// and one the controller only lets be read.
std::string PeliraParameter(const std::string& uniqueID, const std::string& index, const std::string& flags,
                            const char* access)
{
    // Flags and access are separate arguments, which makes the combination of P_Fixed possible:
    // part of the backup, yet not writable.
    return "<parameter uniqueID=\"" + uniqueID + "\" persistent=\"true\"><index>" + index +
           "</index><subIndex>0</subIndex><label lang=\"en\">" + uniqueID +
           "</label><dataType><type>UINT</type></dataType><flagsIDRef uniqueIDRef=\"" + flags + "\"/><access>" +
           access + "</access><defaultValue>7</defaultValue></parameter>";
}

std::string PeliraDescription()
{
    // P_Fixed uses F_RB, with Backup 1 and access ro, so it can go into the dictionary and the
    // file but must not be written back. The default of 7 differs from every value the tests put
    // on the controller.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ProfileContainer><Profile><ProfileHeader>"
           "<ProfileName>Drive</ProfileName></ProfileHeader><ProfileBody fileCreator=\"maker\" "
           "fileName=\"drive.xdd\" fileCreationDate=\"01.02.2020\"><DeviceIdentity>"
           "<version versionType=\"SW\">0x0567</version><version versionType=\"HW\">0x0012</version>"
           "</DeviceIdentity><ApplicationProcess><dataTypeList/><templateList>"
           "<flags uniqueID=\"F_B\"><Access>rw</Access><Backup>1</Backup></flags>"
           "<flags uniqueID=\"F_RB\"><Access>ro</Access><Backup>1</Backup></flags>"
           "<flags uniqueID=\"F_R\"><Access>ro</Access><Backup>0</Backup></flags></templateList><parameterList>"
           "<parameter uniqueID=\"PARAM_ProductCode\" persistent=\"false\"><index>0x1018</index><subIndex>2"
           "</subIndex><label lang=\"en\">P</label><dataType><type>UDINT</type></dataType><flagsIDRef "
           "uniqueIDRef=\"F_R\"/><access>ro</access><defaultValue>0</defaultValue></parameter>"
           "<parameter uniqueID=\"PARAM_RevisionNumber\" persistent=\"false\"><index>0x1018</index><subIndex>3"
           "</subIndex><label lang=\"en\">R</label><dataType><type>UDINT</type></dataType><flagsIDRef "
           "uniqueIDRef=\"F_R\"/><access>ro</access><defaultValue>0</defaultValue></parameter>" +
           PeliraParameter("P_Current", "0x2001", "F_B", "rw") + PeliraParameter("P_Speed", "0x2002", "F_B", "rw") +
           PeliraParameter("P_Fixed", "0x2005", "F_RB", "ro") +
           "</parameterList></ApplicationProcess></ProfileBody></Profile></ProfileContainer>\n";
}

class CPeliraDescription : public IParameterDescriptionProvider {
public:
    // The versions are ignored, so exports and imports get the same description and agree on ids
    // and access.
    bool ProvideDeviceDescription(uint16_t, uint16_t, uint16_t, uint16_t, CMemFile& file) override
    {
        const std::string text = PeliraDescription();
        return file.Write(text.data(), text.size());
    }
    bool GetCreatedByText(std::string& text) const override { return text = "tool", true; }
    bool GetDescriptionText(std::string& text) const override { return text = "backup", true; }
};

class PeliraImport : public XmlImportTest {
protected:
    void SetUp() override
    {
        XmlImportTest::SetUp();
        // Run passes this on to each import; without a provider the dictionary import cannot load
        // its description.
        m_provider = &m_description;
        Use(m_pelira);
        m_wrapper.objects[{0x1018, 2}] = XmlParameterImportBytes(0x00120034, 4);
        m_wrapper.objects[{0x1018, 3}] = XmlParameterImportBytes(0x05670089, 4);
        m_wrapper.objects[{0x2001, 0}] = XmlParameterImportBytes(1234, 2);
        m_wrapper.objects[{0x2002, 0}] = XmlParameterImportBytes(4321, 2);
        m_wrapper.objects[{0x2005, 0}] = XmlParameterImportBytes(99, 2);
        // P_Fixed is named in the filter too, so if the import leaves it alone, the reason is its
        // access and not the filter.
        m_filter.AddObject("P_Current", 0x2001, 0);
        m_filter.AddObject("P_Speed", 0x2002, 0);
        m_filter.AddObject("P_Fixed", 0x2005, 0);
    }
    // Looks straight into the fake controller's objects, without going through a device; the three
    // parameters all have subindex 0.
    uint64_t Value(uint16_t index) { return LittleEndian(m_wrapper.objects[{index, 0}]); }

    CPeliraDescription m_description;
    CNamedDevice m_pelira{"CPeliraParameterDevice"};
    CParameterFilter m_filter;
};

TEST_F(PeliraImport, TheDictionaryGoesThroughItsConfigurationFileAndBackIntoTheWritableParameters)
{
    // Read from the controller, then written into its configuration file.
    CParameterDictionary read;
    {
        CParameterDictionaryParameterExport exporter;
        exporter.SetFilterSet(m_filter);
        exporter.SetReportHandling(&m_report);
        exporter.SetDescriptionProvider(&m_description);
        ASSERT_TRUE(exporter.SetParameterDevice(&m_pelira) && exporter.LoadDeviceDescription() && exporter.Start() &&
                    exporter.WaitForRunEnd(std::chrono::seconds(10)));
        // The end of the run says nothing about its outcome, so success is asserted separately;
        // the file step below relies on a complete dictionary.
        ASSERT_EQ(exporter.GetEffectiveState(), kProcessSucceeded);
        CParameterDictionary* out = &read;
        ASSERT_TRUE(exporter.GetParameterDictionary(out));
    }
    const fs::path file = m_folder / "drive.dxcf";
    {
        CDxcfParameterExport exporter;
        exporter.SetFilterSet(m_filter);
        // This dictionary, and not the controller, supplies the values for the file.
        exporter.SetParameterDictionary(&read);
        exporter.SetReportHandling(&m_report);
        exporter.SetDescriptionProvider(&m_description);
        exporter.SetTargetFileName(file.string());
        ASSERT_TRUE(exporter.SetParameterDevice(&m_pelira) && exporter.LoadDeviceDescription() && exporter.Start() &&
                    exporter.WaitForRunEnd(std::chrono::seconds(10)));
        ASSERT_EQ(exporter.GetEffectiveState(), kProcessSucceeded);
    }
    ASSERT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);

    // The configuration file read back without touching the controller.
    m_wrapper.objects[{0x2001, 0}] = XmlParameterImportBytes(1, 2);
    // The controller now holds 1, 2 and 3 while the file holds 1234, 4321 and 99, so each value
    // checked at the end shows where it came from.
    m_wrapper.objects[{0x2002, 0}] = XmlParameterImportBytes(2, 2);
    m_wrapper.objects[{0x2005, 0}] = XmlParameterImportBytes(3, 2);
    m_wrapper.writes.clear();
    // The exports above have already read from the controller, so the count is compared with this
    // saved one and not with zero.
    const int readsBefore = m_wrapper.reads;
    CDxcfParameterImport dxcf;
    ASSERT_TRUE(Run(dxcf, m_pelira, file));
    EXPECT_EQ(dxcf.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(LastResultText(dxcf), "Parameters imported");
    EXPECT_EQ(m_wrapper.reads, readsBefore);
    EXPECT_TRUE(m_wrapper.writes.empty());
    CParameterDictionary fromFile;
    CParameterDictionary* out = &fromFile;
    ASSERT_TRUE(dxcf.GetParameterDictionary(out));

    // Written back: the writable parameters only, then stored.
    CParameterDictionaryParameterImport import;
    import.SetFilterSet(m_filter);
    ASSERT_TRUE(import.SetParameterDictionary(&fromFile));
    // No source file is named, since the values come from the dictionary set above.
    ASSERT_TRUE(Run(import, m_pelira, ""));
    EXPECT_EQ(import.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(LastResultText(import), "Parameters imported");
    EXPECT_EQ(Value(0x2001), 1234u);
    EXPECT_EQ(Value(0x2002), 4321u);
    // The file carries 99 for it and the filter names it, so the 3 set above survives only because
    // the description gives ro access.
    EXPECT_EQ(Value(0x2005), 3u);  // read-only on the controller: not written
}

TEST_F(PeliraImport, AConfigurationFileThatCannotBeReadFailsTheImport)
{
    // The null pointer is cast so that both list elements have the same type. The second text is
    // an unfinished start tag, which no XML parser can accept.
    for (const char* text : {static_cast<const char*>(nullptr), "<ProfileContainer"}) {
        SCOPED_TRACE(text != nullptr ? text : "missing");
        const fs::path file = m_folder / "drive.dxaf";
        fs::remove(file);
        if (text != nullptr)
            Write(file, text);
        CDxafParameterImport dxaf;
        // A missing or broken file does not stop the preparation; it has to show in the state and
        // the result text of the run.
        ASSERT_TRUE(Run(dxaf, m_pelira, file));
        EXPECT_EQ(dxaf.GetEffectiveState(), kProcessFailed);
        EXPECT_EQ(LastResultText(dxaf), "Failed importing parameters");
        EXPECT_TRUE(m_wrapper.writes.empty());
    }
}

TEST_F(PeliraImport, TheDictionaryImportNeedsTheControllersDescription)
{
    m_provider = nullptr;
    CParameterDictionaryParameterImport import;
    import.SetReportHandling(&m_report);
    // The device is accepted first, so the refusal that follows comes from the missing provider
    // alone.
    ASSERT_TRUE(import.SetParameterDevice(&m_pelira));
    EXPECT_FALSE(import.LoadDeviceDescription());
}

}  // namespace
}  // namespace arvo::test
