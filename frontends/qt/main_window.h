// The main window: the diagram on the canvas kept in step with the eight
// edit boxes, the colour picker and the preset buttons.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "behaviour/keyboard_access.h"
#include "behaviour/main_window_behaviour.h"
#include "frontends/qt/export_commands.h"
#include "ui_main_window.h"

class QAction;
class QPainter;
class QTimer;

namespace ui {

class ElementTableWindow;
class WorksheetWindow;

// The controls, built from the layout; their events go to the shared
// behaviour, which reads and writes them through MainWindowView.
class MainWindow : public QWidget, private behaviour::MainWindowView {
    Q_OBJECT
public:
    // Builds the window from its layout, then runs the created handler.
    explicit MainWindow(QWidget* parent = nullptr);
    // The about-to-be-destroyed handler.
    ~MainWindow() override;

    // Places the window's outer frame at the centre of its screen.
    void centreOnScreen();

    // Writes the eight values, as decimal texts, into 编辑框1 ... 编辑框8 in
    // this order (each write raises that box's text-changed event).
    void applyPreset(std::int32_t nuclearCharge, std::int32_t shell1, std::int32_t shell2, std::int32_t shell3,
                     std::int32_t shell4, std::int32_t shell5, std::int32_t shell6, std::int32_t shell7);

    // Reads 编辑框1 ... 编辑框8 into the nuclear charge and the shell counts
    // of the model; nothing else, and no redraw.
    void readParametersFromFields();

    // The controls, by their layout names.
    Ui::MainWindow ui;
    // 时钟1: the donation panel's timer.
    QTimer* timer = nullptr;

    // Where the save commands ask for a file name: empty for each row's own
    // dialog (tests stand in for them).
    FileChooser chooseName;

    // The canvas's context menu: one action per export row, in the table's
    // order; the row's shortcut runs it too.
    QAction* exportAction(behaviour::ExportId id) const;

    // Opens the element table window (made on first use, then
    // raised); its picks go into the eight boxes as a preset's values do.
    void openElementTable();
    // The window once opened; null before.
    ElementTableWindow* elementTable = nullptr;

    // Opens the worksheet window "工作表" (made on first use, then raised).
    WorksheetWindow* openWorksheet();
    // 加入工作表 (the canvas menu, Ctrl+W): adds the diagram on the canvas
    // when it shows an atom or ion, and opens the worksheet window.
    void addCanvasToWorksheet();
    // The canvas menu's 加入工作表.
    QAction* addToWorksheetAction = nullptr;
    // The window once opened; null before.
    WorksheetWindow* worksheet = nullptr;

    // Where the canvas shows its line of hints, below the picture.
    static QRect hintArea();
    // The hint line as last painted, and whether it held a warning.
    QString hintShown() const { return shownHint; }
    bool hintWarns() const { return shownWarning; }

private:
    std::u16string fieldText(int box) const override;
    void setFieldText(int box, std::u16string_view text) override;
    void invalidateCanvas() override;
    void showDonationPicture(int picture) override;

    void connectPresetButtons();
    void addShortcutsAndMenu();
    // A window shortcut's command; `from` is the window it was pressed in.
    void runWindowCommand(behaviour::WindowCommand command, QWidget* from);
    void drawHint(QPainter& painter);

    std::array<toolkit::ShortIntEdit*, behaviour::kFieldCount> fields{};
    std::vector<std::pair<behaviour::ExportId, QAction*>> exportActions;
    QString shownHint;
    bool shownWarning = false;
    behaviour::MainWindowBehaviour behaviour{*this};
};

}  // namespace ui
