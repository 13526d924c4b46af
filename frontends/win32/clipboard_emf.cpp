#include "frontends/win32/clipboard_emf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "diagram/diagram_geometry.h"
#include "diagram/diagram_renderer.h"

namespace win32ui {

namespace {

int at(double pixels, int scale) {
    return int(std::lround(pixels * scale));
}

// An arc of the circle inscribed in its square, clockwise as the graphics
// library counts angles (y grows downward). Needs the clockwise direction.
void drawArc(HDC dc, const diagram::GeometryArc& arc, int scale) {
    const double r = arc.size / 2, cx = arc.x + r, cy = arc.y + r;
    const auto ray = [&](double degrees, int& px, int& py) {
        const double a = degrees * std::numbers::pi / 180.0;
        px = at(cx + arc.size * std::cos(a), scale);
        py = at(cy + arc.size * std::sin(a), scale);
    };
    int x1, y1, x2, y2;
    ray(arc.start, x1, y1);
    ray(arc.start + arc.sweep, x2, y2);
    Arc(dc, at(arc.x, scale), at(arc.y, scale), at(arc.x + arc.size, scale), at(arc.y + arc.size, scale), x1, y1, x2,
        y2);
}

// A label's lines on their baselines, clipped to its box where the renderer
// clips them.
void drawLabel(HDC dc, const diagram::GeometryText& text, int scale) {
    const int saved = text.clipped ? SaveDC(dc) : 0;
    if (text.clipped)
        IntersectClipRect(dc, at(text.box.x, scale), at(text.box.y, scale), at(text.box.x + text.box.width, scale),
                          at(text.box.y + text.box.height, scale));
    for (const diagram::GeometryLine& line : text.lines) {
        const std::wstring wide(line.text.begin(), line.text.end());  // digits and signs only
        TextOutW(dc, at(line.x, scale), at(line.baseline, scale), wide.c_str(), int(wide.size()));
    }
    if (saved) RestoreDC(dc, saved);
}

}  // namespace

HENHMETAFILE diagramMetafile(const diagram::DiagramParameters& p, int scale) {
    const int s = std::clamp(scale, diagram::kMinRenderScale, diagram::kMaxRenderScale);
    const diagram::DiagramGeometry g = diagram::diagramGeometry(p);
    const int width = int(g.width) * s;
    const int height = int(g.height) * s;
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
    // included), as the graphics library takes them; the scale's units
    // shrink onto the frame's pixels.
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM shrink{1.0f / float(s), 0, 0, 1.0f / float(s), 0, 0};
    SetWorldTransform(dc, &shrink);
    const RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    const COLORREF colour = COLORREF(g.color) & 0xFFFFFFu;  // already 0x00BBGGRR
    const LOGBRUSH ink{BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                            DWORD(at(diagram::kGeometryPenWidth, s)), &ink, 0, nullptr);
    HFONT font = CreateFontW(-at(diagram::kGeometryEmSize, s), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                             L"Times New Roman");
    HGDIOBJ oldPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;

    const graphics::FloatRect& e = g.nucleus;
    Ellipse(dc, at(e.x, s), at(e.y, s), at(e.x + e.width, s), at(e.y + e.height, s));
    SetArcDirection(dc, AD_CLOCKWISE);
    for (const diagram::GeometryArc& arc : g.arcs) drawArc(dc, arc, s);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    for (const diagram::GeometryText& text : g.texts) drawLabel(dc, text, s);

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
