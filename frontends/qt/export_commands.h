// The export table's rows with their Qt parts: the save dialogs, the
// message box for a failed save, and the clipboard.
#pragma once

#include <QString>
#include <functional>

#include "behaviour/export_actions.h"

class QWidget;

namespace ui {

// The name the PNG is saved under (behaviour::pngTargetName on QStrings).
QString pngTargetName(const QString& chosen);

// Asks for a file name; false when the user cancels.
using FileChooser = std::function<bool(QWidget* parent, QString& fileName)>;

// A save row's dialog: one filter (the row's), opening in the folder of the
// last such save. A row whose dialog adds the ending lets the dialog ask
// before replacing; otherwise the chosen folder must exist and, when the
// file the save will write exists, the user is asked before it is replaced.
// Leaves no settings behind.
bool chooseFileName(QWidget* parent, const behaviour::ExportAction& action, QString& fileName);

// Runs a row: a copy hands the clipboard its CF_DIB block; a save asks for a
// name through `choose` (the row's dialog when empty; nothing happens on
// cancel), writes, and reports a failure in a message box naming the file
// and the reason. True when a file was written or the copy was made.
bool runExportAction(QWidget* parent, const behaviour::ExportAction& action, const FileChooser& choose = {});

// The buttons' commands and the PNG dialog, by their rows.
bool chooseSaveFileName(QWidget* parent, QString& fileName);
bool savePngCommand(QWidget* parent, const FileChooser& choose = {});
void copyToClipboardCommand();

}  // namespace ui
