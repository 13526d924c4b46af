#include "frontends/qt/donation_panel.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "behaviour/donation_choice.h"

namespace ui {

QByteArray donationPictureBytes(int picture) {
    if (picture < 1 || picture > behaviour::kDonationPictures) return {};
    QFile file(QStringLiteral(":/donation/donation-%1.png").arg(picture, 2, 10, QChar(u'0')));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void showDonationPicture(QLabel* pictureBox, int picture) {
    QPixmap pixmap;
    pixmap.loadFromData(donationPictureBytes(picture), "PNG");
    pictureBox->setPixmap(pixmap);
    pictureBox->setProperty("donationPicture", picture);
}

}  // namespace ui
