// sim/SimulatedDevice.h
#pragma once

#include "platform/UniqueFd.h"
#include "sim/Arvo2Device.h"
#include "sim/Arvo4Device.h"
#include "sim/Arvo4Objects.h"
#include "sim/RequestJournal.h"
#include "sim/SerialPeer.h"
#include "sim/SerialV2FrameReader.h"
#include "sim/SimClock.h"
#include "sim/SimulatedController.h"
#include "sim/Stm32BootLoader.h"
#include "sim/TiRomBootLoader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arvosim {

// What happens to the next answer the device sends.
enum class EAnswerFault : uint8_t {
    Late,     // sent after the given delay
    Corrupt,  // sent with a wrong CRC
    Missing,  // not sent at all
};

// How the device's side of a line behaves beyond its protocol; it takes effect at the next bytes
// the host sends.
enum class ELineBehaviour : uint8_t {
    Prompt,      // reads what comes at once and answers each request once
    LateReader,  // after each write of its own reads nothing for a while (a busy controller, an
                 // adapter's latency), so the host's next bytes wait in the line
    Deaf,        // reads what comes and answers nothing
    Chattering,  // answers nothing more and sends its last answer again and again without pause
                 // (a device or adapter stuck in a loop): the line never goes quiet
    ShortAnswer,  // (serial V2 and V1) answers the next request whose answer carries more than
                  // its error code with that code alone, the size of another request's answer, and
                  // sends the whole answer in one piece readPause after that exchange ended (V1:
                  // the host's last acknowledge), hearing nothing meanwhile: a late answer that
                  // comes before the device takes the host's next request; then prompt again
    RepeatsAnswers,  // (serial V2 and V1) answers each request, and sends an answer again in one
                     // piece readPause after it (V1: after the host's last acknowledge), hearing
                     // on meanwhile: every answer, or one in RepeatOneAnswerIn's count (a device or
                     // adapter stuck in a loop)
};

// The byte protocol a simulated device speaks on its connections.
enum class ESerialProtocol : uint8_t { V2, V1, Infoteam };

// A simulated ARVO4 served over serial protocol V2 (or, for object reads and writes, serial V1
// or the Infoteam packages) on a background thread: on a pseudo-terminal,
// a listening Unix socket or one connected descriptor (a socket pair end). Event-driven with
// poll; bytes may arrive in pieces of any size.
class CSimulatedDevice {
public:
    // A device on the real clock, `timeScale` times as fast.
    explicit CSimulatedDevice(uint8_t nodeId = arvo4::kDefaultNodeId, double timeScale = 1.0);
    // A device on a clock of the caller's (tests step a manual clock).
    CSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId);
    // Another controller model (the ARVO4 by default) on a clock of the caller's.
    CSimulatedDevice(std::unique_ptr<CSimClock> clock, uint8_t nodeId, const ControllerFactory& factory);
    ~CSimulatedDevice();
    CSimulatedDevice(const CSimulatedDevice&) = delete;
    CSimulatedDevice& operator=(const CSimulatedDevice&) = delete;

    // Opens a pseudo-terminal in raw mode and serves its master side; PtyPath() is the terminal
    // a host opens.
    bool StartOnPty();
    // Listens on a Unix socket at `path` (replacing a stale socket file) and serves each client.
    bool StartOnSocket(const std::string& path);
    // Serves one connected descriptor, which the device then owns.
    bool StartOnDescriptor(arvo::CUniqueFd descriptor);
    // Stops the thread and closes every descriptor; the device can be started again.
    void Stop();

    // From now on (before a start) requests go to an ARVO2 on the same clock and node instead.
    void ServeArvo2();
    // Runs `action` on the ARVO2 model under its lock (after ServeArvo2).
    template <typename F>
    auto WithArvo2Device(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(*m_arvo2Device);
    }
    // From now on (after ServeArvo2) the ARVO2 has no firmware: only its ROM boot loader answers,
    // at 19200 or 38400 Bd on a pseudo-terminal (or a descriptor whose link hands the rate over),
    // until the flash algorithm it loads runs.
    void ServeTiRomBootLoader();
    // Runs `action` on the boot loader under the lock (after ServeTiRomBootLoader).
    template <typename F>
    auto WithTiRomBootLoader(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(*m_romBootLoader);
    }
    // The rate of the line that a connected descriptor stands for, as its link hands it over (a
    // pseudo-terminal's own settings hold there); 0, the start: the line has no rate. The bytes
    // already on the line are heard at the old rate first.
    void SetLinkBaudRate(uint32_t baudrate);
    // Returns once every byte written to the device before the call has been read and taken at
    // the line's present rate (true), or at the bound (false). A host that changes the line's rate
    // waits for this first: a real line sends out at the old rate what it was given before the
    // change, but the device hears a byte only when its thread reads it, and judges it by the
    // rate the line has then. True at once when the device is not running. The bound is one that
    // a thread a loaded machine keeps waiting still meets.
    bool WaitUntilHeard(std::chrono::milliseconds bound = std::chrono::seconds(5));
    // The protocol of the connections served from now on (before a start).
    void SetProtocol(ESerialProtocol protocol) { m_protocol = protocol; }
    const std::string& PtyPath() const { return m_ptyPath; }
    // Makes the next answer late, corrupt or missing (faults queue up, one per answer).
    void InjectAnswerFault(EAnswerFault fault, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // How the line behaves from the next bytes the host sends on; a late reader pauses readPause,
    // a short answer's whole one comes readPause after its exchange ended.
    void SetLineBehaviour(ELineBehaviour behaviour, std::chrono::milliseconds readPause = std::chrono::milliseconds(30))
    {
        m_readPauseMs = readPause.count();
        m_lineBehaviour = behaviour;
    }
    // Under RepeatsAnswers: every `count`th answer is sent again (1, the start: every answer).
    void RepeatOneAnswerIn(uint32_t count) { m_repeatOneIn = std::max<uint32_t>(count, 1); }
    // The answers sent again so far (counted once written to the line), and the longest time one
    // of them went out past its pause (a loaded machine keeps the device's thread waiting).
    uint64_t RepeatedAnswers() const { return m_repeatedAnswers.load(); }
    std::chrono::microseconds LongestRepeatDelay() const { return std::chrono::microseconds(m_longestRepeatDelayUs.load()); }
    // Counts the host's flushes of what it wrote and the device had not read yet, as the
    // pseudo-terminal tells them to its side (before StartOnPty).
    void CountHostOutputFlushes() { m_countHostOutputFlushes = true; }
    uint64_t HostOutputFlushes() const { return m_hostOutputFlushes.load(); }
    // When the last short answer's whole one was written to the line; none before.
    std::optional<std::chrono::steady_clock::time_point> HeldBackAnswerSentAt() const
    {
        const int64_t ticks = m_heldBackSentAt.load();
        if (ticks == 0) {
            return std::nullopt;
        }
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks));
    }
    // Raises a device error: the drive goes to fault with this error code.
    void RaiseDeviceError(uint16_t errorCode);
    // Runs `action` on the device model under its lock; TModel names the model's class.
    template <typename TModel = CArvo4Device, typename F>
    auto WithDevice(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(dynamic_cast<TModel&>(*m_device));
    }
    // The boot loader of the EtherCAT card answers on the pseudo-terminal while its line is 8E1;
    // this lets it answer on a line without parity too (a host that cannot set parity there).
    void ServeCardBootLoaderWithoutParity() { m_cardBootLoaderWithoutParity = true; }
    template <typename F>
    auto WithCardBootLoader(F&& action)
    {
        std::lock_guard lock(m_mutex);
        return action(m_cardBootLoader);
    }
    // Requests answered (or dropped by a fault) so far.
    uint64_t RequestsHandled() const { return m_requests.load(); }
    // Every request received, and the objects whose next accesses are refused.
    CRequestJournal& Journal() { return m_journal; }

private:
    struct SPendingAnswer {
        std::chrono::steady_clock::time_point due;
        std::vector<uint8_t> bytes;
        bool heldBack = false;  // a short answer's whole one
        bool repeat = false;    // an answer sent again
    };
    struct SConnection {
        arvo::CUniqueFd fd;
        CSerialV2FrameReader reader;
        std::unique_ptr<CSerialPeer> peer;  // the V1 or Infoteam side; none for V2
        std::vector<uint8_t> outgoing;
        std::deque<SPendingAnswer> late;
        std::vector<uint8_t> lastAnswer;                  // the bytes last written for a request
        std::chrono::steady_clock::time_point readsFrom;  // a late reader reads nothing before
        uint64_t answers = 0;                             // answers given, for the repeats' count
        bool packets = false;                             // each read begins with the terminal's status byte
    };
    struct SFault {
        EAnswerFault fault;
        std::chrono::milliseconds delay;
    };

    bool StartThread();
    void Run();
    bool ServeReadable(SConnection& connection);
    // After a wake-up on m_hearWake (taken here): the count of requests to hear made so far when
    // one waits, else 0. HearingDone marks them served.
    uint64_t TakeHearingRequests();
    void HearingDone(uint64_t asked);
    // Bytes that came while the terminal is at a boot-loader rate: the boot loader takes them, or
    // (without one) they are line noise; also swallows everything a device without running
    // firmware hears. True when the bytes were taken here.
    bool ServeBootLoaderRate(SConnection& connection, std::span<const uint8_t> bytes);
    bool ServeBootLoaderAt(SConnection& connection, std::span<const uint8_t> bytes, uint32_t baudrate);
    bool Flush(SConnection& connection);
    void AnswerFrames(SConnection& connection, const std::vector<SSerialV2Frame>& frames);
    void AcceptClients();
    int PollTimeoutMs() const;
    // The events to wait for on a connection under the line behaviour; a chattering line's next
    // round of its last answer is queued here.
    short ConnectionEvents(SConnection& connection) const;
    void SendDueAnswers();
    // Under the short-answer behaviour (once): cuts the model's answer to its error code and holds
    // the whole one back as a late answer of the connection.
    void HoldBackWholeAnswer(SConnection& connection, std::vector<uint8_t>& answer);
    // Once the exchange of a held-back answer has ended: it is due readPause later, and the device
    // hears nothing until then. True when it started so.
    bool StartHeldBackAnswer(SConnection& connection) const;
    // Under the repeating behaviour, for the answers chosen: the answer's bytes are sent again
    // readPause after the exchange ended (`dueNow`: it ends with these bytes; else StartRepeat
    // starts the pause once it has).
    void RepeatAnswer(SConnection& connection, std::vector<uint8_t> bytes, bool dueNow);
    void StartRepeat(SConnection& connection) const;

    std::unique_ptr<CSerialPeer> MakePeer() const;
    // The model's answer to one request, under the lock.
    bool HandleModelRequest(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer);
    void ServePeer(SConnection& connection, std::span<const uint8_t> bytes);
    bool CardBootLoaderListens(const SConnection& connection) const;

    ESerialProtocol m_protocol = ESerialProtocol::V2;
    std::unique_ptr<CSimClock> m_clock;
    std::unique_ptr<CSimulatedController> m_device;
    std::unique_ptr<CArvo2Device> m_arvo2Device;  // serves the requests when set
    std::unique_ptr<CTiRomBootLoader> m_romBootLoader;  // a device without firmware when set
    std::mutex m_mutex;  // guards the device model and the fault queue
    std::deque<SFault> m_faults;
    CRequestJournal m_journal;
    std::atomic<uint64_t> m_requests{0};
    CStm32BootLoader m_cardBootLoader;  // guarded by m_mutex
    bool m_cardBootLoaderWithoutParity = false;
    std::atomic<uint32_t> m_linkBaudRate{0};
    std::atomic<ELineBehaviour> m_lineBehaviour{ELineBehaviour::Prompt};
    std::atomic<int64_t> m_readPauseMs{0};
    std::atomic<uint32_t> m_repeatOneIn{1};
    std::atomic<uint64_t> m_repeatedAnswers{0};
    std::atomic<int64_t> m_longestRepeatDelayUs{0};
    bool m_countHostOutputFlushes = false;
    std::atomic<uint64_t> m_hostOutputFlushes{0};
    std::atomic<int64_t> m_heldBackSentAt{0};  // steady-clock ticks, 0 for none

    arvo::CUniqueFd m_wake;  // eventfd that ends the poll loop
    // Callers of WaitUntilHeard count up m_hearingAsked and wake the loop on m_hearWake; the loop
    // reads every connection dry and then raises m_hearingDone to the count it saw before reading.
    arvo::CUniqueFd m_hearWake;
    std::mutex m_hearingMutex;
    std::condition_variable m_heard;
    uint64_t m_hearingAsked = 0;
    uint64_t m_hearingDone = 0;
    bool m_hearing = false;  // the loop runs and answers requests to hear
    arvo::CUniqueFd m_listener;
    arvo::CUniqueFd m_ptySlave;  // held open so the master never sees a hang-up
    std::string m_ptyPath;
    std::string m_socketPath;
    std::vector<std::unique_ptr<SConnection>> m_connections;
    std::thread m_thread;
    bool m_running = false;
};

}  // namespace arvosim
