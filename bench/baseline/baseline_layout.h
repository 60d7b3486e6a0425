// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <QRect>

#include <array>
#include <cmath>

namespace nubario::bench {

// Where the baseline and the floor put what the game shows in its level
// window: the balloons' starting rectangles (twips) and the two numbers'.
inline constexpr int kTwipsPerPixel = 15;

struct BalloonStart {
    int left, top, width, height; // twips
};

inline constexpr std::array<BalloonStart, 3> kBalloonStarts{{
    {2160, 3600, 735, 495},
    {5160, 3000, 615, 495},
    {120, 2280, 615, 495},
}};

inline constexpr QRect kScoreRect(8, 328, 81, 33);
inline constexpr QRect kLivesRect(448, 328, 81, 33);

inline int toPixels(int twips)
{
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}

} // namespace nubario::bench
