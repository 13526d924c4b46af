// A paint target for tests that draw through device contexts: 32-bit
// pixels with a DC over them, and optionally a window whose DCs paint on
// them, as a canvas's backing store. The pixels are the raw stored words,
// 0xAARRGGBB: an opaque target reads alpha as 0xFF, a premultiplied one
// keeps its colour premultiplied.
//
// The declaration is the same for every platform; the implementation is
// the platform's (paint_target_linux.cpp over this build's image DCs).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/windows_types.h"

namespace test_dc {

class PaintTarget {
public:
    enum class Kind { Opaque, Premultiplied };

    PaintTarget(int width, int height, Kind kind);
    ~PaintTarget();
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;

    int width() const;
    int height() const;
    // A DC over the pixels, live until the target goes.
    HDC dc() const;
    // A second DC over the same pixels, ended at once: a handle that is no
    // longer live.
    HDC endedDC();

    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t word);
    void fill(std::uint32_t word);
    std::vector<std::uint32_t> words() const;

    // A window whose DCs paint on these pixels; `released` runs with
    // `context` each time one of its DCs is given back. One window at a
    // time; it goes with the target or with closeWindow.
    using Released = void (*)(void* context);
    HWND openWindow(Released released, void* context);
    // Leaves the window without anything to paint on.
    void detachWindow();
    void closeWindow();

private:
    struct Store;
    std::unique_ptr<Store> store;
};

}  // namespace test_dc
