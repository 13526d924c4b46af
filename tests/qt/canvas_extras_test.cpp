// What the main window offers beside its buttons: the hint line under the
// picture, Ctrl+C / Ctrl+S / Ctrl+E, and the canvas's context menu (copy
// and save at 1× and 4×, save SVG).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "diagram/diagram_parameters.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/main_window.h"
#include "graphics/graphics_session.h"
#include "tests/qt/window_test_support.h"

using ui::MainWindow;
using enum behaviour::ExportId;

namespace {

bool anyPixel(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixel(x, y))) return true;
    return false;
}
bool isRed(QRgb p) {
    return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}
bool isInk(QRgb p) {
    return qRed(p) < 160 && qGreen(p) < 160 && qBlue(p) < 160;
}

// The picture on the clipboard, from the BMP offered to other programs.
QImage clipboardPicture() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat("image/bmp")) return {};
    return QImage::fromData(mime->data("image/bmp"), "BMP");
}

ui::FileChooser choosing(const QString& name, int* asked = nullptr) {
    return [name, asked](QWidget*, QString& fileName) {
        if (asked) ++*asked;
        fileName = name;
        return true;
    };
}

}  // namespace

class CanvasExtrasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    MainWindow& open() { return qttest::openMainWindow(window); }

    void setBoxes(const QStringList& texts) {
        auto* u = &window->ui;
        toolkit::ShortIntEdit* boxes[] = {u->编辑框1, u->编辑框2, u->编辑框3, u->编辑框4,
                                          u->编辑框5, u->编辑框6, u->编辑框7, u->编辑框8};
        for (int i = 0; i < 8; ++i) boxes[i]->setText(texts[i]);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }
    void cleanup() { window.reset(); }

    // The hint line follows the boxes; a broken rule or a charge that names
    // no element shows in red, below the picture.
    void hintLine_data() {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("Na+") << QStringList{"11", "2", "8", "0", "0", "0", "0", "0"}
                             << "Na⁺ 钠离子 · 质子数 11 · 电子数 10" << false;
        QTest::newRow("not the ground state")
            << QStringList{"11", "2", "9", "0", "0", "0", "0", "0"}
            << "Na 钠原子 · 质子数 11 · 电子数 11  Na 原子的核外电子排布应为 2, 8, 1（另有1处）" << true;
        QTest::newRow("charge 200") << QStringList{"200", "2", "8", "0", "0", "0", "0", "0"}
                                    << "没有核电荷数为 200 的元素" << true;
        QTest::newRow("charge 0") << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"} << "没有核电荷数为 0 的元素"
                                  << true;
    }
    void hintLine() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        MainWindow& w = open();
        setBoxes(boxes);
        const QImage canvas = w.ui.画板1->grab().toImage();
        QCOMPARE(w.hintShown(), shown);
        QCOMPARE(w.hintWarns(), red);
        QVERIFY(anyPixel(canvas, MainWindow::hintArea(), isInk) || red);
        QCOMPARE(anyPixel(canvas, MainWindow::hintArea(), isRed), red);
        // Nothing red on the picture's part of the canvas.
        QVERIFY(!anyPixel(canvas, QRect(0, 0, 536, MainWindow::hintArea().top()), isRed));
        if (QTest::currentDataTag() == QByteArray("not the ground state"))
            qttest::keepScreenshot(w.ui.画板1, "hint-warning.png");
    }

    // The line is the window's, never the picture's: a copy and a save with a
    // warning showing are the bare 180 × 120 diagram.
    void hintNeverInThePicture() {
        MainWindow& w = open();
        setBoxes({"11", "2", "9", "0", "0", "0", "0", "0"});
        w.ui.画板1->grab();
        QVERIFY(w.hintWarns());
        w.exportAction(Copy)->trigger();
        const QImage copied = clipboardPicture();
        QCOMPARE(copied.size(), QSize(230, 120));
        QVERIFY(!anyPixel(copied, copied.rect(), isRed));
    }

    // Ctrl+C and Ctrl+S do what the copy and save buttons do; in an edit box
    // with selected text Ctrl+C copies that text instead.
    void shortcuts() {
        MainWindow& w = open();
        QApplication::clipboard()->clear();
        w.ui.按钮3->setFocus();
        QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardPicture().size(), QSize(480, 120));

        QApplication::clipboard()->clear();
        w.ui.编辑框2->setFocus();
        w.ui.编辑框2->deselect();
        QTest::keyClick(w.ui.编辑框2, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardPicture().size(), QSize(480, 120));

        QApplication::clipboard()->clear();
        w.ui.编辑框1->setFocus();
        w.ui.编辑框1->selectAll();
        QTest::keyClick(w.ui.编辑框1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("118"));
        QVERIFY(clipboardPicture().isNull());

        int asked = 0;
        w.chooseName = choosing(dir.filePath("ctrl-s"), &asked);
        QTest::keyClick(w.ui.编辑框3, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(QImage(dir.filePath("ctrl-s.png")).size(), QSize(480, 120));
        // The button goes the same way.
        QTest::mouseClick(w.ui.按钮2, Qt::LeftButton);
        QCOMPARE(asked, 2);

        QTest::keyClick(w.ui.编辑框3, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.elementTable && w.elementTable->isVisible());
        qttest::keepScreenshot(&w, "main-window.png");
    }

    // The context menu's five export actions, each checked by what it leaves
    // on the clipboard or on disk, then 加入工作表 (its own test).
    void contextMenu() {
        MainWindow& w = open();
        QCOMPARE(w.ui.画板1->contextMenuPolicy(), Qt::ActionsContextMenu);
        // One item per export row, in the table's order, with the row's
        // text; then 加入工作表.
        const QList<QAction*> menu = w.ui.画板1->actions();
        const auto rows = behaviour::exportActions();
        QCOMPARE(menu.size(), qsizetype(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(menu[qsizetype(i)], w.exportAction(rows[i].id));
            QCOMPARE(menu[qsizetype(i)]->text(),
                     QString::fromUtf8(rows[i].menuText.data(), qsizetype(rows[i].menuText.size())));
        }
        QCOMPARE(menu.back(), w.addToWorksheetAction);

        w.exportAction(Copy4x)->trigger();
        const QImage large = clipboardPicture();
        QCOMPARE(large.size(), QSize(1920, 480));
        QCOMPARE(large.pixel(0, 0), qRgb(255, 255, 255));
        w.exportAction(Copy)->trigger();  // the next copy is the window's size again
        QCOMPARE(clipboardPicture().size(), QSize(480, 120));
        QCOMPARE(diagram::diagramParameters.whiteBackground, 0);

        w.chooseName = choosing(dir.filePath("menu"));
        w.exportAction(SavePng)->trigger();
        QCOMPARE(QImage(dir.filePath("menu.png")).size(), QSize(480, 120));
        w.chooseName = choosing(dir.filePath("menu-4x.png"));
        w.exportAction(SavePng4x)->trigger();
        const QImage png4(dir.filePath("menu-4x.png"));
        QCOMPARE(png4.size(), QSize(1920, 480));
        QCOMPARE(qAlpha(png4.pixel(0, 0)), 0);

        w.chooseName = choosing(dir.filePath("menu"));
        w.exportAction(SaveSvg)->trigger();
        QFile svg(dir.filePath("menu.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray document = svg.readAll();
        QVERIFY(document.contains("<svg"));
        QVERIFY(document.contains("width=\"480\""));
        QVERIFY(!document.contains("<image"));  // vectors, not a picture inside
        QVERIFY(!QFile::exists(dir.filePath("menu.svg.saving")));
    }

    // An SVG that cannot be written is reported, naming the file and why;
    // what was there stays, and no temporary file is left.
    void failedSvgSave_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("reason");
        QTest::newRow("name of a folder") << "taken.svg"
                                          << "同名的文件夹";
        QTest::newRow("missing folder") << "no-such-folder/x"
                                        << "文件夹不存在";
    }
    void failedSvgSave() {
        QFETCH(QString, chosen);
        QFETCH(QString, reason);
        MainWindow& w = open();
        QTemporaryDir where;
        QVERIFY(QDir(where.path()).mkpath("taken.svg/inside"));
        w.chooseName = choosing(where.filePath(chosen));
        QString shown;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        poll.start();
        w.exportAction(SaveSvg)->trigger();
        const QString target = where.filePath(chosen.endsWith(".svg") ? chosen : chosen + ".svg");
        QVERIFY2(shown.contains(target) && shown.contains(reason), qPrintable(shown));
        QVERIFY(QFileInfo(where.filePath("taken.svg/inside")).isDir());
        QCOMPARE(QDir(where.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"taken.svg"});
    }
};

QTEST_MAIN(CanvasExtrasTest)
#include "canvas_extras_test.moc"
