// The paint target over this build's device contexts, which paint on a
// pixel surface that they borrow.
#include "tests/support/paint_target.h"

#include "platform/win32/device_context.h"

namespace test_dc {

// Owns the pixel words; surface points into them, and both the target's DC and any window borrow
// surface, so the vector must keep its size while they live.
struct PaintTarget::Store {
    std::vector<std::uint32_t> pixels;
    PaintSurface surface;
    HDC dc = nullptr;
    HWND window = nullptr;
};

PaintTarget::PaintTarget(int width, int height, Kind kind) : store(std::make_unique<Store>()) {
    const bool opaque = kind == Kind::Opaque;
    // Opaque targets start black with full alpha, premultiplied ones fully transparent; the
    // surface's stride is 4 bytes a pixel with no padding.
    store->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), opaque ? 0xFF000000u : 0u);
    store->surface = {store->pixels.data(), width, height, 4 * width,
                      opaque ? SurfaceFormat::Rgb32 : SurfaceFormat::Argb32Premultiplied};
    store->dc = createImageDC(&store->surface);
}

PaintTarget::~PaintTarget() {
    // The window is unregistered before the DC goes, while the surface that both borrow still
    // exists.
    closeWindow();
    destroyImageDC(store->dc);
}

int PaintTarget::width() const {
    return store->surface.width;
}
int PaintTarget::height() const {
    return store->surface.height;
}
HDC PaintTarget::dc() const {
    return store->dc;
}

HDC PaintTarget::endedDC() {
    HDC ended = createImageDC(&store->surface);
    destroyImageDC(ended);
    return ended;
}

std::uint32_t PaintTarget::pixel(int x, int y) const {
    const std::uint32_t word = store->surface.row(y)[x];
    // Rgb32 storage ignores the top byte, so reads force it: a stored 0x00123456 reads as
    // 0xFF123456.
    return store->surface.format == SurfaceFormat::Rgb32 ? word | 0xFF000000u : word;
}

void PaintTarget::setPixel(int x, int y, std::uint32_t word) {
    store->surface.row(y)[x] = word;
}

void PaintTarget::fill(std::uint32_t word) {
    store->pixels.assign(store->pixels.size(), word);
}

std::vector<std::uint32_t> PaintTarget::words() const {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) all.push_back(pixel(x, y));
    return all;
}

HWND PaintTarget::openWindow(Released released, void* context) {
    // Any earlier window is unregistered first, keeping one window per target.
    closeWindow();
    store->window = registerWindow(&store->surface, released, context);
    return store->window;
}

void PaintTarget::detachWindow() {
    // The window stays registered, and closeWindow still unregisters it.
    setWindowPaintTarget(store->window, nullptr);
}

void PaintTarget::closeWindow() {
    if (store->window) unregisterWindow(store->window);
    store->window = nullptr;
}

}  // namespace test_dc
