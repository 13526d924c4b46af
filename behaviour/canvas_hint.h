// The line of hint text a frontend shows under the diagram on the canvas:
// which atom or ion the numbers describe and, when a textbook rule on the
// shells is broken, that rule (to be shown as a warning). Never part of a
// saved or copied picture.
#pragma once

#include <string>

#include "diagram/diagram_parameters.h"

namespace behaviour {

struct CanvasHint {
    // "Na⁺ 钠离子 · 质子数 11 · 电子数 10"; empty when the nuclear charge
    // names no element (the warning says so instead).
    std::string species;
    // The first rule broken, or that no element has this nuclear charge;
    // empty when all is well. UTF-8, Chinese.
    std::string warning;

    bool isWarning() const { return !warning.empty(); }
    // Both parts on one line, species first.
    std::string text() const;
};

// The hint for the model as it stands (charge and shell counts only).
CanvasHint canvasHint(const diagram::DiagramParameters& parameters);

}  // namespace behaviour
