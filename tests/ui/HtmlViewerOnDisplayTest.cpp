// tests/ui/HtmlViewerOnDisplayTest.cpp
// The HTML viewer on a virtual display: the parameter report's HTML form is rendered (its title
// is the document's, no markup is drawn where the text viewer shows the same bytes as text), and
// a page that asks for resources on the network, to navigate elsewhere or to run a script gets
// none of it. Each viewer runs in a fresh process of this test program.

#include "support/BuildPaths.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/ShowFileContentDlg.h"
#include "ui/model/ShowHtmlFileContentDlg.h"

#include "support/FirmwarePackage.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace arvo {
namespace {

std::string ReportHtml()
{
    CParameterExportImportReportHandling report;
    report.SetHeader("File: in.dcf", "Device: ARVO4", "Parameter Export Report");
    report.AddFileError(1, "in.dcf", "Failed Parsing File");
    report.AddObjectError(2, 0x6065, 0, "Following Error Window", "2000", 0x06020000, "refused");
    report.AddObjectError(1, 0x1000, 0, "Device Type", "5", 0, "read only");
    std::string html;
    return report.BuildHtmlReport(html) ? html : std::string();
}

// A page that tries every way out: resources, a frame, a navigation, a new window and a script.
std::string HostilePage(const std::string& port)
{
    const std::string base = "http://127.0.0.1:" + port;
    return "<html><head><title>Hostile</title><meta http-equiv=\"refresh\" content=\"0;url=" + base +
           "/moved\"><link rel=\"stylesheet\" href=\"" + base + "/style.css\"><link rel=\"prefetch\" href=\"" + base +
           "/next\"><script src=\"" + base + "/code.js\"></script><script>document.title = 'scripted';"
           "location.href = '" + base + "/script';</script></head><body onload=\"window.open('" + base +
           "/window')\"><img src=\"" + base + "/picture.png\"><iframe src=\"" + base +
           "/frame\"></iframe><p>Nothing gets out.</p></body></html>";
}

// The child: one viewer in snapshot mode.
TEST(HtmlViewerChild, ShowsOneViewer)
{
    const std::string which = test::EnvironmentValue("ARVO_HTML_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the HTML viewer tests";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    setSnapshot(test::EnvironmentValue("ARVO_HTML_PICTURE"));
    if (which == "report")
        ShowHtmlInViewer("Report", ReportHtml(), 800, 500);
    else if (which == "text")
        ShowTextInViewer("Report", ReportHtml());
    else
        ShowHtmlInViewer("Hostile", HostilePage(test::EnvironmentValue("ARVO_HTML_PORT")), 800, 500);
}

// The title the browser view had once the page was loaded, from the widget list of the picture.
std::string BrowserTitle(const std::string& picture)
{
    std::ifstream in(picture + ".widgets");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, type;
        fields >> kind >> type;
        if (kind == "widget" && type == "WebKitWebView") {
            std::string id, x, y, width, height, sensitive, title;
            fields >> id >> x >> y >> width >> height >> sensitive;
            std::getline(fields >> std::ws, title);
            return title;
        }
    }
    return "(no browser view)";
}

class HtmlViewerOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Number().empty())
            GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
        m_folder = std::string(test::EnvironmentValue("ARVO_TEST_TMP")[0] != 0 ? test::EnvironmentValue("ARVO_TEST_TMP") : "/tmp") + "/views";
        std::filesystem::create_directories(m_folder);
    }
    int RunChild(const std::string& which, const std::string& picture, const std::string& port = "")
    {
        return test::RunOnDisplay("HtmlViewerChild.ShowsOneViewer", m_display.Number(),
                                  {"ARVO_HTML_CHILD=" + which, "ARVO_HTML_PICTURE=" + picture, "ARVO_HTML_PORT=" + port});
    }

    test::CVirtualDisplay m_display;
    std::string m_folder;
};

TEST_F(HtmlViewerOnDisplay, TheReportIsRenderedUnderItsTitleAndNoMarkupIsDrawn)
{
    const std::string html = ReportHtml();
    ASSERT_FALSE(html.empty());
    const size_t open = html.find("<title>");
    ASSERT_NE(open, std::string::npos);
    const std::string title = html.substr(open + 7, html.find("</title>") - open - 7);
    const std::string rendered = m_folder + "/html-report.png";
    const std::string asText = m_folder + "/html-report-as-text.png";
    ASSERT_EQ(RunChild("report", rendered), 0);
    ASSERT_EQ(RunChild("text", asText), 0);
    EXPECT_EQ(BrowserTitle(rendered), title);
    const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) + "/tests/ui/fixtures/check_html_picture.py '" +
                                                  rendered + "' '" + asText + "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

TEST_F(HtmlViewerOnDisplay, APageGetsNoNetworkNoNavigationAndNoScript)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string picture = m_folder + "/html-hostile.png";
    ASSERT_EQ(RunChild("hostile", picture, std::to_string(ntohs(address.sin_port))), 0);
    // The title is the page's own: the script did not run, and no other page was loaded.
    EXPECT_EQ(BrowserTitle(picture), "Hostile");
    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "the page reached the network";
    ::close(listener);
}

}  // namespace
}  // namespace arvo
