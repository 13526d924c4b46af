// Reads a species as a teacher types it: "Na", "Na+", "Fe3+", "Fe+3",
// "O2-", "Fe³⁺", "Cl⁻".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/species.h"

namespace diagram {

// A symbol (case as written in the table) with an optional charge: digits
// then sign ("3+"), sign then digits ("+3"), a sign alone for 1, all in
// ASCII or all in superscripts; "−" (U+2212) counts as minus. Blanks around
// the whole are ignored. nullopt with `error` (when given) naming the part
// that was not understood, or why the ion cannot be made.
std::optional<Species> parseSpecies(std::string_view text, std::string* error = nullptr);

// A list of species as typed into one line or given on the command line,
// separated by any of , ， 、 ; ； (ASCII or full-width, as a Chinese keyboard
// gives them). Items left empty by doubled or trailing separators are
// skipped. nullopt with `error` (when given) naming the first item that is
// not a species, by its place ("item 3: 'Xx' is not ...").
std::optional<std::vector<Species>> parseSpeciesList(std::string_view text, std::string* error = nullptr);

}  // namespace diagram
