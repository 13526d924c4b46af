/*
 * Covers three things: decoding encoded image bytes into a `DecodedImage`, turning that image into
 * a packed 24-bit DIB in a global memory block, and a Win32-style clipboard built on Qt's
 * clipboard. Between `OpenClipboard` and `CloseClipboard`, a block given as `CF_DIB` is offered to
 * Qt as PNG, BMP and Qt's own image. A block given under a registered format named like a MIME
 * type is offered under that type as its bytes. Every test calls `ensureApplication` first,
 * because Qt's clipboard needs an application object. A block accepted by `SetClipboardData`
 * belongs to the clipboard until it is emptied, which frees it (`GlobalSize` then reads 0).
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/qt/toolkit/image_conversion.h"
#include "frontends/qt/toolkit/clipboard.h"
#include "platform/win32/global_memory.h"

namespace {

void ensureApplication() {
    // The count and arguments are static because `QGuiApplication` keeps references to them for
    // its whole lifetime. The application is created once per process and never deleted.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

std::vector<std::uint8_t> encode(const QImage& image, const char* format) {
    QByteArray bytes;
    // `QBuffer` writes straight into `bytes`; the encoded result is then copied into the returned
    // vector.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

// A picture with a transparent left half and an opaque red right half, and
// one blue pixel at the top left, so that the row order shows.
QImage sample(int width, int height) {
    // ARGB32 keeps the alpha channel, so the transparent half survives encoding as PNG.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
    image.setPixel(0, 0, qRgba(0, 0, 255, 255));
    return image;
}

std::vector<std::uint8_t> blockBytes(HGLOBAL block) {
    // `GlobalSize` gives the block's length. The block is locked only to copy its bytes out, then
    // unlocked.
    std::vector<std::uint8_t> bytes(GlobalSize(block));
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
    return bytes;
}

TEST(ImageConversion, PackedDibIs24BitBottomUpPaddedAndWhiteUnderTransparency) {
    ensureApplication();
    // Each row holds 230 × 3 = 690 bytes, which round up to the next multiple of 4 (692). That
    // leaves two padding bytes, at offsets 690 and 691.
    const int width = 230, height = 3;  // 690 bytes of pixels, padded to 692
    toolkit::DecodedImage* cell = nullptr;
    ASSERT_TRUE(toolkit::decodeImageFromBytes(cell, encode(sample(width, height), "PNG"), 0));
    HGLOBAL block = toolkit::copyImageToGlobal(cell);
    // `freeImage` also sets `cell` to null. The block was copied out first, so it stays valid
    // afterwards.
    toolkit::freeImage(cell);
    EXPECT_EQ(cell, nullptr);
    ASSERT_NE(block, nullptr) << "the block outlives the image object";
    std::vector<std::uint8_t> dib = blockBytes(block);
    GlobalFree(block);

    // The 40-byte header is followed by 3 rows of 692 bytes, 2116 bytes in all.
    const std::size_t row = 692;
    ASSERT_EQ(dib.size(), 40 + row * height);
    BITMAPINFOHEADER info;
    std::memcpy(&info, dib.data(), sizeof info);
    EXPECT_EQ(info.biSize, 40u);
    EXPECT_EQ(info.biWidth, width);
    EXPECT_EQ(info.biHeight, height) << "positive height: bottom-up";
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biCompression, BI_RGB);
    EXPECT_EQ(info.biClrUsed, 0u);
    const std::uint8_t* pixels = dib.data() + 40;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = pixels + row * y;
        EXPECT_EQ(line[690], 0);
        EXPECT_EQ(line[691], 0);
        // The rows are bottom-up, so stored row 0 is image row 2 when the height is 3.
        const int imageRow = height - 1 - y;
        for (int x : {0, 1, width / 2 - 1, width / 2, width - 1}) {
            // Each pixel takes 3 bytes, stored blue, green, red. The offset is computed as
            // `ptrdiff_t` rather than `int`.
            const std::uint8_t* bgr = line + std::ptrdiff_t{3} * x;
            if (imageRow == 0 && x == 0) {
                // The one blue pixel (B=255, G=0, R=0) appears only in the last stored row,
                // because it is the image's top row.
                EXPECT_EQ((std::vector<int>{bgr[0], bgr[1], bgr[2]}), (std::vector<int>{255, 0, 0}))
                    << "blue, top row last";
            } else if (x < width / 2) {
                // Transparent pixels come out white: the alpha is dropped over a white background.
                EXPECT_EQ((std::vector<int>{bgr[0], bgr[1], bgr[2]}), (std::vector<int>{255, 255, 255}))
                    << x << "," << y;
            } else {
                // Opaque red is stored in BGR order as 0, 0, 255.
                EXPECT_EQ((std::vector<int>{bgr[0], bgr[1], bgr[2]}), (std::vector<int>{0, 0, 255})) << x << "," << y;
            }
        }
    }
}

TEST(ImageConversion, DecodesNothingFromTooFewOrForeignBytes) {
    ensureApplication();
    toolkit::DecodedImage* cell = nullptr;
    std::vector<std::uint8_t> png = encode(sample(4, 4), "PNG");
    // The first 32 bytes of a PNG are not enough to decode. The call still creates the object, but
    // it holds no picture, so it yields no block.
    EXPECT_FALSE(toolkit::decodeImageFromBytes(cell, std::vector<std::uint8_t>(png.begin(), png.begin() + 32), 0));
    EXPECT_NE(cell, nullptr) << "the object is made even when nothing decodes";
    EXPECT_EQ(toolkit::copyImageToGlobal(cell), nullptr);
    // The same cell is reused: bytes in no known format fail to decode as well.
    EXPECT_FALSE(toolkit::decodeImageFromBytes(cell, std::vector<std::uint8_t>(100, 0x42), 0));
    EXPECT_EQ(toolkit::copyImageToGlobal(nullptr), nullptr);
    toolkit::freeImage(cell);
}

TEST(Clipboard, OffersTheDibAsBmpAndPng) {
    ensureApplication();
    toolkit::DecodedImage* cell = nullptr;
    const QImage picture = sample(230, 120);
    ASSERT_TRUE(toolkit::decodeImageFromBytes(cell, encode(picture, "BMP"), 0));
    HGLOBAL block = toolkit::copyImageToGlobal(cell);
    toolkit::freeImage(cell);

    // A clipboard that is not open refuses data and returns null.
    EXPECT_EQ(SetClipboardData(CF_DIB, block), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    ASSERT_TRUE(EmptyClipboard());
    // Format 2 is refused even while the clipboard is open; a successful call returns the block it
    // was given.
    EXPECT_EQ(SetClipboardData(2, block), nullptr) << "only CF_DIB";
    EXPECT_EQ(SetClipboardData(CF_DIB, block), block);
    ASSERT_TRUE(CloseClipboard());
    // Closing a clipboard that is already closed fails.
    EXPECT_FALSE(CloseClipboard());

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    for (const char* type : {"image/png", "image/bmp"}) {
        // Each offered encoding must decode to the full picture. The blue top-left and red
        // bottom-right pixels show that the rows were put back in top-down order.
        QImage pasted = QImage::fromData(mime->data(QString::fromLatin1(type)));
        ASSERT_FALSE(pasted.isNull()) << type;
        EXPECT_EQ(pasted.size(), picture.size()) << type;
        EXPECT_EQ(pasted.pixel(0, 0), qRgb(0, 0, 255)) << type;
        EXPECT_EQ(pasted.pixel(229, 119), qRgb(255, 0, 0)) << type;
    }
    // Qt's own image form, which pastes within a Qt program take.
    ASSERT_TRUE(mime->hasImage());
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), picture.size());
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(229, 119), qRgb(255, 0, 0));
    // The clipboard owns the block until it is emptied.
    EXPECT_GT(GlobalSize(block), 0u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // Emptying the clipboard frees the block, so its size now reads 0.
    EXPECT_EQ(GlobalSize(block), 0u);
}

HGLOBAL blockOf(const std::string& bytes) {
    // The block is moveable, so it has to be locked to get a pointer for writing.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// A registered format named like a MIME type is offered under that type,
// beside the DIB's forms or alone; other names are refused.
TEST(Clipboard, OffersRegisteredMimeFormatsAsTheirBytes) {
    ensureApplication();
    const UINT svg = RegisterClipboardFormatA("image/svg+xml");
    // Registered ids start at 0xC000, and registering the same name again returns the same id.
    EXPECT_GE(svg, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("image/svg+xml"), svg);
    const UINT plain = RegisterClipboardFormatA("Private Thing");
    EXPECT_NE(plain, svg);
    // An empty name or a null name gets no id, so the result is 0.
    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);

    toolkit::DecodedImage* cell = nullptr;
    ASSERT_TRUE(toolkit::decodeImageFromBytes(cell, encode(sample(8, 4), "BMP"), 0));
    HGLOBAL dib = toolkit::copyImageToGlobal(cell);
    toolkit::freeImage(cell);
    const std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    HGLOBAL vector = blockOf(document);
    HGLOBAL refused = blockOf("x");

    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(svg, vector), vector);
    EXPECT_EQ(SetClipboardData(CF_DIB, dib), dib);
    EXPECT_EQ(SetClipboardData(plain, refused), nullptr);
    // An id that was never returned by registration is refused.
    EXPECT_EQ(SetClipboardData(svg + 100, refused), nullptr) << "never registered";
    ASSERT_TRUE(CloseClipboard());
    GlobalFree(refused);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // The DIB is still offered as PNG, alongside the registered SVG format.
    EXPECT_TRUE(mime->hasFormat("image/png"));
    EXPECT_TRUE(mime->hasFormat("image/svg+xml"));
    // The bytes come back exactly as given, with no terminator added.
    EXPECT_EQ(mime->data("image/svg+xml").toStdString(), document);

    // Alone, and one block handed for two formats is freed once.
    HGLOBAL shared = blockOf(document);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const UINT other = RegisterClipboardFormatA("image/x-other");
    EXPECT_EQ(SetClipboardData(svg, shared), shared);
    EXPECT_EQ(SetClipboardData(other, shared), shared);
    CloseClipboard();
    // Emptying the clipboard for the second round freed both blocks from the first round.
    EXPECT_EQ(GlobalSize(dib), 0u) << "emptied";
    EXPECT_EQ(GlobalSize(vector), 0u) << "emptied";
    mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // This round offers no DIB, so PNG is not offered either.
    EXPECT_FALSE(mime->hasFormat("image/png"));
    EXPECT_EQ(mime->data("image/x-other").toStdString(), document);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    // The block given for two formats is freed once, when the clipboard is emptied.
    EXPECT_EQ(GlobalSize(shared), 0u);
}

}  // namespace
