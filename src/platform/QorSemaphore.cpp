// src/platform/QorSemaphore.cpp
#include "platform/QorSemaphore.h"

#include "platform/ProcessInfo.h"
#include "platform/RuntimeDirectory.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace arvo {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxEncodedLength = 200;  // well below NAME_MAX with room for the hash

bool IsPlainNameByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte == '-';
}

uint64_t HashOfName(const std::string& name)
{
    uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    for (unsigned char byte : name) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    return hash;
}

bool IsRegularFileOfThisUser(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

CUniqueFd OpenLockFile(const std::string& name)
{
    CUniqueFd folder = CRuntimeDirectory::Open();
    if (!folder.IsValid()) {
        return folder;
    }
    const std::string file = CQorSemaphore::GetLockFileName(name);
    CUniqueFd lockFile(::openat(folder.Get(), file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lockFile.IsValid() && !IsRegularFileOfThisUser(lockFile.Get())) {
        errno = EPERM;
        return CUniqueFd();
    }
    return lockFile;
}

std::shared_ptr<CQorSemaphore::SShared> MakeShared(const std::string& name, bool crossProcess)
{
    auto shared = std::make_shared<CQorSemaphore::SShared>();
    shared->crossProcess = crossProcess;
    shared->process = GetCurrentProcessId();
    if (crossProcess) {
        shared->lockFile = OpenLockFile(name);
        shared->usable = shared->lockFile.IsValid();
    }
    return shared;
}

// One shared state per name and scope in the process, alive while an object uses it.
std::shared_ptr<CQorSemaphore::SShared> FindOrCreateShared(const std::string& name, bool crossProcess)
{
    static std::mutex tableMutex;
    static std::map<std::string, std::weak_ptr<CQorSemaphore::SShared>> table;

    const std::string key = (crossProcess ? "A:" : "P:") + name;
    std::lock_guard<std::mutex> guard(tableMutex);
    auto found = table.find(key);
    if (found != table.end()) {
        auto shared = found->second.lock();
        if (shared && shared->process == GetCurrentProcessId()) {
            return shared;
        }
    }
    auto shared = MakeShared(name, crossProcess);
    table[key] = shared;
    // Forget the names nobody uses any more, so the table does not grow with every port name.
    std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
    return shared;
}

// The end of a Lock's wait, read from the clock only when the Lock has to wait (a free count
// costs no clock read).
class CLockDeadline {
public:
    explicit CLockDeadline(uint32_t timeoutMs) : m_timeoutMs(timeoutMs) {}
    Clock::time_point Get()
    {
        if (!m_known) {
            m_at = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
            m_known = true;
        }
        return m_at;
    }

private:
    uint32_t m_timeoutMs;
    bool m_known = false;
    Clock::time_point m_at{};
};

bool TakeInProcess(CQorSemaphore::SShared& shared, uint32_t timeoutMs, CLockDeadline& deadline)
{
    if (shared.TryTake()) {
        return true;
    }
    std::unique_lock<std::mutex> guard(shared.mutex);
    shared.waiters.fetch_add(1, std::memory_order_seq_cst);
    const auto take = [&shared] { return shared.TryTake(); };
    bool held = true;
    if (timeoutMs == QorInfinite) {
        shared.released.wait(guard, take);
    } else {
        held = shared.released.wait_until(guard, deadline.Get(), take);
    }
    shared.waiters.fetch_sub(1, std::memory_order_relaxed);
    return held;
}

bool BlockingFlock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// flock has no time-out of its own: poll, briefly at first so a short hold costs little.
bool PollingFlock(int fd, CLockDeadline& lockDeadline)
{
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        const auto deadline = lockDeadline.Get();
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
}

bool TakeAcrossProcesses(CQorSemaphore::SShared& shared, uint32_t timeoutMs, CLockDeadline& deadline)
{
    const int fd = shared.lockFile.Get();
    return timeoutMs == QorInfinite ? BlockingFlock(fd) : PollingFlock(fd, deadline);
}

}  // namespace

bool CQorSemaphore::TakeWaiting(SShared& shared, uint32_t timeoutMs)
{
    CLockDeadline deadline(timeoutMs);
    if (!TakeInProcess(shared, timeoutMs, deadline)) {
        return false;
    }
    if (shared.crossProcess && !TakeAcrossProcesses(shared, timeoutMs, deadline)) {
        shared.GiveBack();
        return false;
    }
    return true;
}

void CQorSemaphore::GiveBackAcrossProcesses(SShared& shared)
{
    ::flock(shared.lockFile.Get(), LOCK_UN);
    shared.GiveBack();
}

void CQorSemaphore::SShared::WakeOneWaiter()
{
    // A waiter holds the mutex from its count to its wait: passing through it here means the
    // wake-up cannot fall between the two. A waiter whose bound ran out meanwhile takes the free
    // count on its last check, so the wake-up is not lost to it.
    { std::lock_guard<std::mutex> passing(mutex); }
    released.notify_one();
}

std::string CQorSemaphore::GetLockFileName(const std::string& name)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(name.size());
    for (unsigned char byte : name) {
        if (IsPlainNameByte(byte)) {
            encoded += static_cast<char>(byte);
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0F];
        }
    }
    if (encoded.size() > kMaxEncodedLength) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "~%016llX", static_cast<unsigned long long>(HashOfName(name)));
        encoded.resize(kMaxEncodedLength);
        encoded += hash;
    }
    return "sem." + encoded + ".lock";
}

CQorSemaphore::CQorSemaphore(const std::string& name, SemaphoreScope scope) : m_name(name)
{
    const bool crossProcess = scope == SemaphoreScope::AllProcesses;
    m_shared = name.empty() ? MakeShared(name, false) : FindOrCreateShared(name, crossProcess);
}

CQorSemaphore::~CQorSemaphore()
{
    Unlock();
}

}  // namespace arvo
