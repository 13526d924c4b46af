// renderDiagram of the default diagram through the wrappers and the engine,
// beside the same picture drawn directly with QPainter, in one run. The
// ratio of the two is printed at the end (target: at most 1.05).
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "graphics/graphics_session.h"
#include "bench/median_reporter.h"
#include "bench/qpainter_diagram.h"

namespace {

void BM_RenderDiagram(benchmark::State& state) {
    diagram::setDefaultParameters();
    diagram::diagramParameters.whiteBackground = 0;
    for (auto _ : state) {
        diagram::renderDiagram();
        benchmark::DoNotOptimize(diagram::diagramBitmap->GetHandle());
    }
}
BENCHMARK(BM_RenderDiagram);

void BM_QPainterReference(benchmark::State& state) {
    diagram::setDefaultParameters();
    for (auto _ : state) {
        QImage copy = drawReference();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_QPainterReference);

// Process time: Qt may convert images on worker threads.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Both drawings in turn within each iteration, so that a machine whose load
// changes during the run slows both alike; the ratio of their processor
// times is the "ratio" counter.
void BM_AlternatingRatio(benchmark::State& state) {
    diagram::setDefaultParameters();
    diagram::diagramParameters.whiteBackground = 0;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const double t0 = processSeconds();
        diagram::renderDiagram();
        const double t1 = processSeconds();
        QImage copy = drawReference();
        const double t2 = processSeconds();
        benchmark::DoNotOptimize(copy.constBits());
        ours += t1 - t0;
        reference += t2 - t1;
    }
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
    state.counters["ours_us"] = ours / double(state.iterations()) * 1e6;
    state.counters["qpainter_us"] = reference / double(state.iterations()) * 1e6;
}
BENCHMARK(BM_AlternatingRatio);

}  // namespace

int main(int argc, char** argv) {
    // The program's start-up; the engine's start also provides the GUI
    // application that QPainter's text needs.
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = reporter.median("BM_RenderDiagram", "cpu_time");
    const double reference = reporter.median("BM_QPainterReference", "cpu_time");
    if (ours > 0 && reference > 0) {
        const double real = reporter.median("BM_RenderDiagram", "real_time") /
                            reporter.median("BM_QPainterReference", "real_time");
        // Processor time is the steadier figure on a busy machine.
        std::printf("renderDiagram / QPainter ratio (medians): %.2f wall time, %.2f processor time\n", real,
                    ours / reference);
    }
    const std::string alternating = "BM_AlternatingRatio";
    if (!reporter.values(alternating, "ratio").empty()) {
        std::printf(
            "interleaved (medians of %zu runs, process time): renderDiagram %.1f us, QPainter %.1f us, "
            "ratio %.3f (target at most 1.05)\n",
            reporter.values(alternating, "ratio").size(), reporter.median(alternating, "ours_us"),
            reporter.median(alternating, "qpainter_us"), reporter.median(alternating, "ratio"));
    }

    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
    return 0;
}
