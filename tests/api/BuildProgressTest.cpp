// The demo's build-progress filter shows each step line as the build prints it: fed a line at a
// time, with the build still running, it answers every quarter (or, on a terminal, every step)
// before the next line comes, not when the build's output ends.
#include "support/BuildPaths.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern char** environ;

namespace arvo::test {
namespace {

// The filter as a child process with a pipe to its input and one from its output.
class CProgressFilter {
public:
    explicit CProgressFilter(bool terminal)
    {
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (const int fd : {in[0], in[1], out[0], out[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        const std::string script = std::string(SourceDir()) + "/scripts/build-progress";
        std::vector<char*> argv = {const_cast<char*>(script.c_str())};
        if (terminal) {
            argv.push_back(const_cast<char*>("--terminal"));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, script.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_input = in[1];
        m_output = out[0];
    }

    ~CProgressFilter()
    {
        CloseInput();
        if (m_output >= 0) {
            ::close(m_output);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool Started() const { return m_pid > 0 && m_input >= 0 && m_output >= 0; }

    void Write(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(m_input, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    void CloseInput()
    {
        if (m_input >= 0) {
            ::close(m_input);
            m_input = -1;
        }
    }

    // Reads until the output so far ends with `expected`, or the generous bound of a loaded machine.
    std::string ReadUntil(const std::string& expected)
    {
        constexpr int kBoundMs = 20000;
        pollfd readable{m_output, POLLIN, 0};
        while (!m_seen.ends_with(expected) && ::poll(&readable, 1, kBoundMs) == 1) {
            char buffer[256];
            const ssize_t count = ::read(m_output, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            m_seen.append(buffer, static_cast<size_t>(count));
        }
        return m_seen;
    }

    // The exit code once the input is closed.
    int Finish()
    {
        CloseInput();
        int status = 0;
        const pid_t pid = m_pid;
        m_pid = -1;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_seen;
};

std::string StepLine(int step, int steps)
{
    return "[" + std::to_string(step) + "/" + std::to_string(steps) + "] Building CXX object src/x.cpp.o";
}

TEST(BuildProgress, ShowsEachQuarterWhileTheBuildStillRuns)
{
    CProgressFilter filter(false);
    ASSERT_TRUE(filter.Started());
    filter.Write("-- Configuring done");
    std::string expected;
    for (int step = 1; step <= 8; ++step) {
        filter.Write(StepLine(step, 8));
        filter.Write("warning: a line of the compiler's own");
        if (step % 2 == 0) {
            expected += "   step " + std::to_string(step) + " of 8\n";
            EXPECT_EQ(filter.ReadUntil(expected), expected) << "after step " << step;
        }
    }
    EXPECT_EQ(filter.Finish(), 0);
    EXPECT_EQ(filter.ReadUntil(expected + "<end>"), expected);
}

TEST(BuildProgress, RewritesOneTerminalLineAtEveryStep)
{
    CProgressFilter filter(true);
    ASSERT_TRUE(filter.Started());
    std::string expected;
    for (int step = 1; step <= 3; ++step) {
        filter.Write(StepLine(step, 3));
        expected += "\r   step " + std::to_string(step) + " of 3";
        EXPECT_EQ(filter.ReadUntil(expected), expected) << "after step " << step;
    }
    EXPECT_EQ(filter.Finish(), 0);
    EXPECT_EQ(filter.ReadUntil(expected + "\n"), expected + "\n");
}

// Output without a step line (a build with nothing to do) shows nothing and ends well: the demo's
// pipeline fails on a failing filter.
TEST(BuildProgress, OutputWithoutStepsShowsNothing)
{
    CProgressFilter filter(true);
    ASSERT_TRUE(filter.Started());
    filter.Write("ninja: no work to do.");
    EXPECT_EQ(filter.Finish(), 0);
    EXPECT_EQ(filter.ReadUntil("<end>"), "");
}

}  // namespace
}  // namespace arvo::test
