// A picture box: shows one picture stretched over the whole box, composed
// through its alpha channel onto the box's background colour.
#pragma once

#include <memory>
#include <windows.h>

#include "frontends/win32/window_base.h"
#include "graphics/bitmap.h"
#include "graphics/conversions.h"

namespace win32ui {

class PictureBox : public WindowBase {
public:
    // Null when the window cannot be made.
    static std::unique_ptr<PictureBox> create(HWND parent, int x, int y, int width, int height, COLORREF background);
    ~PictureBox() override;

    // Sets the picture from the bytes of an encoded picture file (null bytes
    // or undecodable ones leave the box empty) and repaints the box.
    void setPicture(const graphics::ByteArray& encoded);

private:
    explicit PictureBox(COLORREF background) : background(background) {}
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;
    void paint(HDC dc);

    COLORREF background;
    graphics::Bitmap picture;
};

}  // namespace win32ui
