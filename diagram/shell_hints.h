// Hints for a diagram being edited: the textbook limits on shell counts, and
// a line saying which atom or ion the numbers describe.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagram_parameters.h"

namespace diagram {

struct ShellHint {
    enum class Rule {
        Capacity,          // shell n holds at most 2n²
        Outermost,         // at most 8, or 2 when the first shell is outermost
        NextToOutermost,   // at most 18
        ThirdFromOutside,  // at most 32
    };
    Rule rule;
    int shell;  // 1..7
    std::int32_t count;
    int limit;
    std::string message;  // Chinese, e.g. "最外层（第3层）最多8个电子，这里有13个"
};

// One hint per occupied shell whose count exceeds a limit, innermost first;
// where several limits apply, the smallest one exceeded (the rule of its
// position when that ties with 2n²). Shells with a count
// of 0 or less are not drawn and get none. Empty when every count is within
// its limits.
std::vector<ShellHint> checkShells(const DiagramParameters& parameters);

// What the numbers are, for example "Na⁺ 钠离子 · 质子数 11 · 电子数 10" or
// "Cl 氯原子 · 质子数 17 · 电子数 17"; the electrons are the counts above 0.
// For a nuclear charge outside 1..118: "没有核电荷数为 0 的元素".
std::string describeSpecies(std::int32_t nuclearCharge, const std::array<std::int32_t, kShellCount>& shellCounts);

}  // namespace diagram
