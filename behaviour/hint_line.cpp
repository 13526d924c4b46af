/*
 * Builds the hint line's parts from the canvas hint for the given parameters. The species comes
 * first in grey, then any warning in red, and an empty one is skipped.
 */
#include "behaviour/hint_line.h"

#include "behaviour/canvas_hint.h"

namespace behaviour {

std::vector<HintPart> hintLine(const diagram::DiagramParameters& parameters) {
    const CanvasHint hint = canvasHint(parameters);
    std::vector<HintPart> parts;
    if (!hint.species.empty()) parts.push_back({hint.species, kHintSpeciesColour, false});
    if (!hint.warning.empty()) parts.push_back({hint.warning, kHintWarningColour, true});
    return parts;
}

}  // namespace behaviour
