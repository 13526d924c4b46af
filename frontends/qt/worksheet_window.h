// The worksheet window "工作表": the species gathered for a sheet, typed or
// added from the element table and the canvas, the exercise form and answer
// key, a preview of page 1, an export button per row of the sheet's export
// table, and printing. What it does is behaviour/worksheet_window.h.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "behaviour/worksheet_window.h"
#include "frontends/qt/export_commands.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace ui {

class WorksheetWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, kept above `owner`.
    explicit WorksheetWindow(QWidget* owner);

    // Appends a species and says so on the status line (or why not).
    void addSpecies(const diagram::Species& species);
    // Shows the window, raised and active.
    void bringUp();

    // Says `text` on the status line, in red for a warning.
    void tell(const std::string& text, bool warning = false) { say(text, warning); }

    const behaviour::WorksheetList& list() const { return list_; }
    // The sheet as the window shows, prints and exports it.
    worksheet::Worksheet sheet() const;

    // The button of an export row.
    QPushButton* exportButton(behaviour::SheetExportId id) const;
    // Runs an export row: asks for a name through `chooseName` (the row's
    // dialog when empty), writes, reports a failure in a message box.
    bool exportSheet(const behaviour::SheetExportAction& action);

    // Prints the pages of the sheet the printer's range asks for. A printer
    // set to PDF output gets the vector PDF as its file; a CUPS printer gets
    // the same PDF as a job. False with `error` set when nothing printed.
    bool print(QPrinter& printer, QString& error);
    // The print button: the print dialog, then print().
    void printWithDialog();

    FileChooser chooseName;
    // Stands in for the print dialog in tests: false for a cancel.
    std::function<bool(QPrinter&)> printDialog;

    QLineEdit* typeBox = nullptr;
    QListWidget* listView = nullptr;
    QComboBox* exerciseBox = nullptr;
    QCheckBox* answerKeyBox = nullptr;
    QCheckBox* shuffleBox = nullptr;
    QSpinBox* seedBox = nullptr;
    QLabel* preview = nullptr;
    QLabel* status = nullptr;
    QPushButton* printButton = nullptr;

private:
    void addTyped();
    void moveSelected(int by);
    void removeSelected();
    void optionsChanged();
    void refresh(int select = -1);
    void say(const std::string& text, bool warning = false);

    behaviour::WorksheetList list_;
    std::vector<std::pair<behaviour::SheetExportId, QPushButton*>> exportButtons_;
};

}  // namespace ui
