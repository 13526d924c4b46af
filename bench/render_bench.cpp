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

// Console output as usual, keeping the median wall and processor times of
// each benchmark over its repetitions (--benchmark_repetitions=N steadies
// the ratio on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        std::vector<double> real, cpu, ratio, ours, reference;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Times& t = times[run.run_name.function_name];
            t.real.push_back(run.GetAdjustedRealTime());
            t.cpu.push_back(run.GetAdjustedCPUTime());
            const auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end()) {
                t.ratio.push_back(ratio->second.value);
                t.ours.push_back(run.counters.at("ours_us").value);
                t.reference.push_back(run.counters.at("qpainter_us").value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, Times> times;
};

}  // namespace

int main(int argc, char** argv) {
    // The program's start-up; the engine's start also provides the GUI
    // application that QPainter's text needs.
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto ours = reporter.times.find("BM_RenderDiagram");
    const auto reference = reporter.times.find("BM_QPainterReference");
    if (ours != reporter.times.end() && reference != reporter.times.end()) {
        const double real = RatioReporter::median(ours->second.real) / RatioReporter::median(reference->second.real);
        const double cpu = RatioReporter::median(ours->second.cpu) / RatioReporter::median(reference->second.cpu);
        // Processor time is the steadier figure on a busy machine.
        std::printf("renderDiagram / QPainter ratio (medians): %.2f wall time, %.2f processor time\n", real, cpu);
    }
    const auto alternating = reporter.times.find("BM_AlternatingRatio");
    if (alternating != reporter.times.end() && !alternating->second.ratio.empty()) {
        const RatioReporter::Times& t = alternating->second;
        std::printf("interleaved (medians of %zu runs, process time): renderDiagram %.1f us, QPainter %.1f us, "
                    "ratio %.3f (target at most 1.05)\n",
                    t.ratio.size(), RatioReporter::median(t.ours), RatioReporter::median(t.reference),
                    RatioReporter::median(t.ratio));
    }

    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
    return 0;
}
