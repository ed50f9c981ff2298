// tests/api/LibraryUnloadTest.cpp
//
// The built libArvoCmd64.so unloaded by its host after a call went through every layer: the
// release of the factories at unload must find every registry it gives back still alive.

#include "api/ExportTestSupport.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace arvo::test {
namespace {

// Loads the library, lets an open run down the layers (it fails without a driver library, after
// every layer's manager and registry was made), unloads it and exits; the exit code tells whether
// all of it went well, and the sanitizers end the process early on a use after free.
[[noreturn]] void OpenThenUnloadAndExit()
{
    void* library = ::dlopen(SharedLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "dlopen: %s\n", ::dlerror());
        std::_Exit(2);
    }
    auto* openDevice = reinterpret_cast<decltype(VCS_OpenDevice)*>(::dlsym(library, "VCS_OpenDevice"));
    if (openDevice == nullptr)
        std::_Exit(3);
    unsigned int code = 0;
    openDevice("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", &code);
    if (::dlclose(library) != 0)
        std::_Exit(4);
    // Gone for good: nothing of it may be left to run at exit.
    if (::dlopen(SharedLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr)
        std::_Exit(5);
    std::exit(0);
}

TEST(LibraryUnload, AfterAnOpenThroughEveryLayerReleasesTheFactoriesWhileTheRegistriesLive)
{
    ASSERT_TRUE(std::filesystem::exists(SharedLibraryPath())) << SharedLibraryPath();
    CScopedTempRegistry registry;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenThenUnloadAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace arvo::test
