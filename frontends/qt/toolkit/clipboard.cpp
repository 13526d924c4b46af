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
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/global_memory.h"

namespace {

// The CF_DIB block the clipboard holds, shared with the forms published
// from it, which read it when a program pastes: it is freed once it is
// emptied from the clipboard and no published form needs it any more.
using Block = std::shared_ptr<HGLOBAL__>;

bool isOpen = false;
Block ownedBlock;
// Blocks of registered formats, by the MIME type they are offered under.
std::map<QString, Block> namedBlocks;
bool pending = false;  // set since the last publication

// Registered format names; format 0xC000 + i is names[i].
std::vector<std::string>& registeredNames() {
    static std::vector<std::string> names;
    return names;
}
constexpr UINT kFirstRegistered = 0xC000;

Block ownBlock(HGLOBAL block) {
    return Block(block, [](HGLOBAL b) { GlobalFree(b); });
}

const QString kBmp = QStringLiteral("image/bmp");
const QString kPng = QStringLiteral("image/png");
const QString kImage = QStringLiteral("application/x-qt-image");

// The file header that makes a packed DIB of `size` bytes a BMP file;
// empty when the block is no packed DIB.
QByteArray bmpFileHeader(const void* dib, std::size_t size) {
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
    return QByteArray(reinterpret_cast<const char*>(&file), sizeof file);
}

// The BMP file that a packed DIB stands for: the file header, then the
// block's bytes. Empty when the block is no packed DIB.
QByteArray bmpFileFromDib(const void* dib, std::size_t size) {
    const QByteArray header = bmpFileHeader(dib, size);
    if (header.isEmpty()) return {};
    QByteArray out(header.size() + static_cast<qsizetype>(size), Qt::Uninitialized);
    std::memcpy(out.data(), header.constData(), static_cast<std::size_t>(header.size()));
    std::memcpy(out.data() + header.size(), dib, size);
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
            QImage image = info.biHeight > 0 ? rows.mirrored() : rows.copy();
            // The resolution goes on to the PNG form, so that a scaled
            // picture is pasted at its unscaled size.
            if (info.biXPelsPerMeter > 0 && info.biYPelsPerMeter > 0) {
                image.setDotsPerMeterX(info.biXPelsPerMeter);
                image.setDotsPerMeterY(info.biYPelsPerMeter);
            }
            return image;
        }
    }
    return QImage::fromData(bmp, "BMP");
}

// Whether `block` starts with a header that makes it a packed DIB.
bool isPackedDib(const Block& block) {
    const void* bytes = GlobalLock(block.get());
    if (!bytes) return false;
    const bool valid = !bmpFileHeader(bytes, GlobalSize(block.get())).isEmpty();
    GlobalUnlock(block.get());
    return valid;
}

// The bytes of a block.
QByteArray blockBytes(const Block& block) {
    const void* bytes = GlobalLock(block.get());
    if (!bytes) return {};
    const std::size_t size = GlobalSize(block.get());
    QByteArray out = size <= std::size_t(std::numeric_limits<qsizetype>::max())
                         ? QByteArray(static_cast<const char*>(bytes), qsizetype(size))
                         : QByteArray();
    GlobalUnlock(block.get());
    return out;
}

// What the clipboard offers: for a CF_DIB block, the block as a BMP file,
// as an image and as a PNG, each made from the block only when a program
// asks for it (a paste takes one form, and the copy stays as cheap as
// handing over the block); the registered formats' blocks as they are.
class DibMimeData : public QMimeData {
public:
    DibMimeData(Block block, std::map<QString, Block> named) : block(std::move(block)), named(std::move(named)) {}

    QStringList formats() const override {
        QStringList all;
        if (block) all = QStringList{kBmp, kPng, kImage};
        for (const auto& entry : named) all.append(entry.first);
        return all;
    }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    // Bytes for the file forms, whatever type was asked: Qt converts from them.
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (const auto found = named.find(mimeType); found != named.end()) return blockBytes(found->second);
        if (!block || (mimeType != kBmp && mimeType != kImage && mimeType != kPng)) return {};
        if (bmp.isEmpty()) {
            const void* bytes = GlobalLock(block.get());
            if (!bytes) return {};
            bmp = bmpFileFromDib(bytes, GlobalSize(block.get()));
            GlobalUnlock(block.get());
        }
        if (mimeType == kBmp) return bmp;
        if (image.isNull() && !bmp.isEmpty()) image = imageFromBmpFile(bmp);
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
    const Block block;  // null when no CF_DIB was set
    const std::map<QString, Block> named;
    mutable QByteArray bmp;
    mutable QImage image;
    mutable QByteArray png;
};

void publish() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    // Replacing what Qt holds drops the earlier forms and, with them, an
    // emptied block.
    Block dib = ownedBlock && isPackedDib(ownedBlock) ? ownedBlock : Block();
    if (!dib && namedBlocks.empty()) {
        clipboard->clear();
        return;
    }
    clipboard->setMimeData(new DibMimeData(std::move(dib), namedBlocks));
}

// The clipboard's share of `block`: one block is owned (and freed) once,
// whichever formats it was handed for.
Block heldOrOwned(HGLOBAL block) {
    if (ownedBlock.get() == block) return ownedBlock;
    for (const auto& entry : namedBlocks)
        if (entry.second.get() == block) return entry.second;
    return ownBlock(block);
}

}  // namespace

UINT WINAPI RegisterClipboardFormatA(LPCSTR name) {
    if (!name || !*name) return 0;
    std::vector<std::string>& names = registeredNames();
    std::size_t i = 0;
    while (i < names.size() && names[i] != name) ++i;
    if (i == names.size()) names.emplace_back(name);
    return kFirstRegistered + UINT(i);
}

BOOL WINAPI OpenClipboard(HWND) {
    if (isOpen) return FALSE;
    isOpen = true;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    if (!isOpen) return FALSE;
    ownedBlock.reset();
    namedBlocks.clear();
    pending = true;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    auto block = static_cast<HGLOBAL>(data);
    if (!isOpen) return nullptr;
    if (format == CF_DIB) {
        if (GlobalSize(block) < sizeof(BITMAPINFOHEADER)) return nullptr;
        ownedBlock = heldOrOwned(block);
        pending = true;
        return data;
    }
    const std::vector<std::string>& names = registeredNames();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size()) return nullptr;
    const std::string& name = names[format - kFirstRegistered];
    if (name.find('/') == std::string::npos || GlobalSize(block) == 0) return nullptr;
    namedBlocks[QString::fromStdString(name)] = heldOrOwned(block);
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
