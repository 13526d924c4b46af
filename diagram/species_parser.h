// Reads a species as a teacher types it, wherever that is: the command
// line's --species and --sheet, the element table's search box. "Na",
// "fe3+", "Fe 3+", "Fe+3", "Fe³⁺", "ＦＥ３＋", "O2–", "26", "铁", "铁原子",
// "亚铁离子", "氯离子".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/species.h"

namespace diagram {

// The command line speaks English, the windows Chinese.
enum class MessageLanguage { English, Chinese };

// One species:
// - an element symbol in any case, or its English name, with an optional
//   charge: digits then sign ("3+"), sign then digits ("+3"), a sign alone
//   for 1, in ASCII or superscripts, after an optional blank;
// - an atomic number (1 … 118) for the atom;
// - a Chinese element name, with or without 原子, or the name of a named ion
//   (亚铁离子, 铁离子, 钴(Ⅲ)离子).
// Full-width forms count as their ASCII letters, digits and signs; "−", "–"
// and the other dashes as minus. Blanks around the whole are ignored.
// nullopt with `error` (when given) naming the part that was not understood,
// or why the ion cannot be made, and what to write instead.
std::optional<Species> parseSpecies(std::string_view text, std::string* error = nullptr,
                                    MessageLanguage language = MessageLanguage::English);

// A list of species as typed into one line or given on the command line,
// separated by any of , ， 、 ; ； (ASCII or full-width, as a Chinese keyboard
// gives them). Items left empty by doubled or trailing separators are
// skipped, so a list may come out empty: its user says what that means. An
// item parseSpecies refuses fails the whole list, `error` naming it by its
// place ("item 3 of the list: 'Xx' is not ...").
std::optional<std::vector<Species>> parseSpeciesList(std::string_view text, std::string* error = nullptr,
                                                     MessageLanguage language = MessageLanguage::English);

// `text` as a message quotes it: at most 40 characters, then "…"; control
// characters and bytes that are not UTF-8 written as \xNN.
std::string quotedForMessage(std::string_view text);

}  // namespace diagram
