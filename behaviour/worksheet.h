// Worksheets: A4 pages with the diagrams of a list of species in a grid,
// each labelled with its formula and Chinese name; as an exercise, the same
// pages with one part of every diagram left blank, followed by the answer
// key. Pages are made one at a time, for any writer (document_svg.h,
// cairo_document.h) and for a window's preview.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/argb_color.h"
#include "diagram/document_page.h"
#include "diagram/species.h"

namespace worksheet {

// What pupils fill in.
enum class Exercise {
    None,     // a plain sheet, everything shown
    Counts,   // the shells' counts; the nucleus is given
    Nucleus,  // the nuclear charge; the counts are given
    Label     // which species each diagram shows
};

// The form named on the command line ("counts", "nucleus", "label").
std::optional<Exercise> exerciseNamed(std::string_view name);

// The most species one sheet takes: beyond it, pages stop being a worksheet
// and the list is more likely a mistake.
inline constexpr std::size_t kMaxSpecies = 2000;

// Empty when a sheet may hold `count` species, otherwise why not.
std::string speciesCountProblem(std::size_t count);

// The species in an order fixed by `seed` alone, the same on every system.
std::vector<diagram::Species> shuffled(std::vector<diagram::Species> species, std::uint64_t seed);

class Worksheet {
public:
    // `answerKey`: an exercise's key follows it (as on the command line).
    Worksheet(std::vector<diagram::Species> species, diagram::ToolkitColor color, Exercise exercise = Exercise::None,
              bool answerKey = true);

    static int perPage();
    // Pages of the diagrams once; an exercise with its key has as many again.
    int setPages() const;
    int pageCount() const;
    bool isAnswerPage(int index) const;
    // Page `index` (0-based) of pageCount().
    diagram::DocumentPage page(int index) const;
    // The document's title, for a PDF's metadata.
    std::string title() const;

private:
    std::vector<diagram::Species> species_;
    diagram::ToolkitColor color_;
    Exercise exercise_;
    bool answerKey_;
};

}  // namespace worksheet
