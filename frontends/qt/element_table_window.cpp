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
#include "behaviour/keyboard_access.h"
#include "diagram/species_table.h"

namespace ui {

namespace {

constexpr int kCellSize = 42;

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// One element: the symbol above its Chinese name, on its block's colour.
class ElementCell : public QAbstractButton {
public:
    ElementCell(const diagram::Element& element, QWidget* parent) : QAbstractButton(parent), element(element) {
        setObjectName(QStringLiteral("元素_%1").arg(QString::fromUtf8(element.symbol)));
        setCheckable(true);
        setFixedSize(kCellSize, kCellSize);
        setToolTip(QStringLiteral("%1 %2 %3").arg(element.atomicNumber).arg(QString::fromUtf8(element.chineseName),
                                                 QString::fromUtf8(element.symbol)));
        setText(QString::fromUtf8(element.symbol));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect box = rect().adjusted(0, 0, -1, -1);
        QColor fill;
        switch (behaviour::elementBlock(element.atomicNumber)) {
            case 's': fill = QColor(0xFF, 0xE4, 0xCC); break;
            case 'p': fill = QColor(0xDD, 0xF0, 0xD0); break;
            case 'd': fill = QColor(0xD6, 0xE6, 0xF7); break;
            default: fill = QColor(0xEE, 0xDD, 0xF2); break;
        }
        if (isChecked()) fill = QColor(0x2F, 0x6F, 0xC0);
        else if (underMouse()) fill = fill.darker(110);
        painter.fillRect(box, fill);
        painter.setPen(isChecked() ? QColor(0x1A, 0x3F, 0x70) : QColor(0xA0, 0xA0, 0xA0));
        painter.drawRect(box);

        const QColor ink = isChecked() ? Qt::white : Qt::black;
        painter.setPen(ink);
        QFont small = font();
        small.setPixelSize(8);
        painter.setFont(small);
        painter.drawText(QRect(3, 1, width() - 4, 10), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(element.atomicNumber));
        QFont symbol = font();
        symbol.setPixelSize(14);
        symbol.setBold(true);
        painter.setFont(symbol);
        painter.drawText(QRect(0, 8, width(), 18), Qt::AlignCenter, QString::fromUtf8(element.symbol));
        QFont name = font();
        name.setPixelSize(11);
        painter.setFont(name);
        painter.drawText(QRect(0, 25, width(), 15), Qt::AlignCenter, QString::fromUtf8(element.chineseName));
        if (hasFocus()) {
            // Seen on the plain and on the chosen (dark) cell alike.
            painter.setPen(QPen(isChecked() ? QColor(0xFF, 0xC0, 0x00) : QColor(0x1A, 0x3F, 0x70), 2));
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
                click();
                if (auto* atom = window()->findChild<QPushButton*>(QStringLiteral("粒子_0"))) atom->setFocus();
                return;
            default: QAbstractButton::keyPressEvent(event); return;
        }
        const diagram::Element* next =
            diagram::elementByNumber(behaviour::neighbourElement(element.atomicNumber, direction));
        if (auto* cell = parentWidget()->findChild<QAbstractButton*>(
                QStringLiteral("元素_%1").arg(QString::fromUtf8(next->symbol)), Qt::FindDirectChildrenOnly))
            cell->setFocus(Qt::TabFocusReason);
    }

private:
    const diagram::Element& element;
};

}  // namespace

ElementTableWindow::ElementTableWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("元素周期表窗口"));
    setWindowTitle(QStringLiteral("元素周期表"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找："), this));
    searchBox = new QLineEdit(this);
    searchBox->setObjectName(QStringLiteral("查找框"));
    searchBox->setPlaceholderText(QStringLiteral("元素符号、中文名或离子，如 Fe、铁、Fe3+；回车显示"));
    searchBox->setClearButtonEnabled(true);
    searchRow->addWidget(searchBox, 1);
    layout->addLayout(searchRow);
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("查找结果"));
    message->setMinimumHeight(message->fontMetrics().height());
    layout->addWidget(message);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    cells = new QButtonGroup(this);
    cells->setExclusive(true);
    for (const diagram::Element& element : diagram::elements) {
        const behaviour::TableCell place = behaviour::periodicTableCell(element.atomicNumber);
        auto* button = new ElementCell(element, this);
        cells->addButton(button, element.atomicNumber);
        grid->addWidget(button, place.row, place.column);
    }
    // Group 3 of periods 6 and 7 points at the rows below.
    for (auto [row, text] : {std::pair{5, "57–71\n镧系"}, std::pair{6, "89–103\n锕系"}}) {
        auto* mark = new QLabel(QString::fromUtf8(text), this);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFixedSize(kCellSize, kCellSize);
        QFont small = mark->font();
        small.setPixelSize(10);
        mark->setFont(small);
        grid->addWidget(mark, row, 2);
    }
    grid->setRowMinimumHeight(7, 8);
    layout->addLayout(grid);

    chosenTitle = new QLabel(QStringLiteral("点选一个元素，再选原子或离子。"), this);
    chosenTitle->setObjectName(QStringLiteral("所选元素"));
    layout->addWidget(chosenTitle);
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

QAbstractButton* ElementTableWindow::cell(int atomicNumber) const { return cells->button(atomicNumber); }

void ElementTableWindow::chooseElement(int atomicNumber) {
    const diagram::Element* element = diagram::elementByNumber(atomicNumber);
    if (!element) return;
    chosen = atomicNumber;
    if (QAbstractButton* button = cell(atomicNumber)) button->setChecked(true);
    chosenTitle->setText(QStringLiteral("%1 号元素 %2（%3）  %4")
                             .arg(atomicNumber)
                             .arg(QString::fromUtf8(element->chineseName), QString::fromUtf8(element->symbol),
                                  QString::fromUtf8(element->configuration)));

    while (QLayoutItem* item = choiceRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<QPushButton*> offered;
    for (const behaviour::SpeciesChoice& choice : behaviour::speciesChoices(atomicNumber)) {
        auto* button = new QPushButton(utf8(choice.formula) + QStringLiteral("  ") + utf8(choice.name));
        button->setObjectName(QStringLiteral("粒子_%1").arg(choice.species.charge));
        button->setAutoDefault(true);  // Enter picks, as Space does
        const diagram::Species species = choice.species;
        connect(button, &QPushButton::clicked, this, [this, species] { pick(species); });
        choiceRow->addWidget(button);
        offered << button;
    }
    choiceRow->addStretch(1);
    // At once, not when the layout next gets round to it.
    for (QPushButton* button : offered) button->show();
}

void ElementTableWindow::search() {
    const behaviour::SpeciesSearch found = behaviour::searchSpecies(searchBox->text().toStdString());
    if (!found.species) {
        message->setStyleSheet(QStringLiteral("color: #c00000"));
        message->setText(utf8(found.error));
        return;
    }
    chooseElement(found.species->nuclearCharge());
    pick(*found.species);
    // Tab and the arrows go on from what was found.
    if (QAbstractButton* button = cell(found.species->nuclearCharge())) button->setFocus(Qt::OtherFocusReason);
}

void ElementTableWindow::pick(const diagram::Species& species) {
    message->setStyleSheet(QString());
    message->setText(QStringLiteral("已显示 %1 %2").arg(utf8(diagram::speciesFormula(*species.element, species.charge)),
                                                     utf8(diagram::speciesChineseName(*species.element, species.charge))));
    emit speciesPicked(species);
}

}  // namespace ui
