/*
 * Lays out A4 worksheet pages in millimetres: a grid of species diagrams, each under a label, with
 * a title band and, when needed, a page footer. A Worksheet holds the species list, the colour and
 * the exercise form, and page(index) builds any one page from these alone. Callers may therefore
 * ask for pages in any order and draw each page on its own. pageCount() and isAnswerPage() split
 * the page indices into the sheet itself, followed, for an exercise with a key, by as many answer
 * pages. Free functions read the exercise name, check the list size and shuffle the list in a
 * reproducible order.
 */
#include "behaviour/worksheet.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "diagram/diagram_renderer.h"

namespace worksheet {

namespace {

using diagram::PageFont;
using diagram::TextAnchor;

// Page geometry in millimetres: two columns of diagrams, the widest diagram
// (480 picture pixels) filling a column.
constexpr double kPageWidth = 210, kPageHeight = 297, kMargin = 15;
constexpr double kTitleHeight = 14;
constexpr double kFooterHeight = 8;
constexpr int kColumns = 2;
constexpr double kColumnGap = 10;
// Worked value: (210 − 2·15 − 1·10) / 2 = 85 mm per column.
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin - (kColumns - 1) * kColumnGap) / kColumns;
// 85 / 480 ≈ 0.177 mm per pixel, so a diagram 120 pixels high is about 21.25 mm tall.
constexpr double kUnit = kColumnWidth / 480.0;  // millimetres per picture pixel
constexpr double kDiagramHeight = 120 * kUnit;
constexpr double kLabelHeight = 8, kRowGap = 6;
constexpr double kRowPitch = kLabelHeight + kDiagramHeight + kRowGap;
// The row gap is added back because the last row needs none after it. Usable height (297 − 30 − 14
// − 8 + 6) = 251 mm, divided by a pitch of 8 + 21.25 + 6 = 35.25 mm, gives 7 rows, so 14 diagrams
// fit on a page.
constexpr int kRows = int((kPageHeight - 2 * kMargin - kTitleHeight - kFooterHeight + kRowGap) / kRowPitch);

// Type sizes (em in millimetres).
constexpr double kSymbolSize = 5.2, kChargeSize = 3.3, kChargeRise = 2.1, kNameSize = 4.2, kTitleSize = 6;
constexpr double kNoteSize = 3.5, kNameGap = 2.5;

constexpr const char* kTitle = "原子和离子的结构示意图";
constexpr const char* kExerciseTitle = "原子和离子的结构示意图（练习）";
constexpr const char* kAnswerTitle = "答案";
constexpr const char* kNameLine = "姓名 ____________   班级 ________";
constexpr const char* kLabelBlank = "______________";

const char* instruction(Exercise exercise) {
    switch (exercise) {
    case Exercise::Counts: return "填写每个电子层上的电子数。";
    case Exercise::Nucleus: return "填写原子核的核电荷数。";
    case Exercise::Label: return "写出每个示意图所表示的粒子的符号和名称。";
    case Exercise::None: break;
    }
    // Reached for Exercise::None. page() asks for an instruction only on exercise pages, so an
    // empty line is never drawn.
    return "";
}

// "3+" for the superscript; "" for an atom. The minus is a real minus sign.
std::string plainCharge(int charge) {
    if (charge == 0) return {};
    // A charge of 1 gives "+", −2 gives "2−", and 3 gives "3+".
    std::string text = std::abs(charge) == 1 ? "" : std::to_string(std::abs(charge));
    return text + (charge > 0 ? "+" : "−");
}

diagram::PageText line(std::string text, PageFont font, double size, double x, double baseline,
                       TextAnchor anchor = TextAnchor::Start) {
    // One run with both trailing fields zero: no raise, as the charge run uses, and no leading
    // gap, as the name run uses.
    return {{{std::move(text), font, size, 0, 0}}, x, baseline, anchor};
}

// The formula with its charge raised, then the Chinese name.
diagram::PageText speciesLabel(const diagram::Species& s, double x, double baseline) {
    diagram::PageText label{{{s.element->symbol, PageFont::Serif, kSymbolSize, 0, 0}}, x, baseline};
    // The charge run is smaller and raised 2.1 mm above the baseline. Then the name follows 2.5 mm
    // further on in the CJK font.
    if (s.charge != 0) label.runs.push_back({plainCharge(s.charge), PageFont::Serif, kChargeSize, kChargeRise, 0});
    label.runs.push_back({diagram::speciesChineseName(*s.element, s.charge), PageFont::Cjk, kNameSize, 0, kNameGap});
    return label;
}

std::uint64_t splitMix(std::uint64_t& state) {
    // Advances the state by a fixed step and mixes the result, so the sequence depends only on the
    // seed.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Names must match exactly in lower case. No name yields Exercise::None.
std::optional<Exercise> exerciseNamed(std::string_view name) {
    if (name == "counts") return Exercise::Counts;
    if (name == "nucleus") return Exercise::Nucleus;
    if (name == "label") return Exercise::Label;
    return std::nullopt;
}

std::string speciesCountProblem(std::size_t count) {
    if (count == 0) return "the list names no species";
    if (count > kMaxSpecies)
        return std::to_string(count) + " species are more than a sheet takes (at most " + std::to_string(kMaxSpecies) +
               "): split the list";
    return {};
}

std::vector<diagram::Species> shuffled(std::vector<diagram::Species> species, std::uint64_t seed) {
    // Fisher-Yates with a generator of our own: std::shuffle's and the
    // standard distributions' results differ between libraries.
    std::uint64_t state = seed;
    for (std::size_t i = species.size(); i > 1; --i) {
        // j lies in 0…i−1. For three species, i = 3 picks from 0–2 and i = 2 picks from 0–1.
        const std::size_t j = std::size_t(splitMix(state) % i);
        std::swap(species[i - 1], species[j]);
    }
    return species;
}

Worksheet::Worksheet(std::vector<diagram::Species> species, diagram::ToolkitColor color, Exercise exercise,
                     bool answerKey)
    : species_(std::move(species)), color_(color), exercise_(exercise), answerKey_(answerKey) {}

int Worksheet::perPage() {
    return kRows * kColumns;
}

int Worksheet::setPages() const {
    // Rounds up and never returns less than one. 30 species give (30 + 13) / 14 = 3 pages, and an
    // empty list still gives one page.
    return std::max(1, int((species_.size() + std::size_t(perPage()) - 1) / std::size_t(perPage())));
}

int Worksheet::pageCount() const {
    // With 30 species as an exercise with a key, there are 6 pages, and indices 3–5 are the
    // answers.
    return exercise_ != Exercise::None && answerKey_ ? 2 * setPages() : setPages();
}

bool Worksheet::isAnswerPage(int index) const {
    return exercise_ != Exercise::None && answerKey_ && index >= setPages();
}

std::string Worksheet::title() const {
    return exercise_ == Exercise::None ? kTitle : kExerciseTitle;
}

diagram::DocumentPage Worksheet::page(int index) const {
    const bool answers = isAnswerPage(index);
    const bool exercise = exercise_ != Exercise::None && !answers;
    // Answer page 4 of that example maps to set page 1, species 14–27, so each answer page mirrors
    // its exercise page.
    const int inSet = answers ? index - setPages() : index;

    diagram::DocumentPage page;
    page.width = kPageWidth;
    page.height = kPageHeight;
    const double titleBaseline = kMargin + kTitleSize;
    // Answer pages carry only the title "答案", without the name-and-class line at the right.
    page.texts.push_back(line(answers ? kAnswerTitle : title(), PageFont::Cjk, kTitleSize, kMargin, titleBaseline));
    if (!answers) {
        page.texts.push_back(
            line(kNameLine, PageFont::Cjk, kNameSize, kPageWidth - kMargin, titleBaseline, TextAnchor::End));
    }
    if (exercise) {
        page.texts.push_back(line(instruction(exercise_), PageFont::Cjk, kNoteSize, kMargin, titleBaseline + 5.5));
    }

    // Only the last page of a set can stop short, because last is clamped to the list's end.
    const std::size_t first = std::size_t(inSet) * std::size_t(perPage());
    const std::size_t last = std::min(species_.size(), first + std::size_t(perPage()));
    for (std::size_t i = first; i < last; ++i) {
        const diagram::Species& s = species_[i];
        const int onPage = int(i - first);
        const int row = onPage / kColumns, column = onPage % kColumns;
        const double x = kMargin + column * (kColumnWidth + kColumnGap);
        const double y = kMargin + kTitleHeight + row * kRowPitch;
        // The label's baseline sits 2 mm above the bottom of its 8 mm band, just over the diagram.
        const double baseline = y + kLabelHeight - 2;
        // Only on exercise pages does a Label exercise hide the label behind a blank line. Answer
        // pages fall to the else branch and show the full label.
        if (exercise && exercise_ == Exercise::Label) {
            page.texts.push_back(line(kLabelBlank, PageFont::Serif, kSymbolSize, x, baseline));
        } else {
            page.texts.push_back(speciesLabel(s, x, baseline));
        }

        diagram::PageDiagram d;
        diagram::setDefaultLayout(d.parameters);
        diagram::applySpecies(s, d.parameters);
        d.parameters.drawColor = color_;
        d.parameters.whiteBackground = 0;
        // Blanks are set only on exercise pages, so answer pages show every count and the nucleus.
        if (exercise) {
            d.blanks.counts = exercise_ == Exercise::Counts;
            d.blanks.nucleus = exercise_ == Exercise::Nucleus;
        }
        d.x = x;
        d.y = y + kLabelHeight;
        // Width follows the diagram's own shells and is converted from pixels to millimetres. A
        // diagram narrower than 480 pixels leaves part of its column empty.
        d.width = kUnit * diagram::widthForShells(d.parameters.shellCounts);
        d.height = kDiagramHeight;
        page.diagrams.push_back(d);
    }

    // One-page sets have no footer. Otherwise, for example, the second answer page of three reads
    // "答案  第 2 页，共 3 页".
    if (setPages() > 1) {
        const std::string footer = std::string(answers ? "答案  " : "") + "第 " + std::to_string(inSet + 1) +
                                   " 页，共 " + std::to_string(setPages()) + " 页";
        page.texts.push_back(
            line(footer, PageFont::Cjk, kNameSize, kPageWidth / 2, kPageHeight - kMargin, TextAnchor::Middle));
    }
    return page;
}

}  // namespace worksheet
