// tests/ui/FileContentViewersTest.cpp
// The text and HTML viewers: their titles, what they read of a file, the headless answer, and
// both views drawn on a virtual display.

#include "support/BuildPaths.h"
#include "platform/MemFile.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/DialogModel.h"
#include "ui/model/ShowFileContentDlg.h"
#include "ui/model/ShowHtmlFileContentDlg.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLogCapture.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks the two viewers at three depths. With a recorder installed as the view, the tests compare
// the bytes a viewer keeps with the record that DoModal hands over. With ARVO_UI set to none, they
// look at the log alone. For real drawing, a parent test starts this program again on a virtual
// display, passes the kind of viewer and the picture path through environment variables, and
// examines the picture or the widget list written beside it.
extern char** environ;

namespace arvo {
namespace {

// Passing the size keeps a zero byte inside the text as part of the file, which the tests of the
// cut at a zero byte rely on.
CMemFile FileOf(const std::string& text)
{
    return CMemFile(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A file that claims more bytes than it delivers.
class CShortFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    // For ten bytes of data this reports 14, so a reader that asks for the reported length gets
    // four bytes fewer than it wanted.
    uint64_t GetLength() const override { return CMemFile::GetLength() + 4; }
};

// Records what a viewer hands its view, for the scope.
class CScopedViewRecorder {
public:
    // SetView returns the view it replaces, and the destructor puts that one back, so nested
    // recorders must end in reverse order. The lambda holds this object's address, so the recorder
    // must stay in place while it is installed.
    CScopedViewRecorder()
        : m_old(CFileContentDlgBase::SetView([this](const SFileContentView& view) { shown.push_back(view); }))
    {}
    ~CScopedViewRecorder() { CFileContentDlgBase::SetView(m_old); }
    std::vector<SFileContentView> shown;

private:
    CFileContentDlgBase::View m_old;
};

TEST(FileContentViewers, TitleIsTheCaptionOrTheFileNameInText1140)
{
    // A caption that is not empty wins over the file name. The 100%s.txt row checks that a percent
    // sign in a name reaches the title literally and is not taken as a format directive.
    struct SCase {
        const char* fileName;  // null: none set
        const char* caption;
        const char* title;
    } cases[] = {
        {nullptr, "", "Content of Unknown File"},
        {"ReadMe.txt", "", "Content of ReadMe.txt"},
        {"100%s.txt", "", "Content of 100%s.txt"},
        {"ReadMe.txt", "Release Notes", "Release Notes"},
    };
    for (const SCase& test : cases) {
        CMemFile file = FileOf("x");
        CShowFileContentDlg text;
        CShowHtmlFileContentDlg html;
        // The null row leaves both viewers without any SetContent call, which is the state that
        // gives the Unknown File title.
        if (test.fileName != nullptr) {
            text.SetContent(test.fileName, &file, test.caption);
            html.SetContent(test.fileName, &file, test.caption);
        }
        EXPECT_EQ(text.GetTitle(), test.title);
        EXPECT_EQ(html.GetTitle(), test.title);
    }
}

TEST(FileContentViewers, TextViewerReadsTheWholeFileAndShowsItUpToAZeroByte)
{
    CScopedViewRecorder recorder;
    // The count is needed: 8 characters, the zero byte and 6 more make 15. Without it the string
    // would end at the zero byte and "hidden" would never be in the file.
    const std::string bytes("line\tone\0hidden", 15);
    CMemFile secondary = FileOf("secondary");
    CMemFile primary = FileOf(bytes);
    primary.Seek(3, SeekOrigin::Begin);  // read from the start wherever the caller left it
    CShowFileContentDlg viewer;
    // A file is given in both ways, and the bytes expected below are those given through
    // SetContent, not the ones set here first.
    viewer.SetContentFile("second.txt", &secondary);
    viewer.SetContent("ReadMe.txt", &primary, "");
    EXPECT_EQ(viewer.DoModal(), k_IdOk);
    // The viewer keeps all 15 bytes; only the text handed to the view is cut at the zero byte, to
    // 8.
    EXPECT_EQ(viewer.GetContent(), bytes);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown[0].text, "line\tone");
    EXPECT_FALSE(recorder.shown[0].html);
    // Six tab stops at 5, 37, 57, 240, 320 and 380 dialog units, in a window of 360 x 300.
    EXPECT_EQ(recorder.shown[0].tabStops, (std::vector<int>{5, 37, 57, 240, 320, 380}));
    EXPECT_EQ(recorder.shown[0].width, 360);
    EXPECT_EQ(recorder.shown[0].height, 300);
}

TEST(FileContentViewers, TextViewerWithoutFileOrWithAShortReadShowsNothingAndEndsWithOk)
{
    CScopedViewRecorder recorder;
    CShowFileContentDlg none;
    EXPECT_EQ(none.DoModal(), k_IdOk);
    const std::string bytes = "only these";
    CShortFile shortFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CShowFileContentDlg viewer;
    viewer.SetContentFile("short.txt", &shortFile);
    EXPECT_EQ(viewer.DoModal(), k_IdOk);
    // The ten bytes that did arrive are dropped as well: after a short read the content is empty,
    // not partial.
    EXPECT_EQ(viewer.GetContent(), "");
    // The viewer without a file reached the view too, so index 1 is the one with the short file.
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[1].text, "");
}

class HtmlViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps the folders of test programs running at the same time apart, so
        // that TearDown of one does not delete the files of another.
        m_folder = std::filesystem::temp_directory_path() / ("arvo-viewer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
    // As a member it is installed before SetUp and removed after TearDown, so it covers the whole
    // test body.
    CScopedViewRecorder m_recorder;
};

TEST_F(HtmlViewer, StreamOrFileIsShownUpToAZeroByteAtTheKeptSize)
{
    // The page is 16 characters, a zero byte and 8 more, 25 in all; the script tag behind the zero
    // byte must not show up in the browser's HTML.
    const std::string page("<html>one</html>\0<script>", 25);
    const std::string path = (m_folder / "page.html").string();
    // The temporary stream is closed at the end of this statement, so the page is completely
    // written before a viewer opens it.
    std::ofstream(path, std::ios::binary) << page;
    const std::string fifo = (m_folder / "fifo").string();
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct SCase {
        bool stream;
        std::string filePath;
        const char* shown;
    } cases[] = {
        {true, "", "<html>one</html>"},
        {false, path, "<html>one</html>"},
        {false, (m_folder / "missing.html").string(), ""},
        {false, fifo, ""},  // refused without blocking on it
        {false, "", ""},
    };
    for (const SCase& test : cases) {
        CMemFile stream = FileOf(page);
        CShowHtmlFileContentDlg viewer;
        // No row has both a stream and a path, so whatever is shown has one possible source. The
        // last row has neither and must give an empty page.
        if (test.stream)
            viewer.SetContent("Report", &stream, "");
        viewer.SetFilePath(test.filePath);
        EXPECT_EQ(viewer.DoModal(), k_IdOk);
        EXPECT_EQ(viewer.GetBrowser().GetHtml(), test.shown) << test.filePath;
    }
    // Each row reaches the view, also those with nothing to show; index 0 is therefore the stream
    // row.
    ASSERT_EQ(m_recorder.shown.size(), std::size(cases));
    EXPECT_TRUE(m_recorder.shown[0].html);
    EXPECT_EQ(m_recorder.shown[0].width, 750);
    EXPECT_EQ(m_recorder.shown[0].height, 500);
}

TEST(FileContentViewers, HeadlessTheyLogTheTitleNeverTheContentAndAnswerOk)
{
    const test::CScopedEnvironment headless("ARVO_UI", "none");
    testing::CScopedLogCapture log;
    ShowTextInViewer("ReadMe.txt", "secret text");
    ShowHtmlInViewer("Report", "<p>secret page</p>", 800, 500);
    EXPECT_EQ(log.Count("Content of ReadMe.txt"), 1u);
    EXPECT_EQ(log.Count("Content of Report"), 1u);
    // Both contents hold this word, so one count of zero covers the text and the page.
    EXPECT_EQ(log.Count("secret"), 0u);
}

// The child: shows one viewer in snapshot mode.
TEST(ViewersOnDisplay, ChildShowsOneViewer)
{
    const std::string which = test::EnvironmentValue("ARVO_VIEWER_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the viewer test";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    // The path has to be set before a viewer is shown, since the viewer is what produces the
    // picture.
    setSnapshot(test::EnvironmentValue("ARVO_VIEWER_PICTURE"));
    // The wide text is 19 + 400 = 419 characters without a break, far more than the window can
    // show in one line. Any value other than "text" and "wide" gets the HTML viewer.
    if (which == "text")
        ShowTextInViewer("ReadMe.txt", "Index\tName\tValue\n0x1000\tDevice Type\t0x00020192\nRead me first.\n");
    else if (which == "wide")
        ShowTextInViewer("Report", "Error Description: " + std::string(400, 'x') + "\n");
    else
        ShowHtmlInViewer("Report", "<html><body><h1>Parameter Export Report</h1></body></html>", 600, 400);
}

// The child test is named by a plain string, so renaming that test means changing it here too.
// Callers take 0 as success.
int RunChild(const std::string& which, const std::string& display, const std::string& picture)
{
    return test::RunOnDisplay("ViewersOnDisplay.ChildShowsOneViewer", display,
                              {"ARVO_VIEWER_CHILD=" + which, "ARVO_VIEWER_PICTURE=" + picture});
}

TEST(ViewersOnDisplay, BothViewersDrawTheirContent)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = test::ViewsFolder();
    for (const char* which : {"text", "html"}) {
        SCOPED_TRACE(which);
        const std::string picture = folder + "/viewer-" + which + ".png";
        ASSERT_EQ(RunChild(which, display.Number(), picture), 0);
        // The first lines of the content, inside the margin.
        std::ofstream(picture + ".places") << "text 14 14 200 30\n";
        const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
                                                      "/tests/ui/fixtures/check_controls_picture.py '" + picture +
                                                      "' '" + picture + ".places' 2>&1");
        // On empty output substr gives an empty string and does not throw, so a script that
        // printed nothing fails here with a readable message.
        EXPECT_EQ(check.substr(0, 3), "ok ") << check;
    }
}

// The size ("<width> <height>") of the first widget of the type in a view's widget list.
std::pair<int, int> WidgetSize(const std::string& widgets, const std::string& type)
{
    // A list that cannot be opened yields no lines and ends in the same {0, 0} as a list without
    // the type.
    std::ifstream in(widgets);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, name;
        int id = 0, x = 0, y = 0, width = 0, height = 0;
        // A line with too few fields, or with text where a number belongs, fails the extraction
        // and is passed over. "widget GtkTextView 0 14 14 300 200" would give {300, 200}.
        if (fields >> kind >> name >> id >> x >> y >> width >> height && kind == "widget" && name == type)
            return {width, height};
    }
    return {0, 0};
}

// A line wider than the text viewer: a horizontal scroll bar stands below the text, taking room of
// its own (not drawn over the text while the pointer moves), so that the line's end can be reached.
TEST(ViewersOnDisplay, ALineWiderThanTheTextViewerGetsAScrollBarOfItsOwn)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = test::ViewsFolder();
    const std::string picture = folder + "/viewer-wide.png";
    ASSERT_EQ(RunChild("wide", display.Number(), picture), 0);
    const int paneHeight = WidgetSize(picture + ".widgets", "GtkScrolledWindow").second;
    const int textHeight = WidgetSize(picture + ".widgets", "GtkTextView").second;
    // A missing list or pane gives 0, so the test stops here with the cause named before heights
    // are compared.
    ASSERT_GT(paneHeight, 0) << "no scrolled pane in the viewer's widget list";
    // A bar drawn over the text would leave the text as high as the pane; one with room of its own
    // makes it lower.
    EXPECT_LT(textHeight, paneHeight) << "the text takes the whole pane: no scroll bar of its own below it";
}

}  // namespace
}  // namespace arvo
