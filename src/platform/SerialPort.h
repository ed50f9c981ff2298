// src/platform/SerialPort.h
#pragma once

// One serial line on a terminal device path ("/dev/ttyUSB0", "/dev/pts/3"): opened for this
// process alone, raw 8-bit bytes with no or even parity, one stop bit, no flow control, DTR and
// RTS off. Reads end when all bytes came, at a total timeout or at a gap between two bytes;
// writes wait until every byte is handed to the driver, at most their timeout.
// A read takes from the line what is there beyond its own bytes, up to a small read-ahead, and
// the next reads are served from it first: a frame read as head and rest costs one system call.
// A purge or a close drops the read-ahead with the line's input.

#include "platform/QuietLine.h"
#include "platform/UniqueFd.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/types.h>

namespace arvo {

enum class ESerialParity { None, Even };

/// The terminal's queues as a purge and a quiet wait use them: the count of bytes the host wrote
/// that the driver still holds, the flush of the input, the output or both (TCIFLUSH, TCOFLUSH,
/// TCIOFLUSH), and the count of bytes that came and were not read. The terminal's own by default;
/// a test puts in a driver of its own, as a pseudo-terminal never holds unsent output.
struct SSerialQueueOps {
    bool (*unsentBytes)(int fd, int& count);
    bool (*flush)(int fd, int queues);
    bool (*unreadBytes)(int fd, int& count);
};

class CSerialPort {
public:
    CSerialPort() = default;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;
    ~CSerialPort();

    /// Opens the terminal device exclusively (another open of it fails) and makes the line raw;
    /// false, nothing open, for a path that is no terminal or is taken.
    bool Open(const std::string& path);
    /// Why the last Open failed, as an errno value (EBUSY for a line another program holds);
    /// 0 after one that succeeded.
    int GetOpenError() const { return m_openError; }
    /// False when nothing was open.
    bool Close();
    bool IsOpen() const { return m_fd.IsValid(); }

    /// 8 data bits, the parity, 1 stop bit, no flow control, DTR and RTS off; the rate stays.
    bool SetLineFormat(ESerialParity parity);
    /// The parity last applied. A pseudo-terminal's line always reads back without parity, as the
    /// kernel clears it there.
    ESerialParity GetParity() const { return m_parity; }
    /// The control flags of the line format for the parity, the rate bits of the flags kept.
    static uint32_t ControlFlagsFor(ESerialParity parity, uint32_t controlFlags);
    /// Any rate in bit/s; one without its own constant is set as a free rate.
    bool SetBaudrate(uint32_t bitsPerSecond);
    /// The output rate the device keeps; 0 when it cannot be read.
    uint32_t GetBaudrate() const;
    /// Lets what the host wrote go out first (an acknowledge of the last answer), waiting at most
    /// drainBoundMs, then drops what came in and was not read (the read-ahead too) and what could
    /// not go out by the bound: true when the buffers were purged. The wait is asked for only
    /// when the host wrote since bytes last came: a device that answered took the request.
    bool Purge(uint32_t drainBoundMs);
    /// Waits for the line to go quiet as `wait` says (a quiet interval of quietMs, at most boundMs
    /// in all), dropping what comes; the read-ahead is dropped first, and counts as bytes that came.
    EQuietLine DiscardUntilQuiet(EQuietWait wait, uint32_t quietMs, uint32_t boundMs);

    /// True when all bytes were written within timeoutMs (a device that stopped reading fills
    /// the line's buffer); written counts what was, also on failure.
    bool Write(const uint8_t* data, size_t size, size_t& written, uint32_t timeoutMs);
    /// True when all bytes came within the total timeout with no gap longer than the interval
    /// (0: no gap limit); read counts what came, also on failure.
    /// Inline: the rest of a frame whose head came is served from the read-ahead without a call.
    bool Read(uint8_t* buffer, size_t size, size_t& read, uint32_t totalTimeoutMs, uint32_t intervalTimeoutMs)
    {
        read = 0;
        if (!m_fd.IsValid() || (buffer == nullptr && size > 0)) {
            return false;
        }
        read = TakeReadAhead(buffer, size);
        return read == size || ReadFromLine(buffer, size, read, totalTimeoutMs, intervalTimeoutMs);
    }

    /// The open descriptor, -1 when closed (for line-state queries).
    int GetDescriptor() const { return m_fd.Get(); }
    /// The terminal's queue operations, the ioctls of the line.
    static const SSerialQueueOps& TerminalQueueOps();
    /// Queue operations in place of the terminal's (tests); they must outlive the port's use of them.
    void SetQueueOps(const SSerialQueueOps& ops) { m_queueOps = &ops; }

    /// The bytes a read takes from the line beyond its own at most.
    static constexpr size_t k_ReadAheadSize = 256;

private:
    /// Hands out what the read-ahead holds, up to size; the count.
    size_t TakeReadAhead(uint8_t* buffer, size_t size)
    {
        const size_t count = std::min(size, m_aheadEnd - m_aheadBegin);
        if (count > 0) {
            std::memcpy(buffer, m_readAhead.data() + m_aheadBegin, count);
            m_aheadBegin += count;
        }
        return count;
    }
    /// The rest of a read that the read-ahead could not serve, from the line.
    bool ReadFromLine(uint8_t* buffer, size_t size, size_t& read, uint32_t totalTimeoutMs, uint32_t intervalTimeoutMs);
    /// One read of the line into the buffer and then the (empty) read-ahead: the system call's
    /// answer, the part beyond size kept in the read-ahead.
    ssize_t ReadLine(uint8_t* buffer, size_t size);
    void DropReadAhead() { m_aheadBegin = m_aheadEnd = 0; }
    /// True when bytes came that were not read, or their count cannot be had (the line failed).
    bool HoldsUnreadBytes() const;
    /// True once the driver holds no byte the host wrote, false when the bound came first.
    bool WaitUntilSent(uint32_t boundMs);
    /// Lets what the host wrote go out within the bound, if any of it may still be queued; none of
    /// it is dropped.
    void LetOutputGo(uint32_t boundMs);
    /// What comes within boundMs after a quiet interval was asked for (AfterFailure, AfterRefusal:
    /// dropped until quiet; AfterAnswer: the first bytes end the wait).
    EQuietLine DropUntilQuiet(bool untilQuiet, uint32_t quietMs, uint32_t boundMs);

    /// Open's failure: records errno (a lock another holds counts as busy) and returns false.
    bool FailOpen();

    CUniqueFd m_fd;
    const SSerialQueueOps* m_queueOps = &TerminalQueueOps();
    int m_openError = 0;
    ESerialParity m_parity = ESerialParity::None;
    // Set by a write or a purge, cleared by a read of the line: the device answers only what the
    // host sent, so right after that nothing can have come yet and a read waits first.
    bool m_quietSinceLastRead = false;
    // Set by a write, cleared when bytes came: only then may the driver still hold the host's bytes.
    bool m_unsentPossible = false;
    size_t m_aheadBegin = 0;  // the unread bytes of m_readAhead
    size_t m_aheadEnd = 0;
    std::array<uint8_t, k_ReadAheadSize> m_readAhead{};
};

}  // namespace arvo
