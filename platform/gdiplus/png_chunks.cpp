#include "platform/gdiplus/png_chunks.h"

#include <QByteArrayView>
#include <QtEndian>

namespace engine {

namespace {

constexpr qsizetype kSignatureBytes = 8;
// The length and type before each chunk's data, and the CRC after it.
constexpr qsizetype kChunkHeaderBytes = 8, kChunkFrameBytes = 12;

}  // namespace

QByteArray pngChunksForDecoding(const QByteArray& png) {
    static const QByteArray kEnd("\0\0\0\0IEND\xAE\x42\x60\x82", kChunkFrameBytes);
    for (qsizetype at = kSignatureBytes; at + kChunkHeaderBytes <= png.size();) {
        const QByteArrayView type(png.constData() + at + 4, 4);
        const qint64 end = at + kChunkFrameBytes + qint64(qFromBigEndian<quint32>(png.constData() + at));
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
