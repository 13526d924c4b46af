/*
 * A push button that paints the current colour and, when clicked, drops down a popup of forty
 * swatches in a five-by-eight grid plus a button leading to the colour dialog. The popup is built
 * on the first click and then reused; its swatches, followed by the dialog button, are collected
 * in keyOrder, which the picker's own event filter uses to move the focus. A swatch click and an
 * accepted dialog both end in choose, which makes the colour opaque, renames the picker for
 * assistive technology, repaints it and emits colorPicked in the toolkit form.
 */
#include "frontends/qt/toolkit/color_picker.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace toolkit {

namespace {

// The swatches of the drop-down, row by row: dark shades first, light
// shades last, greys in the right-hand column.
constexpr QRgb kSwatches[5][8] = {
    {0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333},
    {0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080},
    {0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999},
    {0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0},
    {0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF},
};

// The face pixmap is 6 pixels smaller, 12 by 12, which leaves room around it for the focus frame.
constexpr int kSwatchSize = 18;

// A swatch shows the keyboard focus as a frame in the highlight colour
// around its face (flat tool buttons draw no focus mark of their own).
class Swatch : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The frame is drawn after the button's own paint so it lies on top; the one-pixel inset keeps
    // the two-pixel pen inside the widget.
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// The object name is the colour as six upper-case hex digits, zero-padded: 0x000080 gives
// "swatch_000080". The grey outline is drawn on the pixmap's last row and column because of the -1
// adjustment.
QToolButton* swatchButton(QRgb rgb, QWidget* parent) {
    auto* button = new Swatch(parent);
    button->setFocusPolicy(Qt::StrongFocus);
    const QColor colour = QColor::fromRgb(rgb);
    button->setObjectName(QStringLiteral("swatch_") +
                          QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    button->setFixedSize(kSwatchSize, kSwatchSize);
    button->setAutoRaise(true);
    QPixmap face(kSwatchSize - 6, kSwatchSize - 6);
    face.fill(colour);
    {
        QPainter frame(&face);
        frame.setPen(Qt::gray);
        frame.drawRect(face.rect().adjusted(0, 0, -1, -1));
    }
    button->setIcon(face);
    button->setIconSize(face.size());
    return button;
}

}  // namespace

// Red goes in the low byte and alpha is dropped: 0xFF6600 (red FF, green 66, blue 00) becomes
// 0x000066FF.
std::uint32_t toToolkitColor(const QColor& color) {
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

// Bits 24 to 31 are ignored, so the result is always opaque.
QColor fromToolkitColor(std::uint32_t color) {
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

ColorPicker::ColorPicker(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &ColorPicker::showDropDown);
}

// Only the face and the accessible name change; the drop-down picks up the new colour for its
// starting focus the next time it is shown.
void ColorPicker::setColor(std::uint32_t color) {
    current = fromToolkitColor(color);
    nameSelf();
    update();
}

QFrame* ColorPicker::dropDown() const {
    return popup && popup->isVisible() ? popup : nullptr;
}

// Swatches that already exist are renamed from their "rgb" property; before the first drop-down,
// showDropDown names each swatch as it is made. The dialog button is not a QToolButton and is
// skipped.
void ColorPicker::setColorNames(ColorNamer colour, ColorNamer picker) {
    colorName = std::move(colour);
    pickerName = std::move(picker);
    nameSelf();
    if (colorName && popup) {
        for (QWidget* swatch : keyOrder)
            if (auto* button = qobject_cast<QToolButton*>(swatch))
                button->setAccessibleName(colorName(button->property("rgb").toUInt()));
    }
}

void ColorPicker::nameSelf() {
    if (pickerName) setAccessibleName(pickerName(current.rgb() & 0xFFFFFF));
}

// Index 40, the last one, is the dialog button. Up from a top-row swatch stays put: at 3, max(-5,
// 3) gives 3. Up from the dialog button goes to 32, the first swatch of the last row. Down from 35
// gives min(43, 40), the dialog button. Left and Right step through the list, crossing row ends,
// and stop at 0 and 40.
bool ColorPicker::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys walk the swatches in their grid (down from the last
    // row reaches the dialog button), Enter chooses; Esc closes the
    // drop-down as any popup's.
    const auto at = int(keyOrder.indexOf(static_cast<QWidget*>(watched)));
    if (event->type() != QEvent::KeyPress || at < 0) return QPushButton::eventFilter(watched, event);
    constexpr int kColumns = 8;
    const int swatches = int(keyOrder.size()) - 1;
    int to = at;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left: to = std::max(at - 1, 0); break;
    case Qt::Key_Right: to = std::min(at + 1, swatches); break;
    case Qt::Key_Up: to = at == swatches ? swatches - kColumns : std::max(at - kColumns, at % kColumns); break;
    case Qt::Key_Down: to = std::min(at + kColumns, swatches); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QAbstractButton*>(keyOrder[at])) button->click();
        return true;
    default: return QPushButton::eventFilter(watched, event);
    }
    keyOrder[to]->setFocus(Qt::TabFocusReason);
    return true;
}

// With a 60-pixel-wide button, the face runs from x 5 to 54 and the colour fill is 35 pixels wide,
// ending 15 pixels (arrow plus gap) short of the face's right edge.
void ColorPicker::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The current colour fills the face left of the drop-down arrow.
    const QRect face = rect().adjusted(5, 5, -5, -5);
    const int arrowWidth = 12;
    const QRect swatch = face.adjusted(0, 0, -arrowWidth - 3, 0);
    painter.fillRect(swatch, current);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow takes the last 12 pixels of the face.
    arrow.rect = QRect(face.right() - arrowWidth + 1, face.top(), arrowWidth, face.height());
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
}

// The popup and its buttons are made once; each swatch's lambda keeps its own rgb value.
void ColorPicker::showDropDown() {
    if (!popup) {
        popup = new QFrame(this, Qt::Popup);
        popup->setObjectName(QStringLiteral("colorDropDown"));
        popup->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(popup);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(4);
        auto* grid = new QGridLayout;
        grid->setSpacing(1);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 8; ++col) {
                const QRgb rgb = kSwatches[row][col];
                QToolButton* swatch = swatchButton(rgb, popup);
                swatch->setProperty("rgb", uint(rgb & 0xFFFFFF));
                if (colorName) swatch->setAccessibleName(colorName(rgb & 0xFFFFFF));
                swatch->installEventFilter(this);
                keyOrder << swatch;
                connect(swatch, &QToolButton::clicked, this, [this, rgb] {
                    popup->hide();
                    choose(QColor::fromRgb(rgb));
                });
                grid->addWidget(swatch, row, col);
            }
        column->addLayout(grid);
        auto* more = new QPushButton(QStringLiteral("其他颜色..."), popup);
        more->setObjectName(QStringLiteral("moreColors"));
        more->setAutoDefault(false);
        connect(more, &QPushButton::clicked, this, [this] {
            popup->hide();
            chooseInDialog();
        });
        column->addWidget(more);
        more->installEventFilter(this);
        keyOrder << more;
    }
    popup->adjustSize();
    // Below the button, kept on the screen.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // If the popup would pass the screen's bottom, it opens above the button instead. The
        // clamp's upper bound never falls below the left edge, even when the popup is wider than
        // the screen.
        if (at.y() + popup->height() > area.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    // The focus starts on the current colour's swatch (the first when the
    // colour came from the dialog).
    QWidget* focus = keyOrder.value(0);
    for (QWidget* swatch : keyOrder)
        if (swatch->property("rgb").isValid() && swatch->property("rgb").toUInt() == (current.rgb() & 0xFFFFFF))
            focus = swatch;
    if (focus) focus->setFocus(Qt::PopupFocusReason);
}

// The dialog runs modally; cancelling it leaves the colour unchanged and emits nothing.
void ColorPicker::chooseInDialog() {
    // Without the alpha option the dialog offers opaque colours only.
    QColorDialog dialog(current, this);
    if (dialog.exec() == QDialog::Accepted) choose(dialog.currentColor());
}

void ColorPicker::choose(const QColor& color) {
    current = color.toRgb();
    // Forcing alpha to 255 keeps the picker opaque whatever colour comes in.
    current.setAlpha(255);
    nameSelf();
    update();
    emit colorPicked(toToolkitColor(current));
}

}  // namespace toolkit
