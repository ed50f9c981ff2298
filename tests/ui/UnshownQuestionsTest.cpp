// tests/ui/UnshownQuestionsTest.cpp
// A question that needs the user's answer, asked by VCS_ExportParameter of a host against a
// simulated ARVO4: whether to overwrite an existing file, and which entry of a firmware package of
// two entries to read the device's description from ("Select Firmware "). Where a display wants
// the views and the view library cannot be loaded, neither question is shown, and the export fails
// with the code of the dialogs no one saw (0x10000009 "Library not loaded"), not with that of a
// user's No or Cancel (0x1000000A "Command failed"), which a user's No on screen, and a host without
// display, still get; a question asked on a worker of the export (an import's run) is its export's.
// The host is a child of this test program with the environment of the case.

#include "platform/UnshownQuestions.h"
#include "ui/model/XDialogTemplate.h"
#include "util/ThreadBase.h"

#include "support/Arvo4AxisConfiguration.h"
#include "support/BuildPaths.h"
#include "support/FirmwarePackage.h"
#include "support/OnScreenTest.h"
#include "support/ScopedEnvironment.h"
#include "support/SimulatedArvo4.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr unsigned int k_LibraryNotLoaded = 0x10000009;
constexpr unsigned int k_CommandFailed = 0x1000000A;

// Where the child writes the codes of its two exports, as "0x<overwrite> 0x<selection>".
const char* const k_ResultSetting = "ARVO_QUESTIONS_RESULT";

std::string SourceText(const std::string& path)
{
    std::ifstream file(std::string(SourceDir()) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The host: a device opened on a simulated ARVO4, exported onto a file that exists (messages
// on: the overwrite question), then into a new file from a package of two entries (the selection).
class UnshownQuestionsChild : public CSimulatedArvo4Test {
protected:
    void SetUp() override
    {
        if (EnvironmentValue(k_ResultSetting)[0] == 0)
            GTEST_SKIP() << "runs only as the child of the unshown-question tests";
        CSimulatedArvo4Test::SetUp();
    }

    unsigned int Export(const std::string& file, const std::string& package, bool messages)
    {
        unsigned int code = 0;
        EXPECT_EQ(ARVO_EXPORT(VCS_ExportParameter)(Handle(), 1, file.c_str(), package.c_str(), "Test Engineer",
                                                   "questions", 0, messages ? 1 : 0, &code),
                  0);
        return code;
    }
};

TEST_F(UnshownQuestionsChild, AsksBothQuestions)
{
    const CTempPackageFolder folder;
    const std::string description =
        WithArvo4AxisConfiguration(SourceText("tests/paramfiles/fixtures/Arvo4.xdd"));
    const std::string one = folder.MakePackage(
        "one.bin", {{"Arvo4Firmware1/Summary.txt", ValidSummary()},
                    {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", description}});
    const std::string two = folder.MakePackage(
        "two.bin", {{"Arvo4Firmware1/Summary.txt", ValidSummary()},
                    {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", description},
                    {"Arvo4Firmware2/Summary.txt", ValidSummary("0x2122")},
                    {"Arvo4Firmware2/Parameter/DeviceDescription.xdd", description}});
    const std::string existing = folder.MakeFile("existing.dcf", "[FileInfo]\n");
    const unsigned int overwrite = Export(existing, one, true);
    const unsigned int selection = Export(folder.Folder() + "/fresh.dcf", two, false);
    char text[64];
    std::snprintf(text, sizeof text, "0x%08X 0x%08X\n", overwrite, selection);
    std::ofstream(EnvironmentValue(k_ResultSetting)) << text;
}

// The codes the child's exports got ("0x... 0x..."), empty when it wrote none.
std::string ChildCodes(const std::string& result)
{
    std::ifstream file(result);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string ResultFile(const std::string& name)
{
    const char* folder = EnvironmentValue("ARVO_TEST_TMP");
    const std::string path = std::string(folder[0] != 0 ? folder : "/tmp") + "/questions-" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
    return path;
}

std::string Codes(unsigned int overwrite, unsigned int selection)
{
    char text[64];
    std::snprintf(text, sizeof text, "0x%08X 0x%08X", overwrite, selection);
    return text;
}

// The child on a display no view can reach, with the settings given; the codes it wrote.
std::string CodesOfAChild(const std::string& name, std::vector<std::string> settings)
{
    const std::string result = ResultFile(name);
    settings.push_back(std::string(k_ResultSetting) + "=" + result);
    // No X server serves this display: a view that needed one would fail the bound.
    const pid_t child = SpawnOnDisplay({"/proc/self/exe", "--gtest_filter=UnshownQuestionsChild.*"}, "97", settings);
    EXPECT_EQ(EndChildWithin(child, std::chrono::seconds(60), name), 0);
    return ChildCodes(result);
}

TEST(UnshownQuestions, WithoutTheViewLibraryUnderADisplayFailWithLibraryNotLoaded)
{
    EXPECT_EQ(CodesOfAChild("no-views", {"ARVO_UI_LIBRARY=/nonexistent/libArvoCmdUi.so"}),
              Codes(k_LibraryNotLoaded, k_LibraryNotLoaded));
}

// Without views on purpose the headless answer, the user's No and Cancel, stands.
TEST(UnshownQuestions, AHeadlessHostGetsTheAnswerOfNoAndCancel)
{
    EXPECT_EQ(CodesOfAChild("headless", {"ARVO_UI=none"}), Codes(k_CommandFailed, k_CommandFailed));
}

// A worker that shows a box of the style given, as an import's run asks on its worker.
class CAskingWorker : public CThreadBase {
public:
    explicit CAskingWorker(uint32_t style) : m_style(style) {}
    ~CAskingWorker() override { Stop(); }
    uint32_t Run() override
    {
        TemplateMessageBox("The inputs would enable the drive.", std::string("Import"), m_style, nullptr);
        ClearRunningFlag();
        return 0;
    }

private:
    uint32_t m_style;
};

// Where the view library cannot be loaded under a display: a box that offers a choice, asked on a
// worker the export's thread started, is the export's question no one saw; a box of OK alone asks
// nothing, and outside an export's gathering nothing is kept.
TEST(UnshownQuestions, AQuestionAWorkerCouldNotShowIsItsExportsToReport)
{
    const int status = ExitStatusOfUsesInAChild([] {
        const CScopedEnvironment library("ARVO_UI_LIBRARY", "/nonexistent/libArvoCmdUi.so");
        const CScopedEnvironment display("DISPLAY", ":97");
        const CScopedEnvironment choice("ARVO_UI", nullptr);
        const auto askOnAWorker = [](uint32_t style) {
            CAskingWorker worker(style);
            worker.Start();
            worker.Stop();
        };
        int failures = 0;
        {
            const CUnshownQuestions questions;
            askOnAWorker(0x00);  // OK alone
            failures += questions.Reason() != ViewNotShown::No ? 1 : 0;
            askOnAWorker(0x31);  // OK and Cancel
            failures += questions.Reason() != ViewNotShown::NoViewLibrary ? 2 : 0;
        }
        askOnAWorker(0x34);  // Yes and No, outside any export
        const CUnshownQuestions later;
        failures += later.Reason() != ViewNotShown::No ? 4 : 0;
        return failures;
    });
    EXPECT_EQ(status, 0) << "1: a box of OK alone noted, 2: the worker's question not noted, "
                                         "4: noted outside an export";
}

// Shown on a display, the user answers No (the default, by Enter) and Cancel (Escape).
class UnshownQuestionsOnScreen : public COnScreenTest {};

TEST_F(UnshownQuestionsOnScreen, AUsersNoAndCancelFailWithCommandFailed)
{
    CXServerSession& screen = Screen();
    const std::string result = ResultFile("on-screen");
    const std::vector<Window> before = screen.ShownTopLevels();
    std::future<int> child = StartChild("UnshownQuestionsChild.*", {std::string(k_ResultSetting) + "=" + result});
    // The overwrite question: the first window the child shows, a box of Yes and No.
    const Window box = WaitForNewTopLevel(before, std::chrono::seconds(60));
    ASSERT_NE(box, 0u) << "no overwrite question was shown";
    // The window manager gives the new box the focus; its default button is No.
    EXPECT_TRUE(screen.WaitUntil([&] { return screen.HasFocus(box); }, std::chrono::seconds(10)));
    ASSERT_TRUE(screen.PressKeys("Return"));
    const Window selection = screen.WaitForWindow("Select Firmware ", std::chrono::seconds(60));
    if (selection == 0)
        screen.TakeScreenPicture().WritePng(m_folder + "/unshown-questions.png");
    ASSERT_NE(selection, 0u) << "no selection was shown";
    EscapeWhatStayed("Select Firmware ");
    EXPECT_EQ(child.get(), 0);
    EXPECT_EQ(ChildCodes(result), Codes(k_CommandFailed, k_CommandFailed));
}

}  // namespace
}  // namespace arvo::test
