// tests/support/VirtualDisplay.h
#pragma once

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace arvo::test {

// A virtual X display for the scope of the object; Number() is empty when none could start.
class CVirtualDisplay {
public:
    CVirtualDisplay()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp", nullptr};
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
    ~CVirtualDisplay()
    {
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    const std::string& Number() const { return m_number; }

private:
    pid_t m_server = -1;
    std::string m_number;
};

}  // namespace arvo::test
