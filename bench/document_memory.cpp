// Time and peak memory of whole worksheet documents, each size in a process
// of its own so that one's peak does not hide another's: the PDF (cairo and
// pango) and, beside it, the SVG pages of the same species. Pages are made
// and written one at a time, so the peak should barely grow with the count.
// Target: 1,000 species within 150 MB. Arguments: the counts (default 14
// 118 1000 2000).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "behaviour/worksheet.h"
#include "bench/document_species.h"
#include "diagram/cairo_document.h"
#include "diagram/document_svg.h"

namespace {

// Writes the document and prints its figures; the process's own peak.
void measure(std::size_t count, bool pdf) {
    const auto start = std::chrono::steady_clock::now();
    const worksheet::Worksheet sheet(benchSpecies(count), 0);
    std::size_t bytes = 0;
    bool ok = true;
    if (pdf) {
        std::string error;
        ok = diagram::writeDocumentPdf(
            sheet.pageCount(), [&](int i) { return sheet.page(i); }, sheet.title(),
            [&](const unsigned char*, std::size_t size) {
                bytes += size;
                return true;
            },
            error);
    } else {
        for (int i = 0; i < sheet.pageCount(); ++i) bytes += diagram::documentPageSvg(sheet.page(i)).size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-4s %6zu species %4d pages: %7.3f s, %9.1f KB written, peak %7.1f MB%s\n", pdf ? "PDF" : "SVG", count,
                sheet.pageCount(), seconds, double(bytes) / 1024, double(usage.ru_maxrss) / 1024,
                ok ? "" : " (FAILED)");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::size_t(std::strtoul(argv[i], nullptr, 10)));
    if (counts.empty()) counts = {14, 118, 1000, 2000};
    // The floor: a process that only starts.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("floor: peak %.1f MB at start\n", double(usage.ru_maxrss) / 1024);
    std::fflush(stdout);  // not again in each child
    for (std::size_t count : counts) {
        for (bool pdf : {true, false}) {
            const pid_t child = fork();
            if (child == 0) {
                measure(count, pdf);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
        }
    }
    return 0;
}
