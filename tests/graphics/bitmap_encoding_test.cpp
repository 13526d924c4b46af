// The Bitmap save operations: files, bytes, parameters and the encoder
// lookup they make on every call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "graphics/binding.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"
#include "graphics/image_encoders.h"
#include "graphics/last_status.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wine_difference.h"

namespace {

using namespace graphics;
using test_image::Pixels;

// The format and parameter GUIDs are written in upper case. The lower-case test below shows that
// another spelling of a format finds no encoder.
constexpr const char* kJpegFormat = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* kTiffFormat = "{B96B3CB1-0728-11D3-9D7B-0000F81EF32E}";
constexpr const char* kQualityGuid = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
constexpr const char* kSaveFlagGuid = "{292266FC-AC40-47BF-8CFC-A85B89A655DE}";
constexpr const char* kPageDimension = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

// Packs an int into the four native-order bytes that one long parameter value carries. For
// example, 50 becomes 32 00 00 00 on a little-endian host.
ByteArray longValue(int v) {
    ByteArray b(4);
    std::memcpy(b.data(), &v, 4);
    return b;
}

// A small diagram-like picture: transparent, with anti-aliased strokes, as
// the engine draws and hands it back (straight ARGB).
Pixels picture() {
    // Each step uses EXPECT rather than ASSERT, because gtest's ASSERT can only be used in
    // functions returning void. A failed draw still returns pixels, and SetUp then asserts that
    // they are not empty.
    Bitmap canvas;
    Pen pen;
    SolidBrush fill;
    EXPECT_TRUE(canvas.CreateFromScan0(48, 20));
    EXPECT_TRUE(pen.CreatePen1(0xFF0A5A1E, 1.5f));
    EXPECT_TRUE(fill.CreateSolidFill(0xFFDC143C));
    // High-quality smoothing leaves partly transparent edge pixels, so a faithful save must keep
    // alpha as well as colour.
    EXPECT_TRUE(canvas.SetSmoothingMode(SmoothingModeHighQuality));
    EXPECT_TRUE(canvas.DrawEllipse(pen, 2, 2, 16, 16));
    EXPECT_TRUE(canvas.DrawArc(pen, 20, 1, 10, 18, -30, 60));
    EXPECT_TRUE(canvas.FillRectangle(fill, 36, 6, 8, 8));
    // The pixels are read back from the canvas, so saves are compared against what the engine
    // actually drew rather than an ideal picture.
    return test_image::pixelsOf(canvas);
}

// Data shorter than the prefix never matches, so an empty file fails a signature check instead of
// being read past its end.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// The path of a program on PATH, or empty.
std::string findProgram(const char* name) {
    // Splits PATH at each ':' and returns the first directory that holds a regular file of that
    // name. An unset PATH is treated as empty and gives an empty result.
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const auto end = rest.find(':');
        // An empty segment, as in "a::b", yields a relative candidate, which is then looked up in
        // the working directory.
        const auto candidate = std::filesystem::path(rest.substr(0, end)) / name;
        if (std::filesystem::is_regular_file(candidate)) return candidate.string();
        // npos means this was the last segment, and emptying rest ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return {};
}

// Each test gets a fresh temporary directory, the picture, and a Bitmap over its rows.
class BitmapEncoding : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GraphicsSession::Start());
        source = picture();
        ASSERT_FALSE(source.empty());
        // The stride is width * 4 because 32bppARGB has four bytes per pixel and packed rows, so
        // 48 pixels give 192 bytes. Since bitmap is declared after source, it is destroyed first.
        ASSERT_TRUE(bitmap.CreateBitmapFromScan0(source.width, source.height, source.width * 4, PixelFormat32bppARGB,
                                                 reinterpret_cast<BYTE*>(source.argb.data())));
        // Creating the bitmap already made engine calls; resetting the counts here means count
        // checks see only the test's own saves.
        resetCallCounts();
        LastStatus = 0;
    }

    std::string path(const char* name) const { return dir.filePath(name); }
    std::vector<std::string> entries() const { return dir.entries(); }

    test_files::TempDir dir;
    Pixels source;  // the bitmap's rows
    Bitmap bitmap;
};

// Three ways of giving no format: left out, an empty string, and an explicitly empty Optional.
// Each must produce a PNG.
TEST_F(BitmapEncoding, SavesPngWhenTheFormatIsLeftOutOrEmpty) {
    const struct {
        const char* name;
        Optional<std::string> format;
    } cases[] = {{"omitted.png", {}}, {"empty.png", std::string()}, {"flagOnly.png", Optional<std::string>{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts are reset per case, so each save must do exactly one size query and one file
        // save.
        resetCallCounts();
        ASSERT_TRUE(bitmap.SaveToFile(path(c.name), c.format));
        EXPECT_EQ(LastStatus, 0);
        // One size query per case means the encoder list is read afresh for every save, exactly
        // once.
        EXPECT_EQ(callCount("GdipGetImageEncodersSize"), 1u);
        EXPECT_EQ(callCount("GdipSaveImageToFile"), 1u);
        const auto file = test_image::readFile(path(c.name));
        EXPECT_TRUE(startsWith(file, "\x89PNG\r\n\x1A\n"));
        // Decoding and comparing with source shows the save lost nothing, alpha included.
        EXPECT_EQ(test_image::decodeBytes(file), source);
    }
    // Three distinct names give exactly three files, and no other file is left behind.
    EXPECT_EQ(entries().size(), 3u);
}

TEST_F(BitmapEncoding, ImageMagickSeesAPngWithAlpha) {
    const std::string identify = findProgram("identify");
    if (identify.empty()) GTEST_SKIP() << "ImageMagick's identify is not installed";
    ASSERT_TRUE(bitmap.SaveToFile(path("diagram.png")));
    // Each part is single-quoted for the shell. %m, %wx%h and %A ask for the format, the size and
    // whether an alpha channel is present.
    const std::string command = "'" + identify + "' -format '%m %wx%h %A' '" + path("diagram.png") + "'";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string output;
    for (int c; (c = std::fgetc(run)) != EOF;) output += char(c);
    // pclose returns the command's wait status, and 0 means identify exited normally with code 0.
    EXPECT_EQ(pclose(run), 0);
    EXPECT_EQ(output, "PNG 48x20 True");
}

// A lower-case spelling finds no encoder here, so both the file save and the byte save fail with a
// non-zero status.
TEST_F(BitmapEncoding, LowerCaseFormatFindsNoEncoderAndWritesNothing) {
    EXPECT_FALSE(bitmap.SaveToFile(path("lower.png"), std::string("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}")));
    EXPECT_NE(LastStatus, 0);
    // No byte of a picture; whether GDI+ opened the file before it looked
    // for the encoder (and so leaves it empty) is its own choice.
    EXPECT_TRUE(test_image::readFile(path("lower.png")).empty());
    // At most the empty file GDI+ may have opened; nothing else appears.
    EXPECT_LE(entries().size(), 1u);
    // The byte save fails the same way and returns an empty array rather than partial data.
    EXPECT_TRUE(bitmap.SaveToBytes(std::string("{b96b3cab-0728-11d3-9d7b-0000f81ef32e}")).empty());
    EXPECT_NE(LastStatus, 0);
}

TEST_F(BitmapEncoding, SaveToBytesWithBmpIsACompleteBmpWithThePixels) {
    // The byte save goes through a stream save, as the single GdipSaveImageToStream call shows.
    const ByteArray bmp = bitmap.SaveToBytes(std::string(kBmpFormat));
    EXPECT_EQ(LastStatus, 0);
    EXPECT_EQ(callCount("GdipSaveImageToStream"), 1u);
    // 54 bytes is the 14-byte file header plus the 40-byte info header, the least needed for the
    // fields read below.
    ASSERT_GE(bmp.size(), 54u);
    // Reads a little-endian 32-bit field at a byte offset. For example, bytes 30 00 00 00 at
    // offset 18 read as 48.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    const std::uint32_t fileSize = u32(2);
    EXPECT_LE(fileSize, bmp.size()) << "the memory block may run past the file, never short of it";
    // Offset 10 holds where the pixel rows begin, after the headers and any palette or masks.
    const std::uint32_t offset = u32(10);
    EXPECT_GE(u32(14), 40u);  // an info header, or one of its later, longer forms
    // The width at offset 18 and the height at offset 22 must be the picture's 48 by 20.
    EXPECT_EQ(u32(18), 48u);
    EXPECT_EQ(u32(22), 20u);  // positive: rows bottom-up
    EXPECT_EQ(u32(30), 0u);   // BI_RGB: B, G, R[, fourth byte] per pixel
    // The depth is the encoder's choice; both hold these colours.
    const int bits = bmp[28] | bmp[29] << 8;
    ASSERT_TRUE(bits == 24 || bits == 32) << bits;
    // Rows are padded to whole 4-byte words. At 24 bits, 48 * 24 = 1152 bits, plus 31 and divided
    // by 32 gives 36 words, or 144 bytes; at 32 bits it is 192 bytes.
    const std::size_t stride = (std::size_t(source.width) * bits + 31) / 32 * 4;
    // Both the declared size and the memory block must hold all 20 rows, so the pixel reads below
    // stay inside the array.
    ASSERT_GE(fileSize, offset + stride * source.height);
    ASSERT_GE(bmp.size(), offset + stride * source.height);
    // Opaque pixels keep their colour at any depth; what becomes of alpha
    // is the encoder's business.
    int opaque = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            if (test_image::alpha(source.at(x, y)) != 255) continue;
            ++opaque;
            // File rows run bottom-up, so picture row y is file row height-1-y, and each pixel is
            // 3 or 4 bytes. For example, y = 0 at 24 bits starts at offset + 19 * 144.
            const std::uint8_t* p = bmp.data() + offset + (source.height - 1 - y) * stride + x * bits / 8;
            // Pixels are stored B, G, R, so p[2] is red and p[0] blue. Alpha is set to 255 to
            // match the opaque source pixel.
            ASSERT_EQ(test_image::argb(255, p[2], p[1], p[0]), source.at(x, y)) << x << "," << y;
        }
    EXPECT_GE(opaque, 64);  // the filled square at least
}

TEST_F(BitmapEncoding, GivenParametersWithCountZeroUseNone) {
    // Count 0 passes none of the entries: the file is the one saved without parameters.
    EncoderParameterList list;
    list.count = 0;
    list.entries = {{kQualityGuid, 1, 4, longValue(50)}};
    // Passing {} leaves the format out, so both saves are PNGs and can be compared byte for byte.
    ASSERT_TRUE(bitmap.SaveToFile(path("zero.png"), {}, list));
    ASSERT_TRUE(bitmap.SaveToFile(path("none.png")));
    // Identical files show that the quality entry had no effect under count 0.
    EXPECT_EQ(test_image::readFile(path("zero.png")), test_image::readFile(path("none.png")));

    // With count 1 the entry is used: a MultiFrame save flag keeps the TIFF
    // open for a second page; under count 0 it is closed with one.
    Bitmap second;
    ASSERT_TRUE(second.CreateFromScan0(48, 20));
    const EncoderParameterList page{1, {{kSaveFlagGuid, 1, 4, longValue(23)}}};   // FrameDimensionPage
    const EncoderParameterList flush{1, {{kSaveFlagGuid, 1, 4, longValue(20)}}};  // Flush
    // The same multi-frame sequence runs with count 0 and count 1, and only count 1 may give two
    // pages.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        const std::string name = path(count ? "one.tif" : "zero.tif");
        const EncoderParameterList multiFrame{count, {{kSaveFlagGuid, 1, 4, longValue(18)}}};
        ASSERT_TRUE(bitmap.SaveToFile(name, std::string(kTiffFormat), multiFrame));
        // Under count 0 the TIFF is already closed, so these calls may fail, and their results are
        // checked only for count 1.
        const bool added = bitmap.SaveAddImage(second, page);
        const bool flushed = bitmap.SaveAdd(flush);
        if (count == 1) {
            EXPECT_TRUE(added);
            EXPECT_TRUE(flushed);
        }
        Bitmap pages;
        ASSERT_TRUE(pages.CreateBitmapFromFile(name, false));
        // count + 1 pages: one when the MultiFrame flag was dropped, two when it was used.
        EXPECT_EQ(pages.ImageGetFrameCount(kPageDimension), count + 1u);
    }
}

// An Optional that holds values but is not set counts for nothing, so both saves act as if no list
// had been passed.
TEST_F(BitmapEncoding, ParametersNotGivenAreIgnored) {
    Optional<EncoderParameterList> notGiven;
    notGiven.value.count = 1;
    notGiven.value.entries = {{kQualityGuid, 1, 4, longValue(50)}};
    EXPECT_TRUE(bitmap.SaveToFile(path("a.png"), {}, notGiven));
    EXPECT_FALSE(bitmap.SaveToBytes({}, notGiven).empty());
}

// Count 2 with one entry would reach past the entries, so the wrapper refuses it itself with
// InvalidParameter, before any engine call or file creation.
TEST_F(BitmapEncoding, ACountBeyondTheEntriesIsRefusedWithoutAnEngineCall) {
    EncoderParameterList list;
    list.count = 2;
    list.entries = {{kQualityGuid, 1, 4, longValue(50)}};
    EXPECT_FALSE(bitmap.SaveToFile(path("over.jpg"), std::string(kJpegFormat), list));
    EXPECT_EQ(LastStatus, InvalidParameter);
    // Clearing LastStatus between calls shows that each call set it, and the value is not left
    // over from the one before.
    LastStatus = 0;
    EXPECT_TRUE(bitmap.SaveToBytes(std::string(kJpegFormat), list).empty());
    EXPECT_EQ(LastStatus, InvalidParameter);
    LastStatus = 0;
    EXPECT_FALSE(bitmap.SaveAdd(list));
    EXPECT_EQ(LastStatus, InvalidParameter);
    // Only the result of SaveAddImage is checked here; the counts below show that it made no
    // engine call.
    EXPECT_FALSE(bitmap.SaveAddImage(bitmap, list));
    EXPECT_EQ(callCount("GdipSaveImageToFile"), 0u);
    EXPECT_EQ(callCount("GdipSaveImageToStream"), 0u);
    EXPECT_EQ(callCount("GdipSaveAdd"), 0u);
    EXPECT_EQ(callCount("GdipSaveAddImage"), 0u);
    // No over.jpg appears, so the file was not even created.
    EXPECT_TRUE(entries().empty());
}

TEST_F(BitmapEncoding, ASaveThatCannotBeWrittenLeavesNothing) {
    // Saving into folders that do not exist must fail without creating the folders or a file.
    EXPECT_FALSE(bitmap.SaveToFile(path("missing/folder/a.png")));
    EXPECT_NE(LastStatus, Ok);  // which failure is GDI+'s to say
    EXPECT_TRUE(entries().empty());
}

TEST_F(BitmapEncoding, WideNameIsUsedAsGiven) {
    // A non-ASCII name checks that the UTF-16 units reach the file system unchanged.
    const std::filesystem::path name = dir.path() / u"原子结构.png";
    const std::u16string text = name.u16string();
    // Copies the UTF-16 units as native-order bytes, two per unit, including the terminating zero
    // unit.
    ByteArray wide(reinterpret_cast<const std::uint8_t*>(text.c_str()),
                   reinterpret_cast<const std::uint8_t*>(text.c_str() + text.size() + 1));
    EXPECT_TRUE(bitmap.SaveToFileWide(wide));
    EXPECT_TRUE(std::filesystem::exists(name));
    wide.resize(wide.size() - 2);  // no terminator: one is added rather than read past the array
    // The first file is removed, so the second save must create it anew from the unterminated
    // name.
    std::filesystem::remove(name);
    EXPECT_TRUE(bitmap.SaveToFileWide(wide));
    // Exactly one entry with exactly that name shows no stray bytes were read into the name.
    EXPECT_EQ(entries(), std::vector<std::string>{"原子结构.png"});
}

TEST_F(BitmapEncoding, AnEmptyBitmapSavesNothing) {
    // A Bitmap that was never created holds no image, so both saves fail and no file is created.
    Bitmap empty;
    EXPECT_FALSE(empty.SaveToFile(path("empty.png")));
    EXPECT_NE(LastStatus, 0);
    EXPECT_TRUE(empty.SaveToBytes().empty());
    EXPECT_TRUE(entries().empty());
}

TEST_F(BitmapEncoding, JpegParameterListReadsBackAsEntries) {
    EncoderParameterList list;
    // Seven stale entries show whether a failed call leaves the list as it was.
    list.entries.resize(7);
    // The first branch runs where the macro reports the described engine difference; there the
    // call fails and the list keeps its seven entries.
    if (ZELVARO_WINE_DIFFERENCE("GetEncoderParameterList lists the JPEG encoder's parameters, among them "
                                "Transformation (five values) and Quality (0 to 100); Wine answers NotImplemented")) {
        EXPECT_FALSE(bitmap.GetEncoderParameterList(kJpegFormat, list));
        EXPECT_EQ(LastStatus, NotImplemented);
        EXPECT_EQ(list.entries.size(), 7u);
    } else {
        ASSERT_TRUE(bitmap.GetEncoderParameterList(kJpegFormat, list));
        ASSERT_GE(list.count, 2);
        // On success the list is rebuilt to exactly count entries, dropping the stale ones.
        ASSERT_EQ(list.entries.size(), static_cast<std::size_t>(list.count));
        // Which others the encoder lists, and in which order, is its own choice.
        auto entry = [&](const char* guid) {
            return std::find_if(list.entries.begin(), list.entries.end(),
                                [&](const EncoderParameterEntry& e) { return e.guid == guid; });
        };
        const auto transformation = entry("{8D0EB2D1-A58E-4EA8-AA14-108074B7B6F9}");
        ASSERT_NE(transformation, list.entries.end());
        EXPECT_EQ(transformation->type, 4);
        EXPECT_EQ(transformation->numberOfValues, 5);
        // Five values of four bytes each make 20 bytes.
        EXPECT_EQ(transformation->value.size(), 20u);
        const auto quality = entry(kQualityGuid);
        ASSERT_NE(quality, list.entries.end());
        EXPECT_EQ(quality->type, 6);
        EXPECT_EQ(quality->numberOfValues, 1);
        // The expected eight bytes are 0 followed by 100, each packed as one native-order long.
        ByteArray range = longValue(0), high = longValue(100);
        range.insert(range.end(), high.begin(), high.end());
        EXPECT_EQ(quality->value, range);
    }

    // The lower-case spelling of kJpegFormat finds no encoder, so the list passed in must come
    // back with its count of 3 unchanged.
    EncoderParameterList untouched;
    untouched.count = 3;
    EXPECT_FALSE(bitmap.GetEncoderParameterList("{b96b3cae-0728-11d3-9d7b-0000f81ef32e}", untouched));
    EXPECT_NE(LastStatus, 0);
    EXPECT_EQ(untouched.count, 3);
}

TEST_F(BitmapEncoding, MultiPageTiffThroughSaveAdd) {
    Bitmap second;
    ASSERT_TRUE(second.CreateFromScan0(48, 20));
    // The three flags must come in this order. MultiFrame opens the file for more pages,
    // SaveAddImage appends second as page two, and Flush closes the file.
    EncoderParameterList begin{1, {{kSaveFlagGuid, 1, 4, longValue(18)}}};  // MultiFrame
    EncoderParameterList page{1, {{kSaveFlagGuid, 1, 4, longValue(23)}}};   // FrameDimensionPage
    EncoderParameterList flush{1, {{kSaveFlagGuid, 1, 4, longValue(20)}}};  // Flush
    ASSERT_TRUE(bitmap.SaveToFile(path("pages.tif"), std::string(kTiffFormat), begin));
    ASSERT_TRUE(bitmap.SaveAddImage(second, page));
    ASSERT_TRUE(bitmap.SaveAdd(flush));
    Bitmap pages;
    ASSERT_TRUE(pages.CreateBitmapFromFile(path("pages.tif"), false));
    EXPECT_EQ(pages.ImageGetFrameCount(kPageDimension), 2u);
    // Pixels are read from the active frame, the first page, which must still match source
    // exactly.
    EXPECT_EQ(test_image::pixelsOf(pages), source);
}

}  // namespace
