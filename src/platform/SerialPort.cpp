// src/platform/SerialPort.cpp
#include "platform/SerialPort.h"

#include "platform/QorTickCount.h"

// The kernel's termios2 carries free rates (BOTHER); it cannot share a unit with <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace arvo {

namespace {

constexpr long k_DrainPollNs = 1000000;  // 1 ms: about a dozen bytes at 115200 bit/s

struct SRateConstant {
    uint32_t bitsPerSecond;
    tcflag_t constant;
};

constexpr SRateConstant k_RateConstants[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},         {200, B200},
    {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},     {2400, B2400},       {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},   {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

bool GetLine(int fd, termios2& line)
{
    return ::ioctl(fd, TCGETS2, &line) == 0;
}

bool SetLine(int fd, const termios2& line)
{
    int result;
    do {
        result = ::ioctl(fd, TCSETS2, &line);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Raw bytes: no line editing, no echo, no signals, no translation, no software flow control.
void MakeRaw(termios2& line, ESerialParity parity)
{
    line.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                           IXANY | INPCK);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag = CSerialPort::ControlFlagsFor(parity, line.c_cflag);
    // A line with parity also checks it on input (a pseudo-terminal keeps only this half).
    if (parity == ESerialParity::Even)
        line.c_iflag |= INPCK;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
}

bool TerminalUnsentBytes(int fd, int& count)
{
    return ::ioctl(fd, TIOCOUTQ, &count) == 0;
}

bool TerminalFlush(int fd, int queues)
{
    return ::ioctl(fd, TCFLSH, queues) == 0;
}

bool TerminalUnreadBytes(int fd, int& count)
{
    return ::ioctl(fd, TIOCINQ, &count) == 0;
}

constexpr SSerialQueueOps k_TerminalQueueOps{&TerminalUnsentBytes, &TerminalFlush, &TerminalUnreadBytes};

// Modem lines that a pseudo-terminal lacks are no failure.
bool ClearModemLines(int fd)
{
    int lines = TIOCM_DTR | TIOCM_RTS;
    return ::ioctl(fd, TIOCMBIC, &lines) == 0 || errno == ENOTTY || errno == EINVAL;
}

// The line's transfers and waits enter the kernel directly instead of through the C library's
// wrappers: those are thread cancellation points, and their bookkeeping of the cancel state is
// work for nothing here, as every export holds the thread's cancellation off for its span. The
// answers and errno are the wrappers'; a call the kernel interrupts comes back with EINTR as before.
ssize_t WriteLine(int fd, const uint8_t* data, size_t size)
{
    return ::syscall(SYS_write, fd, data, size);
}

ssize_t ReadLineParts(int fd, const iovec* parts, int count)
{
    return ::syscall(SYS_readv, fd, parts, count);
}

int PollLine(pollfd* entry, int timeoutMs)
{
#ifdef SYS_poll
    return static_cast<int>(::syscall(SYS_poll, entry, nfds_t{1}, timeoutMs));
#else
    // Machines without the plain call have only its variant with a time span (none: no limit).
    timespec span{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    return static_cast<int>(::syscall(SYS_ppoll, entry, nfds_t{1}, timeoutMs < 0 ? nullptr : &span, nullptr, 0));
#endif
}

enum class EWait { Ready, TimedOut, Failed };

// Waits until the descriptor is ready for the events (-1 waits without limit); an error, or a
// hang-up with nothing left to read, is told apart from the timeout.
EWait WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int result = PollLine(&entry, timeoutMs);
        if (result > 0) {
            const bool ready = (entry.revents & events) != 0 && (entry.revents & (POLLERR | POLLNVAL)) == 0;
            return ready ? EWait::Ready : EWait::Failed;
        }
        if (result == 0) {
            return EWait::TimedOut;
        }
        if (errno != EINTR) {
            return EWait::Failed;
        }
    }
}

}  // namespace

uint32_t CSerialPort::ControlFlagsFor(ESerialParity parity, uint32_t controlFlags)
{
    controlFlags &= ~static_cast<uint32_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | HUPCL);
    controlFlags |= CS8 | CLOCAL | CREAD;
    if (parity == ESerialParity::Even) {
        controlFlags |= PARENB;
    }
    return controlFlags;
}

CSerialPort::~CSerialPort()
{
    Close();
}

bool CSerialPort::Open(const std::string& path)
{
    Close();
    // Non-blocking, so that a line without carrier does not hold the open; reads wait in poll().
    CUniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    termios2 line{};
    if (!fd.IsValid() || !GetLine(fd.Get(), line)) {
        return FailOpen();
    }
    if (::ioctl(fd.Get(), TIOCEXCL) != 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        return FailOpen();
    }
    MakeRaw(line, ESerialParity::None);
    if (!SetLine(fd.Get(), line) || !ClearModemLines(fd.Get())) {
        return FailOpen();
    }
    m_openError = 0;
    m_fd = std::move(fd);
    m_parity = ESerialParity::None;
    return true;
}

bool CSerialPort::FailOpen()
{
    // flock's "would block" means another program holds the line, as TIOCEXCL's EBUSY does.
    m_openError = errno == EWOULDBLOCK ? EBUSY : errno;
    return false;
}

bool CSerialPort::Close()
{
    if (!m_fd.IsValid()) {
        return false;
    }
    ::ioctl(m_fd.Get(), TIOCNXCL);
    m_fd.Reset();
    DropReadAhead();
    m_quietSinceLastRead = false;
    m_unsentPossible = false;
    return true;
}

bool CSerialPort::SetLineFormat(ESerialParity parity)
{
    termios2 line{};
    if (!m_fd.IsValid() || !GetLine(m_fd.Get(), line)) {
        return false;
    }
    MakeRaw(line, parity);
    if (!SetLine(m_fd.Get(), line) || !ClearModemLines(m_fd.Get())) {
        return false;
    }
    m_parity = parity;
    return true;
}

bool CSerialPort::SetBaudrate(uint32_t bitsPerSecond)
{
    termios2 line{};
    if (bitsPerSecond == 0 || !m_fd.IsValid() || !GetLine(m_fd.Get(), line)) {
        return false;
    }
    const auto* known = std::find_if(std::begin(k_RateConstants), std::end(k_RateConstants),
                                     [&](const SRateConstant& rate) { return rate.bitsPerSecond == bitsPerSecond; });
    line.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    line.c_cflag |= known != std::end(k_RateConstants) ? known->constant : static_cast<tcflag_t>(BOTHER);
    line.c_ispeed = bitsPerSecond;
    line.c_ospeed = bitsPerSecond;
    return SetLine(m_fd.Get(), line);
}

uint32_t CSerialPort::GetBaudrate() const
{
    termios2 line{};
    if (!m_fd.IsValid() || !GetLine(m_fd.Get(), line)) {
        return 0;
    }
    return line.c_ospeed;
}

const SSerialQueueOps& CSerialPort::TerminalQueueOps()
{
    return k_TerminalQueueOps;
}

bool CSerialPort::Purge(uint32_t drainBoundMs)
{
    // The bytes the host wrote go out before the purge: it must not swallow the acknowledge written
    // after the last answer, which a UART's driver may still hold. What is still unsent at the
    // bound is dropped with the input, and the purge has done its work all the same. (A
    // pseudo-terminal hands every byte over at once: nothing waits there.)
    if (!m_fd.IsValid()) {
        return false;
    }
    const bool drained = !m_unsentPossible || WaitUntilSent(drainBoundMs);
    const bool purged = m_queueOps->flush(m_fd.Get(), drained ? TCIFLUSH : TCIOFLUSH);
    DropReadAhead();
    m_quietSinceLastRead = true;
    m_unsentPossible = !drained && !purged;
    return purged;
}

bool CSerialPort::WaitUntilSent(uint32_t boundMs)
{
    // The clock is read only once something is still to go: the usual purge costs one query.
    uint64_t deadline = 0;
    for (bool first = true;; first = false) {
        int pending = 0;
        if (!m_queueOps->unsentBytes(m_fd.Get(), pending)) {
            return false;
        }
        if (pending <= 0) {
            return true;
        }
        const uint64_t now = QorGetTickCount64();
        if (first) {
            deadline = now + boundMs;
        } else if (now >= deadline) {
            return false;
        }
        // The driver tells no event when its queue empties: look again after a short pause.
        const timespec pause{0, k_DrainPollNs};
        ::nanosleep(&pause, nullptr);
    }
}

EQuietLine CSerialPort::DiscardUntilQuiet(EQuietWait wait, uint32_t quietMs, uint32_t boundMs)
{
    const bool takenAhead = m_aheadEnd > m_aheadBegin;
    DropReadAhead();
    if (wait == EQuietWait::LookOnly) {
        return takenAhead ? EQuietLine::Discarded : EQuietLine::Quiet;
    }
    if (!m_fd.IsValid()) {
        return EQuietLine::Failed;
    }
    switch (wait) {
    case EQuietWait::BeforeRequest:
        if (!takenAhead && !HoldsUnreadBytes()) {
            return EQuietLine::Quiet;  // the good exchange's one query
        }
        LetOutputGo(boundMs);
        break;
    case EQuietWait::AfterAnswer:
        if (takenAhead) {
            return EQuietLine::Discarded;  // the answer was followed at once by more
        }
        LetOutputGo(boundMs);
        return DropUntilQuiet(false, quietMs, quietMs);
    case EQuietWait::AfterRefusal:
        LetOutputGo(boundMs);
        break;
    case EQuietWait::AfterFailure:
        // Requests of the failed exchange the device has not taken would only bring more late
        // answers. (A pseudo-terminal's flush drops what its other side has not yet been handed.)
        if (!m_queueOps->flush(m_fd.Get(), TCOFLUSH)) {
            return EQuietLine::Failed;
        }
        m_unsentPossible = false;
        break;
    case EQuietWait::LookOnly:
        break;  // answered above
    }
    const EQuietLine line = DropUntilQuiet(true, quietMs, boundMs);
    return line == EQuietLine::Quiet && takenAhead ? EQuietLine::Discarded : line;
}

bool CSerialPort::HoldsUnreadBytes() const
{
    int count = 0;
    return !m_queueOps->unreadBytes(m_fd.Get(), count) || count > 0;
}

void CSerialPort::LetOutputGo(uint32_t boundMs)
{
    // What the host wrote for an answer (its acknowledge) is the device's to take, however late it
    // reads: it goes out, and is never dropped.
    if (m_unsentPossible) {
        m_unsentPossible = !WaitUntilSent(boundMs);
    }
}

EQuietLine CSerialPort::DropUntilQuiet(bool untilQuiet, uint32_t quietMs, uint32_t boundMs)
{
    EQuietLine line = EQuietLine::Quiet;
    const uint64_t deadline = QorGetTickCount64() + boundMs;
    for (;;) {
        const uint64_t now = QorGetTickCount64();
        if (now >= deadline) {
            return line == EQuietLine::Discarded ? EQuietLine::Talking : line;  // what came last may be anything
        }
        const auto wait = static_cast<int>(std::min<uint64_t>(quietMs, deadline - now));
        switch (WaitFor(m_fd.Get(), POLLIN, wait)) {
        case EWait::Failed:
            return EQuietLine::Failed;
        case EWait::TimedOut:
            // A wait cut short by the bound saw no whole quiet interval.
            return wait < static_cast<int>(quietMs) && line == EQuietLine::Discarded ? EQuietLine::Talking : line;
        case EWait::Ready:
            break;
        }
        std::array<uint8_t, k_ReadAheadSize> dropped{};
        const ssize_t count = ::syscall(SYS_read, m_fd.Get(), dropped.data(), dropped.size());
        if (count <= 0 && !(count < 0 && (errno == EAGAIN || errno == EINTR))) {
            return EQuietLine::Failed;  // hang-up or a line error
        }
        if (count > 0) {
            m_quietSinceLastRead = false;
            m_unsentPossible = false;
            line = EQuietLine::Discarded;
            if (!untilQuiet) {
                return line;
            }
        }
    }
}

bool CSerialPort::Write(const uint8_t* data, size_t size, size_t& written, uint32_t timeoutMs)
{
    written = 0;
    if (!m_fd.IsValid() || (data == nullptr && size > 0)) {
        return false;
    }
    m_quietSinceLastRead = true;
    m_unsentPossible = true;
    uint64_t deadline = 0;  // taken at the first wait: a write the driver takes at once reads no clock
    bool deadlineTaken = false;
    while (written < size) {
        const ssize_t count = WriteLine(m_fd.Get(), data + written, size - written);
        if (count > 0) {
            written += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno == EAGAIN) {
            const uint64_t now = QorGetTickCount64();
            if (!deadlineTaken) {
                deadline = now + timeoutMs;
                deadlineTaken = true;
            }
            if (now < deadline && WaitFor(m_fd.Get(), POLLOUT, static_cast<int>(deadline - now)) == EWait::Ready) {
                continue;
            }
        }
        return false;
    }
    return true;
}

bool CSerialPort::ReadFromLine(uint8_t* buffer, size_t size, size_t& read, uint32_t totalTimeoutMs,
                               uint32_t intervalTimeoutMs)
{
    // The clock is read only once a wait is due: a read whose bytes are there already (the rest of
    // a frame whose head came) costs no time query. Right after a write or a purge the read waits
    // first, as asking the line would find nothing; else what goes before the first wait is a
    // non-blocking read, so the total timeout still counts from the call within that read.
    uint64_t deadline = 0;
    bool deadlineTaken = false;
    bool polledReadable = false;
    bool waitFirst = m_quietSinceLastRead && totalTimeoutMs > 0;
    while (read < size) {
        if (!waitFirst) {
            const ssize_t count = ReadLine(buffer + read, size - read);
            if (count > 0) {
                read += std::min(static_cast<size_t>(count), size - read);
                polledReadable = false;
                continue;
            }
            // A raw line without a minimum byte count answers 0 while nothing is waiting: the
            // bytes are awaited in poll(). Nothing right after poll() reported the line readable
            // is a hang-up.
            if ((count == 0 && polledReadable) || (count < 0 && errno != EAGAIN && errno != EINTR)) {
                return false;  // hang-up or a line error
            }
        }
        waitFirst = false;
        const uint64_t now = QorGetTickCount64();
        if (!deadlineTaken) {
            deadline = now + totalTimeoutMs;
            deadlineTaken = true;
        }
        uint64_t wait = deadline > now ? deadline - now : 0;
        // The gap limit counts from the last byte, so it applies once the first one came.
        if (read > 0 && intervalTimeoutMs > 0) {
            wait = std::min<uint64_t>(wait, intervalTimeoutMs);
        }
        if (wait == 0 || WaitFor(m_fd.Get(), POLLIN, static_cast<int>(wait)) != EWait::Ready) {
            return false;
        }
        polledReadable = true;
    }
    return true;
}

ssize_t CSerialPort::ReadLine(uint8_t* buffer, size_t size)
{
    // Reached only with the read-ahead empty: its whole room follows the caller's bytes.
    iovec parts[2] = {{buffer, size}, {m_readAhead.data(), m_readAhead.size()}};
    const ssize_t count = ReadLineParts(m_fd.Get(), parts, 2);
    m_quietSinceLastRead = false;
    m_unsentPossible = m_unsentPossible && count <= 0;
    if (count > static_cast<ssize_t>(size)) {
        m_aheadBegin = 0;
        m_aheadEnd = static_cast<size_t>(count) - size;
    }
    return count;
}

}  // namespace arvo
