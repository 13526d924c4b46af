/*
 * Builds one SVG page in millimetres. The viewBox equals the page size, so user units are
 * millimetres. It writes a white rect over the whole page, then each PageText as a <text> element
 * with a <tspan> for every run after the first, then each diagram through diagramSvgElement at its
 * box. Texts are written before diagrams, so a diagram that overlaps a text is painted over it.
 */
#include "diagram/document_svg.h"

#include <charconv>

#include "diagram/diagram_svg.h"

namespace diagram {

namespace {

// Locale-independent, two decimals: hundredths of a millimetre.
std::string mm(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    const std::string text(buffer, ec == std::errc() ? end : buffer);
    // A small negative such as -0.001 prints as "-0.00" and is written as "0.00".
    return text == "-0.00" ? "0.00" : text;
}

// Only element content passes through here, so quotes are left as they are.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

const char* family(PageFont font) {
    return font == PageFont::Serif ? "'Times New Roman', 'Liberation Serif', serif" : "'Noto Sans CJK SC', sans-serif";
}

std::string fontAttributes(const TextRun& run) {
    return std::string(" font-family=\"") + family(run.font) + "\" font-size=\"" + mm(run.size) + "\"";
}

std::string text(const PageText& t) {
    if (t.runs.empty()) return {};
    // Indexed by TextAnchor's order. Start adds nothing because start is SVG's default anchor.
    static constexpr const char* kAnchors[] = {"", " text-anchor=\"middle\"", " text-anchor=\"end\""};
    const TextRun& first = t.runs.front();
    // The first run's gap shifts x and its rise lifts the baseline. SVG's y grows downward, so the
    // rise is subtracted.
    std::string svg = "<text x=\"" + mm(t.x + first.gap) + "\" y=\"" + mm(t.baseline - first.rise) + "\"" +
                      kAnchors[int(t.anchor)] + fontAttributes(first) + ">" + escaped(first.text);
    double rise = first.rise;
    for (std::size_t i = 1; i < t.runs.size(); ++i) {
        const TextRun& run = t.runs[i];
        svg += "<tspan";
        if (run.gap != 0) svg += " dx=\"" + mm(run.gap) + "\"";
        // dy is relative to the previous run, so only the change is emitted. A run at rise 1.5
        // after one at 0 gets dy "-1.50", and a following run back at 0 gets dy "1.50".
        if (run.rise != rise) svg += " dy=\"" + mm(rise - run.rise) + "\"";
        svg += fontAttributes(run) + ">" + escaped(run.text) + "</tspan>";
        rise = run.rise;
    }
    return svg + "</text>\n";
}

}  // namespace

std::string documentPageSvg(const DocumentPage& page) {
    const std::string w = mm(page.width), h = mm(page.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h + "\">\n<rect x=\"0\" y=\"0\" width=\"" + w +
        "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
    for (const PageText& t : page.texts) svg += text(t);
    for (const PageDiagram& d : page.diagrams)
        svg += diagramSvgElement(d.parameters, d.x, d.y, d.width, d.height, d.blanks);
    return svg + "</svg>\n";
}

}  // namespace diagram
