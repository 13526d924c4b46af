/*
 * Holds the steps of the start that come before the main window is shown: Qt's Chinese
 * translations, a message box for the graphics layer's fatal errors, and the main window made with
 * the image plugins out of reach, then given its ICO icon.
 */
#include "frontends/qt/program_start.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QStringList>
#include <QTranslator>
#include <algorithm>

#include "frontends/qt/main_window.h"
#include "graphics/binding.h"

namespace ui {

void installTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    // Looks for a file named "qt" + "_" + locale part in Qt's translations folder; when none
    // loads, the translator is deleted and Qt stays in its own language.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

namespace {

void showFatalError(const char* message) {
    // No parent widget, so the box can show before any window exists.
    QMessageBox::critical(nullptr, QStringLiteral("Zelvaro"), QString::fromUtf8(message));
}

}  // namespace

void installFatalErrorReporter() {
    graphics::setFatalErrorReporter(&showFatalError);
}

namespace {

// Every picture in `file`, read as `format` only (no plugin is asked to
// guess the format).
QIcon iconFromFile(const QString& file, const char* format) {
    QImageReader reader(file, format);
    reader.setAutoDetectImageFormat(false);
    QIcon icon;
    const int count = reader.imageCount();
    // At least one read is tried even when the reader reports zero images; reading stops at the
    // first image that cannot be reached or decoded.
    for (int i = 0; i < std::max(count, 1); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QImage image = reader.read();
        if (image.isNull()) break;
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

std::unique_ptr<MainWindow> createMainWindow() {
    const QStringList paths = QCoreApplication::libraryPaths();
    // The empty plugin paths cover only the window's construction; the old paths come back before
    // the ICO icon is read.
    QCoreApplication::setLibraryPaths({});
    auto window = std::make_unique<MainWindow>();
    QCoreApplication::setLibraryPaths(paths);
    window->setWindowIcon(iconFromFile(QStringLiteral(":/zelvaro.ico"), "ico"));
    return window;
}

}  // namespace ui
