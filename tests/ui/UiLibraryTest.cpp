// tests/ui/UiLibraryTest.cpp
// When the view library is there for the dialogs: the environment decides at every use, so that
// a use without display, or with $ARVO_UI "none", leaves a later use with a display its dialogs,
// and "none" turns them off again after the library was loaded.

#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"

#include "support/BuildPaths.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace arvo
