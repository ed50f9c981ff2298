#include "platform/DriverLibrary.h"
#include "platform/VendorLibraryFiles.h"
#include "support/ScopedDriverFolder.h"
#include "support/ScopedEnvironment.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

using test::CScopedEnvironment;

TEST(DriverLibrary, LibraryNamesBecomeLowerCaseSharedObjectFileNamesOrNothing)
{
    // The name is lower-cased, a ".dll" ending dropped, and "lib" and ".so" put around the rest,
    // so "NiCan.dll" gives "libnican.so". A name with a folder part, a leading dot or nothing
    // before the ending gives an empty string, which keeps a library name from pointing outside
    // the search folders.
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
    // Five entries, one of them empty: "relative/dir", "" and "." are dropped, which leaves
    // "/opt/drivers" and "/srv/x" in their given order.
    CScopedEnvironment path("ARVO_DRIVER_PATH", "relative/dir::/opt/drivers:.:/srv/x");
    const std::vector<std::string> folders = CDriverLibrary::SearchFolders();
    // More folders may follow those of the variable, so only a minimum is required. It has to be
    // an ASSERT, because the next lines index the vector.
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
    // Free reports whether there was a library to free, so a second call returns false.
    EXPECT_FALSE(library.Free());
    EXPECT_EQ(library.Resolve("canOpenChannel"), nullptr);

    // The folder of the stand-ins as the current directory, but not on the path: nothing loads.
    const std::string folder = std::getenv("ARVO_DRIVER_PATH");
    // The folder was copied into a string first, because changing the environment can invalidate
    // the pointer that getenv returned.
    CScopedEnvironment path("ARVO_DRIVER_PATH", "");
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that run after this one.
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    EXPECT_FALSE(library.Load("canlib32.dll"));
    ASSERT_EQ(::chdir(previous), 0);
}

TEST(DriverLibrary, EachVendorLibraryNamesItsLinuxFilesInOrderThenTheMappedName)
{
    using Names = std::vector<std::string>;
    // Vendor-specific names come in order of preference, and the plainly mapped name is added at
    // the end unless it is already listed. For "ftd2xx.dll" the mapped "libftd2xx.so" is already
    // the first entry, so it is not repeated after "libftd2xx.so.1". A refused name gives an empty
    // list, not a list holding an empty string.
    const struct {
        const char* name;
        Names files;
    } cases[] = {
        {"canlib32.dll", {"libcanlib.so.1", "libcanlib.so", "libcanlib32.so"}},
        {"CANLIB32.DLL", {"libcanlib.so.1", "libcanlib.so", "libcanlib32.so"}},
        {"ftd2xx.dll", {"libftd2xx.so", "libftd2xx.so.1"}},
        {"nixnet.dll", {"libnixnet.so.1", "libnixnet.so"}},
        {"NiCan.dll", {"libnican.so"}},
        {"vxlapi64.dll", {"libvxlapi64.so"}},
        {"vcinpl.dll", {"libvcinpl.so"}},
        {"Vci11un6.dll", {"libvci11un6.so"}},
        {"other.dll", {"libother.so"}},
        {"../canlib32.dll", {}},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CDriverLibrary::FileNamesOf(entry.name), entry.files) << entry.name;
    }
}

TEST(DriverLibrary, TheInterfacesPageNamesTheFilesLookedForOfEveryVendor)
{
    std::ifstream page(std::string(arvo::test::SourceDir()) + "/docs/interfaces.md");
    ASSERT_TRUE(page.is_open());
    std::stringstream text;
    text << page.rdbuf();
    for (const SVendorLibraryFiles& vendor : k_VendorLibraryFiles) {
        std::string files;
        for (const std::string& file : CDriverLibrary::FileNamesOf(vendor.libraryName)) {
            files += (files.empty() ? "" : ", ") + file;
        }
        // The row must match character for character, including the single spaces around the bars
        // and the ", " between files. A change to the vendor table or to the order of names
        // therefore needs the same change in the page.
        const std::string row = std::string("| ") + vendor.vendorLibrary + " | " + files + " |";
        EXPECT_NE(text.str().find(row), std::string::npos) << row;
    }
}

TEST(DriverLibrary, LoadsTheRuntimePackagesVersionedFileAlone)
{
    test::CScopedDriverFolder folder;
    folder.Install("libcanlib.so.1", "libcanlib.so.1");
    CDriverLibrary library;
    ASSERT_TRUE(library.Load("canlib32.dll"));
    EXPECT_EQ(library.LoadedPath(), folder.PathOf("libcanlib.so.1"));
    EXPECT_NE(library.Resolve("canReadWait"), nullptr);
    EXPECT_TRUE(library.Free());
    EXPECT_EQ(library.LoadedPath(), "");
}

TEST(DriverLibrary, TriesTheFileNamesInOrderWithinAFolder)
{
    // Each file added comes before those already there.
    test::CScopedDriverFolder folder;
    // The names run from least to most preferred. Files from earlier passes stay in the folder, so
    // each pass shows that the new file wins over them.
    for (const char* file : {"libcanlib32.so", "libcanlib.so", "libcanlib.so.1"}) {
        folder.Install("libcanlib.so.1", file);
        CDriverLibrary library;
        ASSERT_TRUE(library.Load("canlib32.dll")) << file;
        EXPECT_EQ(library.LoadedPath(), folder.PathOf(file));
    }
}

TEST(DriverLibrary, AFolderOfTheDriverPathComesBeforeTheFileNamesOfALaterOne)
{
    test::CScopedDriverFolder later;
    later.Install("libcanlib.so.1", "libcanlib.so.1");
    test::CScopedDriverFolder first;  // copies from the folder named before it: later's
    first.Install("libcanlib.so.1", "libcanlib32.so");
    // The earlier folder holds only the last-choice name and the later one the first-choice name.
    // The earlier folder still wins, so the search goes through all names in one folder before it
    // moves to the next.
    CScopedEnvironment path("ARVO_DRIVER_PATH", (first.Folder() + ":" + later.Folder()).c_str());
    CDriverLibrary library;
    ASSERT_TRUE(library.Load("canlib32.dll"));
    EXPECT_EQ(library.LoadedPath(), first.PathOf("libcanlib32.so"));
}

TEST(DriverLibrary, ALinkLoadsTheRegularFileItResolvesTo)
{
    test::CScopedDriverFolder folder;
    folder.Install("libcanlib.so.1", "libcanlib.so.1.2.3");
    folder.Link("libcanlib.so.1", "libcanlib.so.1.2.3");  // as the package's link, relative
    CDriverLibrary library;
    ASSERT_TRUE(library.Load("canlib32.dll"));
    // The path reported is that of the link's target, not of the link that was found.
    EXPECT_EQ(library.LoadedPath(), folder.PathOf("libcanlib.so.1.2.3"));
    EXPECT_NE(library.Resolve("canOpenChannel"), nullptr);
}

TEST(DriverLibrary, ALinkToNoRegularFileOrAnythingElseIsPassedOver)
{
    test::CScopedDriverFolder folder;
    folder.Link("libcanlib.so.1", "missing.so");  // dangling
    folder.MakeFolder("libcanlib.so.2");
    folder.Link("libcanlib.so", "libcanlib.so.2");  // a link to a folder
    folder.MakePipe("libcanlib32.so");              // never opened: a read would wait for a writer
    CDriverLibrary library;
    // Each of the three candidate names for canlib32.dll exists in the folder, but none leads to a
    // regular file, so Load fails instead of stopping at the first one found.
    EXPECT_FALSE(library.Load("canlib32.dll"));

    folder.Install("libcanlib.so.1", "libftd2xx.so.1");
    folder.Link("libftd2xx.so", "libcanlib.so.2");  // the first name passed over, the second loads
    ASSERT_TRUE(library.Load("ftd2xx.dll"));
    EXPECT_EQ(library.LoadedPath(), folder.PathOf("libftd2xx.so.1"));
}

}  // namespace
}  // namespace arvo
