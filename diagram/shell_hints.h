// Hints for a diagram being edited: whether its shell counts are the ground
// state of the atom or ion they describe, and a line saying which that is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/diagram_parameters.h"
#include "diagram/species.h"

namespace diagram {

struct ShellHint {
    enum class Rule {
        GroundState,       // the counts differ from the species' ground state
        EmptyShell,        // an empty shell lies between occupied ones
        Capacity,          // shell n holds at most 2n²
        Outermost,         // at most 8, or 2 when the first shell is outermost
        NextToOutermost,   // at most 18
        ThirdFromOutside,  // at most 32
    };
    Rule rule;
    int shell;  // 1..7; for GroundState the first shell that differs
    std::int32_t count;
    int limit;            // GroundState: the ground state's count of that shell; EmptyShell: 1
    std::string message;  // Chinese, e.g. "Fe 原子的核外电子排布应为 2, 8, 14, 2"
};

// The species the nuclear charge and the electrons (the counts above 0) name,
// in its ground state; nullopt when no element has that nuclear charge or the
// electrons cannot be placed in seven shells.
std::optional<Species> groundStateOf(std::int32_t nuclearCharge,
                                     const std::array<std::int32_t, kShellCount>& shellCounts);

// What is wrong with the counts, most telling first:
// - GroundState, when a ground state is known (groundStateOf) and the counts
//   are not it; a correct atom or ion never gets a hint;
// - then, innermost first, EmptyShell for each shell of 0 or less inside the
//   outermost occupied one, and Capacity for each count above 2n²;
// - only where no ground state is known, the position rules of atoms
//   (outermost ≤ 8 …), a shell getting the smallest limit it exceeds.
// Empty when all is well.
std::vector<ShellHint> checkShells(const DiagramParameters& parameters);

// What the numbers are, for example "Na⁺ 钠离子 · 质子数 11 · 电子数 10" or
// "Cl 氯原子 · 质子数 17 · 电子数 17"; an ion the program has no name for
// says so ("Na²⁺ 不是常见离子 · …"); the electrons are the counts above 0.
// For a nuclear charge outside 1..118: "没有核电荷数为 0 的元素".
std::string describeSpecies(std::int32_t nuclearCharge, const std::array<std::int32_t, kShellCount>& shellCounts);

}  // namespace diagram
