/*
 * Writes the diagram as SVG text from the geometry that diagramGeometry computes. svgElement emits
 * an <svg> whose viewBox is the unscaled size, an optional white rect, a stroked group with the
 * nucleus ellipse and one path per arc, and a filled group with the labels. diagramSvg wraps that
 * as a standalone document whose size is multiplied by the clamped scale. diagramSvgElement embeds
 * it at a placement inside a parent document. Every number goes through number, so the output does
 * not depend on the locale.
 */
#include "diagram/diagram_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "diagram/diagram_geometry.h"
#include "diagram/diagram_renderer.h"

namespace diagram {

namespace {

constexpr const char* kFontFamily = "'Times New Roman', 'Liberation Serif', 'Nimbus Roman', Times, serif";

// Locale-independent, at most three decimals, no trailing zeros.
std::string number(double value) {
    char buffer[64];
    // Fixed notation with three decimals: 12.5 prints as "12.500" and is trimmed to "12.5", and 40
    // prints as "40.000" and is trimmed to "40".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    // If to_chars fails, the text is left empty.
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.0001 prints as "-0.000" and trims to "-0", so it is written as
    // "0".
    return text == "-0" ? "0" : text;
}

std::string hexColor(ToolkitColor color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // Red comes from the low byte: the value 0x0000FF gives "ff" at shift 0 and "00" at the other
    // two shifts, so "#ff0000".
    for (int shift : {0, 8, 16}) {  // red, green, blue
        const unsigned byte = (color >> shift) & 0xFF;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

std::string arcPath(const GeometryArc& arc) {
    // The arc's bounding square starts at (x, y) with side size, so the centre lies half a side in
    // from the corner.
    const double r = arc.size / 2, cx = arc.x + r, cy = arc.y + r;
    const auto point = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return number(cx + r * std::cos(a)) + " " + number(cy + r * std::sin(a));
    };
    // The path runs from the start angle's point to the end angle's point. The large-arc flag is 1
    // only for sweeps over 180 degrees, and a positive sweep sets the sweep flag. For example,
    // start -50 with sweep 40 gives flags 0 and 1.
    return "<path d=\"M " + point(arc.start) + " A " + number(r) + " " + number(r) + " 0 " +
           (std::abs(arc.sweep) > 180 ? "1" : "0") + " " + (arc.sweep > 0 ? "1" : "0") + " " +
           point(arc.start + arc.sweep) + "\"/>\n";
}

std::string label(const GeometryText& text) {
    std::string svg;
    for (const GeometryLine& line : text.lines)
        svg += "<text x=\"" + number(line.x) + "\" y=\"" + number(line.baseline) + "\">" + line.text + "</text>\n";
    // Unclipped labels are returned as plain text elements with no viewport.
    if (!text.clipped) return svg;
    // A nested viewport clips as the renderer clips to the box, and needs no
    // id that could clash with another diagram's in the same document.
    const FloatRect& b = text.box;
    const std::string box = number(b.x) + " " + number(b.y) + " " + number(b.width) + " " + number(b.height);
    return "<svg x=\"" + number(b.x) + "\" y=\"" + number(b.y) + "\" width=\"" + number(b.width) + "\" height=\"" +
           number(b.height) + "\" viewBox=\"" + box + "\" overflow=\"hidden\">\n" + svg + "</svg>\n";
}

// The drawing, inside an <svg> whose opening carries `placement`.
std::string svgElement(const DiagramGeometry& g, const std::string& placement) {
    const std::string width = number(g.width), height = number(g.height);
    const std::string color = hexColor(g.color);
    // The viewBox is the unscaled geometry, so the width and height in the placement stretch the
    // whole drawing.
    std::string svg = "<svg " + placement + " viewBox=\"0 0 " + width + " " + height + "\">\n";
    if (g.whiteBackground) {
        svg += "<rect x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
    }
    // Fill is none, so the ellipse and arcs are drawn as outlines only.
    svg += "<g fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + number(kGeometryPenWidth) + "\">\n";
    const FloatRect& e = g.nucleus;
    svg += "<ellipse cx=\"" + number(e.x + e.width / 2.0) + "\" cy=\"" + number(e.y + e.height / 2.0) + "\" rx=\"" +
           number(e.width / 2.0) + "\" ry=\"" + number(e.height / 2.0) + "\"/>\n";
    for (const GeometryArc& arc : g.arcs) svg += arcPath(arc);
    svg += "</g>\n";
    svg += "<g fill=\"" + color + "\" font-family=\"" + kFontFamily + "\" font-size=\"" + number(kGeometryEmSize) +
           "\">\n";
    for (const GeometryText& text : g.texts) svg += label(text);
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace

std::string diagramSvg(const DiagramParameters& parameters, int scale) {
    const int s = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    // The width is recomputed from the shell counts, not read from bitmapSize. Shells occupied up
    // to 4 at scale 2 give (180 + 150) × 2 = 660.
    const int width = widthForShells(parameters.shellCounts) * s;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           svgElement(diagramGeometry(parameters), "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                                                       std::to_string(width) + "\" height=\"" +
                                                       number(parameters.bitmapSize.height * s) + "\"");
}

std::string diagramSvgElement(const DiagramParameters& parameters, double x, double y, double width, double height,
                              DiagramBlanks blanks) {
    // No scale is applied here: the parent's width and height alone decide the drawn size.
    return svgElement(diagramGeometry(parameters, blanks), "x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
                                                               number(width) + "\" height=\"" + number(height) + "\"");
}

}  // namespace diagram
