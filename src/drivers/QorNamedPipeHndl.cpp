// src/drivers/QorNamedPipeHndl.cpp
#include "drivers/QorNamedPipeHndl.h"

#include "platform/RuntimeDirectory.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace arvo {

namespace {

using Clock = std::chrono::steady_clock;

bool IsSafePortName(const std::string& portName)
{
    return !portName.empty() && portName != "." && portName != ".." && portName.find('/') == std::string::npos &&
           portName.size() < 64;
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the descriptor to become ready for the events; false on timeout or error.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Waits for the child to end within the time; true when it was reaped.
bool ReapWithin(pid_t pid, uint32_t timeoutMs)
{
    const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd >= 0) {
        CUniqueFd owned(pidFd);
        (void)WaitFor(pidFd, POLLIN, Clock::now() + std::chrono::milliseconds(timeoutMs));
    }
    return ::waitpid(pid, nullptr, WNOHANG) == pid;
}

}  // namespace

CQorNamedPipeHndlBase::~CQorNamedPipeHndlBase()
{
    if (m_pipe.IsValid()) {
        (void)ClosePort();
    }
    StopServer();
}

std::string CQorNamedPipeHndlBase::GetPipeFolder()
{
    const CUniqueFd runtime = CRuntimeDirectory::Open();
    if (!runtime.IsValid()) {
        return {};
    }
    if (::mkdirat(runtime.Get(), "pipe", 0700) != 0 && errno != EEXIST) {
        return {};
    }
    struct stat info {};
    if (::fstatat(runtime.Get(), "pipe", &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        return {};
    }
    return CRuntimeDirectory::GetPath() + "/pipe";
}

std::vector<std::string> CQorNamedPipeHndlBase::BuildServerArguments(const std::string& serverProgram,
                                                                     const std::string& pipePath,
                                                                     const std::string& configurationFile)
{
    const size_t slash = serverProgram.rfind('/');
    const std::string fileName = slash == std::string::npos ? serverProgram : serverProgram.substr(slash + 1);
    return {fileName, "-pn:" + pipePath, "-cf:" + configurationFile};
}

bool CQorNamedPipeHndlBase::IsServerProgramSafe(const std::string& serverProgram)
{
    struct stat info {};
    return !serverProgram.empty() && serverProgram.front() == '/' && ::stat(serverProgram.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
           ::access(serverProgram.c_str(), X_OK) == 0;
}

bool CQorNamedPipeHndlBase::OpenPort(const std::string& portName, const std::string& configurationFile,
                                     const std::string& serverProgram)
{
    SetLastError(k_HandleError_PortNotOpen);
    if (portName.empty() || configurationFile.empty() || serverProgram.empty() || m_pipe.IsValid() ||
        !IsSafePortName(portName)) {
        return false;
    }
    const std::string folder = GetPipeFolder();
    if (folder.empty()) {
        return false;
    }
    m_pipePath = folder + "/" + portName;
    m_configurationFile = configurationFile;
    if (!StartServer(serverProgram)) {
        m_pipePath.clear();
        m_configurationFile.clear();
        return false;
    }
    for (int attempt = 0; attempt < k_ConnectAttempts; ++attempt) {
        if (ConnectToServer()) {
            SetLastError(k_HandleError_None);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(k_ConnectRetryMs));
    }
    StopServer();
    m_pipePath.clear();
    m_configurationFile.clear();
    return false;
}

bool CQorNamedPipeHndlBase::StartServer(const std::string& serverProgram)
{
    if (serverProgram.empty() || m_pipePath.empty() || !IsServerProgramSafe(serverProgram)) {
        return false;
    }
    StopServer();
    int output[2] = {-1, -1};
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return false;
    }
    CUniqueFd readEnd(output[0]);
    CUniqueFd writeEnd(output[1]);

    std::vector<std::string> arguments = BuildServerArguments(serverProgram, m_pipePath, m_configurationFile);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The host may block or catch signals; the simulator starts with the defaults.
    sigset_t none;
    sigset_t stopSignals;
    sigemptyset(&none);
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stopSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, serverProgram.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    writeEnd.Reset();
    if (spawned != 0) {
        return false;
    }
    m_serverPid = pid;
    if (!WaitForReadyLine(readEnd.Get())) {
        StopServer();
        return false;
    }
    return true;
}

bool CQorNamedPipeHndlBase::WaitForReadyLine(int outputFd) const
{
    // The simulator prints one line once its pipe listens: the stand-in for waiting until the
    // program is idle.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(k_ServerReadyTimeoutMs);
    for (;;) {
        if (!WaitFor(outputFd, POLLIN, deadline)) {
            return false;
        }
        char chunk[256];
        const ssize_t got = ::read(outputFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;  // the program ended without becoming ready
        }
        if (std::memchr(chunk, '\n', static_cast<size_t>(got)) != nullptr) {
            return true;
        }
    }
}

bool CQorNamedPipeHndlBase::ConnectToServer()
{
    sockaddr_un address{};
    if (m_pipePath.size() >= sizeof address.sun_path) {
        return false;
    }
    CUniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsValid()) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_pipePath.c_str(), m_pipePath.size());
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return false;
    }
    // Only the child started here may serve the pipe: whoever else listens there is refused.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.pid != m_serverPid ||
        peer.uid != ::geteuid()) {
        return false;
    }
    m_pipe = std::move(socket);
    return true;
}

void CQorNamedPipeHndlBase::StopServer()
{
    if (m_serverPid <= 0) {
        return;
    }
    const pid_t pid = m_serverPid;
    m_serverPid = 0;
    if (::kill(pid, SIGTERM) == 0 && ReapWithin(pid, k_StopGraceMs)) {
        return;
    }
    (void)::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool CQorNamedPipeHndlBase::ClosePort()
{
    if (!m_pipe.IsValid()) {
        return false;
    }
    m_pipe.Reset();
    m_pipePath.clear();
    m_configurationFile.clear();
    StopServer();
    return true;
}

bool CQorNamedPipeHndlBase::ResetPort()
{
    return true;
}

bool CQorNamedPipeHndlBase::Write(const uint8_t* data, uint32_t count, uint32_t* written)
{
    if (written != nullptr) {
        *written = 0;
    }
    if (!m_pipe.IsValid() || data == nullptr || count == 0) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t sent = ::send(m_pipe.Get(), data + done, count - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            done += static_cast<uint32_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_pipe.Get(), POLLOUT, deadline)) {
            continue;
        } else {
            break;
        }
    }
    if (written != nullptr) {
        *written = done;
    }
    return done == count;
}

bool CQorNamedPipeHndlBase::Read(uint8_t* buffer, uint32_t count, uint32_t* read)
{
    if (read != nullptr) {
        *read = 0;
    }
    if (!m_pipe.IsValid() || buffer == nullptr || count == 0) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    uint32_t done = 0;
    while (done < count) {
        const ssize_t got = ::recv(m_pipe.Get(), buffer + done, count - done, MSG_DONTWAIT);
        if (got > 0) {
            done += static_cast<uint32_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_pipe.Get(), POLLIN, deadline)) {
            continue;
        } else {
            break;  // the simulator closed the pipe, an error, or the timeout passed
        }
    }
    if (read != nullptr) {
        *read = done;
    }
    return done == count;
}

}  // namespace arvo
