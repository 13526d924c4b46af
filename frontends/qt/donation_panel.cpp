#include "frontends/qt/donation_panel.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include "behaviour/donation_choice.h"

namespace ui {

QByteArray donationPictureBytes(int picture, int scale) {
    if (picture < 1 || picture > behaviour::kDonationPictures || (scale != 1 && scale != 2)) return {};
    QFile file(QStringLiteral(":/donation/donation-%1%2.png")
                   .arg(picture, 2, 10, QChar(u'0'))
                   .arg(scale == 2 ? QStringLiteral("@2x") : QString()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void showDonationPicture(QLabel* pictureBox, int picture) {
    // The box scales its picture to its device pixels; a card of that size
    // or larger keeps the text sharp, the smaller one decodes faster.
    const int scale = pictureBox->devicePixelRatioF() > 1.0 ? 2 : 1;
    QByteArray bytes = donationPictureBytes(picture, scale);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Told the format and kept from guessing, the reader loads none of Qt's
    // image format plugins (which asking each whether it reads PNG would).
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(scale);
    pictureBox->setPixmap(pixmap);
    pictureBox->setProperty("donationPicture", picture);
}

}  // namespace ui
