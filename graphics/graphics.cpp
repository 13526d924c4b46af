/*
 * Creates and deletes the engine's graphics object on a window, a device context or an image, and
 * runs GDI blits and pixel reads on the recorded device context. Each creation deletes an object
 * already held first. CreateFromWindowDC takes the window's DC itself and keeps it in dcWindow and
 * windowDC until DeleteGraphics gives it back after the graphics object is gone. The blits bypass
 * the engine and report through RecordBlit.
 */
#include "graphics/graphics.h"

#include <cstring>

#include "graphics/binding.h"

namespace graphics {

Graphics::~Graphics() {
    DeleteGraphics();
}

void Graphics::Release() {
    DeleteGraphics();
}

void Graphics::CopyFieldsTo(Graphics& copy) const {
    // Only the device context is copied; the copy's windowDC and dcWindow stay null, so a copy
    // never gives the window DC back.
    copy.deviceContext = deviceContext;
}

bool Graphics::IsValid() const {
    return graphicsHandle() != nullptr;
}

bool Graphics::DeleteGraphics() {
    if (!graphicsHandle()) return false;
    const bool ok = ReleaseWith([&] { return GDIP(GdipDeleteGraphics)(graphicsHandle()); });
    // The DC goes back only after the graphics object that draws on it has been deleted.
    GiveBackWindowDC();
    return ok;
}

bool Graphics::CreateFromHWND(HWND window, Optional<int> colorManagement) {
    if (graphicsHandle()) DeleteGraphics();
    GpGraphics* created = nullptr;
    GpStatus status = colorManagement.value ? GDIP(GdipCreateFromHWNDICM)(window, &created)
                                            : GDIP(GdipCreateFromHWND)(window, &created);
    SetHandle(created);
    return Record(status);
}

HDC Graphics::GetDC() {
    // Overwrites the recorded device context, so the blits go to the engine's lent DC until it is
    // replaced.
    Record(GDIP(GdipGetDC)(graphicsHandle(), &deviceContext));
    return deviceContext;
}

bool Graphics::ReleaseDC() {
    return Record(GDIP(GdipReleaseDC)(graphicsHandle(), deviceContext));
}

bool Graphics::CreateFromWindowDC(HWND window, Optional<HANDLE> device) {
    if (graphicsHandle()) DeleteGraphics();
    HDC dc = ::GetDC(window);
    deviceContext = dc;
    bool ok = CreateFromHDC(dc, device);
    // A null DC from GetDC is not recorded, so there is nothing to give back.
    if (dc) {
        dcWindow = window;
        windowDC = dc;
        // Nothing would give the DC back once no graphics object holds it.
        if (!graphicsHandle()) GiveBackWindowDC();
    }
    return ok;
}

bool Graphics::CreateFromHDC(HDC dc, Optional<HANDLE> device) {
    if (graphicsHandle()) DeleteGraphics();
    GpGraphics* created = nullptr;
    // device.given, not its value, chooses the form, so a given zero handle still takes the HDC2
    // call.
    GpStatus status = device.given ? GDIP(GdipCreateFromHDC2)(dc, device.value, &created)
                                   : GDIP(GdipCreateFromHDC)(dc, &created);
    LastStatus = status;
    deviceContext = dc;
    SetHandle(created);
    return status == Ok;
}

bool Graphics::CreateFromImage(const WrapperObject& image) {
    if (graphicsHandle()) DeleteGraphics();
    GpGraphics* created = nullptr;
    GpStatus status = GDIP(GdipGetImageGraphicsContext)(static_cast<GpImage*>(image.GetHandle()), &created);
    SetHandle(created);
    return Record(status);
}

bool Graphics::RecordBlit(BOOL ok) {
    if (!ok) LastStatus = GenericError;
    return ok != FALSE;
}

void Graphics::GiveBackWindowDC() {
    if (!windowDC) return;
    ::ReleaseDC(dcWindow, windowDC);
    windowDC = nullptr;
    dcWindow = nullptr;
}

namespace {

DWORD rasterOperation(const Optional<DWORD>& rop) {
    return rop.value ? rop.value : SRCCOPY;
}

}  // namespace

bool Graphics::BitBltFrom(HDC src, int srcX, int srcY, int destX, int destY, int width, int height,
                          Optional<DWORD> rop) {
    return RecordBlit(::BitBlt(deviceContext, destX, destY, width, height, src, srcX, srcY, rasterOperation(rop)));
}

bool Graphics::StretchBltFrom(HDC src, int srcX, int srcY, int srcWidth, int srcHeight, int destX, int destY,
                              int destWidth, int destHeight, Optional<DWORD> rop) {
    return RecordBlit(::StretchBlt(deviceContext, destX, destY, destWidth, destHeight, src, srcX, srcY, srcWidth,
                                   srcHeight, rasterOperation(rop)));
}

bool Graphics::AlphaBlendFrom(HDC src, int srcX, int srcY, int srcWidth, int srcHeight, int destX, int destY,
                              int destWidth, int destHeight, Optional<int> constantAlpha, Optional<int> perPixelAlpha) {
    int alpha = constantAlpha.Or(255);
    if (alpha < 0 || alpha > 255) {
        // Would be cut to its low byte and blend with a weight nobody asked for.
        LastStatus = InvalidParameter;
        return false;
    }
    // Passed as one 32-bit value with BlendOp in the low byte.
    std::uint32_t packed = AC_SRC_OVER | 0u << 8 | static_cast<std::uint32_t>(alpha) << 16 |
                           static_cast<std::uint32_t>(perPixelAlpha.value == 1 ? AC_SRC_ALPHA : 0) << 24;
    // Bytes from low to high are BlendOp, BlendFlags 0, SourceConstantAlpha and AlphaFormat: alpha
    // 128 with the per-pixel flag 1 packs to 0x01800000, which memcpy lays into the four-byte
    // struct in that order.
    BLENDFUNCTION blend;
    std::memcpy(&blend, &packed, sizeof blend);
    return RecordBlit(
        ::AlphaBlend(deviceContext, destX, destY, destWidth, destHeight, src, srcX, srcY, srcWidth, srcHeight, blend));
}

bool Graphics::TransparentBltFrom(HDC src, int srcX, int srcY, int srcWidth, int srcHeight, int destX, int destY,
                                  int destWidth, int destHeight, Optional<COLORREF> transparent,
                                  Optional<int> useTransparentBlt) {
    // Both functions share one signature, so either fits the same pointer; only
    // useTransparentBlt's value counts, so a given 0 still picks GdiTransparentBlt.
    auto blit = useTransparentBlt.value ? ::TransparentBlt : ::GdiTransparentBlt;
    // transparent.value is passed as it stands, so a colour not given goes in as 0.
    return RecordBlit(blit(deviceContext, destX, destY, destWidth, destHeight, src, srcX, srcY, srcWidth, srcHeight,
                           transparent.value));
}

HDC Graphics::GetDeviceContext() const {
    return deviceContext;
}

COLORREF Graphics::GetPixel(int x, int y) const {
    return ::GetPixel(deviceContext, x, y);
}

bool Graphics::IsPixelReadable(int x, int y, int) const {
    return ::GetPixel(deviceContext, x, y) != CLR_INVALID;
}

}  // namespace graphics
