// bench/PlotBench.cpp
// The recorded-data plot: painting a frame of 804 × 418 pixels with 4 curves of 10 000 points each,
// and saving that picture as a bitmap file.
#include "recorder/plot/GraphWnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kCurves = 4;
constexpr uint32_t kPoints = 10000;

// A frame sink that only counts, as the screen is not what is measured.
class NullView : public arvo::CPlotView {
public:
    bool ShowFrame(const arvo::CBitmapDC&, const arvo::CRect&, arvo::CPoint) override { return true; }
};

void Fill(arvo::CGraphWnd& graph)
{
    graph.OnSize(804, 418);
    graph.SetTimeRange(kPoints - 1, 0, "ms");
    graph.SetValueRange(10.0, -10.0, 1);
    graph.SetValueAxes("rpm", 1, "", 0);
    for (uint16_t curve = 0; curve < kCurves; ++curve)
        for (uint32_t i = 0; i < kPoints; ++i)
            graph.AddDataPoint(curve, 1, "Channel " + std::to_string(curve + 1),
                               arvo::CDataPoint(i, arvo::CVariant::FromDouble(8.0 * std::sin(i / 300.0 + curve))));
    graph.SetCurveDisplayMode(1, 0);
    graph.SetCurveDisplayMode(3, 0);
}

void BM_PaintPlot(benchmark::State& state)
{
    NullView view;
    arvo::CGraphWnd graph;
    graph.OnCreate(&view);
    Fill(graph);
    for (auto _ : state)
        benchmark::DoNotOptimize(graph.OnPaint());
}
BENCHMARK(BM_PaintPlot)->Unit(benchmark::kMillisecond);

void BM_SavePlotBitmap(benchmark::State& state)
{
    arvo::CGraphWnd graph;
    Fill(graph);
    const std::string path = (std::filesystem::temp_directory_path() / "arvo-plot-bench.bmp").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(graph.SaveBitmap(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_SavePlotBitmap)->Unit(benchmark::kMillisecond);

}  // namespace
