// A drawing surface with a paint event: whenever it needs repainting it is
// erased to white and raises paint() with a device context over its paint
// target, on which the program draws. The toolkit keeps no drawing of its
// own for it. update() asks for a repaint (several requests, one paint).
// The target has the canvas's device pixels (twice its size in each
// direction on a screen of ratio 2), and its DCs report the matching
// resolution through GetDeviceCaps(LOGPIXELSX), 96 at ratio 1.
#pragma once

#include <QImage>
#include <QWidget>

class QPainter;

#include "platform/win32/paint_surface.h"
#include "platform/win32/windows_types.h"

namespace toolkit {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // The window handle that stands for this canvas (GetDC works on it).
    HWND canvasWindow() const { return window; }

signals:
    // Raised inside every paint. The device context is valid only during
    // the call: every graphics object made on it must be deleted before the
    // handler returns.
    void paint(HDC dc);
    // Raised after the paint's drawing is on screen, with a painter on the
    // canvas, for what the window shows beside the drawing (never part of
    // it: nothing drawn here reaches the device context's target).
    void overlay(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    // With the focus, the Menu key and Shift+F10 open the context menu.
    void keyPressEvent(QKeyEvent* event) override;

private:
    static void drawnOutsidePaint(void* canvas);

    // The canvas's device pixels, at its device-pixel ratio.
    QImage store;
    PaintSurface surface;  // the store's pixels, as the canvas's DCs see them
    HWND window = nullptr;
    bool painting = false;
};

}  // namespace toolkit

Q_DECLARE_OPAQUE_POINTER(HDC)
