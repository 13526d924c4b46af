// Print-quality and vector export against the window's picture, in one run:
// renderDiagram at scale 4 and the SVG writer, each as a ratio to
// renderDiagram at scale 1 (the default diagram, seven shells).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "graphics/bitmap.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "diagram/diagram_svg.h"
#include "graphics/graphics_session.h"

namespace {

void BM_Render(benchmark::State& state) {
    diagram::setDefaultParameters();
    diagram::diagramParameters.whiteBackground = 0;
    const int scale = int(state.range(0));
    for (auto _ : state) {
        diagram::renderDiagram(scale);
        benchmark::DoNotOptimize(diagram::diagramBitmap->GetHandle());
    }
}
BENCHMARK(BM_Render)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_Svg(benchmark::State& state) {
    diagram::setDefaultParameters();
    diagram::diagramParameters.whiteBackground = 0;
    for (auto _ : state) {
        std::string svg = diagram::diagramSvg(diagram::diagramParameters, 4);
        benchmark::DoNotOptimize(svg.data());
    }
}
BENCHMARK(BM_Svg)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double one = reporter.median("BM_Render/1", "cpu_time");
    const double four = reporter.median("BM_Render/4", "cpu_time");
    const double svg = reporter.median("BM_Svg", "cpu_time");
    if (one > 0 && four > 0 && svg > 0) {
        // Sixteen times the pixels: a ratio near 16 or below means the cost
        // grows no faster than the area.
        std::printf("scale 4 / scale 1: %.2f processor time (16 times the pixels)\n", four / one);
        std::printf("SVG export / scale 1 render: %.3f processor time\n", svg / one);
    }

    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
    return 0;
}
