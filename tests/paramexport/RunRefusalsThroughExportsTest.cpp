// tests/paramexport/RunRefusalsThroughExportsTest.cpp
//
// Why an import or export failed, as a host without dialogs or message boxes learns it: through
// VCS_ImportParameter and VCS_ExportParameter against a simulated ARVO4 on a pseudo-terminal,
// with every trace level and type on. A file the library refuses fails with the code of its
// refusal and one "Error" line that gives the reason, and leaves the device as it was; a device
// that stops answering fails with the device's code, never with that of a refused file.

#include "paramexport/ExportImportRunSupport.h"
#include "platform/DebugOutput.h"
#include "sim/Arvo4Device.h"
#include "sim/SimulatedDevice.h"
#include "support/Arvo4AxisConfiguration.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLogCapture.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_RefusalNode = 1;
constexpr uint16_t k_RefusalWatched = 0x6081;  // a value every exported DCF configures
constexpr const char* k_ErrorLine = "|Error|P:";
constexpr const char* k_RunLevel = "|ParameterExportImport|";

std::string RefusalFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text with its first `from` replaced; the text unchanged when it has none.
std::string WithReplaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A DCF of the object lists given and one object, 0x1000, in the mandatory list.
std::string DcfOfOneObject(bool allLists)
{
    std::string text = "[FileInfo]\r\nFileName=one.dcf\r\n\r\n[MandatoryObjects]\r\nSupportedObjects=1\r\n1=0x1000\r\n\r\n";
    if (allLists)
        text += "[OptionalObjects]\r\nSupportedObjects=0\r\n\r\n[ManufacturerObjects]\r\nSupportedObjects=0\r\n\r\n";
    return text + "[1000]\r\nParameterName=Device type\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n"
                  "DefaultValue=0\r\nPDOMapping=0\r\n";
}

// Passes every line on to the sink it replaced, and runs an action once, on the first line that
// holds a text: the trace line a layer writes before its command goes out.
class CRefusalTriggerSink : public IDebugOutputSink {
public:
    CRefusalTriggerSink(std::string text, std::function<void()> action)
        : m_text(std::move(text)), m_action(std::move(action))
    {}
    void Install() { m_next = InstallDebugOutputSink(std::shared_ptr<IDebugOutputSink>(this, [](auto*) {})); }
    void Remove() { InstallDebugOutputSink(m_next); }
    void Write(std::string_view text) override
    {
        if (text.find(m_text) != std::string_view::npos && !m_done.exchange(true))
            m_action();
        if (m_next)
            m_next->Write(text);
    }

private:
    std::string m_text;
    std::function<void()> m_action;
    std::atomic<bool> m_done{false};
    std::shared_ptr<IDebugOutputSink> m_next;
};

class RunRefusalsThroughExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_package = m_folder.MakePackage(
            "arvo4.bin",
            {{"Arvo4Firmware1/Summary.txt", ValidSummary()},
             {"Arvo4Firmware1/Parameter/DeviceDescription.xdd",
              WithArvo4AxisConfiguration(ReadFixture("../../paramfiles/fixtures/Arvo4.xdd"))}});
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(k_RefusalNode, 20.0);
        ASSERT_TRUE(m_sim->StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_sim->Stop();
    }
    std::string InFolder(const std::string& name) const { return m_folder.Folder() + "/" + name; }
    std::string Written(const std::string& name, const std::string& text) const
    {
        const std::string path = InFolder(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    // The call's code, 0 for a success.
    unsigned int Import(const std::string& file)
    {
        unsigned int code = 0x5A5A5A5A;
        return VCS_ImportParameter(m_handle, k_RefusalNode, file.c_str(), 0, 0, &code) ? 0 : code;
    }
    unsigned int Export(const std::string& file)
    {
        unsigned int code = 0x5A5A5A5A;
        return VCS_ExportParameter(m_handle, k_RefusalNode, file.c_str(), m_package.c_str(), "Engineer", "comment", 0,
                                   0, &code)
                   ? 0
                   : code;
    }
    int64_t Watched()
    {
        return m_sim->WithDevice([](arvosim::CArvo4Device& model) { return model.Dictionary().Get(k_RefusalWatched, 0); });
    }
    void SetWatched(int64_t value)
    {
        m_sim->WithDevice([value](arvosim::CArvo4Device& model) { model.Dictionary().Set(k_RefusalWatched, 0, value); });
    }
    // Whether one line of type Error holds every text.
    bool HasErrorLineWith(const std::vector<std::string>& texts) const
    {
        const std::vector<std::string> lines = m_log.Lines({k_ErrorLine});
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(texts.begin(), texts.end(),
                               [&](const std::string& text) { return line.find(text) != std::string::npos; });
        });
    }
    // Every line of type Error or Warning, for a failure's message.
    std::string FailureLines() const
    {
        std::string text;
        for (const std::string& line : m_log.Lines({"|Error|", "|Warning|"}))
            text += line;
        return text.empty() ? "no Error or Warning line\n" : text;
    }

    testing::CScopedLogCapture m_log;
    CScopedEnvironment m_headless{"ARVO_UI", "none"};
    CTempPackageFolder m_folder;
    std::string m_package;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
};

TEST_F(RunRefusalsThroughExports, EachRefusedFileFailsWithItsCodeAndALogLineThatGivesTheReason)
{
    const std::string exported = InFolder("exported.dcf");
    ASSERT_EQ(Export(exported), 0u) << FailureLines();
    const std::string dcf = RefusalFileText(exported);
    ASSERT_NE(dcf.find("Software Version:    0x0123"), std::string::npos) << dcf.substr(0, 800);
    const size_t watched = dcf.find("[6081]\r\n");
    ASSERT_NE(watched, std::string::npos);
    const std::string watchedValue = dcf.substr(dcf.find("ParameterValue=", watched),
                                                dcf.find("\r\n", dcf.find("ParameterValue=", watched)) -
                                                    dcf.find("ParameterValue=", watched));
    const struct {
        const char* name;
        bool exporting;
        const char* file;
        std::string text;  // the file's text; none is written for an export
        unsigned int code;
        std::vector<std::string> line;  // what one Error line of the run holds
    } cases[] = {
        {"a DCF of one object and no other list", false, "one.dcf", DcfOfOneObject(false), ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C \"Bad parameter\"", "Error Loading File \"one.dcf\"",
          "Failed reading the object lists"}},
        {"a DCF whose list counts 70 000 objects", false, "many.dcf",
         "[MandatoryObjects]\r\nSupportedObjects=70000\r\n1=0x1000\r\n", ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C", "\"many.dcf\"", "SupportedObjects"}},
        {"an empty DCF", false, "empty.dcf", "", ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C", "\"empty.dcf\"", "Failed reading the object lists"}},
        {"a DCF of one object without version lines", false, "unversioned.dcf", DcfOfOneObject(true),
         ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C",
          "Failed Converting Parameters! (software version 0x0000 of the file into 0x0123 of the device)"}},
        {"a DCF of another version the converter cannot take", false, "other-version.dcf",
         WithReplaced(dcf, "Software Version:    0x0123", "Software Version:    0x0100"), ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C",
          "Failed Converting Parameters! (software version 0x0100 of the file into 0x0123 of the device)"}},
        {"a DCF whose value is no number", false, "no-number.dcf",
         WithReplaced(dcf, watchedValue, "ParameterValue=twelve"), ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C", "0x6081/0", "twelve"}},
        // Read with the object left out (the whole file was refused), and refused before the
        // first write all the same.
        {"a DCF whose listed object has no section", false, "no-section.dcf",
         WithReplaced(dcf, "[6081]\r\n", "[6O81]\r\n"), ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C", "object 0x6081", "has no section [6081]",
          "the file's read left the object out, and nothing is written"}},
        {"a missing file", false, "missing.dcf", std::string(), ARVO_E_BAD_PARAMETER,
         {"Parameter Import failed with 0x1000000C", "\"missing.dcf\"", "Failed Opening File"}},
        {"an XDC that is no well-formed document", false, "broken.xdc",
         "<?xml version=\"1.0\"?>\n<ISO15745ProfileContainer><ISO15745Profile>", ARVO_E_FILE_FORMAT_NOT_SUPPORTED,
         {k_RunLevel, "File format is not supported. (\"broken.xdc\")"}},
        {"an empty XDC", false, "empty.xdc", "", ARVO_E_FILE_FORMAT_NOT_SUPPORTED,
         {k_RunLevel, "File format is not supported. (\"empty.xdc\")"}},
        {"an export to a file kind the family does not write", true, "values.xdc", std::string(),
         ARVO_E_FILE_FORMAT_NOT_SUPPORTED, {k_RunLevel, "File format is not supported. (\"values.xdc\")"}},
        {"an export into a folder that does not exist", true, "no-such-folder/values.dcf", std::string(),
         ARVO_E_BAD_PARAMETER,
         {"Parameter Export failed with 0x1000000C", "Error Storing File \"values.dcf\"", "Failed Creating File"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        SetWatched(77);
        const std::string file =
            c.exporting || std::string(c.file) == "missing.dcf" ? InFolder(c.file) : Written(c.file, c.text);
        const unsigned int code = c.exporting ? Export(file) : Import(file);
        EXPECT_EQ(code, c.code) << std::hex << code << "\n" << FailureLines();
        EXPECT_TRUE(HasErrorLineWith(c.line)) << FailureLines();
        EXPECT_EQ(Watched(), 77) << "a refused file changes nothing in the device";
    }
}

// The device stops answering when the import first asks it, for its version: the call fails with
// what the line gave (no frame came), and the log line names the device's failure. An export
// asks for the version before it starts: the same.
TEST_F(RunRefusalsThroughExports, ADeviceThatStopsAnsweringFailsWithItsOwnCodeNotThatOfARefusedFile)
{
    const std::string exported = InFolder("exported.dcf");
    ASSERT_EQ(Export(exported), 0u) << FailureLines();
    m_log.Clear();
    CRefusalTriggerSink deafen("GetVersion", [this] { m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Deaf); });
    deafen.Install();
    const unsigned int code = Import(exported);
    deafen.Remove();
    EXPECT_EQ(code, ARVO_E_SERIAL_V2_FRAME_NOT_RECEIVED) << std::hex << code << "\n" << FailureLines();
    EXPECT_TRUE(HasErrorLineWith({k_RunLevel, "Parameter Import failed with 0x34000007",
                                  "Error Reading Values from Device", "the device's version could not be read"}))
        << FailureLines();

    m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Prompt);
    m_log.Clear();
    CRefusalTriggerSink deafenExport("GetVersion",
                                     [this] { m_sim->SetLineBehaviour(arvosim::ELineBehaviour::Deaf); });
    deafenExport.Install();
    const unsigned int exportCode = Export(InFolder("again.dcf"));
    deafenExport.Remove();
    EXPECT_EQ(exportCode, ARVO_E_SERIAL_V2_FRAME_NOT_RECEIVED) << std::hex << exportCode << "\n" << FailureLines();
    EXPECT_TRUE(HasErrorLineWith({k_RunLevel, "Failed starting parameter export. (\"again.dcf\"), code 0x34000007"}))
        << FailureLines();
}

}  // namespace
}  // namespace arvo::test
