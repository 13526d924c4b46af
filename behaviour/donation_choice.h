// Which thank-you card the donation panel shows: one of nineteen, chosen at
// random when the main window is created and on every tick of its timer.
#pragma once

namespace behaviour {

constexpr int kDonationPictures = 19;
constexpr int kDonationNumbers = 21;
constexpr int kDonationPeriodMs = 180000;

// The picture (1 … 19) that a drawn number (1 … 21) shows: numbers 6 and 7
// both give picture 6, 11 and 12 both give picture 10. 0 outside 1 … 21.
int donationPictureForNumber(int number);

// Reseeds from the millisecond clock, then draws a number from 1 to 21
// uniformly. Two reseeds within one millisecond still get different seeds.
int drawDonationNumber();

}  // namespace behaviour
