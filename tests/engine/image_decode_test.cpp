// Decoding: files and streams of every supported format, made in the test,
// multi-frame GIFs and the failures of a bad file or bad bytes; and the
// exchange with DIBs, GDI bitmaps and icons.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "gdiplus/flat.h"
#include "platform/win32/gdi_bitmap.h"
#include "platform/win32/global_memory.h"

namespace {

// Fixture shared by every test here: GDI+ is started once for the whole suite, and each test hands
// its bitmaps to own() so that TearDown disposes them even when an ASSERT ends the test early.
class Decoding : public ::testing::Test {
protected:
    // Version 1 with no debug callback and no background thread suppression; the token written
    // here is the one TearDownTestSuite passes to GdiplusShutdown, so startup must succeed before
    // any test runs.
    static void SetUpTestSuite() {
        GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    }
    static void TearDownTestSuite() { GdiplusShutdown(token); }
    // Runs after every test, including one stopped by a failed ASSERT, so a bitmap registered
    // before the failure is still disposed; gtest builds a new fixture per test, so the list
    // starts empty each time.
    void TearDown() override {
        for (GpBitmap* b : owned) GdipDisposeImage(reinterpret_cast<GpImage*>(b));
    }
    // Null is not recorded, so a failed decode can be passed straight in; returning the argument
    // lets a test register and check a bitmap in one expression, as in EXPECT_EQ(own(b), nullptr).
    GpBitmap* own(GpBitmap* b) {
        if (b) owned.push_back(b);
        return b;
    }

    // Static because startup and shutdown are per suite, not per test.
    static ULONG_PTR token;
    std::vector<GpBitmap*> owned;
};
ULONG_PTR Decoding::token = 0;

// Casts a bitmap to the image handle taken by the image-level flat calls.
GpImage* I(GpBitmap* b) {
    return reinterpret_cast<GpImage*>(b);
}

// Reads one pixel as 0xAARRGGBB and records a failure if the call does not return Ok.
ARGB pixel(GpBitmap* b, int x, int y) {
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
    return c;
}

// A 4 x 2 picture: red, green, blue, half-transparent white on top, the
// bottom row black.
QImage sample(QImage::Format format) {
    // Drawn in ARGB32 and only then converted, so every format starts from the same colours;
    // converting to RGB32 makes the half-transparent white opaque white, which is why the tests
    // compare against the converted image and not these literals.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(0xFF000000);
    image.setPixel(0, 0, 0xFFFF0000);
    image.setPixel(1, 0, 0xFF00FF00);
    image.setPixel(2, 0, 0xFF0000FF);
    image.setPixel(3, 0, 0x80FFFFFF);
    return image.convertToFormat(format);
}

// Writes the image into an in-memory byte array through Qt's writer for the named format; a failed
// write is reported with the writer's error text and whatever bytes were written are still
// returned.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// The bytes are copied into a movable global block, which must be locked to get a pointer; passing
// TRUE makes the stream free the block when it is last released.
IStream* streamOver(const QByteArray& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    GlobalUnlock(block);
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    return stream;
}

// Returns the decoder's status unchanged; the caller's stream reference is dropped right after the
// call whatever the status.
GpStatus decode(const QByteArray& bytes, GpBitmap** out) {
    IStream* stream = streamOver(bytes);
    GpStatus status = GdipCreateBitmapFromStream(stream, out);
    stream->Release();  // the bitmap keeps nothing of the stream
    return status;
}

// A two-frame 1 x 1 GIF (red, then blue), 10 and 20 hundredths, looping forever.
QByteArray twoFrameGif() {
    const unsigned char bytes[] = {
        'G',  'I',  'F',  '8',  '9',  'a',  1,    0,    1,   0,    0x80, 0,    0,          // screen, 2-colour table
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                                                // red, blue
        0x21, 0xFF, 0x0B, 'N',  'E',  'T',  'S',  'C',  'A', 'P',  'E',  '2',  '.',  '0',  // loop extension
        0x03, 0x01, 0x00, 0x00, 0x00,                                                      //
        0x21, 0xF9, 0x04, 0x00, 10,   0,    0x00, 0x00,                                    // delay 10
        0x2C, 0,    0,    0,    0,    1,    0,    1,    0,   0x00, 0x02, 0x02, 0x44, 0x01, 0x00,  // index 0
        0x21, 0xF9, 0x04, 0x00, 20,   0,    0x00, 0x00,                                           // delay 20
        0x2C, 0,    0,    0,    0,    1,    0,    1,    0,   0x00, 0x02, 0x02, 0x4C, 0x01, 0x00,  // index 1
        0x3B,
    };
    // sizeof counts every byte of the table, up to and including the trailer.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Each case encodes the 4 x 2 sample with Qt, decodes it from a stream and checks the raw format,
// the pixel format and the size; only lossless formats are compared pixel by pixel.
TEST_F(Decoding, EveryFormatDecodesFromAStream) {
    // writer is Qt's format name, source the QImage format drawn in, raw and format what the
    // decoder must report, lossless whether exact pixels can be expected.
    struct Case {
        const char* writer;
        QImage::Format source;
        GUID raw;
        PixelFormat format;
        bool lossless;
    } cases[] = {
        {"png", QImage::Format_ARGB32, ImageFormatPNG, PixelFormat32bppARGB, true},
        {"png", QImage::Format_RGB32, ImageFormatPNG, PixelFormat24bppRGB, true},
        {"bmp", QImage::Format_RGB32, ImageFormatBMP, PixelFormat24bppRGB, true},
        {"ico", QImage::Format_ARGB32, ImageFormatIcon, PixelFormat32bppARGB, true},
        {"tiff", QImage::Format_ARGB32, ImageFormatTIFF, PixelFormat32bppARGB, true},
        {"jpeg", QImage::Format_RGB32, ImageFormatJPEG, PixelFormat24bppRGB, false},
    };
    for (const Case& c : cases) {
        // Labels any failure with the writer's name; the ASSERT below still ends the whole test at
        // the first case that fails to decode.
        SCOPED_TRACE(c.writer);
        const QImage source = sample(c.source);
        GpBitmap* b = nullptr;
        ASSERT_EQ(decode(encode(source, c.writer), &b), Ok);
        own(b);
        GUID raw{};
        PixelFormat format = 0;
        UINT w = 0, h = 0;
        GdipGetImageRawFormat(I(b), &raw);
        GdipGetImagePixelFormat(I(b), &format);
        GdipGetImageWidth(I(b), &w);
        GdipGetImageHeight(I(b), &h);
        EXPECT_TRUE(raw == c.raw);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(w, 4u);
        EXPECT_EQ(h, 2u);
        if (c.lossless) {
            // Compares the whole top row, so for ARGB sources the half-transparent white at x 3
            // must come back with its alpha.
            for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(b, x, 0), source.pixel(x, 0)) << "x " << x;
        } else {
            // Shifting by 24 leaves only the alpha byte of the black bottom-left pixel.
            EXPECT_EQ(pixel(b, 0, 1) >> 24, 0xFFu);  // opaque, colours only near the source
        }
    }
}

TEST_F(Decoding, IndexedFilesKeepTheirPalette) {
    // The RGB32 sample holds five colours: red, green, blue, opaque white and black.
    QImage indexed = sample(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    GpBitmap* b = nullptr;
    ASSERT_EQ(decode(encode(indexed, "png"), &b), Ok);
    own(b);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(I(b), &format);
    // Either index depth is accepted; on failure the format is printed in hex.
    EXPECT_TRUE(format == PixelFormat8bppIndexed || format == PixelFormat4bppIndexed) << std::hex << format;
    // Looking up the palette still yields plain opaque blue.
    EXPECT_EQ(pixel(b, 2, 0), 0xFF0000FFu);
    INT size = 0;
    ASSERT_EQ(GdipGetImagePaletteSize(I(b), &size), Ok);
    // A ColorPalette starts with two UINT fields (8 bytes) followed by 4 bytes per entry, so 24
    // bytes means at least four entries.
    EXPECT_GE(size, 8 + 4 * 4);
}

TEST_F(Decoding, AnimatedGifHasTimeFramesAndDelays) {
    GpBitmap* b = nullptr;
    ASSERT_EQ(decode(twoFrameGif(), &b), Ok);
    own(b);
    GUID raw{}, dimension{};
    PixelFormat format = 0;
    UINT frames = 0;
    GdipGetImageRawFormat(I(b), &raw);
    GdipGetImagePixelFormat(I(b), &format);
    EXPECT_TRUE(raw == ImageFormatGIF);
    EXPECT_EQ(format, PixelFormat8bppIndexed);
    // Asks for exactly one dimension; for a GIF it must be the time dimension.
    ASSERT_EQ(GdipImageGetFrameDimensionsList(I(b), &dimension, 1), Ok);
    EXPECT_TRUE(dimension == FrameDimensionTime);
    ASSERT_EQ(GdipImageGetFrameCount(I(b), &FrameDimensionTime, &frames), Ok);
    EXPECT_EQ(frames, 2u);
    // A GIF has no page dimension, so counting frames along it is refused.
    EXPECT_EQ(GdipImageGetFrameCount(I(b), &FrameDimensionPage, &frames), InvalidParameter);

    // Frame 0 is active right after decoding; selecting frame 1 changes what GetPixel reads, and
    // index 2, equal to the frame count, is refused.
    EXPECT_EQ(pixel(b, 0, 0), 0xFFFF0000u);
    ASSERT_EQ(GdipImageSelectActiveFrame(I(b), &FrameDimensionTime, 1), Ok);
    EXPECT_EQ(pixel(b, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(GdipImageSelectActiveFrame(I(b), &FrameDimensionTime, 2), InvalidParameter);

    UINT size = 0;
    // Two-step read: the size first, then a buffer of that size that holds the PropertyItem header
    // together with the value it points to.
    ASSERT_EQ(GdipGetPropertyItemSize(I(b), PropertyTagFrameDelay, &size), Ok);
    std::vector<std::uint8_t> block(size);
    auto* item = reinterpret_cast<PropertyItem*>(block.data());
    ASSERT_EQ(GdipGetPropertyItem(I(b), PropertyTagFrameDelay, size, item), Ok);
    // 8 bytes are two 4-byte longs, one delay per frame, in the order of the frames.
    ASSERT_EQ(item->length, 8u);
    EXPECT_EQ(item->type, PropertyTagTypeLong);
    std::int32_t delays[2];
    std::memcpy(delays, item->value, 8);
    EXPECT_EQ(delays[0], 10);
    EXPECT_EQ(delays[1], 20);
}

// A GIF of a few hundred bytes whose screen and frames are `side` units
// square, each frame stating one pixel of data.
QByteArray bigFramesGif(int frames, int side) {
    // GIF sizes are little-endian 16-bit values; for 4000 (0x0FA0) lo is 0xA0 and hi 0x0F.
    const char lo = static_cast<char>(side & 0xFF), hi = static_cast<char>(side >> 8);
    QByteArray gif("GIF89a");
    // Appends width then height, both side; used for the logical screen and for every frame's
    // descriptor.
    const auto size = [&] { gif.append(lo).append(hi).append(lo).append(hi); };
    size();
    gif += QByteArray("\x80\0\0", 3);                  // 2-colour table
    gif += QByteArray("\xFF\x00\x00\x00\x00\xFF", 6);  // red, blue
    // Each frame adds 15 bytes, so 100 frames make 19 + 1500 + 1 = 1520 bytes in all, which the
    // test below holds under 2000.
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray("\x2C\0\0\0\0", 5);
        size();
        gif += QByteArray("\0\x02\x02\x44\x01\x00", 6);
    }
    gif += '\x3B';
    return gif;
}

// Five frames of 4096 x 4096 state 83,886,080 pixels, over the budget, while three frames of 64 x
// 64 state 12,288.
TEST_F(Decoding, FilesBeyondTheDecodingBudgetAreRefusedAtOnce) {
    // 100 frames of 4000 x 4000 would take 6.4 GB decoded; 5 of 4096 x 4096
    // are just past the budget of 67,108,864 pixels for all frames.
    for (auto [frames, side] : {std::pair{100, 4000}, std::pair{5, 4096}}) {
        const QByteArray gif = bigFramesGif(frames, side);
        // Keeps the point of the case: a file of under 2000 bytes that states billions of bytes of
        // pixels.
        ASSERT_LT(gif.size(), 2000);
        GpBitmap* b = nullptr;
        // The refusal comes with OutOfMemory and no bitmap.
        EXPECT_EQ(decode(gif, &b), OutOfMemory) << frames << " frames of " << side;
        EXPECT_EQ(own(b), nullptr);
    }
    GpBitmap* b = nullptr;
    ASSERT_EQ(decode(bigFramesGif(3, 64), &b), Ok) << "frames within the budget decode";
    own(b);
    UINT count = 0;
    ASSERT_EQ(GdipImageGetFrameCount(I(b), &FrameDimensionTime, &count), Ok);
    EXPECT_EQ(count, 3u);
}

// The most virtual memory the process has held so far, in bytes: an
// allocation shows in it even when none of its pages is touched.
qint64 peakVirtualMemory() {
    // Reads the Linux status file of this process; -1 when it cannot be opened or has no VmPeak
    // line.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmPeak:")) return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

// A chunk of `type` stating `length` bytes of which only `data` follow.
QByteArray cutOffChunk(const char* type, const QByteArray& data, std::uint32_t length) {
    // No CRC is appended: the chunk is cut off after the given data.
    QByteArray chunk;
    // The length goes out big-endian, as PNG chunk lengths are; 0x74000000 gives the bytes 0x74,
    // 0, 0, 0. Shifting binds tighter than the mask.
    for (int shift : {24, 16, 8, 0}) chunk += char(length >> shift & 0xFF);
    return chunk + QByteArray(type, 4) + data;
}

// A chunk may state any length up to 2 GB; the decoder does not take it at
// its word where the bytes are not there.
TEST_F(Decoding, PngChunksAreNeverAllocatedAtALengthTheFileDoesNotHold) {
    const QImage source = sample(QImage::Format_ARGB32);
    const QByteArray png = encode(source, "png");
    // beforeRows is where the first IDAT chunk's 4-byte length starts; beforeEnd is where the
    // 12-byte IEND chunk starts.
    const qsizetype beforeRows = png.indexOf("IDAT") - 4, beforeEnd = png.size() - 12;
    // Over 8 so the insertion lands after the signature.
    ASSERT_GT(beforeRows, 8);
    // 0x74000000 is 1,946,157,056 bytes stated, with only the 7 bytes of "Comment" present.
    const QByteArray claimsTwoGigabytes = cutOffChunk("tEXt", "Comment", 0x74000000);
    struct Case {
        const char* what;
        QByteArray bytes;
        GpStatus expected;
    } cases[] = {
        {"after the rows", png.left(beforeEnd) + claimsTwoGigabytes + png.mid(beforeEnd), Ok},
        {"before the rows", png.left(beforeRows) + claimsTwoGigabytes + png.mid(beforeRows), InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Peak virtual memory is measured around each decode and may grow by less than 64 MiB
        // (67,108,864 bytes), far below the stated chunk length.
        const qint64 peakBefore = peakVirtualMemory();
        ASSERT_GT(peakBefore, 0);
        GpBitmap* b = nullptr;
        EXPECT_EQ(decode(c.bytes, &b), c.expected);
        EXPECT_LT(peakVirtualMemory() - peakBefore, qint64(64) << 20);
        // Only the case placed after the rows yields a bitmap, and its top row must still match
        // the source.
        if (own(b)) {
            for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(b, x, 0), source.pixel(x, 0)) << "x " << x;
        }
    }
}

// A stream that never ends: a PNG signature, then zeros for ever.
class EndlessStream final : public IStream {
public:
    // No other interface is offered, and the reference count is fixed at 1: the object lives on
    // the stack and is never deleted through Release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Every read is filled in full with zeros and reports S_OK, so the stream never reaches an
    // end; only a first read of at least 8 bytes gets the PNG signature.
    HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG bytes, ULONG* bytesRead) override {
        std::memset(buffer, 0, bytes);
        if (served == 0 && bytes >= 8) std::memcpy(buffer, "\x89PNG\r\n\x1a\n", 8);
        served += bytes;
        if (bytesRead) *bytesRead = bytes;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    // Seek and Stat fail, so a reader cannot learn the stream's size or move within it.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

    // Total bytes handed out over every Read, checked after decoding.
    std::uint64_t served = 0;
};

// Input is looked at before it is read: what is no file is refused at once
// (a pipe without a writer would never end, a device never runs out), and
// no more is read than an image within the decoding budget could take.
TEST_F(Decoding, InputThatCannotBeAnImageIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string base = dir.path().toStdString() + "/";
    // A named pipe with no writer, named like a PNG.
    ASSERT_EQ(mkfifo((base + "pipe.png").c_str(), 0644), 0);
    {
        // 3 GB that take no room: a file that would be read whole before.
        QFile huge(dir.filePath("huge.png"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write("\x89PNG\r\n\x1a\n", 8);
        ASSERT_TRUE(huge.resize(qint64(3) << 30));
    }
    struct Case {
        QString path;
        GpStatus expected;
    } cases[] = {
        {dir.filePath("pipe.png"), AccessDenied},
        {"/dev/zero", AccessDenied},
        {dir.filePath("huge.png"), OutOfMemory},
    };
    // Each path is opened from a file, and none may yield a bitmap.
    for (const Case& c : cases) {
        GpBitmap* b = nullptr;
        // Hands the QString's UTF-16 buffer over as the wide path.
        EXPECT_EQ(GdipCreateBitmapFromFile(reinterpret_cast<const WCHAR*>(c.path.utf16()), &b), c.expected)
            << c.path.toStdString();
        EXPECT_EQ(own(b), nullptr);
    }

    EndlessStream endless;
    GpBitmap* b = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromStream(&endless, &b), OutOfMemory);
    EXPECT_EQ(b, nullptr);
    // 300 MiB is 314,572,800 bytes.
    EXPECT_LE(endless.served, std::uint64_t(300) << 20) << "reading stopped near the budget";
}

TEST_F(Decoding, FilesAndTheirFailures) {
    // A fixed directory under the temporary path, created if missing and removed with everything
    // in it after the file cases.
    const QString dir = QDir::tempPath() + "/zelvaro-decode-test";
    QDir().mkpath(dir);
    const QString png = dir + "/sample.png", junk = dir + "/junk.png";
    sample(QImage::Format_ARGB32).save(png, "PNG");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image at all");
    }
    QFile damaged(dir + "/damaged.png");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 20 bytes of a PNG: the 8-byte signature, the IHDR length and type, and 4 bytes of its data.
    damaged.write(encode(sample(QImage::Format_ARGB32), "png").left(20));
    damaged.close();

    struct Case {
        QString path;
        GpStatus expected;
    } cases[] = {
        {png, Ok},
        {dir + "/missing.png", FileNotFound},
        {junk, UnknownImageFormat},
        {damaged.fileName(), InvalidParameter},
        {dir, FileNotFound},
    };
    for (const Case& c : cases) {
        // Every case goes through both the plain and the ICM entry point, which must agree; a
        // bitmap comes back exactly when the status is Ok.
        for (bool icm : {false, true}) {
            GpBitmap* b = nullptr;
            const GpStatus status = icm ? GdipCreateBitmapFromFileICM(reinterpret_cast<const WCHAR*>(c.path.utf16()),
                                                                      &b)
                                        : GdipCreateBitmapFromFile(reinterpret_cast<const WCHAR*>(c.path.utf16()), &b);
            EXPECT_EQ(status, c.expected) << c.path.toStdString();
            EXPECT_EQ(b != nullptr, c.expected == Ok);
            own(b);
        }
    }
    QDir(dir).removeRecursively();

    GpBitmap* b = nullptr;
    // Empty bytes give UnknownImageFormat; a null stream and a null instance are refused with
    // InvalidParameter.
    EXPECT_EQ(decode(QByteArray(), &b), UnknownImageFormat);
    EXPECT_EQ(GdipCreateBitmapFromStream(nullptr, &b), InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromResource(nullptr, u"name", &b), InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromResource(reinterpret_cast<HINSTANCE>(0x400000), u"name", &b), Win32Error);
    EXPECT_EQ(b, nullptr);
}

TEST_F(Decoding, DibsOfEveryDepthAndRowOrder) {
    // 2 x 2, top row: palette entry 1 then 0; bottom row: 0 then 1.
    struct {
        // A positive height makes the rows bottom-up; 8 bits per pixel with two palette entries
        // used.
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, BI_RGB, 0, 3780, 3780, 2, 0};
        // RGBQUAD is blue, green, red, reserved, so the first entry is red and the second blue.
        RGBQUAD colours[2] = {{0, 0, 0xFF, 0}, {0xFF, 0, 0, 0}};  // red, blue
    } info8;
    // Each 8-bit row of two pixels is padded to 4 bytes; the first row in memory, indices 0 and 1,
    // is the bottom row, so pixel (0, 0) takes index 1 and reads blue.
    BYTE rows8[8] = {0, 1, 0, 0, 1, 0, 0, 0};  // bottom-up: bottom row first
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromGdiDib(reinterpret_cast<BITMAPINFO*>(&info8), rows8, &b), Ok);
    own(b);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(I(b), &format);
    EXPECT_EQ(format, PixelFormat8bppIndexed);
    EXPECT_EQ(pixel(b, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(b, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(b, 1, 1), 0xFF0000FFu);

    // A negative height makes the rows top-down; a 24-bit row of two pixels is 6 bytes padded to
    // 8.
    BITMAPINFO info24{{sizeof(BITMAPINFOHEADER), 2, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    // Pixel (0, 0) is stored as blue 0x30, green 0x20, red 0x10 and reads back as 0xFF102030;
    // pixel (1, 1) starts at byte 11 as 1, 2, 3 and reads 0xFF030201.
    BYTE rows24[16] = {0x30, 0x20, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0};  // top-down
    ASSERT_EQ(GdipCreateBitmapFromGdiDib(&info24, rows24, &b), Ok);
    own(b);
    EXPECT_EQ(pixel(b, 0, 0), 0xFF102030u);
    EXPECT_EQ(pixel(b, 1, 1), 0xFF030201u);

    BITMAPINFO bad = info24;
    // 7 is no bit depth a DIB can have.
    bad.bmiHeader.biBitCount = 7;
    EXPECT_EQ(GdipCreateBitmapFromGdiDib(&bad, rows24, &b), InvalidParameter);
    bad = info24;
    bad.bmiHeader.biHeight = std::numeric_limits<LONG>::min();  // no row count: its negation overflows
    EXPECT_EQ(GdipCreateBitmapFromGdiDib(&bad, rows24, &b), InvalidParameter);
    // Null pixel bits are refused.
    EXPECT_EQ(GdipCreateBitmapFromGdiDib(&info24, nullptr, &b), InvalidParameter);
}

TEST_F(Decoding, GdiBitmapsAndIconsRoundTrip) {
    GpBitmap* b = nullptr;
    // Stride 0 and null memory let the bitmap allocate its own pixels; those not set stay
    // transparent, as the white pixel at (2, 1) below and the icon's alpha 0 show.
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
    own(b);
    ASSERT_EQ(GdipBitmapSetPixel(b, 0, 0, 0xFFFF0000), Ok);
    ASSERT_EQ(GdipBitmapSetPixel(b, 1, 0, 0x80000000), Ok);  // half-transparent black

    // Over a white background: opaque pixels stay, the rest mixes with white.
    HBITMAP hbm = nullptr;
    // White background: 0x80000000 over white mixes to about 255 * (1 - 128/255) = 127, hence 0x7F
    // with a tolerance of 1.
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(b, &hbm, 0xFFFFFFFF), Ok);
    BITMAP record{};
    // GetObjectA returns the number of bytes written, the size of a full BITMAP record.
    ASSERT_EQ(GetObjectA(hbm, sizeof record, &record), static_cast<int>(sizeof record));
    EXPECT_EQ(record.bmWidth, 3);
    EXPECT_EQ(record.bmHeight, 2);
    EXPECT_EQ(record.bmBitsPixel, 32);
    GpBitmap* back = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), Ok);
    own(back);
    PixelFormat format = 0;
    GdipGetImagePixelFormat(I(back), &format);
    // Coming back from an HBITMAP, the bitmap has no alpha channel.
    EXPECT_EQ(format, PixelFormat32bppRGB);
    EXPECT_EQ(pixel(back, 0, 0), 0xFFFF0000u);
    EXPECT_NEAR(static_cast<int>(pixel(back, 1, 0) & 0xFF), 0x7F, 1);
    EXPECT_EQ(pixel(back, 2, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(DeleteObject(hbm));
    // Once deleted, the handle is refused.
    EXPECT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), InvalidParameter);

    // An icon keeps alpha; a fully transparent pixel is masked out.
    HICON icon = nullptr;
    ASSERT_EQ(GdipCreateHICONFromBitmap(b, &icon), Ok);
    GpBitmap* fromIcon = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHICON(icon, &fromIcon), Ok);
    own(fromIcon);
    EXPECT_EQ(pixel(fromIcon, 0, 0), 0xFFFF0000u);
    // The icon keeps the half-transparent pixel's alpha of 0x80.
    EXPECT_EQ(pixel(fromIcon, 1, 0) >> 24, 0x80u);
    EXPECT_EQ(pixel(fromIcon, 2, 1) >> 24, 0u);
    EXPECT_TRUE(DestroyIcon(icon));
    // A second DestroyIcon fails because the handle is gone, and the decoder then refuses it.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(GdipCreateBitmapFromHICON(icon, &fromIcon), InvalidParameter);
}

TEST_F(Decoding, IconWithoutAlphaUsesItsMask) {
    // 2 x 1 colour rows (24 bits) and a mask hiding the second pixel.
    BITMAPINFO colourInfo{{sizeof(BITMAPINFOHEADER), 2, -1, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
    void* colourBits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &colourInfo, DIB_RGB_COLORS, &colourBits, nullptr, 0);
    ASSERT_TRUE(colour);
    const BYTE pixels[6] = {0xFF, 0, 0, 0, 0xFF, 0};  // blue, green
    std::memcpy(colourBits, pixels, 6);
    struct {
        // A top-down 1-bit mask with two palette entries, black and white.
        BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, -1, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
        RGBQUAD colours[2] = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    } maskInfo;
    void* maskBits = nullptr;
    HBITMAP mask = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS, &maskBits,
                                    nullptr, 0);
    ASSERT_TRUE(mask);
    // 0x40 is binary 01000000: the first pixel's bit is clear, so it shows, and the second pixel's
    // bit is set, which hides it.
    static_cast<BYTE*>(maskBits)[0] = 0x40;
    // TRUE marks an icon; the hotspot is (0, 0).
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    // The icon is checked only after both bitmaps are deleted, so it must hold its own pixels.
    ASSERT_TRUE(icon);
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHICON(icon, &b), Ok);
    own(b);
    EXPECT_EQ(pixel(b, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(b, 1, 0) >> 24, 0u);
    DestroyIcon(icon);
}

}  // namespace
