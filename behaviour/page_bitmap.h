// Document pages through the graphics library: drawn on any drawing surface
// (a page bitmap, a printer's device context) at its own resolution, and as
// PNG pages. The Windows build has no cairo: this is how its worksheets
// become pictures and print jobs, with GDI+ doing the drawing.
#pragma once

#include <string>

#include "diagram/document_page.h"
#include "graphics/drawing_family.h"

namespace behaviour {

// Draws `page` with its top-left corner at the surface's origin,
// `pixelsPerMm` device pixels to the millimetre (the surface's page unit
// must be pixels). The texts are text, the diagrams lines and arcs. False
// when a font or a drawing call failed (LastStatus says which).
bool drawDocumentPage(graphics::DrawingFamily& surface, const diagram::DocumentPage& page, float pixelsPerMm);

// The page as a PNG picture at `dpi` on white, recording that resolution.
bool pagePng(const diagram::DocumentPage& page, double dpi, std::string& bytes, std::string& error);

}  // namespace behaviour
