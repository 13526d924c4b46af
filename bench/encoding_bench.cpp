// Size and time of encoding a full-width diagram-sized picture (480 x 120,
// 32bpp ARGB, transparent background, anti-aliased strokes and text) as PNG
// and as BMP through the Bitmap save operations; and the PNG save beside
// QImage::save of the same picture in one interleaved run, whose ratio is
// printed at the end (target: at most 1.1).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "graphics/image_encoders.h"

namespace {

QImage diagramLikePicture() {
    QImage image(480, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(10, 20, 80, 80));
    p.setFont(QFont("Liberation Serif", 16));
    p.drawText(QRectF(10, 20, 80, 80), Qt::AlignCenter, "+118");
    const int counts[] = {2, 8, 18, 32, 32, 18, 8};
    for (int i = 0; i < 7; ++i) {
        p.drawArc(QRectF(70 + 50 * i, 10, 60, 100), -40 * 16, 80 * 16);
        p.drawText(QRectF(115 + 50 * i, 45, 30, 30), Qt::AlignCenter, QString::number(counts[i]));
    }
    p.end();
    return image;
}

void encode(benchmark::State& state, const char* format) {
    graphics::GraphicsSession::Start();
    QImage rows = diagramLikePicture();
    graphics::Bitmap bitmap;
    bitmap.CreateBitmapFromScan0(rows.width(), rows.height(), static_cast<int>(rows.bytesPerLine()),
                                 PixelFormat32bppARGB, rows.bits());
    std::size_t bytes = 0;
    for (auto _ : state) {
        graphics::ByteArray encoded = bitmap.SaveToBytes(std::string(format));
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SaveToBytesPng(benchmark::State& state) {
    encode(state, graphics::kPngFormat);
}
void BM_SaveToBytesBmp(benchmark::State& state) {
    encode(state, graphics::kBmpFormat);
}

BENCHMARK(BM_SaveToBytesPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToBytesBmp)->Unit(benchmark::kMillisecond);

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The PNG save through the wrappers and the engine and QImage::save of the
// same pixels, in turn within each iteration, in process time. `drawn`:
// the bitmap holds a copy drawn into it (the engine's own storage, as a
// rendered diagram) instead of working on the caller's rows.
void pngAgainstQImage(benchmark::State& state, bool drawn) {
    graphics::GraphicsSession::Start();
    QImage rows = diagramLikePicture();
    graphics::Bitmap callers;
    callers.CreateBitmapFromScan0(rows.width(), rows.height(), static_cast<int>(rows.bytesPerLine()),
                                  PixelFormat32bppARGB, rows.bits());
    graphics::Bitmap own;
    if (drawn) {
        own.CreateFromScan0(rows.width(), rows.height());
        own.DrawImageI(callers, 0, 0);
    }
    graphics::Bitmap& bitmap = drawn ? own : callers;
    // QImage::save of the very pixels the bitmap holds.
    if (drawn) {
        const graphics::IntRect all{0, 0, rows.width(), rows.height()};
        BitmapData data{};
        own.BitmapLockBits(all, ImageLockModeRead, PixelFormat32bppARGB, data);
        QImage held(static_cast<const uchar*>(data.Scan0), rows.width(), rows.height(), data.Stride,
                    QImage::Format_ARGB32);
        rows = held.copy();
        own.BitmapUnlockBits(data);
    }
    double ours = 0, floor = 0;
    long faults = 0;
    for (auto _ : state) {
        const long f0 = minorFaults();
        const double t0 = processSeconds();
        graphics::ByteArray encoded = bitmap.SaveToBytes(std::string(graphics::kPngFormat));
        const double t1 = processSeconds();
        const long f1 = minorFaults();
        QByteArray reference;
        QBuffer buffer(&reference);
        buffer.open(QIODevice::WriteOnly);
        rows.save(&buffer, "PNG");
        const double t2 = processSeconds();
        benchmark::DoNotOptimize(encoded.data());
        benchmark::DoNotOptimize(reference.data());
        ours += t1 - t0;
        floor += t2 - t1;
        faults += f1 - f0;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = ours / n * 1e6;
    state.counters["qimage_us"] = floor / n * 1e6;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
    state.counters["faults"] = double(faults) / n;
}

void BM_PngRatio(benchmark::State& state) {
    pngAgainstQImage(state, false);
}
void BM_PngRatioDrawn(benchmark::State& state) {
    pngAgainstQImage(state, true);
}
BENCHMARK(BM_PngRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngRatioDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The picture is drawn with a font, which needs a GUI application.
    static int qtArgc = 3;
    static char arg0[] = "encoding_bench", arg1[] = "-platform", arg2[] = "offscreen";
    static char* qtArgv[] = {arg0, arg1, arg2, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, series] : reporter.benchmarks) {
        if (!series.count("ratio")) continue;
        std::printf(
            "%s (medians of %zu runs, process time): ours %.0f us, QImage::save %.0f us, ratio %.3f "
            "(target at most 1.1), %.1f page faults per save\n",
            name.c_str(), series.at("ratio").size(), reporter.median(name, "ours_us"),
            reporter.median(name, "qimage_us"), reporter.median(name, "ratio"), reporter.median(name, "faults"));
    }
    return 0;
}
