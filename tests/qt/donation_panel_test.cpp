// The donation panel: the weighted choice among the nineteen cards, the
// cards built into the program, and the picture shown from the start.
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "diagram/diagram_parameters.h"
#include "behaviour/donation_choice.h"
#include "frontends/qt/donation_panel.h"
#include "graphics/graphics_session.h"
#include "frontends/qt/main_window.h"

namespace {

// The mean absolute difference of two pictures' channels, 0 … 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * x.width() * x.height());
}

}  // namespace

class DonationPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        diagram::createDiagramGlobals();
        graphics::GraphicsSession::InitializeModule();
    }

    // Ten thousand back-to-back choices (many within one millisecond, so a
    // reseed from the clock alone would repeat itself): pictures 6 and 10
    // come up with probability 2/21, the others 1/21. Each count must lie
    // within five standard deviations of its expectation (about 1 in 10^5
    // for a false alarm over all nineteen), which is ±107 around 476 for
    // the single pictures and ±147 around 952 for the double ones.
    void choicesFollowTheTable() {
        constexpr int kDraws = 10000;
        int counts[behaviour::kDonationPictures + 1] = {};
        for (int i = 0; i < kDraws; ++i) {
            const int number = behaviour::drawDonationNumber();
            QVERIFY2(number >= 1 && number <= behaviour::kDonationNumbers, qPrintable(QString::number(number)));
            ++counts[behaviour::donationPictureForNumber(number)];
        }
        QCOMPARE(counts[0], 0);
        for (int picture = 1; picture <= behaviour::kDonationPictures; ++picture) {
            const double p = (picture == 6 || picture == 10 ? 2.0 : 1.0) / behaviour::kDonationNumbers;
            const double expected = kDraws * p;
            const double sigma = std::sqrt(kDraws * p * (1 - p));
            QVERIFY2(std::abs(counts[picture] - expected) <= 5 * sigma,
                     qPrintable(QStringLiteral("picture %1: %2 times, expected %3 ± %4")
                                    .arg(picture)
                                    .arg(counts[picture])
                                    .arg(expected)
                                    .arg(5 * sigma)));
        }
        // Twice as often: the doubles against the mean of the singles.
        double singles = 0;
        for (int picture = 1; picture <= behaviour::kDonationPictures; ++picture)
            if (picture != 6 && picture != 10) singles += counts[picture];
        singles /= behaviour::kDonationPictures - 2;
        for (int picture : {6, 10}) {
            const double ratio = counts[picture] / singles;
            QVERIFY2(ratio > 1.6 && ratio < 2.4, qPrintable(QString::number(ratio)));
        }
    }

    // Numbers outside 1 ... 21 choose no picture.
    void numbersOutsideTheTable() {
        for (int number : {-1, 0, 22, 1000}) QCOMPARE(behaviour::donationPictureForNumber(number), 0);
        QVERIFY(ui::donationPictureBytes(0).isEmpty());
        QVERIFY(ui::donationPictureBytes(20).isEmpty());
    }

    // Every card is built in at the size the panel shows it and at twice
    // that, and the two are the same picture.
    void everyCardIsBuiltIn() {
        for (int picture = 1; picture <= behaviour::kDonationPictures; ++picture) {
            QImage cards[2];
            for (int scale : {1, 2}) {
                QImage& card = cards[scale - 1];
                QVERIFY2(card.loadFromData(ui::donationPictureBytes(picture, scale), "PNG"),
                         qPrintable(QStringLiteral("%1 @%2x").arg(picture).arg(scale)));
                QCOMPARE(card.size(), QSize(146, 200) * scale);
            }
            const QImage halved = cards[1].scaled(146, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY2(meanDifference(halved, cards[0]) < 8.0, qPrintable(QString::number(picture)));
        }
        QVERIFY(ui::donationPictureBytes(1, 3).isEmpty());
    }

    // Right after start 图片框2 shows a card, not its white background.
    void startShowsACard() {
        ui::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel* box = window.ui.图片框2;
        const int picture = box->property("donationPicture").toInt();
        QVERIFY(picture >= 1 && picture <= behaviour::kDonationPictures);
        // The card decoded is the one that fills the box on this screen
        // (the test runs at one and at two device pixels per pixel).
        const int scale = box->devicePixelRatioF() > 1.0 ? 2 : 1;
        QCOMPARE(box->pixmap().size(), QSize(146, 200) * scale);
        QCOMPARE(box->pixmap().deviceIndependentSize(), QSizeF(146, 200));
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.size(), QSize(146, 200) * box->devicePixelRatioF());
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 128;
        QVERIFY2(dark > shown.width() * shown.height() / 20, qPrintable(QString::number(dark)));
        // What the box shows is the card itself, on white.
        QImage pixels = box->pixmap().toImage();
        pixels.setDevicePixelRatio(1);
        QImage card(pixels.size(), QImage::Format_RGB32);
        card.fill(Qt::white);
        QPainter(&card).drawImage(0, 0, pixels);
        card.setDevicePixelRatio(shown.devicePixelRatio());
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), card);
        QVERIFY(window.timer->isActive());
        QCOMPARE(window.timer->interval(), 180000);
    }
};

QTEST_MAIN(DonationPanelTest)
#include "donation_panel_test.moc"
