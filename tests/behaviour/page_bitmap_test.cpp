// Worksheet pages drawn through the graphics library (the Windows build's
// PNG pages and print jobs): size and resolution, ink where the page model
// puts texts and diagrams and nowhere else, on a page of the right size, and the blanks of an exercise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "behaviour/page_bitmap.h"
#include "behaviour/worksheet.h"
#include "diagram/diagram_renderer.h"
#include "diagram/species_parser.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"

namespace {

constexpr double kDpi = 100;
constexpr double kPerMm = kDpi / 25.4;

class PageBitmap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::Start();
    }
    static void TearDownTestSuite() { graphics::GraphicsSession::Stop(); }

    void TearDown() override { picture.Destroy(); }

    void draw(const diagram::DocumentPage& page) {
        std::string bytes, error;
        ASSERT_TRUE(behaviour::pagePng(page, kDpi, bytes, error)) << error;
        ASSERT_TRUE(picture.CreateBitmapFromStream(graphics::ByteArray(bytes.begin(), bytes.end()), false));
    }

    // Dark pixels in the rectangle given in millimetres.
    int inkIn(double x, double y, double width, double height) {
        int count = 0;
        for (int py = int(y * kPerMm); py < int((y + height) * kPerMm); ++py)
            for (int px = int(x * kPerMm); px < int((x + width) * kPerMm); ++px) {
                const std::uint32_t c = picture.BitmapGetPixel(px, py);
                if (((c >> 16) & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128) ++count;
            }
        return count;
    }

    graphics::Bitmap picture;
};

std::vector<diagram::Species> list(const char* text) {
    return *diagram::parseSpeciesList(text);
}

TEST_F(PageBitmap, TextsAndDiagramsLandWhereThePageSays) {
    const worksheet::Worksheet sheet(list("Na,Cl-,Fe3+"), diagram::toolkitRgb(0, 0, 0));
    const diagram::DocumentPage page = sheet.page(0);
    draw(page);
    EXPECT_EQ(picture.GetImageWidth(), unsigned(std::lround(210 * kPerMm)));
    EXPECT_EQ(picture.GetImageHeight(), unsigned(std::lround(297 * kPerMm)));

    // The title, left-aligned on its baseline.
    const diagram::PageText& title = page.texts.front();
    EXPECT_GT(inkIn(title.x, title.baseline - 6, 40, 6), 50);
    EXPECT_EQ(inkIn(title.x - 14, title.baseline - 6, 12, 6), 0);
    // The name line ends at its x.
    const diagram::PageText& name = page.texts[1];
    ASSERT_EQ(name.anchor, diagram::TextAnchor::End);
    EXPECT_GT(inkIn(name.x - 20, name.baseline - 5, 20, 6), 20);
    EXPECT_EQ(inkIn(name.x + 1, name.baseline - 5, 10, 6), 0);
    for (const diagram::PageDiagram& d : page.diagrams) {
        EXPECT_GT(inkIn(d.x, d.y, d.width, d.height), 200);
    }
    // Nothing below the last row.
    const diagram::PageDiagram& last = page.diagrams.back();
    EXPECT_EQ(inkIn(0, last.y + last.height + 1, 210, 297 - last.y - last.height - 2), 0);
}

TEST_F(PageBitmap, AnExerciseLeavesItsNumbersOut) {
    const worksheet::Worksheet sheet(list("Ar"), diagram::toolkitRgb(0, 0, 0), worksheet::Exercise::Counts);
    draw(sheet.page(1));  // the key: counts shown
    const diagram::PageDiagram shown = sheet.page(1).diagrams.front();
    const int withCounts = inkIn(shown.x, shown.y, shown.width, shown.height);
    picture.Destroy();
    draw(sheet.page(0));
    const diagram::PageDiagram blank = sheet.page(0).diagrams.front();
    const int withoutCounts = inkIn(blank.x, blank.y, blank.width, blank.height);
    EXPECT_GT(withoutCounts, 100);  // circle and arcs stay
    EXPECT_LT(withoutCounts, withCounts - 30);
}

}  // namespace
