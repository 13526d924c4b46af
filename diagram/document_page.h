// A page of a printed document as the writers take it: texts and diagrams
// placed in millimetres from the top-left corner. Writers (SVG, PDF, PNG)
// measure the texts with their own fonts; everything else is fixed here.
#pragma once

#include <string>
#include <vector>

#include "diagram/diagram_geometry.h"
#include "diagram/diagram_parameters.h"

namespace diagram {

enum class PageFont {
    Serif,  // formulas: "Times New Roman" (Liberation Serif)
    Cjk     // Chinese: "Noto Sans CJK SC"
};

// A piece of a text line, drawn after the previous one: `gap` millimetres
// further on, its baseline `rise` millimetres above the line's.
struct TextRun {
    std::string text;  // UTF-8
    PageFont font = PageFont::Cjk;
    double size = 4;  // em in millimetres
    double rise = 0;
    double gap = 0;
};

enum class TextAnchor { Start, Middle, End };

// One line of text whose baseline starts (Start), is centred (Middle) or
// ends (End) at (x, baseline).
struct PageText {
    std::vector<TextRun> runs;
    double x = 0, baseline = 0;
    TextAnchor anchor = TextAnchor::Start;
};

// A diagram fitted into the box (x, y, width, height); its texts that the
// blanks name are left out.
struct PageDiagram {
    DiagramParameters parameters;
    DiagramBlanks blanks;
    double x = 0, y = 0, width = 0, height = 0;
};

struct DocumentPage {
    double width = 210, height = 297;  // A4 portrait
    std::vector<PageText> texts;
    std::vector<PageDiagram> diagrams;
};

}  // namespace diagram
