// Worksheet documents in one run: the PDF sheet (cairo and pango, vectors and
// real text) beside the SVG sheet of the same species, for 14 species (a
// page), the 118 elements and 1,000 species. The floor is cairo's own PDF
// of as many pages holding one line of text each, measured in the same run.
// Targets: 118 species in at most 0.5 s and 300 KB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "behaviour/worksheet.h"
#include "bench/document_species.h"
#include "bench/median_reporter.h"
#include "diagram/cairo_document.h"
#include "diagram/document_svg.h"

namespace {

constexpr int kCounts[] = {14, 118, 1000};

// Counts the bytes and drops them, as a file on a fast disk would take them.
struct CountingSink {
    std::size_t bytes = 0;
    diagram::ByteSink sink() {
        return [this](const unsigned char*, std::size_t size) {
            bytes += size;
            return true;
        };
    }
};

void BM_SheetPdf(benchmark::State& state) {
    const worksheet::Worksheet sheet(benchSpecies(std::size_t(state.range(0))), 0);
    CountingSink out;
    for (auto _ : state) {
        out.bytes = 0;
        std::string error;
        if (!diagram::writeDocumentPdf(
                sheet.pageCount(), [&](int i) { return sheet.page(i); }, sheet.title(), out.sink(), error))
            state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = double(out.bytes);
}

void BM_SheetSvg(benchmark::State& state) {
    const worksheet::Worksheet sheet(benchSpecies(std::size_t(state.range(0))), 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int i = 0; i < sheet.pageCount(); ++i) bytes += diagram::documentPageSvg(sheet.page(i)).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

// The floor: cairo and pango making a PDF of the same page count, a line of
// text on each page and nothing else.
void BM_PdfFloor(benchmark::State& state) {
    const int pages = worksheet::Worksheet(benchSpecies(std::size_t(state.range(0))), 0).pageCount();
    CountingSink out;
    for (auto _ : state) {
        std::string error;
        diagram::writeDocumentPdf(
            pages,
            [](int) {
                diagram::DocumentPage page;
                page.texts.push_back({{{"原子和离子的结构示意图", diagram::PageFont::Cjk, 6, 0, 0}}, 15, 21});
                return page;
            },
            "", out.sink(), error);
    }
}

}  // namespace

BENCHMARK(BM_PdfFloor)->Arg(14)->Arg(118)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPdf)->Arg(14)->Arg(118)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetSvg)->Arg(14)->Arg(118)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%8s %12s %12s %12s %10s %10s %12s\n", "species", "PDF ms", "SVG ms", "floor ms", "PDF/floor",
                "PDF KB", "SVG KB");
    for (int count : kCounts) {
        const std::string n = "/" + std::to_string(count);
        const double pdf = reporter.median("BM_SheetPdf" + n, "real_time");
        const double svg = reporter.median("BM_SheetSvg" + n, "real_time");
        const double floor = reporter.median("BM_PdfFloor" + n, "real_time");
        if (pdf <= 0) continue;
        std::printf("%8d %12.1f %12.1f %12.1f %10.2f %10.1f %12.1f\n", count, pdf, svg, floor,
                    floor > 0 ? pdf / floor : 0.0, reporter.median("BM_SheetPdf" + n, "bytes") / 1024,
                    reporter.median("BM_SheetSvg" + n, "bytes") / 1024);
        if (count == 118) {
            std::printf("118 species: %s 0.5 s, %s 300 KB (targets)\n", pdf <= 500 ? "within" : "OVER",
                        reporter.median("BM_SheetPdf" + n, "bytes") <= 300 * 1024 ? "within" : "OVER");
        }
    }
    return 0;
}
