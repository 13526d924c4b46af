// The keys both windows answer whatever control has the focus, and the
// element table's arrow-key moves. An edit box keeps a key only where the
// user means its own text: Ctrl+C with text selected copies that text.
#pragma once

#include <array>

namespace behaviour {

enum class WindowCommand {
    copyPicture,       // the copy button's command
    savePng,           // the save button's command
    openElementTable,  // the 更多元素… button's command
    addToWorksheet,    // the canvas menu's 加入工作表: the diagram into the worksheet window, which it opens
};

struct WindowShortcut {
    WindowCommand command;
    // In the portable form both toolkits read: modifiers, "+", then the key.
    const char* keys;
};

// The same in the main window and in the element table window, where they
// act on the main window's diagram.
inline constexpr std::array<WindowShortcut, 4> kWindowShortcuts = {{
    {WindowCommand::copyPicture, "Ctrl+C"},
    {WindowCommand::savePng, "Ctrl+S"},
    {WindowCommand::openElementTable, "Ctrl+E"},
    {WindowCommand::addToWorksheet, "Ctrl+W"},
}};

// Whether an edit box with the focus takes the command's keys for itself.
bool editBoxKeepsShortcut(WindowCommand command, bool hasSelectedText);

// The keys that open a focused control's context menu.
inline constexpr std::array<const char*, 2> kContextMenuKeys = {"Menu", "Shift+F10"};

enum class Direction { left, right, up, down };

// The element whose cell is next to `atomicNumber`'s in the table's layout
// in that direction, passing over gaps (left of B is Be, below Y is La);
// `atomicNumber` itself at the table's edge.
int neighbourElement(int atomicNumber, Direction direction);

}  // namespace behaviour
