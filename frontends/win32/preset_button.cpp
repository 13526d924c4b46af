/*
 * Turns each preset's picture resource into a premultiplied 32-bit bitmap for the current scale
 * and draws the owner-drawn preset buttons with it. When the scale is not the base one,
 * presetPicture resamples the double-size picture through scaledPicture. The bitmap it returns
 * goes later to drawPresetButton, which frames the button with the theme or a classic edge and
 * blends the picture in.
 */
#include "frontends/win32/preset_button.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <cstdint>
#include <string>

#include "frontends/win32/resources.h"
#include "graphics/bitmap.h"
#include "graphics/graphics.h"

namespace win32ui {

namespace {

// The twice-as-large picture drawn down (or up) to `side` pixels with
// bicubic filtering; false when it is missing.
bool scaledPicture(const std::wstring& name, int side, graphics::Bitmap& picture) {
    graphics::Bitmap large;
    if (!loadPicture(name.c_str(), large)) return false;
    // After the target is made, a failure disposes it; large is disposed before the final return.
    bool drawn = picture.CreateFromScan0(side, side);
    if (drawn) {
        graphics::Graphics surface;
        drawn = surface.CreateFromImage(picture);
        if (drawn) {
            surface.SetInterpolationMode(7);  // high-quality bicubic
            surface.SetPixelOffsetMode(2);    // high quality: pixel centres line up
            drawn = surface.DrawImageRectRectI(large, 0, 0, side, side);
            surface.DeleteGraphics();
        }
        surface.Destroy();
        if (!drawn) picture.DisposeBitmap();
    }
    large.DisposeBitmap();
    return drawn;
}

}  // namespace

HBITMAP presetPicture(std::string_view shortName, const behaviour::DpiScale& scale) {
    graphics::Bitmap picture;
    const std::wstring name(shortName.begin(), shortName.end());
    // At the base scale the plain picture is loaded as it is. At other scales the double-size one
    // is resampled to scale.px(32), and the plain picture is the fallback when that fails.
    const bool loaded = (!scale.isBase() && scaledPicture(L"PRESET2X_" + name, scale.px(32), picture)) ||
                        loadPicture((L"PRESET_" + name).c_str(), picture);
    if (!loaded) return nullptr;
    const int width = int(picture.GetImageWidth()), height = int(picture.GetImageHeight());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top row, matching pixels[y * width + x].
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib) {
        // AlphaBlend wants each colour premultiplied by its alpha.
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t argb = picture.BitmapGetPixel(x, y);
                const std::uint32_t a = argb >> 24;
                // Rounds to the nearest value: c = 200 with a = 128 gives (25600 + 127) / 255 =
                // 100, and a = 255 leaves c unchanged.
                auto scaled = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                pixels[y * width + x] = (a << 24) | (scaled((argb >> 16) & 0xFF) << 16) |
                                        (scaled((argb >> 8) & 0xFF) << 8) | scaled(argb & 0xFF);
            }
    }
    // When CreateDIBSection fails the result is null, the same as for a missing picture.
    picture.DisposeBitmap();
    return dib;
}

void drawPresetButton(const DRAWITEMSTRUCT& item, HBITMAP picture) {
    HDC dc = item.hDC;
    RECT frame = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    RECT content = frame;
    if (HTHEME theme = IsAppThemed() ? OpenThemeData(item.hwndItem, L"BUTTON") : nullptr) {
        // Focus is drawn as the defaulted look. Disabled takes precedence over pressed, and
        // pressed over focus.
        const int state = disabled                       ? PBS_DISABLED
                          : pressed                      ? PBS_PRESSED
                          : (item.itemState & ODS_FOCUS) ? PBS_DEFAULTED
                                                         : PBS_NORMAL;
        // The rounded corners show what lies behind the button.
        if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state))
            DrawThemeParentBackground(item.hwndItem, dc, &frame);
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &frame, nullptr);
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &frame, &content);
        CloseThemeData(theme);
    } else {
        RECT edge = frame;
        DrawFrameControl(dc, &edge, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        // Without a theme, the face is taken as two pixels inside the drawn edge.
        InflateRect(&content, -2, -2);
    }

    BITMAP size{};
    if (picture && GetObjectW(picture, sizeof(size), &size)) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture);
        const int shift = pressed ? 1 : 0;
        // The picture is centred on the frame, not on the content rect, and moves one pixel down
        // and right while pressed. A 32-pixel bitmap on a 40-pixel frame starting at 0 is placed
        // at 4, or at 5 when pressed.
        const int x = (frame.left + frame.right - size.bmWidth) / 2 + shift;
        const int y = (frame.top + frame.bottom - size.bmHeight) / 2 + shift;
        // Within the frame: the picture's margins may be wider than the
        // button's face, its letters are not.
        const int saved = SaveDC(dc);
        // RestoreDC takes this clip off again, leaving the caller's DC as it was.
        IntersectClipRect(dc, content.left, content.top, content.right, content.bottom);
        // A constant alpha of 96 fades a disabled button's picture. AC_SRC_ALPHA uses the
        // per-pixel alpha that presetPicture premultiplied.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(disabled ? 96 : 255), AC_SRC_ALPHA};
        AlphaBlend(dc, x, y, size.bmWidth, size.bmHeight, source, 0, 0, size.bmWidth, size.bmHeight, blend);
        RestoreDC(dc, saved);
        SelectObject(source, old);
        DeleteDC(source);
    }

    // ODS_NOFOCUSRECT is set while keyboard cues are hidden, so the focus rectangle appears only
    // once the keyboard has been used.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = content;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace win32ui
