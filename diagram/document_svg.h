// A document page as one SVG file: texts as SVG text, diagrams as nested
// <svg> elements of vectors.
#pragma once

#include <string>

#include "diagram/document_page.h"

namespace diagram {

// The whole SVG document (UTF-8) of the page, sized in millimetres on a
// white background.
std::string documentPageSvg(const DocumentPage& page);

}  // namespace diagram
