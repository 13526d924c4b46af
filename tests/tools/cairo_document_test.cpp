// The cairo document writer on its own: a sink that stops taking bytes fails
// the document instead of leaving it short, and pages are asked for one at a
// time, in order, each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/worksheet.h"
#include "diagram/cairo_document.h"
#include "diagram/species_parser.h"

namespace {

// Builds a worksheet of `count` copies of one parsed species, passing 0 as the second constructor
// argument.
worksheet::Worksheet sheetOf(std::size_t count) {
    return worksheet::Worksheet(std::vector<diagram::Species>(count, *diagram::parseSpecies("Fe3+")), 0);
}

TEST(CairoDocument, PagesAreMadeOneAtATimeInOrder) {
    // Forty diagrams give three pages here, as the expected list of requests shows.
    const worksheet::Worksheet sheet = sheetOf(40);
    std::vector<int> asked;
    std::string bytes, error;
    const bool written = diagram::writeDocumentPdf(
        sheet.pageCount(),
        [&](int i) {
            // Records each requested page index, so the test can show that every page is built
            // once and in ascending order.
            asked.push_back(i);
            return sheet.page(i);
        },
        sheet.title(),
        [&](const unsigned char* data, std::size_t size) {
            // Collects all the output so that its header and trailer can be checked.
            bytes.append(reinterpret_cast<const char*>(data), size);
            return true;
        },
        error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
    // rfind at position 0 checks that the output starts with the PDF header.
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

TEST(CairoDocument, AFailingSinkFailsTheDocument) {
    const worksheet::Worksheet sheet = sheetOf(20);
    // Limits of 0, 100 and 20000 bytes make the sink fail on its first write, early on, and later
    // in the output.
    for (std::size_t limit : {std::size_t(0), std::size_t(100), std::size_t(20000)}) {
        SCOPED_TRACE(limit);
        std::size_t taken = 0;
        const diagram::ByteSink sink = [&](const unsigned char*, std::size_t size) {
            // Refuses any chunk that would pass the limit, and takes no part of it.
            if (taken + size > limit) return false;
            taken += size;
            return true;
        };
        std::string error;
        EXPECT_FALSE(diagram::writeDocumentPdf(
            sheet.pageCount(), [&](int i) { return sheet.page(i); }, sheet.title(), sink, error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(diagram::writeDocumentPagePng(sheet.page(0), 150, sink, error));
        EXPECT_FALSE(error.empty());
        // The single diagram is tried only under the two small limits.
        if (limit < 1000) {
            diagram::DiagramParameters p;
            diagram::setDefaultLayout(p);
            p.shellCounts = {2, 8};
            error.clear();
            EXPECT_FALSE(diagram::writeDiagramPdf(p, sink, error));
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
