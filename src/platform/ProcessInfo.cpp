// src/platform/ProcessInfo.cpp
#include "platform/ProcessInfo.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace arvo {

namespace process_info_detail {

constinit thread_local uint32_t t_threadId = 0;
// Both ids are asked for on every trace-filter test, so they are kept instead of being fetched
// from the kernel each time; a forked child forgets the parent's.
constinit std::atomic<uint32_t> g_processId{0};

}  // namespace process_info_detail

namespace {

// Runs in the child's only thread, the copy of the one that forked: its kept thread id is the
// parent's thread's, and no other thread of the child holds one.
void ForgetIdsInChild()
{
    process_info_detail::g_processId.store(0, std::memory_order_relaxed);
    process_info_detail::t_threadId = 0;
}

// Registered once, before either id is kept, so that a child never reads one its parent kept.
void ForgetIdsInForkedChildren()
{
    static const bool registered = ::pthread_atfork(nullptr, nullptr, ForgetIdsInChild) == 0;
    static_cast<void>(registered);
}

}  // namespace

// Cold: where the kept id is inlined (the semaphores' Lock and Unlock of every command), its
// callers keep the frame of one load.
[[gnu::cold]] uint32_t process_info_detail::FetchCurrentProcessId()
{
    ForgetIdsInForkedChildren();
    const auto id = static_cast<uint32_t>(::getpid());
    g_processId.store(id, std::memory_order_relaxed);
    return id;
}

uint32_t process_info_detail::FetchCurrentThreadId()
{
    ForgetIdsInForkedChildren();
    t_threadId = static_cast<uint32_t>(::gettid());
    return t_threadId;
}

namespace {

// State letter and start time of a process; false when its stat cannot be read.
bool ReadProcessStat(uint32_t processId, char& state, uint64_t& startTime)
{
    std::ifstream file("/proc/" + std::to_string(processId) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks and parentheses: fields count after the last ")".
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return false;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    if (!(fields >> state))
        return false;
    // Field 3 is the state; the start time is field 22.
    for (int number = 4; number < 22 && fields >> field; ++number) {
    }
    return static_cast<bool>(fields >> startTime);
}

}  // namespace

uint64_t GetProcessStartTime(uint32_t processId)
{
    char state = 0;
    uint64_t startTime = 0;
    return ReadProcessStat(processId, state, startTime) ? startTime : 0;
}

bool IsProcessAlive(uint32_t processId, uint64_t startTime)
{
    if (processId == 0 || processId > static_cast<uint32_t>(INT_MAX))
        return false;
    if (::kill(static_cast<pid_t>(processId), 0) != 0 && errno != EPERM)
        return false;
    char state = 0;
    uint64_t actualStart = 0;
    if (!ReadProcessStat(processId, state, actualStart))
        return startTime == 0;
    // A process that ended but was not reaped yet holds its id without running.
    if (state == 'Z' || state == 'X')
        return false;
    return startTime == 0 || actualStart == startTime;
}

std::string GetHostExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string GetModulePathOf(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    // The main program may be reported by the name it was started with; resolve it to its file.
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved))
        return resolved;
    return info.dli_fname;
}

std::string GetLibraryModulePath()
{
    return GetModulePathOf(reinterpret_cast<const void*>(&GetLibraryModulePath));
}

std::string GetFileNameOfPath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace arvo
