// The donation panel's pictures: one of nineteen thank-you cards, which
// behaviour/donation_choice.h chooses.
#pragma once

#include <QByteArray>

class QLabel;

namespace ui {

// The encoded bytes of picture 1 … 19, built into the program.
QByteArray donationPictureBytes(int picture);

// Shows picture 1 … 19 in the picture box.
void showDonationPicture(QLabel* pictureBox, int picture);

}  // namespace ui
