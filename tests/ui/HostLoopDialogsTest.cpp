// tests/ui/HostLoopDialogsTest.cpp
// Hosts with a window and a main loop of their own, a GTK 3 program and a Qt 5 program
// (tests/ui/hosts/) built with pkg-config against an installed copy of the library, call every
// dialog export from their loop (a timer's callback) and from a worker thread while the loop runs,
// against the installed simulator; Open Device also from the main thread before the loop runs.
// Each dialog shows its window over the host's (a modal one transient for the host's window, Qt's
// as GTK's, centred over it and keeping its clicks), answers the keys typed into it, returns, and
// the host's timer ticks on after it. A loop call while a worker's dialog is open is refused at
// once. Where no dialog can be shown (a GTK 4 host, a prefix without the view library under a
// display) a host is told so at once, also of a question an export could not ask.

#include "support/Arvo4AxisConfiguration.h"
#include "support/BuildPaths.h"
#include "support/FakeCanLibrary.h"
#include "support/FirmwarePackage.h"
#include "support/InstalledPrefix.h"
#include "support/OnScreenTest.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

// The installed simulator with the options given, for the scope of the object; Served() is the
// line it printed first (the terminal it serves, the bus it joined), empty when it did not start.
class CInstalledSimulator {
public:
    CInstalledSimulator(const std::filesystem::path& program, const std::vector<std::string>& options)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string path = program.string();
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& option : options)
            argv.push_back(const_cast<char*>(option.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&m_child, path.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            m_child = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        // Its first line names what it serves, once it does.
        for (char c = 0; m_child > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n';)
            m_served += c;
        ::close(pipeFds[0]);
    }
    ~CInstalledSimulator() { StopChild(m_child); }
    CInstalledSimulator(const CInstalledSimulator&) = delete;
    CInstalledSimulator& operator=(const CInstalledSimulator&) = delete;

    const std::string& Served() const { return m_served; }

private:
    pid_t m_child = -1;
    std::string m_served;
};

// A key typed once the window titled so is shown ("": the box the dialog opened over itself).
struct SKeyInWindow {
    const char* window;
    const char* keys;
};

// A dialog export as the hosts call it (host_dialogs.h's name), the window it shows, the keys that
// answer it and the answer the host prints for it: success and error code. A modal one is opened
// over the host's window (transient for it, centred over it, kept above it) and keeps its clicks.
struct SHostDialog {
    const char* name;
    const char* title;
    std::vector<SKeyInWindow> keys;
    const char* answer;
    bool modal = false;
};

const std::vector<SHostDialog>& HostDialogs()
{
    static const std::vector<SHostDialog> dialogs = {
        {"open-device", "Open Device", {{"Open Device", "Escape"}}, "0 0x", true},
        {"open-subdevice", "Open Subdevice", {{"Open Subdevice", "Return"}}, "1 0x00000000", true},
        {"search", "Search Communication", {{"", "Return"}}, "1 0x00000000"},
        {"sub-search", "Search Communication", {{"Device Setting", "Return"}}, "1 0x00000000"},
        {"display-data", "Display Data", {{"Display Data", "Escape"}}, "1 0x00000000"},
        {"export", "Parameter Export", {}, "1 0x00000000"},  // ends as the export does
        // The download runs as the dialog opens, and ends it (no key breaks into it).
        {"firmware", "Firmware Download", {}, "1 0x00000000"},
    };
    return dialogs;
}

std::string FixtureText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines the host printed so far.
std::vector<std::string> Lines(const std::filesystem::path& output)
{
    std::vector<std::string> lines;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class HostLoopDialogs : public COnScreenTest {
protected:
    void SetUp() override
    {
        for (const char* tool : {"cmake", "cc", "c++", "pkg-config"}) {
            if (!IsCommandAvailable(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        COnScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_FALSE(m_prefix.Root().empty());
        ASSERT_EQ(m_prefix.Install(), "");
        // The parameter export reads the device's description from the firmware package.
        m_package = m_files.MakePackage(
            "arvo4.bin", {{"Arvo4Firmware1/Summary.txt", ValidSummary()},
                          {"Arvo4Firmware1/Parameter/DeviceDescription.xdd",
                           WithArvo4AxisConfiguration(FixtureText(SourceRoot() / "tests/paramfiles/fixtures/Arvo4.xdd"))}});
        // The download offers the package's program code.
        m_firmware = m_files.MakePackage(
            "firmware.bin",
            {{"Arvo4Firmware1/Summary.txt", ValidSummary("0x0150", "0x6600",
                                                         {{"BinaryFiles", {"BinaryFile0=Arvo4Code.qsd"}},
                                                          {"ParameterFiles", {"ParameterFile0=DeviceDescription.xdd"}},
                                                          {"DocFiles", {"DocFile0=ReadMe.txt"}}})},
             {"Arvo4Firmware1/Parameter/DeviceDescription.xdd",
              "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody><DeviceIdentity>"
              "<productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName>"
              "</DeviceIdentity></ProfileBody></Profile></ProfileContainer>"},
             {"Arvo4Firmware1/BinaryFiles/Arvo4Code.qsd",
              FixtureText(SourceRoot() / "tests/firmware/fixtures/package_crc16.qsd")}});
    }

    // Compiles the host from tests/ui/hosts/ against the installed copy into the prefix: empty on
    // success, else what the tools printed.
    std::string CompileTestHost(const std::string& source, const std::string& compiler, const std::string& modules,
                                std::filesystem::path& host) const
    {
        return m_prefix.CompileProgram(SourceRoot() / "tests/ui/hosts" / source, source.substr(0, source.find('.')),
                                       compiler, modules, host);
    }

    std::filesystem::path SimulatorProgram() const { return m_prefix.Root() / "bin" / "arvo-sim"; }

    // Builds the host from tests/ui/hosts/ and runs every dialog in it, from its loop and from a
    // worker, checking each as it goes.
    void RunHost(const std::string& source, const std::string& compiler, const std::string& modules,
                 const std::string& hostTitle)
    {
        std::filesystem::path host;
        ASSERT_EQ(CompileTestHost(source, compiler, modules, host), "");
        // An ARVO4 with a node behind it on its CAN side on a terminal, another one on the
        // virtual CAN bus for the search.
        const std::filesystem::path program = SimulatorProgram();
        const CInstalledSimulator gateway(program, {"--pty", "--node-behind", "5"});
        ASSERT_FALSE(gateway.Served().empty()) << "the installed simulator did not start";
        const std::string bus = UniqueBusName();
        const CInstalledSimulator onTheBus(program, {"--can", bus});
        ASSERT_FALSE(onTheBus.Served().empty()) << "the installed simulator did not join the bus";
        // First a dialog while the host's loop does not run yet (its main thread, its window shown).
        std::vector<std::pair<std::string, const SHostDialog*>> steps{{"open-device@outside", &HostDialogs().front()}};
        for (const SHostDialog& dialog : HostDialogs())
            for (const char* where : {"@loop", "@worker"})
                steps.emplace_back(dialog.name + std::string(where), &dialog);
        // The loop asks for a dialog while a worker's is open on the loop's thread: it is told at once.
        steps.emplace_back("open-device@worker", &HostDialogs().front());
        steps.emplace_back("open-subdevice@during", nullptr);
        std::vector<std::string> argv{host.string(), gateway.Served(), m_package, m_firmware};
        for (const auto& step : steps)
            argv.push_back(step.first);
        const std::filesystem::path output = m_prefix.Root() / (source + ".out");
        m_go = m_prefix.Root() / (source + ".go");
        const pid_t child = SpawnOnDisplay(argv, DisplayNumber(),
                                           {"LD_LIBRARY_PATH=" + m_prefix.LibraryFolder().string(),
                                            "ARVO_DRIVER_PATH=" + std::string(FakeDriverDir()), "ARVO_CAN_BUS=" + bus,
                                            "HOST_GO=" + m_go.string()},
                                           output.string());
        ASSERT_GT(child, 0);
        const Window hostWindow = Screen().WaitForWindow(hostTitle, std::chrono::seconds(40));
        EXPECT_NE(hostWindow, 0u) << "the host's window was never mapped";
        for (size_t at = 0; at < steps.size(); ++at) {
            if (hostWindow == 0 || HasFailure())
                break;
            if (steps[at].second == nullptr)
                continue;  // a step taken during the one before it
            const bool duringNext = at + 1 < steps.size() && steps[at + 1].second == nullptr;
            WorkStep(steps[at].first, *steps[at].second, hostWindow, output, duringNext ? steps[at + 1].first : "");
        }
        const int status = EndChildWithin(child, std::chrono::seconds(HasFailure() ? 0 : 20), host.string());
        const std::vector<std::string> lines = Lines(output);
        EXPECT_EQ(status, 0) << Joined(lines);
        EXPECT_TRUE(!lines.empty() && lines.back() == "done") << Joined(lines);
        // Only the host's own thread runs its loop's sources, and its window took no click under a modal dialog.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "tick off the main thread"), 0) << Joined(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "clicked"), 0) << Joined(lines);
    }

    // One step: the host calls the dialog, it shows over the host's window, takes its keys and
    // returns what the table says, and the host's timer ticks after it. A step `during` it (none
    // when empty) is asked for from the host's loop once the dialog is shown: it is refused at
    // once, another caller's dialog being open on the loop's thread.
    void WorkStep(const std::string& step, const SHostDialog& dialog, Window hostWindow,
                  const std::filesystem::path& output, const std::string& during)
    {
        SCOPED_TRACE(step);
        CXServerSession& screen = Screen();
        const auto printed = [&](const std::string& start, std::chrono::seconds bound) {
            std::string found;
            screen.WaitUntil([&] {
                for (const std::string& line : Lines(output))
                    if (line.rfind(start, 0) == 0)
                        found = line;
                return !found.empty();
            }, bound);
            return found;
        };
        ASSERT_NE(printed("calling " + step, std::chrono::seconds(60)), "") << Joined(Lines(output));
        const Window window = screen.WaitForWindow(dialog.title, std::chrono::seconds(30));
        ASSERT_NE(window, 0u) << "no \"" << dialog.title << "\" window was shown; the host said:\n" << Joined(Lines(output));
        EXPECT_TRUE(screen.WaitUntil([&] { return screen.IsStackedAbove(window, hostWindow); }, std::chrono::seconds(10)))
            << "the dialog is not shown over the host's window";
        if (dialog.modal) {
            ExpectOpenedOver(window, hostWindow);
            const CXRect host = screen.Rect(hostWindow);
            screen.Click(host.x + host.width / 8, host.y + host.height / 8);
            EXPECT_TRUE(screen.WaitUntil([&] { return screen.IsStackedAbove(window, hostWindow); }, std::chrono::seconds(5)))
                << "a click on the host's window hid the dialog";
        }
        if (!during.empty()) {
            std::ofstream(m_go.string()).put('\n');
            const std::string refused = printed("returned " + during + " ", std::chrono::seconds(20));
            EXPECT_EQ(refused, "returned " + during + " 0 0x2000000B") << "the host said:\n" << Joined(Lines(output));
        }
        for (const SKeyInWindow& key : dialog.keys) {
            Window target = 0;
            screen.WaitUntil([&] {
                target = *key.window != 0 ? screen.FindWindow(key.window) : screen.FindTransientFor(window);
                return target != 0;
            }, std::chrono::seconds(60));
            ASSERT_NE(target, 0u) << "no \"" << key.window << "\" window to type " << key.keys << " into";
            screen.Focus(target);
            EXPECT_TRUE(screen.PressKeys(key.keys));
        }
        const std::string returned = printed("returned " + step + " ", std::chrono::seconds(60));
        ASSERT_NE(returned, "") << "the dialog did not return; the host said:\n" << Joined(Lines(output));
        EXPECT_EQ(returned.substr(0, ("returned " + step + " ").size() + std::string(dialog.answer).size()),
                  "returned " + step + " " + dialog.answer);
        EXPECT_NE(printed("ticking " + step, std::chrono::seconds(20)), "") << "the host's timer stopped";
        EXPECT_TRUE(screen.WaitForNoWindow(dialog.title, std::chrono::seconds(10))) << "the dialog stays";
    }

    // Builds the host and has it call Open Device, Display Data and an export that asks whether to
    // overwrite a file from its loop where no dialog can be shown: each call answers at once that
    // the view library is not loaded ("Library not loaded"), the export not as a user's No.
    void ExpectToldAtOnce(const std::string& source, const std::string& compiler, const std::string& modules,
                          const std::string& hostTitle)
    {
        std::filesystem::path host;
        ASSERT_EQ(CompileTestHost(source, compiler, modules, host), "");
        const CInstalledSimulator gateway(SimulatorProgram(), {"--pty"});
        ASSERT_FALSE(gateway.Served().empty()) << "the installed simulator did not start";
        const std::vector<std::string> steps{"open-device@loop", "display-data@loop", "export-over@loop"};
        const std::filesystem::path output = m_prefix.Root() / (source + ".out");
        std::vector<std::string> argv{host.string(), gateway.Served(), m_package, m_firmware};
        argv.insert(argv.end(), steps.begin(), steps.end());
        const pid_t child = SpawnOnDisplay(argv, DisplayNumber(), {"LD_LIBRARY_PATH=" + m_prefix.LibraryFolder().string()},
                                           output.string());
        ASSERT_GT(child, 0);
        EXPECT_NE(Screen().WaitForWindow(hostTitle, std::chrono::seconds(40)), 0u) << "the host's window was never mapped";
        // At once: well within the views' own 20 s bound on a dialog that is not taken.
        const int status = EndChildWithin(child, std::chrono::seconds(15), host.string());
        const std::vector<std::string> lines = Lines(output);
        EXPECT_EQ(status, 0) << Joined(lines);
        for (const std::string& step : steps)
            EXPECT_NE(std::find(lines.begin(), lines.end(), "returned " + step + " 0 0x10000009"), lines.end())
                << Joined(lines);
    }

    CScopedTempRegistry m_registry;  // the hosts inherit it
    CInstalledPrefix m_prefix;
    std::filesystem::path m_go;  // made to let the host take a step during the one under way
    CTempPackageFolder m_files;
    std::string m_package;
    std::string m_firmware;
};

// A suite for each host, so that a parallel test run runs them side by side.
using GtkHostDialogs = HostLoopDialogs;
using QtHostDialogs = HostLoopDialogs;

TEST_F(GtkHostDialogs, ShowEveryDialogOverTheHostFromItsLoopAndFromAWorker)
{
    RunHost("gtk_host.c", "cc -std=c99 -pthread", "gtk+-3.0", "GTK Host");
}

TEST_F(QtHostDialogs, ShowEveryDialogOverTheHostFromItsLoopAndFromAWorker)
{
    RunHost("qt_host.cc", "c++ -std=c++17 -fPIC -pthread", "Qt5Widgets", "Qt Host");
}

// GTK 3's views cannot share a process with GTK 4: a GTK 4 host is told so at once.
TEST_F(GtkHostDialogs, AGtk4HostIsToldAtOnceThatNoDialogCanBeShown)
{
    if (RunCommand("pkg-config --exists gtk4").status != 0)
        GTEST_SKIP() << "GTK 4's development files (libgtk-4-dev) are not installed";
    ExpectToldAtOnce("gtk4_host.c", "cc -std=c99", "gtk4", "GTK 4 Host");
}

// A display there and the view library missing from the prefix: the host is told so at once.
TEST_F(GtkHostDialogs, AHostIsToldAtOnceThatTheViewLibraryIsMissing)
{
    const std::filesystem::path views = m_prefix.LibraryFolder() / "arvocmd" / "libArvoCmdUi.so";
    ASSERT_TRUE(std::filesystem::remove(views)) << views;
    ExpectToldAtOnce("gtk_host.c", "cc -std=c99 -pthread", "gtk+-3.0", "GTK Host");
}

}  // namespace
}  // namespace arvo::test
