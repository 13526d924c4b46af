// Compares two renderings of one drawing made by different rasterizers: where
// one has ink (alpha above half), the other must have ink within a few
// pixels. Anti-aliasing and font hinting differ, the shapes must not.
#pragma once

#include <QImage>
#include <QString>

#include <algorithm>
#include <string>

namespace ink_test {

inline bool inked(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) > 128;
}

// Ink pixels of `from` with no ink of `to` within `radius`; marks them red in
// `diff` when given.
inline int strayInk(const QImage& from, const QImage& to, int radius, QImage* diff = nullptr) {
    int stray = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            if (!inked(from, x, y)) continue;
            bool near = false;
            for (int dy = -radius; dy <= radius && !near; ++dy) {
                for (int dx = -radius; dx <= radius && !near; ++dx) {
                    const int tx = x + dx, ty = y + dy;
                    near = tx >= 0 && ty >= 0 && tx < to.width() && ty < to.height() && inked(to, tx, ty);
                }
            }
            if (!near) {
                ++stray;
                if (diff) diff->setPixel(x, y, 0xFFFF0000);
            }
        }
    }
    return stray;
}

struct InkComparison {
    int strayInA = 0;  // ink of a with none of b near
    int strayInB = 0;
    int inkInA = 0;
};

// Both directions; writes a-, b- and diff images under `outputBase` when
// anything strays.
inline InkComparison compareInk(QImage a, QImage b, int radius, const QString& outputBase = {}) {
    a = a.convertToFormat(QImage::Format_ARGB32);
    b = b.convertToFormat(QImage::Format_ARGB32);
    InkComparison result;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) result.inkInA += inked(a, x, y);
    QImage diff(a.size(), QImage::Format_ARGB32);
    diff.fill(0xFFFFFFFF);
    result.strayInA = strayInk(a, b, radius, &diff);
    result.strayInB = strayInk(b, a, radius, &diff);
    if ((result.strayInA || result.strayInB) && !outputBase.isEmpty()) {
        a.save(outputBase + "-a.png");
        b.save(outputBase + "-b.png");
        diff.save(outputBase + "-diff.png");
    }
    return result;
}

}  // namespace ink_test
