// Where and how the canvas shows its line of hints (canvas_hint.h says
// what): the area under the picture, the species in grey, then a broken
// rule in red, two spaces apart, each part cut short where the line ends.
#pragma once

#include <string>
#include <vector>

#include "behaviour/view_types.h"
#include "diagram/diagram_parameters.h"

namespace behaviour {

// The line's area on the canvas, in 96-dpi pixels.
constexpr Rect96 kHintArea{8, 148, 520, 24};
constexpr Rgb kHintSpeciesColour{0x40, 0x40, 0x40};
constexpr Rgb kHintWarningColour{0xD0, 0x00, 0x00};
// What stands between two parts.
inline constexpr char kHintGap[] = "  ";

struct HintPart {
    std::string text;  // UTF-8
    Rgb colour;
    bool warning = false;
};

// The parts to draw from left to right; empty parts are left out.
std::vector<HintPart> hintLine(const diagram::DiagramParameters& parameters);

}  // namespace behaviour
