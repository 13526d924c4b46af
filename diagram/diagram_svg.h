// The diagram as SVG: the same circle, arcs and texts as the renderer draws,
// as vector shapes and text (no embedded raster).
#pragma once

#include <string>

#include "diagram/diagram_geometry.h"
#include "diagram/diagram_parameters.h"

namespace diagram {

// A whole SVG document (UTF-8) of the diagram the model describes: `scale`
// (clamped to 1..8) times the picture's pixel size, drawn from a viewBox of
// the unscaled picture. A white background when whiteBackground is 1 (the
// flag is only read), transparent otherwise. Labels use "Times New Roman"
// with metric-compatible and generic serif fallbacks; a number too wide for
// its box wraps and is clipped to it, as in the picture.
std::string diagramSvg(const DiagramParameters& parameters, int scale = 1);

// The same drawing as a nested <svg> element for a larger document, placed
// at (x, y) and stretched to width × height in the parent's units, with the
// texts an exercise leaves blank left out.
std::string diagramSvgElement(const DiagramParameters& parameters, double x, double y, double width, double height,
                              DiagramBlanks blanks = {});

}  // namespace diagram
