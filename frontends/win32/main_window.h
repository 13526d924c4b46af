// The main window: the diagram on the canvas kept in step with the eight
// edit boxes, the colour picker and the preset buttons; the export
// commands, the help window and the donation panel; the hint line under the
// picture, the element table, Ctrl+C / Ctrl+S / Ctrl+E and the canvas's
// context menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <windows.h>

#include "behaviour/main_window_behaviour.h"

namespace win32ui {

class ElementTableWindow;

class MainWindow : public behaviour::MainWindowView {
public:
    // Builds the window and its controls at their layout positions, runs
    // the created handler and starts the timer. Null handle on failure.
    static MainWindow* create();
    ~MainWindow() override;

    HWND handle() const { return window; }

    // The keys the windows take before the focused control does: Esc closes
    // the main window (and ends the program) or the element table; Ctrl+C,
    // Ctrl+S and Ctrl+E in the main window (an edit box with selected text
    // keeps Ctrl+C); Tab between the controls. True when `msg` was handled
    // and must not be dispatched. `mainWindow` may be gone already.
    static bool translateKeys(HWND mainWindow, MSG& msg);

    // Opens the element table window "元素周期表" (made on first use, then
    // shown again); its picks go into the eight boxes as a preset's values do.
    void openElementTable();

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
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void colorPicked();
    void command(int id, int code);
    // The canvas's menu at `screen` (or at the canvas's corner when the
    // keyboard asked for it): copy and save at 1× and 4×, save SVG.
    void showCanvasMenu(POINT screen);

    behaviour::MainWindowBehaviour core{*this};
    HWND window = nullptr;
    COLORREF pickedColor = RGB(0, 0, 0);
    std::array<HBITMAP, 38> presetPictures{};
    HACCEL shortcuts = nullptr;
    std::unique_ptr<ElementTableWindow> elementTable;
};

}  // namespace win32ui
