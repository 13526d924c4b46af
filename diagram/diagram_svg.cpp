#include "diagram/diagram_svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "diagram/diagram_renderer.h"

namespace diagram {

namespace {

// The renderer's tools and fixed geometry, in picture pixels.
constexpr double kPenWidth = 2.0;
constexpr double kEmSize = 36.0;
// Times New Roman's (and Liberation Serif's) cell ascent, 1825 of 2048 units:
// the engine puts a label's baseline this far below its box's top.
constexpr double kAscent = kEmSize * 1825.0 / 2048.0;
// The default string format's padding before the text, a sixth of the em.
constexpr double kPadding = kEmSize / 6.0;
constexpr const char* kFontFamily = "'Times New Roman', 'Liberation Serif', 'Nimbus Roman', Times, serif";

// Locale-independent, at most three decimals, no trailing zeros.
std::string number(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string hexColor(ToolkitColor color) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift : {0, 8, 16}) {  // red, green, blue
        const unsigned byte = (color >> shift) & 0xFF;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// An arc of the circle inscribed in the square (x, y, size), from `start`
// degrees sweeping `sweep` degrees clockwise (y grows downward).
std::string arcPath(double x, double y, double size, double start, double sweep) {
    const double r = size / 2, cx = x + r, cy = y + r;
    const auto point = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return number(cx + r * std::cos(a)) + " " + number(cy + r * std::sin(a));
    };
    return "<path d=\"M " + point(start) + " A " + number(r) + " " + number(r) + " 0 " +
           (std::abs(sweep) > 180 ? "1" : "0") + " " + (sweep > 0 ? "1" : "0") + " " + point(start + sweep) +
           "\"/>\n";
}

std::string label(const std::string& text, const FloatRect& box) {
    return "<text x=\"" + number(box.x + kPadding) + "\" y=\"" + number(box.y + kAscent) + "\">" + text +
           "</text>\n";
}

// The drawing, inside an <svg> whose opening carries `placement`.
std::string svgElement(const DiagramParameters& p, const std::string& placement) {
    const int width = widthForShells(p.shellCounts);
    const double height = p.bitmapSize.height;
    const std::string color = hexColor(p.drawColor);
    std::string svg = "<svg " + placement + " viewBox=\"0 0 " + std::to_string(width) + " " + number(height) + "\">\n";
    if (p.whiteBackground == 1) {
        svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" + number(height) +
               "\" fill=\"#ffffff\"/>\n";
    }
    svg += "<g fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + number(kPenWidth) + "\">\n";
    const FloatRect& e = p.nucleusEllipse;
    svg += "<ellipse cx=\"" + number(e.x + e.width / 2.0) + "\" cy=\"" + number(e.y + e.height / 2.0) + "\" rx=\"" +
           number(e.width / 2.0) + "\" ry=\"" + number(e.height / 2.0) + "\"/>\n";
    for (int k = 1; k <= kShellCount; ++k) {
        if (p.shellCounts[std::size_t(k - 1)] <= 0) continue;
        svg += arcPath(50.0 * k, 0, 100, -50, 40);
        svg += arcPath(50.0 * k, 20, 100, 10, 40);
    }
    svg += "</g>\n";
    svg += "<g fill=\"" + color + "\" font-family=\"" + kFontFamily + "\" font-size=\"" + number(kEmSize) + "\">\n";
    svg += label(std::string("+").append(std::to_string(p.nuclearCharge)), p.nucleusLabelBox);
    for (int k = 1; k <= kShellCount; ++k) {
        const std::int32_t count = p.shellCounts[std::size_t(k - 1)];
        if (count > 0) svg += label(std::to_string(count), p.shellLabelBoxes[std::size_t(k - 1)]);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace

std::string diagramSvg(const DiagramParameters& parameters, int scale) {
    const int s = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    const int width = widthForShells(parameters.shellCounts) * s;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
           svgElement(parameters, "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                                      std::to_string(width) + "\" height=\"" +
                                      number(parameters.bitmapSize.height * s) + "\"");
}

std::string diagramSvgElement(const DiagramParameters& parameters, double x, double y, double width,
                              double height) {
    return svgElement(parameters, "x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
                                      "\" height=\"" + number(height) + "\"");
}

}  // namespace diagram
