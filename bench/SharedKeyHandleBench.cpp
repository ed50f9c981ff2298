// bench/SharedKeyHandleBench.cpp
// Threads sharing one key handle: 8 or 32 host threads each make the same number of
// VCS_GetObject calls (4 bytes) on one key handle to the simulated ARVO4 over serial V2 on a
// pseudo-terminal, so that every call but one waits for the key handle's lock.
// Reported per run: calls/s of all threads together, the calling threads' voluntary context
// switches per call (their own counts, not the simulator's), and the 50th and 99th percentile of
// a call's time in milliseconds; the spread between the thread that finished most and fewest
// calls by half time shows whether waiters are passed over. Baseline: one thread alone on the
// same handle (Arg 1), whose call time is the exchange itself.

#include "sim/SimulatedDevice.h"

#include "ArvoCmd.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

constexpr int k_CallsPerThread = 250;
constexpr uint16_t k_Node = 1;
constexpr uint16_t k_DeviceType = 0x1000;

long VoluntarySwitchesOfThisThread()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double Percentile(std::vector<double>& values, double share)
{
    if (values.empty()) {
        return 0;
    }
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void BM_SharedKeyHandle(benchmark::State& state)
{
    const int threadCount = static_cast<int>(state.range(0));
    arvosim::CSimulatedDevice device(k_Node);
    if (!device.StartOnPty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    unsigned int code = 0;
    ArvoHandle handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", device.PtyPath().c_str(), &code);
    if (handle == nullptr || VCS_SetProtocolStackSettings(handle, 115200, 500, &code) == 0) {
        state.SkipWithError("the device does not open");
        return;
    }
    double calls = 0;
    double seconds = 0;
    double switches = 0;
    double failures = 0;
    std::vector<double> times;
    double spread = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perThread(threadCount);
        std::vector<long> perThreadSwitches(threadCount, 0);
        std::vector<std::atomic<int>> done(threadCount);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<int> failed{0};
        std::atomic<int> halfSeen{-1};
        std::vector<int> atHalf(threadCount, 0);
        std::vector<std::thread> threads;
        for (int index = 0; index < threadCount; ++index) {
            threads.emplace_back([&, index] {
                perThread[index].reserve(k_CallsPerThread);
                ready.fetch_add(1);
                while (!go.load()) {
                    std::this_thread::yield();
                }
                const long before = VoluntarySwitchesOfThisThread();
                for (int call = 0; call < k_CallsPerThread; ++call) {
                    uint32_t value = 0;
                    uint32_t read = 0;
                    unsigned int error = 0;
                    const auto start = std::chrono::steady_clock::now();
                    if (VCS_GetObject(handle, k_Node, k_DeviceType, 0, &value, sizeof value, &read, &error) == 0) {
                        failed.fetch_add(1);
                    }
                    perThread[index].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                    done[index].fetch_add(1);
                    // The first thread past half its calls takes a picture of everyone's count.
                    int none = -1;
                    if (call + 1 == k_CallsPerThread / 2 && halfSeen.compare_exchange_strong(none, index)) {
                        for (int other = 0; other < threadCount; ++other) {
                            atHalf[other] = done[other].load();
                        }
                    }
                }
                perThreadSwitches[index] = VoluntarySwitchesOfThisThread() - before;
            });
        }
        while (ready.load() < threadCount) {
            std::this_thread::yield();
        }
        const auto start = std::chrono::steady_clock::now();
        go.store(true);
        for (std::thread& thread : threads) {
            thread.join();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        calls += static_cast<double>(threadCount) * k_CallsPerThread;
        failures += failed.load();
        for (int index = 0; index < threadCount; ++index) {
            switches += static_cast<double>(perThreadSwitches[index]);
            times.insert(times.end(), perThread[index].begin(), perThread[index].end());
        }
        const auto [fewest, most] = std::minmax_element(atHalf.begin(), atHalf.end());
        spread = std::max(spread, static_cast<double>(*most - *fewest));
    }
    VCS_CloseDevice(handle, &code);
    device.Stop();
    state.counters["calls/s"] = calls / seconds;
    state.counters["switches/call"] = switches / calls;
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["spread_at_half"] = spread;
    state.counters["failed"] = failures;
}

}  // namespace

BENCHMARK(BM_SharedKeyHandle)->Arg(1)->Arg(8)->Arg(32)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
