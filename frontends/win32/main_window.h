// The main window: the diagram on the canvas kept in step with the eight
// edit boxes, the colour picker and the preset buttons; the export table's
// rows on the buttons, the shortcuts and the canvas's context menu; the help
// window, the donation panel, the hint line under the picture and the
// element table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <windows.h>

#include "behaviour/main_window_behaviour.h"
#include "frontends/win32/export_commands.h"
#include "frontends/win32/scaled_window.h"

namespace win32ui {

class Canvas;
class ElementTableWindow;
class Label;
class PictureBox;
class WorksheetWindow;

class MainWindow : public ScaledWindow, public behaviour::MainWindowView {
public:
    // Builds the window and its controls at their layout positions, runs
    // the created handler and starts the timer. Null on failure.
    static std::unique_ptr<MainWindow> create();
    // Destroys the window if it still stands (the about-to-be-destroyed
    // handler runs then).
    ~MainWindow() override;

    // The keys the windows take before the focused control does: Esc closes
    // the main window (and ends the program) or the element table; the
    // shortcuts in the main window (an edit box with selected text keeps
    // Ctrl+C); Tab between the controls. True when `msg` was handled and
    // must not be dispatched. False once the window is gone.
    bool translateKeys(MSG& msg);

    // Opens the element table window (made on first use, then shown again);
    // its picks go into the eight boxes as a preset's values do.
    void openElementTable();
    // The element table once opened; null before.
    ElementTableWindow* elementTableWindow() const { return elementTable.get(); }

    // Opens the worksheet window (made on first use, then shown again).
    WorksheetWindow* openWorksheet();
    // 加入工作表 (the canvas menu, Ctrl+W): adds the diagram on the canvas
    // when it shows an atom or ion, and opens the worksheet window.
    void addCanvasToWorksheet();
    WorksheetWindow* worksheetWindow() const { return worksheet.get(); }

    // Runs what WM_COMMAND's identifier and code ask for.
    void command(int id, int code);

    // Where the save rows ask for a file name: empty for each row's own
    // dialog (tests stand in for it).
    FileChooser chooseName;

    // What the behaviour reads and writes.
    std::u16string fieldText(int box) const override;
    void setFieldText(int box, std::u16string_view text) override;
    void invalidateCanvas() override;
    void showDonationPicture(int picture) override;

    // The controls, by their layout names.
    HWND 画板1 = nullptr;
    std::array<HWND, 8> 编辑框{};  // 编辑框1 ... 编辑框8
    HWND 按钮1 = nullptr, 按钮2 = nullptr, 按钮3 = nullptr;
    HWND 颜色选择器1 = nullptr;
    HWND 标签1 = nullptr, 标签2 = nullptr;
    HWND 图片框2 = nullptr;
    HWND 分组框1 = nullptr;
    HWND 按钮更多元素 = nullptr;
    std::array<HWND, 38> presetButtons{};  // in the preset table's order

private:
    MainWindow() = default;
    void onCreate() override;
    void onCommand(int id, int code, HWND control) override;
    void onDestroy() override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onScaleChanged() override;
    void createControls();
    void createPresetButtons();
    void colorPicked();
    // The canvas's menu at `screen` (or at the canvas's corner when the
    // keyboard asked for it): one item per export row.
    void showCanvasMenu(POINT screen);

    behaviour::MainWindowBehaviour core{*this};
    COLORREF pickedColor = RGB(0, 0, 0);
    std::array<HBITMAP, 38> presetPictures{};
    HACCEL shortcuts = nullptr;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<Label> fieldLabels, donationNote;
    std::unique_ptr<PictureBox> donationPicture;
    std::unique_ptr<ElementTableWindow> elementTable;
    std::unique_ptr<WorksheetWindow> worksheet;
};

}  // namespace win32ui
