// Worksheet pages: A4 pages with the diagrams of a list of species in a grid,
// each labelled with its formula and Chinese name.
#pragma once

#include <string>
#include <vector>

#include "diagram/argb_color.h"
#include "diagram/species.h"

enum class SheetFormat { Pdf, Png, Svg };

struct SheetLayout {
    int perPage;  // diagrams on a full page
    int pages;
};

SheetLayout sheetLayout(std::size_t speciesCount);

// Writes the pages of the worksheet to `path`: every page in one file for
// PDF; for PNG and SVG one file per page, named `path` when there is one page
// and base-1.ext, base-2.ext, ... when there are more. The files appear only
// when all are written; `written` gets their names. PDF and PNG pages draw
// the diagrams through the renderer (a started session and the diagram
// globals are needed; the model is left with the last species' values), SVG
// pages hold them as vectors. Every file goes through the safe save: on any
// failure no page is replaced (the old files stay as they were) and no
// temporary is left.
bool writeWorksheet(const std::vector<diagram::Species>& species, diagram::ToolkitColor color,
                    const std::string& path, SheetFormat format, std::vector<std::string>& written,
                    std::string& error);
