// bench/ParameterReportBench.cpp
// The export/import report under a run that fails on many objects: 10 000 object errors arriving
// in falling index order (every one goes to the front), then the text report of them. The
// baseline keeps the same records sorted by passes of neighbour exchanges, which move a record
// one place per pass: cubic in the count, so it runs at 1 000 records only.
#include "paramexport/ParameterExportImportNetwork.h"
#include "paramexport/ParameterExportImportReportHandling.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

uint16_t IndexOf(int i)
{
    return static_cast<uint16_t>(0xFFFE - i / 256);
}

uint8_t SubIndexOf(int i)
{
    return static_cast<uint8_t>(255 - i % 256);
}

void BM_ObjectErrorsInFallingOrderThenTextReport(benchmark::State& state)
{
    const int kErrors = static_cast<int>(state.range(0));
    for (auto _ : state) {
        arvo::CParameterExportImportReportHandling report;
        report.SetHeader("bench.dcf", "ARVO4", "Parameter Export Report");
        for (int i = 0; i < kErrors; ++i)
            report.AddObjectError(2, IndexOf(i), SubIndexOf(i), "Parameter " + std::to_string(i), "", 0x06020000,
                                  "Object does not exist");
        std::string text;
        benchmark::DoNotOptimize(report.BuildTextReport(text));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * kErrors);
}
BENCHMARK(BM_ObjectErrorsInFallingOrderThenTextReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Baseline: append, then exchange neighbours until a pass exchanges nothing, for every record.
void BM_BaselineNeighbourExchangeSort(benchmark::State& state)
{
    const int kErrors = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<arvo::CParameterExportImportObjectError>> errors;
        for (int i = 0; i < kErrors; ++i) {
            auto error = std::make_unique<arvo::CParameterExportImportObjectError>();
            error->Set(2, IndexOf(i), SubIndexOf(i), "Parameter " + std::to_string(i), "", 0x06020000,
                       "Object does not exist");
            errors.push_back(std::move(error));
            for (bool exchanged = true; exchanged;) {
                exchanged = false;
                for (size_t k = 1; k < errors.size(); ++k) {
                    const auto& left = *errors[k - 1];
                    const auto& right = *errors[k];
                    if (left.m_index > right.m_index ||
                        (left.m_index == right.m_index && left.m_subIndex > right.m_subIndex)) {
                        std::swap(errors[k - 1], errors[k]);
                        exchanged = true;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(errors.data());
    }
    state.SetItemsProcessed(state.iterations() * kErrors);
}
BENCHMARK(BM_BaselineNeighbourExchangeSort)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
