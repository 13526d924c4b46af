/*
 * Draws a document page's texts and diagrams through the graphics library, in millimetre world
 * units, and can also render the page as a PNG on white. drawDocumentPage sets pixel page units,
 * anti-aliasing and a pixels-per-millimetre scale inside a saved state. It then hands each text
 * and each diagram to a PageDrawer. PageDrawer owns two Faces, a serif one and a Chinese one; each
 * takes the first family it can create from its list and caches fonts by size. Every string is
 * converted from UTF-8 to UTF-16 bytes before each measure or draw call.
 */
#include "behaviour/page_bitmap.h"

#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "diagram/argb_color.h"
#include "diagram/diagram_geometry.h"
#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"
#include "graphics/last_status.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"

namespace behaviour {

namespace {

// The graphics library's enum values, passed as integers: world and pixel units, the regular
// style, anti-aliasing for shapes and text, and intersecting clips.
constexpr int kUnitWorld = 0;
constexpr int kUnitPixel = 2;
constexpr int kFontStyleRegular = 0;
constexpr int kSmoothingModeAntiAlias = 4;
constexpr int kTextRenderingHintAntiAlias = 4;
constexpr int kCombineModeIntersect = 1;
// A layout-box width and height far beyond any page in millimetres, so that the box itself does
// not wrap or cut text.
constexpr float kUnbounded = 100000.0f;

// The families asked for, first installed first: the serif of the diagrams,
// then Chinese faces found on Windows and on the machines the tests run on.
const char* const kSerifFamilies[] = {"Times New Roman", "Liberation Serif"};
const char* const kCjkFamilies[] = {"Microsoft YaHei", "SimSun", "Noto Sans CJK SC", "WenQuanYi Micro Hei"};

// UTF-8 as the UTF-16 bytes the W calls take: the A calls would go through
// the ANSI code page, which cannot hold every character.
graphics::ByteArray utf16(const std::string& text) {
    graphics::ByteArray wide;
    // Each UTF-16 unit is stored low byte first.
    const auto put = [&wide](std::uint32_t unit) {
        wide.push_back(std::uint8_t(unit));
        wide.push_back(std::uint8_t(unit >> 8));
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
        // continuation byte or 0xF8 and above gives 0.
        const int length = byte < 0x80 ? 1 : byte >> 5 == 6 ? 2 : byte >> 4 == 14 ? 3 : byte >> 3 == 30 ? 4 : 0;
        // A bad lead byte, or a sequence cut off by the end, becomes U+FFFD, and decoding resumes
        // at the next byte.
        if (length == 0 || i + std::size_t(length) > text.size()) {
            put(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte keeps its low bits: for length 2 the mask is 0x7F >> 2 = 0x1F, five bits.
        std::uint32_t code = length == 1 ? byte : byte & (0x7Fu >> length);
        // Each continuation adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        // Above the basic plane the code point becomes a surrogate pair: U+1F600 leaves 0xF600,
        // giving D83D then DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            put(0xD800 + (code >> 10));
            put(0xDC00 + (code & 0x3FF));
        } else {
            put(code);
        }
        i += std::size_t(length);
    }
    return wide;
}

// One face at any size: fonts are made per size, the ascent is the family's.
class Face {
public:
    // The ascent ratio is the cell ascent over the em height. It stays 0.8 when no family was
    // found or the em height is not positive.
    explicit Face(std::span<const char* const> names) {
        graphics::FontCollection installed;
        for (const char* name : names)
            if (family_.CreateFontFamilyFromName(name, installed)) break;
        if (family_.IsValid()) {
            const float em = float(family_.GetEmHeight(kFontStyleRegular));
            ascent_ = em > 0 ? float(family_.GetCellAscent(kFontStyleRegular)) / em : 0.8f;
        }
    }
    ~Face() {
        for (auto& [size, font] : fonts_) font->Destroy();
        family_.Destroy();
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool valid() const { return family_.IsValid(); }
    // In world units: with a ratio of 0.8, a 10-unit font rises 8 units above its baseline.
    float ascent(float size) const { return ascent_ * size; }
    // The font of `size` world units to the em; null when it cannot be made.
    graphics::Font* font(float size) {
        // Fonts are cached by exact size and live until the Face is destroyed. A failed creation
        // is not cached, so it is tried again on the next call.
        for (auto& [made, font] : fonts_)
            if (made == size) return font.get();
        auto font = std::make_unique<graphics::Font>();
        if (!font->CreateFont(family_, size, kFontStyleRegular, kUnitWorld)) return nullptr;
        fonts_.emplace_back(size, std::move(font));
        return fonts_.back().second.get();
    }

private:
    graphics::FontFamily family_;
    float ascent_ = 0.8f;
    std::vector<std::pair<float, std::unique_ptr<graphics::Font>>> fonts_;
};

class PageDrawer {
public:
    // One generic typographic format serves both measuring and drawing.
    PageDrawer(graphics::DrawingFamily& surface) : surface_(surface), serif_(kSerifFamilies), cjk_(kCjkFamilies) {
        format_.StringFormatGetGenericTypographic();
    }
    ~PageDrawer() { format_.Destroy(); }

    // Both faces need a family; drawDocumentPage draws nothing otherwise.
    bool ready() const { return serif_.valid() && cjk_.valid(); }

    float advance(const std::string& text, Face& face, float size) {
        graphics::Font* font = face.font(size);
        graphics::FloatRect box{};
        // A font that cannot be made, or a failed measurement, counts as zero width.
        if (!font || !surface_.MeasureStringW(utf16(text), *font, {0, 0, kUnbounded, kUnbounded}, format_, box))
            return 0;
        return box.width;
    }

    // `text` with its baseline starting at (x, baseline).
    bool show(const std::string& text, Face& face, float size, float x, float baseline,
              const graphics::SolidBrush& ink) {
        graphics::Font* font = face.font(size);
        // The box's top is the baseline less the ascent: size 10, ratio 0.8 and baseline 50 give a
        // top of 42.
        return font && surface_.DrawStringW(utf16(text), *font, ink,
                                            {x, baseline - face.ascent(size), kUnbounded, kUnbounded}, format_);
    }

    bool text(const diagram::PageText& t, const graphics::SolidBrush& ink) {
        // The first pass adds each run's gap and advance to find the anchor offset; the second
        // pass draws each run at the running x.
        float width = 0;
        for (const diagram::TextRun& run : t.runs)
            width += float(run.gap) + advance(run.text, face(run.font), float(run.size));
        // Middle starts half the width left of x, and End the whole width: runs 30 wide anchored
        // at 100 start at 85 or 70.
        float x = float(t.x) - (t.anchor == diagram::TextAnchor::Middle ? width / 2
                                : t.anchor == diagram::TextAnchor::End  ? width
                                                                        : 0);
        bool ok = true;
        for (const diagram::TextRun& run : t.runs) {
            x += float(run.gap);
            // Each run's rise lifts it above the shared baseline. show comes before && ok, so one
            // failed run does not stop later ones.
            ok = show(run.text, face(run.font), float(run.size), x, float(t.baseline - run.rise), ink) && ok;
            x += advance(run.text, face(run.font), float(run.size));
        }
        return ok;
    }

    bool diagram(const diagram::PageDiagram& d) {
        const diagram::DiagramGeometry g = diagram::diagramGeometry(d.parameters, d.blanks);
        // A diagram with no extent is skipped and counts as drawn.
        if (g.width <= 0 || g.height <= 0) return true;
        const auto state = surface_.SaveGraphics();
        surface_.TranslateWorldTransform(float(d.x), float(d.y));
        // Maps the geometry's own size onto the page box: geometry 200 units wide in a 50 mm box
        // scales by 0.25.
        surface_.ScaleWorldTransform(float(d.width / g.width), float(d.height / g.height));
        // Clips to the geometry's extent, in its own units, after the transform.
        surface_.SetClipRect(0, 0, float(g.width), float(g.height), kCombineModeIntersect);

        const diagram::ArgbColor argb = diagram::toArgbColor(g.color);
        graphics::Pen pen;
        graphics::SolidBrush ink;
        // One pen and one brush in the geometry's colour serve the nucleus, the arcs and the
        // texts. If either fails, all drawing is skipped but cleanup still runs.
        bool ok = pen.CreatePen1(argb, float(diagram::kGeometryPenWidth), kUnitWorld) && ink.CreateSolidFill(argb);
        const diagram::FloatRect& e = g.nucleus;
        if (ok && e.width > 0 && e.height > 0) ok = surface_.DrawEllipse(pen, e.x, e.y, e.width, e.height);
        for (const diagram::GeometryArc& arc : g.arcs)
            ok = ok && surface_.DrawArc(pen, float(arc.x), float(arc.y), float(arc.size), float(arc.size),
                                        float(arc.start), float(arc.sweep));
        for (const diagram::GeometryText& t : g.texts) {
            // Each text's clip is set inside its own saved state, so it ends with that text and
            // leaves the diagram's clip as it was.
            const auto inner = surface_.SaveGraphics();
            if (t.clipped) surface_.SetClipRect(t.box.x, t.box.y, t.box.width, t.box.height, kCombineModeIntersect);
            for (const diagram::GeometryLine& line : t.lines)
                ok = ok &&
                     show(line.text, serif_, float(diagram::kGeometryEmSize), float(line.x), float(line.baseline), ink);
            surface_.RestoreGraphics(inner);
        }
        pen.Destroy();
        ink.Destroy();
        // Restores the transform and clip saved on entry.
        surface_.RestoreGraphics(state);
        return ok;
    }

private:
    // Any font other than Serif uses the Chinese face.
    Face& face(diagram::PageFont font) { return font == diagram::PageFont::Serif ? serif_ : cjk_; }

    graphics::DrawingFamily& surface_;
    Face serif_, cjk_;
    graphics::StringFormat format_;
};

}  // namespace

bool drawDocumentPage(graphics::DrawingFamily& surface, const diagram::DocumentPage& page, float pixelsPerMm) {
    PageDrawer drawer(surface);
    // Without both faces nothing is drawn and the surface's state is not touched.
    if (!drawer.ready()) return false;
    const auto state = surface.SaveGraphics();
    surface.SetPageUnit(kUnitPixel);
    surface.SetSmoothingMode(kSmoothingModeAntiAlias);
    surface.SetTextRenderingHint(kTextRenderingHintAntiAlias);
    // World units become millimetres: at 300 dpi, pixelsPerMm is about 11.81.
    surface.ScaleWorldTransform(pixelsPerMm, pixelsPerMm);
    graphics::SolidBrush black;
    bool ok = black.CreateSolidFill(diagram::toArgbColor(diagram::toolkitRgb(0, 0, 0)));
    // Texts are drawn before diagrams, and everything after the first failure is skipped.
    for (const diagram::PageText& t : page.texts) ok = ok && drawer.text(t, black);
    for (const diagram::PageDiagram& d : page.diagrams) ok = ok && drawer.diagram(d);
    black.Destroy();
    surface.RestoreGraphics(state);
    return ok;
}

bool pagePng(const diagram::DocumentPage& page, double dpi, std::string& bytes, std::string& error) {
    const float perMm = float(dpi / 25.4);
    // A 210 mm page at 300 dpi is 210 × 11.811 ≈ 2480.3 pixels, rounded to 2480.
    const int width = int(std::lround(page.width * perMm)), height = int(std::lround(page.height * perMm));
    graphics::Bitmap picture;
    graphics::SolidBrush white;
    // Each step runs only if the one before it succeeded: the bitmap, the white brush, the white
    // fill, the page, then the recorded resolution.
    bool ok = picture.CreateFromScan0(width, height) &&
              white.CreateSolidFill(diagram::toArgbColor(diagram::toolkitRgb(255, 255, 255))) &&
              picture.FillRectangle(white, 0, 0, float(width), float(height)) &&
              drawDocumentPage(picture, page, perMm) && picture.BitmapSetResolution(float(dpi), float(dpi));
    if (ok) {
        const graphics::ByteArray png = picture.SaveToBytes();
        // Encoding counts as done only when the last status is 0 and the bytes are not empty.
        ok = graphics::LastStatus == 0 && !png.empty();
        if (ok) bytes.assign(png.begin(), png.end());
    }
    if (!ok) error = "the page could not be drawn (status " + std::to_string(graphics::LastStatus) + ")";
    white.Destroy();
    picture.Destroy();
    return ok;
}

}  // namespace behaviour
