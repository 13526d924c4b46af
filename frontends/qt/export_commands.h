// The two ways the diagram leaves the program: a transparent PNG file and a
// CF_DIB block on the clipboard, on white.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// The name the PNG is saved under: the chosen name with ".png" appended,
// unless its last four bytes are exactly ".png" (so "x.PNG" becomes
// "x.PNG.png", and "a.p" becomes "a.p.png").
QString pngTargetName(const QString& chosen);

// Asks for a file name; false when the user cancels.
using FileChooser = std::function<bool(QWidget* parent, QString& fileName)>;

// The save dialog: one filter "图片文件（*.png）" with pattern *.png, no
// default suffix. The chosen folder must exist; when a file of the name the
// picture will be saved under (pngTargetName) exists, the user is asked
// before it is replaced. It opens in the folder of the last save and
// leaves no settings behind.
bool chooseSaveFileName(QWidget* parent, QString& fileName);

// Save transparent PNG: asks for a name (nothing happens on cancel), renders
// on a transparent background and saves. A file that cannot be written is
// reported in a message box naming the file and the reason; an existing
// file is then left as it was. True when the file was written.
bool savePngCommand(QWidget* parent, const FileChooser& choose = chooseSaveFileName);

// Copy to clipboard: renders on white and hands the picture to the
// clipboard as a 24-bit CF_DIB block, with the same drawing on white as SVG
// (image/svg+xml) beside it. Leaves the white-background flag at 0.
void copyToClipboardCommand();

// The same commands at a larger size, and as SVG; used from the canvas's
// context menu.

// Copy `scale` (1 … 8) times as large: the same CF_DIB block, on white, and
// the same SVG.
void copyScaledToClipboardCommand(int scale);

// Save transparent PNG `scale` times as large; otherwise as savePngCommand.
bool saveScaledPngCommand(QWidget* parent, int scale, const FileChooser& choose = chooseSaveFileName);

// The SVG save dialog: one filter "SVG 矢量图（*.svg）", ".svg" added by the
// dialog, confirmation before overwriting an existing file.
bool chooseSvgFileName(QWidget* parent, QString& fileName);

// Save SVG: asks for a name (nothing happens on cancel), writes the diagram
// as SVG, transparent around the drawing, under the name with ".svg" added
// unless it ends in it. Failures are reported as for the PNG; an existing
// file is then left as it was. True when the file was written.
bool saveSvgCommand(QWidget* parent, const FileChooser& choose = chooseSvgFileName);

}  // namespace ui
