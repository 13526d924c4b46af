/*
 * Keeps the worksheet window's state apart from any toolkit: the list of species with its
 * exercise, key and optional shuffle seed, and the static tables of exercise forms and export
 * actions. The list turns into a worksheet::Worksheet only when one is needed, for the status line
 * or for saving. saveSheet fixes the file name's extension, writes through writeWorksheet and
 * turns a failure into a title and a message. Helpers check whether a drawn diagram is a species'
 * ground state, and turn a print range into 0-based page indices.
 */
#include "behaviour/worksheet_window.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "behaviour/texts.h"
#include "diagram/species_parser.h"
#include "diagram/species_table.h"

namespace behaviour {
namespace {

// Each entry pairs an exercise form with the Chinese text that exerciseChoices hands the window,
// in this order.
const std::array<ExerciseChoice, 4> kExercises{{
    {worksheet::Exercise::None, "无（完整示意图）"},
    {worksheet::Exercise::Counts, "填写各层电子数"},
    {worksheet::Exercise::Nucleus, "填写核电荷数"},
    {worksheet::Exercise::Label, "写出粒子符号和名称"},
}};

// The PDF entry exists only where sheetFormatAvailable accepts PDF, so no offered action can fail
// for lack of a writer.
const SheetExportAction kSheetExports[] = {
#ifndef _WIN32
    {SheetExportId::SavePdf, "导出PDF", "导出 PDF…", SheetFormat::Pdf, "导出工作表为 PDF", "PDF 文档（*.pdf）", "*.pdf",
     "pdf"},
#endif
    {SheetExportId::SaveSvg, "导出SVG", "导出 SVG…", SheetFormat::Svg, "导出工作表为 SVG", "SVG 矢量图（*.svg）",
     "*.svg", "svg"},
    {SheetExportId::SavePng, "导出PNG", "导出 PNG…", SheetFormat::Png, "导出工作表为 PNG", "图片文件（*.png）", "*.png",
     "png"},
};

// Strings are built by append: GCC 12 warns falsely (-Wrestrict) about a
// literal + std::string in the Windows build.
std::string tooMany(std::size_t count) {
    std::string text = "工作表最多 ";
    text.append(std::to_string(worksheet::kMaxSpecies)).append(" 个粒子，加入后将有 ");
    return text.append(std::to_string(count)).append(" 个。");
}

}  // namespace

std::span<const ExerciseChoice> exerciseChoices() {
    return kExercises;
}

std::span<const SheetExportAction> sheetExportActions() {
    return kSheetExports;
}

std::string sheetTargetName(const SheetExportAction& action, std::string_view chosen) {
    std::string target(chosen);
    const std::string ending = std::string(".").append(action.extension);
    // Compares the ending without regard to case. "Sheet.SVG" keeps its name for SVG, while
    // "sheet" becomes "sheet.svg" and "a.png" becomes "a.png.svg".
    std::string last = target.size() >= ending.size() ? target.substr(target.size() - ending.size()) : std::string();
    for (char& c : last) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (last != ending) target += ending;
    return target;
}

std::optional<diagram::Species> speciesOfDiagram(const diagram::DiagramParameters& parameters) {
    // The nuclear charge must name a known element; otherwise there is no species.
    const diagram::Element* element = diagram::elementByNumber(parameters.nuclearCharge);
    if (!element) return std::nullopt;
    int electrons = 0;
    for (const std::int32_t count : parameters.shellCounts) {
        if (count < 0) return std::nullopt;
        electrons += count;
        // Stops once the electrons exceed 2Z + 8, so the charge handed on is never below −(Z + 8).
        // For chlorine, Z = 17, the cap is 42.
        if (electrons > 2 * element->atomicNumber + 8) return std::nullopt;
    }
    std::optional<diagram::Species> species = diagram::makeSpecies(*element, element->atomicNumber - electrons);
    // The charge alone is not enough: the drawing must show exactly the species' own shell counts.
    // For example, Z = 11 with shells 2, 8 gives charge +1, and the shells match Na⁺; 2, 7, 1 has
    // the same total but is rejected.
    if (!species || species->shellCounts != parameters.shellCounts) return std::nullopt;
    return species;
}

std::vector<int> pagesToPrint(int pageCount, int from, int to) {
    // With no range, every page is printed. (0, 0) over 5 pages gives indices 0–4, (2, 0) gives
    // 1–4, and (0, 3) gives 0–2.
    if (from <= 0 && to <= 0) from = 1, to = pageCount;
    from = std::max(from, 1);
    // A range past the end is cut to pageCount. A reversed range such as (4, 2) gives no pages.
    to = std::min(to <= 0 ? pageCount : to, pageCount);
    std::vector<int> pages;
    for (int page = from; page <= to; ++page) pages.push_back(page - 1);
    return pages;
}

bool WorksheetList::add(const diagram::Species& species, std::string& why) {
    if (species_.size() >= worksheet::kMaxSpecies) {
        // Reports the count the list would have reached, for example 2001 when the list is already
        // full.
        why = tooMany(species_.size() + 1);
        return false;
    }
    species_.push_back(species);
    return true;
}

bool WorksheetList::addTyped(std::string_view text, std::string& why) {
    std::string error;
    const std::optional<std::vector<diagram::Species>> typed = diagram::parseSpeciesList(text, &error);
    if (!typed) {
        why = std::string("无法识别：").append(error);
        return false;
    }
    if (typed->empty()) {
        why = "请输入粒子，如 Na、Na+、Cl-，用逗号或顿号分隔。";
        return false;
    }
    // All or nothing: if the whole typed list does not fit, none of it is added.
    if (species_.size() + typed->size() > worksheet::kMaxSpecies) {
        why = tooMany(species_.size() + typed->size());
        return false;
    }
    species_.insert(species_.end(), typed->begin(), typed->end());
    return true;
}

bool WorksheetList::remove(int index) {
    if (index < 0 || index >= size()) return false;
    species_.erase(species_.begin() + index);
    return true;
}

bool WorksheetList::move(int index, int by) {
    const int to = index + by;
    // by = 0 counts as a failed move. The target is checked against the current size, and erasing
    // then inserting at `to` leaves the moved species exactly at `to`; for example, move(0, 1)
    // swaps the first two.
    if (index < 0 || index >= size() || to < 0 || to >= size() || by == 0) return false;
    const diagram::Species moved = species_[std::size_t(index)];
    species_.erase(species_.begin() + index);
    species_.insert(species_.begin() + to, moved);
    return true;
}

std::vector<std::string> WorksheetList::rows() const {
    std::vector<std::string> rows;
    rows.reserve(species_.size());
    for (const diagram::Species& s : species_)
        rows.push_back(texts::speciesChoice(diagram::speciesFormula(*s.element, s.charge),
                                            diagram::speciesChineseName(*s.element, s.charge)));
    return rows;
}

worksheet::Worksheet WorksheetList::sheet(diagram::ToolkitColor color) const {
    // A seed shuffles a copy, so the list and its rows keep the order of entry while the sheet
    // uses the shuffled one.
    return worksheet::Worksheet(seed ? worksheet::shuffled(species_, *seed) : species_, color, exercise, answerKey);
}

std::string WorksheetList::status() const {
    if (species_.empty()) return std::string(texts::worksheetEmpty);
    // Colour 0 is used because only the page count is needed. An exercise with a key doubles it:
    // 30 species give "30 个粒子，共 6 页".
    const int pages = sheet(0).pageCount();
    std::string text = std::to_string(species_.size());
    return text.append(" 个粒子，共 ").append(std::to_string(pages)).append(" 页");
}

SheetSaveOutcome saveSheet(const SheetExportAction& action, const worksheet::Worksheet& sheet,
                           std::string_view chosen) {
    SheetSaveOutcome outcome;
    // The written name, including any added extension, is the one the failure message quotes.
    const std::string target = sheetTargetName(action, chosen);
    std::string error;
    outcome.written = writeWorksheet(sheet, target, action.format, outcome.files, error);
    if (!outcome.written) {
        // Ensures a failed save never reports any file as written.
        outcome.files.clear();
        outcome.failureTitle = texts::saveFailedTitle;
        outcome.failureMessage = texts::saveFailed(target, error);
    }
    return outcome;
}

}  // namespace behaviour
