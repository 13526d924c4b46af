// Bitmaps decoded from files and streams. The format is recognised from the
// first bytes, never from a file name; Qt's image readers do the decoding and
// the result is stored as the pixel format GDI+ gives such a file.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gdiplus/api/image.h"
#include "platform/gdiplus/image_pixels.h"
#include "platform/gdiplus/objects/image.h"
#include "platform/gdiplus/png_chunks.h"
#include "platform/gdiplus/status.h"

using namespace engine;

namespace {

struct FileKind {
    const char* reader;  // Qt's name of the format
    GUID rawFormat;
};

// The kind of image the bytes hold, from their signature; null for none.
const FileKind* recognise(const QByteArray& bytes) {
    static const FileKind png{"png", ImageFormatPNG}, bmp{"bmp", ImageFormatBMP}, jpeg{"jpeg", ImageFormatJPEG},
        gif{"gif", ImageFormatGIF}, tiff{"tiff", ImageFormatTIFF}, ico{"ico", ImageFormatIcon};
    auto startsWith = [&bytes](const char* signature, int length) {
        return bytes.size() >= length &&
               std::memcmp(bytes.constData(), signature, static_cast<std::size_t>(length)) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n", 8)) return &png;
    if (startsWith("BM", 2) && bytes.size() >= 26) return &bmp;
    if (startsWith("\xFF\xD8\xFF", 3)) return &jpeg;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return &gif;
    // The signatures' NULs are meant: their length is passed with them.
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4)) return &tiff;
    // NOLINTNEXTLINE(bugprone-string-literal-with-embedded-nul)
    if (startsWith("\0\0\1\0", 4) && bytes.size() >= 6 && (bytes[4] || bytes[5])) return &ico;
    return nullptr;
}

// Bits per pixel that the file itself states, where that decides the format
// (BMP and PNG); 0 when the file does not say.
int statedDepth(const QByteArray& bytes, const FileKind& kind) {
    auto u8 = [&bytes](int at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0; };
    if (kind.rawFormat == ImageFormatBMP) {
        const unsigned headerSize = u8(14) | (u8(15) << 8);
        return headerSize == 12 ? (u8(24) | (u8(25) << 8)) : (u8(28) | (u8(29) << 8));
    }
    if (kind.rawFormat == ImageFormatPNG && u8(25) == 3) return u8(24);  // palette image: its index depth
    return 0;
}

PixelFormat formatFor(const QImage& image, const FileKind& kind, int depth) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
        if (depth == 1) return PixelFormat1bppIndexed;
        if (depth == 2 || depth == 4) return PixelFormat4bppIndexed;
        return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale8: return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64: return PixelFormat48bppRGB;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied: return PixelFormat64bppARGB;
    case QImage::Format_RGB16: return PixelFormat16bppRGB565;
    case QImage::Format_RGB555: return depth == 16 ? PixelFormat16bppRGB555 : PixelFormat24bppRGB;
    default: break;
    }
    if (image.hasAlphaChannel()) return PixelFormat32bppARGB;
    if (kind.rawFormat == ImageFormatBMP) {
        if (depth == 32) return PixelFormat32bppRGB;
        if (depth == 16) return PixelFormat16bppRGB555;
    }
    return PixelFormat24bppRGB;
}

std::vector<ARGB> grayRamp() {
    std::vector<ARGB> palette(256);
    for (unsigned v = 0; v < 256; ++v) palette[v] = 0xFF000000 | (v << 16) | (v << 8) | v;
    return palette;
}

// One decoded frame in the storage of `format`, and the palette it uses.
QImage storeFrame(const QImage& frame, PixelFormat format, std::vector<ARGB>& palette) {
    if (isIndexed(format)) {
        QImage indexed = frame;
        if (frame.format() == QImage::Format_Grayscale8) {
            palette = grayRamp();
            indexed = frame.convertToFormat(QImage::Format_Indexed8, QList<QRgb>(palette.begin(), palette.end()));
        } else if (frame.format() != QImage::Format_Indexed8) {
            indexed = frame.convertToFormat(QImage::Format_Indexed8);
        }
        QList<QRgb> table = indexed.colorTable();
        palette.assign(table.begin(), table.end());
        return indexed;
    }
    palette.clear();
    return convertForStorage(frame, format, palette);
}

// What decoding one file may take: its frames' pixels at 32 bits, all
// frames together (documented with GdipCreateBitmapFromFile). A file states
// its frame sizes up front, so one that claims more is refused before any
// frame is decoded.
constexpr qint64 kDecodeBudget = qint64(256) << 20;

qint64 decodedBytes(QSize size) {
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

// Qt's TIFF reader has libtiff premultiply colours whose alpha is marked
// unassociated, which loses their exact values. Such alpha is straight
// already, which is how the reader takes alpha of unspecified kind: the
// copy of the file it reads marks it so.
QByteArray withStraightTiffAlpha(const QByteArray& bytes) {
    const bool little = bytes.startsWith("II");
    auto u16 = [&](qsizetype at) -> unsigned {
        if (at < 0 || at + 2 > bytes.size()) return 0;
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
        return little ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
    };
    auto u32 = [&](qsizetype at) -> std::uint32_t {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    QByteArray out = bytes;
    std::uint32_t ifd = u32(4);
    for (int page = 0; ifd >= 8 && ifd < std::uint32_t(bytes.size()) && page < 10000; ++page) {
        const unsigned entries = u16(ifd);
        for (unsigned e = 0; e < entries; ++e) {
            const qsizetype at = qsizetype(ifd) + 2 + 12 * qsizetype(e);
            // ExtraSamples, one SHORT value: 2 is unassociated alpha.
            if (u16(at) == 338 && u16(at + 2) == 3 && u32(at + 4) == 1 && u16(at + 8) == 2)
                out[at + (little ? 8 : 9)] = 0;
        }
        ifd = u32(qsizetype(ifd) + 2 + 12 * qsizetype(entries));
    }
    return out;
}

// Qt reads a 32-bit BMP without bit fields as opaque; its fourth bytes are
// alpha when any of them is set (as a 32-bit image with alpha is saved).
QImage withBmpAlpha(const QImage& frame, const QByteArray& bytes) {
    auto u32 = [&](qsizetype at) -> std::uint32_t {
        if (at < 0 || at + 4 > bytes.size()) return 0;
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
        return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
    };
    const std::uint32_t headerSize = u32(14), offBits = u32(10);
    const auto width = static_cast<std::int32_t>(u32(18)), height = static_cast<std::int32_t>(u32(22));
    if (headerSize < 40 || (u32(28) & 0xFFFF) != 32 || u32(30) != 0 || width != frame.width() ||
        std::abs(qint64(height)) != frame.height())
        return frame;
    const qsizetype stride = qsizetype(width) * 4;
    if (std::uint64_t(offBits) + std::uint64_t(stride) * std::uint64_t(frame.height()) > std::uint64_t(bytes.size()))
        return frame;
    const auto* rows = reinterpret_cast<const uchar*>(bytes.constData() + offBits);
    auto rowOf = [&](int y) { return rows + stride * (height < 0 ? y : frame.height() - 1 - y); };
    bool anyAlpha = false;
    for (int y = 0; y < frame.height() && !anyAlpha; ++y)
        for (int x = 0; x < width && !anyAlpha; ++x) anyAlpha = rowOf(y)[4 * x + 3] != 0;
    if (!anyAlpha) return frame;
    QImage argb(frame.size(), QImage::Format_ARGB32);
    if (argb.isNull()) return frame;
    argb.setDotsPerMeterX(frame.dotsPerMeterX());
    argb.setDotsPerMeterY(frame.dotsPerMeterY());
    for (int y = 0; y < frame.height(); ++y) std::memcpy(argb.scanLine(y), rowOf(y), std::size_t(stride));
    return argb;
}

GpStatus decode(const QByteArray& bytes, GpBitmap** bitmap) {
    const FileKind* kind = recognise(bytes);
    GP_CHECK(kind, UnknownImageFormat);
    QBuffer buffer;
    if (kind->rawFormat == ImageFormatTIFF)
        buffer.setData(withStraightTiffAlpha(bytes));
    else if (kind->rawFormat == ImageFormatPNG)
        buffer.setData(pngChunksForDecoding(bytes));
    else
        buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, kind->reader);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(false);

    // Animation frames and document pages; an icon gives only its first image.
    const bool manyFrames = kind->rawFormat == ImageFormatGIF || kind->rawFormat == ImageFormatTIFF;
    std::vector<QImage> frames;
    std::vector<std::int32_t> delays;  // hundredths of a second
    const int count = manyFrames ? reader.imageCount() : 1;
    reader.setAllocationLimit(int(kDecodeBudget >> 20));
    // Every frame is stored at the first one's size.
    const qint64 frameBytes = decodedBytes(reader.size());
    GP_CHECK(frameBytes <= kDecodeBudget && frameBytes * std::max(count, 1) <= kDecodeBudget, OutOfMemory);
    qint64 spent = 0;
    for (int i = 0; count <= 0 || i < count; ++i) {
        if (i > 0 && kind->rawFormat == ImageFormatTIFF && !reader.jumpToImage(i)) break;
        const qint64 next = i == 0 ? decodedBytes(reader.size()) : decodedBytes(frames.front().size());
        GP_CHECK(spent + next <= kDecodeBudget, OutOfMemory);
        QImage frame = reader.read();
        if (frame.isNull()) break;
        spent += std::max(decodedBytes(frame.size()), i == 0 ? 0 : decodedBytes(frames.front().size()));
        if (kind->rawFormat == ImageFormatBMP) frame = withBmpAlpha(frame, bytes);
        frames.push_back(frame);
        delays.push_back(static_cast<std::int32_t>(std::max(0, reader.nextImageDelay()) / 10));
        if (!manyFrames || frames.size() >= 10000) break;
    }
    GP_CHECK_ARG(!frames.empty());

    auto b = std::make_unique<GpBitmap>();
    const QImage& first = frames.front();
    // Every GIF frame is 8-bit indexed, whatever the reader made of it.
    b->format = kind->rawFormat == ImageFormatGIF ? PixelFormat8bppIndexed
                                                  : formatFor(first, *kind, statedDepth(bytes, *kind));
    b->rawFormat = kind->rawFormat;
    b->frameDimension = kind->rawFormat == ImageFormatGIF ? FrameDimensionTime : FrameDimensionPage;
    b->flags = ImageFlagsHasRealPixelSize | ImageFlagsReadOnly |
               (first.isGrayscale() ? ImageFlagsColorSpaceGRAY : ImageFlagsColorSpaceRGB);
    if (first.dotsPerMeterX() > 0 && first.dotsPerMeterY() > 0) {
        b->dpiX = static_cast<REAL>(first.dotsPerMeterX() * 0.0254);
        b->dpiY = static_cast<REAL>(first.dotsPerMeterY() * 0.0254);
    }

    std::vector<ARGB> palette;
    std::vector<QImage> stored;
    for (const QImage& frame : frames) {
        std::vector<ARGB> framePalette;
        QImage s = storeFrame(frame.size() == first.size() ? frame : frame.scaled(first.size()), b->format,
                              framePalette);
        GP_CHECK(!s.isNull(), OutOfMemory);
        if (stored.empty()) palette = framePalette;
        stored.push_back(std::move(s));
    }
    b->pixels = stored.front();
    if (isIndexed(b->format)) {
        b->palette = std::move(palette);
        for (ARGB c : b->palette)
            if ((c >> 24) != 0xFF) b->paletteFlags |= PaletteFlagsHasAlpha;
        if (first.format() == QImage::Format_Grayscale8) b->paletteFlags |= PaletteFlagsGrayScale;
    }
    if (stored.size() > 1) b->frames = std::move(stored);

    if (kind->rawFormat == ImageFormatGIF) {
        std::vector<std::uint8_t> value(delays.size() * 4);
        std::memcpy(value.data(), delays.data(), value.size());
        b->properties.push_back({PropertyTagFrameDelay, PropertyTagTypeLong, std::move(value)});
        // Qt counts -1 for an endless loop, which the property writes as 0.
        const int loops = reader.loopCount();
        const auto loopValue = static_cast<std::uint16_t>(loops < 0 ? 0 : loops);
        std::vector<std::uint8_t> loop(2);
        std::memcpy(loop.data(), &loopValue, 2);
        b->properties.push_back({PropertyTagLoopCount, PropertyTagTypeShort, std::move(loop)});
    }
    *bitmap = b.release();
    return Ok;
}

// What may be read of an encoded image: the decoded budget and a little
// over (headers, palettes, metadata), so that any image that may be decoded
// can be read, and an endless or huge input is refused before it is held.
constexpr qint64 kInputBudget = kDecodeBudget + (qint64(1) << 20);

GpStatus decodeFile(const WCHAR* filename, GpBitmap** bitmap) {
    GP_CHECK_ARG(filename && bitmap);
    const QString path = QString::fromUtf16(filename);
    GP_CHECK_ARG(!path.isEmpty());
    // Non-blocking, so that a pipe with no writer is looked at, not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR || errno == EISDIR ? FileNotFound : AccessDenied);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    GP_CHECK(::fstat(fd, &info) == 0, AccessDenied);
    GP_CHECK(!S_ISDIR(info.st_mode), FileNotFound);
    // A pipe or device has no end to read to: it is no image file.
    GP_CHECK(S_ISREG(info.st_mode), AccessDenied);
    GP_CHECK(info.st_size <= kInputBudget, OutOfMemory);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // Read to the end, and never past the budget should the file grow meanwhile.
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        GP_CHECK(got >= 0, Win32Error);
        if (got == 0) break;
        GP_CHECK(bytes.size() + got <= kInputBudget, OutOfMemory);
        bytes.append(chunk, qsizetype(got));
    }
    return decode(bytes, bitmap);
}

GpStatus decodeStream(IStream* stream, GpBitmap** bitmap) {
    GP_CHECK_ARG(stream && bitmap);
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        ULONG got = 0;
        HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
        GP_CHECK(SUCCEEDED(hr), Win32Error);
        if (got == 0) break;
        // A stream states no size that can be trusted: stop at the budget.
        GP_CHECK(bytes.size() + qsizetype(got) <= kInputBudget, OutOfMemory);
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return decode(bytes, bitmap);
}

}  // namespace

GpStatus WINGDIPAPI GdipCreateBitmapFromFile(GDIPCONST WCHAR* filename, GpBitmap** bitmap) {
    return decodeFile(filename, bitmap);
}

GpStatus WINGDIPAPI GdipCreateBitmapFromFileICM(GDIPCONST WCHAR* filename, GpBitmap** bitmap) {
    return decodeFile(filename, bitmap);
}

GpStatus WINGDIPAPI GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
    return decodeStream(stream, bitmap);
}

GpStatus WINGDIPAPI GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) {
    return decodeStream(stream, bitmap);
}
