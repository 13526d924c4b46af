// The worksheet window without its toolkit: the list of species it gathers
// (from the element table, the canvas and a typed list), the exercise form
// and answer key, the sheet they make, and one export row per file format.
// Both frontends draw what this says and run its operations.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/worksheet.h"
#include "behaviour/worksheet_files.h"
#include "diagram/diagram_parameters.h"
#include "diagram/species.h"

namespace behaviour {

// The exercise forms the window offers, in its drop-down's order.
struct ExerciseChoice {
    worksheet::Exercise form;
    std::string_view text;
};
std::span<const ExerciseChoice> exerciseChoices();

// One row per file format the sheet is exported as; only the formats this
// build writes (no PDF on Windows, where printing to a PDF printer makes it).
enum class SheetExportId { SavePdf, SaveSvg, SavePng };
struct SheetExportAction {
    SheetExportId id;
    std::string_view name;      // not shown: the button's objectName
    std::string_view menuText;  // the button's text
    SheetFormat format;
    std::string_view dialogTitle;
    std::string_view filterLabel;    // "PDF 文档（*.pdf）"
    std::string_view filterPattern;  // "*.pdf"
    std::string_view extension;      // "pdf"
};
std::span<const SheetExportAction> sheetExportActions();

// The file written for a chosen name: the row's extension appended unless
// the name ends in it already (in any case). PNG and SVG sheets of several
// pages become NAME-1.png, NAME-2.png, ... beside it.
std::string sheetTargetName(const SheetExportAction& action, std::string_view chosen);

// The species a diagram shows, when it shows an element's atom or ion in
// its ground state (the only diagrams a worksheet lists); nullopt otherwise.
std::optional<diagram::Species> speciesOfDiagram(const diagram::DiagramParameters& parameters);

// The pages a print job takes, 0-based: `from` … `to` counted from 1 as
// print dialogs do, both 0 for every page; clipped to the document.
std::vector<int> pagesToPrint(int pageCount, int from, int to);

class WorksheetList {
public:
    const std::vector<diagram::Species>& species() const { return species_; }
    int size() const { return int(species_.size()); }

    // Appends one species; false with `why` (the window's words) when the
    // sheet is full.
    bool add(const diagram::Species& species, std::string& why);
    // Appends every species of a typed list (diagram's list parser), or none
    // of them: false with `why` naming the item not understood, or saying
    // the sheet would be too long.
    bool addTyped(std::string_view text, std::string& why);
    // False for an index out of range.
    bool remove(int index);
    // Moves the species at `index` `by` places (negative: up); false when it
    // would leave the list. The species keeps its place otherwise.
    bool move(int index, int by);
    void clear() { species_.clear(); }

    // The list's lines: "Na⁺  钠离子".
    std::vector<std::string> rows() const;

    worksheet::Exercise exercise = worksheet::Exercise::None;
    bool answerKey = true;
    // Shuffles the sheet's order as --seed does; nullopt keeps the list's order.
    std::optional<std::uint64_t> seed;

    // The sheet the window shows, prints and exports: the same pages the
    // command line makes for the same list, --exercise and --seed.
    worksheet::Worksheet sheet(diagram::ToolkitColor color) const;
    // What the window's status line says: the count and the pages, or what
    // to do first.
    std::string status() const;
    // Whether there is anything to export or print.
    bool ready() const { return !species_.empty(); }

private:
    std::vector<diagram::Species> species_;
};

// What came of an export: the files written, or the message box's title
// and text.
struct SheetSaveOutcome {
    bool written = false;
    std::vector<std::string> files;
    std::string failureTitle, failureMessage;
};
SheetSaveOutcome saveSheet(const SheetExportAction& action, const worksheet::Worksheet& sheet, std::string_view chosen);

}  // namespace behaviour
