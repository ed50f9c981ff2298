// tests/ui/UiLibraryTest.cpp
// When the view library is there for the dialogs: the environment decides at every use, so that
// a use without display, or with $ARVO_UI "none", leaves a later use with a display its dialogs,
// and "none" turns them off again after the library was loaded. Where a display wants the views
// and the library cannot be loaded (missing, or GTK 4 in the process), the use notes why and the
// log says so.

#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"

#include "support/BuildPaths.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLogCapture.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace arvo {
namespace {

// Runs the uses in a child of its own: the library, once loaded, stays loaded in its process.
TEST(UiLibrary, TheEnvironmentOfEachUseDecidesWhetherItHasTheViews)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        const test::CScopedEnvironment library("ARVO_UI_LIBRARY", test::UiLibraryPath());
        const test::CScopedEnvironment display("DISPLAY", nullptr);
        const test::CScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        const test::CScopedEnvironment choice("ARVO_UI", "none");
        int failures = ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr ? 1 : 0;  // neither display nor views
        display.Set(":1");
        failures += ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr ? 2 : 0;  // "none"
        choice.Set(nullptr);
        failures += ResolveUiEntryPoint(ARVO_UI_DIALOG) == nullptr ? 4 : 0;  // wanted now
        choice.Set("none");
        failures += ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr ? 8 : 0;  // off again
        ::_exit(failures);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: views without display, 2: views under \"none\", "
                                         "4: no views once wanted, 8: views under \"none\" after loading";
}

TEST(UiLibrary, AMissingViewLibraryIsNotedAndTheLogSaysWhereItWasLookedFor)
{
    const int status = test::ExitStatusOfUsesInAChild([] {
        const testing::CScopedLogCapture log;
        const test::CScopedEnvironment library("ARVO_UI_LIBRARY", "/nonexistent/libArvoCmdUi.so");
        const test::CScopedEnvironment display("DISPLAY", nullptr);
        const test::CScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
        const test::CScopedEnvironment choice("ARVO_UI", nullptr);
        int failures = ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr || TakeViewNotShown() != ViewNotShown::No
                           ? 1 : 0;  // headless: nothing to note
        display.Set(":1");
        failures += ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr ? 2 : 0;
        failures += TakeViewNotShown() != ViewNotShown::NoViewLibrary ? 4 : 0;
        failures += TakeViewNotShown() != ViewNotShown::No ? 8 : 0;  // taken
        failures += log.Contains("No view library: looked for /nonexistent/libArvoCmdUi.so ($ARVO_UI_LIBRARY)") ? 0 : 16;
        return failures;
    });
    EXPECT_EQ(status, 0) << "1: noted without display, 2: views, 4: not noted, 8: noted twice, 16: not logged";
}

TEST(UiLibrary, IsNotLoadedIntoAProcessThatHasGtk4)
{
    constexpr int k_NoGtk4 = 99;
    const int status = test::ExitStatusOfUsesInAChild([] {
        if (::dlopen("libgtk-4.so.1", RTLD_LAZY | RTLD_LOCAL) == nullptr)
            return k_NoGtk4;
        const testing::CScopedLogCapture log;
        const test::CScopedEnvironment library("ARVO_UI_LIBRARY", test::UiLibraryPath());
        const test::CScopedEnvironment display("DISPLAY", ":1");
        const test::CScopedEnvironment choice("ARVO_UI", nullptr);
        int failures = ResolveUiEntryPoint(ARVO_UI_DIALOG) != nullptr ? 1 : 0;
        failures += TakeViewNotShown() != ViewNotShown::NoViewLibrary ? 2 : 0;
        failures += log.Contains("this process has GTK 4 loaded") ? 0 : 4;
        return failures;
    });
    if (status == k_NoGtk4)
        GTEST_SKIP() << "GTK 4 (libgtk-4-1) is not installed";
    EXPECT_EQ(status, 0) << "1: views beside GTK 4, 2: not noted, 4: not logged";
}

}  // namespace
}  // namespace arvo
