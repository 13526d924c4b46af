/*
 * Builds the worksheet window and keeps its controls in step with list_, the
 * behaviour::WorksheetList. Each action changes list_ first and then calls refresh. refresh
 * rebuilds the list view, enables the export and print buttons only while list_ is ready, puts
 * list_'s status on the status line and renders page 1 into the preview. Preview, export and print
 * all take their document from sheet(), so they share the current options and draw colour.
 * chooseName and printDialog, when set, take the place of Qt's file and print dialogs.
 */
#include "frontends/qt/worksheet_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cups/cups.h>

#include "behaviour/texts.h"
#include "behaviour/worksheet_files.h"
#include "diagram/cairo_document.h"
#include "diagram/diagram_parameters.h"

namespace ui {

namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The preview's scale: page 1 at this many dots to the inch, sharp on the
// screen's device pixels.
constexpr double kPreviewDpi = 40;

}  // namespace

WorksheetWindow::WorksheetWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("工作表窗口"));
    setWindowTitle(utf8(behaviour::texts::worksheetTitle));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // Stretch 1 gives the left column all the spare width; the preview column keeps its fixed
    // size.
    columns->addLayout(left, 1);

    auto* typeRow = new QHBoxLayout;
    typeBox = new QLineEdit(this);
    typeBox->setObjectName(QStringLiteral("输入框"));
    typeBox->setPlaceholderText(utf8(behaviour::texts::worksheetTypePlaceholder));
    // The controls without a caption of their own are named for screen readers.
    typeBox->setAccessibleName(utf8(behaviour::texts::worksheetTypeName));
    typeBox->setMinimumWidth(300);
    auto* add = new QPushButton(utf8(behaviour::texts::worksheetAdd), this);
    add->setObjectName(QStringLiteral("加入"));
    typeRow->addWidget(typeBox, 1);
    typeRow->addWidget(add);
    left->addLayout(typeRow);

    auto* listRow = new QHBoxLayout;
    listView = new QListWidget(this);
    listView->setObjectName(QStringLiteral("粒子列表"));
    listView->setAccessibleName(utf8(behaviour::texts::worksheetListName));
    listRow->addWidget(listView, 1);
    auto* editColumn = new QVBoxLayout;
    const auto editButton = [&](std::string_view text, const char* name, auto slot) {
        auto* button = new QPushButton(utf8(text), this);
        button->setObjectName(QString::fromUtf8(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        editColumn->addWidget(button);
    };
    editButton(behaviour::texts::worksheetMoveUp, "上移", [this] { moveSelected(-1); });
    editButton(behaviour::texts::worksheetMoveDown, "下移", [this] { moveSelected(1); });
    editButton(behaviour::texts::worksheetRemove, "删除", [this] { removeSelected(); });
    editButton(behaviour::texts::worksheetClear, "清空", [this] {
        list_.clear();
        refresh();
    });
    editColumn->addStretch(1);
    listRow->addLayout(editColumn);
    left->addLayout(listRow, 1);

    auto* optionsRow = new QHBoxLayout;
    auto* exerciseLabel = new QLabel(utf8(behaviour::texts::worksheetExercise), this);
    optionsRow->addWidget(exerciseLabel);
    exerciseBox = new QComboBox(this);
    exerciseBox->setObjectName(QStringLiteral("练习形式"));
    exerciseLabel->setBuddy(exerciseBox);
    for (const behaviour::ExerciseChoice& choice : behaviour::exerciseChoices())
        exerciseBox->addItem(utf8(choice.text), int(choice.form));
    optionsRow->addWidget(exerciseBox);
    answerKeyBox = new QCheckBox(utf8(behaviour::texts::worksheetAnswerKey), this);
    answerKeyBox->setObjectName(QStringLiteral("附答案"));
    answerKeyBox->setChecked(list_.answerKey);
    optionsRow->addWidget(answerKeyBox);
    optionsRow->addStretch(1);
    left->addLayout(optionsRow);

    auto* shuffleRow = new QHBoxLayout;
    shuffleBox = new QCheckBox(utf8(behaviour::texts::worksheetShuffle), this);
    shuffleBox->setObjectName(QStringLiteral("打乱顺序"));
    seedBox = new QSpinBox(this);
    seedBox->setObjectName(QStringLiteral("种子"));
    seedBox->setAccessibleName(QStringLiteral("种子"));
    // The seed box takes 0 to 999999 and stays disabled until optionsChanged sees shuffle checked.
    seedBox->setRange(0, 999999);
    seedBox->setEnabled(false);
    shuffleRow->addWidget(shuffleBox);
    shuffleRow->addWidget(seedBox);
    shuffleRow->addStretch(1);
    left->addLayout(shuffleRow);

    auto* outputRow = new QHBoxLayout;
    for (const behaviour::SheetExportAction& row : behaviour::sheetExportActions()) {
        auto* button = new QPushButton(utf8(row.menuText), this);
        button->setObjectName(utf8(row.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, &row] { exportSheet(row); });
        outputRow->addWidget(button);
        // These id-to-button pairs serve both exportButton's lookup and refresh's enabling of
        // every export button.
        exportButtons_.emplace_back(row.id, button);
    }
    printButton = new QPushButton(utf8(behaviour::texts::worksheetPrint), this);
    printButton->setObjectName(QStringLiteral("打印"));
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &WorksheetWindow::printWithDialog);
    outputRow->addWidget(printButton);
    outputRow->addStretch(1);
    left->addLayout(outputRow);

    status = new QLabel(this);
    status->setObjectName(QStringLiteral("状态"));
    status->setWordWrap(true);
    left->addWidget(status);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(utf8(behaviour::texts::worksheetPreview), this));
    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("预览"));
    preview->setAccessibleName(utf8(behaviour::texts::worksheetPreview));
    // An A4 page, 210 by 297 mm, at 40 dots per inch: 330.7 by 467.7 rounds to 331 by 468 pixels.
    // The extra 2 leave room for the one-pixel box frame on each side.
    const QSize page(qRound(210 / 25.4 * kPreviewDpi), qRound(297 / 25.4 * kPreviewDpi));
    preview->setFixedSize(page + QSize(2, 2));
    preview->setFrameShape(QFrame::Box);
    preview->setAlignment(Qt::AlignCenter);
    right->addWidget(preview);
    right->addStretch(1);
    columns->addLayout(right);

    connect(typeBox, &QLineEdit::returnPressed, this, &WorksheetWindow::addTyped);
    connect(add, &QPushButton::clicked, this, &WorksheetWindow::addTyped);
    // All four option controls lead to optionsChanged, which rereads every one of them whichever
    // changed.
    connect(exerciseBox, &QComboBox::currentIndexChanged, this, &WorksheetWindow::optionsChanged);
    connect(answerKeyBox, &QCheckBox::toggled, this, &WorksheetWindow::optionsChanged);
    connect(shuffleBox, &QCheckBox::toggled, this, &WorksheetWindow::optionsChanged);
    connect(seedBox, &QSpinBox::valueChanged, this, &WorksheetWindow::optionsChanged);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* printKey = new QShortcut(QKeySequence::Print, this);
    connect(printKey, &QShortcut::activated, this, &WorksheetWindow::printWithDialog);
    // Called last, since refresh touches the list view, buttons, status line and preview built
    // above.
    refresh();
}

void WorksheetWindow::bringUp() {
    show();
    raise();
    activateWindow();
}

void WorksheetWindow::addSpecies(const diagram::Species& species) {
    std::string why;
    // On failure list_ gives the reason in why; it is shown in red and nothing is refreshed.
    if (!list_.add(species, why)) {
        say(why, true);
        return;
    }
    refresh(list_.size() - 1);
    // refresh has just put list_'s status on the status line; this replaces it with the added
    // message, so the order matters.
    say(behaviour::texts::speciesAdded(species, list_.status()));
}

worksheet::Worksheet WorksheetWindow::sheet() const {
    // Built anew on each call with the current draw colour, so a colour change shows at the next
    // refresh, export or print.
    return list_.sheet(diagram::diagramParameters.drawColor);
}

QPushButton* WorksheetWindow::exportButton(behaviour::SheetExportId id) const {
    // A linear search that returns null for an id with no button.
    for (const auto& [rowId, button] : exportButtons_)
        if (rowId == id) return button;
    return nullptr;
}

void WorksheetWindow::addTyped() {
    std::string why;
    // The typed text goes to list_ as UTF-8; on success the box is emptied and the new last row
    // selected.
    if (!list_.addTyped(typeBox->text().toStdString(), why)) {
        say(why, true);
        return;
    }
    typeBox->clear();
    refresh(list_.size() - 1);
}

void WorksheetWindow::moveSelected(int by) {
    // currentRow is -1 with no selection. The list refreshes only when list_ reports a move,
    // keeping the moved row selected: row 2 moved by -1 leaves row 1 selected.
    const int row = listView->currentRow();
    if (list_.move(row, by)) refresh(row + by);
}

void WorksheetWindow::removeSelected() {
    const int row = listView->currentRow();
    // The next row takes the removed one's place. Removing row 1 of 5 selects row 1 again, and
    // removing row 4 of 5 selects row 3. Removing the only row passes -1, which selects nothing.
    if (list_.remove(row)) refresh(std::min(row, list_.size() - 1));
}

void WorksheetWindow::optionsChanged() {
    list_.exercise = worksheet::Exercise(exerciseBox->currentData().toInt());
    list_.answerKey = answerKeyBox->isChecked();
    seedBox->setEnabled(shuffleBox->isChecked());
    // There is a seed only while shuffle is checked; otherwise none, though the spin box keeps its
    // value for later.
    list_.seed = shuffleBox->isChecked() ? std::optional<std::uint64_t>(std::uint64_t(seedBox->value())) : std::nullopt;
    refresh(listView->currentRow());
}

void WorksheetWindow::refresh(int select) {
    // Rebuilding the list drops the selection. select puts it back when it names a valid row; -1
    // or an out-of-range value selects nothing.
    listView->clear();
    for (const std::string& row : list_.rows()) listView->addItem(utf8(row));
    if (select >= 0 && select < listView->count()) listView->setCurrentRow(select);
    const bool ready = list_.ready();
    for (const auto& [id, button] : exportButtons_) button->setEnabled(ready);
    printButton->setEnabled(ready);
    say(list_.status());

    // Page 1 as it prints, drawn by the document writer itself.
    const double ratio = devicePixelRatioF();
    std::string bytes, error;
    // The sink appends each chunk of PNG bytes to bytes and accepts every chunk by returning true.
    const diagram::ByteSink collect = [&bytes](const unsigned char* data, std::size_t size) {
        bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    QPixmap page;
    if (diagram::writeDocumentPagePng(sheet().page(0), kPreviewDpi * ratio, collect, error) &&
        page.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()), "PNG")) {
        page.setDevicePixelRatio(ratio);
        preview->setPixmap(page);
    } else {
        // When the page cannot be written or loaded, the preview shows the error text in place of
        // a picture.
        preview->setText(utf8(error));
    }
}

void WorksheetWindow::say(const std::string& text, bool warning) {
    status->setStyleSheet(warning ? QStringLiteral("color: #C00000") : QString());
    status->setText(utf8(text));
}

bool WorksheetWindow::exportSheet(const behaviour::SheetExportAction& action) {
    // While list_ is not ready, export does nothing and returns false before any dialog.
    if (!list_.ready()) return false;
    QString chosen;
    if (chooseName) {
        if (!chooseName(this, chosen)) return false;
    } else {
        // Qt's dialog keeps its state in the user's settings; this program
        // stores nothing, so they go to a folder thrown away afterwards.
        QTemporaryDir throwaway;
        // User-scope native settings point into the temporary folder while the dialog is open. At
        // scope exit the dialog goes first, then the guard sets the settings path to the generic
        // config location, then the folder is deleted. This happens on the early return too.
        if (throwaway.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, throwaway.path());
        const auto restore = qScopeGuard([] {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        });
        QFileDialog dialog(this, utf8(action.dialogTitle));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(utf8(action.filterLabel));
        dialog.setDefaultSuffix(utf8(action.extension));
        // A cancel, or a dialog with no file selected, ends the export without writing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        chosen = dialog.selectedFiles().constFirst();
    }
    const behaviour::SheetSaveOutcome outcome = behaviour::saveSheet(action, sheet(), chosen.toStdString());
    if (!outcome.written) {
        // A failure goes to a message box; a success goes to the status line.
        QMessageBox::warning(this, utf8(outcome.failureTitle), utf8(outcome.failureMessage));
        return false;
    }
    say(behaviour::texts::sheetExported(outcome.files));
    return true;
}

bool WorksheetWindow::print(QPrinter& printer, QString& error) {
    const worksheet::Worksheet document = sheet();
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Without a page range, both bounds are passed as 0; pagesToPrint turns the page count and
    // bounds into the list of pages.
    const std::vector<int> pages = behaviour::pagesToPrint(document.pageCount(), range ? printer.fromPage() : 0,
                                                           range ? printer.toPage() : 0);
    // A list that is not ready reports the empty-worksheet text; only a ready list with no pages
    // reports the range text.
    if (!list_.ready() || pages.empty()) {
        error = utf8(list_.ready() ? std::string(behaviour::texts::noPagesInRange)
                                   : std::string(behaviour::texts::worksheetEmpty));
        return false;
    }
    std::string why;
    // With PDF output, the worksheet's own PDF is written straight to the chosen output file,
    // without CUPS.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // "Print to file": the file is the document itself, vectors and text.
        if (!writeWorksheetPdfPages(document, pages, printer.outputFileName().toStdString(), why)) {
            error = utf8(why);
            return false;
        }
        return true;
    }
    // A CUPS queue takes the PDF and renders it at the printer's own
    // resolution; QPainter would send Qt's PDF, whose text maps back wrongly.
    QTemporaryDir folder;
    // The folder and the PDF in it are removed when print returns.
    const QString file = folder.filePath(QStringLiteral("worksheet.pdf"));
    if (!folder.isValid() || !writeWorksheetPdfPages(document, pages, file.toStdString(), why)) {
        // A fixed message is used when why is empty, as when the folder could not be made.
        error = utf8(why.empty() ? std::string("无法建立临时文件。") : why);
        return false;
    }
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption returns the new option count, which each later call must be given back; copies
    // is at least 1.
    count = cupsAddOption("copies", QByteArray::number(std::max(1, printer.copyCount())).constData(), count, &options);
    // One-sided printing adds no sides option, leaving the queue's default.
    if (printer.duplex() == QPrinter::DuplexLongSide)
        count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
    else if (printer.duplex() == QPrinter::DuplexShortSide)
        count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
    count = cupsAddOption("collate", printer.collateCopies() ? "true" : "false", count, &options);
    // queue and title are held in named variables so their C strings stay valid through the call.
    const QByteArray queue = printer.printerName().toUtf8();
    const std::string title = document.title();
    const int job = cupsPrintFile(queue.constData(), file.toUtf8().constData(), title.c_str(), count, options);
    cupsFreeOptions(count, options);
    // cupsPrintFile returns job id 0 on failure, with the reason in cupsLastErrorString.
    if (job == 0) {
        error = QString::fromUtf8(cupsLastErrorString());
        return false;
    }
    return true;
}

void WorksheetWindow::printWithDialog() {
    if (!list_.ready()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(utf8(sheet().title()));
    // The range starts as every page, 1 to pageCount, and Qt's dialog is limited to the same
    // bounds.
    printer.setFromTo(1, sheet().pageCount());
    bool accepted = false;
    if (printDialog) {
        // When set, printDialog replaces Qt's dialog, and its result decides whether anything
        // prints.
        accepted = printDialog(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, sheet().pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return;
    QString error;
    // A failure goes to a message box; a success is reported on the status line with the sheet's
    // title.
    if (!print(printer, error)) {
        QMessageBox::warning(this, utf8(behaviour::texts::printFailedTitle), error);
        return;
    }
    say(behaviour::texts::sentToPrinter(sheet().title()));
}

}  // namespace ui
