// Text on a graphics object: strings in layout rectangles, their measures,
// the areas of character ranges, and glyphs at given positions.
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <QGlyphRun>
#include <QRawFont>

#include "gdiplus/api/graphics.h"
#include "platform/gdiplus/graphics_painting.h"
#include "platform/gdiplus/objects/brush.h"
#include "platform/gdiplus/objects/font.h"
#include "platform/gdiplus/objects/matrix.h"
#include "platform/gdiplus/objects/region.h"
#include "platform/gdiplus/objects/string_format.h"
#include "platform/gdiplus/text_layout.h"

using engine::fail;
using engine::lookup;

namespace {

// The text of (string, length), length -1 meaning zero-terminated.
bool readText(const WCHAR* string, INT length, QString& out) {
    // A length below -1 is refused. For -1 the units are counted up to the terminating zero, so an
    // empty zero-terminated string gives empty text, which the callers accept.
    if (!string || length < -1) return false;
    if (length == -1) {
        length = 0;
        while (string[length]) ++length;
    }
    // The text is read as UTF-16 code units. Later range checks compare against QString::size,
    // which counts code units, so a surrogate pair counts as two.
    out = QString::fromUtf16(string, length);
    return true;
}

// What decides a string's layout. The diagram draws the same few short
// strings into the same boxes on every repaint, and laying a string out
// costs more than drawing it, so recent layouts are kept and reused.
struct LayoutKey {
    QString text, family;
    int style = 0, hint = 0;
    qreal em = 0;
    QRectF rect;
    INT flags = 0;
    int align = 0, lineAlign = 0;
    // These defaults are what a call without a string format keeps. With a format, every one of
    // these fields is overwritten from it.
    int trimming = StringTrimmingCharacter, hotkeyPrefix = HotkeyPrefixNone;
    bool typographic = false;

    // Defaulted equality compares every field, so any change in text, font, em size, rectangle or
    // format fields makes a new layout.
    bool operator==(const LayoutKey&) const = default;
};

class LayoutCache {
public:
    std::shared_ptr<const engine::TextLayout> get(const LayoutKey& key, const GpFont& font,
                                                  const GpStringFormat* format) {
        std::lock_guard lock(mutex);
        // A linear search over at most kSize entries, done under the lock.
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!(it->first == key)) continue;
            // Most recent first.
            std::rotate(entries.begin(), it, it + 1);
            return entries.front().second;
        }
        // A miss builds the layout while the lock is held, so other callers wait until it is
        // built.
        const engine::LayoutFont layoutFont(font, key.em, key.hint);
        auto layout = std::make_shared<const engine::TextLayout>(key.text, layoutFont, format, key.rect);
        entries.insert(entries.begin(), {key, layout});
        // At most kSize layouts are kept; the least recently used one is dropped. Any caller still
        // holding its shared_ptr keeps that layout alive.
        if (entries.size() > kSize) entries.pop_back();
        return layout;
    }

private:
    static constexpr size_t kSize = 32;
    std::mutex mutex;
    std::vector<std::pair<LayoutKey, std::shared_ptr<const engine::TextLayout>>> entries;
};

LayoutCache& layoutCache() {
    static auto* cache = new LayoutCache;  // outlives every static object
    return *cache;
}

// Everything a string call needs, looked up and checked.
struct StringCall {
    GpGraphics* g = nullptr;
    const GpFont* font = nullptr;
    const GpStringFormat* format = nullptr;
    QString text;
    qreal em = 0;

    GpStatus init(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* f, const RectF* rect,
                  const GpStringFormat* fmt) {
        g = lookup<GpGraphics>(graphics);
        font = lookup<GpFont>(f);
        // readText fails on a null string or a length below -1. The rectangle is only checked for
        // null here.
        GP_CHECK_ARG(g && font && rect && readText(string, length, text));
        // A null format means defaults. A non-null one must look up, or the call fails.
        if (fmt) {
            format = lookup<GpStringFormat>(fmt);
            GP_CHECK_ARG(format);
        }
        em = engine::emSizeInWorld(*font, *g);
        // A font whose size in world units works out to zero or less is refused before any layout
        // is made.
        GP_CHECK_ARG(em > 0);
        return Ok;
    }

    std::shared_ptr<const engine::TextLayout> layout(const QRectF& rect) const {
        // The graphics' text rendering hint is part of the key, so the same text laid out under
        // different hints is cached separately.
        LayoutKey key{text, font->qtFamily, font->style, g->state.textRenderingHint, em, rect};
        if (format) {
            key.flags = format->flags;
            key.align = format->align;
            key.lineAlign = format->lineAlign;
            key.trimming = format->trimming;
            key.hotkeyPrefix = format->hotkeyPrefix;
            key.typographic = format->typographic;
        }
        // On a miss, the font and format are used to build the layout; on a hit, they are not
        // read.
        return layoutCache().get(key, *font, format);
    }
};

QRectF toQt(const RectF& r) {
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

}  // namespace

GpStatus WINGDIPAPI GdipDrawString(GpGraphics* graphics, GDIPCONST WCHAR* string, INT length, GDIPCONST GpFont* font,
                                   GDIPCONST RectF* layoutRect, GDIPCONST GpStringFormat* stringFormat,
                                   GDIPCONST GpBrush* brush) {
    StringCall call;
    if (GpStatus s = call.init(graphics, string, length, font, layoutRect, stringFormat); s != Ok) return s;
    const GpBrush* b = lookup<GpBrush>(brush);
    // A graphics whose image is gone fails here as an invalid argument, after all the other
    // arguments have been checked.
    GP_CHECK_ARG(b && engine::drawable(graphics));
    // Empty text returns before any layout or painter is made.
    if (call.text.isEmpty()) return Ok;
    const auto layout = call.layout(toQt(*layoutRect));
    engine::GraphicsPainter painter(call.g);
    if (!painter.active()) return fail(GenericError);
    // The brush reaches the text through a pen of width zero.
    painter->setPen(QPen(b->toQBrush(), 0));
    layout->draw(*painter, call.g->deviceTransform());
    return Ok;
}

GpStatus WINGDIPAPI GdipMeasureString(GpGraphics* graphics, GDIPCONST WCHAR* string, INT length, GDIPCONST GpFont* font,
                                      GDIPCONST RectF* layoutRect, GDIPCONST GpStringFormat* stringFormat,
                                      RectF* boundingBox, INT* codepointsFitted, INT* linesFilled) {
    StringCall call;
    if (GpStatus s = call.init(graphics, string, length, font, layoutRect, stringFormat); s != Ok) return s;
    GP_CHECK_ARG(boundingBox);
    const auto layout = call.layout(toQt(*layoutRect));
    // Empty text measures as a zero-size box at the layout rectangle's corner. The layout is still
    // made because the fitted counts below come from it.
    const QRectF box = call.text.isEmpty() ? QRectF(layoutRect->X, layoutRect->Y, 0, 0) : layout->boundingBox();
    *boundingBox = {REAL(box.x()), REAL(box.y()), REAL(box.width()), REAL(box.height())};
    if (codepointsFitted) *codepointsFitted = layout->codepointsFitted();
    if (linesFilled) *linesFilled = layout->linesFilled();
    return Ok;
}

GpStatus WINGDIPAPI GdipMeasureCharacterRanges(GpGraphics* graphics, GDIPCONST WCHAR* string, INT length,
                                               GDIPCONST GpFont* font, GDIPCONST RectF& layoutRect,
                                               GDIPCONST GpStringFormat* stringFormat, INT regionCount,
                                               GpRegion** regions) {
    StringCall call;
    if (GpStatus s = call.init(graphics, string, length, font, &layoutRect, stringFormat); s != Ok) return s;
    static const std::vector<CharacterRange> none;
    const std::vector<CharacterRange>& ranges = call.format ? call.format->ranges : none;
    // There must be at least one region per range; any extra regions are left alone.
    GP_CHECK_ARG(regionCount >= 0 && static_cast<size_t>(regionCount) >= ranges.size());
    // The region array may be null only when the format has no ranges.
    GP_CHECK_ARG(regions || ranges.empty());
    std::vector<GpRegion*> targets;
    // Every region and range is checked before any region is written, so a failure leaves all the
    // regions unchanged.
    for (size_t i = 0; i < ranges.size(); ++i) {
        GpRegion* r = lookup<GpRegion>(regions[i]);
        const CharacterRange& range = ranges[i];
        // A negative Length counts back from First: First 5 and Length -3 cover 2 to 5, and that
        // span must lie within the text.
        const INT from = std::min(range.First, range.First + range.Length);
        const INT to = std::max(range.First, range.First + range.Length);
        GP_CHECK_ARG(r && from >= 0 && to <= call.text.size());
        targets.push_back(r);
    }
    const auto layout = call.layout(toQt(layoutRect));
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Each region is replaced outright by the range's area, and any infinite state it had is
        // cleared.
        targets[i]->infinite = false;
        targets[i]->path = layout->rangeArea(ranges[i].First, ranges[i].Length);
    }
    return Ok;
}

GpStatus WINGDIPAPI GdipDrawDriverString(GpGraphics* graphics, GDIPCONST UINT16* text, INT length,
                                         GDIPCONST GpFont* font, GDIPCONST GpBrush* brush, GDIPCONST PointF* positions,
                                         INT flags, GDIPCONST GpMatrix* matrix) {
    GpGraphics* g = engine::drawable(graphics);
    const GpFont* f = lookup<GpFont>(font);
    const GpBrush* b = lookup<GpBrush>(brush);
    const GpMatrix* m = matrix ? lookup<GpMatrix>(matrix) : nullptr;
    // A non-null matrix handle must look up; null means no extra transform.
    GP_CHECK_ARG(g && f && b && text && positions && length >= -1 && (!matrix || m));
    if (length == -1) {
        length = 0;
        while (text[length]) ++length;
    }
    if (length == 0) return Ok;
    const qreal em = engine::emSizeInWorld(*f, *g);
    GP_CHECK_ARG(em > 0);
    // The raw font is made from the layout font for this em size and hint, then set to that pixel
    // size.
    QRawFont raw = QRawFont::fromFont(engine::layoutFont(*f, em, g->state.textRenderingHint));
    if (!raw.isValid()) return fail(GenericError);
    raw.setPixelSize(em);

    QVector<quint32> glyphs(length);
    // With CmapLookup, the values are characters mapped to glyph indexes, and the count can come
    // back smaller than length, so the glyph list is cut to it. Otherwise each value is already a
    // glyph index.
    if (flags & DriverStringOptionsCmapLookup) {
        const QString chars = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
        int count = length;
        if (!raw.glyphIndexesForChars(chars.constData(), length, glyphs.data(), &count)) return fail(GenericError);
        glyphs.resize(count);
    } else {
        for (INT i = 0; i < length; ++i) glyphs[i] = text[i];
    }
    // There is one position per glyph, which can be fewer than the input values after the lookup.
    QVector<QPointF> at(glyphs.size());
    if (flags & DriverStringOptionsRealizedAdvance) {
        // One origin; each further glyph follows the advance of the last.
        const QVector<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
        // Only positions[0] is read in this mode.
        QPointF pen(positions[0].X, positions[0].Y);
        for (int i = 0; i < glyphs.size(); ++i) {
            at[i] = pen;
            pen += advances[i];
        }
    } else {
        // Otherwise positions must hold one point per glyph.
        for (int i = 0; i < glyphs.size(); ++i) at[i] = QPointF(positions[i].X, positions[i].Y);
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    run.setUnderline(f->style & FontStyleUnderline);
    run.setStrikeOut(f->style & FontStyleStrikeout);

    engine::GraphicsPainter painter(g);
    if (!painter.active()) return fail(GenericError);
    if (m) {
        // Marks the painter's state as altered, so the next drawing call sets up its transform
        // afresh instead of keeping this one.
        painter.alterState();
        // With row vectors, the matrix acts on the glyph positions first and the graphics'
        // world-to-device transform second.
        painter->setTransform(m->transform * painter.worldToDevice());
    }
    painter->setPen(QPen(b->toQBrush(), 0));
    // The positions in the run are absolute, so the run is drawn at the origin.
    painter->drawGlyphRun(QPointF(0, 0), run);
    return Ok;
}
