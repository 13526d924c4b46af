// The export table: one row per way the picture leaves the program. Both
// windows build their canvas menu, their shortcuts and their save dialogs
// by looping over it, so a new format is its writer, one row and a test.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/export_commands.h"

namespace behaviour {

enum class ExportId { Copy, Copy4x, SavePng, SavePng4x, SaveSvg, SavePdf /* not on Windows */ };

enum class ExportKind {
    Copy,  // the clipboard's picture on white (clipboard_bitmap.h)
    Save,  // a file, through a save dialog
};

enum class Shortcut { None, CtrlC, CtrlS };

struct ExportAction {
    ExportId id;
    std::string_view name;      // not shown: a key that names the row ("保存PNG"), Qt's objectName
    std::string_view menuText;  // the canvas menu's item
    Shortcut shortcut;
    ExportKind kind;
    int scale;  // times the window's picture, 1 … 8

    // Saves only.
    std::string_view dialogTitle;    // empty: the dialog's own title
    std::string_view filterLabel;    // "图片文件（*.png）"
    std::string_view filterPattern;  // "*.png"
    // The ending the dialog adds to a name typed without one (and then asks
    // about that file itself); empty: the dialog adds none and targetName
    // makes the name, asking through needsReplaceQuestion.
    std::string_view dialogExtension;
    // The file written for the chosen name (UTF-8 in and out).
    std::string (*targetName)(std::string_view chosen);
    // Writes `target`; the result says why when it was not written.
    SaveResult (*write)(const std::string& target, int scale);
};

// Every row, in the canvas menu's order.
std::span<const ExportAction> exportActions();
const ExportAction& exportAction(ExportId id);
// The row a shortcut runs; null for Shortcut::None or one no row has.
const ExportAction* exportActionFor(Shortcut shortcut);

// Whether a save must ask "replace?" before writing: the file it will
// write exists, and nobody asked about that file yet. `dialogAskedAboutChosen`:
// the dialog itself confirmed replacing the chosen name.
bool needsReplaceQuestion(const ExportAction& action, std::string_view chosen, bool targetExists,
                          bool dialogAskedAboutChosen);

// What came of a save: written, or the message box's text saying why not.
struct SaveOutcome {
    bool written = false;
    std::string target;          // the file written or tried
    std::string failureTitle;    // empty when written
    std::string failureMessage;  // names the file and the reason
};

// Runs a save row on the chosen name (UTF-8).
SaveOutcome runSave(const ExportAction& action, std::string_view chosen);

}  // namespace behaviour
