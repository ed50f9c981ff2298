// tests/support/VethNamespace.h
#pragma once

// A private network for one test: a forked child enters a user and network namespace of its own,
// where a veth pair "va" (127.0.10.1/24) and "vb" (127.0.10.2/24, 127.0.20.2/24) carries the
// datagrams between the two ends. Loopback addresses are allowed on the pair and a local source
// is accepted, so nothing ever leaves the namespace. The child reports back through a pipe.

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace arvo::test {

inline constexpr const char* k_SkipPrefix = "SKIP: ";

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    file.flush();
    return static_cast<bool>(file);
}

/// Runs a program with its arguments (searched in PATH) and waits for it; its exit code, -1 when
/// it could not start.
inline int RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// True once the device has its carrier (the kernel turns a veth end's carrier on a moment after
/// "link set up", and drops what is sent before), at most 10 s on a loaded machine.
inline bool WaitUntilRunning(const char* device)
{
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::snprintf(request.ifr_name, sizeof request.ifr_name, "%s", device);
    bool running = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (probe >= 0 && !running && std::chrono::steady_clock::now() < deadline) {
        running = ::ioctl(probe, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING) != 0;
        if (!running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the kernel tells no event here
        }
    }
    if (probe >= 0) {
        ::close(probe);
    }
    return running;
}

/// In a single-threaded (forked) process: the namespaces and the veth pair; empty on success,
/// else the skip reason (prefixed) or the failure.
inline std::string EnterVethNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
        return std::string(k_SkipPrefix) + "user and network namespaces are not allowed here";
    }
    if (!WriteText("/proc/self/setgroups", "deny") || !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        return std::string(k_SkipPrefix) + "the namespace's id maps cannot be written";
    }
    const std::vector<std::vector<std::string>> steps = {
        {"ip", "link", "set", "lo", "up"},
        {"ip", "link", "add", "va", "type", "veth", "peer", "name", "vb"},
        {"ip", "addr", "add", "127.0.10.1/24", "broadcast", "127.0.10.255", "dev", "va"},
        {"ip", "addr", "add", "127.0.10.2/24", "broadcast", "127.0.10.255", "dev", "vb"},
        {"ip", "addr", "add", "127.0.20.2/24", "dev", "vb"},
        {"ip", "link", "set", "va", "up"},
        {"ip", "link", "set", "vb", "up"},
    };
    for (const auto& step : steps) {
        if (RunProgram(step) != 0) {
            return std::string(k_SkipPrefix) + "cannot set up the veth pair (" + step[1] + " " + step[2] + ")";
        }
    }
    for (const char* device : {"all", "va", "vb"}) {
        const std::string base = std::string("/proc/sys/net/ipv4/conf/") + device + "/";
        if (!WriteText(base + "route_localnet", "1") || !WriteText(base + "accept_local", "1") ||
            !WriteText(base + "rp_filter", "0")) {
            return std::string(k_SkipPrefix) + "cannot allow loopback addresses on the veth pair";
        }
    }
    for (const char* device : {"va", "vb"}) {
        if (!WaitUntilRunning(device)) {
            return std::string(device) + " got no carrier within 10 s";
        }
    }
    return {};
}

/// The UDP port of the EtherCAT frames.
inline constexpr uint16_t k_VethFramePort = 34980;

/// A UDP socket on the peer's end: tied to "vb", bound to the address and the frame port, allowed
/// to broadcast.
inline int OpenVethPeerSocket(const char* address)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, "vb", 2);
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(k_VethFramePort);
    ::inet_pton(AF_INET, address, &local.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    return fd;
}

/// Sends the datagram from the peer's socket to the frame port of the pair's subnet broadcast.
inline void SendVethBroadcast(int fd, std::span<const uint8_t> datagram)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(k_VethFramePort);
    ::inet_pton(AF_INET, "127.0.10.255", &target.sin_addr);
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
}

/// Forks, runs the body in the child and returns what it returned (empty: passed); a child that
/// does not finish within the time is killed and reported.
inline std::string RunInChild(const std::function<std::string()>& body, int timeoutMs = 20000)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        return "no pipe";
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        } catch (...) {
            result = "exception";
        }
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    bool finished = false;
    for (;;) {
        pollfd entry{channel[0], POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0) {
            break;
        }
        char chunk[512];
        const ssize_t got = ::read(channel[0], chunk, sizeof chunk);
        if (got <= 0) {
            finished = got == 0;
            break;
        }
        result.append(chunk, static_cast<size_t>(got));
    }
    ::close(channel[0]);
    if (!finished) {
        ::kill(pid, SIGKILL);
        result += " (the child did not finish in time)";
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (finished && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        result += " (the child crashed)";
    }
    return result;
}

}  // namespace arvo::test
