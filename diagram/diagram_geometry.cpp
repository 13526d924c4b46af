#include "diagram/diagram_geometry.h"

#include <algorithm>

#include "diagram/diagram_renderer.h"
#include "diagram/text_conversion.h"

namespace diagram {

namespace {

// Times New Roman's (and Liberation Serif's) metrics in units of 2048 to the
// em: the cell ascent puts the baseline below a box's top, the line spacing
// (ascent, descent and line gap) the next line below it.
constexpr double kUnitsPerEm = 2048.0;
constexpr double kAscent = kGeometryEmSize * 1825.0 / kUnitsPerEm;
constexpr double kLineSpacing = kGeometryEmSize * 2355.0 / kUnitsPerEm;
// The default string format's padding on either side, a sixth of the em.
constexpr double kPadding = kGeometryEmSize / 6.0;

double advanceUnits(char c) {
    if (c == '+') return 1155;
    if (c == '-') return 682;
    return 1024;  // digits, and a guess for anything else
}

// The label broken where the renderer breaks it: as many characters as fit
// on each line (at least one), lines kept while they start inside the box.
GeometryText wrapped(const std::string& text, const FloatRect& box) {
    GeometryText result{box, {}, false};
    const double available = std::max(double(box.width) - 2 * kPadding, 1.0);
    std::size_t at = 0;
    for (int line = 0; at < text.size(); ++line) {
        const double top = line * kLineSpacing;
        if (box.height > 0 && top >= box.height) break;
        std::size_t end = at + 1;
        double width = labelAdvance(text.substr(at, 1));
        while (end < text.size()) {
            const double next = width + advanceUnits(text[end]) * kGeometryEmSize / kUnitsPerEm;
            if (next > available + 1e-3) break;
            width = next;
            ++end;
        }
        result.lines.push_back({text.substr(at, end - at), box.x + kPadding, box.y + top + kAscent});
        at = end;
    }
    // A second line reaches below a box as tall as two lines are not.
    result.clipped = result.lines.size() > 1;
    return result;
}

}  // namespace

double labelAdvance(std::string_view text) {
    double units = 0;
    for (char c : text) units += advanceUnits(c);
    return units * kGeometryEmSize / kUnitsPerEm;
}

DiagramGeometry diagramGeometry(const DiagramParameters& p, DiagramBlanks blanks) {
    DiagramGeometry g;
    g.width = widthForShells(p.shellCounts);
    g.height = p.bitmapSize.height;
    g.color = p.drawColor;
    g.whiteBackground = p.whiteBackground == 1;
    g.nucleus = p.nucleusEllipse;
    for (int k = 1; k <= kShellCount; ++k) {
        if (p.shellCounts[std::size_t(k - 1)] <= 0) continue;
        g.arcs.push_back({50.0 * k, 0, 100, -50, 40});
        g.arcs.push_back({50.0 * k, 20, 100, 10, 40});
    }
    if (!blanks.nucleus) {
        g.texts.push_back(wrapped(std::string("+").append(text::integerToUtf8(p.nuclearCharge)), p.nucleusLabelBox));
    }
    if (!blanks.counts) {
        for (int k = 1; k <= kShellCount; ++k) {
            const std::int32_t count = p.shellCounts[std::size_t(k - 1)];
            if (count <= 0) continue;
            g.texts.push_back(wrapped(text::integerToUtf8(count), p.shellLabelBoxes[std::size_t(k - 1)]));
        }
    }
    return g;
}

}  // namespace diagram
