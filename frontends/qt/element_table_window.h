// The element table window: every element in its place in the periodic
// table; choosing one offers its atom and common ions, and a search
// box takes a symbol, a Chinese name or a species ("Fe3+"). A pick is
// announced through speciesPicked; the main window applies it as a preset.
#pragma once

#include <QWidget>
#include <optional>

#include "diagram/species.h"

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace ui {

class ElementTableWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, kept above `owner`.
    explicit ElementTableWindow(QWidget* owner);

    // Marks element `atomicNumber`'s cell and offers its atom and ions.
    void chooseElement(int atomicNumber);
    int chosenElement() const { return chosen; }

    // The cell of an element ("元素_Fe") and the pick buttons of the chosen
    // element ("粒子_0" for the atom, "粒子_2" for a 2+ ion, "粒子_-1" …).
    QAbstractButton* cell(int atomicNumber) const;

    QLineEdit* searchBox = nullptr;  // 查找框
    QLabel* message = nullptr;       // 查找结果: what was shown, or why nothing was

    // 加入工作表: adds the species last picked to the worksheet.
    QAbstractButton* addToWorksheetButton = nullptr;

signals:
    void speciesPicked(const diagram::Species& species);
    void addToWorksheet(const diagram::Species& species);

private:
    void search();
    void pick(const diagram::Species& species);

    QButtonGroup* cells = nullptr;
    QLabel* chosenTitle = nullptr;
    QHBoxLayout* choiceRow = nullptr;
    int chosen = 0;
    std::optional<diagram::Species> picked;
};

}  // namespace ui
