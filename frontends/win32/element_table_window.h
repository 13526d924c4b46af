// The element table window: every element in its place in the periodic
// table, coloured by block; choosing one offers its atom and common
// ions, and a search box takes a symbol, a Chinese name or a species
// ("Fe3+", applied on Enter). A pick goes to the owner's handler, which
// applies it as a preset.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <windows.h>

#include "diagram/species.h"
#include "frontends/win32/scaled_window.h"

namespace win32ui {

class ElementTableWindow : public ScaledWindow {
public:
    using PickHandler = std::function<void(const diagram::Species&)>;

    // Made hidden, owned by `owner` (so it stays above it and goes with it).
    // `picked` takes a pick; `toWorksheet`
    // the last pick when 加入工作表 is pressed. Null when the window
    // cannot be made.
    static std::unique_ptr<ElementTableWindow> create(HWND owner, PickHandler picked, PickHandler toWorksheet = {});
    ~ElementTableWindow() override;

    // Shows the window, brings it to the front and puts the focus in the
    // search box. Closing it only hides it: it opens again as it was left.
    void open();

    // Marks element `atomicNumber`'s cell and offers its atom and ions.
    void chooseElement(int atomicNumber);
    // Runs the search box's text, as Enter there does.
    void search();

    // The controls, for tests: the cell of element Z, the pick buttons, the
    // search box and the message under it.
    HWND cellOf(int atomicNumber) const;
    const std::vector<HWND>& pickButtons() const { return choiceButtons; }
    HWND searchField() const { return searchBox; }
    HWND messageLine() const { return message; }
    HWND addToWorksheetButton() const { return toWorksheetButton; }

private:
    ElementTableWindow(PickHandler picked, PickHandler toWorksheet)
        : picked(std::move(picked)), toWorksheet(std::move(toWorksheet)) {}

    static LRESULT CALLBACK searchBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR self);
    static LRESULT CALLBACK cellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    void onCreate() override;
    void onCommand(int id, int code, HWND control) override;
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onScaleChanged() override;
    // The chosen element's pick buttons, made anew at the scale.
    void layOutChoices();
    void pick(const diagram::Species& species);
    void showMessage(const std::wstring& text, bool error);
    void drawCell(const DRAWITEMSTRUCT& item) const;
    void paintSeriesMarks(HDC dc) const;
    void setHovered(int atomicNumber);

    PickHandler picked, toWorksheet;
    HWND toWorksheetButton = nullptr;  // 加入工作表
    std::optional<diagram::Species> lastPick;
    HWND searchBox = nullptr;    // 查找框
    HWND message = nullptr;      // 查找结果: what was shown, or why nothing was
    HWND chosenTitle = nullptr;  // 所选元素
    HWND toolTips = nullptr;
    std::vector<HWND> cells;  // element Z at index Z - 1
    std::vector<HWND> choiceButtons;
    std::vector<diagram::Species> choices;  // what each choice button picks
    HWND focusWhenActive = nullptr;
    bool messageIsError = false;
    int chosen = 0;
    int hovered = 0;
    HFONT numberFont = nullptr, symbolFont = nullptr, nameFont = nullptr, markFont = nullptr;
};

}  // namespace win32ui
