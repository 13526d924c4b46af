/*
 * Keeps a locked registry of live device contexts and window handles, and each handle-taking entry
 * point checks membership there before it touches the record behind a handle. Image DCs hold a
 * borrowed surface directly, while window DCs reach their surface through the window record every
 * time resolveDevice runs, so setWindowPaintTarget also affects DCs already handed out.
 * unregisterWindow detaches such DCs instead of freeing them, and ReleaseDC runs the window's
 * drawn callback only after dropping the lock. Conversion between straight and premultiplied
 * pixels also lives here, for the blit and pixel code.
 */
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/win32/device_record.h"

// The record behind a window handle. registerWindow sets only the first three fields, so dpi
// starts at 96, the same value GetDeviceCaps reports for image DCs.
struct HWND__ {
    PaintSurface* target = nullptr;
    WindowDrawnCallback drawn = nullptr;
    void* context = nullptr;
    int dpi = 96;
};

namespace {

// One mutex guards both sets. Membership is the only test of whether a handle is live, so a
// pointer that is no longer in a set is refused before it is dereferenced.
struct Registry {
    std::mutex mutex;
    std::unordered_set<HDC> dcs;
    std::unordered_set<HWND> windows;
};

Registry& registry() {
    // Never destroyed: DCs may be released from other objects' destructors
    // at exit.
    static auto* r = new Registry;
    return *r;
}

}  // namespace

namespace win32 {

// The same rounding as Qt's qPremultiply/qUnpremultiply, so that a pixel
// read through a DC matches what the engine drew.
Pixel premultiply(Pixel p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    // Red and blue are scaled together in the 0xFF00FF lanes of one word; (t + t/256 + 128) / 256
    // approximates t / 255. Example: straight 0x80FF0000 gives red lane 255*128 = 32640, plus 127
    // plus 128 = 32895, then 32895 >> 8 = 128, so the result is 0x80800000.
    std::uint32_t t = (p & 0xFF00FFu) * a;
    t = (t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
    t &= 0xFF00FFu;
    std::uint32_t x = ((p >> 8) & 0xFFu) * a;
    x = (x + ((x >> 8) & 0xFFu) + 0x80u);
    // Green's product is never shifted back down; masking with 0xFF00 divides it by 256 and puts
    // the byte in the green position in one step.
    x &= 0xFF00u;
    return x | t | (a << 24);
}

Pixel unpremultiply(Pixel p) {
    const std::uint32_t a = p >> 24;
    // Alpha 0 yields an all-zero pixel whatever its colour bytes hold, and alpha 255 passes
    // through unchanged.
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    // c * 255 / a through a fixed-point inverse, rounded; the rounding keeps
    // premultiply(unpremultiply(p)) == p.
    const std::uint32_t inverse = 0x00FF00FFu / a;
    // Example: a = 128 gives inverse 0xFF00FF / 128 = 130561, so channel 128 becomes (128 * 130561
    // + 0x8000) >> 16 = 255.
    const auto channel = [inverse](std::uint32_t c) { return ((c * inverse + 0x8000u) >> 16) & 0xFFu; };
    return makePixel(static_cast<int>(a), static_cast<int>(channel(p >> 16 & 0xFF)),
                     static_cast<int>(channel(p >> 8 & 0xFF)), static_cast<int>(channel(p & 0xFF)));
}

// Window DCs ignore their own image field and read the window's current target under the lock. A
// DC detached by unregisterWindow, or one over an invalid surface, still returns its record but
// with a null image, which callers treat as failure.
DeviceTarget resolveDevice(HDC dc) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!dc || !r.dcs.count(dc)) return {};
    PaintSurface* image = dc->image;
    if (dc->fromWindow) image = dc->window ? dc->window->target : nullptr;
    if (!image || !image->isValid()) return {dc, nullptr};
    return {dc, image};
}

}  // namespace win32

// Validity is checked here at creation, and resolveDevice checks it again on every use.
HDC createImageDC(PaintSurface* target) {
    if (!target || !target->isValid()) return nullptr;
    auto* dc = new HDC__;
    dc->image = target;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.dcs.insert(dc);
    return dc;
}

BOOL destroyImageDC(HDC dc) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        // Window DCs are refused, so only ReleaseDC frees them and runs their callback. The handle
        // leaves the set before the delete, so later lookups reject it.
        if (!dc || !r.dcs.count(dc) || dc->fromWindow) return FALSE;
        r.dcs.erase(dc);
    }
    delete dc;
    return TRUE;
}

BOOL deviceContextIsLive(HDC dc) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return dc && r.dcs.count(dc) ? TRUE : FALSE;
}

PaintSurface* deviceContextTarget(HDC dc) {
    return win32::resolveDevice(dc).image;
}

HWND registerWindow(PaintSurface* target, WindowDrawnCallback drawn, void* context) {
    auto* window = new HWND__{target, drawn, context};
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.windows.insert(window);
    return window;
}

// The target is not validated here; resolveDevice checks it when a DC is used.
BOOL setWindowPaintTarget(HWND window, PaintSurface* target) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!window || !r.windows.count(window)) return FALSE;
    window->target = target;
    return TRUE;
}

BOOL unregisterWindow(HWND window) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (!window || !r.windows.count(window)) return FALSE;
        r.windows.erase(window);
        // DCs still out paint nowhere from now on; ReleaseDC still takes
        // them back.
        for (HDC dc : r.dcs)
            if (dc->window == window) dc->window = nullptr;
    }
    delete window;
    return TRUE;
}

PaintSurface* windowPaintTarget(HWND window) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return window && r.windows.count(window) ? window->target : nullptr;
}

BOOL IsWindow(HWND window) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return window && r.windows.count(window) ? TRUE : FALSE;
}

HDC WINAPI GetDC(HWND window) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A window without a target gets no DC. A target cleared later leaves its DCs resolving to no
    // image.
    if (!window || !r.windows.count(window) || !window->target) return nullptr;
    auto* dc = new HDC__;
    dc->fromWindow = true;
    dc->window = window;
    r.dcs.insert(dc);
    return dc;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    WindowDrawnCallback drawn = nullptr;
    void* context = nullptr;
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (!dc || !r.dcs.count(dc) || !dc->fromWindow) return 0;
        // A DC whose window is gone goes back under any handle.
        if (dc->window && dc->window != window) return 0;
        r.dcs.erase(dc);
        // The check above has proved that window is dc's window at this point. A detached DC,
        // whose window is null, gets no callback.
        if (dc->window) {
            drawn = window->drawn;
            context = window->context;
        }
    }
    delete dc;
    // Outside the lock: the widget may ask for DCs again from its callback.
    if (drawn) drawn(context);
    return 1;
}

// Null for an image DC and for a window DC detached by unregisterWindow.
HWND WINAPI WindowFromDC(HDC dc) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!dc || !r.dcs.count(dc)) return nullptr;
    return dc->window;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    PaintSurface* image = win32::resolveDevice(dc).image;
    if (!image || !win32::inside(*image, x, y)) return CLR_INVALID;
    return win32::toColorRef(win32::readPixel(*image, x, y));
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
    PaintSurface* image = win32::resolveDevice(dc).image;
    if (!image || !win32::inside(*image, x, y)) return CLR_INVALID;
    win32::writePixel(*image, x, y, win32::fromColorRef(color));
    // The return value drops the top byte of color. writePixel stores the opaque pixel in the
    // surface's own format.
    return color & 0x00FFFFFFu;
}

BOOL setWindowDpi(HWND window, int dpi) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!window || !r.windows.count(window) || dpi <= 0) return FALSE;
    window->dpi = dpi;
    return TRUE;
}

// The window's dpi is read under the same lock as the liveness check, since unregisterWindow may
// clear dc->window.
int WINAPI GetDeviceCaps(HDC dc, int index) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (!dc || !r.dcs.count(dc) || (index != LOGPIXELSX && index != LOGPIXELSY)) return 0;
    // A DC whose window is gone keeps the usual resolution.
    return dc->fromWindow && dc->window ? dc->window->dpi : 96;
}
