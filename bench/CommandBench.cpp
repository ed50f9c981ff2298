// bench/CommandBench.cpp
// The cost of one exported call's command: build a "GetPositionIs"-shaped command with its
// layer parameter set, execute it on a gateway that answers at once, read the result, destroy it.
// Heap allocations are counted by the replaced global operator new below.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"

#include "AllocationCount.h"
#include "CountingNew.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

void CountAllocation() noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

uint64_t AllocationCount() noexcept
{
    return g_allocations.load(std::memory_order_relaxed);
}

namespace arvo {
namespace {

constexpr uint32_t kGetPositionIs = 0x90004;

// Answers GetPositionIs at once, following the gateway contract (layer check, lock, dispatch).
class CImmediateGateway : public CGateway {
public:
    CImmediateGateway()
    {
        SetLayers(k_Layer_Application, k_Layer_Device);
        CImmediateGateway::InitErrorHandling();
    }

    bool InitErrorHandling() override { return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo4"); }

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t, uint64_t) override
    {
        if (!AcceptsLayers(command, lowerManager) || !LockAndPrepareCommand(command)) {
            return false;
        }
        bool result = false;
        if (command->GetCommandId() == kGetPositionIs) {
            uint8_t nodeId = 0;
            result = command->GetLayerParameter(k_Layer_Device, "NodeId", &nodeId, 1, nullptr);
            const int32_t position = 4711 + nodeId;
            command->SetReturnParameterData(0, &position, sizeof position);
            command->SetStatus(result, nullptr);
        }
        Unlock();
        return result;
    }
};

// The heap allocations made since the count stood at before, per iteration.
void ReportAllocationsPerCall(benchmark::State& state, uint64_t before)
{
    const uint64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

int32_t RunOneCall(CImmediateGateway& gateway, uint8_t nodeId, bool withLayerSet)
{
    CCommandRoot command;
    command.SetCommand("GetPositionIs", k_Layer_Application, kGetPositionIs);
    command.AddReturnParameter(0, "positionIs", kTypeInt32);
    if (withLayerSet) {
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("NodeId", &nodeId, 1, 0);
        command.AddLayerParameterSet(set);
    }
    command.SetGateway(&gateway);
    command.Execute(nullptr, 0, 0);
    command.SetGateway(nullptr);
    int32_t position = 0;
    command.GetReturnParameterData(0, &position, sizeof position);
    return position;
}

// Argument 1: the full call; 0: the same without the layer parameter set (the gateway then
// fails the command), which shows what the command itself costs.
void BM_GetPositionIsCommand(benchmark::State& state)
{
    const bool withLayerSet = state.range(0) != 0;
    CImmediateGateway gateway;
    RunOneCall(gateway, 1, withLayerSet);  // first use of the lock on this thread
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunOneCall(gateway, 1, withLayerSet));
    }
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_GetPositionIsCommand)->Arg(1)->Arg(0);

// A gateway that hands a command on keeps a deep copy of it; this is what the copy costs with
// the "NodeId" set (argument 1) and without it (0).
void BM_CloneCommand(benchmark::State& state)
{
    CCommandRoot command;
    command.SetCommand("GetPositionIs", k_Layer_Application, kGetPositionIs);
    command.AddReturnParameter(0, "positionIs", kTypeInt32);
    if (state.range(0) != 0) {
        const uint8_t nodeId = 1;
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("NodeId", &nodeId, 1, 0);
        command.AddLayerParameterSet(set);
    }
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CloneCommandRoot(command));
    }
    ReportAllocationsPerCall(state, before);
}
BENCHMARK(BM_CloneCommand)->Arg(1)->Arg(0);

}  // namespace
}  // namespace arvo
