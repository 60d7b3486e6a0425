// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::platform {

// The game measures everything in twips; the platform maps 15 twips to one
// device-independent pixel.
inline constexpr int kTwipsPerPixel = 15;

struct TwipPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(TwipPoint, TwipPoint) = default;
};

struct TwipSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(TwipSize, TwipSize) = default;
};

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const TwipRect &, const TwipRect &) = default;
};

} // namespace nubario::platform
