// The engine's codec list, encoders and saves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/engine/codec_test_support.h"

using namespace codec_test;

namespace {

// Converts a Qt string to the UTF-16 form that the engine's WCHAR path arguments take; the
// returned string must outlive the call that uses its c_str().
std::u16string wide(const QString& s) {
    return s.toStdU16String();
}

// The documented file format GUIDs.
constexpr GUID formatGuid(std::uint32_t first) {
    return {first, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
}
// The six format identifiers differ only in their first field; formatGuid fills in the rest, so
// each constant is the known format GUID for its codec.
constexpr GUID kFormatBmp = formatGuid(0xb96b3cab), kFormatJpeg = formatGuid(0xb96b3cae),
               kFormatPng = formatGuid(0xb96b3caf), kFormatGif = formatGuid(0xb96b3cb0),
               kFormatTiff = formatGuid(0xb96b3cb1), kFormatIcon = formatGuid(0xb96b3cb5);

// A null WCHAR pointer becomes a null QString, so a field the engine leaves unset compares unequal
// to any expected non-empty text instead of being read.
QString text(const WCHAR* s) {
    return s ? QString::fromUtf16(s) : QString();
}

// Base fixture for every test here, so the engine is started before any codec call in any suite
// derived from it.
class CodecTest : public ::testing::Test {
protected:
    // Runs once per test suite, before the first test of that suite, rather than before each test.
    static void SetUpTestSuite() { startEngine(); }
};

// --- the lists ----------------------------------------------------------

struct ListedCodec {
    CLSID clsid;
    GUID format;
    const char* name;
    const char* extensions;
    const char* description;
    const char* mime;
    // Only the first signature is compared; an entry may carry more (SigCount is checked to be at
    // least 1), and the tests assume every byte of the mask is 0xFF.
    std::vector<BYTE> firstSignature;
};

// Order matters: the encoder list must come back in exactly this order, and the decoder test
// expects PNG at index 4, the same position it has here.
const std::vector<ListedCodec> kExpectedEncoders = {
    {CodecClsidBMP, kFormatBmp, "Built-in BMP Codec", "*.BMP;*.DIB;*.RLE", "BMP", "image/bmp", {'B', 'M'}},
    {CodecClsidJPEG, kFormatJpeg, "Built-in JPEG Codec", "*.JPG;*.JPEG;*.JPE;*.JFIF", "JPEG", "image/jpeg", {0xFF, 0xD8}},
    {CodecClsidGIF, kFormatGif, "Built-in GIF Codec", "*.GIF", "GIF", "image/gif", {'G', 'I', 'F', '8', '9', 'a'}},
    {CodecClsidTIFF, kFormatTiff, "Built-in TIFF Codec", "*.TIF;*.TIFF", "TIFF", "image/tiff", {'I', 'I'}},
    {CodecClsidPNG,
     kFormatPng,
     "Built-in PNG Codec",
     "*.PNG",
     "PNG",
     "image/png",
     {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
};

TEST_F(CodecTest, EncodersAreListedInOrderWithTheirFields) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    ASSERT_EQ(count, kExpectedEncoders.size());
    // A vector of 64-bit words rounds the byte size up and gives the buffer 8-byte alignment for
    // the ImageCodecInfo array; for example, size 100 gives 13 words, or 104 bytes.
    std::vector<std::uint64_t> storage((size + 7) / 8);
    auto* list = reinterpret_cast<ImageCodecInfo*>(storage.data());
    ASSERT_EQ(GdipGetImageEncoders(count, size, list), Ok);

    const auto* begin = reinterpret_cast<const BYTE*>(storage.data());
    // The strings and signature bytes must sit after the fixed array of count entries and before
    // byte size, so they live in the caller's buffer and not in engine memory.
    auto inside = [&](const void* p) { return p >= begin + count * sizeof(ImageCodecInfo) && p < begin + size; };
    for (UINT i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const ImageCodecInfo& info = list[i];
        const ListedCodec& want = kExpectedEncoders[i];
        EXPECT_TRUE(info.Clsid == want.clsid);
        EXPECT_TRUE(info.FormatID == want.format);
        EXPECT_EQ(text(info.CodecName), want.name);
        EXPECT_EQ(info.DllName, nullptr);
        EXPECT_EQ(text(info.FormatDescription), want.description);
        EXPECT_EQ(text(info.FilenameExtension), want.extensions);
        EXPECT_EQ(text(info.MimeType), want.mime);
        EXPECT_EQ(info.Flags, ImageCodecFlagsEncoder | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap |
                                  ImageCodecFlagsBuiltin);
        EXPECT_EQ(info.Version, 1u);
        // SigSize is asserted, not just expected, because the two comparisons below read SigSize
        // bytes from the pattern and the mask.
        ASSERT_EQ(info.SigSize, want.firstSignature.size());
        EXPECT_GE(info.SigCount, 1u);
        EXPECT_EQ(std::vector<BYTE>(info.SigPattern, info.SigPattern + info.SigSize), want.firstSignature);
        EXPECT_EQ(std::vector<BYTE>(info.SigMask, info.SigMask + info.SigSize), std::vector<BYTE>(info.SigSize, 0xFF));
        // Everything the entry points to lies in the caller's buffer.
        for (const void* p : {static_cast<const void*>(info.CodecName), static_cast<const void*>(info.MimeType),
                              static_cast<const void*>(info.SigPattern),
                              static_cast<const void*>(info.SigMask + std::size_t{info.SigCount} * info.SigSize - 1)})
            EXPECT_TRUE(inside(p));
    }
}

// The decoder list is the encoder list with one icon entry added at the end, so it has six
// entries.
TEST_F(CodecTest, DecodersAddTheIconDecoder) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageDecodersSize(&count, &size), Ok);
    ASSERT_EQ(count, 6u);
    std::vector<std::uint64_t> storage((size + 7) / 8);
    auto* list = reinterpret_cast<ImageCodecInfo*>(storage.data());
    ASSERT_EQ(GdipGetImageDecoders(count, size, list), Ok);
    // Index 4 is still PNG, as in the encoder order, and the icon decoder follows at index 5 with
    // no encoder flag, since icons can be read but not written.
    EXPECT_TRUE(list[4].FormatID == kFormatPng);
    EXPECT_TRUE(list[5].FormatID == kFormatIcon);
    EXPECT_EQ(text(list[5].MimeType), "image/x-icon");
    EXPECT_EQ(list[5].Flags & ImageCodecFlagsEncoder, 0u);
}

// Checks that each list call rejects a short buffer, a wrong count and null pointers, and that it
// accepts a buffer larger than needed.
TEST_F(CodecTest, ListCallsRefuseBadBuffers) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    // One extra word, filled with a marker pattern, lets the call below pass size + 8 bytes and
    // still stay inside the vector; the marker also shows whether a refused call wrote anything.
    std::vector<std::uint64_t> storage((size + 7) / 8 + 1, 0xABABABABABABABABu);
    auto* list = reinterpret_cast<ImageCodecInfo*>(storage.data());
    // One byte short of the reported size must fail with InsufficientBuffer before any entry is
    // written, which the check of storage[0] confirms.
    EXPECT_EQ(GdipGetImageEncoders(count, size - 1, list), InsufficientBuffer);
    EXPECT_EQ(storage[0], 0xABABABABABABABABu) << "a refused call writes nothing";
    // A count that differs from the real one is a parameter error, not a buffer-size error, even
    // when the byte size is right.
    EXPECT_EQ(GdipGetImageEncoders(count + 1, size, list), InvalidParameter);
    EXPECT_EQ(GdipGetImageEncoders(count, size, nullptr), InvalidParameter);
    EXPECT_EQ(GdipGetImageEncodersSize(nullptr, &size), InvalidParameter);
    EXPECT_EQ(GdipGetImageDecodersSize(&count, nullptr), InvalidParameter);
    EXPECT_EQ(GdipGetImageEncoders(count, size + 8, list), Ok) << "a larger buffer is fine";
}

// --- round trips --------------------------------------------------------

struct RoundTrip {
    const char* name;
    CLSID encoder;
    // Each pair is written into the parameter block as one LONG value; an empty list makes the
    // test pass no block at all.
    std::vector<std::pair<GUID, LONG>> params;
    // Builds the source picture on each call, so every run starts from a new bitmap.
    QImage (*picture)();
    int tolerance;      // per channel
    bool keepsAlpha;    // else compared against the picture made opaque
    int expectedDepth;  // of the decoded image (QImage::depth of Qt's reading), 0 = not checked
};

// Makes gtest print a case by its name, instead of dumping the struct's bytes, when a
// parameterised case fails.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

// These thin wrappers give the parameter table plain function pointers to the support library's
// picture builders, which use their default sizes here.
QImage diagram() {
    return diagramPicture();
}
QImage flat() {
    return flatPicture();
}
QImage noise() {
    return noisePicture();
}
QImage gradient() {
    return gradientPicture();
}

class RoundTripTest : public CodecTest, public ::testing::WithParamInterface<RoundTrip> {};

// Saves the bitmap to memory with the case's encoder, decodes it with Qt's independent reader, and
// compares the pixels channel by channel within the case's tolerance.
TEST_P(RoundTripTest, DecodesToTheSavedPixels) {
    const RoundTrip& c = GetParam();
    auto bitmap = makeBitmap(c.picture());
    ParameterBlock block;
    for (auto& [guid, value] : c.params) block.add(guid, value);
    GpStatus status = GenericError;
    // status starts as GenericError so that the test cannot pass if saveToMemory never sets it.
    const QByteArray bytes = saveToMemory(bitmap.get(), c.encoder, c.params.empty() ? nullptr : block.get(), &status);
    ASSERT_EQ(status, Ok);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader picks the format from the bytes, so a file with a wrong header fails here
    // rather than in the pixel comparison.
    const QImage raw = reader.read();
    ASSERT_FALSE(raw.isNull()) << reader.errorString().toStdString();
    if (c.expectedDepth) {
        EXPECT_EQ(raw.depth(), c.expectedDepth);
    }
    // Both sides are brought to ARGB32 so that palette, 24-bit and 32-bit results compare the same
    // way.
    const QImage back = raw.convertToFormat(QImage::Format_ARGB32);
    QImage want = visiblePixels(*bitmap);
    // Converting to RGB32 drops alpha, and converting back makes every pixel opaque; this matches
    // formats whose saved alpha a reader ignores or loses.
    if (!c.keepsAlpha) want = want.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), want.size());
    EXPECT_LE(maxChannelDifference(back, want), c.tolerance);
}

// Tolerance is 0 for every lossless format, and only the JPEG case at quality 100 allows a
// difference of up to 6 per channel.
INSTANTIATE_TEST_SUITE_P(
    Formats, RoundTripTest,
    ::testing::Values(
        RoundTrip{"PngDiagram", CodecClsidPNG, {}, diagram, 0, true, 32},
        RoundTrip{"PngNoise", CodecClsidPNG, {}, noise, 0, true, 32},
        RoundTrip{"PngFlatAs8Bits", CodecClsidPNG, {{EncoderColorDepth, 8}}, flat, 0, true, 8},
        RoundTrip{"PngFlatAs24Bits", CodecClsidPNG, {{EncoderColorDepth, 24}}, flat, 0, false, 32},
        // Readers ignore the alpha bytes of a BI_RGB file; the layout test checks them.
        RoundTrip{"BmpDiagram", CodecClsidBMP, {}, diagram, 0, false, 0},
        RoundTrip{"BmpFlatAs24Bits", CodecClsidBMP, {{EncoderColorDepth, 24}}, flat, 0, false, 0},
        RoundTrip{"BmpFlatAs8Bits", CodecClsidBMP, {{EncoderColorDepth, 8}}, flat, 0, false, 8},
        RoundTrip{"BmpFlatAs4Bits", CodecClsidBMP, {{EncoderColorDepth, 4}}, flat, 0, false, 8},
        RoundTrip{"TiffDiagramLzw", CodecClsidTIFF, {}, diagram, 0, true, 0},
        RoundTrip{"TiffNoiseLzw", CodecClsidTIFF, {}, noise, 0, true, 0},
        RoundTrip{
            "TiffNoisePackBits", CodecClsidTIFF, {{EncoderCompression, EncoderValueCompressionRle}}, noise, 0, true, 0},
        RoundTrip{"TiffFlatPackBits8Bits",
                  CodecClsidTIFF,
                  {{EncoderCompression, EncoderValueCompressionRle}, {EncoderColorDepth, 8}},
                  flat,
                  0,
                  false,
                  0},
        RoundTrip{"TiffFlatUncompressed1Bit",
                  CodecClsidTIFF,
                  {{EncoderCompression, EncoderValueCompressionNone}, {EncoderColorDepth, 4}},
                  flat,
                  0,
                  false,
                  0},
        RoundTrip{"GifFlat", CodecClsidGIF, {}, flat, 0, false, 0},
        RoundTrip{"JpegGradientBestQuality", CodecClsidJPEG, {{EncoderQuality, 100}}, gradient, 6, false, 32}),
    [](const auto& info) { return std::string(info.param.name); });

// GIF at its default settings must keep both transparent pixels and 256 distinct colours exactly,
// even when the LZW code table fills and restarts many times.
TEST_F(CodecTest, GifKeepsTransparencyAndNoiseThroughFullCodeTables) {
    // Noise of up to 256 colours fills the 12-bit code table many times.
    QImage noise(150, 100, QImage::Format_ARGB32);
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    std::uint32_t state = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            // A linear congruential step, modulo 2^32 through unsigned overflow. From seed 7 the
            // first state is 1025555898, whose top byte is 61, giving qRgb(61, 194, 171).
            state = state * 1664525u + 1013904223u;
            const int v = static_cast<int>(state >> 24);
            // About 8 of the 256 values of v (0 to 7) become fully transparent pixels, and all the
            // others are opaque colours keyed on v, so at most 249 opaque colours plus one
            // transparent entry appear.
            noise.setPixel(x, y, v < 8 ? 0u : qRgb(v, 255 - v, (v * 7) & 0xFF));
        }
    auto bitmap = makeBitmap(noise);
    GpStatus status = GenericError;
    const QImage back = decode(saveToMemory(bitmap.get(), CodecClsidGIF, nullptr, &status));
    ASSERT_EQ(status, Ok);
    EXPECT_EQ(maxChannelDifference(back, visiblePixels(*bitmap)), 0);
}

// Checks, byte by byte, a 3 by 2 ARGB picture saved as a 32-bit BI_RGB file, including the alpha
// bytes that ordinary readers ignore.
TEST_F(CodecTest, BmpOfArgbIsACompleteBottomUpFileWithAlpha) {
    QImage picture(3, 2, QImage::Format_ARGB32);
    // The top row holds an opaque pixel, a fully transparent black pixel and opaque white, so the
    // stored alpha bytes must show both 0xFF and 0x00.
    const QRgb top[3] = {0xFF112233, 0x00000000, 0xFFFFFFFF};
    const QRgb bottom[3] = {0xFF445566, 0xFF000000, 0xFF8090A0};
    for (int x = 0; x < 3; ++x) picture.setPixel(x, 0, top[x]), picture.setPixel(x, 1, bottom[x]);
    auto bitmap = makeBitmap(picture);
    // At 96 dpi both resolution fields become 96 / 0.0254 pixels per metre, which is 3779.5,
    // rounded to 3780.
    bitmap->dpiX = bitmap->dpiY = 96;
    GpStatus status = GenericError;
    const QByteArray bmp = saveToMemory(bitmap.get(), CodecClsidBMP, nullptr, &status);
    ASSERT_EQ(status, Ok);
    // The 14-byte file header, plus the 40-byte info header, plus 3 × 2 pixels at 4 bytes each,
    // gives 78 bytes, with no palette and no padding.
    ASSERT_EQ(bmp.size(), 14 + 40 + 3 * 2 * 4);

    // Reads little-endian fields; each byte is cast to uchar first so that bytes of 0x80 and above
    // are not sign-extended.
    auto u16 = [&](int at) {
        return static_cast<unsigned>(static_cast<uchar>(bmp[at]) | static_cast<uchar>(bmp[at + 1]) << 8);
    };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(u32(2), static_cast<unsigned>(bmp.size()));
    EXPECT_EQ(u32(6), 0u);
    // The pixel data starts at 54 = 14 + 40, right after both headers.
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u) << "positive height: bottom-up";
    EXPECT_EQ(u16(26), 1u);
    EXPECT_EQ(u16(28), 32u);
    EXPECT_EQ(u32(30), 0u) << "BI_RGB";
    // The image size is 24 bytes: each row is 3 × 4 = 12 bytes, already a multiple of 4, so rows
    // have no padding.
    EXPECT_EQ(u32(34), 24u);
    EXPECT_EQ(u32(38), 3780u);
    // First stored row is the bottom one, as B, G, R, A.
    const char want[] =
        "\x66\x55\x44\xFF\x00\x00\x00\xFF\xA0\x90\x80\xFF"
        "\x33\x22\x11\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF";
    // The 24 bytes after the headers must equal the two rows listed above exactly, so a wrong row
    // order, channel order or alpha value fails here.
    EXPECT_EQ(bmp.mid(54), QByteArray(want, 24));
}

// --- parameters ---------------------------------------------------------

struct RefusedParameters {
    // One encoder parameter that the given encoder must refuse, described by its category, a
    // single LONG value, its declared value type and its value count.
    const char* name;
    CLSID encoder;
    GUID category;
    LONG value;
    ULONG type;
    ULONG count;
};

void PrintTo(const RefusedParameters& c, std::ostream* os) {
    *os << c.name;
}

class RefusedParameterTest : public CodecTest, public ::testing::WithParamInterface<RefusedParameters> {};

// A refused parameter must make the save fail with InvalidParameter and produce no bytes, so no
// partial file is written.
TEST_P(RefusedParameterTest, IsInvalidAndWritesNothing) {
    const RefusedParameters& c = GetParam();
    auto bitmap = makeBitmap(flatPicture());
    ParameterBlock block;
    // The type and count are passed as given, so a case can declare a wrong type or zero values
    // while the stored value stays valid.
    block.add(c.category, c.value, c.type, c.count);
    // status starts as Ok so that the check below fails unless the engine really reports
    // InvalidParameter.
    GpStatus status = Ok;
    EXPECT_TRUE(saveToMemory(bitmap.get(), c.encoder, block.get(), &status).isEmpty());
    EXPECT_EQ(status, InvalidParameter);
}

// The cases cover a category unknown to an encoder, out-of-range values, a wrong type, a zero
// count, a value taken from another category, a flush with no multi-frame save open, and a codec
// CLSID used as a category.
INSTANTIATE_TEST_SUITE_P(
    Parameters, RefusedParameterTest,
    ::testing::Values(
        RefusedParameters{"QualityForPng", CodecClsidPNG, EncoderQuality, 50, EncoderParameterValueTypeLong, 1},
        RefusedParameters{"QualityAbove100", CodecClsidJPEG, EncoderQuality, 101, EncoderParameterValueTypeLong, 1},
        RefusedParameters{"QualityBelow0", CodecClsidJPEG, EncoderQuality, -1, EncoderParameterValueTypeLong, 1},
        RefusedParameters{"QualityAsShort", CodecClsidJPEG, EncoderQuality, 50, EncoderParameterValueTypeShort, 1},
        RefusedParameters{"QualityWithNoValue", CodecClsidJPEG, EncoderQuality, 50, EncoderParameterValueTypeLong, 0},
        RefusedParameters{"DepthUnknownToBmp", CodecClsidBMP, EncoderColorDepth, 12, EncoderParameterValueTypeLong, 1},
        RefusedParameters{"CompressionForPng", CodecClsidPNG, EncoderCompression, EncoderValueCompressionLZW,
                          EncoderParameterValueTypeLong, 1},
        RefusedParameters{"CompressionValueForTiff", CodecClsidTIFF, EncoderCompression, EncoderValueFlush,
                          EncoderParameterValueTypeLong, 1},
        RefusedParameters{"FlushOnAFirstSave", CodecClsidTIFF, EncoderSaveFlag, EncoderValueFlush,
                          EncoderParameterValueTypeLong, 1},
        RefusedParameters{"UnknownCategory", CodecClsidJPEG, CodecClsidPNG, 1, EncoderParameterValueTypeLong, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Noise compresses poorly, so quality has a large effect on the size of the JPEG file.
TEST_F(CodecTest, JpegQualityChangesTheFile) {
    auto bitmap = makeBitmap(noisePicture(64, 64));
    ParameterBlock low, high;
    low.add(EncoderQuality, 5);
    high.add(EncoderQuality, 95);
    const QByteArray small = saveToMemory(bitmap.get(), CodecClsidJPEG, low.get());
    const QByteArray large = saveToMemory(bitmap.get(), CodecClsidJPEG, high.get());
    // At quality 5 the file must be less than half the size of the file at quality 95.
    EXPECT_LT(small.size() * 2, large.size());
    // Only the sizes are compared; equal sizes with no parameters and with an explicit 75 show
    // that 75 is the default.
    EXPECT_EQ(saveToMemory(bitmap.get(), CodecClsidJPEG, nullptr).size(),
              saveToMemory(bitmap.get(), CodecClsidJPEG, ParameterBlock().add(EncoderQuality, 75).get()).size())
        << "75 is the default quality";
}

// The rotate-90 transformation must come back from a decode with width and height swapped compared
// with the flat picture.
TEST_F(CodecTest, JpegTransformationTurnsThePicture) {
    auto bitmap = makeBitmap(flatPicture());
    ParameterBlock turn;
    turn.add(EncoderTransformation, EncoderValueTransformRotate90);
    const QImage back = decode(saveToMemory(bitmap.get(), CodecClsidJPEG, turn.get()));
    EXPECT_EQ(back.size(), QSize(9, 17));
}

// A block with a count of zero must give byte-for-byte the same PNG as no block at all.
TEST_F(CodecTest, EmptyParameterBlockMeansDefaults) {
    auto bitmap = makeBitmap(diagramPicture());
    ParameterBlock none;
    EXPECT_EQ(saveToMemory(bitmap.get(), CodecClsidPNG, none.get()),
              saveToMemory(bitmap.get(), CodecClsidPNG, nullptr));
}

TEST_F(CodecTest, JpegParameterListOffersTransformationAndQuality) {
    auto bitmap = makeBitmap(flatPicture());
    UINT size = 0;
    ASSERT_EQ(GdipGetEncoderParameterListSize(bitmap.get(), &CodecClsidJPEG, &size), Ok);
    // The list is built in storage the caller owns; the size from the first call includes both the
    // header and the value arrays it points to.
    std::vector<std::uint64_t> storage((size + 7) / 8);
    auto* list = reinterpret_cast<EncoderParameters*>(storage.data());
    // One byte short of the reported size is refused, so that size is the exact minimum.
    EXPECT_EQ(GdipGetEncoderParameterList(bitmap.get(), &CodecClsidJPEG, size - 1, list), InsufficientBuffer);
    ASSERT_EQ(GdipGetEncoderParameterList(bitmap.get(), &CodecClsidJPEG, size, list), Ok);
    ASSERT_EQ(list->Count, 2u);
    // JPEG offers exactly two parameters, transformation first and then quality.
    const EncoderParameter& transform = list->Parameter[0];
    const EncoderParameter& quality = list->Parameter[1];
    EXPECT_TRUE(transform.Guid == EncoderTransformation);
    EXPECT_EQ(transform.Type, static_cast<ULONG>(EncoderParameterValueTypeLong));
    // The transformation parameter lists five allowed LONG values, of which rotate-90 comes first.
    ASSERT_EQ(transform.NumberOfValues, 5u);
    EXPECT_EQ(static_cast<const LONG*>(transform.Value)[0], EncoderValueTransformRotate90);
    EXPECT_TRUE(quality.Guid == EncoderQuality);
    EXPECT_EQ(quality.Type, static_cast<ULONG>(EncoderParameterValueTypeLongRange));
    ASSERT_EQ(quality.NumberOfValues, 1u);
    // A LongRange with one value takes two LONGs, the minimum 0 and the maximum 100, so
    // NumberOfValues is 1 while two LONGs are read.
    EXPECT_EQ(static_cast<const LONG*>(quality.Value)[0], 0);
    EXPECT_EQ(static_cast<const LONG*>(quality.Value)[1], 100);
    // The end of the range's second LONG must not pass the end of the caller's buffer, so the
    // values live in that buffer.
    const auto* end = reinterpret_cast<const BYTE*>(storage.data()) + size;
    EXPECT_LE(reinterpret_cast<const BYTE*>(static_cast<const LONG*>(quality.Value) + 2), end);

    // A format GUID is not an encoder CLSID, so asking for a PNG parameter list through it fails
    // with UnknownImageFormat.
    EXPECT_EQ(GdipGetEncoderParameterListSize(bitmap.get(), &kFormatPng, &size), UnknownImageFormat);
}

// --- files --------------------------------------------------------------

class SaveFileTest : public CodecTest {
protected:
    // Each test gets a new empty temporary folder, which is removed along with its contents when
    // the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden entries are listed as well, so a leftover temporary file with a dot name would make
    // the comparisons fail.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A file that cannot be opened reads as an empty array, so a missing file fails the
    // comparisons instead of stopping the test.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Saving must create only the named file, with the same bytes as a save to memory and a mode the
// owner can read.
TEST_F(SaveFileTest, WritesTheFileAndNothingElse) {
    auto bitmap = makeBitmap(diagramPicture());
    // The name mixes non-ASCII characters and a space, so a wrong UTF-16 to file-system conversion
    // would show up as a different entry name.
    const auto name = wide(path(u"图 1.png"_qs));
    ASSERT_EQ(GdipSaveImageToFile(bitmap.get(), name.c_str(), &CodecClsidPNG, nullptr), Ok);
    EXPECT_EQ(entries(), QStringList{u"图 1.png"_qs});
    EXPECT_EQ(read(path(u"图 1.png"_qs)), saveToMemory(bitmap.get(), CodecClsidPNG, nullptr));
    EXPECT_EQ(QFile::permissions(path(u"图 1.png"_qs)) & QFileDevice::ReadOwner, QFileDevice::ReadOwner);
}

// The 5000-byte old file is larger than the new BMP, so an overwrite that does not truncate would
// leave old bytes at the end.
TEST_F(SaveFileTest, ReplacesAnExistingFile) {
    write(path("old.bmp"), QByteArray(5000, 'x'));
    auto bitmap = makeBitmap(flatPicture());
    const auto name = wide(path("old.bmp"));
    ASSERT_EQ(GdipSaveImageToFile(bitmap.get(), name.c_str(), &CodecClsidBMP, nullptr), Ok);
    EXPECT_EQ(read(path("old.bmp")), saveToMemory(bitmap.get(), CodecClsidBMP, nullptr));
    // One entry means the save left no temporary or backup file behind.
    EXPECT_EQ(entries().size(), 1);
}

// One save that must fail, given by its target path relative to the test folder, its encoder and
// the status it must return.
struct FailedSave {
    const char* name;
    QString target;  // relative to the test folder
    CLSID encoder;
    GpStatus status;
};

void PrintTo(const FailedSave& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveTest : public SaveFileTest, public ::testing::WithParamInterface<FailedSave> {};

// The folder holds a subfolder and a file with known bytes before the failing save, and both must
// be unchanged afterwards.
TEST_P(FailedSaveTest, LeavesTheFolderAsItWas) {
    const FailedSave& c = GetParam();
    QDir(dir.path()).mkdir("sub");
    write(path("keep.png"), "precious");
    // Taken after the setup, so only changes made by the save itself can make the comparison fail.
    const QStringList before = entries();
    auto bitmap = makeBitmap(diagramPicture());
    const auto name = wide(path(c.target));
    EXPECT_EQ(GdipSaveImageToFile(bitmap.get(), name.c_str(), &c.encoder, nullptr), c.status);
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(read(path("keep.png")), "precious");
}

// A missing parent folder is a Win32Error, a folder as the target is AccessDenied, and an
// identifier that names no encoder is UnknownImageFormat.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSaveTest,
    ::testing::Values(FailedSave{"MissingFolder", "no/such/folder/a.png", CodecClsidPNG, Win32Error},
                      FailedSave{"TargetIsAFolder", "sub", CodecClsidPNG, AccessDenied},
                      FailedSave{"EncoderNotInstalled", "keep.png", CLSID{}, UnknownImageFormat},
                      FailedSave{"FormatGuidIsNoEncoder", "keep.png", kFormatPng, UnknownImageFormat}),
    [](const auto& info) { return std::string(info.param.name); });

// Only regular files may be replaced: a FIFO, directly or through a link, is refused, while a link
// to a file is followed and the file keeps its mode.
TEST_F(SaveFileTest, OnlyFilesAreReplacedThroughTheirLinksWithTheirPermissions) {
    auto bitmap = makeBitmap(diagramPicture());
    const std::string base = dir.path().toStdString() + "/";
    // mkfifo creates a named pipe; a save that opened it for writing could block until a reader
    // appears.
    ASSERT_EQ(mkfifo((base + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe", (base + "to-pipe.png").c_str()), 0);
    // Both the pipe and a symlink to it must be refused with AccessDenied, and the pipe must still
    // be a FIFO afterwards.
    for (const char* target : {"pipe", "to-pipe.png"}) {
        EXPECT_EQ(GdipSaveImageToFile(bitmap.get(), wide(path(target)).c_str(), &CodecClsidPNG, nullptr), AccessDenied)
            << target;
        struct stat info {};
        ASSERT_EQ(stat((base + "pipe").c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is left as it was";
    }

    write(path("old.png"), "old");
    // Mode 0600 differs from a typical default mode, so a replacement made with new permissions
    // would be noticed.
    ASSERT_EQ(chmod((base + "old.png").c_str(), 0600), 0);
    ASSERT_EQ(symlink("old.png", (base + "link.png").c_str()), 0);
    ASSERT_EQ(GdipSaveImageToFile(bitmap.get(), wide(path("link.png")).c_str(), &CodecClsidPNG, nullptr), Ok);
    // The link must still be a symlink, so the save wrote through it rather than replacing the
    // link with a new file.
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink()) << "the link is kept";
    EXPECT_EQ(read(path("old.png")), saveToMemory(bitmap.get(), CodecClsidPNG, nullptr));
    struct stat info {};
    ASSERT_EQ(stat((base + "old.png").c_str(), &info), 0);
    // Only the permission bits, masked with 07777, are compared.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // QDir::System is added so that the FIFO and the links are counted too.
    const QStringList all =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(all.size(), 4) << "pipe, its link, the file and its link: no temporary file left";
}

// A save that fails partway through writing must leave the old file's bytes and the folder's
// entries exactly as they were.
TEST_F(SaveFileTest, AWriteThatFailsMidwayKeepsTheOldFile) {
    write(path("keep.tif"), "precious");
    auto bitmap = makeBitmap(noisePicture(300, 300));
    const auto name = wide(path("keep.tif"));
    // Files may not grow beyond 1000 bytes: the encoded picture cannot be written.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays as it was, which lets the restore below
    // succeed.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const GpStatus status = GdipSaveImageToFile(bitmap.get(), name.c_str(), &CodecClsidTIFF, nullptr);
    // The limit and the handler are restored before any expectation, so later writes and tests are
    // not affected.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    // The write failure surfaces as Win32Error, and the old file must still read "precious".
    EXPECT_EQ(status, Win32Error);
    EXPECT_EQ(read(path("keep.tif")), "precious");
    EXPECT_EQ(entries(), QStringList{"keep.tif"});
}

// Covers a null image, a null or empty file name, a null encoder, a null stream, and an image
// handle that has already been freed.
TEST_F(CodecTest, RefusesBadArguments) {
    auto bitmap = makeBitmap(flatPicture());
    const std::u16string name = u"x.png";
    EXPECT_EQ(GdipSaveImageToFile(nullptr, name.c_str(), &CodecClsidPNG, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToFile(bitmap.get(), nullptr, &CodecClsidPNG, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToFile(bitmap.get(), u"", &CodecClsidPNG, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToFile(bitmap.get(), name.c_str(), nullptr, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToStream(bitmap.get(), nullptr, &CodecClsidPNG, nullptr), InvalidParameter);
    // The raw pointer is kept after the bitmap is released, and the engine must report
    // InvalidParameter for it.
    GpBitmap* stale = bitmap.get();
    bitmap.reset();
    EXPECT_EQ(GdipSaveImageToFile(stale, name.c_str(), &CodecClsidPNG, nullptr), InvalidParameter);
}

// --- several frames -----------------------------------------------------

struct MultiFrame {
    const char* name;
    CLSID encoder;
    // The save-flag value used for frames after the first: page for TIFF and time for GIF.
    EncoderValue dimension;
};

void PrintTo(const MultiFrame& c, std::ostream* os) {
    *os << c.name;
}

class MultiFrameTest : public CodecTest, public ::testing::WithParamInterface<MultiFrame> {};

// Runs the full multi-frame sequence: begin, add another image, add the current image again, then
// flush.
TEST_P(MultiFrameTest, SavesEveryAddedFrame) {
    const MultiFrame& c = GetParam();
    auto first = makeBitmap(flatPicture());
    QImage second = flatPicture();
    second.fill(0xFF00FF00);
    auto other = makeBitmap(second);

    IStream* stream = nullptr;
    // With a null handle and TRUE, the stream allocates its own memory and frees it on the final
    // Release.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    ParameterBlock begin, page, flush;
    begin.add(EncoderSaveFlag, EncoderValueMultiFrame);
    page.add(EncoderSaveFlag, c.dimension);
    flush.add(EncoderSaveFlag, EncoderValueFlush);
    ASSERT_EQ(GdipSaveImageToStream(first.get(), stream, &c.encoder, begin.get()), Ok);
    ASSERT_EQ(GdipSaveAddImage(first.get(), other.get(), page.get()), Ok);
    // SaveAdd adds the first image again, so the file should hold first, other, first: three
    // frames in all.
    ASSERT_EQ(GdipSaveAdd(first.get(), page.get()), Ok);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    // Frames are only collected until the flush, so the stream must still be empty at this point.
    EXPECT_EQ(stat.cbSize.QuadPart, 0u) << "nothing is written before the flush";
    ASSERT_EQ(GdipSaveAdd(first.get(), flush.get()), Ok);
    // The flush ends the multi-frame save, so a second flush has no open save to finish.
    EXPECT_EQ(GdipSaveAdd(first.get(), flush.get()), WrongState);

    stream->Stat(&stat, STATFLAG_NONAME);
    // The stream's bytes are copied out through its HGLOBAL, using the size that Stat reports
    // after the flush.
    HGLOBAL block = nullptr;
    GetHGlobalFromStream(stream, &block);
    const QByteArray bytes(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(stat.cbSize.QuadPart));
    GlobalUnlock(block);
    stream->Release();

    // Each frame must decode, in order, to its source pixels with no difference.
    ASSERT_EQ(frameCount(bytes), 3);
    EXPECT_EQ(maxChannelDifference(decode(bytes, 0), visiblePixels(*first)), 0);
    EXPECT_EQ(maxChannelDifference(decode(bytes, 1), visiblePixels(*other)), 0);
    EXPECT_EQ(maxChannelDifference(decode(bytes, 2), visiblePixels(*first)), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, MultiFrameTest,
                         ::testing::Values(MultiFrame{"Tiff", CodecClsidTIFF, EncoderValueFrameDimensionPage},
                                           MultiFrame{"Gif", CodecClsidGIF, EncoderValueFrameDimensionTime}),
                         [](const auto& info) { return std::string(info.param.name); });

// A multi-frame file is written either by the flush or, if no flush comes, when the image that
// began the save is freed.
TEST_F(SaveFileTest, MultiFrameFileAppearsAtTheFlushOrWhenTheImageGoesAway) {
    auto first = makeBitmap(flatPicture());
    ParameterBlock begin, flush;
    begin.add(EncoderSaveFlag, EncoderValueMultiFrame);
    flush.add(EncoderSaveFlag, EncoderValueFlush);
    const auto flushed = wide(path("flushed.tif")), dropped = wide(path("dropped.tif"));
    ASSERT_EQ(GdipSaveImageToFile(first.get(), flushed.c_str(), &CodecClsidTIFF, begin.get()), Ok);
    // The file does not exist until the flush, because nothing is written before it.
    EXPECT_FALSE(QFile::exists(path("flushed.tif")));
    // Passing the same bitmap as both target and added image adds a second copy of its frame.
    ASSERT_EQ(GdipSaveAddImage(first.get(), first.get(), nullptr), Ok);
    ASSERT_EQ(GdipSaveAdd(first.get(), flush.get()), Ok);
    EXPECT_EQ(frameCount(read(path("flushed.tif"))), 2);

    ASSERT_EQ(GdipSaveImageToFile(first.get(), dropped.c_str(), &CodecClsidTIFF, begin.get()), Ok);
    // Freeing the image with a save still open writes the file with the one frame it has.
    first.reset();
    EXPECT_EQ(frameCount(read(path("dropped.tif"))), 1);
    // Exactly the two TIFF files exist, so neither save left temporary files.
    EXPECT_EQ(entries().size(), 2);
}

// Adding a frame without an open multi-frame save is WrongState, while a null parameter block is
// rejected as InvalidParameter.
TEST_F(CodecTest, AddingWithoutAMultiFrameSaveIsTheWrongState) {
    auto bitmap = makeBitmap(flatPicture());
    ParameterBlock page;
    page.add(EncoderSaveFlag, EncoderValueFrameDimensionPage);
    EXPECT_EQ(GdipSaveAdd(bitmap.get(), page.get()), WrongState);
    EXPECT_EQ(GdipSaveAddImage(bitmap.get(), bitmap.get(), page.get()), WrongState);
    EXPECT_EQ(GdipSaveAdd(bitmap.get(), nullptr), InvalidParameter);
}

}  // namespace

// --- an independent reader ---------------------------------------------

struct IdentifyCase {
    const char* name;
    CLSID encoder;
    std::vector<std::pair<GUID, LONG>> params;
    const char* expected;  // identify's "%m %wx%h %z %A;": format, size, bits per channel, alpha
};

void PrintTo(const IdentifyCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentifyTest : public SaveFileTest, public ::testing::WithParamInterface<IdentifyCase> {};

// ImageMagick's identify reads each saved file independently of Qt; the test is skipped when
// identify is not on the PATH.
TEST_P(IdentifyTest, ImageMagickReadsTheFile) {
    const QString identify = QStandardPaths::findExecutable("identify");
    if (identify.isEmpty()) GTEST_SKIP() << "ImageMagick's identify is not installed";
    const IdentifyCase& c = GetParam();
    // A 60 by 24 diagram picture, so the size in identify's output can be checked.
    auto bitmap = makeBitmap(diagramPicture(60, 24));
    ParameterBlock block;
    for (auto& [guid, value] : c.params) block.add(guid, value);
    // The name has no extension, so identify has to recognise the format from the file's bytes.
    const auto name = wide(path("picture"));
    ASSERT_EQ(GdipSaveImageToFile(bitmap.get(), name.c_str(), &c.encoder, c.params.empty() ? nullptr : block.get()),
              Ok);
    QProcess run;
    run.start(identify, {"-format", "%m %wx%h %z %A;", path("picture")});
    // identify gets up to 30 seconds; a timeout fails the test instead of hanging it.
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // Output is trimmed, and each expected string keeps the ";" that the format string puts after
    // the image.
    EXPECT_EQ(QString::fromLatin1(run.readAllStandardOutput()).trimmed().toStdString(), c.expected);
}

// The alpha field separates formats that store transparency (PNG, 32-bit BMP, GIF, LZW TIFF) from
// 8-bit BMP, JPEG and 1-bit TIFF, which do not.
INSTANTIATE_TEST_SUITE_P(
    Formats, IdentifyTest,
    ::testing::Values(IdentifyCase{"Png", CodecClsidPNG, {}, "PNG 60x24 8 True;"},
                      IdentifyCase{"Bmp", CodecClsidBMP, {}, "BMP3 60x24 8 True;"},
                      IdentifyCase{"Bmp8Bits", CodecClsidBMP, {{EncoderColorDepth, 8}}, "BMP3 60x24 8 False;"},
                      IdentifyCase{"Jpeg", CodecClsidJPEG, {}, "JPEG 60x24 8 False;"},
                      IdentifyCase{"Gif", CodecClsidGIF, {}, "GIF 60x24 8 True;"},
                      IdentifyCase{"TiffLzw", CodecClsidTIFF, {}, "TIFF 60x24 8 True;"},
                      IdentifyCase{"TiffPackBits1Bit",
                                   CodecClsidTIFF,
                                   {{EncoderCompression, EncoderValueCompressionRle}, {EncoderColorDepth, 1}},
                                   "TIFF 60x24 1 False;"}),
    [](const auto& info) { return std::string(info.param.name); });
