#include "frontends/win32/clipboard_emf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "diagram/diagram_renderer.h"

namespace win32ui {

namespace {

// The renderer's tools and fixed geometry, in picture pixels.
constexpr double kPenWidth = 2.0;
constexpr double kEmSize = 36.0;
// The engine puts a label's baseline a cell ascent (1825 of 2048 units of
// the serif face) below its box's top, after a sixth of the em of padding.
constexpr double kAscent = kEmSize * 1825.0 / 2048.0;
constexpr double kPadding = kEmSize / 6.0;

int at(double pixels, int scale) {
    return int(std::lround(pixels * scale));
}

// An arc of the ellipse in (x, y, width, height), from `start` degrees
// sweeping `sweep` clockwise, as the graphics library counts them (y grows
// downward). Needs the clockwise arc direction.
void drawArc(HDC dc, double x, double y, double width, double height, double start, double sweep, int scale) {
    const double cx = x + width / 2, cy = y + height / 2;
    const auto ray = [&](double degrees, int& px, int& py) {
        const double a = degrees * std::numbers::pi / 180.0;
        px = at(cx + width * std::cos(a), scale);
        py = at(cy + height * std::sin(a), scale);
    };
    int x1, y1, x2, y2;
    ray(start, x1, y1);
    ray(start + sweep, x2, y2);
    Arc(dc, at(x, scale), at(y, scale), at(x + width, scale), at(y + height, scale), x1, y1, x2, y2);
}

void drawLabel(HDC dc, const std::string& text, const graphics::FloatRect& box, int scale) {
    const std::wstring wide(text.begin(), text.end());  // digits and signs only
    TextOutW(dc, at(box.x + kPadding, scale), at(box.y + kAscent, scale), wide.c_str(), int(wide.size()));
}

}  // namespace

HENHMETAFILE diagramMetafile(const diagram::DiagramParameters& p, int scale) {
    const int s = std::clamp(scale, diagram::kMinRenderScale, diagram::kMaxRenderScale);
    const int width = diagram::widthForShells(p.shellCounts) * s;
    const int height = int(p.bitmapSize.height) * s;
    if (width <= 0 || height <= 0) return nullptr;

    // The frame is in hundredths of a millimetre: the 1× picture's pixels as
    // the screen shows them, so that a paste has the bitmap's size (a scaled
    // copy's bitmap says N × 96 dpi); the records keep the scale's detail.
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    const int mmWide = GetDeviceCaps(screen, HORZSIZE), pixelsWide = GetDeviceCaps(screen, HORZRES);
    const int mmHigh = GetDeviceCaps(screen, VERTSIZE), pixelsHigh = GetDeviceCaps(screen, VERTRES);
    const int shownWidth = width / s, shownHeight = height / s;
    RECT frame{0, 0, shownWidth * 2540 / 96, shownHeight * 2540 / 96};  // 96 dpi when the screen says nothing
    if (mmWide > 0 && pixelsWide > 0 && mmHigh > 0 && pixelsHigh > 0)
        frame = {0, 0, MulDiv(shownWidth, mmWide * 100, pixelsWide), MulDiv(shownHeight, mmHigh * 100, pixelsHigh)};
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, L"Zelvaro\0Diagram\0");
    ReleaseDC(nullptr, screen);
    if (!dc) return nullptr;

    // Rectangles taken as they are given (the ellipse's right and bottom
    // included), as the graphics library takes them.
    SetGraphicsMode(dc, GM_ADVANCED);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const COLORREF colour = COLORREF(p.drawColor) & 0xFFFFFFu;  // already 0x00BBGGRR
    const LOGBRUSH ink{BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, DWORD(at(kPenWidth, s)), &ink,
                            0, nullptr);
    HFONT font = CreateFontW(-at(kEmSize, s), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                             L"Times New Roman");
    HGDIOBJ oldPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;

    const graphics::FloatRect& e = p.nucleusEllipse;
    Ellipse(dc, at(e.x, s), at(e.y, s), at(e.x + e.width, s), at(e.y + e.height, s));
    SetArcDirection(dc, AD_CLOCKWISE);
    for (int k = 1; k <= diagram::kShellCount; ++k) {
        if (p.shellCounts[std::size_t(k - 1)] <= 0) continue;
        drawArc(dc, 50.0 * k, 0, 100, 100, -50, 40, s);
        drawArc(dc, 50.0 * k, 20, 100, 100, 10, 40, s);
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    drawLabel(dc, std::string("+").append(std::to_string(p.nuclearCharge)), p.nucleusLabelBox, s);
    for (int k = 1; k <= diagram::kShellCount; ++k) {
        const std::int32_t count = p.shellCounts[std::size_t(k - 1)];
        if (count > 0) drawLabel(dc, std::to_string(count), p.shellLabelBoxes[std::size_t(k - 1)], s);
    }

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    if (oldFont) SelectObject(dc, oldFont);
    if (pen) DeleteObject(pen);
    if (font) DeleteObject(font);
    return CloseEnhMetaFile(dc);
}

void putDiagramMetafile(int scale) {
    HENHMETAFILE metafile = diagramMetafile(diagram::diagramParameters, scale);
    // One the clipboard refused is ours to delete.
    if (metafile && !SetClipboardData(CF_ENHMETAFILE, metafile)) DeleteEnhMetaFile(metafile);
}

}  // namespace win32ui
