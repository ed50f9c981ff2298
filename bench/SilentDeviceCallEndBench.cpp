// bench/SilentDeviceCallEndBench.cpp
// How long past its time-out a call to a device that has fallen silent ends: VCS_GetObject of 4
// bytes to the simulated ARVO4 over serial V2 and to the simulated ARVO over serial V1, each on a
// pseudo-terminal, the device hearing every request and answering none. One silent call first
// (outside the measurement) leaves a late answer possible, as on a real line: every measured
// call then waits for the line to go quiet before its request, and then for its answer.
// Arguments: the protocol (0 serial V2, 1 serial V1) and the time-out in ms. Reported per run, in
// ms past the time-out: the median, 90th percentile and largest of the calls' overrun, and the
// calls that did not fail (there must be none). Run it on an idle machine and under load (busy
// loops on every core) to see what the machine's scheduling adds.

#include "SerialBenchDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

bool ReadDeviceType(ArvoHandle handle)
{
    uint32_t value = 0;
    return arvo::bench::ReadSerialBenchObject(handle, arvo::bench::k_SerialBenchDeviceType, value);
}

void BM_SilentDeviceCallEnd(benchmark::State& state)
{
    const bool serialV1 = state.range(0) == 1;
    const auto timeoutMs = static_cast<uint32_t>(state.range(1));
    const arvo::bench::SSerialBenchLine line = arvo::bench::OpenAnsweringSerialBenchLine(serialV1, timeoutMs);
    if (line.handle == nullptr) {
        state.SkipWithError(line.error);
        return;
    }
    arvosim::CSimulatedDevice* device = line.device.get();
    ArvoHandle handle = line.handle;
    device->SetLineBehaviour(arvosim::ELineBehaviour::Deaf);
    static_cast<void>(ReadDeviceType(handle));
    std::vector<double> overruns;
    double succeeded = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        succeeded += ReadDeviceType(handle) ? 1 : 0;
        const double tookMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        overruns.push_back(tookMs - timeoutMs);
    }
    unsigned int code = 0;
    VCS_CloseDevice(handle, &code);
    device->Stop();
    state.counters["over_p50_ms"] = arvo::bench::PercentileOf(overruns, 0.5);
    state.counters["over_p90_ms"] = arvo::bench::PercentileOf(overruns, 0.9);
    state.counters["over_max_ms"] = overruns.empty() ? 0 : *std::max_element(overruns.begin(), overruns.end());
    state.counters["succeeded"] = succeeded;
}

BENCHMARK(BM_SilentDeviceCallEnd)
    ->ArgNames({"v1", "timeout_ms"})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Args({0, 200})
    ->Args({1, 200})
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
