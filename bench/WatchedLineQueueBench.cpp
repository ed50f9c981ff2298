// bench/WatchedLineQueueBench.cpp
// What a caller queued on one handle meets on a watched line: the simulated ARVO4 on serial V2
// (or the ARVO on serial V1) on a pseudo-terminal repeats one answer in seven 5 ms after it, so
// that the line keeps showing bytes no request asked for and every exchange waits for it to be
// quiet before its request and after its answer. N threads read a 4-byte object on the one handle
// with a 50 ms time-out for 3 s. Reported per run, in ms: the median, 90th percentile and largest
// time of a call (its wait for the handle included), the calls, and the largest time divided by
// the threads (what one exchange ahead of a caller costs it).
// Arguments: the protocol (0 serial V2, 1 serial V1) and the threads.

#include "SerialBenchDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t k_QueueTimeoutMs = 50;
constexpr auto k_QueueRunLength = std::chrono::seconds(3);
constexpr uint32_t k_QueueRepeatOneIn = 7;
constexpr auto k_QueueRepeatPause = std::chrono::milliseconds(5);

void BM_WatchedLineQueue(benchmark::State& state)
{
    const bool serialV1 = state.range(0) == 1;
    const auto threads = static_cast<size_t>(state.range(1));
    const arvo::bench::SSerialBenchLine line = arvo::bench::OpenAnsweringSerialBenchLine(serialV1, k_QueueTimeoutMs);
    if (line.handle == nullptr) {
        state.SkipWithError(line.error);
        return;
    }
    arvosim::CSimulatedDevice* device = line.device.get();
    ArvoHandle handle = line.handle;
    device->RepeatOneAnswerIn(k_QueueRepeatOneIn);
    device->SetLineBehaviour(arvosim::ELineBehaviour::RepeatsAnswers, k_QueueRepeatPause);
    std::mutex mutex;
    std::vector<double> durations;
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + k_QueueRunLength;
        std::vector<std::thread> callers;
        for (size_t i = 0; i < threads; ++i) {
            callers.emplace_back([&] {
                std::vector<double> own;
                while (std::chrono::steady_clock::now() < end) {
                    uint32_t value = 0;
                    const auto start = std::chrono::steady_clock::now();
                    static_cast<void>(arvo::bench::ReadSerialBenchObject(handle, arvo::bench::k_SerialBenchDeviceType, value));
                    own.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
                const std::lock_guard lock(mutex);
                durations.insert(durations.end(), own.begin(), own.end());
            });
        }
        for (std::thread& caller : callers) {
            caller.join();
        }
    }
    unsigned int code = 0;
    VCS_CloseDevice(handle, &code);
    device->Stop();
    const double largest = arvo::bench::PercentileOf(durations, 1.0);
    state.counters["calls"] = static_cast<double>(durations.size());
    state.counters["median_ms"] = arvo::bench::PercentileOf(durations, 0.5);
    state.counters["p90_ms"] = arvo::bench::PercentileOf(durations, 0.9);
    state.counters["max_ms"] = largest;
    state.counters["max_per_thread_ms"] = largest / static_cast<double>(threads);
}

void QueueCases(benchmark::internal::Benchmark* bench)
{
    for (const int64_t protocol : {0, 1}) {
        for (const int64_t threads : {1, 8, 32}) {
            bench->Args({protocol, threads});
        }
    }
}

BENCHMARK(BM_WatchedLineQueue)
    ->ArgNames({"v1", "threads"})
    ->Apply(QueueCases)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
