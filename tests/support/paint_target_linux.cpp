// The paint target over this build's device contexts, which paint on a
// QImage that they borrow.
#include "tests/support/paint_target.h"

#include <QImage>

#include <cstring>

#include "platform/win32/device_context.h"

namespace test_dc {

struct PaintTarget::Store {
    QImage image;
    HDC dc = nullptr;
    HWND window = nullptr;
};

PaintTarget::PaintTarget(int width, int height, Kind kind) : store(std::make_unique<Store>()) {
    store->image = QImage(width, height, kind == Kind::Opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    store->image.fill(kind == Kind::Opaque ? 0xFF000000u : 0u);
    store->dc = createImageDC(&store->image);
}

PaintTarget::~PaintTarget() {
    closeWindow();
    destroyImageDC(store->dc);
}

int PaintTarget::width() const { return store->image.width(); }
int PaintTarget::height() const { return store->image.height(); }
HDC PaintTarget::dc() const { return store->dc; }

HDC PaintTarget::endedDC() {
    HDC ended = createImageDC(&store->image);
    destroyImageDC(ended);
    return ended;
}

std::uint32_t PaintTarget::pixel(int x, int y) const {
    const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(store->image.constScanLine(y))[x];
    return store->image.format() == QImage::Format_RGB32 ? word | 0xFF000000u : word;
}

void PaintTarget::setPixel(int x, int y, std::uint32_t word) {
    reinterpret_cast<std::uint32_t*>(store->image.scanLine(y))[x] = word;
}

void PaintTarget::fill(std::uint32_t word) { store->image.fill(word); }

std::vector<std::uint32_t> PaintTarget::words() const {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) all.push_back(pixel(x, y));
    return all;
}

HWND PaintTarget::openWindow(Released released, void* context) {
    closeWindow();
    store->window = registerWindow(&store->image, released, context);
    return store->window;
}

void PaintTarget::detachWindow() { setWindowPaintTarget(store->window, nullptr); }

void PaintTarget::closeWindow() {
    if (store->window) unregisterWindow(store->window);
    store->window = nullptr;
}

}  // namespace test_dc
