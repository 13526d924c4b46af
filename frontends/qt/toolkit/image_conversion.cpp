#include "frontends/qt/toolkit/image_conversion.h"

#include <QImage>
#include <cstring>

#include "platform/win32/global_memory.h"

namespace toolkit {

struct DecodedImage {
    QImage image;
};

namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// A 32-bit BI_RGB BMP keeps straight alpha in its fourth byte (as GDI+
// writes pictures with alpha), which Qt's reader drops; the picture with
// its alpha, or a null image when the file has none (all fourth bytes 0,
// as older writers leave them) or is not such a BMP.
QImage bmpWithAlpha(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    const std::uint32_t offBits = read32(bytes, 10);
    const std::uint32_t headerSize = read32(bytes, 14);
    const auto width = static_cast<std::int32_t>(read32(bytes, 18));
    const auto height = static_cast<std::int32_t>(read32(bytes, 22));
    const std::uint32_t bitsAndPlanes = read32(bytes, 26);
    const std::uint32_t compression = read32(bytes, 30);
    if (headerSize < 40 || (bitsAndPlanes >> 16) != 32 || compression != BI_RGB || width <= 0 || height == 0 ||
        width > 65535 || height > 65535 || height < -65535)
        return {};
    const int rows = height < 0 ? -height : height;
    const std::size_t stride = std::size_t(width) * 4;
    if (offBits > bytes.size() || (bytes.size() - offBits) / stride < std::size_t(rows)) return {};
    QImage image(width, rows, QImage::Format_ARGB32);
    if (image.isNull()) return {};
    // Blue, green, red, alpha bytes are a QRgb in memory on this
    // little-endian machine: each row is copied whole.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    std::uint32_t alphaSeen = 0, alphaAll = 0xff000000u;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* in = bytes.data() + offBits + stride * std::size_t(height > 0 ? rows - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memcpy(out, in, stride);
        for (int x = 0; x < width; ++x) {
            alphaSeen |= out[x];
            alphaAll &= out[x];
        }
    }
    const bool anyAlpha = (alphaSeen >> 24) != 0;
    // All opaque: the same pixels as RGB32, which the block copies without
    // composing.
    if (alphaAll >= 0xff000000u) image.reinterpretAsFormat(QImage::Format_RGB32);
    const auto perMetreX = static_cast<std::int32_t>(read32(bytes, 38));
    const auto perMetreY = static_cast<std::int32_t>(read32(bytes, 42));
    if (perMetreX > 0 && perMetreY > 0) {
        image.setDotsPerMeterX(perMetreX);
        image.setDotsPerMeterY(perMetreY);
    }
    return anyAlpha ? image : QImage();
}

}  // namespace

bool decodeImageFromBytes(DecodedImage*& cell, const std::vector<std::uint8_t>& bytes, int format) {
    if (!cell) cell = new DecodedImage;
    if (bytes.size() <= 32 || format != 0) return false;
    QImage decoded = bmpWithAlpha(bytes);
    if (decoded.isNull()) decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (decoded.isNull()) return false;
    cell->image = decoded;
    return true;
}

namespace {

std::size_t paddedRow(int width, int bits) {
    return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
}

}  // namespace

HGLOBAL copyImageToGlobal(const DecodedImage* cell) {
    if (!cell || cell->image.isNull()) return nullptr;
    QImage source = cell->image;
    const bool indexed = source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono ||
                         source.format() == QImage::Format_MonoLSB;
    if (indexed) {
        source = source.convertToFormat(QImage::Format_Indexed8);
    } else if (source.format() != QImage::Format_ARGB32 && source.format() != QImage::Format_RGB32 &&
               source.format() != QImage::Format_ARGB32_Premultiplied) {
        // 24 bits, no alpha: the rows below compose what has alpha onto white.
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    }
    const int width = source.width();
    const int height = source.height();
    const int bits = indexed ? 8 : 24;
    const DWORD colours = indexed ? static_cast<DWORD>(source.colorCount()) : 0;
    const std::size_t row = paddedRow(width, bits);
    const std::size_t total = sizeof(BITMAPINFOHEADER) + std::size_t{4} * colours +
                              row * static_cast<std::size_t>(height);

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
    if (!block) return nullptr;
    auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // positive: rows bottom-up
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(row * static_cast<std::size_t>(height));
    // The image's resolution (a scaled diagram's N × 96 dpi), else 96 dpi.
    info.biXPelsPerMeter = source.dotsPerMeterX() > 0 ? source.dotsPerMeterX() : 3780;
    info.biYPelsPerMeter = source.dotsPerMeterY() > 0 ? source.dotsPerMeterY() : 3780;
    info.biClrUsed = colours;
    std::memcpy(out, &info, sizeof info);
    std::uint8_t* pixels = out + sizeof info;
    for (DWORD i = 0; i < colours; ++i) {
        QRgb c = source.color(static_cast<int>(i));
        RGBQUAD quad{static_cast<BYTE>(qBlue(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qRed(c)), 0};
        std::memcpy(pixels, &quad, sizeof quad);
        pixels += sizeof quad;
    }
    for (int y = 0; y < height; ++y) {
        const uchar* line = source.constScanLine(height - 1 - y);
        std::uint8_t* target = pixels + row * static_cast<std::size_t>(y);
        if (indexed) {
            std::memcpy(target, line, static_cast<std::size_t>(width));
        } else {
            const auto* argb = reinterpret_cast<const QRgb*>(line);
            const QImage::Format format = source.format();
            QRgb opaque = 0xff000000u;
            if (format != QImage::Format_RGB32)
                for (int x = 0; x < width; ++x) opaque &= argb[x];
            if (opaque >= 0xff000000u) {  // RGB32 keeps 0xff in the alpha byte
                // A QRgb is blue, green, red, alpha in memory: its first
                // three bytes are the DIB's pixel.
                // four bytes at a time, each store's fourth overwritten by
                // the next pixel's first; the row's last pixel takes three.
                for (int x = 0; x + 1 < width; ++x) std::memcpy(target + std::ptrdiff_t{3} * x, argb + x, 4);
                std::memcpy(target + std::ptrdiff_t{3} * (width - 1), argb + width - 1, 3);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                // Onto white as a painter composes it: premultiplied colour
                // plus white's share, 255 - alpha, in each channel.
                const QRgb pixel = format == QImage::Format_ARGB32 ? qPremultiply(argb[x]) : argb[x];
                const int white = 255 - qAlpha(pixel);
                std::uint8_t* out = target + std::ptrdiff_t{3} * x;
                out[0] = static_cast<std::uint8_t>(qBlue(pixel) + white);
                out[1] = static_cast<std::uint8_t>(qGreen(pixel) + white);
                out[2] = static_cast<std::uint8_t>(qRed(pixel) + white);
            }
        }
    }
    GlobalUnlock(block);
    return block;
}

void freeImage(DecodedImage*& cell) {
    delete cell;
    cell = nullptr;
}

}  // namespace toolkit
