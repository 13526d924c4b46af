// What a pen's caps and compound bands put on the pixels: a thick line on a
// small bitmap without antialiasing, probed where each shape must or must
// not reach.
#include <string>
#include <vector>

#include "tests/engine/drawing_surface.h"

using namespace drawing_test;

namespace {

// A horizontal line from (kStart, kY) to (kEnd, kY), kWidth pixels wide.
constexpr int kStart = 20, kEnd = 52, kY = 20;
constexpr REAL kWidth = 8;

struct Probe {
    int x, y;
    bool painted;
};

class PenDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        startEngine();
        ASSERT_EQ(surface.create(72, 40), Ok);
        ASSERT_EQ(GdipCreatePen1(0xFF000000, kWidth, UnitPixel, &pen.pen), Ok);
    }
    void drawLine() {
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        ASSERT_EQ(GdipDrawLine(surface.graphics, pen.pen, kStart, kY, kEnd, kY), Ok);
    }
    void expectProbes(const std::vector<Probe>& probes, const std::string& what) {
        for (const Probe& p : probes) {
            EXPECT_EQ(surface.alpha(p.x, p.y) > 0x80, p.painted)
                << what << ": pixel (" << p.x << ", " << p.y << ") " << (p.painted ? "empty" : "painted");
        }
    }
    // A cap from a path of `points` joined by lines, in pen widths around the end.
    GpCustomLineCap* customCap(std::vector<GpPointF> points, bool fill, REAL inset) {
        GpPath* path = nullptr;
        EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
        EXPECT_EQ(GdipAddPathLine2(path, points.data(), INT(points.size())), Ok);
        if (fill) {
            EXPECT_EQ(GdipClosePathFigure(path), Ok);
        }
        GpCustomLineCap* cap = nullptr;
        EXPECT_EQ(GdipCreateCustomLineCap(fill ? path : nullptr, fill ? nullptr : path, LineCapFlat, inset, &cap), Ok);
        GdipDeletePath(path);
        return cap;
    }

    Surface surface;
    Pen pen;
};

TEST_F(PenDrawingTest, EachEndDrawsItsOwnCap) {
    struct Case {
        GpLineCap start, end;
        std::vector<Probe> probes;
    };
    const int half = int(kWidth / 2);
    // Just outside the line's sides, near each end.
    const int above = kY - half - 2, below = kY + half + 1;
    const Case cases[] = {
        // A square reaches half the width past its end only.
        {LineCapFlat, LineCapSquare, {{kEnd + 2, kY, true}, {kStart - 2, kY, false}}},
        {LineCapSquare, LineCapFlat, {{kStart - 2, kY, true}, {kEnd + 2, kY, false}}},
        {LineCapRound, LineCapFlat, {{kStart - 2, kY, true}, {kStart - 3, kY - 4, false}, {kEnd + 1, kY, false}}},
        // A triangle's apex lies on the line, half the width out.
        {LineCapFlat, LineCapTriangle, {{kEnd + 1, kY, true}, {kEnd + 3, kY - 3, false}, {kEnd + 5, kY, false}}},
        // Anchors are wider than the line; an arrow's point is the end.
        {LineCapFlat,
         LineCapArrowAnchor,
         {{kEnd - 12, above, true}, {kEnd - 12, below, true}, {kEnd + 2, kY, false}, {kStart + 1, above, false}}},
        {LineCapRoundAnchor,
         LineCapFlat,
         {{kStart, above, true}, {kStart - half - 2, kY, true}, {kStart - 7, kY - 7, false}, {kEnd, above, false}}},
        {LineCapFlat,
         LineCapDiamondAnchor,
         {{kEnd + half + 2, kY, true}, {kEnd, below, true}, {kEnd + 5, kY + 5, false}, {kStart - 1, kY, false}}},
        {LineCapFlat, LineCapSquareAnchor, {{kEnd + 2, kY, true}, {kEnd, above, false}, {kStart - 2, kY, false}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(GdipSetPenStartCap(pen.pen, c.start), Ok);
        ASSERT_EQ(GdipSetPenEndCap(pen.pen, c.end), Ok);
        drawLine();
        expectProbes(c.probes, "caps " + std::to_string(c.start) + "/" + std::to_string(c.end));
        // The line itself is always there.
        expectProbes({{(kStart + kEnd) / 2, kY, true}, {(kStart + kEnd) / 2, kY - half + 1, true}}, "body");
    }
}

TEST_F(PenDrawingTest, CustomCapsDrawTheirPathsInPenWidths) {
    struct Case {
        std::vector<GpPointF> points;
        bool fill;
        REAL inset;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // A bar across the end, two pen widths either side, stroked.
        {{{-2, 0}, {2, 0}}, false, 0, {{kEnd, kY - 14, true}, {kEnd, kY + 14, true}, {kStart, kY - 14, false}}},
        // A filled point one pen width beyond the end.
        {{{-1, 0}, {1, 0}, {0, 1}}, true, 0, {{kEnd + 4, kY, true}, {kEnd + 4, kY - 6, false}, {kEnd - 2, kY, true}}},
        // Set back by one pen width: the line stops short, the cap stays.
        {{{-1, 0}, {1, 0}, {0, 1}}, true, 1, {{kEnd - 4, kY, false}, {kEnd + 4, kY, true}, {kEnd - 12, kY, true}}},
    };
    for (const Case& c : cases) {
        GpCustomLineCap* cap = customCap(c.points, c.fill, c.inset);
        ASSERT_EQ(GdipSetPenCustomEndCap(pen.pen, cap), Ok);
        GdipDeleteCustomLineCap(cap);
        drawLine();
        expectProbes(c.probes, std::string(c.fill ? "filled" : "stroked") + " cap, inset " + std::to_string(c.inset));
    }
}

TEST_F(PenDrawingTest, CompoundPenDrawsBandsAcrossItsWidth) {
    // Width 10: bands over the first and last three tenths, a gap between.
    ASSERT_EQ(GdipSetPenWidth(pen.pen, 10), Ok);
    const REAL bands[] = {0, 0.3f, 0.7f, 1};
    ASSERT_EQ(GdipSetPenCompoundArray(pen.pen, bands, 4), Ok);
    drawLine();
    const int x = (kStart + kEnd) / 2;
    expectProbes({{x, kY - 4, true}, {x, kY - 1, false}, {x, kY, false}, {x, kY + 3, true}, {x, kY + 6, false}},
                 "line");
    // A closed figure gets two rings.
    ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
    ASSERT_EQ(GdipDrawRectangle(surface.graphics, pen.pen, 20, 10, 40, 20), Ok);
    expectProbes({{40, 6, true}, {40, 10, false}, {40, 13, true}, {40, 20, false}, {20, 20, false}, {16, 20, true}},
                 "rectangle");
}

}  // namespace
