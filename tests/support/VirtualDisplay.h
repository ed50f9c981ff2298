// tests/support/VirtualDisplay.h
#pragma once

#include "ui/UiViewInterface.h"
#include "support/BuildPaths.h"
#include "support/XServerSession.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace arvo::test {

// Waits at most `bound` for the child to end, leaving it to be reaped (so that its id, and that of
// its process group, stay its own until then); false when it is still running.
inline bool WaitForChildEnd(pid_t child, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == child)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ::usleep(20000);
    }
}

// Reaps the child: its exit status, -1 when it ended otherwise.
inline int ReapChild(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `uses` in a forked child of its own (the view library, once looked for, is not looked for
// again in its process), within 60 s: the child's exit status, uses' result; -1 when it did not end
// so.
inline int ExitStatusOfUsesInAChild(const std::function<int()>& uses)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::_exit(uses());
    }
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Asks the child to end (SIGTERM), kills it when it has not within 10 s, and reaps it.
inline void StopChild(pid_t child)
{
    if (child <= 0)
        return;
    ::kill(child, SIGTERM);
    if (!WaitForChildEnd(child, std::chrono::seconds(10)))
        ::kill(child, SIGKILL);
    ReapChild(child);
}

// GTK's accessibility bridge, finding no session bus, has the bus library fork this
// multi-threaded (sanitized) process to start one; the fork can hang on an allocator lock before
// its exec, and GTK's start with it. The view children need no bridge.
inline const char* const k_NoAccessibilityBridge = "NO_AT_BRIDGE=1";

// A virtual X display with a window manager (openbox) on it, as every user's desktop has one, for
// the scope of the object, its screen of the size given ("800x600", the smallest a user runs);
// Number() is empty when no display could start, and HasWindowManager() false when the window
// manager did not.
class CVirtualDisplay {
public:
    explicit CVirtualDisplay(const std::string& screenSize = "800x600")
    {
        StartServer(screenSize + "x24");
        if (!m_number.empty())
            StartWindowManager();
    }
    ~CVirtualDisplay()
    {
        // The window manager first: it would only lose its display.
        StopChild(m_windowManager);
        StopChild(m_server);
    }
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    const std::string& Number() const { return m_number; }
    bool HasWindowManager() const { return m_managed; }

private:
    void StartServer(const std::string& screen)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
        if (::posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_server = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        char digits[16] = {};
        for (size_t used = 0; m_server > 0 && used + 1 < sizeof digits;) {
            const ssize_t n = ::read(pipeFds[0], digits + used, 1);
            if (n <= 0 || digits[used] == '\n')
                break;
            m_number += digits[used++];
        }
        ::close(pipeFds[0]);
    }

    // Starts openbox on the display and waits (bounded) until it manages the screen, so that no
    // window of a test maps before it is there to frame and place it.
    void StartWindowManager()
    {
        const std::string display = "DISPLAY=:" + m_number;
        std::vector<char*> env{const_cast<char*>(display.c_str())};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (std::string(*entry).rfind("DISPLAY=", 0) != 0)
                env.push_back(*entry);
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"openbox", "--sm-disable", nullptr};
        if (::posix_spawnp(&m_windowManager, "openbox", &actions, nullptr, const_cast<char**>(argv), env.data()) != 0)
            m_windowManager = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (m_windowManager <= 0)
            return;
        const CXServerSession session(m_number);
        m_managed = session.WaitUntil(
            [&] { return session.HasWindowManager() || WaitForChildEnd(m_windowManager, std::chrono::milliseconds(0)); },
            std::chrono::seconds(30)) &&
                    session.HasWindowManager();
    }

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    bool m_managed = false;
    std::string m_number;
};

// An environment variable's value, "" where it is not set (how a view test's child learns its part).
inline const char* EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Where the views write their pictures when they are checked ($ARVO_TEST_TMP/views, else
// /tmp/views), made when missing.
inline std::string ViewsFolder()
{
    const char* tmp = EnvironmentValue("ARVO_TEST_TMP");
    const std::string folder = std::string(tmp[0] != 0 ? tmp : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    return folder;
}

// The setting ("NAME=value") that has a child on the display draw with GTK's font `font` ("DejaVu
// Sans 12"): a settings file in `folder`, which it creates.
inline std::string GtkFontSetting(const std::string& folder, const std::string& font)
{
    std::filesystem::create_directories(folder + "/gtk-3.0");
    std::ofstream(folder + "/gtk-3.0/settings.ini") << "[Settings]\ngtk-font-name=" << font << "\n";
    return "XDG_CONFIG_HOME=" + folder;
}

// Starts the program (argv[0] a path) on the display in a process group of its own, with
// `settings` ("NAME=value") put before the rest of the environment (which loses its DISPLAY,
// ASAN_OPTIONS and ARVO_UI*), its standard output into `output` when that is not empty; its
// process id, -1 when it did not start.
inline pid_t SpawnOnDisplay(const std::vector<std::string>& argv, const std::string& display,
                            std::vector<std::string> settings, const std::string& output = {})
{
    settings.push_back("DISPLAY=:" + display);
    settings.push_back("ASAN_OPTIONS=detect_leaks=0");
    settings.push_back(k_NoAccessibilityBridge);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("ASAN_OPTIONS=", 0) != 0 && text.rfind("ARVO_UI", 0) != 0)
            settings.push_back(text);
    }
    std::vector<char*> env;
    for (std::string& setting : settings)
        env.push_back(setting.data());
    env.push_back(nullptr);
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = -1;
    const int spawned = argv.empty() ? -1
                                     : ::posix_spawn(&child, arguments[0], &actions, &attributes, arguments.data(),
                                                     env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// Waits at most `bound` for a child of SpawnOnDisplay to end, then kills what is left of its
// process group and reaps it: its exit status, -1 when it did not start or end (a hung child fails
// its test instead of hanging the run).
inline int EndChildWithin(pid_t child, std::chrono::milliseconds bound, const std::string& name)
{
    if (child <= 0)
        return -1;
    const bool ended = WaitForChildEnd(child, bound);
    if (!ended)
        std::fprintf(stderr, "%s did not end within %lld ms: killed\n", name.c_str(),
                     static_cast<long long>(bound.count()));
    ::kill(-child, SIGKILL);  // a hung child, or what an ended one left running in its group
    const int result = ReapChild(child);
    return ended ? result : -1;
}

// Starts the tests of this test program that `testFilter` picks in a fresh process on the display
// (SpawnOnDisplay, with this build's view library), for a test that works the child's windows
// while it runs; its process id, -1 when it did not start. GTK's state stays out of the test
// process, and its own caches are no leaks of ours. RunOnDisplay runs them to their end: the exit
// status, -1 when they did not start or end within `bound`.
inline pid_t SpawnTestOnDisplay(const std::string& testFilter, const std::string& display,
                                std::vector<std::string> settings)
{
    settings.push_back(std::string("ARVO_UI_LIBRARY=") + arvo::test::UiLibraryPath());
    return SpawnOnDisplay({"/proc/self/exe", "--gtest_filter=" + testFilter}, display, std::move(settings));
}

inline int RunOnDisplay(const std::string& testFilter, const std::string& display, std::vector<std::string> settings,
                        std::chrono::milliseconds bound = std::chrono::seconds(60))
{
    return EndChildWithin(SpawnTestOnDisplay(testFilter, display, std::move(settings)), bound, testFilter);
}

// Runs `show` in a forked child on the display with the view library set to draw into `picture`
// and end the dialog; the child's exit status (show's result, 2 without the library), -1 when it
// did not end. GTK runs in a child of its own: its process-wide state stays out of the test process.
inline int SnapshotInChild(const std::string& display, const std::string& picture, const std::function<int()>& show)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        ::putenv(const_cast<char*>(k_NoAccessibilityBridge));
        ::unsetenv("ARVO_UI");
        ::setenv("ARVO_UI_LIBRARY", arvo::test::UiLibraryPath(), 1);
        void* views = ::dlopen(arvo::test::UiLibraryPath(), RTLD_NOW);
        const auto setSnapshot =
            views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
        if (setSnapshot == nullptr)
            ::_exit(2);
        setSnapshot(picture.c_str());
        ::_exit(show());  // _exit: no GTK leak check
    }
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace arvo::test
