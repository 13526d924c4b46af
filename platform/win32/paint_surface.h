// A paint target in memory, as a device context borrows it: 32-bit pixels
// (0xAARRGGBB in native byte order), rows `stride` bytes apart. The owner
// keeps the pixels alive and unmoved while DCs or graphics objects use them.
#pragma once

#include <cstdint>

enum class SurfaceFormat : int {
    Rgb32,                // alpha byte ignored, reads as opaque
    Argb32,               // straight alpha
    Argb32Premultiplied,  // colour already multiplied by alpha
};

struct PaintSurface {
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next, at least 4 * width
    SurfaceFormat format = SurfaceFormat::Rgb32;

    bool isValid() const {
        return bits && width > 0 && height > 0 && stride >= 4 * static_cast<long long>(width) &&
               (format == SurfaceFormat::Rgb32 || format == SurfaceFormat::Argb32 ||
                format == SurfaceFormat::Argb32Premultiplied);
    }
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(bits) + static_cast<long long>(y) * stride);
    }
};
