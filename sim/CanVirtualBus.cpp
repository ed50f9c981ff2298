// sim/CanVirtualBus.cpp
#include "sim/CanVirtualBus.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace arvosim {

namespace {

// Links processes through datagram sockets that sit as files in one private folder per bus. Join
// checks the folders, binds a socket there and starts Drain, which decodes datagrams into a
// bounded queue for Receive. Send encodes a frame and passes it to each socket listed in the
// folder, listing again when the folder watch reports a change. The queue and its flags belong to
// m_mutex, the peer list and the watch to m_sendMutex, so sending and receiving do not block each
// other.
constexpr size_t k_WireSize = 16;
constexpr uint8_t k_Magic0 = 0xA7;
constexpr uint8_t k_Magic1 = 0xC4;
constexpr size_t k_QueueLimit = 4096;  // a member that never reads loses the newest frames
constexpr long k_SendWaitUs = 200000;  // a receiver's full socket queue is waited for this long

std::atomic<unsigned> s_memberCount{0};

// Layout: two magic bytes, flags, length code, identifier low byte first, then the data.
// Identifier 0x601 is written as 01 06 00 00.
void Encode(const SCanBusFrame& frame, uint8_t (&wire)[k_WireSize])
{
    wire[0] = k_Magic0;
    wire[1] = k_Magic1;
    wire[2] = static_cast<uint8_t>((frame.extended ? 1 : 0) | (frame.remote ? 2 : 0));
    wire[3] = frame.dataLengthCode;
    for (int i = 0; i < 4; ++i) {
        wire[4 + i] = static_cast<uint8_t>(frame.identifier >> (8 * i));
    }
    // Copies all eight bytes whatever the length code says, since a code may go up to 15 while the
    // array holds eight.
    std::memcpy(wire + 8, frame.data, 8);
}

bool Decode(const uint8_t* wire, ssize_t size, SCanBusFrame& frame)
{
    // The size test comes first and also catches the -1 of a failed recv, when the buffer holds
    // nothing to look at.
    if (size != static_cast<ssize_t>(k_WireSize) || wire[0] != k_Magic0 || wire[1] != k_Magic1) {
        return false;
    }
    frame.extended = (wire[2] & 1) != 0;
    frame.remote = (wire[2] & 2) != 0;
    frame.dataLengthCode = wire[3];
    frame.identifier = 0;
    for (int i = 0; i < 4; ++i) {
        frame.identifier |= static_cast<uint32_t>(wire[4 + i]) << (8 * i);
    }
    std::memcpy(frame.data, wire + 8, 8);
    return true;
}

// Creates the folder when missing; "" when it is a folder of this user that nobody else may
// enter (so that no other user can join, plant or read a bus), else what is wrong with it.
std::string PrivateFolderProblem(const std::string& path)
{
    // A folder that exists already is no error here; the checks below decide whether it may be
    // used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return path + ": " + std::strerror(errno);
    }
    struct stat info {};
    // Does not follow a symbolic link at the path itself, so a link is judged as a link and fails
    // the folder test.
    if (::lstat(path.c_str(), &info) != 0) {
        return path + ": " + std::strerror(errno);
    }
    // The tests below involve no failing system call, so errno is set here for a caller that looks
    // at it after a refusal.
    errno = EACCES;
    if (!S_ISDIR(info.st_mode)) {
        return path + " is not a folder";
    }
    if (info.st_uid != ::geteuid()) {
        return path + " belongs to another user; the bus folders must be this user's, mode 0700";
    }
    // Any permission bit for group or others refuses the folder: 0750 leaves 050 and fails, 0700
    // leaves 0 and passes.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof(mode), "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return path + " has mode " + mode + "; the bus folders must be this user's, mode 0700 (chmod 700 " + path +
               ")";
    }
    return {};
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    // A path as long as the array is refused too, because the terminating zero has to fit.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

CCanBusMember::~CCanBusMember()
{
    Leave();
}

std::string CCanBusMember::BusesFolder()
{
    // Only an absolute path is taken; a relative one would lead processes with different working
    // directories to different folders.
    if (const char* folder = std::getenv("ARVO_CAN_BUS_DIR"); folder != nullptr && folder[0] == '/') {
        return folder;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        return std::string(runtime) + "/arvo-can";
    }
    return "/tmp/arvo-can-" + std::to_string(::geteuid());
}

bool CCanBusMember::IsValidBusName(const std::string& bus)
{
    // Refusing a leading dot rules out "." and "..", and as the loop below lets no slash through,
    // the bus folder is always a direct child of the buses folder.
    if (bus.empty() || bus.size() > 64 || bus.front() == '.') {
        return false;
    }
    for (const char c : bus) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

bool CCanBusMember::Join(const std::string& bus)
{
    Leave();
    m_failure.clear();
    if (!IsValidBusName(bus)) {
        errno = EINVAL;
        return false;
    }
    const std::string buses = BusesFolder();
    m_folder = buses + "/" + bus;
    // The outer folder goes first, as mkdir creates a single level and the inner one needs its
    // parent.
    m_failure = PrivateFolderProblem(buses);
    if (m_failure.empty()) {
        m_failure = PrivateFolderProblem(m_folder);
    }
    if (!m_failure.empty()) {
        return false;
    }
    // Held in locals until the bind has succeeded, so an early return closes both and leaves the
    // member not joined.
    arvo::CUniqueFd socket(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    arvo::CUniqueFd stop(::eventfd(0, EFD_CLOEXEC));
    if (!socket.IsValid() || !stop.IsValid()) {
        return false;
    }
    // Every copy of this code (the simulator, each stand-in library) counts members on its
    // own, so names carry a random part; a name in use is never replaced, only retried.
    std::random_device random;
    bool bound = false;
    for (int attempt = 0; attempt < 8 && !bound; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof(name), "%d-%u-%08x", static_cast<int>(::getpid()), ++s_memberCount,
                      static_cast<unsigned>(random()));
        m_socketPath = m_folder + "/" + name;
        sockaddr_un address{};
        if (!FillAddress(m_socketPath, address)) {
            errno = ENAMETOOLONG;
            return false;
        }
        // Bind creates the socket file and fails with EADDRINUSE when the name exists, which leads
        // to another attempt under a new name.
        bound = ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (!bound && errno == ENOENT && PrivateFolderProblem(m_folder).empty()) {
            continue;  // the last member left and took the folder with it just now
        }
        if (!bound && errno != EADDRINUSE) {
            return false;
        }
    }
    if (!bound) {
        return false;
    }
    const timeval wait{0, k_SendWaitUs};
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
    m_socket = std::move(socket);
    m_stop = std::move(stop);
    {
        std::lock_guard lock(m_sendMutex);
        m_peers.clear();
        // Forces the first Send to list the folder: the watch reports only changes made after it
        // was set up, not members already there.
        m_peersKnown = false;
        WatchFolder();
    }
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
        m_holdsFrames.store(false, std::memory_order_release);
        // The only place that lifts an interrupt; without it each Receive after a rejoin would
        // fail at once.
        m_interrupted = false;
    }
    // Started last, because the thread uses the socket, the stop descriptor and the queue prepared
    // above.
    m_drainer = std::thread([this] { Drain(); });
    return true;
}

void CCanBusMember::Leave()
{
    if (!m_socket.IsValid()) {
        return;
    }
    // An eventfd takes eight-byte writes; this one makes it readable and so wakes the poll in
    // Drain.
    const uint64_t one = 1;
    (void)!::write(m_stop.Get(), &one, sizeof(one));
    // The thread must be gone before the descriptors it polls are closed below.
    m_drainer.join();
    ::unlink(m_socketPath.c_str());
    ::rmdir(m_folder.c_str());  // the last member to leave removes the bus (fails while others remain)
    m_socket.Reset();
    m_stop.Reset();
    {
        std::lock_guard lock(m_sendMutex);
        m_folderWatch.Reset();
        m_peers.clear();
        m_peersKnown = false;
    }
    Interrupt();
}

void CCanBusMember::Drain()
{
    pollfd watched[2] = {{m_socket.Get(), POLLIN, 0}, {m_stop.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Looked at before the socket, so a steady flow of frames cannot delay leaving.
        if (watched[1].revents != 0) {
            return;
        }
        // One byte more than a frame: a longer datagram then reads as 17 bytes and is rejected,
        // instead of being cut to 16 and accepted.
        uint8_t wire[k_WireSize + 1];
        const ssize_t size = ::recv(m_socket.Get(), wire, sizeof(wire), MSG_DONTWAIT);
        SCanBusFrame frame;
        if (!Decode(wire, size, frame)) {
            continue;
        }
        std::lock_guard lock(m_mutex);
        // With a full queue the frame is dropped but has already been taken off the socket, so
        // senders are not held up.
        if (m_queue.size() < k_QueueLimit) {
            m_queue.push_back(frame);
            m_holdsFrames.store(true, std::memory_order_release);
            m_arrived.notify_all();
        }
    }
}

void CCanBusMember::WatchFolder()
{
    // Without a watch (the user's watches may all be taken) the folder is read for every frame.
    arvo::CUniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    constexpr uint32_t k_Changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                   IN_MOVE_SELF | IN_ONLYDIR;
    if (watch.IsValid() && ::inotify_add_watch(watch.Get(), m_folder.c_str(), k_Changes) >= 0) {
        m_folderWatch = std::move(watch);
    }
}

bool CCanBusMember::PeersChanged()
{
    if (!m_folderWatch.IsValid()) {
        return true;
    }
    // A member's socket is created and removed in the folder before its bind or unlink returns,
    // so the event of every change made before this frame is queued by now.
    bool changed = !m_peersKnown;
    alignas(inotify_event) char events[4096];
    // Reads until the non-blocking watch is empty, so that events already covered by one listing
    // do not cause another at the next Send.
    for (;;) {
        const ssize_t size = ::read(m_folderWatch.Get(), events, sizeof(events));
        if (size <= 0) {
            break;
        }
        changed = true;
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if ((event->mask & IN_IGNORED) != 0) {
                m_folderWatch.Reset();  // the folder went away: nothing tells of its changes any more
                return true;
            }
            // Records vary in length: a fixed header followed by `len` bytes of name with padding.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

bool CCanBusMember::ListPeers()
{
    m_peersKnown = false;
    m_peers.clear();
    DIR* folder = ::opendir(m_folder.c_str());
    // m_peersKnown is still false here, so the next Send tries the listing again.
    if (folder == nullptr) {
        return false;
    }
    // The socket path is folder, slash and name, so the own name starts one past the folder's
    // length.
    const std::string_view ownName = std::string_view(m_socketPath).substr(m_folder.size() + 1);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.' || name == ownName) {
            continue;
        }
        SPeer peer{m_folder + "/" + std::string(name), {}};
        if (FillAddress(peer.path, peer.address)) {
            m_peers.push_back(std::move(peer));
        }
    }
    ::closedir(folder);
    m_peersKnown = true;
    return true;
}

bool CCanBusMember::Send(const SCanBusFrame& frame)
{
    if (!m_socket.IsValid()) {
        return false;
    }
    uint8_t wire[k_WireSize];
    Encode(frame, wire);
    // Held through the whole round, because the loop walks m_peers and another Send could rebuild
    // it.
    std::lock_guard lock(m_sendMutex);
    if (PeersChanged() && !ListPeers()) {
        return false;
    }
    bool allTook = true;
    for (const SPeer& peer : m_peers) {
        const ssize_t sent = ::sendto(m_socket.Get(), wire, sizeof(wire), MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&peer.address), sizeof(peer.address));
        if (sent == static_cast<ssize_t>(sizeof(wire))) {
            continue;
        }
        // A dead socket does not count as a failed delivery. Removing its file triggers the watch,
        // which makes the next Send list the peers afresh. Other errors, such as a full queue
        // after the wait, make the result false, yet the remaining peers still get the frame.
        if (errno == ECONNREFUSED) {
            ::unlink(peer.path.c_str());  // the socket of a member that ended without leaving
        } else {
            allTook = false;
        }
    }
    return allTook;
}

bool CCanBusMember::Receive(SCanBusFrame& frame, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // An interrupt wins over waiting frames: they stay queued, but the call returns false.
    if (!m_arrived.wait_for(lock, timeout, [this] { return m_interrupted || !m_queue.empty(); }) || m_interrupted) {
        return false;
    }
    frame = m_queue.front();
    m_queue.pop_front();
    m_holdsFrames.store(!m_queue.empty(), std::memory_order_release);
    return true;
}

void CCanBusMember::Flush()
{
    // A frame queued before this call is seen here; one arriving meanwhile may stay either way.
    if (!m_holdsFrames.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_holdsFrames.store(false, std::memory_order_release);
}

size_t CCanBusMember::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void CCanBusMember::Interrupt()
{
    std::lock_guard lock(m_mutex);
    m_interrupted = true;
    m_arrived.notify_all();
}

}  // namespace arvosim
