#include "diagram/diagram_renderer.h"

#include <algorithm>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "diagram/text_conversion.h"

namespace diagram {

namespace {

constexpr float kPenWidth = 2.0f;
constexpr float kLabelEmSize = 36.0f;
constexpr const char* kLabelFamily = "Times New Roman";
constexpr int kSmoothingModeHighQuality = 2;
constexpr int kTextRenderingHintAntiAliasGridFit = 3;

// Each text gets a format of its own that is never created, so the engine
// lays it out with its default: from the box's top-left, wrapped within it.
void drawLabel(graphics::Bitmap& picture, const std::string& text, const graphics::Font& font,
               const graphics::SolidBrush& brush, const FloatRect& box, float s) {
    graphics::StringFormat format;
    picture.DrawString(text, font, brush, FloatRect{box.x * s, box.y * s, box.width * s, box.height * s}, format);
    format.Destroy();
}

}  // namespace

int widthForShells(const std::array<std::int32_t, kShellCount>& shellCounts) {
    int outermost = 1;
    for (int k = 2; k <= kShellCount; ++k) {
        if (shellCounts[k - 1] > 0) outermost = k;
    }
    return 180 + 50 * (outermost - 1);
}

void renderDiagram(float scale) {
    DiagramParameters& p = diagramParameters;
    // Every length below is multiplied by s; at 1 the products are exact.
    // Scaling the geometry (not the finished pixels) keeps strokes even at
    // fractional scales.
    const float s = std::clamp(scale, float(kMinRenderScale), float(kMaxRenderScale));

    // 1. Tools, with both colours taken from drawColor as it is now.
    graphics::Pen pen;
    graphics::Font font;
    graphics::SolidBrush textBrush;
    graphics::SolidBrush backgroundBrush;
    const ArgbColor drawArgb = toArgbColor(p.drawColor);
    pen.CreatePen1(drawArgb, kPenWidth * s);
    font.CreateFromFamilyName(kLabelFamily, kLabelEmSize * s);
    textBrush.CreateSolidFill(drawArgb);
    backgroundBrush.CreateSolidFill(toArgbColor(toolkitRgb(255, 255, 255)));
    graphics::Bitmap picture;

    // 2. Size and creation; the float-to-int conversions truncate.
    p.bitmapSize.width = float(widthForShells(p.shellCounts));
    picture.CreateFromScan0(int(p.bitmapSize.width * s), int(p.bitmapSize.height * s));

    // 3. Background: white once when asked for, transparent otherwise.
    if (p.whiteBackground == 1) {
        picture.FillRectangle(backgroundBrush, p.bitmapSize.x * s, p.bitmapSize.y * s, p.bitmapSize.width * s,
                              p.bitmapSize.height * s);
        p.whiteBackground = 0;
    }

    // 4. Quality.
    picture.SetSmoothingMode(kSmoothingModeHighQuality);
    picture.SetTextRenderingHint(kTextRenderingHintAntiAliasGridFit);

    // 5. Nucleus and 6. its charge, written for every value (+0, +-3).
    const FloatRect& e = p.nucleusEllipse;
    picture.DrawEllipse(pen, e.x * s, e.y * s, e.width * s, e.height * s);
    drawLabel(picture, std::string("+").append(text::integerToUtf8(p.nuclearCharge)), font, textBrush,
              p.nucleusLabelBox, s);

    // 7. Shells: a bracket of two arcs with the count in its gap.
    for (int k = 1; k <= kShellCount; ++k) {
        const std::int32_t count = p.shellCounts[k - 1];
        if (count <= 0) continue;
        const float x = 50.0f * float(k);
        picture.DrawArc(pen, x * s, 0, 100 * s, 100 * s, -50, 40);
        picture.DrawArc(pen, x * s, 20 * s, 100 * s, 100 * s, 10, 40);
        drawLabel(picture, text::integerToUtf8(count), font, textBrush, p.shellLabelBoxes[k - 1], s);
    }

    // 8. Hand-over: diagramBitmap drops its picture and takes a copy of
    // this one's pixels.
    diagramBitmap->DisposeBitmap();
    picture.CloneImage(*diagramBitmap);
    // A scaled picture keeps the physical size of the window's: N times the
    // pixels at N × 96 dpi, which a PNG or BMP records for office programs.
    if (s != 1) diagramBitmap->BitmapSetResolution(96 * s, 96 * s);

    // 9. Release; Destroy deletes what is still held (the background brush,
    // the local picture and its drawing context).
    pen.DeletePen();
    font.DeleteFont();
    textBrush.DeleteBrush();
    pen.Destroy();
    font.Destroy();
    textBrush.Destroy();
    backgroundBrush.Destroy();
    picture.Destroy();
}

}  // namespace diagram
