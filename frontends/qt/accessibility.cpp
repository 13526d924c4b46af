#include "frontends/qt/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "behaviour/accessible_names.h"
#include "diagram/diagram_parameters.h"
#include "diagram/element_presets.h"
#include "diagram/species_table.h"
#include "frontends/qt/element_table_window.h"
#include "frontends/qt/toolkit/canvas.h"
#include "frontends/qt/toolkit/color_picker.h"

namespace ui {

namespace {

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The canvas is a picture to assistive technology, not an empty filler.
QAccessibleInterface* canvasInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(toolkit::Canvas::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

void installFactories() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(canvasInterface);
}

// The last control that Tab reaches in `window`.
QWidget* lastTabStop(QWidget* window) {
    QWidget* last = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) && w->isEnabled()) last = w;
    return last;
}

// Puts `widget` right after `last`, the last tab stop. Qt 6.4's
// setTabOrder leaves the chain as it was when `last` ends it, so `widget`
// goes in before `last` first and `last` is then moved in front of it.
void placeAfter(QWidget* last, QWidget* widget) {
    QWidget::setTabOrder(last, widget);
    if (last->nextInFocusChain() == widget) return;
    QWidget* before = last->previousInFocusChain();
    while (before != last->window() && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
    if (before == last->window()) return;
    QWidget::setTabOrder(before, widget);
    QWidget::setTabOrder(before, last);
}

}  // namespace

void makeMainWindowAccessible(QWidget* window) {
    installFactories();
    for (int box = 0; box < 8; ++box) {
        if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("编辑框%1").arg(box + 1)))
            field->setAccessibleName(utf8(behaviour::fieldName(box)));
    }
    for (const diagram::ElementPreset& preset : diagram::elementPresets) {
        if (auto* button = window->findChild<QPushButton*>(QString::fromUtf8(preset.buttonName)))
            button->setAccessibleName(utf8(behaviour::presetName(preset)));
    }
    if (auto* donation = window->findChild<QWidget*>(QStringLiteral("图片框2")))
        donation->setAccessibleName(utf8(behaviour::donationPictureName()));
    if (auto* picker = window->findChild<toolkit::ColorPicker*>()) {
        picker->setColorNames([](std::uint32_t rgb) { return utf8(behaviour::colourName(rgb)); },
                              [](std::uint32_t rgb) { return utf8(behaviour::colourPickerName(rgb)); });
    }
    if (auto* canvas = window->findChild<toolkit::Canvas*>()) {
        // Last in the tab order, so that the controls before keep theirs;
        // not by click, which would take the focus from an edit box.
        QWidget* last = lastTabStop(window);
        canvas->setFocusPolicy(Qt::TabFocus);
        if (last && last != canvas) placeAfter(last, canvas);
        describeCanvas(canvas);
    }
}

void describeCanvas(QWidget* canvas) {
    const behaviour::CanvasText text = behaviour::canvasText(diagram::diagramParameters);
    const QString name = utf8(text.name), description = utf8(text.description);
    // Each set raises its changed event for a screen reader to announce,
    // so only what changed is set.
    if (canvas->accessibleName() != name) canvas->setAccessibleName(name);
    if (canvas->accessibleDescription() != description) canvas->setAccessibleDescription(description);
}

void describeCanvasSoon(QWidget* canvas) {
    static const QString name = QStringLiteral("canvasDescription");
    auto* timer = canvas->findChild<QTimer*>(name, Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(canvas);
        timer->setObjectName(name);
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, canvas, [canvas] { describeCanvas(canvas); });
    }
    timer->start();
}

void makeElementTableAccessible(ElementTableWindow* table) {
    table->searchBox->setAccessibleName(utf8(behaviour::elementSearchName()));
    for (const diagram::Element& element : diagram::elements) {
        if (QAbstractButton* cell = table->cell(element.atomicNumber)) {
            cell->setAccessibleName(utf8(behaviour::elementCellName(element.atomicNumber)));
            cell->setAccessibleDescription(utf8(behaviour::elementCellDescription(element.atomicNumber)));
        }
    }
}

}  // namespace ui
