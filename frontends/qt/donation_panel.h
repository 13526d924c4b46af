// The donation panel's pictures: one of nineteen thank-you cards, which
// behaviour/donation_choice.h chooses.
#pragma once

#include <QByteArray>

class QLabel;

namespace ui {

// The encoded bytes of picture 1 … 19, built into the program at the size
// the panel shows it (146 x 200), or at twice that for `scale` 2.
QByteArray donationPictureBytes(int picture, int scale = 1);

// Shows picture 1 … 19 in the picture box, in the size that fills it on its
// screen (the 2x card where a logical pixel is more than one device pixel).
void showDonationPicture(QLabel* pictureBox, int picture);

}  // namespace ui
