// Worksheet and single-diagram documents as files: the pages of
// behaviour/worksheet.h through the document writers, each file through the
// safe save (one temporary per file, every write checked).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "behaviour/worksheet.h"
#include "diagram/diagram_parameters.h"

enum class SheetFormat { Pdf, Png, Svg };

// The format a file name asks for by its extension (in any case).
std::optional<SheetFormat> sheetFormatOf(const std::string& path);
// Whether this build writes `format`: PDF needs cairo, which the Windows
// build does without (there, PDF comes from printing to a PDF printer).
bool sheetFormatAvailable(SheetFormat format);

// Writes the pages of the worksheet to `path`: every page in one file for
// PDF; for PNG and SVG one file per page, named `path` when there is one page
// and base-1.ext, base-2.ext, ... when there are more. Pages are made,
// drawn and written one at a time. The files appear only when all are
// written; `written` gets their names. Every file goes through the safe
// save: on any failure no page is replaced (the old files stay as they
// were) and no temporary is left.
bool writeWorksheet(const worksheet::Worksheet& sheet, const std::string& path, SheetFormat format,
                    std::vector<std::string>& written, std::string& error);

#ifndef _WIN32
// The sheet's pages `pages` (0-based, in that order) as one vector PDF at
// `path`: what a print job sends to the printer.
bool writeWorksheetPdfPages(const worksheet::Worksheet& sheet, const std::vector<int>& pages, const std::string& path,
                            std::string& error);

// The diagram the model describes as a vector PDF at `path`.
bool writeDiagramPdfFile(const diagram::DiagramParameters& parameters, const std::string& path, std::string& error);
#endif
