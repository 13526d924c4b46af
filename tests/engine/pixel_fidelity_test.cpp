// 32bpp ARGB holds straight A, R, G, B: whatever a caller writes (pixel by
// pixel, through LockBits, by Clear, or by decoding a lossless file) reads
// back exactly, also after drawing elsewhere on the image and after a round
// trip through every lossless encoder.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/engine/drawing_surface.h"
#include "gdiplus/flat.h"

namespace {

using drawing_test::Surface;

// Views a bitmap handle as the image handle that the image functions take.
GpImage* I(GpBitmap* b) {
    return reinterpret_cast<GpImage*>(b);
}

// Values premultiplied storage loses, and every alpha step of a few colours.
std::vector<ARGB> testColours() {
    // Six single colours, then 256 alpha steps for each of four colours: 1030 entries in all.
    std::vector<ARGB> colours = {0x0A123456, 0x08070605, 0x80112233, 0x00123456, 0x01FFFFFF, 0xFE010203};
    for (ARGB rgb : {0x123456u, 0xFFFFFFu, 0x010203u, 0x80FF7Fu})
        for (ARGB a = 0; a < 256; ++a) colours.push_back(a << 24 | rgb);
    return colours;
}

// A bitmap of `width` columns holding `colours` row after row.
struct Sheet {
    std::vector<ARGB> colours = testColours();
    int width = 64;
    // Rounds up to whole rows: 1030 entries make 17 rows of 64, the last holding 6 entries and 58
    // empty slots.
    int height = int((colours.size() + 63) / 64);

    // Row-major index into the list; slots past its end expect 0, so the writers put 0 there and
    // the checks want 0 back.
    ARGB expected(int x, int y) const {
        const std::size_t i = std::size_t(y) * width + x;
        return i < colours.size() ? colours[i] : 0;
    }
    // Every pixel of `b` against what was written; the first few differences.
    std::string differences(GpBitmap* b) const {
        std::string out;
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                ARGB c = 0;
                EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
                if (c == expected(x, y)) continue;
                if (++count <= 4) {
                    char text[64];
                    std::snprintf(text, sizeof text, " %08X read as %08X;", expected(x, y), c);
                    out += text;
                }
            }
        return count ? std::to_string(count) + " differ:" + out : std::string();
    }
};

// A failed ASSERT here returns from this helper only; the calling test still runs its comparisons.
void writeBySetPixel(GpBitmap* b, const Sheet& s) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) ASSERT_EQ(GdipBitmapSetPixel(b, x, y, s.expected(x, y)), Ok);
}

// With a null rectangle the whole bitmap is locked; rows are reached through Stride rather than
// width times four, and only the sheet's rows are written.
void writeByLockBits(GpBitmap* b, const Sheet& s) {
    BitmapData data{};
    ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) +
                                    std::ptrdiff_t{y} * data.Stride)[x] = s.expected(x, y);
    ASSERT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
}

class PixelFidelity : public ::testing::Test {
protected:
    // The engine is started once for the suite; each test makes its own surfaces.
    static void SetUpTestSuite() { drawing_test::startEngine(); }
    Sheet sheet;
};

TEST_F(PixelFidelity, WrittenValuesReadBackExactly) {
    struct Case {
        const char* how;
        void (*write)(GpBitmap*, const Sheet&);
        bool drawFirst;  // on a picture already drawn on, through a graphics still open
    } cases[] = {
        {"SetPixel", writeBySetPixel, false},
        {"LockBits", writeByLockBits, false},
        {"SetPixel after drawing", writeBySetPixel, true},
        {"LockBits after drawing", writeByLockBits, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Surface surface;
        // Each case uses a fresh surface 10 rows taller than the sheet, leaving room for the line
        // drawn below it.
        ASSERT_EQ(surface.create(sheet.width, sheet.height + 10), Ok);
        // The antialiased translucent ellipse leaves partial values over the sheet area that the
        // writes then replace.
        if (c.drawFirst) {
            GpSolidFill* brush = nullptr;
            ASSERT_EQ(GdipCreateSolidFill(0xC0336699, &brush), Ok);
            ASSERT_EQ(GdipSetSmoothingMode(surface.graphics, SmoothingModeAntiAlias), Ok);
            ASSERT_EQ(GdipFillEllipse(surface.graphics, reinterpret_cast<GpBrush*>(brush), 3.3f, 2.2f, 50, 30), Ok);
            GdipDeleteBrush(reinterpret_cast<GpBrush*>(brush));
        }
        c.write(surface.bitmap, sheet);
        EXPECT_EQ(sheet.differences(surface.bitmap), "");

        // Read back through LockBits too, and kept while drawing goes on
        // below the written rows.
        BitmapData data{};
        ASSERT_EQ(GdipBitmapLockBits(surface.bitmap, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
        // Pixel (0, 0) sits at the start of Scan0; pixel (3, 1) is one Stride further on.
        EXPECT_EQ(static_cast<ARGB*>(data.Scan0)[0], sheet.expected(0, 0));
        EXPECT_EQ(reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + data.Stride)[3], sheet.expected(3, 1));
        ASSERT_EQ(GdipBitmapUnlockBits(surface.bitmap, &data), Ok);
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(0x80FF0000, 2, UnitPixel, &pen), Ok);
        // The line runs from y = height + 5.5 to height + 7.5 with width 2, so it stays below the
        // sheet; at x = 30 its centre is near height + 6.5, which puts row height + 6 inside it
        // for the last check.
        ASSERT_EQ(GdipDrawLine(surface.graphics, pen, 0, sheet.height + 5.5f, 60, sheet.height + 7.5f), Ok);
        GdipDeletePen(pen);
        // The sheet must read back unchanged after drawing elsewhere through the graphics that is
        // still open.
        EXPECT_EQ(sheet.differences(surface.bitmap), "");
        EXPECT_GT(surface.alpha(30, sheet.height + 6), 0) << "the line is drawn";
    }
}

TEST_F(PixelFidelity, ClearWritesTheColourExactly) {
    // Includes low and zero alpha colours, whose R, G and B a premultiplied store could not keep.
    for (ARGB colour : {0x0A123456u, 0x08070605u, 0x80112233u, 0x00123456u, 0xFF102030u}) {
        Surface surface;
        ASSERT_EQ(surface.create(8, 8), Ok);
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, colour), Ok);
        EXPECT_EQ(surface.pixel(0, 0), colour);
        EXPECT_EQ(surface.pixel(7, 7), colour);
        // Within a clip: whole pixels inside take the colour, the rest is kept.
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, 0x40FFFFFF), Ok);
        // The clip covers pixels 2 to 5 in each direction; pixels 1 and 6 lie just outside and
        // keep the earlier clear.
        ASSERT_EQ(GdipSetClipRectI(surface.graphics, 2, 2, 4, 4, CombineModeReplace), Ok);
        ASSERT_EQ(GdipGraphicsClear(surface.graphics, colour), Ok);
        EXPECT_EQ(surface.pixel(2, 2), colour);
        EXPECT_EQ(surface.pixel(5, 5), colour);
        EXPECT_EQ(surface.pixel(1, 1), 0x40FFFFFFu);
        EXPECT_EQ(surface.pixel(6, 6), 0x40FFFFFFu);
    }
}

TEST_F(PixelFidelity, LosslessFilesKeepEveryValue) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        CLSID encoder;
    } cases[] = {{"png", CodecClsidPNG}, {"bmp", CodecClsidBMP}, {"tif", CodecClsidTIFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written values, and anti-aliased edges of a coloured drawing.
        Surface surface;
        // The 12 extra rows hold an antialiased ellipse from y = height + 1.4 to height + 10.4, so
        // they contain partly covered edge pixels.
        ASSERT_EQ(surface.create(sheet.width, sheet.height + 12), Ok);
        writeBySetPixel(surface.bitmap, sheet);
        GpPen* pen = nullptr;
        ASSERT_EQ(GdipCreatePen1(0xFF2080C0, 1.5f, UnitPixel, &pen), Ok);
        ASSERT_EQ(GdipSetSmoothingMode(surface.graphics, SmoothingModeAntiAlias), Ok);
        ASSERT_EQ(GdipDrawEllipse(surface.graphics, pen, 2.3f, sheet.height + 1.4f, 40, 9), Ok);
        GdipDeletePen(pen);
        const QRect area(0, 0, sheet.width, sheet.height + 12);
        // The snapshot is taken before saving, so the loaded file is judged against what the
        // surface held.
        std::vector<ARGB> before;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) before.push_back(surface.pixel(x, y));

        // The file name is built as UTF-16 because the save and load calls take wide strings.
        const std::u16string name = (folder.path() + "/picture." + c.name).toStdU16String();
        ASSERT_EQ(GdipSaveImageToFile(surface.image(), name.c_str(), &c.encoder, nullptr), Ok);
        GpBitmap* loaded = nullptr;
        ASSERT_EQ(GdipCreateBitmapFromFile(name.c_str(), &loaded), Ok);
        PixelFormat format = 0;
        EXPECT_EQ(GdipGetImagePixelFormat(I(loaded), &format), Ok);
        // A lossless round trip must come back as 32bpp ARGB.
        EXPECT_EQ(format, PixelFormat32bppARGB);
        EXPECT_EQ(sheet.differences(loaded), "");
        int changed = 0;
        // Only the rows below the sheet are compared here; the sheet rows were already checked
        // through differences.
        for (int y = sheet.height; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                ARGB c = 0;
                GdipBitmapGetPixel(loaded, x, y, &c);
                changed += c != before[std::size_t(y) * area.width() + x];
            }
        EXPECT_EQ(changed, 0) << "drawn pixels changed by saving and loading";
        GdipDisposeImage(I(loaded));
    }
}

}  // namespace
