// What the Qt window tests share: a fresh main window shown and active, as
// at program start, and the pictures kept for the documentation.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <memory>

#include "frontends/qt/main_window.h"

namespace qttest {

// A new main window in `window`, shown and active (a warning, not a
// failure, where the platform will not activate it).
inline ui::MainWindow& openMainWindow(std::unique_ptr<ui::MainWindow>& window) {
    window = std::make_unique<ui::MainWindow>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    return *window;
}

// Saves a picture for the documentation when ZELVARO_SCREENSHOTS names a folder.
inline void keepScreenshot(QWidget* widget, const char* name) {
    const QString folder = qEnvironmentVariable("ZELVARO_SCREENSHOTS");
    if (!folder.isEmpty()) widget->grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace qttest
