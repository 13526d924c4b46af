/*
 * Builds the periodic-table window, in which the user chooses an element, then one of its species,
 * and can add that species to a worksheet. A click on an ElementCell reaches chooseElement through
 * the exclusive button group, whose ids are atomic numbers. chooseElement rebuilds the row of
 * species buttons, and a species button calls pick, which records the species and emits
 * speciesPicked. A search that succeeds runs chooseElement and pick in the same order. Cells, and
 * the species buttons inside the choices widget, are looked up by object name, so the names set
 * here are what keyboard navigation relies on.
 */
#include "frontends/qt/element_table_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "behaviour/element_table.h"
#include "behaviour/element_table_layout.h"
#include "behaviour/texts.h"
#include "behaviour/keyboard_access.h"
#include "diagram/species_table.h"

namespace ui {

namespace {

// Takes the size explicitly because a string_view need not end in a null byte.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QColor colour(behaviour::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QRect qrect(const behaviour::Rect96& area) {
    return QRect(area.x, area.y, area.width, area.height);
}

void useText(QPainter& painter, const QFont& base, const behaviour::CellText& text) {
    QFont font = base;
    font.setPixelSize(text.pixelSize);
    font.setBold(text.bold);
    painter.setFont(font);
}

// One element: the symbol above its Chinese name, on its block's colour.
class ElementCell : public QAbstractButton {
public:
    // The object name "元素_<symbol>" is how keyPressEvent finds a neighbouring cell to move the
    // focus to.
    ElementCell(const diagram::Element& element, QWidget* parent) : QAbstractButton(parent), element(element) {
        setObjectName(QStringLiteral("元素_%1").arg(QString::fromUtf8(element.symbol)));
        setCheckable(true);
        setFixedSize(behaviour::kCellSize, behaviour::kCellSize);
        setToolTip(utf8(behaviour::texts::elementTip(element)));
        setText(QString::fromUtf8(element.symbol));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Shrunk by one pixel because drawRect with a one-pixel pen reaches one pixel past the
        // rectangle's right and bottom edges, which would fall outside the widget.
        const QRect box = rect().adjusted(0, 0, -1, -1);
        // Checked wins over hovered, so a chosen cell keeps its chosen look while the mouse is
        // over it.
        const behaviour::CellState state = isChecked()    ? behaviour::CellState::Chosen
                                           : underMouse() ? behaviour::CellState::Hovered
                                                          : behaviour::CellState::Normal;
        painter.fillRect(box, colour(behaviour::cellFill(element.atomicNumber, state)));
        painter.setPen(colour(behaviour::cellFrame(state)));
        painter.drawRect(box);

        painter.setPen(colour(behaviour::cellInk(state)));
        useText(painter, font(), behaviour::kCellNumber);
        painter.drawText(qrect(behaviour::kCellNumber.area), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(element.atomicNumber));
        useText(painter, font(), behaviour::kCellSymbol);
        painter.drawText(qrect(behaviour::kCellSymbol.area), Qt::AlignCenter, QString::fromUtf8(element.symbol));
        useText(painter, font(), behaviour::kCellName);
        painter.drawText(qrect(behaviour::kCellName.area), Qt::AlignCenter, QString::fromUtf8(element.chineseName));
        if (hasFocus()) {
            // Seen on the plain and on the chosen (dark) cell alike.
            painter.setPen(QPen(isChecked() ? QColor(0xFF, 0xC0, 0x00) : QColor(0x1A, 0x3F, 0x70), 2));
            // Inset by two pixels so the two-pixel ring sits inside the frame rather than on it.
            painter.drawRect(rect().adjusted(2, 2, -2, -2));
        }
    }

    // Arrows move the focus in the table's layout; Enter chooses the
    // element and goes on to its atom and ions (Space chooses and stays).
    void keyPressEvent(QKeyEvent* event) override {
        using behaviour::Direction;
        Direction direction;
        switch (event->key()) {
        case Qt::Key_Left: direction = Direction::left; break;
        case Qt::Key_Right: direction = Direction::right; break;
        case Qt::Key_Up: direction = Direction::up; break;
        case Qt::Key_Down: direction = Direction::down; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Must come first: click() reaches chooseElement through the group's idClicked, and
            // that builds the species buttons, including "粒子_0" (charge 0), before the lookup
            // below runs.
            click();
            if (auto* atom = window()->findChild<QPushButton*>(QStringLiteral("粒子_0"))) atom->setFocus();
            return;
        default: QAbstractButton::keyPressEvent(event); return;
        }
        const diagram::Element* next = diagram::elementByNumber(
            behaviour::neighbourElement(element.atomicNumber, direction));
        // Cells are direct children of the window, so the search covers only the cells and not the
        // species buttons in the choices widget.
        if (auto* cell = parentWidget()->findChild<QAbstractButton*>(
                QStringLiteral("元素_%1").arg(QString::fromUtf8(next->symbol)), Qt::FindDirectChildrenOnly))
            cell->setFocus(Qt::TabFocusReason);
    }

private:
    // A reference into the static element table, so no copy is kept per cell.
    const diagram::Element& element;
};

}  // namespace

ElementTableWindow::ElementTableWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("元素周期表窗口"));
    setWindowTitle(utf8(behaviour::texts::elementTableTitle));
    // With delete-on-close off, closing the window (also through Escape) only hides it, and its
    // choice, pick and search text are still there when it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    // The window takes the fixed size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(utf8(behaviour::texts::searchLabel), this));
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("查找框"));
    searchBox->setPlaceholderText(utf8(behaviour::texts::searchPlaceholder));
    searchBox->setClearButtonEnabled(true);
    searchRow->addWidget(searchBox, 1);
    layout->addLayout(searchRow);
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("查找结果"));
    // Reserves one line so the layout does not shift when a search message first appears.
    message->setMinimumHeight(message->fontMetrics().height());
    layout->addWidget(message);

    auto* grid = new QGridLayout;
    grid->setSpacing(behaviour::kCellGap);
    cells = new QButtonGroup(this);
    cells->setExclusive(true);
    // Cells are created in the focus order, and sibling creation order sets the default Tab chain,
    // so Tab follows that order rather than grid position.
    for (int atomicNumber : behaviour::cellFocusOrder()) {
        const diagram::Element& element = *diagram::elementByNumber(atomicNumber);
        const behaviour::TableCell place = behaviour::periodicTableCell(element.atomicNumber);
        auto* button = new ElementCell(element, this);
        // The group id is the atomic number, which is what cell() and idClicked rely on; the
        // group's exclusivity unchecks the previous cell.
        cells->addButton(button, element.atomicNumber);
        grid->addWidget(button, place.row, place.column);
    }
    // Group 3 of periods 6 and 7 points at the rows below.
    for (const behaviour::SeriesMark& seriesMark : behaviour::seriesMarks()) {
        auto* mark = new QLabel(utf8(seriesMark.text), this);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFixedSize(behaviour::kCellSize, behaviour::kCellSize);
        QFont small = mark->font();
        small.setPixelSize(behaviour::kSeriesMarkPixelSize);
        mark->setFont(small);
        grid->addWidget(mark, seriesMark.row, seriesMark.column);
    }
    // Sets a minimum height on the row just above the lanthanides, leaving a gap between the main
    // table and the two series rows.
    grid->setRowMinimumHeight(behaviour::kLanthanideRow - 1, behaviour::kSeriesGap);
    layout->addLayout(grid);

    chosenTitle = new QLabel(utf8(behaviour::texts::choosePrompt), this);
    chosenTitle->setObjectName(QStringLiteral("所选元素"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(chosenTitle, 1);
    auto* toWorksheet = new QPushButton(utf8(behaviour::texts::addToWorksheet), this);
    toWorksheet->setObjectName(QStringLiteral("加入工作表"));
    toWorksheet->setToolTip(utf8(behaviour::texts::addToWorksheetTip));
    toWorksheet->setAutoDefault(false);
    toWorksheet->setEnabled(false);  // until a pick
    connect(toWorksheet, &QPushButton::clicked, this, [this] {
        // Does nothing before the first pick, although the button is disabled until then anyway.
        if (picked) emit addToWorksheet(*picked);
    });
    addToWorksheetButton = toWorksheet;
    titleRow->addWidget(toWorksheet);
    layout->addLayout(titleRow);
    auto* choices = new QWidget(this);
    choices->setMinimumHeight(32);  // the window keeps its size as picks come and go
    choiceRow = new QHBoxLayout(choices);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->addStretch(1);
    layout->addWidget(choices);

    connect(cells, &QButtonGroup::idClicked, this, &ElementTableWindow::chooseElement);
    connect(searchBox, &QLineEdit::returnPressed, this, &ElementTableWindow::search);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Null when no cell carries that number.
QAbstractButton* ElementTableWindow::cell(int atomicNumber) const {
    return cells->button(atomicNumber);
}

void ElementTableWindow::chooseElement(int atomicNumber) {
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    // Numbers outside 1..118 are ignored, so a bad id leaves the current choice unchanged.
    if (!element) return;
    chosen = atomicNumber;
    if (QAbstractButton* button = cell(atomicNumber)) button->setChecked(true);
    chosenTitle->setText(utf8(behaviour::texts::chosenElement(*element)));

    // Empties the row completely, including the trailing stretch (a spacer item, whose widget() is
    // null), which is why the stretch is added again below.
    while (QLayoutItem* item = choiceRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<QPushButton*> offered;
    for (const behaviour::SpeciesChoice& choice : behaviour::speciesChoices(atomicNumber)) {
        auto* button = new QPushButton(utf8(behaviour::texts::speciesChoice(choice.formula, choice.name)));
        // The charge in the name lets the Enter handler find the neutral atom ("粒子_0") after a
        // click.
        button->setObjectName(QStringLiteral("粒子_%1").arg(choice.species.charge));
        button->setAutoDefault(true);  // Enter picks, as Space does
        const diagram::Species species = choice.species;
        // The species is captured by value, so the lambda does not depend on the temporary choice
        // list.
        connect(button, &QPushButton::clicked, this, [this, species] { pick(species); });
        choiceRow->addWidget(button);
        offered << button;
    }
    // The stretch at the end packs the buttons to the left.
    choiceRow->addStretch(1);
    // At once, not when the layout next gets round to it.
    for (QPushButton* button : offered) button->show();
}

void ElementTableWindow::search() {
    const behaviour::SpeciesSearch found = behaviour::searchSpecies(searchBox->text().toStdString());
    if (!found.species) {
        message->setStyleSheet(QStringLiteral("color: %1").arg(colour(behaviour::kSearchErrorColour).name()));
        message->setText(utf8(found.error));
        return;
    }
    // The nuclear charge serves as the atomic number. The element must be chosen first:
    // chooseElement rebuilds the species row, and pick then sets the message about the species
    // found.
    chooseElement(found.species->nuclearCharge());
    pick(*found.species);
    // Tab and the arrows go on from what was found.
    if (QAbstractButton* button = cell(found.species->nuclearCharge())) button->setFocus(Qt::OtherFocusReason);
}

void ElementTableWindow::pick(const diagram::Species& species) {
    // Clearing the style sheet removes the error colour that a failed search may have left.
    message->setStyleSheet(QString());
    message->setText(utf8(behaviour::texts::speciesShown(species)));
    picked = species;
    addToWorksheetButton->setEnabled(true);
    emit speciesPicked(species);
}

}  // namespace ui
