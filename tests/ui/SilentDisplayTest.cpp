// tests/ui/SilentDisplayTest.cpp
// A display that takes the connection and never answers: GTK's start blocks for good, and the
// view library gives up on it after its bound. The whole-CAN-id search of the search view tests
// then runs hidden and still finds its controller, instead of hanging its caller; the open-device
// dialog, which was never shown, answers "Timeout", not Cancel's "no error".

#include "core/ErrorCodes.h"

#include "support/VirtualDisplay.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace arvo::test {
namespace {

// An X display number whose socket accepts connections (into its backlog) and never replies.
class CSilentDisplay {
public:
    CSilentDisplay()
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        for (int number = 900; m_socket >= 0 && number < 1000 && m_number.empty(); ++number) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The abstract name a client library tries first for display :number.
            const int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "/tmp/.X11-unix/X%d", number);
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
            if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(m_socket, 8) == 0)
                m_number = std::to_string(number);
        }
    }
    ~CSilentDisplay()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    const std::string& Number() const { return m_number; }

private:
    int m_socket = -1;
    std::string m_number;
};

TEST(ViewsOnSilentDisplay, SearchRunsHiddenWhenTheDisplayNeverAnswers)
{
    CSilentDisplay display;
    ASSERT_FALSE(display.Number().empty()) << "no abstract socket for a display";
    const char* tmp = EnvironmentValue("ARVO_TEST_TMP");
    const std::string folder = std::string(tmp[0] != 0 ? tmp : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    const std::string picture = folder + "/search-silent.png";
    std::filesystem::remove(picture);
    const auto start = std::chrono::steady_clock::now();
    // The child finds node 100 hidden once the view library has given up on GTK's start.
    EXPECT_EQ(RunOnDisplay("SearchDialogsOnDisplay.ChildRunsOneSearch", display.Number(),
                           {"ARVO_SEARCH_CHILD=whole", "ARVO_SEARCH_PICTURE=" + picture}),
              0);
    EXPECT_FALSE(std::filesystem::exists(picture)) << "nothing was shown";
    // Not before the bound on GTK's start: the search waited for it, then ran hidden.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(OpenDialogOnSilentDisplayChild, AnswersThatItWasNotShown)
{
    if (EnvironmentValue("ARVO_SILENT_OPEN_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the silent display's open dialog test";
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenDeviceDlg(&code), nullptr);
    EXPECT_EQ(code, k_Error_Timeout);
}

// A suite of its own: it runs beside the search's, each waiting for the bound once.
TEST(OpenDialogOnSilentDisplay, TheOpenDeviceDialogAnswersTimeoutWhenGtkNeverStarts)
{
    CSilentDisplay display;
    ASSERT_FALSE(display.Number().empty()) << "no abstract socket for a display";
    EXPECT_EQ(RunOnDisplay("OpenDialogOnSilentDisplayChild.AnswersThatItWasNotShown", display.Number(),
                           {"ARVO_SILENT_OPEN_CHILD=1"}),
              0);
}

}  // namespace
}  // namespace arvo::test
