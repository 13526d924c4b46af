/*
 * Picks a donation card at random. A number from 1 to 21 is drawn from a freshly seeded generator
 * and mapped to one of 19 pictures. The picture's resource, named by its two-digit card number, is
 * then loaded into the picture box.
 */
#include "frontends/win32/donation_panel.h"

#include <cstdint>
#include <random>
#include <string>

#include "frontends/win32/picture_box.h"
#include "frontends/win32/resources.h"

namespace win32ui {

int donationPictureForNumber(int number) {
    static constexpr int table[kDonationNumbers] = {1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10,
                                                    10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Cards 6 and 10 each have two numbers, which makes them twice as likely (2 in 21 each).
    return number >= 1 && number <= kDonationNumbers ? table[number - 1] : 0;
}

int drawDonationNumber() {
    // The tick count alone repeats within a millisecond; a running count
    // mixed in keeps every reseed distinct.
    static std::uint32_t reseeds = 0;
    const ULONGLONG ms = GetTickCount64();
    std::seed_seq seed{std::uint32_t(ms), std::uint32_t(ms >> 32), ++reseeds};
    std::mt19937 generator(seed);
    return std::uniform_int_distribution<int>(1, kDonationNumbers)(generator);
}

int showRandomDonationPicture(HWND pictureBox) {
    const int picture = donationPictureForNumber(drawDonationNumber());
    wchar_t name[16];
    // For example, card 7 gives DONATION_07.
    swprintf(name, 16, L"DONATION_%02d", picture);
    setPicture(pictureBox, resourceBytes(name));
    return picture;
}

}  // namespace win32ui
