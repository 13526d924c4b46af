// The main window: the diagram on the canvas kept in step with the eight
// edit boxes, the colour picker and the preset buttons; the export
// commands, the help window and the donation panel.
#pragma once

#include <array>
#include <cstdint>
#include <windows.h>

#include "behaviour/main_window_behaviour.h"

namespace win32ui {

class MainWindow : public behaviour::MainWindowView {
public:
    // Builds the window and its controls at their layout positions, runs
    // the created handler and starts the timer. Null handle on failure.
    static MainWindow* create();

    HWND handle() const { return window; }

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
    std::array<HWND, 38> presetButtons{};  // in the preset table's order

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void colorPicked();
    void command(int id, int code);

    behaviour::MainWindowBehaviour core{*this};
    HWND window = nullptr;
    COLORREF pickedColor = RGB(0, 0, 0);
    std::array<HBITMAP, 38> presetPictures{};
};

}  // namespace win32ui
