// tests/platform/QorSemaphoreTest.cpp
#include "platform/QorSemaphore.h"
#include "platform/RuntimeDirectory.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <future>
#include <set>
#include <thread>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace arvo;
using namespace std::chrono_literals;

namespace {

// The caller must check for an empty string, which is what a failed mkdtemp turns into. A root
// that cannot be created throws instead, since create_directories is called without an error code.
std::string MakeTempFolder()
{
    const char* base = std::getenv("ARVO_TEST_TMP");
    // An empty variable counts as unset. Taken as it is, it would put the pattern at the top of
    // the file system.
    std::string root = base != nullptr && base[0] != '\0' ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = root + "/qorsem-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of pattern
    // and not a literal.
    const char* made = ::mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}

// Lists one level only. A folder that cannot be read gives an empty set and no exception, because
// the iterator reports through error.
std::set<std::string> EntriesOf(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Points the runtime folder at a fresh private temporary folder for each test.
class QorSemaphoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = MakeTempFolder();
        ASSERT_FALSE(m_root.empty());
        ASSERT_EQ(::chmod(m_root.c_str(), 0700), 0);
        // This has to come before a test makes its first semaphore, because LockFolder() is worked
        // out from m_root and both must mean the same place.
        m_runtimeDir.Set(m_root);
        // The private folder keeps lock files of different tests apart, but process-scope
        // semaphores have no file. For them the test's name within m_name is what separates one
        // test from the next in the same process.
        m_name = "Test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void TearDown() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    // Only builds the path. Several tests plant their own folder or link here before any semaphore
    // is used.
    std::string LockFolder() const { return m_root + "/arvocmd"; }

    // Unchanged until SetUp points it at the test's own folder.
    arvo::test::CScopedEnvironment m_runtimeDir{"XDG_RUNTIME_DIR"};
    std::string m_root;
    std::string m_name;
};

// Runs body in a child process and returns its exit status (or -1).
template <typename Body>
pid_t Fork(Body body)
{
    // The parent gets fork's result at once and has to pass it to WaitForChild. The child never
    // returns from here: it leaves through _exit with body's result, so neither the rest of the
    // test nor TearDown runs a second time and removes the folder under the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    return child;
}

// Folds both ways of ending into one number: an exit code stays as it is, and death by a signal
// gives 128 plus the signal, so SIGKILL (9) reads as 137.
int WaitForChild(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST_F(QorSemaphoreTest, TwoObjectsOfOneNameShareTheSingleCount)
{
    CQorSemaphore first(m_name);
    CQorSemaphore second(m_name);
    ASSERT_TRUE(first.Lock(0));
    EXPECT_FALSE(second.Lock(0));
    EXPECT_FALSE(second.Lock(20));
    // Only the object that took the count can give it back; the name alone is not enough.
    EXPECT_FALSE(second.Unlock());
    EXPECT_TRUE(first.Unlock());
    // A second Unlock is refused, so the count cannot climb above one.
    EXPECT_FALSE(first.Unlock());
    EXPECT_TRUE(second.Lock(0));
    EXPECT_TRUE(second.Unlock());
}

TEST_F(QorSemaphoreTest, AWaitingThreadGetsTheCountWhenItIsGivenBack)
{
    CQorSemaphore holder(m_name);
    ASSERT_TRUE(holder.Lock());
    // Declared before waiter on purpose: the future of std::async blocks in its destructor until
    // the thread has ended, so the promise outlives the thread that sets it.
    std::promise<void> acquired;
    auto waiter = std::async(std::launch::async, [this, &acquired] {
        CQorSemaphore other(m_name);
        const bool locked = other.Lock();
        acquired.set_value();
        return locked;
    });
    auto acquiredThere = acquired.get_future();
    // Still unset after 100 ms means the other thread is blocked in Lock and has not returned with
    // a failure, which would set the promise as well.
    EXPECT_EQ(acquiredThere.wait_for(100ms), std::future_status::timeout);
    EXPECT_TRUE(holder.Unlock());
    EXPECT_TRUE(waiter.get());
}

TEST_F(QorSemaphoreTest, ObjectGivesBackItsCountWhenDestroyed)
{
    {
        // No Unlock is called in this block, so the destructor alone must free the count for next.
        CQorSemaphore holder(m_name);
        ASSERT_TRUE(holder.Lock(0));
    }
    CQorSemaphore next(m_name);
    EXPECT_TRUE(next.Lock(0));
}

TEST_F(QorSemaphoreTest, TwoProcessesExcludeEachOther)
{
    CQorSemaphore parent(m_name);
    ASSERT_TRUE(parent.Lock(0));
    // The children exit with 0 when the semaphore behaved as expected, here when Lock(50) was
    // refused.
    const pid_t refused = Fork([this] {
        CQorSemaphore child(m_name);
        return child.Lock(50) ? 1 : 0;
    });
    EXPECT_EQ(WaitForChild(refused), 0);

    // The child inherited a copy of our object; it must not be able to end our hold.
    const pid_t copyHolder = Fork([&parent] { return parent.Unlock() ? 1 : 0; });
    EXPECT_EQ(WaitForChild(copyHolder), 0);
    // A false result from the copy's Unlock does not yet show that the count stayed taken. A fresh
    // process that is still refused does.
    const pid_t stillRefused = Fork([this] {
        CQorSemaphore child(m_name);
        return child.Lock(0) ? 1 : 0;
    });
    EXPECT_EQ(WaitForChild(stillRefused), 0);

    ASSERT_TRUE(parent.Unlock());
    // Two pipes set the order without sleeping: the child reports on ready once it has the count,
    // then keeps it until a byte arrives on release.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = Fork([&, this] {
        CQorSemaphore child(m_name);
        const char locked = child.Lock(5000) ? 'L' : 'F';
        (void)!::write(ready[1], &locked, 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        child.Unlock();
        return 0;
    });
    char locked = 0;
    // Blocks until the child has tried to lock. Without it the refusals expected below could run
    // before the child holds anything.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'L');
    EXPECT_FALSE(parent.Lock(0));
    EXPECT_FALSE(parent.Lock(30));
    const char go = 'G';
    ASSERT_EQ(::write(release[1], &go, 1), 1);
    // The child still has to read the byte and unlock, so this waits with a bound and does not try
    // just once.
    EXPECT_TRUE(parent.Lock(5000));
    EXPECT_EQ(WaitForChild(holder), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) {
        ::close(fd);
    }
}

// A forked child (and its own child in turn) is another process: the copy of an object it
// inherited stays unusable there, while an object it makes itself gets a count of its own.
TEST_F(QorSemaphoreTest, AForkedChildUsesItsOwnCountNotTheCopyOfItsParents)
{
    for (const SemaphoreScope scope : {SemaphoreScope::AllProcesses, SemaphoreScope::ThisProcess}) {
        SCOPED_TRACE(scope == SemaphoreScope::AllProcesses ? "all processes" : "this process");
        CQorSemaphore inherited(m_name, scope);
        // Locking and unlocking before the fork means the copy has been in use, yet nobody holds
        // the count. A refusal in the child therefore comes from the change of process and not
        // from a holder.
        ASSERT_TRUE(inherited.Lock(0));
        ASSERT_TRUE(inherited.Unlock());
        // The result tells which step failed: 1 if the inherited copy could lock, 2 if the child's
        // own object could not, 3 if its Unlock failed.
        const auto checks = [this, scope, &inherited] {
            if (inherited.Lock(0)) {
                return 1;
            }
            CQorSemaphore own(m_name, scope);
            if (!own.Lock(0)) {
                return 2;
            }
            return own.Unlock() ? 0 : 3;
        };
        const pid_t child = Fork([&checks] {
            const int result = checks();
            // The grandchild runs the same checks only after the child has passed them. A failure
            // in it comes out as 4, whatever its own code was.
            return result != 0 ? result : (WaitForChild(Fork(checks)) == 0 ? 0 : 4);
        });
        EXPECT_EQ(WaitForChild(child), 0);
        // What the descendants did with their copies must leave the parent's object usable.
        EXPECT_TRUE(inherited.Lock(0));
        EXPECT_TRUE(inherited.Unlock());
    }
}

TEST_F(QorSemaphoreTest, KillingTheHolderFreesTheCount)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = Fork([&, this] {
        CQorSemaphore child(m_name);
        const char locked = child.Lock(5000) ? 'L' : 'F';
        (void)!::write(ready[1], &locked, 1);
        // The holder never unlocks, and pause returns after a handled signal, hence the loop.
        // SIGKILL runs no destructor, so the count can only come free through the end of the
        // process.
        for (;;) {
            ::pause();
        }
        return 0;
    });
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'L');
    CQorSemaphore mine(m_name);
    EXPECT_FALSE(mine.Lock(0));
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    EXPECT_EQ(WaitForChild(holder), 128 + SIGKILL);
    EXPECT_TRUE(mine.Lock(5000));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(QorSemaphoreTest, HostileNamesStayInsideTheLockFolder)
{
    // The length 8 keeps the zero byte inside its name. "%2E%2E" checks that the percent sign is
    // escaped too: a dot is written as %2E, so otherwise this name and ".." would share one file.
    const std::string names[] = {
        "..",
        ".",
        "/",
        "../../escape",
        "Process-0x00001234_USB_/dev/ttyUSB0",
        "a/../../b",
        std::string("nul\0byte", 8),
        "back\\slash",
        "%2E%2E",
    };
    std::set<std::string> files;
    for (const std::string& name : names) {
        const std::string file = CQorSemaphore::GetLockFileName(name);
        EXPECT_EQ(file.find('/'), std::string::npos) << file;
        EXPECT_NE(file, ".");
        EXPECT_NE(file, "..");
        files.insert(file);
        // The object is gone at the end of each round but its lock file stays, which the
        // comparison of the folder with files relies on.
        CQorSemaphore semaphore(name);
        ASSERT_TRUE(semaphore.Lock(0)) << file;
        EXPECT_TRUE(semaphore.Unlock());
    }
    // Every name has a file of its own, all of them in the lock folder and nowhere else.
    EXPECT_EQ(files.size(), std::size(names));
    EXPECT_EQ(EntriesOf(LockFolder()), files);
    EXPECT_EQ(EntriesOf(m_root), std::set<std::string>{"arvocmd"});
}

TEST_F(QorSemaphoreTest, PlainNamesKeepTheirLettersAndOverlongNamesStayDistinct)
{
    EXPECT_EQ(CQorSemaphore::GetLockFileName("Dravo-Ftdi_GetDeviceInfos"), "sem.Dravo-Ftdi_GetDeviceInfos.lock");
    EXPECT_EQ(CQorSemaphore::GetLockFileName("a.b c"), "sem.a%2Eb%20c.lock");
    // The two names differ only after 600 equal characters, so merely cutting them to fit the 255
    // allowed would give both the same file.
    const std::string longA(600, 'x');
    const std::string longB = longA + "y";
    const std::string fileA = CQorSemaphore::GetLockFileName(longA);
    const std::string fileB = CQorSemaphore::GetLockFileName(longB);
    EXPECT_LE(fileA.size(), 255u);
    EXPECT_NE(fileA, fileB);
    CQorSemaphore semaphore(longB);
    EXPECT_TRUE(semaphore.Lock(0));
}

TEST_F(QorSemaphoreTest, RefusesALockFolderOthersMayEnter)
{
    ASSERT_EQ(::mkdir(LockFolder().c_str(), 0755), 0);
    // mkdir's mode is reduced by the umask; with 077 the folder would come out as 0700 and be
    // accepted. chmod sets 0755 regardless.
    ASSERT_EQ(::chmod(LockFolder().c_str(), 0755), 0);
    CQorSemaphore semaphore(m_name);
    EXPECT_FALSE(semaphore.Lock(0));
    EXPECT_FALSE(CRuntimeDirectory::Open().IsValid());
}

TEST_F(QorSemaphoreTest, RefusesASymbolicLinkInPlaceOfTheFolder)
{
    const std::string elsewhere = m_root + "/elsewhere";
    // The target has the private mode 0700, so the refusal must come from the link itself and not
    // from the permissions behind it.
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), LockFolder().c_str()), 0);
    CQorSemaphore semaphore(m_name);
    EXPECT_FALSE(semaphore.Lock(0));
    EXPECT_TRUE(EntriesOf(elsewhere).empty());
}

TEST_F(QorSemaphoreTest, RefusesASymbolicLinkInPlaceOfTheLockFile)
{
    // Opening the directory creates the lock folder, which must exist before a link can be planted
    // in it.
    ASSERT_TRUE(CRuntimeDirectory::Open().IsValid());
    const std::string target = m_root + "/target";
    const std::string link = LockFolder() + "/" + CQorSemaphore::GetLockFileName(m_name);
    // The link dangles, so an open that followed it and created the file would make target appear.
    // The last check looks for that.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    CQorSemaphore semaphore(m_name);
    EXPECT_FALSE(semaphore.Lock(0));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(QorSemaphoreTest, CreatesThePrivateFolderAndFilesOfThisUser)
{
    CQorSemaphore semaphore(m_name);
    ASSERT_TRUE(semaphore.Lock(0));
    struct stat folder {};
    ASSERT_EQ(::lstat(LockFolder().c_str(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    struct stat file {};
    const std::string path = LockFolder() + "/" + CQorSemaphore::GetLockFileName(m_name);
    ASSERT_EQ(::lstat(path.c_str(), &file), 0);
    // Only the bits of group and others are checked; the owner's bits are left open.
    EXPECT_EQ(file.st_mode & 0077, 0u);
    EXPECT_EQ(file.st_uid, ::geteuid());
}

TEST_F(QorSemaphoreTest, FallsBackToAFolderPerUserUnderTmp)
{
    m_runtimeDir.Set(nullptr);
    // For user id 1000 this is /tmp/arvocmd-1000. Only the path is asked for, so the test itself
    // opens no folder there.
    EXPECT_EQ(CRuntimeDirectory::GetPath(), "/tmp/arvocmd-" + std::to_string(::geteuid()));
    // A relative value is passed over just like a missing one; it would otherwise depend on the
    // working directory.
    m_runtimeDir.Set("relative/path");
    EXPECT_EQ(CRuntimeDirectory::GetPath(), "/tmp/arvocmd-" + std::to_string(::geteuid()));
}

TEST_F(QorSemaphoreTest, ProcessScopeExcludesThreadsButMakesNoFile)
{
    CQorSemaphore first(m_name, SemaphoreScope::ThisProcess);
    CQorSemaphore second(m_name, SemaphoreScope::ThisProcess);
    ASSERT_TRUE(first.Lock(0));
    EXPECT_FALSE(second.Lock(0));
    // Must stay ahead of acrossProcesses, whose Lock creates this folder.
    EXPECT_FALSE(std::filesystem::exists(LockFolder()));
    CQorSemaphore acrossProcesses(m_name);
    // The scopes are separate semaphores even under one name.
    EXPECT_TRUE(acrossProcesses.Lock(0));
}

// Threads of one process that take and give back the count in a loop, some waiting without
// limit and some with a short bound: never two holders at once, and no wake-up is lost (a lost
// one would leave a thread waiting for good).
TEST_F(QorSemaphoreTest, ThreadsThatWaitWithAndWithoutBoundShareTheCountAndAllFinish)
{
    std::atomic<int> holders{0};
    std::atomic<int> overlaps{0};
    auto work = [&](uint32_t timeoutMs) {
        CQorSemaphore semaphore(m_name, SemaphoreScope::ThisProcess);
        for (int round = 0; round < 400; ++round) {
            if (!semaphore.Lock(timeoutMs)) {
                continue;  // a bound that ran out
            }
            // fetch_add returns the number before the addition: 0 for a sole holder, 1 or more
            // when another thread is inside at the same time.
            if (holders.fetch_add(1) != 0) {
                ++overlaps;
            }
            std::this_thread::yield();
            // Has to come before Unlock. The other way round, the next holder could still find 1
            // here and be counted as an overlap that never happened.
            holders.fetch_sub(1);
            semaphore.Unlock();
        }
    };
    std::vector<std::future<void>> threads;
    for (uint32_t timeoutMs : {QorInfinite, QorInfinite, 1u, 0u}) {
        threads.push_back(std::async(std::launch::async, work, timeoutMs));
    }
    for (auto& thread : threads) {
        ASSERT_EQ(thread.wait_for(60s), std::future_status::ready);
    }
    EXPECT_EQ(overlaps, 0);
}

TEST_F(QorSemaphoreTest, AWaiterWhoseBoundRanOutLeavesTheWakeUpToTheOtherWaiter)
{
    CQorSemaphore holder(m_name, SemaphoreScope::ThisProcess);
    ASSERT_TRUE(holder.Lock());
    auto patient = std::async(std::launch::async, [this] {
        CQorSemaphore other(m_name, SemaphoreScope::ThisProcess);
        return other.Lock();
    });
    CQorSemaphore hasty(m_name, SemaphoreScope::ThisProcess);
    // Runs out while patient is waiting for the same count, so a waiter that gave up lies between
    // the holder and the one that still waits.
    EXPECT_FALSE(hasty.Lock(50));
    EXPECT_EQ(patient.wait_for(50ms), std::future_status::timeout);
    EXPECT_TRUE(holder.Unlock());
    // If the wake-up went to the waiter that has already left, patient would not become ready.
    ASSERT_EQ(patient.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(patient.get());
}

TEST_F(QorSemaphoreTest, UnnamedSemaphoresBelongToOneObjectEach)
{
    CQorSemaphore first("");
    CQorSemaphore second("");
    EXPECT_TRUE(first.Lock(0));
    // Succeeds while first holds its count, unlike two objects that share m_name.
    EXPECT_TRUE(second.Lock(0));
    // The same object cannot take its count twice, so this runs into its bound.
    EXPECT_FALSE(first.Lock(10));
}
