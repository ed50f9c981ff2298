#include "platform/DriverLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace arvo {
namespace {

// Sets an environment variable for one scope.
class CScopedEnvironment {
public:
    CScopedEnvironment(const char* name, const char* value) : m_name(name)
    {
        if (const char* previous = std::getenv(name)) {
            m_previous = previous;
            m_hadValue = true;
        }
        ::setenv(name, value, 1);
    }
    ~CScopedEnvironment()
    {
        if (m_hadValue) {
            ::setenv(m_name.c_str(), m_previous.c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue = false;
};

TEST(DriverLibrary, LibraryNamesBecomeLowerCaseSharedObjectFileNamesOrNothing)
{
    const struct {
        const char* name;
        const char* fileName;
    } cases[] = {
        {"canlib32.dll", "libcanlib32.so"},
        {"NiCan.dll", "libnican.so"},
        {"vxlapi64.dll", "libvxlapi64.so"},
        {"nixnet", "libnixnet.so"},
        {"../evil.dll", ""},
        {"dir/x.dll", ""},
        {".hidden.dll", ""},
        {".dll", ""},
        {"", ""},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CDriverLibrary::FileNameOf(entry.name), entry.fileName) << entry.name;
    }
}

TEST(DriverLibrary, SearchesOnlyAbsoluteFoldersWithTheDriverPathFirst)
{
    CScopedEnvironment path("ARVO_DRIVER_PATH", "relative/dir::/opt/drivers:.:/srv/x");
    const std::vector<std::string> folders = CDriverLibrary::SearchFolders();
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders[0], "/opt/drivers");
    EXPECT_EQ(folders[1], "/srv/x");
    for (const std::string& folder : folders) {
        EXPECT_EQ(folder.front(), '/') << folder;
    }
}

TEST(DriverLibrary, LoadsFromTheDriverPathResolvesAndFreesButNeverFromTheCurrentDirectory)
{
    CDriverLibrary library;
    ASSERT_TRUE(library.Load("canlib32.dll"));
    EXPECT_NE(library.Resolve("canOpenChannel"), nullptr);
    EXPECT_EQ(library.Resolve("noSuchEntry"), nullptr);
    EXPECT_TRUE(library.Free());
    EXPECT_FALSE(library.Free());
    EXPECT_EQ(library.Resolve("canOpenChannel"), nullptr);

    // The folder of the stand-ins as the current directory, but not on the path: nothing loads.
    const std::string folder = std::getenv("ARVO_DRIVER_PATH");
    CScopedEnvironment path("ARVO_DRIVER_PATH", "");
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    EXPECT_FALSE(library.Load("canlib32.dll"));
    ASSERT_EQ(::chdir(previous), 0);
}

}  // namespace
}  // namespace arvo
