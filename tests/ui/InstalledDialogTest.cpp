// tests/ui/InstalledDialogTest.cpp
// A C host built against an installed copy of the library shows the library's dialogs: the view
// library is installed with it and found there, with no setting to point at it.

#include "support/InstalledPrefix.h"
#include "support/ScopedTempRegistry.h"
#include "support/VirtualDisplay.h"
#include "support/XServerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace arvo::test {
namespace {

// Copies the stream buffer to its end instead of asking for a size first, which matters for /proc
// files, whose reported size is zero. A file that cannot be opened gives an empty string, so a
// search in the result simply finds nothing.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(InstalledDialogs, AHostOfTheInstalledLibraryShowsOpenDeviceAndEscapeClosesIt)
{
    for (const char* tool : {"cmake", "cc", "pkg-config"}) {
        if (!IsCommandAvailable(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    CScopedTempRegistry registry;  // the host inherits it
    CInstalledPrefix prefix;
    ASSERT_FALSE(prefix.Root().empty());
    ASSERT_EQ(prefix.Install(), "");
    const std::filesystem::path views = prefix.LibraryFolder() / "arvocmd" / "libArvoCmdUi.so";
    ASSERT_TRUE(std::filesystem::exists(views)) << "no view library installed";
    std::filesystem::path host;
    ASSERT_EQ(prefix.CompileHost(SourceRoot() / "tests/ui/fixtures/open_device_host.c", "open_device_host", host), "");

    CXServerSession session(display.Number());
    ASSERT_TRUE(session.IsOpen());
    const std::filesystem::path output = prefix.Root() / "host-output.txt";
    // The library path leads the loader to the installed library only; no variable set here names
    // the view library.
    const pid_t child = SpawnOnDisplay({host.string()}, display.Number(),
                                       {"LD_LIBRARY_PATH=" + prefix.LibraryFolder().string()}, output.string());
    ASSERT_GT(child, 0);
    // A missing window is not asserted yet: a fatal assertion returns at once and would leave the
    // host running. The wait also has to come before the maps are read, since the views are loaded
    // by the time their dialog is up, and the maps are gone once the host has ended.
    const Window window = session.WaitForWindow("Open Device", std::chrono::seconds(40));
    // The views came from the installed copy, not from this build.
    const std::string maps = FileText("/proc/" + std::to_string(child) + "/maps");
    EXPECT_NE(maps.find(views.string()), std::string::npos) << "the host did not load " << views;
    if (window != 0) {
        EXPECT_EQ(session.Title(window), "Open Device");
        session.Focus(window);
        EXPECT_TRUE(session.PressKeys("Escape"));
        EXPECT_TRUE(session.WaitForNoWindow("Open Device", std::chrono::seconds(10)))
            << "one Escape did not close the dialog";
    }
    // With a window the host gets 10 seconds to finish after Escape; without one it gets 0, as the
    // 40 seconds above have already passed.
    const int status = EndChildWithin(child, std::chrono::seconds(window != 0 ? 10 : 0), host.string());
    ASSERT_NE(window, 0u) << "no \"Open Device\" window was mapped; the host said: " << FileText(output);
    EXPECT_EQ(status, 0);
    // Read after the host has ended, when output it buffered has been flushed at its exit.
    EXPECT_NE(FileText(output).find("no device opened"), std::string::npos) << FileText(output);
}

}  // namespace
}  // namespace arvo::test
