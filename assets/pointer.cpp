// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "pictures.h"

#include <cmath>

namespace nubario::assets {

namespace {
constexpr int kSize = 32;
constexpr int kHot = 15;

enum class Ink { Clear, Black, White };

// Rings by distance from the hot spot's pixel. The innermost ring cannot
// invert the screen under X11, so it is black edged with white on both
// sides: visible on any background.
Ink inkAt(double distance)
{
    if (distance >= 9.5 && distance < 11.5) {
        return Ink::Black; // outer ring, 23 across, 2 thick
    }
    if (distance >= 5.5 && distance < 6.5) {
        return Ink::White; // middle ring, 13 across, 1 thick
    }
    if (distance >= 1.9 && distance < 2.5) {
        return Ink::Black; // inner ring, 5 across
    }
    if ((distance >= 0.5 && distance < 1.9) || (distance >= 2.5 && distance < 3.2)) {
        return Ink::White; // the inner ring's edges
    }
    return Ink::Clear;
}
} // namespace

PointerBits pointerPicture()
{
    PointerBits bits;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Ink ink = inkAt(std::hypot(x - kHot, y - kHot));
            bits.bitmap.push_back(ink == Ink::Black);
            bits.mask.push_back(ink != Ink::Clear);
        }
    }
    return bits;
}

} // namespace nubario::assets
