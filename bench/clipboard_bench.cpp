// The copy command against its floor, in one interleaved run: the
// program's copy of the default diagram (render on white, BMP through the
// graphics library, the image conversion's CF_DIB block, the clipboard)
// beside the same picture drawn directly with QPainter and handed to
// QClipboard::setImage. Process time; the medians of ours, the floor and
// their ratio over the repetitions are printed at the end (target: at most
// 2). Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "bench/qpainter_diagram.h"
#include "diagram/diagram_parameters.h"
#include "frontends/qt/export_commands.h"
#include "frontends/qt/toolkit/clipboard.h"
#include "frontends/qt/toolkit/image_conversion.h"
#include "graphics/image_encoders.h"
#include "platform/win32/global_memory.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"

namespace {

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void copyFloor() {
    QApplication::clipboard()->setImage(drawReference(true));
}

void BM_CopyToClipboard(benchmark::State& state) {
    diagram::setDefaultParameters();
    for (auto _ : state) ui::copyToClipboardCommand();
}
BENCHMARK(BM_CopyToClipboard)->Unit(benchmark::kMicrosecond);

void BM_RenderAndSetImage(benchmark::State& state) {
    diagram::setDefaultParameters();
    for (auto _ : state) copyFloor();
}
BENCHMARK(BM_RenderAndSetImage)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that changing load slows both
// alike.
void BM_CopyRatio(benchmark::State& state) {
    diagram::setDefaultParameters();
    double ours = 0, floor = 0;
    for (auto _ : state) {
        const double t0 = processSeconds();
        ui::copyToClipboardCommand();
        const double t1 = processSeconds();
        copyFloor();
        const double t2 = processSeconds();
        ours += t1 - t0;
        floor += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}
BENCHMARK(BM_CopyRatio)->Unit(benchmark::kMicrosecond);

// The copy's steps one by one, as counters in microseconds: the rendering
// on white, the BMP from the graphics library, the image conversion's
// decode and CF_DIB block, and the clipboard's taking of the block.
void BM_CopySteps(benchmark::State& state) {
    diagram::setDefaultParameters();
    double render = 0, encode = 0, convert = 0, publish = 0;
    for (auto _ : state) {
        const double t0 = processSeconds();
        diagram::diagramParameters.whiteBackground = 1;
        diagram::renderDiagram();
        const double t1 = processSeconds();
        const graphics::ByteArray bmp = diagram::diagramBitmap->SaveToBytes(std::string(graphics::kBmpFormat));
        diagram::diagramParameters.whiteBackground = 0;
        const double t2 = processSeconds();
        toolkit::DecodedImage* cell = nullptr;
        toolkit::decodeImageFromBytes(cell, bmp, 0);
        HGLOBAL block = toolkit::copyImageToGlobal(cell);
        toolkit::freeImage(cell);
        const double t3 = processSeconds();
        OpenClipboard(nullptr);
        EmptyClipboard();
        if (!SetClipboardData(CF_DIB, block)) GlobalFree(block);
        CloseClipboard();
        const double t4 = processSeconds();
        render += t1 - t0;
        encode += t2 - t1;
        convert += t3 - t2;
        publish += t4 - t3;
    }
    const double n = double(state.iterations()) / 1e6;
    state.counters["render_us"] = render / n;
    state.counters["bmp_us"] = encode / n;
    state.counters["dib_us"] = convert / n;
    state.counters["clipboard_us"] = publish / n;
}
BENCHMARK(BM_CopySteps)->Unit(benchmark::kMicrosecond);

// What a pasting program pays once for the PNG form, made on request.
void BM_PasteAsPng(benchmark::State& state) {
    diagram::setDefaultParameters();
    for (auto _ : state) {
        state.PauseTiming();
        ui::copyToClipboardCommand();
        state.ResumeTiming();
        QByteArray png = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png"));
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_PasteAsPng)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "clipboard_bench";
    static char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    diagram::createDiagramGlobals();
    graphics::GraphicsSession::InitializeModule();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string ratio = "BM_CopyRatio";
    if (!reporter.values(ratio, "ratio").empty())
        std::printf(
            "copy to clipboard (medians of %zu runs, process time): ours %.0f us, render + "
            "QClipboard::setImage %.0f us, ratio %.2f (target at most 2)\n",
            reporter.values(ratio, "ratio").size(), reporter.median(ratio, "ours_us"),
            reporter.median(ratio, "floor_us"), reporter.median(ratio, "ratio"));

    QApplication::clipboard()->clear();
    diagram::diagramBitmap->DisposeBitmap();
    graphics::GraphicsSession::Stop();
    return 0;
}
