// The worksheet window "工作表": the species gathered for a sheet, typed or
// added from the element table and the canvas, the exercise form and answer
// key, a preview of page 1, a button per row of the sheet's export table
// (SVG and PNG here) and printing through the system's print dialog, each
// page drawn by GDI+ on the printer's device context at its resolution.
// What it does is behaviour/worksheet_window.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "behaviour/worksheet_window.h"
#include "frontends/win32/scaled_window.h"

namespace win32ui {

class WorksheetWindow : public ScaledWindow {
public:
    // Made hidden, owned by `owner`. Null when the window cannot be made.
    static std::unique_ptr<WorksheetWindow> create(HWND owner);
    ~WorksheetWindow() override;

    // Shows the window and brings it to the front; closing only hides it.
    void open();
    // Appends a species and says so on the status line (or why not).
    void addSpecies(const diagram::Species& species);
    // Says `text` on the status line.
    void tell(const std::string& text);
    // The status line as shown.
    std::wstring statusText() const;

    const behaviour::WorksheetList& list() const { return list_; }
    worksheet::Worksheet sheet() const;

    // What the controls do, for the window and for tests.
    bool addTyped(const std::wstring& text);
    void selectRow(int row);
    void moveSelected(int by);
    void removeSelected();
    void clear();
    void setExercise(worksheet::Exercise form);
    void setAnswerKey(bool shown);

    // Runs an export row: asks for a name through `chooseName` (the system's
    // save dialog when empty), writes, tells a failure in a message box.
    using NameChooser = std::function<bool(HWND owner, const behaviour::SheetExportAction&, std::wstring&)>;
    NameChooser chooseName;
    bool exportSheet(const behaviour::SheetExportAction& action);

    // Prints `pages` (0-based) on `printer` as one document, each page drawn
    // by GDI+ at the printer's resolution. `output`: a file the driver
    // writes instead of its port (null for the port). False with `error`.
    bool printTo(HDC printer, const std::vector<int>& pages, const wchar_t* output, std::string& error);
    // The print button: PrintDlgEx, then printTo.
    void printWithDialog();

    HWND typeBox = nullptr, listBox = nullptr, exerciseBox = nullptr, answerKeyBox = nullptr;
    HWND printButton = nullptr, statusLine = nullptr, preview = nullptr;
    std::vector<HWND> exportButtons;  // in the export table's order

private:
    WorksheetWindow() = default;
    void onCreate() override;
    void onCommand(int id, int code, HWND control) override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void refresh(int select);
    void paintPreview(HDC dc, const RECT& area);

    behaviour::WorksheetList list_;
};

}  // namespace win32ui
