#include "frontends/qt/toolkit/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/win32/global_memory.h"

namespace {

bool isOpen = false;
HGLOBAL ownedBlock = nullptr;  // the CF_DIB block the clipboard holds
bool pending = false;          // set since the last publication

const QString kBmp = QStringLiteral("image/bmp");
const QString kPng = QStringLiteral("image/png");
const QString kImage = QStringLiteral("application/x-qt-image");

// The BMP file that a packed DIB stands for: a file header in front, then
// the block's bytes copied once. Empty when the block is no packed DIB.
QByteArray bmpFileFromDib(const void* dib, std::size_t size) {
    BITMAPINFOHEADER info;
    if (size < sizeof info || size > std::size_t(std::numeric_limits<qsizetype>::max()) - 14) return {};
    std::memcpy(&info, dib, sizeof info);
    if (info.biSize < sizeof info || info.biSize > size) return {};
    DWORD colours = info.biClrUsed ? info.biClrUsed : (info.biBitCount <= 8 ? 1u << info.biBitCount : 0u);
    DWORD masks = info.biCompression == BI_BITFIELDS && info.biSize == sizeof info ? 12 : 0;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = static_cast<DWORD>(sizeof file + size);
    file.bfOffBits = static_cast<DWORD>(sizeof file + info.biSize + masks + 4 * colours);
    QByteArray out(static_cast<qsizetype>(sizeof file + size), Qt::Uninitialized);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, dib, size);
    return out;
}

// The pixels of a BMP file whose block is 24-bit BI_RGB (what the image
// conversion makes), read straight from its rows; other blocks go through
// Qt's BMP reader.
QImage imageFromBmpFile(const QByteArray& bmp) {
    BITMAPINFOHEADER info;
    constexpr qsizetype kFileHeader = 14;
    std::memcpy(&info, bmp.constData() + kFileHeader, sizeof info);
    if (info.biSize == sizeof info && info.biBitCount == 24 && info.biCompression == BI_RGB && info.biPlanes == 1 &&
        info.biWidth > 0 && info.biHeight != 0 && info.biWidth <= 65535 && info.biHeight <= 65535 &&
        info.biHeight >= -65535) {
        const int width = info.biWidth;
        const int height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
        const qsizetype row = ((qsizetype(width) * 24 + 31) / 32) * 4;
        const qsizetype offset = kFileHeader + qsizetype(sizeof info);
        if ((bmp.size() - offset) / row >= height) {
            const QImage rows(reinterpret_cast<const uchar*>(bmp.constData()) + offset, width, height, row,
                              QImage::Format_BGR888);
            // Bottom-up rows: mirroring makes the one copy the image owns.
            return info.biHeight > 0 ? rows.mirrored() : rows.copy();
        }
    }
    return QImage::fromData(bmp, "BMP");
}

// What the clipboard offers for one CF_DIB block: the block as a BMP file,
// and the image and a PNG of it made only when a program asks for them
// (a paste takes one form; making the others costs more than the copy).
class DibMimeData : public QMimeData {
public:
    explicit DibMimeData(QByteArray bmp) : bmp(std::move(bmp)) {}

    QStringList formats() const override { return {kBmp, kPng, kImage}; }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    // Bytes for the file forms, whatever type was asked: Qt converts from them.
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType == kBmp) return bmp;
        if (mimeType != kImage && mimeType != kPng) return {};
        if (image.isNull()) image = imageFromBmpFile(bmp);
        if (image.isNull()) return {};
        if (mimeType == kImage) return image;
        if (png.isEmpty()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        return png;
    }

private:
    const QByteArray bmp;
    mutable QImage image;
    mutable QByteArray png;
};

void publish() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    if (!ownedBlock) {
        clipboard->clear();
        return;
    }
    const void* bytes = GlobalLock(ownedBlock);
    if (!bytes) return;
    QByteArray bmp = bmpFileFromDib(bytes, GlobalSize(ownedBlock));
    GlobalUnlock(ownedBlock);
    if (bmp.isEmpty()) {
        clipboard->clear();
        return;
    }
    clipboard->setMimeData(new DibMimeData(std::move(bmp)));
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND) {
    if (isOpen) return FALSE;
    isOpen = true;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    if (!isOpen) return FALSE;
    if (ownedBlock) GlobalFree(ownedBlock);
    ownedBlock = nullptr;
    pending = true;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    auto block = static_cast<HGLOBAL>(data);
    if (!isOpen || format != CF_DIB || GlobalSize(block) < sizeof(BITMAPINFOHEADER)) return nullptr;
    if (ownedBlock && ownedBlock != block) GlobalFree(ownedBlock);
    ownedBlock = block;
    pending = true;
    return data;
}

BOOL WINAPI CloseClipboard() {
    if (!isOpen) return FALSE;
    isOpen = false;
    if (pending) publish();
    pending = false;
    return TRUE;
}
