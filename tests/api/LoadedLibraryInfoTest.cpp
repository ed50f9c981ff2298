// tests/api/LoadedLibraryInfoTest.cpp
//
// The library information a host reads from the loaded libArvoCmd64.so: the product name and
// version compiled into the library's own file, with the buffer-size rules of every text export.

#include "api/ExportTestSupport.h"

#include "ArvoCmd.h"
#include "ArvoVersion.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace arvo::test {
namespace {

// Loads the built shared library at run time and reads its name and version through the exported
// function, so the answer comes from the library's own file and not from the test program. The
// fixture opens the library and looks up the export before each test and closes it afterwards; the
// tests call through that pointer alone. Expected values come from the version header, so library
// and test must be built from the same one.
std::string ExpectedVersionText()
{
    // The revision is the build number; without one the version reads major.minor.
    if (ARVO_VERSION_BUILD == 0) {
        return std::to_string(ARVO_VERSION_MAJOR) + "." + std::to_string(ARVO_VERSION_MINOR);
    }
    return ARVO_VERSION_TEXT;
}

class LoadedLibraryInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(SharedLibraryPath())) << "build the ArvoCmd64 target first";
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load and not a later call; RTLD_LOCAL keeps its symbols out of the lookup for other
        // libraries.
        m_handle = ::dlopen(SharedLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << ::dlerror();
        // decltype takes just the function's type from the header; the address comes from the
        // loaded library.
        m_getDriverInfo = reinterpret_cast<decltype(&VCS_GetDriverInfo)>(::dlsym(m_handle, "VCS_GetDriverInfo"));
        ASSERT_NE(m_getDriverInfo, nullptr);
    }

    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the handle may still be null.
        if (m_handle != nullptr) {
            ::dlclose(m_handle);
        }
    }

    void* m_handle = nullptr;
    decltype(&VCS_GetDriverInfo) m_getDriverInfo = nullptr;
};

TEST_F(LoadedLibraryInfo, ReportsTheProductNameAndVersionOfItsOwnFile)
{
    char name[64] = {};
    char version[64] = {};
    // A nonzero start value proves that success writes the code as 0.
    unsigned int code = 0xFFFFFFFF;
    EXPECT_EQ(m_getDriverInfo(name, sizeof name, version, sizeof version, &code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_STREQ(name, ARVO_PRODUCT_NAME);
    EXPECT_EQ(std::string(version), ExpectedVersionText());
}

TEST_F(LoadedLibraryInfo, ANameBufferWithoutRoomForTheZeroFailsButTheVersionStillComes)
{
    const uint16_t nameLength = static_cast<uint16_t>(std::strlen(ARVO_PRODUCT_NAME));
    char name[64];
    std::memset(name, '#', sizeof name);
    char version[64] = {};
    unsigned int code = 0;
    EXPECT_EQ(m_getDriverInfo(name, nameLength, version, sizeof version, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_EQ(name[0], '#');
    // A refused name does not end the call early: the version is still delivered although the
    // return value is 0.
    EXPECT_EQ(std::string(version), ExpectedVersionText());
}

TEST_F(LoadedLibraryInfo, AVersionBufferTooShortFailsWithBadParameter)
{
    char name[64] = {};
    // Even the shortest major.minor text takes three characters and a zero, so two bytes cannot
    // hold it.
    char version[2] = {'#', '#'};
    unsigned int code = 0;
    EXPECT_EQ(m_getDriverInfo(name, sizeof name, version, sizeof version, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_STREQ(name, ARVO_PRODUCT_NAME);
    EXPECT_EQ(version[0], '#');
}

}  // namespace
}  // namespace arvo::test
