// bench/SerialRepeatedAnswerBench.cpp
// What remains of a device that sends answers again: the simulated ARVO4 on serial V2 (or the
// ARVO on serial V1) on a pseudo-terminal repeats every answer, or one in seven, after a pause,
// while one thread reads two objects by turns with a 50 ms time-out for 5 s. Counted: the calls,
// those that succeeded with their object's own value, those that succeeded with another value
// (wrong: the answers carry no request identity, so a repeat that comes while a later request
// waits for its answer can pass for that answer), and the repeats the device sent.
// Arguments: the protocol (0 serial V2, 1 serial V1), the pause in ms, one answer in how many.
// A second benchmark reads only the first 50 ms of many lines, where a repeat comes before the
// line has shown a stray byte.

#include "SerialBenchDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr uint16_t k_Node = arvo::bench::k_SerialBenchNode;
constexpr uint16_t k_DeviceType = 0x1000;
constexpr uint16_t k_TargetPosition = 0x607A;
constexpr uint32_t k_Position = 0x12345678;
constexpr uint32_t k_TimeoutMs = 50;
constexpr auto k_RunLength = std::chrono::seconds(5);

using arvo::bench::ReadSerialBenchObject;

// The device on its terminal and the handle opened on it, the target position written and the
// device type read; `error` says what failed (the rest is then empty).
struct SRepeatLine {
    std::unique_ptr<arvosim::CSimulatedDevice> device;
    ArvoHandle handle = nullptr;
    uint32_t deviceType = 0;
    const char* error = nullptr;
};

SRepeatLine OpenRepeatLine(bool serialV1)
{
    SRepeatLine line;
    line.device = arvo::bench::StartSerialBenchDevice(serialV1);
    if (line.device == nullptr) {
        line.error = "no pseudo-terminal";
        return line;
    }
    unsigned int code = 0;
    line.handle = arvo::bench::OpenSerialBenchDevice(*line.device, serialV1, k_TimeoutMs);
    uint32_t written = 0;
    if (line.handle == nullptr ||
        VCS_SetObject(line.handle, k_Node, k_TargetPosition, 0, &k_Position, sizeof k_Position, &written, &code) == 0 ||
        !ReadSerialBenchObject(line.handle, k_DeviceType, line.deviceType)) {
        if (line.handle != nullptr) {
            VCS_CloseDevice(line.handle, &code);
        }
        line.handle = nullptr;
        line.error = "the device does not open";
    }
    return line;
}

// Reads the two objects by turns until `end`, counting the calls and the right and wrong values.
void ReadByTurns(const SRepeatLine& line, std::chrono::steady_clock::time_point end, double& calls, double& right,
                 double& wrong)
{
    while (std::chrono::steady_clock::now() < end) {
        const bool position = static_cast<uint64_t>(calls++) % 2 == 0;
        uint32_t value = 0;
        if (ReadSerialBenchObject(line.handle, position ? k_TargetPosition : k_DeviceType, value)) {
            ++(value == (position ? k_Position : line.deviceType) ? right : wrong);
        }
    }
}

void BM_SerialRepeatedAnswer(benchmark::State& state)
{
    const SRepeatLine line = OpenRepeatLine(state.range(0) == 1);
    if (line.error != nullptr) {
        state.SkipWithError(line.error);
        return;
    }
    line.device->RepeatOneAnswerIn(static_cast<uint32_t>(state.range(2)));
    line.device->SetLineBehaviour(arvosim::ELineBehaviour::RepeatsAnswers, std::chrono::milliseconds(state.range(1)));
    double calls = 0;
    double right = 0;
    double wrong = 0;
    for (auto _ : state) {
        ReadByTurns(line, std::chrono::steady_clock::now() + k_RunLength, calls, right, wrong);
    }
    unsigned int code = 0;
    VCS_CloseDevice(line.handle, &code);
    line.device->Stop();
    state.counters["calls"] = calls;
    state.counters["right"] = right;
    state.counters["wrong"] = wrong;
    state.counters["repeats"] = static_cast<double>(line.device->RepeatedAnswers());
}

void RepeatCases(benchmark::internal::Benchmark* bench)
{
    for (const int64_t protocol : {0, 1}) {
        for (const int64_t pause : {1, 5, 20, 100}) {
            for (const int64_t oneIn : {1, 7}) {
                bench->Args({protocol, pause, oneIn});
            }
        }
    }
}

BENCHMARK(BM_SerialRepeatedAnswer)
    ->ArgNames({"v1", "pause_ms", "one_in"})
    ->Apply(RepeatCases)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first repeats of a line: a device opened anew, 40 times, read for 50 ms each while it
// repeats every answer after a pause; a repeat there comes before the line has shown a stray
// byte. Arguments: the protocol (0 serial V2, 1 serial V1) and the pause in ms.
void BM_SerialFirstRepeats(benchmark::State& state)
{
    constexpr int k_Runs = 40;
    constexpr auto k_RunStart = std::chrono::milliseconds(50);
    double calls = 0;
    double right = 0;
    double wrong = 0;
    double repeats = 0;
    for (auto _ : state) {
        for (int run = 0; run < k_Runs; ++run) {
            const SRepeatLine line = OpenRepeatLine(state.range(0) == 1);
            if (line.error != nullptr) {
                state.SkipWithError(line.error);
                return;
            }
            line.device->SetLineBehaviour(arvosim::ELineBehaviour::RepeatsAnswers,
                                          std::chrono::milliseconds(state.range(1)));
            ReadByTurns(line, std::chrono::steady_clock::now() + k_RunStart, calls, right, wrong);
            unsigned int code = 0;
            VCS_CloseDevice(line.handle, &code);
            line.device->Stop();
            repeats += static_cast<double>(line.device->RepeatedAnswers());
        }
    }
    state.counters["calls"] = calls;
    state.counters["right"] = right;
    state.counters["wrong"] = wrong;
    state.counters["repeats"] = repeats;
}

BENCHMARK(BM_SerialFirstRepeats)
    ->ArgNames({"v1", "pause_ms"})
    ->ArgsProduct({{0, 1}, {0, 1, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
