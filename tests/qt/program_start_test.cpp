// The main window as the program's start makes it (its pictures read while
// Qt's image format plugins are out of reach): the same pictures as a
// window made plainly, and the plugins found again afterwards.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QTest>

#include "diagram/diagram_parameters.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/program_start.h"
#include "graphics/graphics_session.h"

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }

    // Must run first: in this process no image has been read before.
    void windowHasEveryPicture() {
        const QStringList paths = QCoreApplication::libraryPaths();
        const std::unique_ptr<ui::MainWindow> started = ui::createMainWindow();
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
        // The plugins are found again: a second window reads its ICO the
        // plain way, and the formats beyond Qt's own are listed.
        ui::MainWindow plain;
        QVERIFY(QImageReader::supportedImageFormats().contains("ico"));

        QVERIFY(!plain.windowIcon().isNull());
        QCOMPARE(started->windowIcon().availableSizes(), plain.windowIcon().availableSizes());
        const QList<QAbstractButton*> buttons = plain.findChildren<QAbstractButton*>();
        int pictured = 0;
        for (QAbstractButton* button : buttons) {
            if (button->icon().isNull()) continue;
            ++pictured;
            auto* same = started->findChild<QAbstractButton*>(button->objectName());
            QVERIFY2(same, qPrintable(button->objectName()));
            // A picture that needs a plugin would be missing here.
            QVERIFY2(!same->icon().isNull(), qPrintable(button->objectName()));
            const QSize size = button->iconSize();
            QCOMPARE(same->icon().pixmap(size).toImage(), button->icon().pixmap(size).toImage());
        }
        QVERIFY(pictured >= 38);
        for (QLabel* label : plain.findChildren<QLabel*>()) {
            if (label->pixmap().isNull()) continue;
            auto* same = started->findChild<QLabel*>(label->objectName());
            QVERIFY2(same && !same->pixmap().isNull(), qPrintable(label->objectName()));
        }
    }
};

QTEST_MAIN(ProgramStartTest)
#include "program_start_test.moc"
