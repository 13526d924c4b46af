/*
 * Builds the hint line under the diagram from the nuclear charge and shell counts. The species
 * description becomes the species part only when the charge names an element, otherwise it becomes
 * the warning. The first broken shell rule is then added to the warning.
 */
#include "behaviour/canvas_hint.h"

#include "diagram/shell_hints.h"
#include "diagram/species_table.h"

namespace behaviour {

std::string CanvasHint::text() const {
    if (species.empty()) return warning;
    if (warning.empty()) return species;
    return species + "  " + warning;
}

CanvasHint canvasHint(const diagram::DiagramParameters& parameters) {
    CanvasHint hint;
    const std::string described = diagram::describeSpecies(parameters.nuclearCharge, parameters.shellCounts);
    const auto broken = diagram::checkShells(parameters);
    if (diagram::elementByNumber(parameters.nuclearCharge)) {
        hint.species = described;
    } else {
        hint.warning = described;
    }
    if (!broken.empty()) {
        // The separator is added only when the warning already holds the no-element text.
        if (!hint.warning.empty()) hint.warning += "；";
        // With three broken rules, the first message is followed by a note that two more exist.
        hint.warning += broken.front().message;
        // One line has room for one rule; say how many more there are.
        if (broken.size() > 1) hint.warning += "（另有" + std::to_string(broken.size() - 1) + "处）";
    }
    return hint;
}

}  // namespace behaviour
