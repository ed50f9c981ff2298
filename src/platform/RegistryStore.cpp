// src/platform/RegistryStore.cpp
#include "platform/RegistryStore.h"

#include "platform/RegularFile.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {

namespace {

// Loads a hive's text file into a CRegistryNode tree, hands the tree to the caller's function and,
// when modifying, writes it back. Read and Modify each work out the folder afresh, open it once
// and reach the files through that descriptor, so one call stays with one folder even if its path
// is renamed meanwhile. Modify also creates the folder and takes the lock before it loads. No tree
// is kept between calls.
constexpr size_t kMaxHiveFileSize = 64u * 1024u * 1024u;

const char* HiveFileName(RegistryHive hive)
{
    return hive == RegistryHive::LocalMachine ? "local-machine.reg" : "current-user.reg";
}

// The lock needs a file of its own: StoreTree renames a new file over the hive, so a flock on the
// hive itself would stay with the replaced file and stop excluding later writers.
std::string HiveLockName(RegistryHive hive)
{
    return std::string(HiveFileName(hive)) + ".lock";
}

std::string GetHomeDir()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Creates every missing folder of the path with owner-only access.
bool MakeStoreDir(const std::string& dir)
{
    if (dir.empty())
        return false;
    // Running up to dir.size() makes the full path the last prefix: "/a/b" creates "/a" at pos 2
    // and "/a/b" at pos 4. Starting at 1 skips the leading slash.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        const std::string prefix = dir.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also reported when a plain file has the name, so only this check proves that a
    // folder is there.
    struct stat info {};
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Reads the whole hive file below the store folder; a missing file is an empty text.
RegistryStatus ReadHiveText(int dirFd, RegistryHive hive, std::string& text)
{
    switch (CRegularFile::ReadAt(dirFd, HiveFileName(hive), kMaxHiveFileSize, text, FileLinks::Refuse)) {
    case FileStatus::Ok:
        return RegistryStatus::Ok;
    case FileStatus::NotFound:
        return RegistryStatus::Ok;
    case FileStatus::TooLarge:
        return RegistryStatus::Corrupt;
    case FileStatus::NotRegularFile:
    case FileStatus::SymbolicLink:
    case FileStatus::NoSpace:
    case FileStatus::AccessDenied:
    case FileStatus::IoError:
        break;
    }
    return RegistryStatus::IoError;
}

RegistryStatus LoadTree(int dirFd, RegistryHive hive, CRegistryNode& root)
{
    std::string text;
    const RegistryStatus status = ReadHiveText(dirFd, hive, text);
    // An empty text must not reach Parse, which would refuse it for lacking the header line. A
    // missing file and a zero-length one thus both load as an empty hive.
    if (status != RegistryStatus::Ok || text.empty())
        return status;
    return root.Parse(text) ? RegistryStatus::Ok : RegistryStatus::Corrupt;
}

// Writes the tree to a temporary file and renames it over the hive file.
RegistryStatus StoreTree(int dirFd, RegistryHive hive, const CRegistryNode& root)
{
    return CRegularFile::StoreAt(dirFd, HiveFileName(hive), root.Serialize(), 0600) == FileStatus::Ok
               ? RegistryStatus::Ok
               : RegistryStatus::IoError;
}

// Holds an exclusive flock on the hive's lock file while it lives.
class CHiveWriteLock {
public:
    CHiveWriteLock(int dirFd, RegistryHive hive)
        : m_file(::openat(dirFd, HiveLockName(hive).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        if (!m_file.IsValid())
            return;
        int result;
        // The call waits until another holder lets go; a signal may interrupt the wait, which is
        // then taken up again.
        do {
            result = ::flock(m_file.Get(), LOCK_EX);
        } while (result != 0 && errno == EINTR);
        m_locked = result == 0;
    }
    // Closing the descriptor releases the lock.
    bool IsLocked() const { return m_locked; }

private:
    CUniqueFd m_file;
    bool m_locked = false;
};

}  // namespace

std::string CRegistryStore::GetStoreDir()
{
    const char* configured = std::getenv("ARVO_REGISTRY_DIR");
    if (configured && *configured)
        return configured;
    // A relative XDG_CONFIG_HOME is ignored, whereas ARVO_REGISTRY_DIR is taken as it stands. With
    // no home folder either, the result is empty and both Read and Modify answer IoError.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/arvocmd";
    const std::string home = GetHomeDir();
    return home.empty() ? std::string() : home + "/.config/arvocmd";
}

RegistryStatus CRegistryStore::Read(RegistryHive hive,
                                    const std::function<RegistryStatus(const CRegistryNode&)>& reader)
{
    CRegistryNode root;
    const std::string dir = GetStoreDir();
    if (dir.empty())
        return RegistryStatus::IoError;
    CUniqueFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A missing folder leaves the root empty and the reader still runs; nothing is created. Other
    // open errors are reported, so an unreachable store is not mistaken for an empty one.
    if (dirFd.IsValid()) {
        const RegistryStatus status = LoadTree(dirFd.Get(), hive, root);
        if (status != RegistryStatus::Ok)
            return status;
    } else if (errno != ENOENT) {
        return RegistryStatus::IoError;
    }
    return reader(root);
}

RegistryStatus CRegistryStore::Modify(RegistryHive hive,
                                      const std::function<RegistryStatus(CRegistryNode& root, bool& changed)>& editor)
{
    if (hive == RegistryHive::LocalMachine)
        return RegistryStatus::AccessDenied;
    const std::string dir = GetStoreDir();
    if (!MakeStoreDir(dir))
        return RegistryStatus::IoError;
    CUniqueFd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.IsValid())
        return RegistryStatus::IoError;
    // Locking has to come before loading: two writers that loaded the same tree would each store
    // it, and the later rename would drop the earlier change.
    CHiveWriteLock lock(dirFd.Get(), hive);
    if (!lock.IsLocked())
        return RegistryStatus::IoError;

    CRegistryNode root;
    RegistryStatus status = LoadTree(dirFd.Get(), hive, root);
    if (status != RegistryStatus::Ok)
        return status;
    bool changed = false;
    status = editor(root, changed);
    if (status != RegistryStatus::Ok || !changed)
        return status;
    return StoreTree(dirFd.Get(), hive, root);
}

}  // namespace arvo
