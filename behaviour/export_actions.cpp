/*
 * Lists every export as an ExportAction row, and answers lookups by id or shortcut and a save's
 * replace question. Save rows carry a target-name function and a writer. The write wrappers give
 * every writer one signature, so runSave calls any row the same way. The PDF row exists only off
 * Windows.
 */
#include "behaviour/export_actions.h"

#include "behaviour/export_commands.h"
#include "behaviour/texts.h"

namespace behaviour {
namespace {

SaveResult writePng(const std::string& target, int scale) {
    return savePng(target, scale);
}
// SVG has no pixel scale, so the scale is ignored.
SaveResult writeSvg(const std::string& target, int) {
    return saveSvg(target);
}
#ifndef _WIN32
SaveResult writePdf(const std::string& target, int) {
    return savePdf(target);
}
#endif

constexpr std::string_view kPngFilter = "图片文件（*.png）";
constexpr std::string_view kSvgFilter = "SVG 矢量图（*.svg）";
constexpr std::string_view kPdfFilter = "PDF 文档（*.pdf）";

// The order is the menu's. Copy rows leave targetName and write null, and runSave returns before
// using them. SVG and PDF set dialogExtension, so their dialog adds the ending; PNG rows leave it
// empty and rely on pngTargetName.
const ExportAction kActions[] = {
    {ExportId::Copy,
     "复制图片",
     texts::copyButton,
     Shortcut::CtrlC,
     ExportKind::Copy,
     1,
     {},
     {},
     {},
     {},
     nullptr,
     nullptr},
    {ExportId::Copy4x,
     "复制4倍图片",
     "复制 4 倍大小到剪切板",
     Shortcut::None,
     ExportKind::Copy,
     4,
     {},
     {},
     {},
     {},
     nullptr,
     nullptr},
    {ExportId::SavePng,
     "保存PNG",
     "保存透明PNG…",
     Shortcut::CtrlS,
     ExportKind::Save,
     1,
     {},
     kPngFilter,
     "*.png",
     {},
     pngTargetName,
     writePng},
    {ExportId::SavePng4x,
     "保存4倍PNG",
     "保存 4 倍大小的透明PNG…",
     Shortcut::None,
     ExportKind::Save,
     4,
     {},
     kPngFilter,
     "*.png",
     {},
     pngTargetName,
     writePng},
    {ExportId::SaveSvg,
     "保存SVG",
     "保存 SVG 矢量图…",
     Shortcut::None,
     ExportKind::Save,
     1,
     {},
     kSvgFilter,
     "*.svg",
     "svg",
     svgTargetName,
     writeSvg},
#ifndef _WIN32
    // The Windows build has no PDF writer; its PDF comes from printing.
    {ExportId::SavePdf,
     "保存PDF",
     "保存 PDF 文档…",
     Shortcut::None,
     ExportKind::Save,
     1,
     {},
     kPdfFilter,
     "*.pdf",
     "pdf",
     pdfTargetName,
     writePdf},
#endif
};

}  // namespace

std::span<const ExportAction> exportActions() {
    return kActions;
}

const ExportAction& exportAction(ExportId id) {
    for (const ExportAction& action : kActions)
        if (action.id == id) return action;
    // An unknown id falls back to the first row.
    return kActions[0];  // every id of this build has a row (tested)
}

const ExportAction* exportActionFor(Shortcut shortcut) {
    // Several rows carry Shortcut::None, so None must not be matched against them.
    if (shortcut == Shortcut::None) return nullptr;
    for (const ExportAction& action : kActions)
        if (action.shortcut == shortcut) return &action;
    return nullptr;
}

bool needsReplaceQuestion(const ExportAction& action, std::string_view chosen, bool targetExists,
                          bool dialogAskedAboutChosen) {
    // No question for copy rows, for rows whose dialog adds the ending, or when the target does
    // not exist.
    if (action.kind != ExportKind::Save || !action.dialogExtension.empty() || !targetExists) return false;
    // The dialog's confirmation counts only when the name is written unchanged. Choosing "a"
    // writes "a.png", a file nobody asked about, so the question is needed.
    return !(dialogAskedAboutChosen && action.targetName(chosen) == chosen);
}

SaveOutcome runSave(const ExportAction& action, std::string_view chosen) {
    SaveOutcome outcome;
    // A copy row gets an outcome with written false and an empty target.
    if (action.kind != ExportKind::Save) return outcome;
    outcome.target = action.targetName(chosen);
    const SaveResult result = action.write(outcome.target, action.scale);
    outcome.written = result.saved();
    // The message names the target actually tried, not the chosen name.
    if (!outcome.written) {
        outcome.failureTitle = texts::saveFailedTitle;
        outcome.failureMessage = texts::saveFailed(outcome.target, saveFailureReason(result));
    }
    return outcome;
}

}  // namespace behaviour
