// Documents through cairo and pango: PDF with the diagrams as paths and every
// text as real text (embedded subset fonts, and a ToUnicode map that gives
// back the characters drawn), and PNG pages from the same drawing. Linux
// only: the Windows build has no cairo.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "diagram/diagram_parameters.h"
#include "diagram/document_page.h"

namespace diagram {

// Takes the document's bytes as they are made; false when they could not be
// kept (a full disk), which fails the writer.
using ByteSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// A PDF of `pageCount` pages. Each page is asked of `page` only when its
// turn comes and dropped once drawn, so memory does not grow with the count.
// False with `error` set when drawing or the sink failed.
bool writeDocumentPdf(int pageCount, const std::function<DocumentPage(int)>& page, const std::string& title,
                      const ByteSink& sink, std::string& error);

// One page as a PNG image at `dpi`, on white, recording that resolution.
bool writeDocumentPagePng(const DocumentPage& page, double dpi, const ByteSink& sink, std::string& error);

// The diagram the model describes as a one-page PDF of the picture's
// physical size (its pixels at 96 dpi). whiteBackground is only read.
bool writeDiagramPdf(const DiagramParameters& parameters, const ByteSink& sink, std::string& error);

}  // namespace diagram
