#include "platform/gdiplus/text_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <algorithm>

#include "platform/gdiplus/graphics_painting.h"
#include "platform/gdiplus/objects/font.h"
#include "platform/gdiplus/objects/font_family.h"
#include "platform/gdiplus/objects/string_format.h"

namespace engine {

namespace {

constexpr qreal kLayoutDpi = 96;
constexpr qreal kUnlimited = 1e6;  // a line width that never wraps

}  // namespace

QPaintDevice* layoutDevice() {
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 3780 dots per metre reads back as exactly 96 dots per inch.
        image->setDotsPerMeterX(3780);
        image->setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

qreal emSizeInWorld(const GpFont& font, const GpGraphics& g) {
    if (font.unit == UnitWorld) return font.emSize;
    // A font in a physical unit has a fixed pixel size; world units are
    // pixels divided by the page scaling.
    const qreal pixels = font.emSize * pixelsPerUnit(font.unit, g.dpiY);
    return pixels / (g.state.pageScale * pixelsPerUnit(g.state.pageUnit, g.dpiY));
}

QFont layoutFont(const GpFont& font, qreal emPixels, int textRenderingHint) {
    QFont f = font.toQFont(emPixels, kLayoutDpi);
    const bool smooth = textRenderingHint != 1 && textRenderingHint != 2;
    f.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    return f;
}

LayoutFont::LayoutFont(const GpFont& font, qreal em, int textRenderingHint)
    : qfont(layoutFont(font, em, textRenderingHint)), emSize(em) {
    FontDesignMetrics m;
    if (fontDesignMetrics(font.qtFamily, font.style, m) && m.emHeight > 0 && m.lineSpacing > 0) {
        lineHeight = m.lineSpacing * em / m.emHeight;
        ascent = m.cellAscent * em / m.emHeight;
    } else {
        const QFontMetricsF metrics(qfont, layoutDevice());
        lineHeight = metrics.lineSpacing();
        ascent = metrics.ascent();
    }
}

namespace {

constexpr QChar kEllipsis(0x2026);

// The end of `text` within [start, end) with trailing white space dropped.
int endWithoutSpaces(const QString& text, int start, int end) {
    while (end > start && text[end - 1].isSpace()) --end;
    return end;
}

// The width the characters of `line` take, trailing white space left out
// unless `trailing`.
qreal lineWidth(const QTextLine& line, const QString& text, bool trailing) {
    if (trailing) return line.horizontalAdvance();
    const int start = line.textStart();
    const int end = endWithoutSpaces(text, start, start + line.textLength());
    return std::abs(line.cursorToX(end) - line.cursorToX(start));
}

// The width of `text` on one line in `font`, trailing white space left out.
qreal textWidth(const QString& text, const QFont& font) {
    QTextLayout layout(text, font, layoutDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return 0;
    }
    line.setLineWidth(kUnlimited);
    layout.endLayout();
    return lineWidth(line, text, false);
}

// The largest n in [0, count] for which fits(n) holds, fits being
// monotonic; -1 when not even fits(0) does.
template <class Fits>
int largestFitting(int count, Fits fits) {
    if (!fits(0)) return -1;
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

TextLayout::TextLayout(const QString& text, const LayoutFont& font, const GpStringFormat* format,
                       const QRectF& layoutRect)
    : layout(QString(), font.qfont, layoutDevice()), rect(layoutRect) {
    const INT flags = format ? format->flags : 0;
    const int align = format ? format->align : StringAlignmentNear;
    const int lineAlign = format ? format->lineAlign : StringAlignmentNear;
    const int prefix = format ? format->hotkeyPrefix : HotkeyPrefixNone;
    padding = format && format->typographic ? 0 : font.emSize / 6;
    clip = !(flags & StringFormatFlagsNoClip) && rect.width() > 0 && rect.height() > 0;

    lineHeight = font.lineHeight;
    ascent = font.ascent;

    // Vertical lines are horizontal ones turned a quarter clockwise: they
    // run down the rectangle, the first at its right edge.
    if (flags & StringFormatFlagsDirectionVertical) {
        frameRect = QRectF(0, 0, rect.height(), rect.width());
        frame = QTransform(0, 1, -1, 0, rect.x() + rect.width(), rect.y());
    } else {
        frameRect = rect;
    }

    // What is shown: line breaks as line separators, hot-key ampersands
    // resolved ("&&" shows one, a single one marks the next character).
    givenLength = static_cast<int>(text.size());
    auto show = [&](QChar c, int from) {
        shown += c;
        source.push_back(from);
    };
    for (int i = 0; i < givenLength; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            show(QChar::LineSeparator, i);
            if (c == QLatin1Char('\r') && i + 1 < givenLength && text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('&') && prefix != HotkeyPrefixNone) {
            if (i + 1 < givenLength && text[i + 1] == QLatin1Char('&')) {
                show(c, i);
                ++i;
            } else if (prefix == HotkeyPrefixShow && underline < 0 && i + 1 < givenLength) {
                underline = i + 1;
            }
        } else {
            show(c, i);
        }
    }

    const bool wrap = frameRect.width() > 0 && !(flags & StringFormatFlagsNoWrap);
    const qreal available = frameRect.width() > 0 ? std::max<qreal>(frameRect.width() - 2 * padding, 1) : kUnlimited;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTextDirection((flags & StringFormatFlagsDirectionRightToLeft) ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setCacheEnabled(true);

    const bool lineLimit = flags & StringFormatFlagsLineLimit;
    const bool trailing = flags & StringFormatFlagsMeasureTrailingSpaces;
    layOut(option, wrap ? available : kUnlimited, lineLimit, trailing);
    if (trim(format ? format->trimming : StringTrimmingCharacter, available, wrap))
        layOut(option, wrap ? available : kUnlimited, lineLimit, trailing);

    // Characters of the given string the lines hold.
    const int shownFitted = fitted;
    if (shownFitted >= static_cast<int>(shown.size()) && !cut) {
        fitted = givenLength;
    } else {
        fitted = 0;
        for (int i = 0; i < shownFitted; ++i) fitted = std::max(fitted, source[i] + 1);
    }

    // Place the lines: horizontally per line, vertically as a block.
    const qreal total = lines.size() * lineHeight;
    qreal blockTop = frameRect.y();
    if (lineAlign == StringAlignmentCenter)
        blockTop += (frameRect.height() - total) / 2;
    else if (lineAlign == StringAlignmentFar)
        blockTop += frameRect.height() - total;
    for (Line& l : lines) {
        l.top += blockTop;
        if (frameRect.width() > 0) {
            if (align == StringAlignmentCenter)
                l.x = frameRect.x() + (frameRect.width() - l.width) / 2;
            else if (align == StringAlignmentFar)
                l.x = frameRect.right() - padding - l.width;
            else
                l.x = frameRect.x() + padding;
        } else {
            if (align == StringAlignmentCenter)
                l.x = frameRect.x() - l.width / 2;
            else if (align == StringAlignmentFar)
                l.x = frameRect.x() - padding - l.width;
            else
                l.x = frameRect.x() + padding;
        }
    }
    prepareDrawing();
}

void TextLayout::layOut(const QTextOption& option, qreal available, bool lineLimit, bool trailing) {
    lines.clear();
    fitted = 0;
    layout.clearLayout();
    layout.setText(shown);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    if (underline >= 0) {
        const auto at = std::find(source.begin(), source.end(), underline);
        if (at != source.end()) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(at - source.begin());
            range.length = 1;
            range.format.setFontUnderline(true);
            formats.append(range);
        }
    }
    layout.setFormats(formats);
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(available);
        const qreal top = i * lineHeight;
        if (frameRect.height() > 0) {
            // A line that starts below the rectangle is never shown; with
            // LineLimit, neither is one that does not fit whole.
            if (top >= frameRect.height() || (lineLimit && top + lineHeight > frameRect.height() + 1e-3)) break;
        }
        line.setPosition(QPointF(0, top));
        lines.push_back({line, 0, top, lineWidth(line, shown, trailing)});
        fitted = line.textStart() + line.textLength();
    }
    layout.endLayout();
}

bool TextLayout::trim(int trimming, qreal available, bool wraps) {
    if (trimming == StringTrimmingNone || lines.empty()) return false;
    // The lines to trim: [start, end) of the shown text each, and whether
    // text follows that no line will show.
    struct Cut {
        int start, end;
        bool more;
    };
    std::vector<Cut> cuts;
    const int length = static_cast<int>(shown.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines[i].line;
        const int start = line.textStart();
        int end = start + line.textLength();
        if (end > start && shown[end - 1] == QChar::LineSeparator) --end;
        if (i + 1 == lines.size() && fitted < length) {
            // The last line shown takes the rest of its paragraph.
            end = static_cast<int>(shown.indexOf(QChar::LineSeparator, start));
            if (end < 0) end = length;
            cuts.push_back({start, end, true});
        } else if (!wraps && available < kUnlimited && lineWidth(line, shown, false) > available + 1e-3) {
            cuts.push_back({start, end, false});
        }
    }
    if (cuts.empty()) return false;

    const QFont font = layout.font();
    auto fits = [&](const QString& s) { return textWidth(s, font) <= available + 1e-3; };
    const bool ellipsis = trimming >= StringTrimmingEllipsisCharacter;
    const bool words = trimming == StringTrimmingWord || trimming == StringTrimmingEllipsisWord;

    QString out;
    std::vector<int> from;
    auto keep = [&](int a, int b) {
        for (int i = a; i < b; ++i) {
            out += shown[i];
            from.push_back(source[i]);
        }
    };
    auto addEllipsis = [&] {
        out += kEllipsis;
        from.push_back(-1);
    };
    int pos = 0;
    bool changed = false;
    for (const Cut& c : cuts) {
        keep(pos, c.start);
        pos = c.end;
        const QString line = shown.mid(c.start, c.end - c.start);
        const int n = static_cast<int>(line.size());
        if (fits(line) && !(c.more && ellipsis)) {
            // Unchanged: what follows stays, unseen, as laid out.
            keep(c.start, c.end);
            continue;
        }
        if (trimming == StringTrimmingEllipsisPath && !fits(line)) {
            // Keep the last path segment whole if possible, as much of the
            // start as fits before it, and an ellipsis between.
            const int sep = static_cast<int>(
                std::max(line.lastIndexOf(QLatin1Char('/')), line.lastIndexOf(QLatin1Char('\\'))));
            if (sep >= 0) {
                const QString tail = line.mid(sep);
                const int head = largestFitting(sep, [&](int k) { return fits(line.left(k) + kEllipsis + tail); });
                if (head >= 0) {
                    keep(c.start, c.start + head);
                    addEllipsis();
                    keep(c.start + sep, c.end);
                } else {
                    const int t = std::max(0, largestFitting(n - sep,
                                                             [&](int k) { return fits(kEllipsis + line.right(k)); }));
                    addEllipsis();
                    keep(c.end - t, c.end);
                }
            } else {
                // No path: the middle goes.
                const int m = std::max(0, largestFitting(n, [&](int k) {
                                           return fits(line.left((k + 1) / 2) + kEllipsis + line.right(k / 2));
                                       }));
                keep(c.start, c.start + (m + 1) / 2);
                addEllipsis();
                keep(c.end - m / 2, c.end);
            }
        } else {
            // Keep a start of the line: any characters, or whole words when
            // at least one fits, and the ellipsis if asked.
            auto fitsWith = [&](int k) {
                const QString head = line.left(endWithoutSpaces(line, 0, k));
                return fits(ellipsis ? head + kEllipsis : head);
            };
            int k = -1;
            if (words) {
                std::vector<int> breaks;  // word ends, spaces kept with their word
                for (int i = 1; i <= n; ++i)
                    if (i == n || (line[i - 1].isSpace() && !line[i].isSpace())) breaks.push_back(i);
                const int w = largestFitting(static_cast<int>(breaks.size()),
                                             [&](int j) { return j == 0 || fitsWith(breaks[j - 1]); });
                if (w > 0) k = breaks[w - 1];
            }
            if (k < 0) k = std::max(0, largestFitting(n, fitsWith));
            if (ellipsis) {
                keep(c.start, c.start + endWithoutSpaces(line, 0, k));
                addEllipsis();
            } else {
                keep(c.start, c.start + k);
            }
        }
        changed = true;
        if (c.more) {
            pos = length;  // what follows would not show
            break;
        }
    }
    keep(pos, length);
    if (!changed) return false;
    cut = true;
    shown = out;
    source = std::move(from);
    return true;
}

std::pair<int, int> TextLayout::shownRange(int first, int end) const {
    int a = -1, b = -1;
    for (int i = 0; i < static_cast<int>(source.size()); ++i) {
        if (source[i] < first || source[i] >= end) continue;
        if (a < 0) a = i;
        b = i + 1;
    }
    return a < 0 ? std::pair(0, 0) : std::pair(a, b);
}

void TextLayout::prepareDrawing() {
    for (const Line& l : lines) {
        // Baselines one font ascent below each line's top, whatever the
        // fallback fonts on the line would make of it.
        const QPointF origin(l.x - l.line.x(), l.top - l.line.y() + ascent - l.line.ascent());
        runs.push_back({origin, l.line.glyphRuns()});
        for (const QGlyphRun& run : runs.back().runs) {
            // Lines under or through the text reach as far as the line box.
            if (run.underline() || run.strikeOut() || run.overline()) ink |= run.boundingRect().translated(origin);
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                ink |= font.boundingRect(glyphs[i]).translated(positions[i] + origin);
        }
    }
}

QRectF TextLayout::boundingBox() const {
    if (lines.empty()) return frame.mapRect(QRectF(frameRect.x(), frameRect.y(), 0, 0));
    qreal left = lines.front().x, right = left + lines.front().width;
    for (const Line& l : lines) {
        left = std::min(left, l.x);
        right = std::max(right, l.x + l.width);
    }
    QRectF box(left - padding, lines.front().top, right - left + 2 * padding, lines.size() * lineHeight);
    if (frameRect.height() > 0 && box.height() > frameRect.height()) box.setHeight(frameRect.height());
    return frame.mapRect(box);
}

QPainterPath TextLayout::rangeArea(int first, int length) const {
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    if (length < 0) {
        first += length;
        length = -length;
    }
    const auto [from, end] = shownRange(first, first + length);
    for (const Line& l : lines) {
        const int a = std::max(from, l.line.textStart());
        const int b = std::min(end, l.line.textStart() + l.line.textLength());
        if (a >= b) continue;
        const qreal xa = l.line.cursorToX(a), xb = l.line.cursorToX(b);
        area.addRect(QRectF(l.x + std::min(xa, xb), l.top, std::abs(xb - xa), lineHeight));
    }
    return frame.map(area);
}

void TextLayout::draw(QPainter& painter, const QTransform& clipTransform) const {
    // The clip matters only when ink reaches past the rectangle: with a
    // pixel to spare for smoothing, compared in device pixels.
    const QTransform drawing = painter.transform();
    const bool clipped = clip && !(drawing.type() <= QTransform::TxScale &&
                                   clipTransform.mapRect(rect).contains(
                                       drawing.mapRect(frame.mapRect(ink)).adjusted(-1, -1, 1, 1)));
    if (clipped) {
        painter.save();
        painter.setTransform(clipTransform);
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setTransform(drawing);
    }
    if (!frame.isIdentity()) painter.setTransform(frame, true);
    for (const Runs& line : runs)
        for (const QGlyphRun& run : line.runs) painter.drawGlyphRun(line.origin, run);
    if (clipped)
        painter.restore();
    else if (!frame.isIdentity())
        painter.setTransform(drawing);
}

}  // namespace engine
