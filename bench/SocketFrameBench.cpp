// bench/SocketFrameBench.cpp
// The cost of one EtherCAT frame exchange through the "Socket" interface's driver gateway on a
// real UDP handle: a "writeSocketFrame" and the "readSocketFrame"s that poll for its answer, run
// through ProcessCommand with both commands built once and reused, as the EtherCAT protocol
// gateway keeps them. The adapter is the end "va" of a veth pair in a private user and network
// namespace, so the measuring runs in a forked child that reports its figures back; a peer socket
// on "vb" answers each frame. Reported per frame pair: the wall time (the Time column), the
// measuring thread's CPU time, the heap allocations (counted by the operator new that
// CommandBench.cpp installs) and the reads it took until the answer came. The CPU column is the
// parent's, which only waits for the child. Argument: the frame length.

#include "catalogue/Command_I_Socket.h"
#include "core/InterfaceCommandIds.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewaySocketToSocketLib.h"
#include "support/CommandValues.h"
#include "support/VethNamespace.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

constexpr auto k_AnswerWithin = std::chrono::seconds(1);
constexpr int k_WarmUpPairs = 10;
constexpr int k_ChildTimeoutMs = 60000;

// The other end of the pair, standing in for a slave ring: each frame from the gateway goes back
// as a broadcast of the subnet. Its own broadcasts come back to it too; it leaves them.
class CEchoPeer {
public:
    CEchoPeer() : m_socket(test::OpenVethPeerSocket("0.0.0.0")), m_thread([this] { Run(); }) {}
    CEchoPeer(const CEchoPeer&) = delete;
    CEchoPeer& operator=(const CEchoPeer&) = delete;
    ~CEchoPeer()
    {
        m_stopping = true;
        ::shutdown(m_socket, SHUT_RDWR);  // wakes the waiting receive
        m_thread.join();
        ::close(m_socket);
    }

private:
    void Run()
    {
        std::array<uint8_t, 2048> datagram;
        while (!m_stopping) {
            sockaddr_in sender{};
            socklen_t senderLength = sizeof sender;
            const ssize_t got = ::recvfrom(m_socket, datagram.data(), datagram.size(), 0,
                                           reinterpret_cast<sockaddr*>(&sender), &senderLength);
            if (got > 0 && sender.sin_port != htons(test::k_VethFramePort)) {
                test::SendVethBroadcast(m_socket, {datagram.data(), static_cast<size_t>(got)});
            }
        }
    }

    const int m_socket;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// One frame out and its answer polled for; the gateway looks once per read and never waits.
class CFrameExchange {
public:
    CFrameExchange(CGatewaySocketToSocketLib& gateway, uint32_t length)
        : m_gateway(gateway), m_length(length), m_frame(length)
    {
        for (uint32_t i = 0; i < length; ++i) {
            m_frame[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        testing::Set(m_write, 0, length);
        testing::SetBytes(m_write, 1, m_frame);
        testing::Set(m_read, 0, length);
    }

    /// The reads it took until the answer came; 0 when the frame failed or no answer of its
    /// length came in time.
    uint64_t Run()
    {
        if (!m_gateway.ProcessCommand(&m_write, nullptr, 0, 0) || testing::Returned<uint32_t>(m_write, 0) != m_length) {
            return 0;
        }
        const auto deadline = std::chrono::steady_clock::now() + k_AnswerWithin;
        for (uint64_t reads = 1;; ++reads) {
            if (m_gateway.ProcessCommand(&m_read, nullptr, 0, 0)) {
                return testing::Returned<uint32_t>(m_read, 0) == m_length ? reads : 0;
            }
            if (testing::ErrorCode(m_read) != 0 || std::chrono::steady_clock::now() > deadline) {
                return 0;
            }
        }
    }

    bool AnswerIsTheFrame() const
    {
        std::vector<uint8_t> answer(m_frame.size());
        return m_read.GetReturnParameterLength(1) == answer.size() &&
               m_read.GetReturnParameterData(1, answer.data(), static_cast<uint32_t>(answer.size())) && answer == m_frame;
    }

private:
    CGatewaySocketToSocketLib& m_gateway;
    const uint32_t m_length;
    std::vector<uint8_t> m_frame;
    CCommand_I_Socket m_write{k_Interface_SocketWriteFrame};
    CCommand_I_Socket m_read{k_Interface_SocketReadFrame};
};

uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

struct SPairFigures {
    uint64_t nanoseconds = 0;
    uint64_t cpuNanoseconds = 0;
    uint64_t allocations = 0;
    uint64_t reads = 0;
};

constexpr const char* k_FiguresTag = "figures";

std::string FormatFigures(const SPairFigures& figures)
{
    std::ostringstream text;
    text << k_FiguresTag << ' ' << figures.nanoseconds << ' ' << figures.cpuNanoseconds << ' ' << figures.allocations
         << ' ' << figures.reads;
    return text.str();
}

bool ParseFigures(const std::string& text, SPairFigures& figures)
{
    std::istringstream in(text);
    std::string tag;
    in >> tag >> figures.nanoseconds >> figures.cpuNanoseconds >> figures.allocations >> figures.reads;
    return tag == k_FiguresTag && !in.fail();
}

// In the child: the figures of that many frame pairs after a warm-up, or why there are none.
std::string MeasureFramePairs(uint32_t length, uint64_t pairs)
{
    const std::string entered = test::EnterVethNamespace();
    if (!entered.empty()) {
        return entered;
    }
    CNetworkAdapterInfoHandling handler;
    CGatewaySocketToSocketLib gateway;
    (void)gateway.SetDeviceInfoHandling(&handler);
    gateway.SetInterfaceName("va");
    if (!gateway.InitDeviceInfos() || !gateway.OpenPort("ETH0", nullptr)) {
        return "the gateway's port does not open on va";
    }
    CEchoPeer peer;
    CFrameExchange exchange(gateway, length);
    // The first frames grow the read's "data" to the frame length; a reused command keeps that.
    for (int pair = 0; pair < k_WarmUpPairs; ++pair) {
        if (exchange.Run() == 0) {
            return "no answer to a warm-up frame";
        }
    }
    if (!exchange.AnswerIsTheFrame()) {
        return "the answer is not the frame sent";
    }
    SPairFigures figures;
    const uint64_t allocationsBefore = AllocationCount();
    const uint64_t cpuStart = ThreadCpuNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    for (uint64_t pair = 0; pair < pairs; ++pair) {
        const uint64_t reads = exchange.Run();
        if (reads == 0) {
            return "no answer to frame " + std::to_string(pair);
        }
        figures.reads += reads;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    figures.cpuNanoseconds = ThreadCpuNanoseconds() - cpuStart;
    figures.allocations = AllocationCount() - allocationsBefore;
    figures.nanoseconds = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
    (void)gateway.ClosePort(nullptr);
    return FormatFigures(figures);
}

void BM_SocketFramePair(benchmark::State& state)
{
    const auto length = static_cast<uint32_t>(state.range(0));
    const auto pairs = static_cast<uint64_t>(state.max_iterations);
    const std::string result = test::RunInChild([&] { return MeasureFramePairs(length, pairs); }, k_ChildTimeoutMs);
    SPairFigures figures;
    if (!ParseFigures(result, figures)) {
        state.SkipWithError(result.c_str());
        return;
    }
    const double count = static_cast<double>(pairs);
    const double secondsPerPair = static_cast<double>(figures.nanoseconds) * 1e-9 / count;
    for (auto _ : state) {
        state.SetIterationTime(secondsPerPair);
    }
    state.counters["cpu_us/pair"] = static_cast<double>(figures.cpuNanoseconds) * 1e-3 / count;
    state.counters["allocs/pair"] = static_cast<double>(figures.allocations) / count;
    state.counters["reads/pair"] = static_cast<double>(figures.reads) / count;
}
BENCHMARK(BM_SocketFramePair)->Arg(64)->Arg(1470)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arvo
