// tests/paramexport/ParameterExportImportManagerTest.cpp
// One manager per call, prepared as the exported functions will prepare it, against a simulated
// ARVO4: export to a DCF and import it back, with and without the (headless) progress dialog;
// the call's result and error code for each way a run can end; the questions and messages shown.

#include "firmware/package/ApplicationAdjustment.h"
#include "paramexport/CANopenSimSession.h"
#include "paramexport/ParameterExportImportFactory.h"
#include "paramexport/ParameterExportImportManager.h"
#include "paramexport/ui/ParameterExportImportProgressDlg.h"
#include "platform/UiHook.h"
#include "support/Arvo4AxisConfiguration.h"
#include "support/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint32_t k_Untouched = 0x5A5A5A5A;  // what the caller's error code held before

// The small ARVO4 description with its axis configuration.
std::string Arvo4DescriptionWithAxisConfiguration()
{
    return WithArvo4AxisConfiguration(ReadFixture("../../paramfiles/fixtures/Arvo4.xdd"));
}

// The ARVO4 description without its application process: a description of no objects at all.
std::string Arvo4DescriptionWithoutObjects()
{
    std::string text = ReadFixture("../../paramfiles/fixtures/Arvo4.xdd");
    const std::string close = "</ApplicationProcess>";
    const size_t begin = text.find("<ApplicationProcess");
    const size_t end = text.find(close);
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return text.erase(begin, end + close.size() - begin);
}

// The ARVO4 adjustment as far as a run needs it: the device description of any firmware file.
class CFixtureAdjustment : public CApplicationAdjustment {
public:
    bool GetDeviceDescription(const std::string&, CFile& file) override
    {
        const std::string text = m_withoutObjects ? Arvo4DescriptionWithoutObjects() : Arvo4DescriptionWithAxisConfiguration();
        return !text.empty() && file.Write(text.data(), text.size());
    }
    bool m_withoutObjects = false;
};

struct SCall {
    bool result = false;
    uint32_t errorCode = k_Untouched;
};

class ManagerOnSim : public CANopenOnSim {
protected:
    void SetUp() override
    {
        CANopenOnSim::SetUp();
        Open("VAVAD 2", "ARVO4");
        m_previousDialog = SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
            m_messages.push_back(std::to_string(kind) + " " + text.main);
            return m_answer;
        });
        m_previousViewer = SetTextViewerHandler([this](const std::string&, const std::string&) { ++m_reports; });
    }
    void TearDown() override
    {
        SetMessageDialogHandler(m_previousDialog);
        SetTextViewerHandler(m_previousViewer);
        CANopenOnSim::TearDown();
    }
    // A manager as the module factory prepares it.
    std::unique_ptr<CParameterExportImportManager> Prepare()
    {
        return PrepareManager("ARVO4", "CANopen", &m_adjustment);
    }
    // What the exported export function gives back.
    SCall Export(const fs::path& file, bool showDialog, bool showMessages, const std::string& firmware = "fw.bin")
    {
        auto manager = Prepare();
        SCall call;
        call.result = manager->SetCreatedBy("Test Engineer") && manager->SetDescription("comment") &&
                      manager->SetFirmwareFileName(firmware) &&
                      manager->ExportParameter(file.string(), showDialog, showMessages);
        Finish(*manager, call, showMessages);
        return call;
    }
    // What the exported import function gives back.
    SCall Import(const fs::path& file, bool showDialog, bool showMessages)
    {
        auto manager = Prepare();
        SCall call;
        static_cast<void>(manager->ImportParameter(file.string(), showDialog, showMessages));
        call.result = false;
        Finish(*manager, call, showMessages);
        return call;
    }
    static void Finish(CParameterExportImportManager& manager, SCall& call, bool showMessages)
    {
        bool result = false;
        uint32_t code = 0;
        if (manager.GetResult(result, code)) {
            call.result = result;
            call.errorCode = code;
        }
        if (!call.result && showMessages)
            manager.ShowReport();
    }
    int64_t Value(uint16_t index)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& model) { return model.Dictionary().Get(index, 0); });
    }

    CFixtureAdjustment m_adjustment;
    std::vector<std::string> m_messages;
    int m_answer = kButtonYes;
    int m_reports = 0;
    MessageDialogHandler m_previousDialog;
    TextViewerHandler m_previousViewer;
};

TEST_F(ManagerOnSim, ADcfExportComesBackThroughTheImportWithAndWithoutTheDialog)
{
    using Dlg = CParameterExportImportProgressDlg;
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "headless dialog" : "no dialog");
        const Dlg::View previous = Dlg::SetView([](Dlg&) { return 0; });  // no view: the model runs alone
        const fs::path file = m_folder / (dialog ? "dialog.DCF" : "plain.dcf");
        SetArvo4Value(0x6081, 0, 1234);
        const SCall exported = Export(file, dialog, false);
        EXPECT_TRUE(exported.result);
        EXPECT_EQ(exported.errorCode, 0u);
        const Dump dump = DumpWithPython(file);
        const auto found = dump.keys.find("6081/ParameterValue");
        ASSERT_NE(found, dump.keys.end());
        EXPECT_EQ(NumberOf(found->second), 1234);

        SetArvo4Value(0x6081, 0, 1);
        const SCall imported = Import(file, dialog, false);
        EXPECT_TRUE(imported.result);
        EXPECT_EQ(imported.errorCode, 0u);
        EXPECT_EQ(Value(0x6081), 1234);
        Dlg::SetView(previous);
    }
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(m_reports, 0);
}

TEST_F(ManagerOnSim, TheResultOfACallForEachWayARunEnds)
{
    const struct {
        const char* name;
        bool exporting;
        const char* fileName;
        const char* firmware;
        SCall expected;
        std::vector<std::string> messages;  // with messages on
        int reports;
    } cases[] = {
        {"export succeeds", true, "x.dcf", "fw.bin", {true, 0}, {}, 0},
        {"capitals select the same export", true, "y.DCF", "fw.bin", {true, 0}, {}, 0},
        {"two letters", true, "x.dc", "fw.bin", {false, k_Untouched}, {"0 File format is not supported."}, 0},
        {"no dot", true, "dcf", "fw.bin", {false, k_Untouched}, {"0 File format is not supported."}, 0},
        {"ends with a dot", false, "x.", "", {false, k_Untouched}, {"0 File format is not supported."}, 0},
        {"no firmware file", true, "z.dcf", "", {false, k_Untouched}, {"0 Failed starting parameter export."}, 0},
        {"import of a missing file", false, "missing.dcf", "", {false, 0x1000000C}, {}, 1},
        {"import without a firmware file", false, "x.dcf", "", {true, 0}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool messages : {false, true}) {
            m_messages.clear();
            m_reports = 0;
            const fs::path file = m_folder / c.fileName;
            if (c.exporting)
                fs::remove(file);
            const SCall call = c.exporting ? Export(file, false, messages, c.firmware) : Import(file, false, messages);
            EXPECT_EQ(call.result, c.expected.result);
            EXPECT_EQ(call.errorCode, c.expected.errorCode);
            EXPECT_EQ(m_messages, messages ? c.messages : std::vector<std::string>{});
            EXPECT_EQ(m_reports, messages ? c.reports : 0);
        }
    }
}

// An export that starts and then fails with nothing in its report (its description holds no
// objects) tells the user so when messages are on: the run's own last word, in an error box.
TEST_F(ManagerOnSim, AnExportThatFailsWithAnEmptyReportSaysSo)
{
    using Dlg = CParameterExportImportProgressDlg;
    m_adjustment.m_withoutObjects = true;
    for (const bool dialog : {false, true}) {
        for (const bool messages : {false, true}) {
            SCOPED_TRACE(std::string(dialog ? "headless dialog" : "no dialog") + (messages ? ", messages" : ""));
            const Dlg::View previous = Dlg::SetView([](Dlg&) { return 0; });
            m_messages.clear();
            m_reports = 0;
            const fs::path file = m_folder / "empty.dcf";
            fs::remove(file);
            testing::CScopedLogCapture log;
            const SCall call = Export(file, dialog, messages);
            Dlg::SetView(previous);
            EXPECT_FALSE(call.result);
            EXPECT_EQ(call.errorCode, 0x1000000Au);
            // The log says so too, for a host that shows nothing.
            EXPECT_TRUE(log.ContainsLineWith({"|Error|", "|ParameterExportImport|",
                                              "Parameter Export failed with 0x1000000A \"Command failed\": "
                                              "Failed exporting parameters"}));
            EXPECT_EQ(m_messages, messages ? std::vector<std::string>{"0 Failed exporting parameters"}
                                           : std::vector<std::string>{});
            EXPECT_EQ(m_reports, 0);
        }
    }
}

TEST_F(ManagerOnSim, AnExistingFileIsOverwrittenOnlyWhenTheQuestionIsAnsweredYes)
{
    const fs::path file = m_folder / "kept.dcf";
    const struct {
        const char* name;
        bool messages;
        bool headless;  // nobody answers the question
        int answer;
        bool overwritten;
        std::vector<std::string> messagesShown;
    } cases[] = {
        {"messages off: no question", false, false, kButtonNo, true, {}},
        {"answered Yes", true, false, kButtonYes, true, {"3 The existing parameter file will be overwritten."}},
        {"answered No", true, false, kButtonNo, false, {"3 The existing parameter file will be overwritten."}},
        {"headless counts as No", true, true, kButtonYes, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file) << "old";
        m_messages.clear();
        m_reports = 0;
        m_answer = c.answer;
        MessageDialogHandler kept;
        if (c.headless)
            kept = SetMessageDialogHandler({});
        const SCall call = Export(file, false, c.messages);
        if (c.headless)
            SetMessageDialogHandler(kept);
        EXPECT_EQ(call.result, c.overwritten);
        EXPECT_EQ(call.errorCode, c.overwritten ? 0u : k_Untouched);
        EXPECT_EQ(m_messages, c.messagesShown);
        EXPECT_EQ(m_reports, 0);  // the declined run's report is empty
        std::ifstream in(file);
        const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(head == "old", !c.overwritten);
    }
}

TEST(ParameterExportImportManager, WithoutARunThereIsNoResult)
{
    CParameterExportImportManager manager;
    EXPECT_TRUE(manager.InitFactory("ZELTA", ""));
    bool result = true;
    uint32_t code = k_Untouched;
    EXPECT_FALSE(manager.GetResult(result, code));
    EXPECT_EQ(code, k_Untouched);
    bool success = true;
    EXPECT_FALSE(manager.IsProcessRunning());
    EXPECT_FALSE(manager.WaitForProcess(success));
}

}  // namespace
}  // namespace arvo::test
