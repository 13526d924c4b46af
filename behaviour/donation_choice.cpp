/*
 * Maps a drawn number to a thank-you picture, and draws that number with a freshly seeded
 * generator on each call. The table has 21 entries for 19 pictures, so pictures 6 and 10 each come
 * up twice as often as the others.
 */
#include "behaviour/donation_choice.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace behaviour {

int donationPictureForNumber(int number) {
    static constexpr int table[kDonationNumbers] = {1,  2,  3,  4,  5,  6,  6,  7,  8,  9, 10,
                                                    10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Number 7 gives table[6], which is 6; number 12 gives table[11], which is 10; number 21 gives
    // 19.
    return number >= 1 && number <= kDonationNumbers ? table[number - 1] : 0;
}

int drawDonationNumber() {
    // The clock alone repeats within a millisecond; a running count mixed
    // in keeps every reseed distinct.
    static std::uint64_t reseeds = 0;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    std::seed_seq seed{static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(ms >> 32),
                       static_cast<std::uint32_t>(++reseeds)};
    // A new generator on every call, so each draw depends only on its own seed.
    std::mt19937 generator(seed);
    return std::uniform_int_distribution<int>(1, kDonationNumbers)(generator);
}

}  // namespace behaviour
