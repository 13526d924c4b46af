// A species: an element's atom or one of its monatomic ions, with the
// ground-state shell counts the diagram draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "diagram/diagram_parameters.h"
#include "diagram/species_table.h"

namespace diagram {

struct Species {
    const Element* element = nullptr;
    int charge = 0;  // the ion's charge: +3 for Fe³⁺, 0 for an atom
    std::array<std::int32_t, kShellCount> shellCounts{};

    int nuclearCharge() const { return element->atomicNumber; }
    int electronCount() const { return element->atomicNumber - charge; }
};

// The atom (charge 0) or ion of `element`: the atom's ground state from the
// table, then electrons lost (cation) or gained (anion) by the rules of
// electron_configuration.h. nullopt with `error` saying why when the element
// has too few electrons to lose or the shells cannot take the extra ones.
std::optional<Species> makeSpecies(const Element& element, int charge, std::string* error = nullptr);

// The charge as a superscript, as formulas write it: "" for 0, "⁺", "³⁺", "²⁻".
std::string chargeSuperscript(long long charge);

// Symbol and superscript charge: "Fe³⁺", "Cl⁻", "Na".
std::string speciesFormula(const Element& element, int charge);

// The Chinese name: "钠原子" for an atom, the table's name for a named ion
// ("亚铁离子", "钴(Ⅲ)离子"); for any other ion kNotCommonIon, so that an
// unusual ion (Na²⁺) is never called by another ion's name.
std::string speciesChineseName(const Element& element, int charge);

inline constexpr const char* kNotCommonIon = "不是常见离子";

// Writes the species' nuclear charge and shell counts into the model;
// nothing else changes.
void applySpecies(const Species& species, DiagramParameters& parameters);

}  // namespace diagram
