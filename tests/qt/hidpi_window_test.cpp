// The main window on a screen of more device pixels than logical ones (run
// with QT_SCALE_FACTOR set): the picture drawn at the device resolution and
// shown 1:1, with strokes of one width all round, the preset buttons' 2×
// pictures, and copies that stay 1×.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QMimeData>
#include <QTest>
#include <cmath>
#include <memory>

#include "diagram/diagram_parameters.h"
#include "diagram/diagram_renderer.h"
#include "frontends/qt/help_window.h"
#include "frontends/qt/main_window.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_session.h"

using ui::MainWindow;

namespace {

double inkOf(QRgb p) {
    return (255.0 - qGray(p)) / 255.0;
}

// Ink at a point between pixel centres, interpolated.
double inkAt(const QImage& image, QPointF p) {
    const double fx = p.x() - 0.5, fy = p.y() - 0.5;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    const double tx = fx - x, ty = fy - y;
    const auto ink = [&](int px, int py) { return inkOf(image.pixel(px, py)); };
    return (ink(x, y) * (1 - tx) + ink(x + 1, y) * tx) * (1 - ty) +
           (ink(x, y + 1) * (1 - tx) + ink(x + 1, y + 1) * tx) * ty;
}

// The ink across a stroke along the ray from `centre` in `direction` (a unit
// vector), between two distances: for an anti-aliased line this is its width
// in pixels.
double inkAlong(const QImage& image, QPointF centre, QPointF direction, double from, double to) {
    constexpr double kStep = 0.125;
    double sum = 0;
    for (double d = from; d < to; d += kStep) sum += inkAt(image, centre + direction * d) * kStep;
    return sum;
}

}  // namespace

class HiDpiWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    // The canvas after showing Na (2, 8, 1), as device pixels.
    QImage grabSodium() {
        window = std::make_unique<MainWindow>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qWarning("the window was not exposed");
        auto* u = &window->ui;
        toolkit::ShortIntEdit* boxes[] = {u->编辑框1, u->编辑框2, u->编辑框3, u->编辑框4,
                                          u->编辑框5, u->编辑框6, u->编辑框7, u->编辑框8};
        const char* texts[] = {"11", "2", "8", "1", "0", "0", "0", "0"};
        for (int i = 0; i < 8; ++i) boxes[i]->setText(texts[i]);
        return window->ui.画板1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }
    void cleanup() { window.reset(); }

    // The canvas shows, pixel for pixel, the picture drawn at its ratio on
    // white: no 1× picture blown up.
    void drawnAtDeviceResolution() {
        const QImage canvas = grabSodium();
        const qreal ratio = canvas.devicePixelRatio();
        QVERIFY2(ratio > 1, "run with QT_SCALE_FACTOR above 1");

        diagram::diagramParameters.whiteBackground = 1;
        diagram::renderDiagram(float(ratio));
        const graphics::ByteArray bytes = diagram::diagramBitmap->SaveToBytes();
        const QImage picture = QImage::fromData(bytes.data(), int(bytes.size())).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(int(280 * ratio), int(120 * ratio)));
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += std::abs(qGray(picture.pixel(x, y)) - qGray(canvas.pixel(x, y))) > 8;
        QCOMPARE(differing, 0);

        // A 1× picture blown up would survive shrinking to logical pixels and
        // growing back; this one loses detail in many pixels.
        const QRect area(0, 0, picture.width(), picture.height());
        const QSize logical = (QSizeF(area.size()) / ratio).toSize();
        const QImage roundTrip = canvas.copy(area).scaled(logical).scaled(area.size());
        int changed = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                changed += std::abs(qGray(roundTrip.pixel(x, y)) - qGray(canvas.pixel(x, y))) > 32;
        QVERIFY2(changed > 500, qPrintable(QString::number(changed)));
    }

    // The nucleus's circle (radius 50 around (60, 60), pen 2) is as wide as
    // the pen times the ratio all round: the ink across it, sampled along
    // rays from the centre every 5 degrees.
    void evenStrokes() {
        const QImage canvas = grabSodium();
        const qreal r = canvas.devicePixelRatio();
        double thinnest = 1e9, widest = 0;
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const double a = degrees * M_PI / 180;
            const double w = inkAlong(canvas, QPointF(60 * r, 60 * r), QPointF(std::cos(a), std::sin(a)), 46 * r,
                                      54 * r);
            thinnest = std::min(thinnest, w);
            widest = std::max(widest, w);
        }
        const QString seen = QStringLiteral("%1 to %2 at ratio %3").arg(thinnest).arg(widest).arg(r);
        QVERIFY2(std::abs(thinnest - 2 * r) < 0.3 * r && std::abs(widest - 2 * r) < 0.3 * r, qPrintable(seen));
        // The engine's anti-aliasing alone leaves a little spread, growing
        // with the width; a picture blown up by 1.5 spreads by over a pixel.
        QVERIFY2(widest - thinnest < 0.15 + 0.15 * r, qPrintable(seen));
    }

    // Each preset button's picture on this screen comes from the preset's
    // twice-as-large drawing, which has the 32-pixel picture's letters.
    void presetPicturesAtTwice() {
        grabSodium();
        int presets = 0;
        for (const QPushButton* button : window->ui.分组框1->findChildren<QPushButton*>()) {
            const QString stem = QStringLiteral(":/presets/%1").arg(button->objectName().mid(3));
            if (!QFile::exists(stem + ".png")) continue;  // the element table's button
            ++presets;
            const QImage twice = QImage(stem + "@2x.png").convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(twice.size(), QSize(64, 64));
            QCOMPARE(button->icon().pixmap(QSize(32, 32), 2.0).toImage().convertToFormat(QImage::Format_ARGB32), twice);

            const QImage once = QImage(stem + ".png").convertToFormat(QImage::Format_ARGB32);
            const QImage shrunk = twice.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            int worst = 0, total = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int d = std::abs(qAlpha(once.pixel(x, y)) - qAlpha(shrunk.pixel(x, y)));
                    worst = std::max(worst, d);
                    total += d;
                }
            // Resampling moves coverage by up to about 20 of 255 at edges.
            QVERIFY2(worst <= 40 && total <= 1536,
                     qPrintable(QStringLiteral("%1: worst %2, total %3").arg(stem).arg(worst).arg(total)));
        }
        QCOMPARE(presets, 38);
    }

    // The help sheet (drawn four times as large as it shows) and the
    // window's other pictures are shown from their full pixels, not from a
    // copy at the size in logical pixels blown up.
    void helpPictureAtDeviceResolution() {
        ui::HelpWindow help(nullptr);
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QImage shown = help.ui.图片框1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shown.devicePixelRatio();
        QCOMPARE(shown.size(), (QSizeF(help.ui.图片框1->size()) * ratio).toSize());
        const QSize logical = help.ui.图片框1->size();
        const QImage roundTrip = shown.scaled(logical).scaled(shown.size());
        int changed = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                changed += std::abs(qGray(roundTrip.pixel(x, y)) - qGray(shown.pixel(x, y))) > 32;
        QVERIFY2(changed > 2000, qPrintable(QString::number(changed)));
    }

    // Copies keep their size in pixels whatever the screen.
    void copyStaysOneTimes() {
        grabSodium();
        window->exportAction(behaviour::ExportId::Copy)->trigger();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasFormat("image/bmp"));
        QCOMPARE(QImage::fromData(mime->data("image/bmp"), "BMP").size(), QSize(280, 120));
    }
};

QTEST_MAIN(HiDpiWindowTest)
#include "hidpi_window_test.moc"
