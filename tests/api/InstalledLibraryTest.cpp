// tests/api/InstalledLibraryTest.cpp
//
// The library as a C host consumes it: installed into a fresh prefix, the example hosts compiled
// as C through pkg-config, linked against the installed libArvoCmd64.so and run (the demo host
// against the installed simulator).

#include "api/ExportTestSupport.h"
#include "support/BuildPaths.h"
#include "support/InstalledPrefix.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace arvo::test {
namespace {

class InstalledLibrary : public ::testing::Test {
protected:
    CScopedTempRegistry m_registry;  // the host inherits it, so its settings stay in a temporary folder

    void SetUp() override
    {
        for (const char* tool : {"cmake", "cc", "pkg-config"}) {
            if (!IsCommandAvailable(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        ASSERT_TRUE(std::filesystem::exists(SharedLibraryPath())) << "build the ArvoCmd64 target first";
        ASSERT_FALSE(m_prefix.Root().empty());
    }

    // The folder below the prefix that holds arvocmd.pc ("lib/pkgconfig" or a multiarch one).
    std::filesystem::path PkgConfigFolder() const { return m_prefix.PkgConfigFolder(); }

    void Install()
    {
        ASSERT_EQ(m_prefix.Install(), "");
        EXPECT_TRUE(std::filesystem::exists(m_prefix.Root() / "include" / "ArvoCmd.h"));
    }

    // examples/<name>.c compiled as C99 with the flags pkg-config gives for the installed library.
    void CompileExample(const std::string& name, std::filesystem::path& host) const
    {
        const std::filesystem::path source = SourceRoot() / "examples" / (name + ".c");
        ASSERT_EQ(m_prefix.CompileHost(source, std::filesystem::path(name).filename().string(), host), "");
    }

    std::string LibraryPathAssignment() const
    {
        return "LD_LIBRARY_PATH=" + Quoted(m_prefix.LibraryFolder()) + " ";
    }

    // Runs the installed simulator with the options and, once it printed its first line (the
    // terminal it serves or the bus it joined, in $served), the host command; the output of both.
    CommandResult RunAgainstSimulator(const std::string& simulatorOptions, const std::string& hostCommand) const
    {
        const std::string script = "exec 3< <(exec \"$0\" " + simulatorOptions +
                                   "); simulator=$!; trap \"kill $simulator\" EXIT; "
                                   "read -r served <&3 || exit 9; " +
                                   hostCommand;
        return RunCommand("bash -c " + Quoted(script) + " " + Quoted(m_prefix.Root() / "bin" / "arvo-sim") + " 2>&1");
    }

    CInstalledPrefix m_prefix;
};

TEST_F(InstalledLibrary, ServesACHostBuiltThroughPkgConfig)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    std::filesystem::path host;
    ASSERT_NO_FATAL_FAILURE(CompileExample("list_names", host));
    const CommandResult run = RunCommand(LibraryPathAssignment() + Quoted(host) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("library: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("error 0x10000001: Internal error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("error 0x12345678: Unknown Error (no text)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("devices listed: 3"), std::string::npos) << run.output;
    // The real layer stack answers: devices, their protocol stacks and the stacks' interfaces.
    EXPECT_NE(run.output.find("device: ARVO4\n  protocol stack: DRAVO SERIAL V2\n    interface: USB\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("device: ARVO2\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  protocol stack: CANopen\n"), std::string::npos) << run.output;
}

// The demo: the installed simulator on a pseudo-terminal, the example host reading and moving it
// through the installed library.
TEST_F(InstalledLibrary, DemoHostReadsTheInstalledSimulatorThroughTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    const std::filesystem::path simulator = m_prefix.Root() / "bin" / "arvo-sim";
    ASSERT_TRUE(std::filesystem::exists(simulator)) << "arvo-sim was not installed";
    std::filesystem::path host;
    ASSERT_NO_FATAL_FAILURE(CompileExample("arvo-demo", host));
    // The simulator prints its terminal first; reading that line waits for it to serve.
    const std::string script =
        "exec 3< <(exec \"$1\" --pty --time-scale 20); simulator=$!; "
        "trap \"kill $simulator\" EXIT; read -r port <&3 || exit 9; LD_LIBRARY_PATH=\"$3\" \"$2\" \"$port\"";
    const CommandResult run = RunCommand("bash -c " + Quoted(script) + " bash " + Quoted(simulator) + " " +
                                         Quoted(host) + " " + Quoted(PkgConfigFolder().parent_path()) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"opened ARVO4 / DRAVO SERIAL V2 / RS232 on /dev/", "device name: ARVO4\n", "identity vendor id: 0x00005A17\n",
          "identity product code: 0x66000001\n", "identity revision number: 0x01230005\n",
          "identity serial number: 0x00C0FFEE\n", "position: 0\n", "enabled\n", "  position: 20000 (target reached)\n",
          "  position: 15000 (target reached)\n", "disabled\n", "closed\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in\n" << run.output;
    }
}

// The README's own host, built as a user builds it: with pkg-config, and with CMake through the
// installed package's imported target; both read the installed simulator's position.
TEST_F(InstalledLibrary, OwnHostBuildsWithPkgConfigAndWithCMakeAgainstThePrefix)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    // The imported target names the include folder once.
    const CommandResult targets = RunCommand("grep -h INTERFACE_INCLUDE_DIRECTORIES " +
                                             Quoted(PkgConfigFolder().parent_path() / "cmake" / "ArvoCmd") + "/*.cmake");
    EXPECT_NE(targets.output.find("\"${_IMPORT_PREFIX}/include\"\n"), std::string::npos) << targets.output;

    std::filesystem::path pkgConfigHost;
    ASSERT_NO_FATAL_FAILURE(CompileExample("own-host/own-host", pkgConfigHost));
    const std::string sanitizer = HostSanitizerFlags();
    const std::filesystem::path cmakeBuild = m_prefix.Root() / "own-host-build";
    const CommandResult cmake = RunCommand(
        "cmake -S " + Quoted(SourceRoot() / "examples" / "own-host") + " -B " + Quoted(cmakeBuild) +
        " -G Ninja -DCMAKE_PREFIX_PATH=" + Quoted(m_prefix.Root()) + " '-DCMAKE_C_FLAGS=-Wall -Wextra -Werror" + sanitizer +
        "' '-DCMAKE_EXE_LINKER_FLAGS=" + sanitizer + "' 2>&1 && cmake --build " + Quoted(cmakeBuild) + " 2>&1");
    ASSERT_EQ(cmake.status, 0) << cmake.output;

    // The pkg-config build finds the library through LD_LIBRARY_PATH, the CMake build through its run path.
    for (const std::string& host :
         {LibraryPathAssignment() + Quoted(pkgConfigHost), Quoted(cmakeBuild / "own-host")}) {
        const CommandResult run = RunAgainstSimulator("--pty", host + " \"$served\"");
        EXPECT_EQ(run.status, 0) << host << "\n" << run.output;
        EXPECT_NE(run.output.find("position: 0\n"), std::string::npos) << host << "\n" << run.output;
    }
    // A failure is printed with its code and the library's text for it.
    const CommandResult failed = RunCommand(LibraryPathAssignment() + Quoted(pkgConfigHost) + " /dev/arvo-no-such-port 2>&1");
    EXPECT_NE(failed.status, 0) << failed.output;
    EXPECT_EQ(failed.output, "own-host: error 0x10000008: Bad port name\n");
}

// The uninstall target's script, given a manifest of everything the install wrote: the files go,
// and the folders of the project's own name with them; the shared folders stay.
TEST_F(InstalledLibrary, UninstallRemovesTheManifestsFilesAndTheOwnFolders)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    const std::filesystem::path pkgConfigFolder = PkgConfigFolder();
    const std::filesystem::path manifest = m_prefix.Root() / "install_manifest.txt";
    const CommandResult listed = RunCommand("find " + Quoted(m_prefix.Root()) + " ! -type d > " + Quoted(manifest));
    ASSERT_EQ(listed.status, 0);
    const CommandResult uninstall =
        RunCommand("cmake -DARVO_INSTALL_MANIFEST=" + Quoted(manifest) + " -P " +
                   Quoted(SourceRoot() / "cmake" / "ArvoUninstall.cmake") + " 2>&1");
    ASSERT_EQ(uninstall.status, 0) << uninstall.output;
    EXPECT_NE(uninstall.output.find("libArvoCmd64.so"), std::string::npos) << uninstall.output;
    const CommandResult left = RunCommand("cd " + Quoted(m_prefix.Root()) + " && find . | sort");
    EXPECT_EQ(left.output.find("ArvoCmd"), std::string::npos) << left.output;
    EXPECT_EQ(left.output.find("arvocmd"), std::string::npos) << left.output;
    EXPECT_EQ(left.output.find("arvo-sim"), std::string::npos) << left.output;
    EXPECT_NE(left.output.find("./include\n"), std::string::npos) << left.output;
    EXPECT_TRUE(std::filesystem::is_directory(pkgConfigFolder)) << left.output;
}

// The demo host over CANopen, as `scripts/demo can` runs it: the stand-in CAN library from the
// build tree, the installed simulator on a virtual bus of this test's own.
TEST_F(InstalledLibrary, DemoHostMovesTheInstalledSimulatorOverCanopen)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    std::filesystem::path host;
    ASSERT_NO_FATAL_FAILURE(CompileExample("arvo-demo", host));
    const std::string bus = "installed-" + std::to_string(::getpid());
    const CommandResult run = RunAgainstSimulator(
        "--can " + bus + " --time-scale 20",
        "ARVO_CAN_BUS=" + bus + " ARVO_DRIVER_PATH=" + Quoted(FakeDriverDir()) + " " + LibraryPathAssignment() +
            Quoted(host) + " --can \"Kvaser_Virtual CAN 0\" CAN0");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"opened ARVO4 / CANopen / Kvaser_Virtual CAN 0 on CAN0, node 1\n", "device name: ARVO4\n",
          "identity serial number: 0x00C0FFEE\n", "enabled\n", "  position: 20000 (target reached)\n",
          "  position: 15000 (target reached)\n", "disabled\n", "closed\n"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in\n" << run.output;
    }
}

}  // namespace
}  // namespace arvo::test
