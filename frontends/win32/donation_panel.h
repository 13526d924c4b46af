// The donation panel: one of nineteen receiving-code cards, chosen at random
// when the main window is created and on every tick of its timer.
#pragma once

#include <windows.h>

namespace win32ui {

constexpr int kDonationPictures = 19;
constexpr int kDonationNumbers = 21;
constexpr UINT kDonationPeriodMs = 180000;

// The picture (1 … 19) a drawn number (1 … 21) shows: 6 and 7 both give
// picture 6, 11 and 12 both give picture 10. 0 outside 1 … 21.
int donationPictureForNumber(int number);

// Reseeds from the millisecond clock, then draws from 1 to 21 uniformly;
// two reseeds within one millisecond still get different seeds.
int drawDonationNumber();

// Draws a number and shows its card in the picture box; returns the card.
int showRandomDonationPicture(HWND pictureBox);

}  // namespace win32ui
