// The window shortcuts of behaviour/keyboard_access.h on a Qt window: they
// fire whatever control has the focus. Qt first offers a key to the focused
// control (the shortcut-override event), and a line edit claims Ctrl+E
// (end of line on Linux), Ctrl+C and others for itself; an application-wide
// filter turns those claims down for these keys, except Ctrl+C in an edit
// box with selected text.
#pragma once

#include <functional>

#include "behaviour/keyboard_access.h"

class QWidget;

namespace ui {

// Runs a command; `window` is where its keys were pressed (the parent for a
// dialog it opens).
using WindowCommandHandler = std::function<void(behaviour::WindowCommand command, QWidget* window)>;

// Adds the table's shortcuts to `window` (once per window).
void addWindowShortcuts(QWidget* window, const WindowCommandHandler& run);

}  // namespace ui
