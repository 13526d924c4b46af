// The worksheet window: opened from the element table, the canvas menu and
// Ctrl+W; the list edited through its controls; the exercise options, the
// preview, an export per row and printing to a PDF file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "diagram/diagram_parameters.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/worksheet_window.h"
#include "graphics/graphics_session.h"
#include "tests/qt/window_test_support.h"

using ui::MainWindow;
using ui::WorksheetWindow;

namespace {

QStringList rowsOf(const WorksheetWindow& w) {
    QStringList rows;
    for (int i = 0; i < w.listView->count(); ++i) rows << w.listView->item(i)->text().section(' ', 0, 0);
    return rows;
}

// A poppler tool's output, or a null string when it is not installed.
QString poppler(const char* name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) return {};
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& file) {
    const QString info = poppler("pdfinfo", {file});
    for (const QString& line : info.split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

class WorksheetWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    QTemporaryDir dir;

    MainWindow& open() { return qttest::openMainWindow(window); }

    // A worksheet window holding `typed`.
    WorksheetWindow& sheetWith(const QString& typed) {
        WorksheetWindow& w = *open().openWorksheet();
        w.typeBox->setText(typed);
        QTest::keyClick(w.typeBox, Qt::Key_Return);
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }
    void cleanup() { window.reset(); }

    // Ctrl+W and the canvas menu add the canvas's species; the element
    // table's 加入工作表 adds its pick; each opens the one window. The main
    // window's controls stay where they were.
    void openedFromEverywhere() {
        MainWindow& w = open();
        QList<QRect> places;
        const QList<QWidget*> controls = w.findChildren<QWidget*>();
        for (QWidget* control : controls) places << control->geometry();

        QTest::keyClick(w.ui.编辑框1, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(w.worksheet && w.worksheet->isVisible());
        QCOMPARE(rowsOf(*w.worksheet), QStringList{"Og"});

        w.openElementTable();
        QVERIFY(!w.elementTable->addToWorksheetButton->isEnabled());
        w.elementTable->chooseElement(26);
        QTest::mouseClick(w.elementTable->findChild<QPushButton*>(QStringLiteral("粒子_3")), Qt::LeftButton);
        w.worksheet->hide();
        QTest::mouseClick(w.elementTable->addToWorksheetButton, Qt::LeftButton);
        QVERIFY(w.worksheet->isVisible());
        QCOMPARE(rowsOf(*w.worksheet), (QStringList{"Og", "Fe³⁺"}));

        // The pick is on the canvas now: the menu adds it again.
        w.addToWorksheetAction->trigger();
        QCOMPARE(rowsOf(*w.worksheet), (QStringList{"Og", "Fe³⁺", "Fe³⁺"}));
        QCOMPARE(w.findChildren<WorksheetWindow*>().size(), 1);

        // An excited or made-up diagram is no species: nothing is added.
        w.ui.编辑框3->setText(QStringLiteral("7"));
        w.addToWorksheetAction->trigger();
        QCOMPARE(w.worksheet->list().size(), 3);
        QVERIFY(w.worksheet->status->text().contains(QStringLiteral("不能加入工作表")));

        for (qsizetype i = 0; i < controls.size(); ++i) QCOMPARE(controls[i]->geometry(), places[i]);
    }

    // Typing, reordering, removing and clearing through the controls.
    void listEditing() {
        WorksheetWindow& w = sheetWith(QStringLiteral("Na，Cl-、Mg2+; O2-"));
        QCOMPARE(rowsOf(w), (QStringList{"Na", "Cl⁻", "Mg²⁺", "O²⁻"}));
        QVERIFY(w.typeBox->text().isEmpty());

        w.listView->setCurrentRow(2);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("上移")), Qt::LeftButton);
        QCOMPARE(rowsOf(w), (QStringList{"Na", "Mg²⁺", "Cl⁻", "O²⁻"}));
        QCOMPARE(w.listView->currentRow(), 1);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("删除")), Qt::LeftButton);
        QCOMPARE(rowsOf(w), (QStringList{"Na", "Cl⁻", "O²⁻"}));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("下移")), Qt::LeftButton);
        QCOMPARE(rowsOf(w), (QStringList{"Na", "O²⁻", "Cl⁻"}));

        // A bad list adds nothing and keeps the text for mending.
        w.typeBox->setText(QStringLiteral("K, Qq"));
        QTest::keyClick(w.typeBox, Qt::Key_Return);
        QCOMPARE(w.listView->count(), 3);
        QCOMPARE(w.typeBox->text(), QStringLiteral("K, Qq"));
        QVERIFY(w.status->text().contains(QStringLiteral("'Qq'")));

        QVERIFY(w.printButton->isEnabled());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("清空")), Qt::LeftButton);
        QCOMPARE(w.listView->count(), 0);
        QVERIFY(!w.printButton->isEnabled());
        for (const behaviour::SheetExportAction& row : behaviour::sheetExportActions())
            QVERIFY(!w.exportButton(row.id)->isEnabled());
    }

    // The options make the sheet; every export row writes its files, and the
    // preview shows page 1.
    void exercisesAndExports() {
        WorksheetWindow& w = sheetWith(QStringLiteral("Na,Na+,Cl,Cl-,Fe3+"));
        const QImage plain = w.preview->pixmap().toImage();
        QVERIFY(!plain.isNull());
        w.exerciseBox->setCurrentIndex(1);  // counts blank
        QCOMPARE(w.sheet().pageCount(), 2);
        QVERIFY(w.preview->pixmap().toImage() != plain);
        QVERIFY(w.status->text().contains(QStringLiteral("共 2 页")));
        qttest::keepScreenshot(&w, "worksheet-window.png");
        w.answerKeyBox->setChecked(false);
        QCOMPARE(w.sheet().pageCount(), 1);
        w.answerKeyBox->setChecked(true);

        for (const behaviour::SheetExportAction& row : behaviour::sheetExportActions()) {
            const QString ext = QString::fromUtf8(row.extension.data(), qsizetype(row.extension.size()));
            const QString base = dir.filePath("export-" + ext);
            w.chooseName = [base](QWidget*, QString& name) {
                name = base;
                return true;
            };
            QTest::mouseClick(w.exportButton(row.id), Qt::LeftButton);
            if (row.format == SheetFormat::Pdf) {
                QVERIFY(QFile::exists(base + ".pdf"));
                if (pdfPages(base + ".pdf") != -1) QCOMPARE(pdfPages(base + ".pdf"), 2);
            } else {
                QVERIFY2(QFile::exists(base + "-1." + ext) && QFile::exists(base + "-2." + ext), qPrintable(ext));
            }
        }
    }

    // Printing to a PDF file: the pages the range asks for, as text.
    void printsThePagesAsked() {
        WorksheetWindow& w = sheetWith(QStringLiteral("Na,Cl-,Fe3+"));
        w.exerciseBox->setCurrentIndex(3);  // label blank
        struct Case {
            int from, to, pages;
            bool key;
        } cases[] = {{0, 0, 2, true}, {2, 2, 1, true}, {1, 1, 1, false}};
        int n = 0;
        for (const Case& c : cases) {
            const QString file = dir.filePath(QStringLiteral("printed-%1.pdf").arg(++n));
            w.printDialog = [&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(file);
                if (c.from) {
                    printer.setPrintRange(QPrinter::PageRange);
                    printer.setFromTo(c.from, c.to);
                }
                return true;
            };
            QTest::mouseClick(w.printButton, Qt::LeftButton);
            QVERIFY(QFile::exists(file));
            if (pdfPages(file) == -1) QSKIP("poppler-utils are not installed");
            QCOMPARE(pdfPages(file), c.pages);
            const QString text = poppler("pdftotext", {file, "-"});
            QCOMPARE(text.contains(QStringLiteral("答案")), c.key);
            QCOMPARE(text.contains(QStringLiteral("铁离子")), c.key);
        }

        // A cancelled dialog prints nothing; a range past the end is refused.
        w.printDialog = [](QPrinter&) { return false; };
        QTest::mouseClick(w.printButton, Qt::LeftButton);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("none.pdf"));
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(3, 4);
        QString error;
        QVERIFY(!w.print(printer, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("none.pdf")));
    }

    // Through a CUPS queue (cups_print_test.sh sets one up: a PDF printer
    // whose jobs land in ZELVARO_CUPS_OUT): the job has every page.
    void printsToACupsQueue() {
        const QString queue = qEnvironmentVariable("ZELVARO_CUPS_PRINTER");
        const QDir out(qEnvironmentVariable("ZELVARO_CUPS_OUT"));
        if (queue.isEmpty()) QSKIP("no CUPS queue given (cups_print_test.sh gives one)");
        // A daemon of its own numbers jobs from 1 again: a job's file may
        // replace an older one of the same name, so go by the time.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);

        WorksheetWindow& w = sheetWith(QStringLiteral("Na,Cl-,Fe3+"));
        w.exerciseBox->setCurrentIndex(2);  // nucleus blank
        QPrinter printer;
        printer.setPrinterName(queue);
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        QString error;
        QVERIFY2(w.print(printer, error), qPrintable(error));

        QString job;
        for (int tries = 0; tries < 120 && job.isEmpty(); ++tries) {
            QTest::qWait(250);
            for (const QFileInfo& file : out.entryInfoList({"*.pdf"}, QDir::Files))
                if (file.lastModified() >= start) job = file.filePath();
        }
        QVERIFY2(!job.isEmpty(), "the job left no PDF");
        // The backend may still be writing it: wait for a stable size.
        for (qint64 size = -1; size != QFileInfo(job).size();) {
            size = QFileInfo(job).size();
            QTest::qWait(1000);
        }
        QCOMPARE(pdfPages(job), 2);
        QFile::remove(job);
    }
};

QTEST_MAIN(WorksheetWindowTest)
#include "worksheet_window_test.moc"
