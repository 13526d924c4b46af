// The diagram as vector shapes: the circle, the arcs and the texts with their
// lines and baselines, where the renderer puts them. Every vector writer
// (SVG, PDF) draws this one description, so they agree with the picture and
// with each other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_parameters.h"

namespace diagram {

// The renderer's tools, in picture pixels.
inline constexpr double kGeometryPenWidth = 2.0;
inline constexpr double kGeometryEmSize = 36.0;

// An arc of the circle inscribed in the square (x, y, size), from `start`
// degrees sweeping `sweep` degrees clockwise (y grows downward).
struct GeometryArc {
    double x, y, size, start, sweep;
};

struct GeometryLine {
    std::string text;
    double x, baseline;
};

// A label: its box and the lines it wraps into. Lines beyond the first may
// reach past the box, where the renderer clips them: `clipped` says so.
struct GeometryText {
    FloatRect box;
    std::vector<GeometryLine> lines;
    bool clipped = false;
};

// What an exercise leaves out for pupils to fill in.
struct DiagramBlanks {
    bool nucleus = false;  // the "+charge" text
    bool counts = false;   // every shell's count
};

struct DiagramGeometry {
    double width = 0, height = 0;  // the picture, unscaled
    ToolkitColor color = 0;
    bool whiteBackground = false;
    FloatRect nucleus{};  // the ellipse's bounding box
    std::vector<GeometryArc> arcs;
    std::vector<GeometryText> texts;  // the nucleus's first, then the counts inward out
};

// The drawing the model describes. whiteBackground is only read (1 means
// white). Texts wrap as the renderer wraps them: within the box less a sixth
// of the em on either side, at any character, a line shown only when it
// starts inside the box.
DiagramGeometry diagramGeometry(const DiagramParameters& parameters, DiagramBlanks blanks = {});

// The advance of a label in picture pixels, from the serif's metrics.
double labelAdvance(std::string_view text);

}  // namespace diagram
