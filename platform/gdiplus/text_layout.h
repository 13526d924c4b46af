// Text laid out the way GDI+ lays out a string in a layout rectangle:
// lines from the top-left (or as the format aligns them), wrapped at word
// boundaries within the width less a sixth of an em of padding at each end,
// one line spacing of the font apart, and clipped to the rectangle. The
// format's hot-key prefix, trimming and vertical direction apply; what is
// shown may differ from the string given, but every position a caller
// names counts in the string given.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTransform>
#include <utility>
#include <vector>

#include "gdiplus/types.h"

struct GpFont;
struct GpGraphics;
struct GpStringFormat;

namespace engine {

// String format flags the layout reads.
constexpr INT StringFormatFlagsDirectionRightToLeft = 0x00000001;
constexpr INT StringFormatFlagsDirectionVertical = 0x00000002;
constexpr INT StringFormatFlagsMeasureTrailingSpaces = 0x00000800;
constexpr INT StringFormatFlagsNoWrap = 0x00001000;
constexpr INT StringFormatFlagsLineLimit = 0x00002000;
constexpr INT StringFormatFlagsNoClip = 0x00004000;

// The font's em size in the world coordinates of `g`.
qreal emSizeInWorld(const GpFont& font, const GpGraphics& g);

// A QFont for `font` whose em is `emPixels` pixels on a 96-dpi device
// (layoutDevice()), unhinted so that metrics scale with the size, and
// antialiased or not as the text rendering hint asks.
QFont layoutFont(const GpFont& font, qreal emPixels, int textRenderingHint);
// The device every layout is made for: its resolution turns point sizes
// into exact fractional pixel sizes.
QPaintDevice* layoutDevice();

// A font ready for layout: the Qt font and the family's design metrics
// scaled to the em size (world units).
struct LayoutFont {
    LayoutFont(const GpFont& font, qreal emSize, int textRenderingHint);
    QFont qfont;
    qreal emSize;
    qreal lineHeight;  // the family's line spacing
    qreal ascent;      // the family's cell ascent
};

class TextLayout {
public:
    // `format` null means the default format. A rectangle of zero width
    // (height) neither wraps (nor limits) the lines.
    TextLayout(const QString& text, const LayoutFont& font, const GpStringFormat* format, const QRectF& rect);

    // The box the laid-out lines fill, padding included.
    QRectF boundingBox() const;
    // Characters of the given string the shown lines hold.
    int codepointsFitted() const { return fitted; }
    int linesFilled() const { return static_cast<int>(lines.size()); }
    // The area covered by characters [first, first + length) of the given
    // string, line by line; characters trimmed away or hidden cover none.
    QPainterPath rangeArea(int first, int length) const;
    // Draws the visible lines with the painter's current pen; clips to the
    // layout rectangle, mapped by `clipTransform` (world to whole device
    // pixels), unless the format says not to.
    void draw(QPainter& painter, const QTransform& clipTransform) const;

private:
    struct Line {
        QTextLine line;
        qreal x;    // left end of the text (padding excluded)
        qreal top;  // top of the line box
        qreal width;
    };
    // What draw() paints, made once with the layout: each line's glyph runs
    // and where they start, and the box their ink covers.
    struct Runs {
        QPointF origin;
        QList<QGlyphRun> runs;
    };
    void prepareDrawing();

    // Lays `shown` out into `lines` within the line frame; `fitted` counts
    // shown characters.
    void layOut(const QTextOption& option, qreal available, bool lineLimit, bool trailing);
    // Replaces what does not fit of each overlong line, and of the last
    // line when text remains below it, as the format's trimming says.
    // False when nothing changed.
    bool trim(int trimming, qreal available, bool wraps);
    // The shown characters that stand for given ones in [first, end).
    std::pair<int, int> shownRange(int first, int end) const;

    QTextLayout layout;
    QString shown;            // the text as shown: prefixes resolved, trimmed
    std::vector<int> source;  // per shown character, its index in the given string (-1: inserted)
    int givenLength = 0;
    int underline = -1;  // the given character a hot-key prefix underlines
    bool cut = false;    // trimming took characters away
    std::vector<Line> lines;
    QRectF rect;             // the layout rectangle in world coordinates
    QRectF frameRect;        // the same in the line frame (lines run along x)
    QTransform frame;        // line frame to world: a quarter turn for vertical text
    std::vector<Runs> runs;  // what draw() paints, in the line frame
    QRectF ink;              // the box the runs' ink covers, in the line frame
    qreal padding = 0;
    qreal lineHeight = 0;
    qreal ascent = 0;
    int fitted = 0;
    bool clip = true;
};

}  // namespace engine
