// The pieces of the program's start that come before its main window, and
// the making of that window.
#pragma once

#include <memory>

class QApplication;

namespace ui {

class MainWindow;

// Qt's own dialogs (colour, file) speak Chinese like the rest of the
// program: loads Qt's zh_CN translations when they are installed.
void installTranslations(QApplication& app);

// A missing engine or entry point ends the program; the user is told which
// in a message box first.
void installFatalErrorReporter();

// Makes the main window (not shown yet) with every picture it had from its
// layout. Its pictures are PNG, which Qt reads without plugins; the image
// format plugins, which Qt would otherwise load all of to ask each whether
// it reads PNG (a quarter of the start's processor time), stay out of reach
// while it is made and are found as usual afterwards. The window icon (an
// ICO) is read afterwards with the ICO plugin alone.
std::unique_ptr<MainWindow> createMainWindow();

}  // namespace ui
