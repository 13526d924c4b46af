// The names, descriptions and keyboard paths that screen readers and
// keyboard users need, given to the windows' controls from
// behaviour/accessible_names.h. The controls are found by their layout
// names, so the windows themselves need no part of it.
#pragma once

class QWidget;

namespace ui {

class ElementTableWindow;

// Names the main window's edit boxes, preset buttons, colour picker and
// canvas, makes the canvas an image (QAccessible::Graphic) that takes the
// focus last in the tab order, and describes the diagram on it.
void makeMainWindowAccessible(QWidget* window);

// Renames and redescribes the canvas from the model as it stands; a screen
// reader hears of the change (name/description-changed events).
void describeCanvas(QWidget* canvas);
// The same once control returns to the event loop: a preset writes eight
// boxes, and a screen reader should announce the result, not each step.
void describeCanvasSoon(QWidget* canvas);

// Names the element table's cells ("铁 Fe").
void makeElementTableAccessible(ElementTableWindow* table);

}  // namespace ui
