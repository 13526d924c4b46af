/*
 * Moves pictures between plain Pixels and the graphics library's Bitmap by locking the bitmap's
 * bits as 32bpp ARGB and copying row by row. Decoding, PNG encoding to a file or to bytes, and
 * file reading build on those two copies. Each of them disposes its temporary bitmap before
 * returning.
 */
#include "tests/support/pixels.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "graphics/bitmap.h"
#include "graphics/image_encoders.h"

namespace test_image {

Pixels pixelsOf(graphics::Bitmap& bitmap) {
    if (!bitmap.IsValid()) return {};
    const int width = int(bitmap.GetImageWidth());
    const int height = int(bitmap.GetImageHeight());
    BitmapData locked{};
    // A zero-sized or unlockable bitmap gives an empty result rather than a zero-sized Pixels.
    if (width <= 0 || height <= 0 ||
        !bitmap.BitmapLockBits({0, 0, width, height}, ImageLockModeRead, PixelFormat32bppARGB, locked))
        return {};
    Pixels pixels(width, height);
    // Copied a row at a time because the locked stride may be wider than width * 4; the signed
    // offset also walks a negative stride.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels.at(0, y),
                    static_cast<const std::uint8_t*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride,
                    std::size_t(width) * 4);
    bitmap.BitmapUnlockBits(locked);
    return pixels;
}

bool makeBitmap(const Pixels& pixels, graphics::Bitmap& bitmap) {
    if (pixels.empty() || !bitmap.CreateFromScan0(pixels.width, pixels.height)) return false;
    BitmapData locked{};
    if (!bitmap.BitmapLockBits({0, 0, pixels.width, pixels.height}, ImageLockModeWrite, PixelFormat32bppARGB, locked))
        return false;
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.Scan0) + std::ptrdiff_t(y) * locked.Stride,
                    pixels.argb.data() + std::size_t(y) * pixels.width, std::size_t(pixels.width) * 4);
    // The result is the unlock's, so a failed write-back reports false.
    return bitmap.BitmapUnlockBits(locked);
}

Pixels decodeFile(const std::string& path) {
    graphics::Bitmap bitmap;
    if (!bitmap.CreateBitmapFromFile(path, false)) return {};
    // The copy is taken before disposal, so the returned Pixels owns its words.
    Pixels pixels = pixelsOf(bitmap);
    bitmap.DisposeBitmap();
    return pixels;
}

Pixels decodeBytes(const std::vector<std::uint8_t>& bytes) {
    graphics::Bitmap bitmap;
    if (!bitmap.CreateBitmapFromStream(bytes, false)) return {};
    Pixels pixels = pixelsOf(bitmap);
    bitmap.DisposeBitmap();
    return pixels;
}

bool savePng(const Pixels& pixels, const std::string& path) {
    graphics::Bitmap bitmap;
    // A failed makeBitmap skips saving, and the bitmap is disposed either way.
    const bool saved = makeBitmap(pixels, bitmap) && bitmap.SaveToFile(path, std::string(graphics::kPngFormat));
    bitmap.DisposeBitmap();
    return saved;
}

std::vector<std::uint8_t> encodePng(const Pixels& pixels) {
    graphics::Bitmap bitmap;
    std::vector<std::uint8_t> bytes;
    if (makeBitmap(pixels, bitmap)) bytes = bitmap.SaveToBytes(std::string(graphics::kPngFormat));
    bitmap.DisposeBitmap();
    return bytes;
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file leaves the stream failed, giving an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_image
