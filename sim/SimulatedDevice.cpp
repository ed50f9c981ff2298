// sim/SimulatedDevice.cpp
#include "sim/SimulatedDevice.h"

#include "sim/InfoteamFrame.h"
#include "sim/ArvoPDevice.h"
#include "sim/SerialV1Frame.h"
#include "sim/SerialV2Frame.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace arvosim {

namespace {

// Runs a simulated controller behind a pseudo-terminal, a Unix socket or a given descriptor. The
// start methods prepare the descriptors and StartThread launches Run, a poll loop that owns the
// connections until Stop has joined it. ServeReadable passes input to a boot loader, a protocol
// peer or the V2 frame reader; requests reach the model through HandleModelRequest under m_mutex,
// and answers collect in the connection's outgoing bytes until Flush writes them. Delayed,
// repeated and held back answers wait in its late list for SendDueAnswers. Other threads learn
// through WaitUntilHeard that their bytes were read.
bool SetNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool MakeRaw(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace

CSimulatedDevice::CSimulatedDevice(uint8_t nodeId, double timeScale)
    : CSimulatedDevice(std::make_unique<CScaledClock>(timeScale), nodeId)
{}

CSimulatedDevice::CSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId)
    : CSimulatedDevice(std::move(clock), nodeId, [](const CSimClock& on, uint8_t node) {
          return std::make_unique<CArvo4Device>(on, node);
      })
{}

// The factory's argument dereferences m_clock, so m_clock has to be declared before m_device in
// the class, as members are initialized in declaration order.
CSimulatedDevice::CSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId, const ControllerFactory& factory)
    : m_clock(std::move(clock)), m_device(factory(*m_clock, nodeId))
{}

CSimulatedDevice::~CSimulatedDevice()
{
    Stop();
}

bool CSimulatedDevice::StartOnPty()
{
    if (m_running) {
        return false;
    }
    arvo::CUniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    std::array<char, 128> name{};
    if (!master.IsValid() || ::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0 ||
        ::ptsname_r(master.Get(), name.data(), name.size()) != 0) {
        return false;
    }
    // The device keeps the terminal side open as well: without an open slave, reads on a Linux
    // master fail with EIO, and Run would drop the connection. Its settings also tell the host's
    // baud rate later.
    arvo::CUniqueFd slave(::open(name.data(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!slave.IsValid() || !MakeRaw(slave.Get())) {
        return false;
    }
    auto connection = std::make_unique<SConnection>();
    if (m_countHostOutputFlushes) {
        int packets = 1;
        // In packet mode a read from the master starts with a status byte, which ServeReadable
        // takes off; where the switch fails, the flushes go uncounted.
        connection->packets = ::ioctl(master.Get(), TIOCPKT, &packets) == 0;
    }
    connection->fd = std::move(master);
    m_connections.push_back(std::move(connection));
    m_ptySlave = std::move(slave);
    m_ptyPath = name.data();
    return StartThread();
}

bool CSimulatedDevice::StartOnSocket(const std::string& path)
{
    sockaddr_un address{};
    // The path must leave room for its terminating zero, which the zeroed address supplies; a path
    // as long as sun_path is refused.
    if (m_running || path.empty() || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    arvo::CUniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.IsValid()) {
        return false;
    }
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode)) {
        ::unlink(path.c_str());  // a socket left behind by an earlier run; other files stay
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener.Get(), 4) != 0) {
        return false;
    }
    m_listener = std::move(listener);
    m_socketPath = path;
    return StartThread();
}

bool CSimulatedDevice::StartOnDescriptor(arvo::CUniqueFd descriptor)
{
    // ServeReadable reads until the descriptor has nothing left, so a blocking one would stall the
    // thread there.
    if (m_running || !descriptor.IsValid() || !SetNonBlocking(descriptor.Get())) {
        return false;
    }
    auto connection = std::make_unique<SConnection>();
    connection->fd = std::move(descriptor);
    m_connections.push_back(std::move(connection));
    return StartThread();
}

bool CSimulatedDevice::StartThread()
{
    m_wake.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    m_hearWake.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!m_wake.IsValid() || !m_hearWake.IsValid()) {
        m_connections.clear();
        return false;
    }
    {
        std::lock_guard hearing(m_hearingMutex);
        m_hearingDone = m_hearingAsked;
        m_hearing = true;
    }
    m_running = true;
    m_thread = std::thread([this] { Run(); });
    return true;
}

// Waiters are released first, then the thread is woken and joined; the connections and descriptors
// are cleared after that, since until then the thread uses them without a lock. Must not be called
// from the device's own thread, which cannot join itself.
void CSimulatedDevice::Stop()
{
    if (!m_running) {
        return;
    }
    {
        std::lock_guard hearing(m_hearingMutex);
        m_hearing = false;
    }
    m_heard.notify_all();
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.Get(), &one, sizeof(one));
    m_thread.join();
    m_running = false;
    m_connections.clear();
    m_listener.Reset();
    m_ptySlave.Reset();
    m_wake.Reset();
    m_hearWake.Reset();
    if (!m_socketPath.empty()) {
        ::unlink(m_socketPath.c_str());
        m_socketPath.clear();
    }
    m_ptyPath.clear();
}

void CSimulatedDevice::SetLinkBaudRate(uint32_t baudrate)
{
    // Bytes written before the change must still be judged at the old rate, so the thread reads
    // them first. The new rate is set even when the wait times out.
    static_cast<void>(WaitUntilHeard());
    m_linkBaudRate = baudrate;
}

// Returns once the thread has read what the hosts wrote before the call. A call draws a ticket,
// and one pass of Run settles the tickets up to the one it took: with 5 and 6 open, a pass that
// took 6 frees both. True also when the thread is not running or stops meanwhile; false when
// `bound` passes first.
bool CSimulatedDevice::WaitUntilHeard(std::chrono::milliseconds bound)
{
    std::unique_lock hearing(m_hearingMutex);
    if (!m_hearing)
        return true;
    const uint64_t ticket = ++m_hearingAsked;
    const uint64_t one = 1;
    // Written under the mutex with m_hearing still true: Stop clears that flag under the same
    // mutex before it closes m_hearWake.
    [[maybe_unused]] const ssize_t written = ::write(m_hearWake.Get(), &one, sizeof(one));
    return m_heard.wait_for(hearing, bound, [&] { return !m_hearing || m_hearingDone >= ticket; });
}

uint64_t CSimulatedDevice::TakeHearingRequests()
{
    uint64_t wakeUps = 0;
    [[maybe_unused]] const ssize_t taken = ::read(m_hearWake.Get(), &wakeUps, sizeof(wakeUps));
    std::lock_guard hearing(m_hearingMutex);
    // An open ticket is greater than m_hearingDone and so at least 1, which leaves 0 free for
    // none.
    return m_hearingAsked > m_hearingDone ? m_hearingAsked : 0;
}

void CSimulatedDevice::HearingDone(uint64_t asked)
{
    {
        std::lock_guard hearing(m_hearingMutex);
        m_hearingDone = std::max(m_hearingDone, asked);
    }
    m_heard.notify_all();
}

// Splits one answer in two: the whole one is queued for later, and the caller's copy is cut to its
// four leading code bytes, which go out first. Answers of four bytes or fewer pass unchanged and
// do not use up the behaviour. Both callers hold m_mutex.
void CSimulatedDevice::HoldBackWholeAnswer(SConnection& connection, std::vector<uint8_t>& answer)
{
    constexpr size_t kCodeBytes = 4;
    ELineBehaviour shortAnswer = ELineBehaviour::ShortAnswer;
    // The behaviour falls back to Prompt in one atomic step, so one ShortAnswer setting cuts one
    // answer.
    if (answer.size() <= kCodeBytes ||
        !m_lineBehaviour.compare_exchange_strong(shortAnswer, ELineBehaviour::Prompt)) {
        return;
    }
    m_heldBackSentAt = 0;
    if (m_protocol == ESerialProtocol::V2) {
        // A due time of time_point::max means not yet scheduled: SendDueAnswers passes over it and
        // PollTimeoutMs does not wait for it.
        connection.late.push_back(SPendingAnswer{std::chrono::steady_clock::time_point::max(),
                                                 BuildSerialV2Frame(opcode::kAnswer, answer), true});
        static_cast<void>(StartHeldBackAnswer(connection));  // the exchange ends with this answer
    } else {
        // Due once the host acknowledged the short answer.
        connection.late.push_back(
            SPendingAnswer{std::chrono::steady_clock::time_point::max(), SerialV1AnswerFrame(answer), true});
    }
    answer.resize(kCodeBytes);
}

// Schedules the newest late answer if it has no time yet and the exchange is over. The
// connection's reading is put off to the same moment, so poll does not ask for the host's next
// bytes before the late answer is due.
bool CSimulatedDevice::StartHeldBackAnswer(SConnection& connection) const
{
    if (connection.late.empty() || connection.late.back().due != std::chrono::steady_clock::time_point::max() ||
        (connection.peer && !connection.peer->IsBetweenRequests())) {
        return false;
    }
    connection.late.back().due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_readPauseMs.load());
    connection.readsFrom = connection.late.back().due;
    return true;
}

void CSimulatedDevice::RepeatAnswer(SConnection& connection, std::vector<uint8_t> bytes, bool dueNow)
{
    // The counter moves only in this mode. With m_repeatOneIn at 3, the answers 3, 6 and 9 are
    // repeated.
    if (m_lineBehaviour != ELineBehaviour::RepeatsAnswers || ++connection.answers % m_repeatOneIn.load() != 0) {
        return;
    }
    // V1 answers are still waiting for the host's acknowledges here, so their repeat stays
    // unscheduled until StartRepeat.
    const auto due = dueNow ? std::chrono::steady_clock::now() + std::chrono::milliseconds(m_readPauseMs.load())
                            : std::chrono::steady_clock::time_point::max();
    connection.late.push_back(SPendingAnswer{due, std::move(bytes), false, true});
}

// Gives the unscheduled repeats their time once the peer is between requests; earlier, a repeat
// could fall into the middle of an exchange.
void CSimulatedDevice::StartRepeat(SConnection& connection) const
{
    if (connection.peer && !connection.peer->IsBetweenRequests()) {
        return;
    }
    for (SPendingAnswer& answer : connection.late) {
        if (answer.repeat && answer.due == std::chrono::steady_clock::time_point::max()) {
            answer.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_readPauseMs.load());
        }
    }
}

void CSimulatedDevice::InjectAnswerFault(EAnswerFault fault, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(SFault{fault, delay});
}

void CSimulatedDevice::ServeArvo2()
{
    std::lock_guard lock(m_mutex);
    m_arvo2Device = std::make_unique<CArvo2Device>(*m_clock, m_device->NodeId());
}

void CSimulatedDevice::ServeTiRomBootLoader()
{
    std::lock_guard lock(m_mutex);
    m_romBootLoader = std::make_unique<CTiRomBootLoader>();
}

// True means the bytes are dealt with here and must not reach the model, even when nothing is
// answered.
bool CSimulatedDevice::ServeBootLoaderRate(SConnection& connection, std::span<const uint8_t> bytes)
{
    // Only the ARVO2 model knows a boot loader; the other models take bytes at any rate.
    if (m_arvo2Device == nullptr)
        return false;
    // A descriptor has no line settings of its own: its link hands the rate over.
    if (!m_ptySlave.IsValid()) {
        const uint32_t linkBaudRate = m_linkBaudRate.load();
        return linkBaudRate != 0 && ServeBootLoaderAt(connection, bytes, linkBaudRate);
    }
    termios settings{};
    if (::tcgetattr(m_ptySlave.Get(), &settings) != 0)
        return false;
    const speed_t speed = ::cfgetospeed(&settings);
    const uint32_t baudrate = speed == B19200 ? 19200 : speed == B38400 ? 38400 : speed == B115200 ? 115200 : 0;
    return ServeBootLoaderAt(connection, bytes, baudrate);
}

bool CSimulatedDevice::ServeBootLoaderAt(SConnection& connection, std::span<const uint8_t> bytes, uint32_t baudrate)
{
    std::lock_guard lock(m_mutex);
    const bool bootLoaderRate = baudrate == 19200 || baudrate == 38400;
    // Without a boot loader, bytes at 19200 or 38400 are swallowed without an answer, and at other
    // rates they go on to the model.
    if (m_romBootLoader == nullptr)
        return bootLoaderRate;
    if (bootLoaderRate) {
        m_romBootLoader->Feed(bytes, baudrate, connection.outgoing);
        return true;
    }
    // At other rates the boot loader just learns the rate; the bytes pass on to the model while
    // its algorithm runs and are dropped otherwise.
    m_romBootLoader->NoteRate(baudrate);
    return !m_romBootLoader->AlgorithmRunning();
}

// Callers hold m_mutex. The journal records before it may refuse, so refused requests are recorded
// too, and a refusal counts as an answer. The ARVO2 model, once set, takes the requests in place
// of m_device.
bool CSimulatedDevice::HandleModelRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer)
{
    m_journal.Record(opCode, data);
    if (m_journal.Refuse(opCode, data, answer))
        return true;
    return m_arvo2Device != nullptr ? m_arvo2Device->HandleRequest(opCode, data, answer)
                                    : m_device->HandleRequest(opCode, data, answer);
}

void CSimulatedDevice::RaiseDeviceError(uint16_t errorCode)
{
    std::lock_guard lock(m_mutex);
    m_device->RaiseDeviceError(errorCode);
}

short CSimulatedDevice::ConnectionEvents(SConnection& connection) const
{
    if (m_lineBehaviour == ELineBehaviour::Chattering && connection.outgoing.empty()) {
        // Several rounds at once, so that the host finds more behind each answer it reads.
        while (!connection.lastAnswer.empty() && connection.outgoing.size() < 1024) {
            connection.outgoing.insert(connection.outgoing.end(), connection.lastAnswer.begin(),
                                       connection.lastAnswer.end());
        }
    }
    const bool reads = std::chrono::steady_clock::now() >= connection.readsFrom;
    // POLLOUT is asked for only with bytes to send; a writable descriptor would otherwise make
    // poll return at once, again and again.
    return static_cast<short>((reads ? POLLIN : 0) | (connection.outgoing.empty() ? 0 : POLLOUT));
}

int CSimulatedDevice::PollTimeoutMs() const
{
    std::chrono::steady_clock::time_point next = std::chrono::steady_clock::time_point::max();
    for (const auto& connection : m_connections) {
        // A time already past must not count, or the timeout would stay at 0 and the loop would
        // spin.
        if (connection->readsFrom > std::chrono::steady_clock::now()) {
            next = std::min(next, connection->readsFrom);
        }
        for (const SPendingAnswer& answer : connection->late) {
            next = std::min(next, answer.due);
        }
    }
    if (next == std::chrono::steady_clock::time_point::max()) {
        return -1;
    }
    // Rounded up: 2.3 ms becomes 3. Rounding down would wake the loop before the answer is due and
    // let it spin through the last fraction.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<int64_t>(0, wait.count()));
}

// One round polls, sends due answers, reads and writes the connections, drops the closed ones,
// reports to the waiters and last accepts new clients. This order keeps m_connections in step with
// the poll entries while the entries are evaluated.
void CSimulatedDevice::Run()
{
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        // Fixed places: 0 for the end, 1 for hearing, 2 for the listener if there is one; the
        // connections start at `first`, which is 2 or 3.
        fds.push_back({m_wake.Get(), POLLIN, 0});
        fds.push_back({m_hearWake.Get(), POLLIN, 0});
        if (m_listener.IsValid()) {
            fds.push_back({m_listener.Get(), POLLIN, 0});
        }
        const size_t first = fds.size();
        for (const auto& connection : m_connections) {
            fds.push_back({connection->fd.Get(), ConnectionEvents(*connection), 0});
        }
        if (::poll(fds.data(), fds.size(), PollTimeoutMs()) < 0 && errno != EINTR) {
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        // Taken before the reads: what the askers wrote before asking is read below. A read that
        // finds nothing also waits for bytes the terminal still hands over, so it runs even where
        // poll saw none yet.
        const uint64_t hearingAsked = fds[1].revents != 0 ? TakeHearingRequests() : 0;
        SendDueAnswers();
        std::vector<bool> keep(m_connections.size(), true);
        for (size_t i = 0; i < m_connections.size(); ++i) {
            const short revents = fds[first + i].revents;
            SConnection& connection = *m_connections[i];
            // A hang-up goes through the read as well, so bytes still in the descriptor are served
            // before the end is seen. A hearing request reads even a connection whose reading is
            // paused.
            if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0 || hearingAsked != 0) {
                keep[i] = ServeReadable(connection);
            }
            if (keep[i] && (revents & POLLOUT) != 0) {
                keep[i] = Flush(connection);
            }
        }
        for (size_t i = m_connections.size(); i-- > 0;) {
            if (!keep[i]) {
                m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // Reported after the reads, since a waiter takes it as proof that its bytes were read.
        if (hearingAsked != 0) {
            HearingDone(hearingAsked);
        }
        if (m_listener.IsValid() && (fds[2].revents & POLLIN) != 0) {
            AcceptClients();
        }
    }
}

void CSimulatedDevice::AcceptClients()
{
    for (;;) {
        arvo::CUniqueFd client(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!client.IsValid()) {
            return;
        }
        auto connection = std::make_unique<SConnection>();
        connection->fd = std::move(client);
        m_connections.push_back(std::move(connection));
    }
}

// Reads until the descriptor is empty or closed and hands each piece to the one receiver that fits
// the line behaviour, rate and protocol, in the order of the checks below. V2 frames are collected
// and answered after the last read. Returns false when the connection is to be dropped.
bool CSimulatedDevice::ServeReadable(SConnection& connection)
{
    std::array<uint8_t, 1024> buffer{};
    std::vector<SSerialV2Frame> frames;
    for (;;) {
        ssize_t count = ::read(connection.fd.Get(), buffer.data(), buffer.size());
        if (count > 0 && connection.packets) {
            // A status byte alone tells a flush on the host's side; else it heads the data.
            if (buffer[0] != TIOCPKT_DATA) {
                m_hostOutputFlushes += (buffer[0] & TIOCPKT_FLUSHWRITE) != 0 ? 1 : 0;
                continue;
            }
            // With the status byte and data AA BB, a count of 3 becomes 2 and the data moves to
            // the front, where the branches below expect it.
            std::memmove(buffer.data(), buffer.data() + 1, static_cast<size_t>(count - 1));
            if (--count == 0) {
                continue;
            }
        }
        const ELineBehaviour behaviour = m_lineBehaviour;
        if (count > 0 && (behaviour == ELineBehaviour::Deaf || behaviour == ELineBehaviour::Chattering)) {
            // Heard, never answered; the exchange under way still ends (the host's last
            // acknowledge), so that the device is in step when it listens again.
            for (ssize_t fed = 0; fed < count && connection.peer && !connection.peer->IsBetweenRequests(); ++fed) {
                ServePeer(connection, std::span<const uint8_t>(buffer.data() + fed, 1));
            }
            continue;
        }
        if (count > 0 && CardBootLoaderListens(connection)) {
            std::lock_guard lock(m_mutex);
            m_cardBootLoader.Feed(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(count)),
                                  connection.outgoing);
            continue;
        }
        if (count > 0 && ServeBootLoaderRate(connection, std::span<const uint8_t>(buffer.data(), static_cast<size_t>(count)))) {
            continue;
        }
        if (count > 0 && m_protocol != ESerialProtocol::V2) {
            ServePeer(connection, std::span<const uint8_t>(buffer.data(), static_cast<size_t>(count)));
            // Must precede StartHeldBackAnswer, which takes a last entry without a time for the
            // held back answer; a repeat has its time by then.
            StartRepeat(connection);
            if (StartHeldBackAnswer(connection)) {
                return Flush(connection);  // nothing more is heard before the late answer went out
            }
            continue;
        }
        if (count > 0) {
            connection.reader.Feed(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(count)), frames);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 is the end of the stream, and errors other than these mean the connection
        // is broken; frames read so far are still handed to the model.
        const bool open = count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        AnswerFrames(connection, frames);
        if (!connection.outgoing.empty() && m_lineBehaviour != ELineBehaviour::Chattering) {
            connection.lastAnswer = connection.outgoing;
        }
        return open && Flush(connection);
    }
}

// The card hangs on the ARVO4's RS232 terminal; a host switches that line to 8E1 to reach it. The
// kernel drops the parity bit of a pseudo-terminal's control flags, but keeps the input parity
// check that goes with it.
bool CSimulatedDevice::CardBootLoaderListens(const SConnection& connection) const
{
    if (!m_ptySlave.IsValid() || m_protocol != ESerialProtocol::V2 || m_arvo2Device != nullptr) {
        return false;
    }
    if (m_cardBootLoaderWithoutParity) {
        return true;
    }
    termios line{};
    return ::tcgetattr(connection.fd.Get(), &line) == 0 &&
           ((line.c_cflag & PARENB) != 0 || (line.c_iflag & INPCK) != 0);
}

std::unique_ptr<CSerialPeer> CSimulatedDevice::MakePeer() const
{
    if (m_protocol == ESerialProtocol::V1) {
        return std::make_unique<CSerialV1Peer>(m_arvo2Device != nullptr);
    }
    if (dynamic_cast<const CArvoPDevice*>(m_device.get()) != nullptr) {
        return std::make_unique<CInfoteamPeer>(true);  // the ARVO P reads its packages itself
    }
    return std::make_unique<CInfoteamPeer>();
}

void CSimulatedDevice::ServePeer(SConnection& connection, std::span<const uint8_t> bytes)
{
    if (!connection.peer) {
        connection.peer = MakePeer();
    }
    const RequestHandler handle = [this, &connection](uint8_t opCode, std::span<const uint8_t> data,
                                                      std::vector<uint8_t>& answer) {
        std::lock_guard lock(m_mutex);
        ++m_requests;
        const bool answers = HandleModelRequest(opCode, data, answer);
        if (answers && m_protocol == ESerialProtocol::V1) {
            HoldBackWholeAnswer(connection, answer);
            RepeatAnswer(connection, SerialV1AnswerFrame(answer), false);
        }
        return answers;
    };
    connection.peer->Feed(bytes, handle, connection.outgoing);
}

void CSimulatedDevice::AnswerFrames(SConnection& connection, const std::vector<SSerialV2Frame>& frames)
{
    for (const SSerialV2Frame& frame : frames) {
        std::vector<uint8_t> answer;
        std::optional<SFault> fault;
        bool answers = false;
        {
            std::lock_guard lock(m_mutex);
            answers = HandleModelRequest(frame.opCode, frame.data, answer);
            if (answers) {
                HoldBackWholeAnswer(connection, answer);
            }
            // One fault is used up per frame, after the model has handled the request: a missing
            // or corrupt answer still leaves the request carried out, and an unanswered request
            // spends a fault too. The model's own delay is asked for only when no fault is queued.
            if (!m_faults.empty()) {
                fault = m_faults.front();
                m_faults.pop_front();
            } else if (const auto delay = m_device->TakeAnswerDelay(); delay.count() > 0) {
                fault = SFault{EAnswerFault::Late, delay};
            }
        }
        ++m_requests;
        if (!answers || (fault && fault->fault == EAnswerFault::Missing)) {
            continue;
        }
        std::vector<uint8_t> bytes;
        if (fault && fault->fault == EAnswerFault::Corrupt) {
            const uint16_t crc = SerialV2FrameCrc(opcode::kAnswer, PadSerialV2Data(answer));
            // Xor with a value other than 0 is certain to change the CRC, so the host's check must
            // fail.
            bytes = EncodeSerialV2Frame(opcode::kAnswer, answer, static_cast<uint16_t>(crc ^ 0x5A5A));
        } else {
            bytes = BuildSerialV2Frame(opcode::kAnswer, answer);
        }
        if (fault && fault->fault == EAnswerFault::Late) {
            connection.late.push_back(
                SPendingAnswer{std::chrono::steady_clock::now() + fault->delay, std::move(bytes)});
            continue;
        }
        connection.outgoing.insert(connection.outgoing.end(), bytes.begin(), bytes.end());
        RepeatAnswer(connection, std::move(bytes), true);
    }
}

void CSimulatedDevice::SendDueAnswers()
{
    const auto now = std::chrono::steady_clock::now();
    bool heldBackSent = false;
    for (const auto& connection : m_connections) {
        auto& late = connection->late;
        uint64_t repeats = 0;
        for (auto it = late.begin(); it != late.end();) {
            if (it->due <= now) {
                connection->outgoing.insert(connection->outgoing.end(), it->bytes.begin(), it->bytes.end());
                heldBackSent = heldBackSent || it->heldBack;
                if (it->repeat) {
                    ++repeats;
                    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(now - it->due).count();
                    m_longestRepeatDelayUs = std::max<int64_t>(m_longestRepeatDelayUs.load(), delay);
                }
                it = late.erase(it);
            } else {
                ++it;
            }
        }
        if (!connection->outgoing.empty()) {
            Flush(*connection);
        }
        m_repeatedAnswers += repeats;
    }
    if (heldBackSent) {
        // Set after Flush; HoldBackWholeAnswer has put it to 0, so 0 stands for not sent yet.
        m_heldBackSentAt = std::chrono::steady_clock::now().time_since_epoch().count();
    }
}

// True when everything is written or the descriptor is full for now; the rest then stays in
// outgoing, and ConnectionEvents asks for POLLOUT. False on an error that ends the connection.
bool CSimulatedDevice::Flush(SConnection& connection)
{
    while (!connection.outgoing.empty()) {
        const ssize_t count = ::write(connection.fd.Get(), connection.outgoing.data(), connection.outgoing.size());
        if (count > 0) {
            connection.outgoing.erase(connection.outgoing.begin(), connection.outgoing.begin() + count);
            if (m_lineBehaviour == ELineBehaviour::LateReader) {
                connection.readsFrom =
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(m_readPauseMs.load());
            }
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

}  // namespace arvosim
