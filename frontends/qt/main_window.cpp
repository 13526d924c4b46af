/*
 * Wires the window's controls to the shared behaviour object: edit-box changes, colour picks,
 * canvas paints, timer ticks and preset clicks become calls on `behaviour`, which reads and writes
 * the boxes back through the overridden view methods. Each export row is reached three ways, by a
 * button, a canvas menu action or a window shortcut, and every one goes through runExportAction
 * with chooseName. The element table and worksheet windows are made on first use as children of
 * this window, and the element table's picks and keys lead back into this window's behaviour.
 * behaviour.created() runs only after every connection is made and the timer started, and the
 * destructor cuts every child's connections before behaviour.destroyed().
 */
#include "frontends/qt/main_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "behaviour/export_actions.h"
#include "behaviour/texts.h"
#include "behaviour/worksheet_window.h"
#include "behaviour/hint_line.h"
#include "behaviour/donation_choice.h"
#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"
#include "frontends/qt/accessibility.h"
#include "frontends/qt/donation_panel.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/export_commands.h"
#include "frontends/qt/help_window.h"
#include "platform/win32/device_context.h"
#include "frontends/qt/window_shortcuts.h"
#include "frontends/qt/worksheet_window.h"

namespace ui {

namespace {

// The outer size the layout was made for; used to centre the window before
// its frame is known.
constexpr QSize kDesignedOuterSize(934, 445);

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    // A fixed frame: no resizing, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Freezes the size that setupUi gave the form, so the frame cannot be dragged to another size.
    setFixedSize(size());

    // The array index is the box number that fieldChanged, fieldText and setFieldText use, so
    // index 0 must be 编辑框1 and index 7 编辑框8.
    fields = {ui.编辑框1, ui.编辑框2, ui.编辑框3, ui.编辑框4, ui.编辑框5, ui.编辑框6, ui.编辑框7, ui.编辑框8};

    // Esc closes the window, and with it the program.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Fires from any control of this window while it is active; the element table and worksheet
    // are windows of their own, so Esc pressed there does not close the program.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("时钟1"));
    // Only the interval is set here; the timer starts at the end of the constructor, after the
    // window is centred.
    timer->setInterval(behaviour::kDonationPeriodMs);

    // `box` is captured by value, so each box's handler keeps its own index; capturing the loop
    // variable by reference would leave every handler with a dead variable.
    for (int box = 0; box < int(fields.size()); ++box)
        connect(fields[box], &QLineEdit::textChanged, this, [this, box] { behaviour.fieldChanged(box); });
    connect(ui.颜色选择器1, &toolkit::ColorPicker::colorPicked, this,
            [this] { behaviour.colorPicked(ui.颜色选择器1->color()); });
    // One picture pixel per device pixel, on a screen of any resolution.
    connect(ui.画板1, &toolkit::Canvas::paint, this,
            [this](HDC dc) { behaviour.paintCanvas(dc, float(GetDeviceCaps(dc, LOGPIXELSX)) / 96.0f); });
    connectPresetButtons();
    connect(ui.按钮1, &QPushButton::clicked, this,
            [this] { runExportAction(this, behaviour::exportAction(behaviour::ExportId::Copy), chooseName); });
    connect(ui.按钮2, &QPushButton::clicked, this,
            [this] { runExportAction(this, behaviour::exportAction(behaviour::ExportId::SavePng), chooseName); });
    connect(ui.按钮3, &QPushButton::clicked, this, [this] { HelpWindow::showModal(this); });
    connect(timer, &QTimer::timeout, this, [this] { behaviour.timerTick(); });
    // The canvas hands over a painter after its own paint, so the hint line is drawn over the
    // picture.
    connect(ui.画板1, &toolkit::Canvas::overlay, this, &MainWindow::drawHint);
    connect(ui.按钮更多元素, &QPushButton::clicked, this, &MainWindow::openElementTable);
    addShortcutsAndMenu();

    centreOnScreen();
    timer->start();
    behaviour.created();
    makeMainWindowAccessible(this);
}

MainWindow::~MainWindow() {
    // The controls outlive this body (QWidget deletes them later) and may
    // still change, e.g. an edit box normalising its text as the closing
    // window takes its focus away; no handler of this window may run then.
    for (QObject* control : findChildren<QObject*>()) QObject::disconnect(control, nullptr, this, nullptr);
    // Runs after the disconnect loop, so no late control change can reach the behaviour once it
    // has been told the window is going.
    behaviour.destroyed();
}

// Before the window is shown its frame is unknown, so the designed outer size is used; once
// visible, the real client size grown by the frame margins is used. On a 1920×1080 screen at the
// origin, 934×445 gives the top-left corner (493, 317). The whole screen geometry is used, taskbar
// included.
void MainWindow::centreOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    QSize outer = kDesignedOuterSize;
    if (const QWindow* native = windowHandle(); native && isVisible()) {
        const QMargins frame = native->frameMargins();
        outer = size().grownBy(frame);
    }
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void MainWindow::applyPreset(std::int32_t nuclearCharge, std::int32_t shell1, std::int32_t shell2, std::int32_t shell3,
                             std::int32_t shell4, std::int32_t shell5, std::int32_t shell6, std::int32_t shell7) {
    behaviour.applyPreset(nuclearCharge, shell1, shell2, shell3, shell4, shell5, shell6, shell7);
}

void MainWindow::readParametersFromFields() {
    behaviour.readParametersFromFields();
}

// QString already holds UTF-16, so its code units are copied as they are; the length counts code
// units, so a surrogate pair counts as two.
std::u16string MainWindow::fieldText(int box) const {
    const QString text = fields[box]->text();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

// setText raises textChanged, so this write runs behaviour.fieldChanged(box) again before it
// returns.
void MainWindow::setFieldText(int box, std::u16string_view text) {
    fields[box]->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

// update() only schedules a repaint; the paint itself happens later through the canvas's paint
// signal.
void MainWindow::invalidateCanvas() {
    ui.画板1->update();
    describeCanvasSoon(ui.画板1);
}

void MainWindow::showDonationPicture(int picture) {
    ui::showDonationPicture(ui.图片框2, picture);
}

void MainWindow::connectPresetButtons() {
    // One handler for all 38 buttons, driven by the preset table.
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        // Found by object name inside 分组框1 only, so the table's buttonName must match the layout's
        // name.
        auto* button = ui.分组框1->findChild<QPushButton*>(QString::fromUtf8(preset.buttonName));
        // A debug build stops on a missing button; a release build skips it and that button stays
        // dead.
        Q_ASSERT(button);
        if (!button) continue;
        // The handler keeps a reference to the table's entry, so the preset table must outlive
        // this window.
        connect(button, &QPushButton::clicked, this, [this, &preset] { behaviour.applyPreset(preset); });
    }
}

void MainWindow::addShortcutsAndMenu() {
    addWindowShortcuts(this,
                       [this](behaviour::WindowCommand command, QWidget* from) { runWindowCommand(command, from); });

    for (const behaviour::ExportAction& row : behaviour::exportActions()) {
        auto* added = new QAction(QString::fromUtf8(row.menuText.data(), qsizetype(row.menuText.size())), this);
        added->setObjectName(QString::fromUtf8(row.name.data(), qsizetype(row.name.size())));
        connect(added, &QAction::triggered, this, [this, &row] { runExportAction(this, row, chooseName); });
        ui.画板1->addAction(added);
        // Kept so that exportAction can find a row's menu action by its id.
        exportActions.emplace_back(row.id, added);
    }
    // After the export rows: the diagram into the worksheet. Its key, Ctrl+W,
    // is one of the window shortcuts above (so it works from every control
    // and from the element table); the menu only shows it.
    addToWorksheetAction = new QAction(QString::fromUtf8(behaviour::texts::addToWorksheet.data(),
                                                         qsizetype(behaviour::texts::addToWorksheet.size())) +
                                           QStringLiteral("\tCtrl+W"),
                                       this);
    addToWorksheetAction->setObjectName(QStringLiteral("加入工作表"));
    connect(addToWorksheetAction, &QAction::triggered, this, &MainWindow::addCanvasToWorksheet);
    ui.画板1->addAction(addToWorksheetAction);
    // A right-click on the canvas lists these actions in the order they were added: the export
    // rows, then 加入工作表.
    ui.画板1->setContextMenuPolicy(Qt::ActionsContextMenu);
}

WorksheetWindow* MainWindow::openWorksheet() {
    // Parented to this window, so it is deleted with it; every later call only brings the same
    // window up again.
    if (!worksheet) worksheet = new WorksheetWindow(this);
    worksheet->bringUp();
    return worksheet;
}

void MainWindow::addCanvasToWorksheet() {
    // speciesOfDiagram reads diagramParameters, so the boxes' current texts are moved into the
    // model first.
    behaviour.readParametersFromFields();
    const std::optional<diagram::Species> shown = behaviour::speciesOfDiagram(diagram::diagramParameters);
    // Opened even when the diagram is no species, so that the refusal is shown in the worksheet
    // window.
    WorksheetWindow* window = openWorksheet();
    if (shown)
        window->addSpecies(*shown);
    else
        window->tell(std::string(behaviour::texts::canvasNotASpecies), true);
}

QAction* MainWindow::exportAction(behaviour::ExportId id) const {
    for (const auto& [rowId, action] : exportActions)
        if (rowId == id) return action;
    // Null when no export row has this id.
    return nullptr;
}

QRect MainWindow::hintArea() {
    const behaviour::Rect96 area = behaviour::kHintArea;
    // The rectangle is copied field by field, with no scaling.
    return QRect(area.x, area.y, area.width, area.height);
}

// `from` becomes the dialogs' parent, so a save started from the element table opens its dialog
// over that window.
void MainWindow::runWindowCommand(behaviour::WindowCommand command, QWidget* from) {
    // The keys of the copy and save buttons run their export rows.
    switch (command) {
    case behaviour::WindowCommand::copyPicture:
        runExportAction(from, behaviour::exportAction(behaviour::ExportId::Copy), chooseName);
        break;
    case behaviour::WindowCommand::savePng:
        runExportAction(from, behaviour::exportAction(behaviour::ExportId::SavePng), chooseName);
        break;
    case behaviour::WindowCommand::openElementTable: openElementTable(); break;
    case behaviour::WindowCommand::addToWorksheet: addCanvasToWorksheet(); break;
    }
}

void MainWindow::openElementTable() {
    // The signal connections and shortcuts are made only here, so reopening the table does not add
    // them a second time.
    if (!elementTable) {
        elementTable = new ElementTableWindow(this);
        connect(elementTable, &ElementTableWindow::speciesPicked, this,
                [this](const diagram::Species& species) { behaviour.applySpecies(species); });
        connect(elementTable, &ElementTableWindow::addToWorksheet, this,
                [this](const diagram::Species& species) { openWorksheet()->addSpecies(species); });
        // Its keys act on this window's diagram.
        addWindowShortcuts(elementTable, [this](behaviour::WindowCommand command, QWidget* from) {
            runWindowCommand(command, from);
        });
        makeElementTableAccessible(elementTable);
    }
    elementTable->show();
    elementTable->raise();
    elementTable->activateWindow();
    // Every call, the first one included, ends with the typing going straight into the search box.
    elementTable->searchBox->setFocus();
}

// The parts are drawn left to right, each elided to the width still left; once x reaches the right
// edge the rest are not drawn. shownHint joins the texts as drawn, elided forms included, with the
// gap between them: with the right edge at 500 and x at 480, the next part is cut to fit 20
// pixels.
void MainWindow::drawHint(QPainter& painter) {
    const QRect area = hintArea();
    painter.setFont(font());
    const QFontMetrics metrics(painter.fontMetrics());
    const QString gap = QString::fromUtf8(behaviour::kHintGap);
    int x = area.left();
    shownHint.clear();
    shownWarning = false;
    for (const behaviour::HintPart& part : behaviour::hintLine(diagram::diagramParameters)) {
        // Counted before the edge check, so a warning part pushed past the edge still makes
        // hintWarns() true.
        shownWarning = shownWarning || part.warning;
        if (x >= area.right()) continue;
        const QString text = metrics.elidedText(QString::fromStdString(part.text), Qt::ElideRight, area.right() - x);
        painter.setPen(QColor(part.colour.red, part.colour.green, part.colour.blue));
        painter.drawText(QRect(x, area.top(), area.right() - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        shownHint += (shownHint.isEmpty() ? QString() : gap) + text;
        x += metrics.horizontalAdvance(text) + metrics.horizontalAdvance(gap);
    }
}

}  // namespace ui
