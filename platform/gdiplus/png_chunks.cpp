#include "platform/gdiplus/png_chunks.h"

#include <QByteArrayView>
#include <cstdint>

namespace engine {

namespace {

constexpr qsizetype kSignatureBytes = 8;
// The length and type before each chunk's data, and the CRC after it.
constexpr qsizetype kChunkHeaderBytes = 8, kChunkFrameBytes = 12;

std::uint32_t bigEndian32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

QByteArray pngChunksForDecoding(const QByteArray& png) {
    static const QByteArray kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", kChunkFrameBytes);
    for (qsizetype at = kSignatureBytes; at + kChunkHeaderBytes <= png.size();) {
        const QByteArrayView type(png.constData() + at + 4, 4);
        const qint64 end = at + kChunkFrameBytes + qint64(bigEndian32(png, at));
        if (type == QByteArrayView("IEND", 4)) break;
        if (end > png.size()) {
            // Rows are inflated as they are read: cut-off picture data costs
            // no more than the bytes there are.
            if (type == QByteArrayView("IDAT", 4)) break;
            return png.left(at) + kEnd;
        }
        at = qsizetype(end);
    }
    return png;
}

}  // namespace engine
