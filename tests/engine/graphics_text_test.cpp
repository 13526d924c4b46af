// Text on a graphics object: where DrawString puts lines (top-left start,
// padding, wrapping, clipping, alignment), what MeasureString and
// MeasureCharacterRanges report, and how the rendering hint shows.
#include <cmath>
#include <map>
#include <string>

#include "tests/engine/drawing_surface.h"

using namespace drawing_test;

namespace {

// The serif face ships with the engine, so these numbers hold everywhere:
// its line spacing is 2355 design units of 2048 to the em.
constexpr REAL kEm = 36;
// 2355 / 2048 * 36 is about 41.40 pixels per line.
constexpr double kLineHeight = 2355.0 / 2048 * kEm;
// A sixth of the em, 6 pixels, is left before and after each line by default.
constexpr double kPadding = kEm / 6;

// Fixture for the text tests: a 260x160 surface, the serif face at 36 pixels, a black brush and
// the AntiAliasGridFit hint. Formats made through format() are freed in TearDown.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        startEngine();
        ASSERT_EQ(surface.create(260, 160), Ok);
        ASSERT_EQ(GdipCreateFontFamilyFromName(u"Times New Roman", nullptr, &family), Ok);
        ASSERT_EQ(GdipCreateFont(family, kEm, FontStyleRegular, UnitPixel, &font), Ok);
        ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush.brush), Ok);
        // Every test starts with smoothed glyphs unless it sets another hint.
        ASSERT_EQ(GdipSetTextRenderingHint(surface.graphics, TextRenderingHintAntiAliasGridFit), Ok);
    }
    void TearDown() override {
        // The null checks cover a SetUp that stopped before the font or family was made.
        if (font) GdipDeleteFont(font);
        if (family) GdipDeleteFontFamily(family);
        for (GpStringFormat* f : formats) GdipDeleteStringFormat(f);
    }
    // Formats come from here so that the fixture owns them. flags are the format flag bits, such
    // as 0x1000 for NoWrap, and the language is 0.
    GpStringFormat* format(INT flags = 0) {
        GpStringFormat* f = nullptr;
        EXPECT_EQ(GdipCreateStringFormat(flags, 0, &f), Ok);
        formats.push_back(f);
        return f;
    }
    // A length of -1 makes DrawString read text up to its terminator. rect is taken by value, so
    // callers can pass a braced rectangle.
    GpStatus draw(const std::u16string& text, GpRectF rect, GpStringFormat* fmt = nullptr) {
        return GdipDrawString(surface.graphics, text.c_str(), -1, font, &rect, fmt, brush.get());
    }
    // Unlike draw, this passes the explicit length of text. The returned box bounds the laid-out
    // lines, and lines, when given, receives their count. The fitted-character count is left out
    // here; fitted() below asks for it.
    RectF measure(const std::u16string& text, GpRectF rect, GpStringFormat* fmt = nullptr, INT* lines = nullptr) {
        RectF box{};
        EXPECT_EQ(GdipMeasureString(surface.graphics, text.c_str(), INT(text.size()), font, &rect, fmt, &box, nullptr,
                                    lines),
                  Ok);
        return box;
    }

    Surface surface;
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    Brush brush;
    std::vector<GpStringFormat*> formats;
};

// The layout rectangle starts at (20, 10), so the H's ink should begin near 20 + 6 = 26. The
// window from 1 below to 3 above leaves room for the glyph's side bearing.
TEST_F(TextTest, DefaultLayoutStartsTopLeftAfterThePadding) {
    ASSERT_EQ(draw(u"H", {20, 10, 200, 100}), Ok);
    const QRect ink = surface.inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // The H's stem starts just after the padding; the cap height sits in the
    // first line, below its top.
    EXPECT_GE(ink.left(), 20 + kPadding - 1);
    EXPECT_LE(ink.left(), 20 + kPadding + 3);
    // The top and bottom checks keep the glyph inside the first line: below y 10 and above 10 +
    // 41.40.
    EXPECT_GT(ink.top(), 10);
    EXPECT_LT(ink.bottom(), 10 + kLineHeight);

    // The typographic format drops the padding: the same glyph a padding
    // further left.
    ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
    GpStringFormat* typographic = nullptr;
    // The generic typographic format is fetched, not created through format(), so it is not among
    // the formats TearDown deletes.
    ASSERT_EQ(GdipStringFormatGetGenericTypographic(&typographic), Ok);
    ASSERT_EQ(draw(u"H", {20, 10, 200, 100}, typographic), Ok);
    // The left edge should move by exactly the 6-pixel padding, to within a pixel.
    EXPECT_NEAR(surface.inkBounds().left(), ink.left() - kPadding, 1);
}

TEST_F(TextTest, MeasureStringCountsPaddingAndLineSpacing) {
    INT lines = 0;
    // "88" is two 18-pixel digits plus 6 of padding on each side: 36 + 12 = 48 wide, and one 41.40
    // line high. The box starts at the layout rectangle's corner, not after the padding.
    const RectF one = measure(u"88", {10, 10, 200, 100}, nullptr, &lines);
    EXPECT_EQ(lines, 1);
    EXPECT_FLOAT_EQ(one.X, 10);
    EXPECT_FLOAT_EQ(one.Y, 10);
    EXPECT_NEAR(one.Width, 2 * kEm / 2 + 2 * kPadding, 0.5);  // digits are half an em wide
    EXPECT_NEAR(one.Height, kLineHeight, 0.01);
}

TEST_F(TextTest, WordsWrapWithinTheWidth) {
    // "88 88" needs 81 pixels, more than the 80 - 2 * 6 the line offers.
    INT lines = 0;
    // Each "88" is 36 wide and a space is 9, so "88 88" needs 81 against the 68 available. Every
    // word goes on its own line: 3 lines, 3 * 41.40 = 124.2 high.
    const RectF box = measure(u"88 88 88", {10, 10, 80, 150}, nullptr, &lines);
    EXPECT_EQ(lines, 3);
    EXPECT_NEAR(box.Height, 3 * kLineHeight, 0.01);
    EXPECT_LE(box.Width, 80);
    ASSERT_EQ(draw(u"88 88 88", {10, 10, 80, 150}), Ok);
    const QRect ink = surface.inkBounds();
    // Ink below 10 + 2 * 41.40 shows that the third line was drawn. The right edge stays inside
    // the right padding at 84.
    EXPECT_GT(ink.bottom(), 10 + 2 * kLineHeight);
    EXPECT_LT(ink.right(), 10 + 80 - kPadding);
    // A word wider than the line is broken inside.
    EXPECT_EQ((measure(u"88888888", {10, 10, 80, 150}, nullptr, &lines), lines), 3);
    // NoWrap keeps one line.
    EXPECT_EQ((measure(u"88 88 88", {10, 10, 80, 150}, format(0x1000), &lines), lines), 1);
}

TEST_F(TextTest, TextIsClippedToTheLayoutRectangle) {
    // The layout is 30 high, less than one 41.40 line, so even the first line is cut at the
    // rectangle's bottom.
    ASSERT_EQ(draw(u"8888888 8888888 8888888", {20, 10, 60, 30}), Ok);
    const QRect ink = surface.inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // On failure the message prints the ink's position and size.
    EXPECT_TRUE(QRect(20, 10, 60, 30).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // NoClip lets the lines run out.
    ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
    // Without clipping, the ink passes the rectangle's bottom edge at 10 + 30 = 40.
    ASSERT_EQ(draw(u"8888888 8888888 8888888", {20, 10, 60, 30}, format(0x4000)), Ok);
    EXPECT_GT(surface.inkBounds().bottom(), 40);
}

TEST_F(TextTest, AlignmentsPlaceTheLine) {
    struct Case {
        StringAlignment align, lineAlign;
        // centreX and centreY are where the box of one "8" should be centred.
        double centreX, centreY;
    };
    // Centre alignment puts the box's middle at the rectangle's middle, 20 + 100 = 120 and 10 + 70
    // = 80. Far alignment puts the box's right edge at 220; the box is 18 + 12 = 30 wide, so its
    // middle is 205, which is 220 - 6 - 9. Near line alignment puts the line at the top.
    const GpRectF rect{20, 10, 200, 140};
    for (const Case c :
         {Case{StringAlignmentCenter, StringAlignmentCenter, 120, 80},
          Case{StringAlignmentFar, StringAlignmentNear, 220 - kPadding - kEm / 4, 10 + kLineHeight / 2}}) {
        // The clear keeps each pass's ink separate.
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        GpStringFormat* f = format();
        ASSERT_EQ(GdipSetStringFormatAlign(f, c.align), Ok);
        ASSERT_EQ(GdipSetStringFormatLineAlign(f, c.lineAlign), Ok);
        const RectF box = measure(u"8", rect, f);
        EXPECT_NEAR(box.X + box.Width / 2, c.centreX, 1);
        EXPECT_NEAR(box.Y + box.Height / 2, c.centreY, 1);
        ASSERT_EQ(draw(u"8", rect, f), Ok);
        const QRect ink = surface.inkBounds();
        // Only the horizontal ink centre is checked, with a wider tolerance of 3, since a glyph's
        // ink is narrower than its advance.
        EXPECT_NEAR(ink.center().x(), c.centreX, 3) << c.align;
    }
}

TEST_F(TextTest, CharacterRangesCoverTheirCharacters) {
    GpStringFormat* f = format();
    // The ranges pick the first "88" (characters 0 and 1) and the second (3 and 4), skipping the
    // space at 2.
    const CharacterRange ranges[] = {{0, 2}, {3, 2}};
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(f, 2, ranges), Ok);
    // Two regions for two ranges; MeasureCharacterRanges fills each one with the area of its
    // range.
    GpRegion* regions[2] = {};
    ASSERT_EQ(GdipCreateRegion(&regions[0]), Ok);
    ASSERT_EQ(GdipCreateRegion(&regions[1]), Ok);
    const std::u16string text = u"88 88";
    const RectF layout{10, 10, 200, 100};
    ASSERT_EQ(GdipMeasureCharacterRanges(surface.graphics, text.c_str(), -1, font, layout, f, 2, regions), Ok);
    RectF first{}, second{};
    ASSERT_EQ(GdipGetRegionBounds(regions[0], surface.graphics, &first), Ok);
    ASSERT_EQ(GdipGetRegionBounds(regions[1], surface.graphics, &second), Ok);
    // The first range starts after the padding at 16, is two 18-pixel digits (36) wide, and is one
    // line high.
    EXPECT_NEAR(first.X, 10 + kPadding, 0.5);
    EXPECT_NEAR(first.Width, kEm, 0.5);
    EXPECT_NEAR(first.Height, kLineHeight, 0.5);
    // The second range starts past "88" and the space: 16 + 36 + 9 = 61.
    EXPECT_NEAR(second.X, 10 + kPadding + kEm + kEm / 4, 0.5);  // past the space
    // Fewer regions than ranges, or a range beyond the text, is refused.
    EXPECT_EQ(GdipMeasureCharacterRanges(surface.graphics, text.c_str(), -1, font, layout, f, 1, regions),
              InvalidParameter);
    // {4, 3} would end at 7, past the 5 characters of the text.
    const CharacterRange beyond[] = {{4, 3}};
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(f, 1, beyond), Ok);
    EXPECT_EQ(GdipMeasureCharacterRanges(surface.graphics, text.c_str(), -1, font, layout, f, 1, regions),
              InvalidParameter);
    // No ranges and no regions is a measure of nothing.
    EXPECT_EQ(GdipMeasureCharacterRanges(surface.graphics, text.c_str(), -1, font, layout, nullptr, 0, nullptr), Ok);
    for (GpRegion* r : regions) GdipDeleteRegion(r);
}

TEST_F(TextTest, RenderingHintDecidesGlyphSmoothing) {
    struct Case {
        TextRenderingHint hint;
        bool smooth;
    };
    for (const Case c : {Case{TextRenderingHintSingleBitPerPixel, false}, Case{TextRenderingHintAntiAlias, true},
                         Case{TextRenderingHintAntiAliasGridFit, true}}) {
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        ASSERT_EQ(GdipSetTextRenderingHint(surface.graphics, c.hint), Ok);
        ASSERT_EQ(draw(u"8", {20, 10, 100, 100}), Ok);
        // The 80x80 scan from the corner covers the 8 drawn at (20, 10), 36 pixels high. It stops
        // at the first pixel whose alpha is neither 0 nor 255.
        bool partial = false;
        for (int y = 0; y < 80 && !partial; ++y)
            for (int x = 0; x < 80 && !partial; ++x) partial = surface.alpha(x, y) > 0 && surface.alpha(x, y) < 255;
        // SingleBitPerPixel draws each pixel fully on or fully off, so no partial alpha is
        // expected; both anti-aliased hints must leave some.
        EXPECT_EQ(partial, c.smooth) << "hint " << c.hint;
    }
}

TEST_F(TextTest, FontUnitsConvertToTheSameSize) {
    // 27 points at 96 dpi are 36 pixels; a world-unit font follows the page
    // scale.
    GpFont* points = nullptr;
    ASSERT_EQ(GdipCreateFont(family, 27, FontStyleRegular, UnitPoint, &points), Ok);
    RectF a{}, b{};
    // Both fonts measure the same "888" in the same layout, so only the unit conversion could make
    // the widths differ.
    const GpRectF layout{0, 0, 300, 100};
    const std::u16string text = u"888";
    ASSERT_EQ(GdipMeasureString(surface.graphics, text.c_str(), -1, font, &layout, nullptr, &a, nullptr, nullptr), Ok);
    ASSERT_EQ(GdipMeasureString(surface.graphics, text.c_str(), -1, points, &layout, nullptr, &b, nullptr, nullptr),
              Ok);
    EXPECT_NEAR(a.Width, b.Width, 0.01);
    // This font is deleted here, since TearDown frees only the fixture's own font.
    GdipDeleteFont(points);
}

TEST_F(TextTest, DriverStringPutsGlyphsOnTheirBaselines) {
    const UINT16 text[] = {'8', '8'};
    // Each position is a glyph's origin on its baseline, not its top-left corner.
    const PointF at[] = {{30, 80}, {100, 80}};
    // CmapLookup treats the values as characters, mapped to glyphs through the font, rather than
    // as glyph indices.
    ASSERT_EQ(GdipDrawDriverString(surface.graphics, text, 2, font, brush.get(), at, DriverStringOptionsCmapLookup,
                                   nullptr),
              Ok);
    const QRect ink = surface.inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // "8" has no descender, so the ink ends on the baseline at y 80. Its left is near 30, and the
    // second glyph at x 100 carries the ink past 100.
    EXPECT_NEAR(ink.bottom(), 80, 2);
    EXPECT_NEAR(ink.left(), 30, 3);
    EXPECT_GT(ink.right(), 100);
    // Without positions the call is refused; 1 is the same CmapLookup option.
    EXPECT_EQ(GdipDrawDriverString(surface.graphics, text, 2, font, brush.get(), nullptr, 1, nullptr),
              InvalidParameter);
}

TEST_F(TextTest, BadArgumentsAreRefused) {
    const GpRectF rect{0, 0, 100, 100};
    const std::u16string text = u"x";
    // A null font, null layout rectangle, null text and null brush are each refused in turn.
    EXPECT_EQ(GdipDrawString(surface.graphics, text.c_str(), -1, nullptr, &rect, nullptr, brush.get()),
              InvalidParameter);
    EXPECT_EQ(GdipDrawString(surface.graphics, text.c_str(), -1, font, nullptr, nullptr, brush.get()),
              InvalidParameter);
    EXPECT_EQ(GdipDrawString(surface.graphics, nullptr, -1, font, &rect, nullptr, brush.get()), InvalidParameter);
    EXPECT_EQ(GdipDrawString(surface.graphics, text.c_str(), -1, font, &rect, nullptr, nullptr), InvalidParameter);
    // A length of 0 succeeds and draws nothing.
    EXPECT_EQ(GdipDrawString(surface.graphics, text.c_str(), 0, font, &rect, nullptr, brush.get()), Ok);
    EXPECT_TRUE(surface.inkBounds().isEmpty());
}

// Formats that change what a string measures and shows: trailing spaces,
// hot-key prefixes, trimming, vertical lines.
class TextFormatTest : public TextTest {
protected:
    // withPrefix and trimmed build their formats through format(), so TearDown frees them.
    GpStringFormat* withPrefix(INT prefix, INT flags = 0) {
        GpStringFormat* f = format(flags);
        EXPECT_EQ(GdipSetStringFormatHotkeyPrefix(f, prefix), Ok);
        return f;
    }
    GpStringFormat* trimmed(StringTrimming trimming, INT flags = 0) {
        GpStringFormat* f = format(flags);
        EXPECT_EQ(GdipSetStringFormatTrimming(f, trimming), Ok);
        return f;
    }
    // Returns how many characters of text MeasureString reports as fitted; count stays -1 if
    // nothing was written.
    INT fitted(const std::u16string& text, GpRectF rect, GpStringFormat* fmt) {
        RectF box{};
        INT count = -1;
        EXPECT_EQ(GdipMeasureString(surface.graphics, text.c_str(), -1, font, &rect, fmt, &box, &count, nullptr), Ok);
        return count;
    }
    // The bounds of the area MeasureCharacterRanges gives [first, first + length).
    RectF rangeBounds(const std::u16string& text, GpRectF rect, GpStringFormat* fmt, INT first, INT length) {
        // This replaces any ranges fmt already had, so a format passed here keeps the last range
        // set.
        const CharacterRange range{first, length};
        EXPECT_EQ(GdipSetStringFormatMeasurableCharacterRanges(fmt, 1, &range), Ok);
        GpRegion* region = nullptr;
        EXPECT_EQ(GdipCreateRegion(&region), Ok);
        EXPECT_EQ(GdipMeasureCharacterRanges(surface.graphics, text.c_str(), -1, font, rect, fmt, 1, &region), Ok);
        RectF bounds{};
        EXPECT_EQ(GdipGetRegionBounds(region, surface.graphics, &bounds), Ok);
        GdipDeleteRegion(region);
        return bounds;
    }
};

TEST_F(TextFormatTest, TrailingSpacesCountOnlyWhenAsked) {
    const GpRectF rect{10, 10, 240, 100};
    // By default trailing spaces are not measured, so three extra spaces leave the width of
    // "Hello" unchanged.
    const double hello = measure(u"Hello", rect).Width;
    EXPECT_NEAR(measure(u"Hello   ", rect).Width, hello, 0.01);
    // A space of this face is a quarter em.
    EXPECT_NEAR(measure(u"Hello   ", rect, format(0x800)).Width, hello + 3 * kEm / 4, 0.5);
    // Each line drops its own: the wider second line decides.
    EXPECT_NEAR(measure(u"88   \n888   ", rect).Width, measure(u"888", rect).Width, 0.01);
}

TEST_F(TextFormatTest, HotkeyPrefixDecidesWhatTheAmpersandDoes) {
    struct Case {
        INT prefix;
        // text is the input with its ampersands; shownAs is the plain string it should look like.
        std::u16string text, shownAs;
        bool underlined;
    };
    const GpRectF rect{10, 10, 240, 100};
    for (const Case& c :
         {Case{HotkeyPrefixNone, u"&File", u"&File", false}, Case{HotkeyPrefixHide, u"&File", u"File", false},
          Case{HotkeyPrefixShow, u"&File", u"File", true}, Case{HotkeyPrefixHide, u"A&&B", u"A&B", false}}) {
        // The UTF-16 text is narrowed one unit at a time, which holds for these ASCII strings.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " prefix " + std::to_string(c.prefix));
        GpStringFormat* f = withPrefix(c.prefix);
        // With the prefix format, text must measure the same as shownAs measured without any
        // format.
        EXPECT_NEAR(measure(c.text, rect, f).Width, measure(c.shownAs, rect).Width, 0.01);
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        // plain is the ink of shownAs drawn with no format, the reference for the underline and
        // for the starting edge.
        ASSERT_EQ(draw(c.shownAs, rect), Ok);
        const QRect plain = surface.inkBounds();
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        ASSERT_EQ(draw(c.text, rect, f), Ok);
        const QRect ink = surface.inkBounds();
        // None of these letters descends: ink below the baseline is the underline.
        EXPECT_EQ(ink.bottom() > plain.bottom() + 1, c.underlined) << ink.bottom() << " vs " << plain.bottom();
        // The prefix takes no room: the first letter starts where it does without one.
        EXPECT_NEAR(ink.left(), plain.left(), 1);
    }
    // Ranges count the characters of the string as given, ampersand included.
    const RectF file = rangeBounds(u"&File", rect, withPrefix(HotkeyPrefixHide), 1, 4);
    EXPECT_NEAR(file.Width, measure(u"File", rect).Width - 2 * kPadding, 0.5);
    EXPECT_NEAR(file.X, 10 + kPadding, 0.5);
}

TEST_F(TextFormatTest, TrimmingKeepsAnOverlongLineInItsBox) {
    struct Case {
        StringTrimming trimming;
        bool trims, keepsLastSegment;
    };
    // With NoWrap the whole string sits on one line, longer than the 200 pixels allowed, which the
    // trimming cases rely on.
    const std::u16string text = u"alpha beta gamma/delta/ep.txt";
    const INT length = INT(text.size());
    const GpRectF rect{10, 10, 200, 100};
    // counts keeps each trimming mode's fitted count for the comparisons after the loop.
    std::map<int, INT> counts;
    for (const Case c : {Case{StringTrimmingNone, false, true}, Case{StringTrimmingCharacter, true, false},
                         Case{StringTrimmingWord, true, false}, Case{StringTrimmingEllipsisCharacter, true, false},
                         Case{StringTrimmingEllipsisWord, true, false}, Case{StringTrimmingEllipsisPath, true, true}}) {
        SCOPED_TRACE("trimming " + std::to_string(c.trimming));
        GpStringFormat* f = trimmed(c.trimming, 0x1000);  // NoWrap
        const RectF box = measure(text, rect, f);
        const INT count = fitted(text, rect, f);
        counts[c.trimming] = count;
        // A trimming mode must keep the box inside the rectangle's right edge. Unless it keeps the
        // last segment, it must also fit fewer characters than the text has. With no trimming,
        // every character counts as fitted.
        if (c.trims) {
            EXPECT_LE(box.X + box.Width, rect.X + rect.Width + 0.01);
            if (!c.keepsLastSegment) {
                EXPECT_LT(count, length);
            }
        } else {
            EXPECT_EQ(count, length);
        }
        EXPECT_GT(rangeBounds(text, rect, f, 0, 5).Width, 0);  // "alpha" always shows
        // The last four characters, ".txt", have a non-empty range only where the mode keeps the
        // last segment: no trimming, and the path ellipsis.
        EXPECT_EQ(rangeBounds(text, rect, f, length - 4, 4).Width > 0, c.keepsLastSegment);
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0), Ok);
        ASSERT_EQ(draw(text, rect, f), Ok);
        // Every mode draws something.
        EXPECT_FALSE(surface.inkBounds().isEmpty());
    }
    // Words end where characters could go on; an ellipsis takes room from them.
    EXPECT_LT(counts[StringTrimmingWord], counts[StringTrimmingCharacter]);
    // Word trimming stops after a space, so the last fitted character is the space before the word
    // that did not fit.
    EXPECT_EQ(text[counts[StringTrimmingWord] - 1], u' ');
    EXPECT_LT(counts[StringTrimmingEllipsisCharacter], counts[StringTrimmingCharacter]);
    // Ellipsis by words fits at most as many characters as plain word trimming.
    EXPECT_LE(counts[StringTrimmingEllipsisWord], counts[StringTrimmingWord]);

    // Text that runs out of lines trims the last line shown, and LineLimit
    // shows only whole lines.
    const GpRectF shortBox{10, 10, 80, REAL(1.5 * kLineHeight)};
    INT lines = 0;
    // The half-visible second line still counts, giving 2 lines. It is trimmed with an ellipsis,
    // so fewer than the 5 characters of "88 88" fit.
    EXPECT_EQ((measure(u"88 88 88", shortBox, trimmed(StringTrimmingEllipsisCharacter), &lines), lines), 2);
    EXPECT_LT(fitted(u"88 88 88", shortBox, trimmed(StringTrimmingEllipsisCharacter)), 5);
    // Flag 0x2000 limits the layout to whole lines: the cut-off second line is dropped, leaving 1.
    EXPECT_EQ((measure(u"88 88 88", shortBox, format(0x2000), &lines), lines), 1);
}

TEST_F(TextFormatTest, VerticalLinesRunDownFromTheRight) {
    const GpRectF rect{100, 10, 120, 140};
    // Flag 0x2 makes lines run top to bottom, and the first line stands at the right of the
    // rectangle.
    GpStringFormat* f = format(0x2);
    // The box starts at the top and is 4 * 18 + 2 * 6 = 84 long down the line. It is one line
    // height, 41.40, wide, and its right edge is the rectangle's edge at 220.
    const RectF box = measure(u"8888", rect, f);
    EXPECT_NEAR(box.Y, rect.Y, 0.01);
    EXPECT_NEAR(box.Height, 4 * kEm / 2 + 2 * kPadding, 0.5);
    EXPECT_NEAR(box.Width, kLineHeight, 0.01);
    EXPECT_NEAR(box.X + box.Width, rect.X + rect.Width, 0.01);
    const RectF second = rangeBounds(u"8888", rect, f, 1, 1);
    // Character 1 starts after the padding and one digit, at 10 + 6 + 18 = 34, and spans 18.
    EXPECT_NEAR(second.Y, rect.Y + kPadding + kEm / 2, 0.5);
    EXPECT_NEAR(second.Height, kEm / 2, 0.5);
    ASSERT_EQ(draw(u"8888", rect, f), Ok);
    const QRect ink = surface.inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // The ink of a vertical line is taller than twice its width and lies within the rightmost line
    // height.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_GT(ink.left(), rect.X + rect.Width - kLineHeight - 1);
    // A second line stands to the left of the first.
    INT lines = 0;
    // "8888 8888" needs 72 + 9 + 72 = 153 down the line, more than 140 - 12 = 128, so it wraps to
    // a second line.
    measure(u"8888 8888", rect, f, &lines);
    EXPECT_EQ(lines, 2);
}

}  // namespace
