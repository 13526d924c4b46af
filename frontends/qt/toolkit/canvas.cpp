#include "frontends/qt/toolkit/canvas.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>

#include "frontends/qt/toolkit/image_surface.h"
#include "platform/win32/device_context.h"

namespace toolkit {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The paint covers every pixel from the backing store.
    setAttribute(Qt::WA_OpaquePaintEvent);
    window = registerWindow(nullptr, &Canvas::drawnOutsidePaint, this);
}

Canvas::~Canvas() {
    unregisterWindow(window);
}

void Canvas::drawnOutsidePaint(void* canvas) {
    // Drawing through GetDC between paints shows at the next paint.
    auto* self = static_cast<Canvas*>(canvas);
    if (!self->painting) self->update();
}

void Canvas::paintEvent(QPaintEvent*) {
    // The store has the widget's device pixels, so that what the program
    // draws shows 1:1 on a screen of any resolution; its DCs report the
    // matching dots per inch.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (store.size() != pixels || store.devicePixelRatio() != ratio) {
        store = QImage(pixels, QImage::Format_RGB32);
        store.setDevicePixelRatio(ratio);
        surface = surfaceOf(store);
        setWindowPaintTarget(window, &surface);
        setWindowDpi(window, qMax(1, qRound(96 * ratio)));
    }
    store.fill(Qt::white);
    painting = true;
    if (HDC dc = GetDC(window)) {
        emit paint(dc);
        ReleaseDC(window, dc);
    }
    painting = false;
    QPainter painter(this);
    painter.drawImage(0, 0, store);
    emit overlay(painter);
    if (hasFocus()) {
        // On screen only, like the overlay. The canvas is reached by
        // keyboard alone, so its mark shows whenever it has the focus.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The menu opens at the canvas, not where the mouse happens to be.
    const QPoint at(width() / 2, height() / 2);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), event->modifiers());
    QApplication::sendEvent(this, &menu);
    event->accept();
}

}  // namespace toolkit
